// The ribbon bar's dealings with its neighbours' parts: the tab strip and its tabs, the groups
// its controls belong to, the system button, the overflow popup's bar and the ribbon paint
// manager's metrics. Each is reached here only, through its own class. Also what the parts ask
// of the bar through their sites.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Metrics while the theme has no ribbon paint manager (the measured Wine values).
constexpr int kDefaultTabRowHeight = 23;
// RibbonControlHeight also uses this as a lower limit when the theme has a ribbon paint manager,
// so a change here affects themed bars too.
constexpr int kMinControlHeight = 22;
constexpr int kDefaultGroupCaptionHeight = 17;

}  // namespace

// ---------------------------------------------------------------------------------------
// Tabs

void CUTKRibbonBar::CreateTabControl()
{
    // The member is set before Append, so code that the append runs in the bar already finds the
    // strip through m_pTabControl.
    auto* tabs = new CUTKRibbonControlTab;
    m_pTabControl = tabs;
    GetControls()->Append(tabs);  // the collection takes the new control's reference
}

void CUTKRibbonBar::RemoveAllTabs()
{
    if (m_pTabControl != nullptr) {
        m_pTabControl->DeleteAllItems();
    }
}

void CUTKRibbonBar::CopyTabs(CUTKRibbonControlTab* pSource)
{
    if (m_pTabControl != nullptr && pSource != nullptr) {
        m_pTabControl->Copy(pSource, TRUE);
    }
}

void CUTKRibbonBar::SelectTabItem(CUTKRibbonTab* pTab)
{
    // The plain selection: no veto, no notification (a copy or load sets the state).
    if (m_pTabControl != nullptr) {
        m_pTabControl->CUTKTabManager::SetSelectedItem(pTab);
    }
}

void CUTKRibbonBar::SelectFirstAvailableTab()
{
    if (m_pTabControl == nullptr) {
        return;
    }
    // The search starts at -1 and steps forward, so index 0 is the first candidate. If no tab can
    // take the focus, the selection stays as it was.
    if (CUTKTabManagerItem* first = m_pTabControl->FindNextFocusable(-1, +1)) {
        // Not qualified as in SelectTabItem, so the strip's own selection runs here and not just
        // the plain one of CUTKTabManager.
        m_pTabControl->SetSelectedItem(first);
    }
}

CUTKRibbonTab* CUTKRibbonBar::GetSelectedTab() const
{
    return m_pTabControl != nullptr ? m_pTabControl->GetSelectedTab() : nullptr;
}

CUTKRibbonTab* CUTKRibbonBar::GetTab(int nIndex) const
{
    return m_pTabControl != nullptr ? m_pTabControl->GetTab(nIndex) : nullptr;
}

int CUTKRibbonBar::GetTabCount() const
{
    return m_pTabControl != nullptr ? m_pTabControl->GetTabCount() : 0;
}

BOOL CUTKRibbonBar::SelectTab(int nIndex)
{
    // A bar without a strip also counts 0 tabs, so the test below guards both the use of
    // m_pTabControl and std::clamp, whose upper limit would otherwise be -1, below its lower one.
    const int count = GetTabCount();
    if (count == 0) {
        return FALSE;
    }
    // An index out of range picks the nearest end and still returns TRUE: with 4 tabs, -2 selects
    // tab 0 and 9 selects tab 3.
    m_pTabControl->SetCurSel(std::clamp(nIndex, 0, count - 1));
    return TRUE;
}

CUTKRibbonTab* CUTKRibbonBar::InsertTab(int nIndex, LPCWSTR lpszCaption, int nID)
{
    if (m_pTabControl == nullptr) {
        return nullptr;
    }
    // The tab gets its caption, id, bar and parent before it goes into the strip, so the strip is
    // never handed a half-prepared tab. A null caption becomes an empty one.
    auto* tab = new CUTKRibbonTab;
    tab->SetCaption(lpszCaption != nullptr ? lpszCaption : L"");
    tab->SetID(nID);
    tab->SetRibbonBar(this);
    tab->SetParent(this);
    // An index outside 0 to the count means the end: with 3 tabs, -1 and 7 both become 3, while 3
    // itself passes unchanged.
    if (nIndex < 0 || nIndex > GetTabCount()) {
        nIndex = GetTabCount();
    }
    return m_pTabControl->InsertTab(nIndex, tab);
}

void CUTKRibbonBar::ExchangeTabs(CUTKPropExchange* pPX)
{
    if (m_pTabControl != nullptr) {
        m_pTabControl->DoPropExchange(pPX);
    }
}

BOOL CUTKRibbonBar::OnTabChanging(CUTKRibbonTab* pTab)
{
    // By the Win32 convention for TCN_SELCHANGING, a nonzero answer refuses the change. Without a
    // strip NotifyTabStrip gives 0, so the result is FALSE.
    return NotifyTabStrip(TCN_SELCHANGING, pTab) != 0;
}

// The answer is dropped because TCN_SELCHANGE reports a change that has already been made.
void CUTKRibbonBar::OnTabChanged(CUTKRibbonTab* pTab) { (void)NotifyTabStrip(TCN_SELCHANGE, pTab); }

