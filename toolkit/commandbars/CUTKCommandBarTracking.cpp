// CUTKCommandBar: tracking (the state in which the bar owns the keyboard and hot-tracks its
// controls, as in an open menu), the hot control, the open popup, the mouse handlers and the
// bar's timers.
#include "toolkit/commandbars/CUTKCommandBar.h"

#include "platform/framework/frame/CFrameWnd.h"
#include "toolkit/commandbars/CUTKCommandBarAnimation.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

// Moves a bar in and out of tracking and routes mouse, timer and hooked input to its controls.
// SetPopuped enters tracking, selects the control and then opens its popup; leaving through
// SetTrackingMode(0) closes the popup and may clear the selection. The handlers share m_nTracking
// (0 when idle), m_nSelected and m_nPopuped (-1 for none). Entering registers the bar with the
// thread's mouse manager and keyboard hook and leaving undoes both, so tracking must end through
// SetTrackingMode and not by writing the field.
BOOL CUTKCommandBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Going from one nonzero mode to another, such as 1 to 2 when a popup opens, only stores the
    // number; registering and hooking again would need a second removal.
    if ((m_nTracking != 0 && bMode != 0) || bMode == m_nTracking) {
        m_nTracking = bMode;
        return FALSE;
    }
    // Stored before any message goes out, so a site handler that asks for tracking again takes the
    // early return above.
    m_nTracking = bMode;
    CUTKMouseManager* pMouseManager = GetThreadMouseManager();
    if (bMode != 0) {
        if (m_barType == utkBarTypeMenuBar) {
            CWnd* pSite = GetSite();
            if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
                pSite->SendMessage(UTK_WM_MENUBARTRACKING, reinterpret_cast<WPARAM>(this), 0);
        }
        m_bEnteredByMouse = !bSelectFirst && !bKeyboard;
        m_nKeyboardSelection = bKeyboard;
        // HideCaret calls add up, so the caret is hidden once and its window remembered; leaving
        // gives that same window the one matching ShowCaret, even if the focus has moved since.
        if (m_bHideCaret && m_hwndCaret == nullptr) {
            HWND hwnd = ::GetFocus();
            if (hwnd == nullptr) {
                CWnd* pSite = GetSite();
                hwnd = pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
            }
            if (hwnd != nullptr && ::HideCaret(hwnd))
                m_hwndCaret = hwnd;
        }
        pMouseManager->AddTrackedBar(this);
        GetThreadKeyboardManager()->HookKeyboard(this);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        if (bSelectFirst) {
            const int first = m_pControls->GetNext(-1, +1);
            SetSelected(first, utkSelectKeyboardNext);
        }
    } else {
        m_bEnteredByMouse = FALSE;
        m_nKeyboardSelection = 0;
        pMouseManager->RemoveTrackedBar(this);
        GetThreadKeyboardManager()->UnhookKeyboard(this);
        SetPopuped(-1);
        // On the way out bSelectFirst means clearing the selection; with FALSE the hot control
        // stays hot.
        if (bSelectFirst)
            SetSelected(-1, utkSelectMouse);
        if (m_hwndCaret != nullptr) {
            if (::IsWindow(m_hwndCaret))
                ::ShowCaret(m_hwndCaret);
            m_hwndCaret = nullptr;
        }
        Redraw(nullptr, TRUE);
        // The expanded state of menus is shared by the tracked bars, so it is reset only once the
        // last of them has left.
        if (pMouseManager->GetTrackedCount() == 0)
            pMouseManager->SetMenusExpanded(FALSE);
        // If the bar itself has the focus, it goes to the parent's next tab stop. When there is no
        // other one, the focus stays where it is.
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && ::GetFocus() == m_hWnd) {
            HWND hwndParent = ::GetParent(m_hWnd);
            if (hwndParent != nullptr) {
                HWND hwndNext = ::GetNextDlgTabItem(hwndParent, m_hWnd, FALSE);
                if (hwndNext != nullptr && hwndNext != m_hWnd)
                    ::SetFocus(hwndNext);
            }
        }
        m_nTrackLock = 0;
    }
    if (CUTKCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->OnTrackingModeChanged(this, bMode);
    return TRUE;
}

// Moves the hot state from one control to another. TRUE means the change was carried out; the same
// index, a missing window or an index without a control gives FALSE.
BOOL CUTKCommandBar::SetSelected(int nSelected, int reason)
{
    if (nSelected == m_nSelected)
        return FALSE;
    // Kept even if the window test below fails; OnMouseMove reads it later to decide whether a
    // popup bar may drop its selection.
    m_nKeyboardSelection = reason;
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    if (CUTKControl* pOld = GetControl(m_nSelected)) {
        // The control tells the bar itself (OnControlSelected) when its state changes.
        pOld->OnMouseMove(CPoint(-1, -1));
        pOld->SetSelected(0);
    }
    m_nSelected = nSelected;
    if (nSelected == -1) {
        KillTimer(kHoverTimerId);
        return TRUE;
    }
    CUTKControl* pControl = GetControl(nSelected);
    // The old control has already been cleared by now, so an index without a control leaves
    // nothing selected.
    if (pControl == nullptr) {
        m_nSelected = -1;
        return FALSE;
    }
    if (reason != utkSelectMouse)
        EnsureControlVisible(pControl);
    // The control learns how it became hot: 1 by mouse, 3 by the keyboard going backwards, 2 for
    // any other reason.
    const int state = reason == utkSelectMouse ? 1 : reason == utkSelectKeyboardPrev ? 3 : 2;
    pControl->SetSelected(state);
    // Accessible child ids count from 1, as 0 stands for the object itself: index 0 is announced
    // as 1.
    if (m_nTracking != 0)
        AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_MENU, nSelected + 1);
    GetThreadMouseManager()->SetSelected(this);
    if (reason == utkSelectMouse && m_bHoverPopup)
        SetTimer(kHoverTimerId, kHoverDelay, nullptr);
    return TRUE;
}

