// CUTKRibbonBar: the mouse. The caption row answers as the frame's caption (drag, sizing edge,
// system menu), tabs switch and the selected tab's double click minimises, groups and tabs
// hot-track, and the right button opens the quick-access customise menu or the frame's system
// menu.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <windowsx.h>

namespace {

// The band under the caption's top edge that sizes a sizable frame.
constexpr int kTopSizingBand = 5;

// The macros sign-extend each 16-bit half, so a point left of or above the client area, as a
// captured mouse can report, stays negative; LOWORD would turn -1 into 65535.
CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

// The system numbers its sizing codes in one run from HTLEFT (10) to HTBOTTOMRIGHT (17). HTTOP
// (12) lies inside it; HTCAPTION (2) and HTSYSMENU (3) lie outside.
BOOL IsSizingCode(int hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

BOOL IsFrameMaximized(CWnd* pFrame)
{
    return pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr &&
           (pFrame->GetStyle() & WS_MAXIMIZE) != 0;
}

} // namespace

// Hands each message to its handler and reports whether the message is finished. FALSE lets the
// normal handling go on, so mouse move and leave, which do not set handled, are only observed
// here.
BOOL CUTKRibbonBar::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    switch (message) {
    case WM_LBUTTONDOWN:
        handled = OnRibbonLButtonDown(PointOf(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        handled = OnRibbonLButtonDblClk(PointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        handled = OnRibbonRButtonDown(PointOf(lParam));
        break;
    case WM_RBUTTONUP:
        handled = OnRibbonRButtonUp(PointOf(lParam));
        break;
    case WM_MOUSEMOVE:
        // The bar's own handling follows (the hot control).
        OnRibbonMouseMove(PointOf(lParam));
        break;
    case WM_MOUSELEAVE:
        OnRibbonMouseLeave();
        break;
    case WM_SETCURSOR:
        handled = OnRibbonSetCursor(lParam, result);
        break;
    case WM_NCHITTEST:
        handled = OnRibbonNcHitTest(lParam, result);
        break;
    case WM_SHOWWINDOW:
        // After the default handling: the base answers first, then the ribbon follows it.
        CUTKMenuBar::OnWndMsg(message, wParam, lParam, &result);
        OnRibbonShowWindow(wParam != 0);
        // The base has already run for this message, so it is reported as handled and the answer
        // the base left in result is passed on.
        handled = TRUE;
        break;
    default:
        break;
    }
    // The caller's result is written only for a handled message; otherwise it keeps what it held.
    // A null pResult is accepted.
    if (handled && pResult != nullptr) {
        *pResult = result;
    }
    return handled;
}

// ---- hit testing ----

CUTKRibbonTabContextHeader* CUTKRibbonBar::HitTestContextHeader(CPoint point) const
{
    // The first header in list order that contains the point wins, and null entries are skipped.
    for (CUTKRibbonTabContextHeader* pHeader : m_contextHeaders) {
        if (pHeader != nullptr && pHeader->m_rcRect.PtInRect(point)) {
            return pHeader;
        }
    }
    return nullptr;
}

// A hit on something that is not a tab fails the cast and counts as no hit, the same as a hidden
// or absent tab control.
CUTKRibbonTab* CUTKRibbonBar::HitTestTab(CPoint point) const
{
    if (m_pTabControl == nullptr || !m_pTabControl->IsVisible()) {
        return nullptr;
    }
    return dynamic_cast<CUTKRibbonTab*>(m_pTabControl->HitTest(point));
}

// Translates a client point in the caption row into the hit code the frame would give. HTNOWHERE
// means the point is not caption: customise mode, no frame hook, or a control or context header at
// that place. The button, cursor and double-click handlers all rely on this, so the controls have
// to be tested before the sizing band.
int CUTKRibbonBar::CaptionHitTest(CPoint point) const
{
    if (IsCustomizeMode() || m_pFrameHook == nullptr || !m_rcCaption.PtInRect(point)) {
        return HTNOWHERE;
    }
    if (m_pControls->HitTest(point) != nullptr || HitTestContextHeader(point) != nullptr) {
        return HTNOWHERE;
    }
    CWnd* pFrame = GetSite();
    const DWORD style =
        pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr ? pFrame->GetStyle() : 0;
    // With the caption's top at 0, y from 0 to 4 sizes the frame and y = 5 is already caption. A
    // maximised frame has no such band.
    if ((style & WS_THICKFRAME) != 0 && (style & WS_MAXIMIZE) == 0 &&
        point.y < m_rcCaption.top + kTopSizingBand) {
        return HTTOP;
    }
    auto* pSystemButton = dynamic_cast<CUTKRibbonControlSystemButton*>(m_pSystemButton);
    // The icon area exists only for a simple-style system button on a frame with a system menu.
    // With a small icon 16 pixels wide, x up to 22 gives HTSYSMENU and 23 gives HTCAPTION.
    if (pSystemButton != nullptr && pSystemButton->IsSimpleStyle() &&
        point.x < ::GetSystemMetrics(SM_CXSMICON) + 7 && (style & WS_SYSMENU) != 0) {
        return HTSYSMENU;
    }
    return HTCAPTION;
}

// Takes a screen point. Popups are closed and pending painting is done first, because SendMessage
// returns only after the frame has dealt with the menu request. Each coordinate travels in 16
// bits, so a negative one has to be read back as signed.
void CUTKRibbonBar::PopFrameSystemMenu(CPoint ptScreen)
{
    if (CUTKCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->ClosePopups();
    }
    UpdateWindow();
    CWnd* pFrame = GetSite();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
        pFrame->SendMessage(kRibbonMsgSystemMenu, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
}

// ---- left button ----

BOOL CUTKRibbonBar::OnRibbonLButtonDown(CPoint point)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    CUTKRibbonTab* pSelected = GetSelectedTab();
    // Remembers whether the press hit the tab that was already selected. Below, this keeps the
    // press from PerformClick; in OnRibbonLButtonDblClk it decides whether the ribbon may
    // minimise. It must be taken before PerformClick, which can change the selection.
    m_bSelectedTabPressed = pSelected != nullptr && HitTestTab(point) == pSelected;
    // On a minimised ribbon with its tab popup closed, a press on the selected tab has to reach
    // PerformClick so that the popup can be shown; with the flag left set it would be skipped.
    // Once the popup is open, the flag stays and the popup is not shown again.
    if ((m_bMinimized && (m_pTabControl == nullptr || !m_pTabControl->IsTabPopupOpen())) ||
        IsCustomizeMode()) {
        m_bSelectedTabPressed = FALSE;
    }

    // Tested before the caption, since CaptionHitTest answers HTNOWHERE over a header. The press
    // is used up even if the header has no first tab to select.
    if (CUTKRibbonTabContextHeader* pHeader = HitTestContextHeader(point)) {
        if (m_pTabControl != nullptr && pHeader->m_pFirstTab != nullptr) {
            m_pTabControl->SetSelectedItem(pHeader->m_pFirstTab);
        }
        return TRUE;
    }

    const int hit = CaptionHitTest(point);
    if (hit != HTNOWHERE) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (pCommandBars != nullptr) {
            pCommandBars->ClosePopups();
        }
        // Painting is brought up to date now, because the system's drag or sizing loop started
        // below does not return until the user ends it.
        UpdateWindow();
        CWnd* pFrame = GetSite();
        if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) {
            return TRUE;
        }
        if (hit == HTSYSMENU) {
            // The menu opens at the caption row's lower left corner, wherever in the icon area the
            // press was.
            CPoint below(0, m_rcCaption.bottom);
            ClientToScreen(&below);
            pFrame->SendMessage(kRibbonMsgSystemMenu, 0, MAKELPARAM(below.x, below.y));
        } else if (hit == HTCAPTION || (IsSizingCode(hit) && !IsFrameMaximized(pFrame))) {
            // The system's own caption drag or sizing loop, as a press on the frame's caption.
            ::DefWindowProcW(pFrame->GetSafeHwnd(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                             MAKELPARAM(screen.x, screen.y));
        }
        return TRUE;
    }

    // A press anywhere in the strip closes open popups before the tab control sees the click, even
    // when it hits no tab.
    if (m_rcTabStrip.PtInRect(point) && pCommandBars != nullptr) {
        pCommandBars->ClosePopups();
    }
    if (!m_bSelectedTabPressed && m_pTabControl != nullptr && m_pTabControl->IsVisible() &&
        m_pTabControl->PerformClick(m_hWnd, point)) {
        if (m_bMinimized) {
            m_pTabControl->ShowTabPopup(FALSE);
            m_bSelectedTabPressed = TRUE;
        }
        return TRUE;
    }
    // Caption presses get this far too, as CaptionHitTest answers HTNOWHERE in customise mode. A
    // control at the point takes precedence over its group: the press is then left to the normal
    // handling by returning FALSE.
    if (IsCustomizeMode() && IsCustomizable() && pCommandBars != nullptr &&
        m_pControls->HitTest(point) == nullptr) {
        // A group stands in the customise selection by its popup button, shown or not.
        CUTKRibbonGroup* pGroup = HitTestGroup(point);
        if (pGroup != nullptr && pGroup->GetPopupButton() != nullptr) {
            pCommandBars->SetDragControl(pGroup->GetPopupButton());
            Redraw(nullptr, FALSE);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUTKRibbonBar::OnRibbonLButtonDblClk(CPoint point)
{
    int hit = CaptionHitTest(point);
    // CaptionHitTest excludes headers, so the code is set here: a double click on a header acts on
    // the frame as one on the caption, although a single press selects a tab.
    if (HitTestContextHeader(point) != nullptr) {
        hit = HTCAPTION;
    }
    if (hit == HTCAPTION || hit == HTSYSMENU) {
        CWnd* pFrame = GetSite();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
            CPoint screen = point;
            ClientToScreen(&screen);
            ::DefWindowProcW(pFrame->GetSafeHwnd(), WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(hit),
                             MAKELPARAM(screen.x, screen.y));
        }
        return TRUE;
    }
    CUTKRibbonTab* pSelected = GetSelectedTab();
    if (m_bAllowMinimize && pSelected != nullptr && HitTestTab(point) == pSelected) {
        // Restoring does not ask for the flag; only minimising depends on where the first click of
        // the pair landed.
        if (m_bMinimized) {
            SetMinimized(FALSE);
        } else if (m_bSelectedTabPressed) {
            // Only when the first click of the pair hit the selected tab too: a double click
            // that selected another tab leaves the ribbon as it is.
            SetMinimized(TRUE);
        }
        m_bSelectedTabPressed = TRUE;
    }
    return FALSE;
}

// ---- move, leave, cursor, hit test, show ----

void CUTKRibbonBar::OnRibbonMouseMove(CPoint point)
{
    CUTKMouseManager* pMouse = GetThreadMouseManager();
    // While the mouse is locked, the window's top parent is inactive or a popup is open,
    // hot-tracking stands still: the current hot group is kept, not cleared.
    if (pMouse->GetLockCount() > 0 || !CUTKMouseManager::IsTopParentActive(m_hWnd) ||
        pMouse->IsTrackedLock(this) || m_nPopuped != -1) {
        return;
    }
    CUTKRibbonPaintManager* pPaint = GetRibbonPaintManager();
    if (pPaint != nullptr && pPaint->IsHotTrackingGroups()) {
        CUTKRibbonGroup* pHot = HitTestGroup(point);
        if (pHot != m_pHotGroup) {
            SetHotGroupRedraw(pHot);
            // Leave messages are requested once per change to a new group. Without them
            // OnRibbonMouseLeave would not run and the group would stay hot after the mouse had
            // gone.
            if (pHot != nullptr) {
                pMouse->TrackMouseLeave(m_hWnd);
            }
        }
    }
    if (m_pTabControl != nullptr && m_pTabControl->IsVisible()) {
        m_pTabControl->PerformMouseMove(m_hWnd, point);
    }
}

void CUTKRibbonBar::OnRibbonMouseLeave()
{
    if (m_pTabControl != nullptr) {
        // A point outside the client area hits no tab, so the ordinary move handling is used to
        // clear the hot one. Visibility is not asked here, unlike in OnRibbonMouseMove.
        m_pTabControl->PerformMouseMove(m_hWnd, CPoint(-1, -1));
    }
    SetHotGroupRedraw(nullptr);
}

// Changes the hot group and repaints old and new place in one go: groups spanning x 10 to 60 and
// 60 to 120 give one rectangle from 10 to 120. UnionRect ignores an empty rectangle, so with no
// former group only the new one is repainted.
void CUTKRibbonBar::SetHotGroupRedraw(CUTKRibbonGroup* pGroup)
{
    if (pGroup == m_pHotGroup) {
        return;
    }
    CRect rc(0, 0, 0, 0);
    if (m_pHotGroup != nullptr) {
        rc = m_pHotGroup->GetRect();
    }
    if (pGroup != nullptr) {
        rc.UnionRect(rc, pGroup->GetRect());
    }
    // Set before the redraw, so that painting finds the new hot group.
    m_pHotGroup = pGroup;
    if (!rc.IsRectEmpty()) {
        Redraw(&rc, TRUE);
    }
}

BOOL CUTKRibbonBar::OnRibbonSetCursor(LPARAM lParam, LRESULT& result)
{
    // WM_SETCURSOR carries a hit code and a mouse message but no position, so the cursor is asked
    // for it.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int hit = CaptionHitTest(point);
    CWnd* pFrame = GetSite();
    if (!IsSizingCode(hit) || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // The frame is asked as if the mouse were on its own edge: the hit code is replaced, the mouse
    // message in the high word is kept, and the frame's answer becomes the bar's.
    result = pFrame->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pFrame->GetSafeHwnd()),
                                 MAKELPARAM(hit, HIWORD(lParam)));
    return TRUE;
}

BOOL CUTKRibbonBar::OnRibbonNcHitTest(LPARAM lParam, LRESULT& result)
{
    if (!IsFrameGlassCaption()) {
        return FALSE;
    }
    CWnd* pFrame = GetSite();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // The frame draws its own caption buttons on glass: the bar lets the mouse through there.
    CUTKWinThemeWrapper wrapper(FALSE);
    LRESULT answer = HTNOWHERE;
    if (wrapper.DwmDefWindowProc(pFrame->GetSafeHwnd(), WM_NCHITTEST, 0, lParam, &answer) !=
        S_OK) {
        return FALSE;
    }
    if (answer == HTMINBUTTON || answer == HTMAXBUTTON || answer == HTCLOSE || answer == HTHELP) {
        // HTTRANSPARENT makes the system repeat the hit test on the window underneath in the same
        // thread, which lets the frame's buttons react.
        result = HTTRANSPARENT;
        return TRUE;
    }
    return FALSE;
}

void CUTKRibbonBar::OnRibbonShowWindow(BOOL bShow)
{
    // Both sides are reduced to true or false, as a BOOL may hold any non-zero value. Only a real
    // change lays the frame out again, and without a frame hook the stored state is not updated
    // either.
    if (m_pFrameHook == nullptr || (bShow != FALSE) == (m_bRibbonShown != FALSE)) {
        return;
    }
    m_bRibbonShown = bShow != FALSE;
    m_pFrameHook->RecalcFrameLayout();
}

// ---- right button ----

BOOL CUTKRibbonBar::OnRibbonRButtonDown(CPoint point)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr) {
        return TRUE;
    }
    // Left to the normal handling, which customising needs; outside this mode the press ends here.
    if (IsCustomizeMode()) {
        return FALSE;
    }
    if (IsTrackingMode()) {
        SetTrackingMode(FALSE, TRUE, FALSE);
    }
    // The press on the caption is swallowed without effect; the system menu opens on the button's
    // release, in OnRibbonRButtonUp.
    if (CaptionHitTest(point) != HTNOWHERE) {
        return TRUE;
    }
    if (CUTKControl* pControl = m_pControls->HitTest(point)) {
        pControl->OnRButtonDown(point);
    }
    return TRUE;
}

BOOL CUTKRibbonBar::OnRibbonRButtonUp(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    const int hit = CaptionHitTest(point);
    if (hit == HTCAPTION || hit == HTSYSMENU) {
        PopFrameSystemMenu(screen);
        return TRUE;
    }
    if (IsCustomizeMode()) {
        return TRUE;
    }
    if (CUTKControl* pControl = m_pControls->HitTest(point)) {
        // Held: the site or the menu may take the control out of the bar.
        const auto hold = UTKHoldRef(pControl);
        CWnd* pSite = GetSite();
        // The site is asked first, and an answer of 1 ends the matter; then the control itself may
        // take the click, and only then does the menu open. Passing the address of a local point
        // works because SendMessage returns after the message is handled.
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
            pSite->SendMessage(UTK_WM_CONTROLRBUTTONUP, reinterpret_cast<WPARAM>(&point),
                               reinterpret_cast<LPARAM>(pControl)) == 1) {
            return TRUE;
        }
        if (pControl->OnRButtonUp(point)) {
            return TRUE;
        }
        ShowQuickAccessMenu(screen, pControl);
        return TRUE;
    }
    CUTKRibbonGroup* pGroup = HitTestGroup(point);
    // Only the group's caption and what lies below it count: with the caption's top at 90, y = 92
    // opens the menu and y = 40 does not. The popup button stands for the whole group; if there is
    // none, no menu opens but the click is still used up.
    if (pGroup != nullptr && point.y >= pGroup->GetCaptionRect().top) {
        ShowQuickAccessMenu(screen, pGroup->GetPopupButton());
        return TRUE;
    }
    if (m_rcQuickAccess.PtInRect(point)) {
        ShowQuickAccessMenu(screen, m_pTabControl);
        return TRUE;
    }
    return FALSE;
}