LRESULT CUTKRibbonBar::NotifyTabStrip(int code, CUTKRibbonTab* pTab)
{
    if (m_pTabControl == nullptr) {
        return 0;
    }
    // The record lives on the stack and starts out zeroed. Only its embedded header is passed on,
    // so a receiver that wants pTab must cast back to NMUTKRIBBONTAB, and must not keep the
    // pointer after the call.
    NMUTKRIBBONTAB record{};
    record.pTab = pTab;
    return m_pTabControl->NotifySiteWithData(code, &record.control.hdr);
}

// ---------------------------------------------------------------------------------------
// Groups

CUTKRibbonGroup* CUTKRibbonBar::FindGroup(int nID) const
{
    // Searches the groups of every tab, selected or not. If two tabs hold a group with the same
    // id, the one in the earlier tab is returned.
    for (int i = 0; i < GetTabCount(); ++i) {
        if (CUTKRibbonGroup* group = GetTab(i)->FindGroup(nID)) {
            return group;
        }
    }
    return nullptr;
}

BOOL CUTKRibbonBar::IsControlOfSelectedTab(const CUTKControl* pControl) const
{
    // A control outside any group does not depend on the selected tab, so it passes whatever the
    // tab and even while the bar is minimized.
    CUTKRibbonGroup* group = CUTKRibbonGroup::FromControl(pControl);
    if (group == nullptr) {
        return TRUE;
    }
    // The null test on the group's tab matters: with no tab selected GetSelectedTab is null too,
    // and a group without a tab would otherwise compare equal to it.
    return !m_bMinimized && group->GetTab() != nullptr && group->GetTab() == GetSelectedTab() &&
           group->IsGroupVisibleFlag();
}

void CUTKRibbonBar::RemoveFromGroup(CUTKControl* pControl)
{
    CUTKRibbonGroup* group = CUTKRibbonGroup::FromControl(pControl);
    // A control can still name a group that no longer lists it; then there is nothing to let go
    // of.
    if (group == nullptr || group->IndexOf(pControl) < 0) {
        return;
    }
    // The control already left the bar's array: the group only lets go of its own reference.
    pControl->m_controls = nullptr;
    group->Remove(pControl);
}

BOOL CUTKRibbonBar::IsGroupButton(const CUTKControl* pControl)
{
    // dynamic_cast gives null for a null pointer, so a null control answers FALSE. Classes derived
    // from either button type count as well.
    return dynamic_cast<const CUTKRibbonGroupOption*>(pControl) != nullptr ||
           dynamic_cast<const CUTKRibbonGroupControlPopup*>(pControl) != nullptr;
}

BOOL CUTKRibbonBar::IsScrollButton(const CUTKControl* pControl)
{
    return dynamic_cast<const CControlGroupsScroll*>(pControl) != nullptr;
}

// ---------------------------------------------------------------------------------------
// System button, overflow popup

CRuntimeClass* CUTKRibbonBar::SystemButtonClass()
{
    return RUNTIME_CLASS(CUTKRibbonControlSystemButton);
}

CUTKControl* CUTKRibbonBar::CreateSystemButton() const
{
    // Makes the same class that SystemButtonClass reports, so the two have to be changed together.
    return new CUTKRibbonControlSystemButton;
}

CUTKPopupBar* CUTKRibbonBar::CreateMorePopupBar()
{
    auto* popup = new CUTKRibbonBarMorePopupToolBar(this);
    popup->SetCommandBars(GetCommandBars());
    return popup;
}

// ---------------------------------------------------------------------------------------
// The ribbon paint manager

CUTKRibbonPaintManager* CUTKRibbonBar::GetRibbonPaintManager() const
{
    return CUTKRibbonPaintManager::FromTheme(GetPaintManager());
}

int CUTKRibbonBar::RibbonTabRowHeight() const
{
    CUTKRibbonPaintManager* painter = GetRibbonPaintManager();
    return painter != nullptr ? painter->GetTabsHeight() : kDefaultTabRowHeight;
}

int CUTKRibbonBar::RibbonControlHeight() const
{
    CUTKRibbonPaintManager* painter = GetRibbonPaintManager();
    // An edit height of 19 gives 22 and one of 26 gives 26.
    return painter != nullptr ? std::max(kMinControlHeight, painter->GetEditHeight())
                              : kMinControlHeight;
}

int CUTKRibbonBar::RibbonGroupCaptionHeight() const
{
    CUTKRibbonPaintManager* painter = GetRibbonPaintManager();
    return painter != nullptr ? painter->GetGroupCaptionHeight() : kDefaultGroupCaptionHeight;
}

void CUTKRibbonBar::RefreshRibbonMetrics()
{
    // The metrics are refreshed before the strip is repositioned, so a layout that reads them, for
    // example through RibbonTabRowHeight, gets the new values.
    if (CUTKRibbonPaintManager* painter = GetRibbonPaintManager()) {
        painter->RefreshMetrics();
    }
    if (m_pTabControl != nullptr) {
        m_pTabControl->Reposition();
    }
}

// ---- what the parts ask through their sites ----

BOOL CUTKRibbonBar::IsDockedAtTop() const
{
    // A bar that has no window yet, or is hidden, does not count as docked at the top, whatever
    // its position says.
    return GetSafeHwnd() != nullptr && IsVisible() && GetPosition() == utkBarTop;
}

void CUTKRibbonBar::RecalcRibbonLayout()
{
    // The relayout is marked as pending before the recalculation starts, so that OnRecalcLayout
    // can find the mark.
    SetPending(kPendingRelayout);
    OnRecalcLayout();
}
