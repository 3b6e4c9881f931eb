// The manager's side of its frame: messages of the frame window (popups closed on activation
// changes and system commands, colours and settings refreshed, help), the pre-translation of
// the frame's input (Alt and menu mnemonics, keys for open menus, the wheel, shortcuts), and
// the modal tracking of a popup menu opened by TrackPopupMenu.
#include "toolkit/commandbars/CUTKFrameIntegration.h"

#include "toolkit/commandbars/CUTKFrameWnd.h"

#include "platform/framework/CResourceException.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/window/CWinThread.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKCustomizeDropSource.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windowsx.h>

namespace {

constexpr UINT kIdHelp = 0xE146;
constexpr UINT kMsgCommandHelp = 0x365;
// Bit 29 of a key message's lParam is the context code, which Windows sets while Alt is held down.
constexpr LPARAM kAltContextBit = 1 << 29;

// Keyboard-cues use bits.
constexpr int kCuesAllBars = 1;
// This value is compared as a whole, while the other two are tested as bits and can be combined: 5
// means the mnemonic walk covers the visible bars and accepts explicit mnemonics alone.
constexpr int kCuesOff = 2;
constexpr int kCuesExplicitOnly = 4;

BOOL IsFloating(const CUTKCommandBar* pBar)
{
    return pBar->GetPosition() == utkBarFloating;
}

// The mnemonic of a caption: the character after the first single '&' when that is not the
// last character, else 0 (explicit is then FALSE).
WCHAR MnemonicOf(const CString& caption, BOOL& bExplicit)
{
    // "&File" has its ampersand at 0 and a length of 5, so the result is 'F' with bExplicit TRUE.
    // An ampersand in last place fails the length test and is treated as if there were none.
    const int amp = CUTKShortcutManager::FindMnemonicAmpersand(caption);
    if (amp >= 0 && amp + 1 < caption.GetLength()) {
        bExplicit = TRUE;
        return static_cast<WCHAR>(caption[amp + 1]);
    }
    // Without a usable ampersand the caption's first character is returned as an implied mnemonic:
    // "Open" gives 'O' with bExplicit FALSE. The result is 0 for an empty caption.
    // FindAccelControl relies on the flag to rank implied letters below explicit ones.
    bExplicit = FALSE;
    return caption.IsEmpty() ? 0 : static_cast<WCHAR>(caption[0]);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Frame window messages

BOOL CUTKCommandBars::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult)
{
    // FALSE means the message was at most observed here and is left for further handling; TRUE
    // means it ends here. pResult may be null, so it is tested before a result is stored.
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        // The layout left while the frame was hidden is done before it shows.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos != nullptr && (pos->flags & SWP_SHOWWINDOW) != 0)
            FlushDelayedLayout();
        return FALSE;
    }
    case WM_IDLEUPDATECMDUI:
        // Docked bars are updated as children of the frame; floating ones are not children.
        for (int i = 0; i < GetCount(); ++i) {
            CUTKCommandBar* pBar = GetAt(i);
            if (pBar != nullptr && IsFloating(pBar) && pBar->GetSafeHwnd() != nullptr) {
                pBar->OnIdleUpdate(TRUE, TRUE);
            }
        }
        return FALSE;
    case WM_THEMECHANGED:
        // A new visual style: the parts kept by the painters are drawn again.
    case WM_SYSCOLORCHANGE:
        // Both messages take this path. The managers are refreshed before RedrawCommandBars, so
        // that the repaint already uses the new colours, metrics and images. Each manager may be
        // missing and is then skipped.
        if (CUTKColorManager* pColors = GetColorManager()) {
            pColors->RefreshColors();
        }
        if (CUTKPaintManager* pPaint = GetPaintManager()) {
            pPaint->RefreshMetrics();
        }
        if (CUTKImageManager* pImages = GetImageManager()) {
            pImages->RefreshAll();
        }
        RedrawCommandBars();
        return FALSE;
    case WM_SETTINGCHANGE:
        if (CUTKPaintManager* pPaint = GetPaintManager()) {
            pPaint->RefreshMetrics();
        }
        RedrawCommandBars();
        return FALSE;
    case WM_CLOSE:
        // The frame stays while the customise dialog is open.
        return UTKFrameIntegration::IsCustomizeWindowOpen(this);
    case WM_COMMAND: {
        // FromHandlePermanent finds a window object that already exists and creates no temporary
        // one, so focus in a window without such an object gives null and the command goes on.
        // When an edit inside a bar has the focus, it is offered the command first.
        CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
        if (pFocus != nullptr && UTKFrameSite::IsBarEditFocused() &&
            pFocus->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr)) {
            if (pResult != nullptr) {
                *pResult = 1;
            }
            return TRUE;
        }
        if (LOWORD(wParam) == kIdHelp && static_cast<int>(m_helpId) > 0 && m_pFrame != nullptr &&
            m_pFrame->GetSafeHwnd() != nullptr) {
            // With a handler-info record passed, OnCmdMsg reports whether a handler exists and
            // does not run it. The help message is therefore sent when the frame has a handler for
            // the help command, and the command itself is then treated as done.
            AFX_CMDHANDLERINFO info{};
            if (m_pFrame->OnCmdMsg(kIdHelp, CN_COMMAND, nullptr, &info)) {
                m_pFrame->SendMessage(kMsgCommandHelp, 0, static_cast<LPARAM>(m_helpId) + 0x10000);
                if (pResult != nullptr) {
                    *pResult = 0;
                }
                return TRUE;
            }
        }
        return FALSE;
    }
    case WM_CANCELMODE:
        ClosePopups();
        return FALSE;
    case WM_ACTIVATEAPP:
        // A zero wParam means the application is being deactivated; on activation nothing is
        // closed.
        if (wParam == 0) {
            ClosePopups();
        }
        return FALSE;
    case WM_SYSCOMMAND:
        // The menu key keeps what is open (it is how the menu bar is entered); sizing, moving,
        // minimising and the rest close it, unless the user is customising.
        if (!(wParam != 0 && LOWORD(wParam) == 0) && (wParam & 0xFFF0) != SC_KEYMENU &&
            !m_bCustomizeMode) {
            // The system uses the low four bits of the command itself, hence the mask in the test:
            // a move started with the mouse can arrive as 0xF012 and must compare as 0xF010. A
            // nonzero value with an empty low word also leaves the popups open.
            ClosePopups();
        }
        return FALSE;
    default:
        (void)lParam;
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------
// Pre-translation of the frame's messages

