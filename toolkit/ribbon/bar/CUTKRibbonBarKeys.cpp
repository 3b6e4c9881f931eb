// CUTKRibbonBar: the keyboard. Alt and the frame's mnemonics enter the ribbon (its tab strip,
// a numbered quick-access control or a tab by its letter), arrow keys move between controls
// laid out in two dimensions, the wheel and the strip's keys switch tabs, and the frame hook's
// sink takes the context-menu key and the wheel while the ribbon tracks.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/RibbonNavigationKeys.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <vector>

namespace {

BOOL IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// Whether the caption's mnemonic ('&' and the character after it, "&&" not counting) is typed
// by the key.
BOOL IsMnemonicOf(const CString& caption, UINT key)
{
    const int amp = CUTKShortcutManager::FindMnemonicAmpersand(caption);
    return amp >= 0 && amp + 1 < caption.GetLength() &&
           CUTKShortcutManager::IsKeyForChar(static_cast<WCHAR>(caption[amp + 1]), key);
}

} // namespace

BOOL CUTKRibbonBar::ProcessSpecialKey(int key)
{
    if (key != utkKeyEscape) {
        HideKeyboardTips();
    }
    if (RibbonProcessNavigationKey(this, key)) {
        return TRUE;
    }
    if (key == utkKeyReturn || key == utkKeySpace) {
        if (CUTKControl* pSelected = GetControl(m_nSelected)) {
            const auto hold = UTKHoldRef(pSelected);
            if (pSelected->IsFocused()) {
                pSelected->OnClick(TRUE);
            } else {
                pSelected->OnKeyboardActivate();
            }
            return TRUE;
        }
    }
    return CUTKMenuBar::ProcessSpecialKey(key);
}

// ---- tabs by keys and wheel ----

BOOL CUTKRibbonBar::SwitchTab(BOOL bForward)
{
    if (m_pTabControl == nullptr) {
        return FALSE;
    }
    return m_pTabControl->OnHookKeyDown(bForward ? VK_RIGHT : VK_LEFT, 0);
}

CUTKControl* CUTKRibbonBar::GetVisibleQuickAccessControl(int nPosition) const
{
    if (m_pQuickAccessControls == nullptr || nPosition < 0) {
        return nullptr;
    }
    int position = 0;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CUTKControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl == nullptr || !pControl->IsVisible()) {
            continue;
        }
        if (position++ == nPosition) {
            return pControl;
        }
    }
    return nullptr;
}

void CUTKRibbonBar::EnterTabStripTracking()
{
    SetTrackingMode(TRUE, FALSE, TRUE);
    if (m_pTabControl != nullptr && m_bTabsVisible) {
        SetSelected(m_pTabControl->GetIndex(), utkSelectKeyboard);
        m_pTabControl->SetFocused(TRUE);
    } else {
        SetSelected(0, utkSelectKeyboard);
    }
}

BOOL CUTKRibbonBar::PreviewAccel(UINT chAccel)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || IsKeyDown(VK_CONTROL)) {
        return FALSE;
    }
    // The level is set before tracking starts: the tracking change shows the tips of it.
    if (chAccel == VK_MENU) {
        if (GetTabCount() == 0) {
            return FALSE;
        }
        if (IsTrackingMode()) {
            // Alt released after one of its mnemonics, which the frame took before the window
            // saw it: the ribbon stays where that key took it. A fresh Alt press ends tracking
            // before it gets here.
            return TRUE;
        }
        pCommandBars->ClosePopups();
        pCommandBars->ShowKeyboardCues(TRUE);
        pCommandBars->SetKeyboardTipsLevel(1);
        if (m_bMinimized) {
            SetTrackingMode(TRUE, TRUE, TRUE);
        } else {
            EnterTabStripTracking();
        }
        return TRUE;
    }
    if (chAccel >= '1' && chAccel <= '9') {
        CUTKControl* pControl = GetVisibleQuickAccessControl(static_cast<int>(chAccel - '1'));
        if (pControl != nullptr && pControl->GetEnabled()) {
            const auto hold = UTKHoldRef(pControl);
            pCommandBars->ClosePopups();
            pCommandBars->ShowKeyboardCues(TRUE);
            pCommandBars->SetKeyboardTipsLevel(2);
            SetTrackingMode(TRUE, FALSE, TRUE);
            SetSelected(pControl->GetIndex(), utkSelectKeyboard);
            pControl->OnKeyboardActivate();
            return TRUE;
        }
    }
    for (int i = 0; i < GetTabCount(); ++i) {
        CUTKRibbonTab* pTab = GetTab(i);
        if (pTab == nullptr || !pTab->IsVisible() || !pTab->IsEnabled() ||
            !IsMnemonicOf(pTab->GetCaption(), chAccel)) {
            continue;
        }
        if (!IsTrackingMode()) {
            pCommandBars->ClosePopups();
        }
        pCommandBars->ShowKeyboardCues(TRUE);
        pCommandBars->SetKeyboardTipsLevel(1);
        if (m_pTabControl != nullptr) {
            m_pTabControl->SetSelectedItem(pTab);
        }
        EnterTabStripTracking();
        if (!m_bMinimized) {
            pCommandBars->ShowKeyboardTips(this, 2);
        } else if (m_pTabControl != nullptr) {
            m_pTabControl->ShowTabPopup(TRUE);
        }
        return TRUE;
    }
    return FALSE;
}

// ---- the frame hook's sink ----

int CUTKRibbonBar::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                                 LRESULT& result)
{
    if (message == WM_CONTEXTMENU && IsTrackingMode()) {
        // The context-menu key offers the customise menu of the selected control; a click's
        // context menu is the bar's own business.
        CUTKControl* pSelected = GetControl(m_nSelected);
        if (lParam == -1 && pSelected != nullptr) {
            CPoint pt = pSelected->GetRect().TopLeft();
            ClientToScreen(&pt);
            ShowQuickAccessMenu(pt, pSelected);
        }
        result = 0;
        return hookHandled;
    }
    if (message == WM_MOUSEWHEEL && IsTrackingMode()) {
        CUTKCommandBars* pCommandBars = GetCommandBars();
        const CUTKMouseManager::CTrackArray& tracked = GetThreadMouseManager()->GetTrackArray();
        const BOOL popupTracked =
            tracked.GetSize() > 1 || (tracked.GetSize() == 1 && tracked[0] != this);
        const BOOL tipsShown = pCommandBars != nullptr && pCommandBars->GetKeyboardTipCount() > 0;
        if (!popupTracked && !tipsShown) {
            SwitchTab(GET_WHEEL_DELTA_WPARAM(wParam) <= 0);
        }
        result = 1;
        return hookHandled;
    }
    return CUTKMenuBar::OnHookMessage(hWnd, message, wParam, lParam, result);
}