BOOL CUTKCommandBar::SetPopuped(int nPopuped, BOOL bKeyboard)
{
    if (nPopuped == m_nPopuped)
        return FALSE;
    if (m_nPopuped != -1) {
        CUTKControl* pOpen = GetControl(m_nPopuped);
        // Cleared before the control closes its popup, so a nested SetPopuped(-1) finds nothing
        // open and returns at once.
        m_nPopuped = -1;
        if (pOpen != nullptr)
            pOpen->SetPopuped(FALSE);
    }
    if (nPopuped == -1)
        return TRUE;
    // The previous popup is closed by this point, so a missing or disabled control leaves the bar
    // with none open.
    CUTKControl* pControl = GetControl(nPopuped);
    if (pControl == nullptr || !pControl->GetEnabled())
        return FALSE;
    m_nPopuped = nPopuped;
    SetTrackingMode(2, FALSE, bKeyboard);
    SetSelected(nPopuped, bKeyboard ? utkSelectKeyboard : utkSelectMouse);
    // The two calls above send messages and can end tracking again. The popup is then not opened,
    // and the selection and index are taken back.
    if (m_nTracking == 0) {
        SetSelected(-1, utkSelectMouse);
        m_nPopuped = -1;
        return FALSE;
    }
    // When the control refuses to open, only the popup index is undone; the bar goes on tracking
    // with this control hot.
    if (!pControl->SetPopuped(TRUE)) {
        m_nPopuped = -1;
        return FALSE;
    }
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay &&
        m_hWnd != nullptr)
        SetTimer(kExpandTimerId, kExpandDelay, nullptr);
    return TRUE;
}

// ---- mouse ----

void CUTKCommandBar::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (m_hWnd == nullptr)
        return;
    CUTKMouseManager* pMouseManager = GetThreadMouseManager();
    if (pMouseManager->IsTrackedLock(this))
        return;
    if (m_nTracking == 0 && m_barPosition != utkBarPopup && !CUTKMouseManager::IsTopParentActive(m_hWnd))
        return;
    if (pMouseManager->IsMouseLocked() && !m_bIgnoreTrackLock)
        return;
    if (IsCustomizeMode()) {
        CUTKCommandBars* pCommandBars = GetCommandBars();
        if (CUTKControl* pDrag = pCommandBars->GetDragControl())
            pDrag->OnCustomizeMouseMove(point);
        return;
    }
    // With a popup open and hover opening off, the pointer does not move the hot state away from
    // the popup's control.
    if (m_nPopuped != -1 && !m_bHoverPopup)
        return;
    int nHot = -1;
    if (m_nTracking != 0) {
        // Between controls a tracking bar keeps its selection: with control 2 hot on a menu bar, a
        // gap still gives 2. A popup bar with no child popup and a selection reason of 0 gives -1
        // instead.
        const BOOL popupWithoutChild = IsPopupBar() && m_nPopuped == -1 && m_nKeyboardSelection == 0;
        nHot = popupWithoutChild ? -1 : m_nSelected;
    }
    if (CUTKControl* pControl = m_pControls->HitTest(point)) {
        nHot = pControl->GetIndex();
        pMouseManager->TrackMouseLeave(m_hWnd);
        pControl->OnMouseMove(point);
    }
    SetSelected(nHot, utkSelectMouse);
}

void CUTKCommandBar::OnMouseLeave()
{
    if (GetThreadMouseManager()->IsMouseLocked() && !m_bIgnoreTrackLock)
        return;
    if (m_nTrackLock > 0)
        return;
    // A tracking bar keeps its hot control when the pointer leaves, except a popup bar without an
    // open child popup.
    if (m_nTracking == 0 || (IsPopupBar() && m_nPopuped == -1))
        SetSelected(-1, utkSelectMouse);
}

void CUTKCommandBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // Moving onto the bar's border or caption counts as leaving its controls.
    OnMouseLeave();
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CUTKCommandBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsPopupBar() && m_barType == utkBarTypeNormal && m_nPopuped != -1) {
        CUTKControl* pOpen = GetControl(m_nPopuped);
        CUTKControl* pHit = m_pControls->HitTest(point);
        if (pHit != pOpen) {
            // Must be read before SetPopuped(-1), which resets m_nPopuped and would make the
            // comparison meaningless.
            const BOOL wasHot = m_nSelected == m_nPopuped;
            SetPopuped(-1);
            if (wasHot)
                SetSelected(-1, utkSelectMouse);
        }
    }
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl == nullptr) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // The high bit of GetKeyState tells that Alt is down at the time of this message.
    if ((::GetKeyState(VK_MENU) & 0x8000) != 0 && !IsCustomizeMode() && !IsPopupBar() &&
        m_barType != utkBarTypePopup && pControl->IsCustomizeMovable() && pCommandBars != nullptr &&
        pCommandBars->IsCustomizeAvail() && pCommandBars->GetCommandBarsOptions()->bAltDragCustomization) {
        // Alt+drag moves the control as in customisation mode, for this one drag.
        pCommandBars->SetCustomizeMode(TRUE);
        SetPopuped(-1);
        SetSelected(-1, utkSelectMouse);
        pControl->CustomizeStartDrag(point);
        pCommandBars->SetCustomizeMode(FALSE);
        pCommandBars->RecalcFrameLayout(FALSE);
        pCommandBars->ClosePopups();
        return;
    }
    pControl->OnLButtonDown(point);
}

void CUTKCommandBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode())
        return;
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl == nullptr) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    pControl->OnLButtonUp(point);
}

void CUTKCommandBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode())
        return;
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl == nullptr || !pControl->OnLButtonDblClk(point))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CUTKCommandBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl != nullptr && pControl->OnRButtonDown(point))
        return;
    if (IsCustomizeMode() && IsCustomizable()) {
        if (pControl != nullptr && pControl->IsVisible() && pControl->IsCustomizeMovable()) {
            SetPopuped(-1);
            SetSelected(-1, utkSelectMouse);
            GetCommandBars()->SetDragControl(pControl);
        }
        return;
    }
    CWnd::OnRButtonDown(nFlags, point);
}

void CUTKCommandBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode())
        return;
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl != nullptr) {
        CWnd* pSite = GetSite();
        // The point travels by address, which works because SendMessage returns only after the
        // site has handled it. Only an answer of exactly 1 stops the handling here.
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
            pSite->SendMessage(UTK_WM_CONTROLRBUTTONUP, reinterpret_cast<WPARAM>(&point),
                               reinterpret_cast<LPARAM>(pControl)) == 1)
            return;
        // The root bar decides for its whole chain of popups whether a right click acts as a left
        // one.
        CUTKCommandBar* pRoot = GetRootParent();
        if (pRoot->m_bTrackRightButton) {
            pControl->OnLButtonUp(point);
            return;
        }
        if (pControl->OnRButtonUp(point))
            return;
    }
    CUTKCommandBar* pRoot = GetRootParent();
    // A release that no control took on a nested popup is handed to the root bar, along with the
    // popup it happened on.
    if (pRoot != this) {
        pRoot->OnPopupRButtonUp(this, point);
        return;
    }
    CWnd::OnRButtonUp(nFlags, point);
}

void CUTKCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    // The default procedure sees the timer first (it may be a system timer of the window).
    Default();
    if (nIDEvent == kAnimationTimerId) {
        m_pAnimation->OnAnimationTimer();
        return;
    }
    if (nIDEvent == kShowKeyboardTipsMessage) {
        OnShowKeyboardTipsTimer();
        return;
    }
    if (nIDEvent != kHoverTimerId && nIDEvent != kExpandTimerId)
        return;
    // While locked the timer keeps running and acts at its first expiry after the lock.
    if (m_nTrackLock > 0)
        return;
    // Both timers fire once: stopping the timer before acting keeps a slow handler from being
    // called again by the same timer.
    KillTimer(nIDEvent);
    CUTKControl* pControl = GetControl(m_nSelected);
    if (pControl == nullptr)
        return;
    if (nIDEvent == kHoverTimerId) {
        pControl->OnMouseHover();
    } else if (m_nSelected == m_nPopuped && pControl->IsCursorOver()) {
        // Only popup controls open bars that can expand; a control of another class is left.
        if (auto* pPopup = dynamic_cast<CUTKControlPopup*>(pControl))
            pPopup->ExpandPopupBar();
    }
}

int CUTKCommandBar::OnHookMessage(HWND, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    if (m_nTracking == 0)
        return hookContinue;
    if (message == WM_KEYDOWN) {
        result = OnHookKeyDown(static_cast<UINT>(wParam), lParam);
        // The key handler's result serves both as the message result and as the hook's verdict.
        return static_cast<int>(result);
    }
    if (message == WM_MOUSEWHEEL) {
        CUTKControl* pHot = GetControl(m_nSelected);
        // The wheel reaches the hot control only if it has the focus, but the message is consumed
        // either way. The casts to short keep negative screen coordinates: a low word of 0xFFF6 is
        // -10, not 65526.
        if (pHot != nullptr && pHot->IsFocused())
            pHot->OnHookMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                                   CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        result = 1;
        return hookHandled;
    }
    return hookContinue;
}
