// CUTKRibbonBar: construction and destruction, the minimised state, the quick access toolbar's
// place, the groups shown for the selected tab, copies and the bar's messages.
#include "toolkit/ribbon/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/CUTKRibbonControls.h"
#include "toolkit/ribbon/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/RibbonIds.h"

// Sets up a ribbon bar on top of CUTKMenuBar and keeps the little state that is its own. The
// constructor installs the quick access collection and a ribbon controls collection, and the
// destructor gives up the frame hook. Window messages go to OnInputMessage first and reach the
// menu bar only if they were not handled there. Copying, merging, saving and the command bar lists
// are passed straight to the base class.
IMPLEMENT_SERIAL(CUTKRibbonBar, CUTKMenuBar, kUtkControlSchema)

CUTKRibbonBar::CUTKRibbonBar()
{
    // kAdoptRef makes the smart pointer take over the reference the new object starts with, so
    // none is added and the member's release balances the creation.
    m_pQuickAccessControls = CUTKRef<CUTKRibbonQuickAccessControls>(
        new CUTKRibbonQuickAccessControls, kAdoptRef);
    m_pQuickAccessControls->SetParent(this);
    SetControls(new CUTKRibbonControls);  // the bar takes the new collection's reference
}

CUTKRibbonBar::~CUTKRibbonBar()
{
    // The bar owns its frame hook: SetFrameHook deletes the current one when it is given a
    // different pointer, and null here means that nothing replaces it.
    SetFrameHook(nullptr);
}

// Only the flag is stored; the call itself starts no layout or redraw.
void CUTKRibbonBar::SetMinimized(BOOL bMinimized) { m_bMinimized = bMinimized; }
int CUTKRibbonBar::GetTabsHeight() const { return 0; }
int CUTKRibbonBar::GetGroupsHeight() const { return 0; }
int CUTKRibbonBar::GetGroupRowsHeight() const { return 0; }
int CUTKRibbonBar::GetGroupsFullHeight() const { return 0; }
BOOL CUTKRibbonBar::IsAllowQuickAccessControl(CUTKControl*) const { return FALSE; }
BOOL CUTKRibbonBar::OnTabChanging(CUTKRibbonTab*) { return FALSE; }
void CUTKRibbonBar::OnTabChanged(CUTKRibbonTab*) {}
CUTKPopupBar* CUTKRibbonBar::CreateQuickAccessCustomizeMenu(CUTKControl*) { return nullptr; }
CUTKPopupBar* CUTKRibbonBar::CreateMoreQuickAccessPopup() { return nullptr; }
BOOL CUTKRibbonBar::IsQuickAccessControl(CUTKControl*) const { return FALSE; }

void CUTKRibbonBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKMenuBar::Copy(pCommandBar, bRecursive);
}

CUTKCommandBar* CUTKRibbonBar::Clone(BOOL bRecursive) { return CUTKMenuBar::Clone(bRecursive); }
void CUTKRibbonBar::Reset(BOOL) {}

BOOL CUTKRibbonBar::MergeToolBar(CUTKCommandBar* pCommandBar, BOOL bSilent)
{
    return CUTKMenuBar::MergeToolBar(pCommandBar, bSilent);
}

void CUTKRibbonBar::DoPropExchange(CUTKPropExchange* pPX) { CUTKMenuBar::DoPropExchange(pPX); }
void CUTKRibbonBar::DestroyBar() { CUTKMenuBar::DestroyBar(); }

// nID is passed by reference, so whatever the base class does to the counter is seen by the
// caller.
void CUTKRibbonBar::GenerateCommandBarList(DWORD& nID, CUTKCommandBarList* pCommandBarList,
                                           void* pParam)
{
    CUTKMenuBar::GenerateCommandBarList(nID, pCommandBarList, pParam);
}

void CUTKRibbonBar::RestoreCommandBarList(CUTKCommandBarList* pCommandBarList)
{
    CUTKMenuBar::RestoreCommandBarList(pCommandBarList);
}

BOOL CUTKRibbonBar::IsKeyboardCuesVisible() const { return CUTKMenuBar::IsKeyboardCuesVisible(); }
CSize CUTKRibbonBar::GetIconSize() const { return CUTKMenuBar::GetIconSize(); }
CSize CUTKRibbonBar::GetButtonSize() const { return CUTKMenuBar::GetButtonSize(); }
void CUTKRibbonBar::RefreshSysButtons() { CUTKMenuBar::RefreshSysButtons(); }

BOOL CUTKRibbonBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE ends the dispatch here. A handler that returns it must have set *pResult itself where
    // the message needs a result, because the menu bar no longer sees the message.
    if (OnInputMessage(message, wParam, lParam, pResult)) {
        return TRUE;
    }
    return CUTKMenuBar::OnWndMsg(message, wParam, lParam, pResult);
}

CUTKRibbonTab* CUTKRibbonBar::GetSelectedTab() const { return nullptr; }
CUTKRibbonTab* CUTKRibbonBar::GetTab(int) const { return nullptr; }
int CUTKRibbonBar::GetTabCount() const { return 0; }
BOOL CUTKRibbonBar::SelectTab(int) { return FALSE; }
CUTKRibbonTab* CUTKRibbonBar::InsertTab(int, LPCWSTR, int) { return nullptr; }
CUTKRibbonGroup* CUTKRibbonBar::FindGroup(int) const { return nullptr; }
void CUTKRibbonBar::UpdateGroupsVisibility() {}
void CUTKRibbonBar::ShowQuickAccessBelow(BOOL bBelow) { m_bShowQuickAccessBelow = bBelow; }
CUTKControl* CUTKRibbonBar::AddSystemButton(int) { return nullptr; }

// Forgets the system button when that very control goes away, so that the member does not keep
// pointing at it. The removal of another control leaves the member alone.
void CUTKRibbonBar::OnSystemButtonRemoved(CUTKControl* pControl)
{
    if (m_pSystemButton == pControl) {
        m_pSystemButton = nullptr;
    }
}

CUTKRibbonPaintManager* CUTKRibbonBar::GetRibbonPaintManager() const { return nullptr; }
void CUTKRibbonBar::CreateOwnControls() {}
LRESULT CUTKRibbonBar::NotifyTabStrip(int, CUTKRibbonTab*) { return 0; }
void CUTKRibbonBar::RelayoutBar() {}
LRESULT CUTKRibbonBar::OnExecuteMessage(WPARAM, LPARAM) { return 0; }
BOOL CUTKRibbonBar::IsOwnPopupControl(CUTKControl*) const { return FALSE; }
