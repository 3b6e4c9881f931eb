/*
 * Runs a modal message loop that lets the user drag a bar along one axis, shown only by inverting
 * the pixels under it. Track captures the mouse, tries to lock updates of the window drawn on, and
 * lends its local device context to OnInvertTracker through m_pDC. Since a second inversion of the
 * same rectangle undoes the first, the bar is drawn before the loop, erased and redrawn at each
 * move, and erased once after the loop, whichever way it ended.
 */
#include "toolkit/common/SplitterTracker.h"

#include "toolkit/common/ModalDragWait.h"

#include <algorithm>

SplitterTracker::SplitterTracker(BOOL invert, BOOL desktop) noexcept
    : m_bInvert(invert), m_bDesktop(desktop)
{
}

void SplitterTracker::OnInvertTracker(const CRect& rect)
{
    if (m_pDC == nullptr || m_pWnd == nullptr) {
        return;
    }
    CRect drawn = rect;
    if (!m_bDesktop) {
        m_pWnd->ScreenToClient(&drawn);
    }
    if (m_bInvert) {
        ::InvertRect(m_pDC->m_hDC, &drawn);
        return;
    }
    // PATINVERT combines the brush with the pixels by exclusive or, so repeating the call with the
    // same rectangle restores them. The stock grey brush stands in when there is no halftone
    // brush.
    CBrush* halftone = CDC::GetHalftoneBrush();
    HGDIOBJ old = ::SelectObject(m_pDC->m_hDC, halftone != nullptr ? halftone->m_hObject
                                                                   : ::GetStockObject(GRAY_BRUSH));
    ::PatBlt(m_pDC->m_hDC, drawn.left, drawn.top, drawn.Width(), drawn.Height(), PATINVERT);
    ::SelectObject(m_pDC->m_hDC, old);
}

BOOL SplitterTracker::Track(CWnd* trackWnd, CRect available, CRect& tracker, CPoint start,
                            BOOL horizontal)
{
    if (trackWnd == nullptr || trackWnd->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    HWND track = trackWnd->GetSafeHwnd();
    ::SetCapture(track);
    m_pWnd = m_bDesktop ? CWnd::GetDesktopWindow() : trackWnd;
    HWND drawWnd = m_pWnd->GetSafeHwnd();
    // Only one window can be locked at a time, so this may fail. DCX_LOCKWINDOWUPDATE, which
    // permits drawing in spite of the lock, is asked for only when the lock was obtained.
    const BOOL locked = ::LockWindowUpdate(drawWnd);
    HDC hdc = ::GetDCEx(drawWnd, nullptr,
                        DCX_WINDOW | DCX_CACHE | (locked ? DCX_LOCKWINDOWUPDATE : 0));
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = hdc;
    m_pDC = hdc != nullptr ? &dc : nullptr;

    // Keeps the distance between the pointer and the bar's leading edge. With tracker.left 200 and
    // start.x 203 it is -3, so a pointer at 250 puts the edge at 247 and the bar does not jump at
    // the first move.
    const CPoint grab = horizontal ? CPoint(tracker.left - start.x, 0)
                                   : CPoint(0, tracker.top - start.y);
    OnInvertTracker(tracker);
    if (!m_rcBound.IsRectEmpty()) {
        OnInvertTracker(m_rcBound);
    }

    // Follows the pointer (screen coordinates) along the axis within the allowed rectangle.
    const auto follow = [&](CPoint point) {
        point += grab;
        // The left or top limit wins when the limits cross.
        point.x = std::max(std::min(point.x, available.right), available.left);
        point.y = std::max(std::min(point.y, available.bottom), available.top);
        const LONG delta = horizontal ? point.x - tracker.left : point.y - tracker.top;
        if (delta != 0) {
            // The erase must come before OffsetRect, because only the rectangle that was drawn
            // cancels out.
            OnInvertTracker(tracker);
            tracker.OffsetRect(horizontal ? delta : 0, horizontal ? 0 : delta);
            OnInvertTracker(tracker);
        }
    };

    BOOL accepted = FALSE;
    for (;;) {
        MSG msg = {};
        const DragWaitResult wait = WaitForDragMessage(track, msg);
        if (wait == DragWaitResult::captureLost) {
            break;
        }
        if (wait == DragWaitResult::buttonReleased) {
            // Released where the message went to another window: the pointer is where it
            // happened.
            CPoint point;
            ::GetCursorPos(&point);
            follow(point);
            accepted = TRUE;
            break;
        }
        if (msg.message == WM_QUIT) {
            // The loop's owner still has to see the quit request.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // Under capture the pointer can be left of or above the window, so the coordinates are
            // signed: without the cast -5 would arrive as 65531.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)),
                         static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            follow(point);
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            // Leaves accepted FALSE, but tracker keeps the last position it was dragged to.
            break;
        } else if (msg.message == WM_LBUTTONUP) {
            accepted = TRUE;
            break;
        } else {
            ::DispatchMessageW(&msg);
        }
    }

    if (!m_rcBound.IsRectEmpty()) {
        OnInvertTracker(m_rcBound);
    }
    OnInvertTracker(tracker);
    // Another window may have taken the capture during the drag, and then it is not ours to
    // release.
    if (::GetCapture() == track) {
        ::ReleaseCapture();
    }
    ::LockWindowUpdate(nullptr);
    m_pDC = nullptr;
    // The handle was only lent to dc, so it is cleared before dc's destructor could delete it;
    // ReleaseDC gives it back.
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    if (hdc != nullptr) {
        ::ReleaseDC(drawWnd, hdc);
    }
    return accepted;
}
