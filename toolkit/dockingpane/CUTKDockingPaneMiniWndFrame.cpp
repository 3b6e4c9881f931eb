// The floating mini frame's non-client side: the themed caption, border and buttons drawn by
// the docking paint manager, hit tests, caption presses (buttons, the drag context) and double
// clicks (docking back), track limits and snapping while sized, the roll-up of a collapsed
// themed frame (timers 1 and 3) with its hot-button timer, and the system caption's title drawn
// again in every script, in a colour that reads.
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/SystemCaptionTitle.h"
#include "toolkit/common/TextContrast.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <algorithm>

namespace {

// Gives the window's rectangle in screen coordinates, or an empty one at the origin for a null
// handle. Other methods subtract its left and top to turn screen points into window-relative ones,
// the space that both the window DC and the caption buttons' rectangles use.
CRect ScreenRectOf(HWND window)
{
    CRect rect(0, 0, 0, 0);
    if (window != nullptr) {
        ::GetWindowRect(window, &rect);
    }
    return rect;
}

}  // namespace

// ---- the themed non-client area -----------------------------------------------------------------

void CUTKDockingPaneMiniWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // rgrc[0] comes in as the proposed window rectangle and must go out as the client rectangle.
    // That holds for either value of bCalcValidRects, so the themed branch needs no second case.
    if (!IsThemedFrame() || lpncsp == nullptr) {
        CMiniFrameWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    lpncsp->rgrc[0] =
        FloatingFrameGeometry::ThemedClientRect(CRect(lpncsp->rgrc[0]), GetCaptionHeight());
}

void CUTKDockingPaneMiniWnd::OnNcPaint()
{
    if (!IsThemedFrame()) {
        Default();
        return;
    }
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    // A window DC covers the caption and border too and has its origin at the window's top left
    // corner, which is why the rectangles below are shifted to start from there.
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr) {
        return;
    }
    CRect window = ScreenRectOf(m_hWnd);
    window.OffsetRect(-window.left, -window.top);
    // The client area is mapped to the screen and then made window-relative, so that it can be cut
    // out of the clip and the frame painter cannot draw over the panes. With the window at (100,
    // 50) and the client starting at (104, 72) on the screen, the excluded part starts at (4, 22).
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const CRect origin = ScreenRectOf(m_hWnd);
    client.OffsetRect(-origin.left, -origin.top);
    ::ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    CDC* dc = CDC::FromHandle(hdc);
    if (paint != nullptr) {
        paint->DrawFloatingFrame(dc, this, window);
    } else {
        dc->FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
    }
    ::ReleaseDC(m_hWnd, hdc);
}

void CUTKDockingPaneMiniWnd::DrawSystemTitleReadable()
{
    if (m_hWnd == nullptr || IsThemedFrame()) {
        return;
    }
    // Drawn again in either state, whatever its script: the system draws the title in its
    // caption font alone (a script it lacks shows boxes, a cluster goes unformed), and in an
    // inactive colour that may not read on its caption.
    const bool active = m_bSystemCaptionActive != FALSE;
    // Stays FALSE if the query fails, and then just the plain caption colour counts as background.
    BOOL gradient = FALSE;
    ::SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    const COLORREF back[2] = {
        ::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
        ::GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)};
    // With gradient captions the title may stand over either end colour, so both are tested for
    // contrast.
    const size_t backs = gradient ? 2 : 1;
    const COLORREF ink = UTKSystemCaptionTitle::Ink(active);
    // The state's own ink is kept when its contrast reaches kUTKReadableContrast. Otherwise a
    // replacement is worked out from that ink, the active ink and the same backgrounds.
    const COLORREF readable =
        UTKLeastContrast(ink, back, backs) >= kUTKReadableContrast
            ? ink
            : UTKReadableTextColour(ink, UTKSystemCaptionTitle::Ink(true), back, backs,
                                    kUTKReadableContrast);
    UTKSystemCaptionTitle::Draw(m_hWnd, active, readable);
}

BOOL CUTKDockingPaneMiniWnd::OnNcActivate(BOOL bActive)
{
    // The base is skipped because the default handling would draw the system caption over the
    // themed one. TRUE lets the activation change go on; FALSE could hold back a deactivation.
    if (IsThemedFrame()) {
        return TRUE;
    }
    return CMiniFrameWnd::OnNcActivate(bActive);
}