BOOL CUTKCommandBars::PreTranslateFrameMessage(MSG* pMsg)
{
    if (pMsg == nullptr) {
        return FALSE;
    }
    CUTKMouseManager* pMouse = GetMouseManager();
    CUTKKeyboardManager* pKeyboard = GetThreadKeyboardManager();
    const UINT message = pMsg->message;
    // Taken once, before any handling: the steps below judge by whether a bar was being tracked
    // when the message arrived.
    const BOOL barsTracked = pMouse->GetTrackedCount() > 0;

    // Alt combinations are looked at while no lock is held on mouse tracking and the frame's
    // top-level window is active. Otherwise the key falls through to the steps below, shortcuts
    // included.
    if (message == WM_SYSKEYDOWN && (pMsg->lParam & kAltContextBit) != 0 &&
        pMouse->GetLockCount() <= 0 && !pMouse->IsTrackedLock(nullptr) && m_pFrame != nullptr &&
        CUTKMouseManager::IsTopParentActive(m_pFrame->GetSafeHwnd())) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        if (key == VK_MENU) {
            // Alt alone shows the underlines; its release still reaches the system, which
            // enters the menu bar.
            ShowKeyboardCues(TRUE);
            return FALSE;
        }
        // With m_bAltShiftGuard set, Alt+Shift plus a key is not tried as a mnemonic and can still
        // match a shortcut further down. A negative GetKeyState result means the key is down.
        if (key != 0 && !(m_bAltShiftGuard && ::GetKeyState(VK_SHIFT) < 0) && OnFrameAccel(key)) {
            return TRUE;
        }
    }
    // Underlines that are normally hidden go away on a key release, but stay while a bar is
    // tracked; OnTrackingModeChanged hides them once tracking has ended.
    if ((message == WM_SYSKEYUP || message == WM_KEYUP) && m_bKeyboardCuesHidden &&
        m_bKeyboardCuesVisible && !barsTracked) {
        ShowKeyboardCues(FALSE);
    }
    // Both messages reach the keyboard hooks as WM_CONTEXTMENU and are then consumed whatever the
    // hooks return. Letting the Alt release through would make the system enter its own menu mode
    // while a bar is being tracked.
    if ((message == WM_CONTEXTMENU || message == WM_SYSKEYUP) && barsTracked) {
        pKeyboard->ProcessKeyboardHooks(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (message == WM_MOUSEWHEEL) {
        // Registered keyboard sinks take the wheel before any ribbon does, and their answer is
        // final.
        if (pKeyboard->GetSinkCount() > 0) {
            return pKeyboard->ProcessKeyboardHooks(message, pMsg->wParam, pMsg->lParam);
        }
        // A ribbon under the pointer turns its tabs with the wheel (forward for a turn toward
        // the user); other bars leave the wheel to the window under it.
        const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        const BOOL forward = GET_WHEEL_DELTA_WPARAM(pMsg->wParam) <= 0;
        for (int i = 0; i < GetCount(); ++i) {
            CUTKCommandBar* pBar = GetAt(i);
            if (pBar == nullptr || !pBar->IsRibbonBar() || !pBar->IsShown()) {
                continue;
            }
            CRect rcBar;
            // Wheel messages carry screen coordinates, as does GetWindowRect, so the two can be
            // compared without conversion. The first shown ribbon under the pointer decides the
            // result; a delta of -120 asks for the next tab, +120 for the previous one.
            pBar->GetWindowRect(&rcBar);
            if (rcBar.PtInRect(pt)) {
                return pBar->SwitchTab(forward);
            }
        }
        return FALSE;
    }
    // The range covers key presses, releases and character messages, with and without Alt. It
    // comes last, so a mnemonic handled above wins over a shortcut on the same keys.
    if (message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR && m_pShortcutManager != nullptr) {
        return m_pShortcutManager->TranslateAccelerator(pMsg);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// Mnemonics

BOOL CUTKCommandBars::OnFrameAccel(UINT chAccel)
{
    const int cuesUse = m_pOptions->keyboardCuesUse;
    if (cuesUse == kCuesOff) {
        return FALSE;
    }
    // Alt with keypad digits is also the Windows way of typing a character by its code, so these
    // keys count as mnemonics just when the option asks for it.
    if (chAccel >= VK_NUMPAD0 && chAccel <= VK_NUMPAD9 && !m_pOptions->bUseKeypadAccelerators) {
        return FALSE;
    }
    // Keys that produce no character, such as arrows and function keys, cannot match a caption.
    // Alt+F4 leaves here and stays available to the shortcuts and the system.
    if (::MapVirtualKeyW(chAccel, MAPVK_VK_TO_CHAR) == 0) {
        return FALSE;
    }
    // The bar to search is chosen in order: a bar already in tracking mode, then the shown menu
    // bar, then, if the options include all bars, the first visible bar. Without a shown target
    // the key is not handled.
    CUTKCommandBar* pTarget = nullptr;
    for (int i = 0; i < GetCount() && pTarget == nullptr; ++i) {
        CUTKCommandBar* pBar = GetAt(i);
        if (pBar != nullptr && pBar->IsTrackingMode()) {
            pTarget = pBar;
        }
    }
    if (pTarget == nullptr) {
        auto* pMenuBar = GetMenuBar();
        if (pMenuBar != nullptr && pMenuBar->IsShown()) {
            pTarget = pMenuBar;
        }
    }
    if (pTarget == nullptr && (cuesUse & kCuesAllBars) != 0) {
        const int index = GetNextVisibleBar(-1, 1);
        pTarget = index >= 0 ? GetAt(index) : nullptr;
    }
    if (pTarget == nullptr || !pTarget->IsShown()) {
        return FALSE;
    }
    // The chosen bar may take the key itself, in which case no caption is searched.
    if (pTarget->PreviewAccel(chAccel)) {
        return TRUE;
    }
    BOOL notUnique = FALSE;
    CUTKControl* pControl = UTKFrameIntegration::FindAccelControl(this, pTarget, chAccel, &notUnique);
    if (pControl == nullptr || pControl->GetParentSite() == nullptr) {
        return FALSE;
    }
    IUTKControlSite* pParent = pControl->GetParentSite();
    // If the control's bar is not being tracked yet, popups open elsewhere are closed before it
    // takes over. When it is already tracked, closing them would end the very menu the key was
    // meant for.
    if (pParent->GetTrackingMode() == 0) {
        ClosePopups();
    }
    ShowKeyboardCues(TRUE);
    // A positive mode is what lets OnTrackingModeChanged hide and renew the keyboard tips, so it
    // is set before tracking is switched on.
    m_keyboardTipsMode = 1;
    pParent->SetTrackingMode(TRUE, FALSE, TRUE);
    pParent->SetSelected(pControl->GetIndex(), utkSelectKeyboard);
    // A shared mnemonic selects without activating. FindAccelControl starts after the selected
    // control, so with "&File" and "&Find" on one bar a first F selects one and a second F moves
    // to the other.
    if (!notUnique) {
        pControl->OnKeyboardActivate();
    }
    return TRUE;
}

void CUTKCommandBars::OnTrackingModeChanged(CUTKCommandBar*, int bMode)
{
    CUTKMouseManager* pMouse = GetMouseManager();
    const int tracked = pMouse->GetTrackedCount();
    // The underlines are hidden when the last tracked bar has left. While an outer menu is still
    // tracked they stay.
    if (!bMode && m_bKeyboardCuesHidden && tracked == 0) {
        ShowKeyboardCues(FALSE);
    }
    // Tips belong to the bar that was innermost before the change, so they are taken down first
    // and then requested anew for the bar that is innermost now, provided it has a keyboard
    // selection and a window.
    if (m_keyboardTipsMode > 0 && m_pOptions->bKeyboardTips) {
        HideKeyboardTips();
        if (tracked > 0) {
            // The innermost bar shows its tips again once it runs its own timer.
            CUTKCommandBar* pLast = pMouse->GetTrackArray()[tracked - 1];
            if (pLast != nullptr && pLast->GetKeyboardSelection() != 0 &&
                pLast->GetSafeHwnd() != nullptr) {
                // The timer message is posted, not sent, so the tips come up after the current
                // change of tracking mode has finished.
                pLast->PostMessage(WM_TIMER, CUTKCommandBar::kShowKeyboardTipsMessage, 0);
            }
        }
    }
    if (m_pToolTipContext != nullptr) {
        m_pToolTipContext->DeactivateToolTip();
    }
}

namespace UTKFrameIntegration {

// Returns the control after nFrom that the mnemonic walk visits next. ppControls is both input and
// output: when the walk moves to another bar it is changed to that bar's controls, and the
// returned control's index is valid for that collection.
CUTKControl* GetNextAccelControl(const CUTKCommandBars* pCommandBars, CUTKControls** ppControls,
                                 int nFrom)
{
    CUTKControls* pControls = *ppControls;
    if (pControls == nullptr) {
        return nullptr;
    }
    const int next = pControls->GetNext(nFrom, 1, TRUE);
    // GetNext starts over at the front after the last control, so an index that has not grown
    // marks the end of the bar: from 4 to 0 is wrapped, from -1 to 0 is not.
    const BOOL wrapped = next == -1 || next <= nFrom;
    // When the walk is limited to one bar, the wrapped control is returned as it is and the walk
    // circles within that bar. FindAccelControl notices the repeat and stops.
    if ((pCommandBars->GetCommandBarsOptions()->keyboardCuesUse & kCuesAllBars) == 0 || !wrapped) {
        return next >= 0 ? pControls->GetAt(next) : nullptr;
    }
    // Past the last control of this bar the walk goes on through the next shown bars, and
    // comes back to this one.
    CUTKCommandBar* pBar = CUTKCommandBar::FromSite(pControls->GetParentSite());
    const int barIndex = pCommandBars->IndexOf(pBar);
    // A bar that is not in the manager's list has no neighbours to go on to, so the walk stays
    // within its own controls.
    if (barIndex < 0) {
        return next >= 0 ? pControls->GetAt(next) : nullptr;
    }
    int index = barIndex;
    // At most one step per bar is made. Bars without a usable control are passed over, and
    // returning to the starting bar yields its first control again, or null if it has none.
    for (int n = 0; n < pCommandBars->GetCount(); ++n) {
        index = pCommandBars->GetNextVisibleBar(index, 1);
        if (index < 0) {
            break;
        }
        CUTKCommandBar* pNext = pCommandBars->GetAt(index);
        CUTKControls* pNextControls = pNext != nullptr ? pNext->GetControls() : nullptr;
        const int first = pNextControls != nullptr ? pNextControls->GetNext(-1, 1, TRUE) : -1;
        if (first >= 0) {
            *ppControls = pNextControls;
            return pNextControls->GetAt(first);
        }
        if (index == barIndex) {
            break;
        }
    }
    return nullptr;
}

// Finds the control for a key by walking on from the bar's selected control. An explicit mnemonic
// beats an implied first letter, and among equals the first one met wins. pNotUnique may be null;
// it is set when a second match of the same kind turns up.
CUTKControl* FindAccelControl(const CUTKCommandBars* pCommandBars, CUTKCommandBar* pBar,
                              UINT chAccel, BOOL* pNotUnique)
{
    if (pNotUnique != nullptr) {
        *pNotUnique = FALSE;
    }
    if (pBar == nullptr || pBar->GetControls() == nullptr) {
        return nullptr;
    }
    const int cuesUse = pCommandBars->GetCommandBarsOptions()->keyboardCuesUse;
    CUTKControls* pControls = pBar->GetControls();
    int from = pBar->GetSelectedIndex();
    CUTKControl* pFirstMet = nullptr;
    CUTKControl* pExplicit = nullptr;
    CUTKControl* pLetter = nullptr;
    // The walk ends when it meets its first control again; the guard bounds it anyway.
    int guard = 0;
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        if (CUTKCommandBar* p = pCommandBars->GetAt(i); p != nullptr && p->GetControls() != nullptr) {
            guard += p->GetControls()->GetCount();
        }
    }
    // The guard is the number of controls on the listed bars plus this bar's own count and one. If
    // the list holds this bar with 3 controls and another with 4, that makes 7 + 3 + 1 = 11 steps.
    // The extra share also covers a bar that is not in the list.
    guard += pControls->GetCount() + 1;
    for (; guard > 0; --guard) {
        CUTKControl* pControl = GetNextAccelControl(pCommandBars, &pControls, from);
        if (pControl == nullptr || pControl == pFirstMet) {
            break;
        }
        if (pFirstMet == nullptr) {
            pFirstMet = pControl;
        }
        // The position must advance before the filters below. If a disabled control skipped it,
        // the next step would return the same control and end the search too early.
        from = pControl->GetIndex();
        if (!pControl->IsCaptionVisible() || !pControl->GetEnabled()) {
            continue;
        }
        BOOL bExplicit = FALSE;
        const WCHAR ch = MnemonicOf(pControl->GetCaption(), bExplicit);
        if (ch == 0 || !CUTKShortcutManager::IsKeyForChar(ch, chAccel)) {
            continue;
        }
        if (bExplicit) {
            // A second explicit match settles the matter: the first one is returned and marked as
            // not unique, and the rest of the walk is not needed.
            if (pExplicit != nullptr) {
                if (pNotUnique != nullptr) {
                    *pNotUnique = TRUE;
                }
                return pExplicit;
            }
            pExplicit = pControl;
            continue;
        }
        IUTKControlSite* pOwner = pControl->GetParentSite();
        // An implied first letter counts on a menu bar or on a bar already being tracked, unless
        // the options demand explicit mnemonics. Elsewhere, Alt plus a letter would otherwise
        // trigger ordinary toolbar buttons by their captions.
        const BOOL firstLetterCounts =
            (cuesUse & kCuesExplicitOnly) == 0 && pOwner != nullptr &&
            (pOwner->GetType() == utkBarTypeMenuBar || pOwner->GetTrackingMode() != 0);
        if (!firstLetterCounts) {
            continue;
        }
        if (pLetter != nullptr) {
            if (pNotUnique != nullptr) {
                *pNotUnique = TRUE;
            }
            // Unlike a second explicit match, a second letter does not end the walk, because an
            // explicit mnemonic may still follow and takes precedence.
            continue;
        }
        pLetter = pControl;
    }
    return pExplicit != nullptr ? pExplicit : pLetter;
}

} // namespace UTKFrameIntegration

// ---------------------------------------------------------------------------------------
// Popup tracking

UINT CUTKCommandBars::TrackPopupMenu(CUTKPopupBar* pPopup, UINT nFlags, int x, int y,
                                     CWnd* pOwner, LPCRECT lpExclude, CWnd* pCommandWindow)
{
    if (pPopup == nullptr) {
        return 0;
    }
    // Held for the call: a command run from the menu may drop the caller's reference.
    const auto popupHold = UTKHoldRef(pPopup);
    CUTKCommandBars* pCommandBars = pPopup->GetCommandBars();
    // A WM_CONTEXTMENU with lParam -1 came from the keyboard, so the menu opens with its
    // underlines shown.
    const MSG* pCurrent = CWnd::GetCurrentMessage();
    if (pCurrent != nullptr && pCurrent->message == WM_CONTEXTMENU && pCurrent->lParam == -1 &&
        pCommandBars != nullptr) {
        pCommandBars->ShowKeyboardCues(TRUE);
    }
    if (pOwner == nullptr) {
        pOwner = pPopup->GetSite();
    }
    pPopup->SetOwnerWindow(pOwner);
    pPopup->SetCommandWindow(pCommandWindow);
    // For an owner with a right-to-left layout or right-aligned style the menu is right-aligned
    // too, even if the caller did not ask for it.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr &&
        (pOwner->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)) != 0) {
        nFlags |= TPM_RIGHTALIGN;
    }
    // Without TPM_RETURNCMD the result is 1 for a menu that was shown. With it, the popup gets a
    // pointer to this local and the result stays 0 until a command is written there.
    UINT result = 1;
    pPopup->SetReturnCmd(nullptr);
    if ((nFlags & TPM_RETURNCMD) != 0) {
        result = 0;
        pPopup->SetReturnCmd(&result);
    }
    pPopup->SetRightButtonTracking((nFlags & TPM_RIGHTBUTTON) != 0);
    pPopup->SetNoNotify((nFlags & TPM_NONOTIFY) != 0);
    pPopup->SetRecurse((nFlags & TPM_RECURSE) != 0);
    UINT popupFlags = (nFlags & TPM_RIGHTALIGN) != 0 ? CUTKPopupBar::kFlagLeft : 0;
    popupFlags |= (nFlags & TPM_BOTTOMALIGN) != 0 ? CUTKPopupBar::kFlagAbove
                                                  : CUTKPopupBar::kFlagBelow;
    pPopup->SetPopupFlags(popupFlags);

    CUTKMouseManager* pMouse = GetThreadMouseManager();
    const BOOL recurse = (nFlags & TPM_RECURSE) != 0;
    // A normal menu ends the tracking in progress and releases the mouse capture. A recursive one
    // opens on top of a running menu and takes a lock instead, which has to be released on both
    // ways out below.
    if (!recurse) {
        pMouse->SendTrackLost();
        ::ReleaseCapture();
    } else {
        pMouse->SendTrackLostRecurse();
        pMouse->LockTrackRecurse(TRUE);
    }
    pMouse->SetIgnoreLButtonUp(TRUE);

    // If the popup cannot be shown, the lock and the result pointer are undone here, as the normal
    // end of the function is not reached. The return value is 0 whatever flags were given.
    if (!pPopup->PopupAt(x, y, lpExclude)) {
        if (recurse) {
            pMouse->LockTrackRecurse(FALSE);
        }
        pPopup->SetReturnCmd(nullptr);
        return 0;
    }
    // Returns once the popup has left tracking mode, which makes the whole call synchronous for
    // the caller.
    UTKFrameIntegration::PumpTrackingMessages(pPopup);
    if (recurse) {
        pMouse->LockTrackRecurse(FALSE);
    }
    // The record lives on this stack: the popup must not write to it after the call.
    pPopup->SetReturnCmd(nullptr);
    return result;
}

