// The scroll bar's press tracking: a modal message loop on the host window that repeats arrow
// and page commands from a timer, drags the thumb with its snap-back rectangle, and ends with
// the press. The loop holds the bar and its viewer: a paint or any other message it dispatches
// may re-measure the viewer and drop the bar, which ends the loop instead of leaving it on a
// freed bar. It also ends when the host loses the Win32 capture, the window goes or WM_QUIT
// arrives (posted again for the outer loop).
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"

// Window-bound: the native build of the core compiles this file empty.
#ifdef _WIN32

#include <windows.h>

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/UTKScrollSnapBack.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

namespace {

// Paints dispatched before each message; a host that never validates cannot hold the loop.
constexpr int kPaintsPerTurn = 16;

bool IsMouseMessage(unsigned message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL;
}

bool InRect(const MarkupRect& rect, int x, int y)
{
    return MarkupPtInRect(rect, x, y);
}

}  // namespace

MarkupPoint CUTKMarkupScrollBar::GetOriginInHost() const
{
    long long x = 0;
    long long y = 0;
    for (const CUTKMarkupVisual* v = this; v != nullptr; v = v->GetVisualParent()) {
        x += v->GetVisualOffset().x;
        y += v->GetVisualOffset().y;
    }
    return MarkupPoint{MarkupSaturate(x), MarkupSaturate(y)};
}

void CUTKMarkupScrollBar::StartTimer(unsigned delay)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr) {
        return;
    }
    ::SetTimer(t->window, kTrackTimerId, delay, nullptr);
    t->timerId = kTrackTimerId;
}

void CUTKMarkupScrollBar::StopTimer()
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || t->timerId == 0) {
        return;
    }
    if (::IsWindow(t->window)) {
        ::KillTimer(t->window, t->timerId);
    }
    t->timerId = 0;
}

void CUTKMarkupScrollBar::TrackPress(MarkupWindowHandle window, int x, int y, bool shift)
{
    auto* context = GetContext();
    if (m_pTracking != nullptr || context == nullptr || window == nullptr ||
        !::IsWindow(window)) {
        return;
    }
    MarkupScrollBarPositions& p = m_positions;
    const bool vertical = p.vertical != 0;
    const int c = vertical ? y : x;
    auto tracking = std::make_unique<Tracking>();
    tracking->window = window;
    // Across the axis the bar's extent; along it the pressed part.
    const auto alongRect = [&](int from, int to) {
        return vertical ? MarkupRect{p.crossStart, from, p.crossEnd, to}
                        : MarkupRect{from, p.crossStart, to, p.crossEnd};
    };
    int part;
    if (c < p.upArrowEnd) {
        part = PartFirstArrow;
        tracking->command = 0;
        tracking->trackRect = alongRect(p.start, p.upArrowEnd);
    } else if (c >= p.downArrowStart) {
        part = PartSecondArrow;
        tracking->command = 1;
        tracking->trackRect = alongRect(p.downArrowStart, p.end);
    } else if (c < p.thumbStart) {
        part = PartPageBefore;
        tracking->command = 2;
        tracking->trackRect = alongRect(p.upArrowEnd, p.thumbStart);
    } else if (c < p.thumbEnd) {
        part = PartThumb;
    } else {
        part = PartPageAfter;
        tracking->command = 3;
        tracking->trackRect = alongRect(p.thumbEnd, p.downArrowStart);
    }
    p.part = part;

    const bool drag =
        part == PartThumb || (shift && (part == PartPageBefore || part == PartPageAfter));
    if (drag) {
        // A thumb that fills the whole track has nowhere to go.
        if (static_cast<long long>(p.thumbLength) >=
            static_cast<long long>(p.downArrowStart) - p.upArrowEnd) {
            return;
        }
        tracking->command = 4;
        const RECT bar = {p.barRect.left, p.barRect.top, p.barRect.right, p.barRect.bottom};
        const RECT snap = UTKScrollSnapBackRect(bar, vertical ? TRUE : FALSE);
        tracking->trackRect = MarkupRect{snap.left, snap.top, snap.right, snap.bottom};
        p.dragThumbStart = p.thumbStart;
        tracking->lastThumbStart = p.thumbStart;
        tracking->startPos = p.pos;
        tracking->lastPos = p.pos;
        tracking->dragOffset = p.dragThumbStart - c;
        tracking->dragging = true;
        p.part = PartThumb;
    }

    // Held until the loop is over: the bar and the viewer it reports to (the viewer goes
    // first).
    const CUTKRef<CUTKMarkupScrollBar> self = UTKHoldRef(this);
    const CUTKRef<CUTKMarkupObject> heldViewer = UTKHoldRef(GetLogicalParent());
    CUTKMarkupObject* viewer = heldViewer.Get();
    m_pTracking = std::move(tracking);
    CaptureMouse();
    if (drag) {
        NotifyViewer(5, p.pos);
        if (shift && m_pTracking != nullptr) {
            m_pTracking->dragOffset = -(p.thumbLength / 2);
        }
    }
    if (m_pTracking != nullptr && !m_pTracking->ended) {
        if (m_pTracking->dragging) {
            TrackThumb(WM_LBUTTONDOWN, x, y);
        } else {
            TrackButton(WM_LBUTTONDOWN, x, y);
        }
    }

    const auto holding = [&] {
        return m_pTracking != nullptr && !m_pTracking->ended && context->GetCapture() == this &&
               ::IsWindow(window) && ::GetCapture() == window && GetLogicalParent() == viewer;
    };
    ModalLoop loop;
    loop.capture = window;
    loop.holds = holding;
    loop.paintsPerTurn = kPaintsPerTurn;
    loop.translate = true;
    loop.repostQuit = false;  // below, once the loop is over
    loop.releaseCapture = false;  // the bar's capture goes through its context
    loop.onMessage = [&](MSG& msg) {
        if (!::IsWindow(window)) {
            return LoopMessage::end;
        }
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == kTrackTimerId) {
            OnTrackTimer();
            return LoopMessage::handled;
        }
        if (IsMouseMessage(msg.message)) {
            POINT point = msg.pt;
            ::ScreenToClient(window, &point);
            const MarkupPoint origin = GetOriginInHost();
            const int px = point.x - origin.x;
            const int py = point.y - origin.y;
            if (m_pTracking != nullptr && m_pTracking->dragging) {
                TrackThumb(msg.message, px, py);
            } else {
                TrackButton(msg.message, px, py);
            }
            return LoopMessage::handled;
        }
        return LoopMessage::dispatch;
    };
    const ModalLoopResult result = loop.Run();

    if (result.end == ModalLoopEnd::quit) {
        ::PostQuitMessage(static_cast<int>(result.quitCode));
    }
    const bool windowAlive = ::IsWindow(window) != FALSE;
    if (m_pTracking != nullptr && !m_pTracking->ended) {
        // Ended from outside (capture lost, bar dropped, window gone, WM_QUIT): give up the
        // capture if it is still the bar's and close the scroll for a viewer still attached.
        if (context->GetCapture() == this) {
            ReleaseMouseCapture();
        }
        if (windowAlive && GetLogicalParent() == viewer && viewer != nullptr) {
            NotifyViewer(8, 0);
        }
    }
    StopTimer();
    m_pTracking.reset();
    if (windowAlive) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(window, &cursor);
        const MarkupPoint origin = GetOriginInHost();
        m_positions.part = HitTestPart(cursor.x - origin.x, cursor.y - origin.y);
        InvalidateVisual();
    }
}