LRESULT CUTKDockingPaneMiniWnd::OnNcHitTest(CPoint point)
{
    if (!IsThemedFrame()) {
        return CMiniFrameWnd::OnNcHitTest(point);
    }
    const CRect window = ScreenRectOf(m_hWnd);
    CRect inner = window;
    inner.DeflateRect(FloatingFrameGeometry::kBorder, FloatingFrameGeometry::kBorder);
    // The outer ring, kBorder wide, is decided before the client test, so a resize edge wins even
    // where the client area reaches into it.
    if (window.PtInRect(point) && !inner.PtInRect(point)) {
        return FloatingFrameGeometry::HitTestThemed(window, point, GetCaptionHeight());
    }
    // The system would answer for its own caption, which this look does not draw: only its
    // client answer is taken.
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (client.PtInRect(point)) {
        return HTCLIENT;
    }
    return FloatingFrameGeometry::HitTestThemed(window, point, GetCaptionHeight());
}

void CUTKDockingPaneMiniWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (IsThemedFrame() && m_pCaptionButtons != nullptr) {
        const CRect window = ScreenRectOf(m_hWnd);
        const CPoint local(point.x - window.left, point.y - window.top);
        // A TRUE result leads to a repaint and starts timerHot. The timer is needed because no
        // further move arrives here once the pointer has left the non-client area, so OnTimer has
        // to poll for that.
        if (m_pCaptionButtons->CheckForMouseOver(local)) {
            SendMessage(WM_NCPAINT);
            SetTimer(timerHot, kHotInterval, nullptr);
        }
        // Runs on each themed non-client move, but returns at once unless the frame is collapsed
        // and fully rolled up.
        SlideOpen();
    }
    CMiniFrameWnd::OnNcMouseMove(nHitTest, point);
}

void CUTKDockingPaneMiniWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CUTKDockingPaneManager* manager = Manager();
    if (IsThemedFrame() && m_pCaptionButtons != nullptr) {
        const CRect window = ScreenRectOf(m_hWnd);
        const CPoint local(point.x - window.left, point.y - window.top);
        for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            // A hidden, missed or disabled button is passed over, so a press on it can still start
            // a drag of the caption below.
            if (!button->IsVisible() || !button->GetRect().PtInRect(local) ||
                !button->IsEnabled()) {
                continue;
            }
            // This handler gets the first say: if it takes the press, the button is neither shown
            // pressed nor clicked.
            if (OnCaptionButtonDown(button)) {
                return;
            }
            // The object outlives a click that closes the frame.
            const auto hold = UTKHoldRef(this);
            // Set before the repaint, so that the button looks pressed while Click runs.
            button->m_bPressed = TRUE;
            SendMessage(WM_NCPAINT);
            if (button->Click(m_hWnd, local, FALSE)) {
                OnCaptionButtonClick(button);
            }
            // The command may have destroyed the window, leaving m_hWnd null; the reference held
            // above is what still allows the member to be read. The return that follows also ends
            // the loop without touching the button list again.
            if (m_hWnd != nullptr) {
                SendMessage(WM_NCPAINT);
            }
            return;
        }
    }
    // Reached by themed and system captions alike. The frame is raised first, then the docking
    // context takes over the drag; returning without the base call keeps the system's own move
    // loop from starting.
    if (nHitTest == HTCAPTION && manager != nullptr && m_pTopContainer != nullptr) {
        if (CWnd* top = GetTopLevelParent(); top != nullptr && top != this) {
            top->SetActiveWindow();
        }
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        manager->GetDockingContext()->Drag(m_pTopContainer, point);
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CUTKDockingPaneMiniWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    (void)point;
    // Double clicks elsewhere on the frame end here without the base call, so the system's default
    // action for them does not run.
    if (nHitTest != HTCAPTION) {
        return;
    }
    // A collapsed frame is first opened for good; it takes another double click to dock it.
    if (m_bCollapsed) {
        ToggleCollapse();
        return;
    }
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr && m_pTopContainer) {
        manager->ToggleDocking(m_pTopContainer);
    }
}

void CUTKDockingPaneMiniWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && IsThemedFrame()) {
        OnContextMenu(this, point);
        return;
    }
    CMiniFrameWnd::OnNcRButtonUp(nHitTest, point);
}

// ---- size limits and snapping -------------------------------------------------------------------

void CUTKDockingPaneMiniWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CMiniFrameWnd::OnGetMinMaxInfo(lpMMI);
    // The panes' limits are left out while the frame rolls up or lies rolled up, since a minimum
    // height would keep it from shrinking to its caption. A collapsed frame that has slid open
    // (m_bSlide) is limited again.
    if (lpMMI == nullptr || m_pTopContainer == nullptr || m_bRollingUp ||
        (m_bCollapsed && !m_bSlide)) {
        return;
    }
    MINMAXINFO limits = {};
    GetMinMaxInfo(&limits);
    // The limits can only narrow what the base has set: minimums of 112 and 150 give 150, maximums
    // of 1900 and 800 give 800.
    lpMMI->ptMinTrackSize.x = std::max(lpMMI->ptMinTrackSize.x, limits.ptMinTrackSize.x);
    lpMMI->ptMinTrackSize.y = std::max(lpMMI->ptMinTrackSize.y, limits.ptMinTrackSize.y);
    lpMMI->ptMaxTrackSize.x = std::min(lpMMI->ptMaxTrackSize.x, limits.ptMaxTrackSize.x);
    lpMMI->ptMaxTrackSize.y = std::min(lpMMI->ptMaxTrackSize.y, limits.ptMaxTrackSize.y);
}

void CUTKDockingPaneMiniWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    // The docking context comes after the base and gets the same pRect, so a change it makes there
    // is the size the system goes on with.
    CMiniFrameWnd::OnSizing(fwSide, pRect);
    if (CUTKDockingPaneManager* manager = Manager()) {
        manager->GetDockingContext()->OnSizingFloatingFrame(this, fwSide, pRect);
    }
}

// ---- roll-up ------------------------------------------------------------------------------------

BOOL CUTKDockingPaneMiniWnd::NotifyAll(int action)
{
    // For the actions asked beforehand (collapsing, expanding, pinning, unpinning) the callers
    // take TRUE as a refusal and stop. For those sent afterwards the result is ignored. Without a
    // container the answer is FALSE, so nothing is refused.
    return m_pTopContainer != nullptr && m_pTopContainer->NotifyAllPanes(action);
}

void CUTKDockingPaneMiniWnd::ApplyStepHeight(BOOL toTop)
{
    if (m_hWnd == nullptr) {
        return;
    }
    // Position and width are read from the live window and just the height is worked out, so a
    // frame moved or widened since it collapsed keeps its place and width.
    const CRect rect = ScreenRectOf(m_hWnd);
    const int height = FloatingFrameGeometry::RolledHeight(GetCaptionHeight(), m_nExpandedHeight,
                                                           m_nStep, m_nStepsCount);
    ::SetWindowPos(m_hWnd, toTop ? HWND_TOP : nullptr, rect.left, rect.top, rect.Width(), height,
                   SWP_NOACTIVATE | (toTop ? 0 : SWP_NOZORDER));
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CUTKDockingPaneMiniWnd::StopRollUp()
{
    // The flag makes sure that actionCollapsed is sent once for a roll-up, whether it is cut short
    // here or runs to its end in OnTimer.
    if (!m_bRollingUp) {
        return;
    }
    m_bRollingUp = FALSE;
    KillTimer(timerRollUp);
    NotifyAll(actionCollapsed);
}

void CUTKDockingPaneMiniWnd::Collapse(BOOL animated)
{
    if (m_hWnd == nullptr) {
        return;
    }
    m_nStepsCount = FloatingFrameGeometry::StepCount(m_nAnimationDuration, m_nAnimationDelay);
    // Steps count down: m_nStepsCount is fully open and 0 is rolled up.
    m_nStep = m_nStepsCount;
    const CRect rect = ScreenRectOf(m_hWnd);
    m_rcWindow = rect;
    // Must be taken before the window shrinks, because ApplyStepHeight scales from it and
    // ToggleCollapse restores it.
    m_nExpandedHeight = rect.Height();
    m_bCollapsed = TRUE;
    m_bSlide = TRUE;
    // With animation the panes are not asked yet and the frame stays open for now: the watch timer
    // asks them later, once pointer and focus are elsewhere. A refusal of the immediate collapse
    // takes that same waiting path.
    if (!animated && !NotifyAll(actionCollapsing)) {
        // Step and slide flag change before the resize: step 0 gives the rolled height, and the
        // cleared flag makes OnGetMinMaxInfo drop the panes' minimum.
        m_nStep = 0;
        m_bSlide = FALSE;
        ApplyStepHeight(FALSE);
        KillTimer(timerRollUp);
        KillTimer(timerWatch);
        NotifyAll(actionCollapsed);
        return;
    }
    StopRollUp();
    m_nDeactivationCount = kCountdownAfterCollapse;
    SetTimer(timerWatch, kWatchInterval, nullptr);
}

void CUTKDockingPaneMiniWnd::ToggleCollapse()
{
    if (m_hWnd == nullptr) {
        return;
    }
    // Kept because the calls below change m_bCollapsed, while the closing notification depends on
    // the old state.
    const BOOL collapsed = m_bCollapsed;
    if (NotifyAll(collapsed ? actionPinning : actionUnpinning)) {
        return;
    }
    if (!collapsed) {
        Collapse(TRUE);
    } else {
        // A frame that is still fully open has its height already; a partly or fully rolled one
        // gets the stored height back.
        if (m_nStep != m_nStepsCount) {
            const CRect rect = ScreenRectOf(m_hWnd);
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.Width(), m_nExpandedHeight,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bCollapsed = FALSE;
        m_bSlide = FALSE;
        m_bRollingUp = FALSE;
        KillTimer(timerWatch);
        KillTimer(timerRollUp);
    }
    // The pin lies sideways while the frame is collapsed.
    if (CUTKDockingPaneCaptionButton* pin =
            FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide)) {
        pin->SetState(m_bCollapsed ? CUTKDockingPaneCaptionButton::stateHidden : 0);
    }
    SendMessage(WM_NCPAINT);
    NotifyAll(collapsed ? actionPinned : actionUnpinned);
}

void CUTKDockingPaneMiniWnd::SlideOpen()
{
    // Step 0 is left by an immediate collapse and -1 by a finished roll-up; a frame still open or
    // part way up is left alone.
    if (!m_bCollapsed || m_nStep > 0) {
        return;
    }
    StopRollUp();
    if (NotifyAll(actionExpanding)) {
        return;
    }
    m_bSlide = TRUE;
    m_nStepsCount = FloatingFrameGeometry::StepCount(m_nAnimationDuration, m_nAnimationDelay);
    // Setting the full step before the resize opens the frame in one jump; only the roll-up is
    // animated. The watch timer then starts counting again towards the next roll-up.
    m_nStep = m_nStepsCount;
    ApplyStepHeight(TRUE);
    m_nDeactivationCount = kCountdownAfterSlide;
    SetTimer(timerWatch, kWatchInterval, nullptr);
    NotifyAll(actionExpanded);
}

void CUTKDockingPaneMiniWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerHot: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // The strip is as wide as the window and as high as the caption plus a margin. Once the
        // pointer is outside it, the buttons go cold and the timer stops itself until
        // OnNcMouseMove sets it again.
        CRect strip = ScreenRectOf(m_hWnd);
        strip.bottom = strip.top + GetCaptionHeight() + FloatingFrameGeometry::kCaptionHitExtra;
        if (!strip.PtInRect(cursor)) {
            if (m_pCaptionButtons != nullptr) {
                for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
                    button->m_bHot = FALSE;
                }
            }
            SendMessage(WM_NCPAINT);
            KillTimer(timerHot);
        }
        return;
    }
    case timerWatch: {
        const HWND focus = ::GetFocus();
        const BOOL focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // Focus or pointer inside, or a mouse capture held by this thread, pauses the countdown
        // without restarting it.
        if (focusInside || m_bRollingUp || ScreenRectOf(m_hWnd).PtInRect(cursor) ||
            ::GetCapture() != nullptr) {
            return;
        }
        // A count of 3 returns at 2 and at 1, and goes on at the third tick.
        if (--m_nDeactivationCount > 0) {
            return;
        }
        if (NotifyAll(actionCollapsing)) {
            m_nDeactivationCount = kCountdownAfterCollapse;
            return;
        }
        // The user may have resized the open frame since it collapsed, so the height is read
        // again, but only at the full step: a partly rolled height would be restored later as the
        // full one.
        if (m_nStep == m_nStepsCount) {
            m_nExpandedHeight = ScreenRectOf(m_hWnd).Height();
        }
        // Set before the timer, whose handler stops it again when the flag is clear.
        m_bRollingUp = TRUE;
        SetTimer(timerRollUp, static_cast<UINT>(m_nAnimationDelay), nullptr);
        KillTimer(timerWatch);
        return;
    }
    case timerRollUp:
        if (!m_bRollingUp) {
            KillTimer(timerRollUp);
            return;
        }
        // With 5 steps the ticks resize at 4, 3, 2, 1 and 0; the sixth reaches -1, resizes
        // nothing, and ends the roll-up with its notification.
        --m_nStep;
        if (m_nStep >= 0) {
            ApplyStepHeight(FALSE);
        }
        if (m_nStep <= -1) {
            m_bRollingUp = FALSE;
            m_bSlide = FALSE;
            KillTimer(timerRollUp);
            NotifyAll(actionCollapsed);
        }
        return;
    default:
        CMiniFrameWnd::OnTimer(nIDEvent);
        return;
    }
}

void CUTKDockingPaneMiniWnd::OnThemeChanged()
{
    if (m_hWnd == nullptr) {
        return;
    }
    const BOOL themed = IsThemedFrame();
    if (themed) {
        // A themed frame draws its own border, so the system's border styles go. The
        // SWP_FRAMECHANGED below is needed for the change to show, as it makes the system ask for
        // the client rectangle again.
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0);
    } else {
        ModifyStyle(0, WS_BORDER | WS_THICKFRAME);
    }
    // SlideOpen is called for themed frames only, so a rolled-up frame would no longer open under
    // the pointer in the system look; it is unrolled here.
    if (m_bCollapsed && !themed) {
        ToggleCollapse();
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The caption height may differ under the new theme, so the height for the current step is
    // worked out again.
    if (m_bCollapsed && themed) {
        ApplyStepHeight(FALSE);
    }
}
