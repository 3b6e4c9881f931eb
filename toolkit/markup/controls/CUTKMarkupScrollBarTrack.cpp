// The scroll bar's press tracking: in the press loop of its context's window it repeats arrow
// and page commands from a timer, drags the thumb with its snap-back rectangle, and ends with
// the press. The loop holds the bar and its viewer: a paint or any other message it dispatches
// may re-measure the viewer and drop the bar, which ends the loop instead of leaving it on a
// freed bar. It also ends when the host loses the capture, the window goes or the program's
// run ends.
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/IUTKMarkupPressLoop.h"

namespace {

// The system's mouse messages (named here for the builds without its headers).
constexpr unsigned kMouseFirst = 0x0200;
constexpr unsigned kMouseMove = 0x0200;
constexpr unsigned kLeftButtonDown = 0x0201;
constexpr unsigned kLeftButtonUp = 0x0202;
constexpr unsigned kMouseWheel = 0x020A;

bool IsMouseMessage(unsigned message)
{
    return message >= kMouseFirst && message <= kMouseWheel;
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

MarkupPoint CUTKMarkupScrollBar::PointerInBar(const IUTKMarkupPressLoop& loop) const
{
    int x = 0;
    int y = 0;
    loop.GetPointer(&x, &y);
    const MarkupPoint origin = GetOriginInHost();
    return MarkupPoint{x - origin.x, y - origin.y};
}

void CUTKMarkupScrollBar::StartTimer(unsigned delay)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr) {
        return;
    }
    t->loop->StartTimer(delay);
    t->timerId = kTrackTimerId;
}

void CUTKMarkupScrollBar::StopTimer()
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || t->timerId == 0) {
        return;
    }
    t->loop->StopTimer();
    t->timerId = 0;
}

void CUTKMarkupScrollBar::TrackPress(int x, int y)
{
    auto* context = GetContext();
    if (m_pTracking != nullptr || context == nullptr) {
        return;
    }
    // Null where the context has no window to follow the press in.
    const std::unique_ptr<IUTKMarkupPressLoop> loop = context->CreatePressLoop(kTrackTimerId);
    if (loop == nullptr) {
        return;
    }
    const bool shift = loop->IsShiftDown();
    MarkupScrollBarPositions& p = m_positions;
    const bool vertical = p.vertical != 0;
    const int c = vertical ? y : x;
    auto tracking = std::make_unique<Tracking>();
    tracking->loop = loop.get();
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
        tracking->trackRect = loop->GetSnapBackRect(p.barRect, vertical);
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
            TrackThumb(kLeftButtonDown, x, y);
        } else {
            TrackButton(kLeftButtonDown, x, y);
        }
    }

    // The bar's side of the loop: messages come in the window's coordinates.
    class Client : public IUTKMarkupPressLoop::Client {
    public:
        Client(CUTKMarkupScrollBar* bar, CUTKMarkupContextBase* context,
               CUTKMarkupObject* viewer) noexcept
            : m_pBar(bar), m_pContext(context), m_pViewer(viewer)
        {
        }
        bool IsPressHeld() override
        {
            const Tracking* t = m_pBar->m_pTracking.get();
            return t != nullptr && !t->ended && m_pContext->GetCapture() == m_pBar &&
                   m_pBar->GetLogicalParent() == m_pViewer;
        }
        void OnPressMessage(unsigned message, int x, int y) override
        {
            const MarkupPoint origin = m_pBar->GetOriginInHost();
            const int px = x - origin.x;
            const int py = y - origin.y;
            if (m_pBar->m_pTracking != nullptr && m_pBar->m_pTracking->dragging) {
                m_pBar->TrackThumb(message, px, py);
            } else {
                m_pBar->TrackButton(message, px, py);
            }
        }
        void OnPressTimer() override { m_pBar->OnTrackTimer(); }

    private:
        CUTKMarkupScrollBar* m_pBar;
        CUTKMarkupContextBase* m_pContext;
        CUTKMarkupObject* m_pViewer;
    };
    Client client(this, context, viewer);
    loop->Run(client);

    const bool windowAlive = loop->IsWindowAlive();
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
        const MarkupPoint pointer = PointerInBar(*loop);
        m_positions.part = HitTestPart(pointer.x, pointer.y);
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
    unsigned delay = t->loop->GetDoubleClickTime();
    switch (message) {
    case kMouseMove:
        delay /= 10;
        break;
    case kLeftButtonDown:
        t->timerId = 0;
        delay = delay * 4 / 5;
        break;
    case kLeftButtonUp:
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
    IUTKMarkupPressLoop* loop = t->loop;
    const MarkupPoint pointer = PointerInBar(*loop);
    TrackButton(0, pointer.x, pointer.y);
    t = m_pTracking.get();
    if (t != nullptr && t->inside) {
        StartTimer(loop->GetDoubleClickTime() / 10);
        NotifyViewer(t->command, 0);
    }
}

void CUTKMarkupScrollBar::TrackThumb(unsigned message, int x, int y)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || !IsMouseMessage(message)) {
        return;
    }
    IUTKMarkupPressLoop* loop = t->loop;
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
    if (message == kLeftButtonUp || !loop->IsLeftButtonDown()) {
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