void CUTKMarkupScrollBar::TrackButton(unsigned message, int x, int y)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || (message != 0 && !IsMouseMessage(message))) {
        return;
    }
    // A page area ends at the thumb, which moves toward the pointer.
    const bool vertical = m_positions.vertical != 0;
    if (t->command == 2) {
        (vertical ? t->trackRect.bottom : t->trackRect.right) = m_positions.thumbStart;
    } else if (t->command == 3) {
        (vertical ? t->trackRect.top : t->trackRect.left) = m_positions.thumbEnd;
    }
    const bool wasInside = t->inside;
    const bool inside = InRect(t->trackRect, x, y);
    if (inside != wasInside) {
        t->inside = inside;
        InvalidateVisual();
    }
    unsigned delay = ::GetDoubleClickTime();
    switch (message) {
    case WM_MOUSEMOVE:
        delay /= 10;
        break;
    case WM_LBUTTONDOWN:
        t->timerId = 0;
        delay = delay * 4 / 5;
        break;
    case WM_LBUTTONUP:
        EndTracking();
        return;
    default:
        return;
    }
    if (inside && !wasInside) {
        StartTimer(delay);
        NotifyViewer(t->command, 0);
    }
}

void CUTKMarkupScrollBar::OnTrackTimer()
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr) {
        return;
    }
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(t->window, &cursor);
    const MarkupPoint origin = GetOriginInHost();
    TrackButton(0, cursor.x - origin.x, cursor.y - origin.y);
    t = m_pTracking.get();
    if (t != nullptr && t->inside) {
        StartTimer(::GetDoubleClickTime() / 10);
        NotifyViewer(t->command, 0);
    }
}

void CUTKMarkupScrollBar::TrackThumb(unsigned message, int x, int y)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || !IsMouseMessage(message)) {
        return;
    }
    const MarkupScrollBarPositions& p = m_positions;
    int pixel = p.dragThumbStart;
    if (InRect(t->trackRect, x, y)) {
        const long long c = p.vertical != 0 ? y : x;
        const long long wanted = c + t->dragOffset;
        const long long first = p.trackStart;
        const long long last = first + p.trackLength;
        pixel = static_cast<int>(wanted < first ? first : wanted > last ? last : wanted);
    }
    MoveThumb(pixel);
    if (message == WM_LBUTTONUP || ::GetKeyState(VK_LBUTTON) >= 0) {
        EndTracking();
    }
}

void CUTKMarkupScrollBar::EndTracking()
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || t->ended) {
        return;
    }
    t->ended = true;
    if (auto* context = GetContext()) {
        if (context->GetCapture() == this) {
            ReleaseMouseCapture();
        }
    }
    if (t->dragging) {
        NotifyViewer(4, t->lastPos);
        InvalidateVisual();
    } else {
        StopTimer();
    }
    NotifyViewer(8, 0);
}

#endif  // _WIN32