void CUTKRibbonBar::ShowQuickAccessMenu(CPoint ptScreen, CUTKControl* pControl)
{
    if (pControl == nullptr) {
        return;
    }
    // Held while the menu is built and tracked, as callers such as OnPopupRButtonUp pass a control
    // they do not hold themselves.
    const auto controlHold = UTKHoldRef(pControl);
    CUTKRef<CUTKPopupBar> popup(CreateQuickAccessCustomizeMenu(pControl), CUTKAdoptRef{});
    if (popup == nullptr) {
        return;
    }
    // A menu whose items are all hidden, or that has none, is not opened, so the user does not get
    // an empty frame.
    BOOL anyVisible = FALSE;
    for (int i = 0; i < popup->GetControlCount() && !anyVisible; ++i) {
        CUTKControl* pItem = popup->GetControl(i);
        anyVisible = pItem != nullptr && pItem->IsVisible();
    }
    if (!anyVisible) {
        return;
    }
    CWnd* pOwner = m_bQuickAccessVisible ? static_cast<CWnd*>(this) : GetOwnerSite();
    UINT flags = TPM_RIGHTBUTTON;
    // A control from another bar, such as a popup, means a menu may already be open; TPM_RECURSE
    // allows a second one over it.
    if (pControl->GetParentSite() != this) {
        flags |= TPM_RECURSE;
    }
    CUTKCommandBars::TrackPopupMenu(popup, flags, ptScreen.x, ptScreen.y, pOwner);
}