namespace UTKFrameIntegration {

void PumpTrackingMessages(CUTKCommandBar* pBar)
{
    CUTKMouseManager* pMouse = GetThreadMouseManager();
    while (pBar->IsTrackingMode()) {
        MSG msg;
        // The message is looked at without being removed, so that PreviewTrackingClick can judge
        // it first. If that ends the menu, the click is still in the queue for the loop that runs
        // next.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (pMouse->PreviewTrackingClick(pBar, &msg)) {
            pBar->SetTrackingMode(FALSE, TRUE, FALSE);
            break;
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (!got || msg.message == WM_QUIT) {
            // The application's own loop must still see the quit: it is posted again, and the
            // menu closes so nothing stays open behind a closing program.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            if (pBar->IsTrackingMode()) {
                pBar->SetTrackingMode(FALSE, TRUE, FALSE);
            }
            break;
        }
        // Fetching a message also delivers messages sent by other threads, and their handlers may
        // close the menu. The fetched message is already out of the queue by then, so it is posted
        // back and not lost.
        if (!pBar->IsTrackingMode()) {
            ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == WM_KICKIDLE) {
            continue;
        }
        // Messages run through the application's usual pre-translation, so keys are handled during
        // the menu as in the main loop. TRUE means the message was consumed and must not be
        // dispatched again.
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

} // namespace UTKFrameIntegration

namespace UTKFrameIntegration {

BOOL IsCustomizeWindowOpen(const CUTKCommandBars* pCommandBars)
{
    // The customise dialog registers its window with the drag source while it is open.
    const CUTKCustomizeDropSource* pSource =
        pCommandBars != nullptr ? pCommandBars->GetDropSource() : nullptr;
    // A null manager or a missing drag source counts as closed, so WM_CLOSE is then not held back.
    return pSource != nullptr && pSource->GetCustomizeWindow() != nullptr;
}

} // namespace UTKFrameIntegration

// ---------------------------------------------------------------------------------------
// Docking

void CUTKCommandBars::EnableDocking()
{
    struct DockSide {
        UINT id;
        DWORD alignment;
    };
    // Top, bottom, left, right: the order the manager keeps them in.
    static constexpr DockSide kSides[4] = {{0xE81B, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
                                           {0xE81E, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
                                           {0xE81C, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
                                           {0xE81D, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT}};
    constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Sides that already have a dock bar are kept, so a repeated call creates just the missing
    // ones. After an exception the sides finished so far remain, and a later call carries on from
    // there.
    for (int i = 0; i < 4; ++i) {
        if (m_pDocks[i] != nullptr) {
            continue;
        }
        CObject* pObject = m_pDockBarClass != nullptr ? m_pDockBarClass->CreateObject() : nullptr;
        // The cast gives null both when nothing was created and when the object is not a dock bar.
        // Deleting pObject covers both cases, since deleting null does nothing.
        auto* pDock = dynamic_cast<CUTKDockBar*>(pObject);
        if (pDock == nullptr) {
            delete pObject;
            AfxThrowResourceException();
        }
        // The manager is set before the window is created, so it is already known to the dock bar
        // while Create runs.
        pDock->SetCommandBars(this);
        if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr ||
            !pDock->Create(m_pFrame, kWindowStyle | kSides[i].alignment, kSides[i].id)) {
            delete pDock;
            AfxThrowResourceException();
        }
        // The pointer is stored after the window exists. Until then this function owns the object
        // and deletes it on failure, so m_pDocks never gets a bar whose creation failed.
        m_pDocks[i] = pDock;
    }
}
