// A ribbon tab: visibility with the selection that follows it, copy and saved state.
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/tabmanager/CUTKTabManager.h"

// Keeps a ribbon tab and its groups together while the tab is shown, hidden, copied, saved and
// removed. The groups object is created with the tab and points back to it. Copy and
// DoPropExchange handle the tab's own values first, select the tab only if its strip already lists
// it, and leave the rest to the groups.
IMPLEMENT_SERIAL(CUTKRibbonTab, CCmdTarget, kUtkControlSchema)

CUTKRibbonTab::CUTKRibbonTab() : m_pGroups(new CUTKRibbonGroups(), kAdoptRef)
{
    m_pGroups->SetTab(this);
}

CUTKRibbonTab::~CUTKRibbonTab()
{
    if (m_pGroups != nullptr) {
        m_pGroups->RemoveAll();
        // Another holder may keep the groups object alive after this tab is gone, so its back
        // pointer is cleared before the reference is dropped.
        m_pGroups->SetTab(nullptr);
        m_pGroups.Reset();
    }
}

void CUTKRibbonTab::SetVisible(BOOL visible)
{
    // Reduces any non-zero value to TRUE, so that passing 5 for a visible tab compares equal and
    // changes nothing.
    visible = visible ? TRUE : FALSE;
    if (m_bVisible == visible) {
        return;
    }
    // Read before the base call, while the tab still has the state it had when visible.
    const BOOL wasSelected = IsSelected();
    CUTKTabManagerItem::SetVisible(visible);
    if (!visible && wasSelected && m_pTabManager != nullptr) {
        // The first tab that can take the selection, or none at all.
        m_pTabManager->SetSelectedItem(m_pTabManager->FindNextFocusable(-1, +1));
    }
}

void CUTKRibbonTab::OnRemoved()
{
    // Empties the groups but keeps the object, and does so before the base call, while the tab is
    // still attached to its strip.
    if (m_pGroups != nullptr) {
        m_pGroups->RemoveAll();
    }
    m_pContextHeader = nullptr;
    CUTKTabManagerItem::OnRemoved();
}

// The ribbon and the parent bar are not copied; the caller sets them, as the tab popup does before
// it calls this.
void CUTKRibbonTab::Copy(CUTKRibbonTab* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    SetCaption(source->m_strCaption);
    m_nContextColor = source->m_nContextColor;
    m_strContextCaption = source->m_strContextCaption;
    m_nId = source->m_nId;
    // The base version is called on purpose: the override above would also move the strip's
    // selection when the source is hidden.
    CUTKTabManagerItem::SetVisible(source->m_bVisible);
    SetTooltip(source->m_strToolTip);
    m_strKeyboardTip = source->m_strKeyboardTip;
    if (source->IsSelected() && m_pTabManager != nullptr && m_pTabManager->FindIndex(this) >= 0) {
        Select();
    }
    if (m_pGroups != nullptr && source->m_pGroups != nullptr) {
        m_pGroups->Copy(source->m_pGroups);
    }
}

void CUTKRibbonTab::DoPropExchange(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    if (px->IsLoading()) {
        // The strip that reads the entry is its owner; the tab takes the strip's ribbon.
        if (auto* strip = static_cast<CUTKRibbonControlTab*>(px->m_pOwner)) {
            m_pRibbonBar = strip->GetGroupsSite();
            m_pParent = strip->GetRibbonCommandBar();
            // From here on the tab knows its strip although the strip may not list it yet, which
            // is why FindIndex is asked before selecting.
            m_pTabManager = strip;
        }
    }
    CString caption = m_strCaption;
    (void)ExchangeStringPropDefault(px, L"Caption", caption, L"");
    (void)ExchangeStringPropDefault(px, L"ToolTip", m_strToolTip, L"");
    (void)ExchangeIntPropDefault(px, L"ContextColor", m_nContextColor, ribbonContextColorNone);
    (void)ExchangeStringPropDefault(px, L"ContextCaption", m_strContextCaption, L"");
    (void)ExchangeIntPropDefault(px, L"Id", m_nId, 0);
    (void)ExchangeBoolProp(px, L"Visible", m_bVisible, TRUE);
    // Selection has no saved field of its own: saving writes what the strip says now, and loading
    // uses this local to receive the value.
    BOOL selected = IsSelected();
    (void)ExchangeBoolProp(px, L"Selected", selected, FALSE);
    if (px->IsLoading()) {
        m_strCaption = caption;
        // Accepts 0 to 7; an entry with -1 or 8 ends the load with an exception before the groups
        // are read.
        if (m_nContextColor < ribbonContextColorNone || m_nContextColor > ribbonContextColorOrange) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        m_bLoadedSelected = selected;
        // A tab read into a strip that already lists it is selected at once; one read aside is
        // selected by the strip when it takes the loaded tabs.
        if (selected && m_pTabManager != nullptr && m_pTabManager->FindIndex(this) >= 0) {
            Select();
        }
    }
    if (m_pGroups != nullptr) {
        // The adopted reference is released at the end of the block. Without a section the groups
        // stay as they are.
        const auto section = UTKAdoptRef(px->GetSection(L"Groups"));
        if (section) {
            m_pGroups->DoPropExchange(section.Get());
        }
    }
}

BOOL CUTKRibbonTab::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The customise selection changed: the ribbon shows it.
    if (nID == 1 && nCode == -2) {
        if (m_pRibbonBar != nullptr) {
            m_pRibbonBar->RedrawRibbon(TRUE);
        }
        // Reported as handled even when the tab has no ribbon, so the notification is not routed
        // any further.
        return TRUE;
    }
    return CUTKTabManagerItem::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CUTKRibbonGroup* CUTKRibbonTab::FindGroup(int id) const
{
    if (m_pGroups == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < m_pGroups->GetCount(); ++i) {
        CUTKRibbonGroup* group = m_pGroups->GetAt(i);
        if (group != nullptr && group->GetID() == id) {
            return group;
        }
    }
    return nullptr;
}