void CUTKRibbonBar::OnPopupRButtonUp(CUTKCommandBar* pPopup, CPoint point)
{
    // The point is in the popup's client coordinates, not this bar's, so both the hit tests and
    // the conversion to screen coordinates below go through the popup.
    if (pPopup == nullptr || !m_bQuickAccessVisible) {
        return;
    }
    // Not inside the quick access toolbar's own menus.
    if (CUTKControl* pOpener = pPopup->GetControlPopup()) {
        const int id = pOpener->GetID();
        if (id == kRibbonIdQuickAccessCustomize || id == kRibbonIdQuickAccessOverflow) {
            return;
        }
    }
    pPopup->SetPopuped(-1);
    CUTKControl* pControl = pPopup->GetControls()->HitTest(point);
    if (pControl == nullptr) {
        // No control was hit, but a popup that shows ribbon groups may have been clicked on a
        // group's caption; this follows the same rule as OnRibbonRButtonUp.
        if (CUTKRibbonScrollableBar* pScrollable =
                CUTKRibbonScrollableBar::GetScrollableBar(pPopup)) {
            CUTKRibbonGroup* pGroup = pScrollable->HitTestGroup(point);
            if (pGroup != nullptr && point.y >= pGroup->GetCaptionRect().top) {
                pControl = pGroup->GetPopupButton();
            }
        }
    }
    if (pControl == nullptr) {
        return;
    }
    CPoint screen = point;
    pPopup->ClientToScreen(&screen);
    ShowQuickAccessMenu(screen, pControl);
}
