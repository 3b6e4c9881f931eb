/*
 * Keeps the hot and pressed state of one caption button and runs the modal loop that turns a press
 * into a click. Whether the button shows and is enabled, and which window it repaints, are asked
 * of the owner on each call, so a button without an owner is invisible, counts as enabled and
 * paints nothing. The owner reports a new place through SetRect, and later hit tests use that
 * rectangle. Mouse moves go to CheckForMouseOver, which sets the hot state; Click sets the pressed
 * state while its loop runs and then works out the hot state afresh.
 */
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"

#include <windowsx.h>

void CUTKDockingPaneCaptionButton::SetRect(CRect rect)
{
    // An unchanged rectangle stops here, so the owner hears of real moves only.
    if (m_pOwner == nullptr || rect == m_rcButton) {
        return;
    }
    m_rcButton = rect;
    m_pOwner->OnCaptionButtonMoved(this);
}

BOOL CUTKDockingPaneCaptionButton::IsVisible() const
{
    return m_pOwner != nullptr && m_pOwner->IsCaptionButtonVisible(this);
}

BOOL CUTKDockingPaneCaptionButton::IsEnabled() const
{
    int bits = 0;
    // When the owner gives no answer, the button counts as enabled.
    if (m_pOwner != nullptr && m_pOwner->GetCaptionPaneEnabled(&bits)) {
        return (bits & DockingCaptionOwner::paneActionsEnabled) != 0;
    }
    return TRUE;
}

void CUTKDockingPaneCaptionButton::Redraw()
{
    if (m_pOwner != nullptr && m_pOwner->GetOwnerWindow() != nullptr) {
        ::InvalidateRect(m_pOwner->GetOwnerWindow(), nullptr, FALSE);
    }
}

void CUTKDockingPaneCaptionButton::ArmMouseLeave() const
{
    if (m_pOwner == nullptr || m_pOwner->GetOwnerWindow() == nullptr) {
        return;
    }
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    // A leave request is used up by the one message it yields, so CheckForMouseOver asks again
    // whenever the button turns hot.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_pOwner->GetOwnerWindow();
    track.dwHoverTime = 0;
    ::TrackMouseEvent(&track);
}

BOOL CUTKDockingPaneCaptionButton::CheckForMouseOver(CPoint point)
{
    // Leaving is handled first. TRUE comes back only on the call that turns the button hot; while
    // it stays hot, or when it has just cooled, the answer is FALSE.
    if (!m_rcButton.PtInRect(point) && m_bHot) {
        m_bHot = FALSE;
        Redraw();
    }
    if (m_bHot) {
        return FALSE;
    }
    if (m_rcButton.PtInRect(point) && IsEnabled()) {
        ArmMouseLeave();
        m_bHot = TRUE;
        Redraw();
        return TRUE;
    }
    return FALSE;
}

BOOL CUTKDockingPaneCaptionButton::Click(CWnd* wnd, CPoint point, BOOL clientArea)
{
    return Click(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr, point, clientArea);
}

BOOL CUTKDockingPaneCaptionButton::Click(HWND window, CPoint point, BOOL clientArea)
{
    if (::GetCapture() != nullptr || window == nullptr) {
        return FALSE;
    }
    ::SetCapture(window);
    // The copy fixes the target for the whole press: a SetRect during the loop does not move the
    // area being tested.
    const CRect rect = m_rcButton;
    BOOL result = FALSE;
    ModalLoop loop;
    loop.capture = window;
    loop.onTurn = [&] {
        // The handler below writes to this same point, so the button pops up when the pointer
        // slides off it and goes down again when it returns.
        const BOOL inside = rect.PtInRect(point);
        if (inside != m_bPressed) {
            m_bPressed = inside;
            Redraw();
        }
        return true;
    };
    loop.onMessage = [&](MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            CPoint moved(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (!clientArea) {
                // Window coordinates: from the client to the screen, then from the window's
                // top-left corner.
                ::ClientToScreen(window, &moved);
                RECT windowRect = {};
                ::GetWindowRect(window, &windowRect);
                // With the client origin at screen (108, 130) and the window at (100, 100), client
                // point (10, -20) becomes screen (118, 110) and then window (18, 10), the system
                // m_rcButton uses for a non-client caption.
                moved.Offset(-windowRect.left, -windowRect.top);
            }
            point = moved;
            return LoopMessage::handled;
        }
        case WM_LBUTTONUP:
            // A release away from the button finds the pressed state already cleared by onTurn and
            // so reports no click.
            result = m_bPressed;
            return LoopMessage::end;
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            return LoopMessage::end;
        case WM_KEYDOWN:
            // Keys other than Escape are swallowed, so that they do not reach a window during the
            // press.
            return msg.wParam == VK_ESCAPE ? LoopMessage::end : LoopMessage::handled;
        case WM_NCMOUSEMOVE:
            return LoopMessage::handled;
        default:
            return LoopMessage::dispatch;
        }
    };
    (void)loop.Run();
    // The loop consumed the mouse moves, so the hot state is stale here and is worked out again
    // from the last point seen.
    m_bPressed = FALSE;
    (void)CheckForMouseOver(point);
    Redraw();
    return result;
}
