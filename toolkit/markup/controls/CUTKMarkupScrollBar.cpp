// The scroll bar's window-free side: geometry from the scroll information, hit testing, the
// pixel-to-position conversion, thumb moves, hover and the gripper. Scroll ranges come from
// content sizes anywhere in the 32-bit range: sums and differences are taken in 64 bits and
// saturate, so a huge or inconsistent range never wraps into a thumb outside the bar.
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"

#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Turns scroll information into pixel geometry and pointer input into scroll requests.
// SetScrollData stores a record and invalidates the arrangement; ArrangeOverride then has
// CalcPositions fill m_positions, which hit testing, pixel conversion and the enabled test read. A
// new record therefore has no effect on them until the next arrange. Requests leave through
// NotifyViewer, which does not touch the stored record; a new position has to come back through
// SetScrollData.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupScrollBar, CUTKMarkupControl, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupScrollBarGripper, CUTKMarkupUIElement, nullptr, nullptr)

CUTKMarkupScrollBar::CUTKMarkupScrollBar() = default;

CUTKMarkupScrollBar::~CUTKMarkupScrollBar() = default;

// Worked example: a vertical bar 134 high from 0, arrows of 17, range 0 to 99, page 10, position
// 45, vistaThumb set. The room between the arrows is 100, so the thumb is 100 * 10 / 100 = 10
// long. Its start can move over 134 - 17 - 10 - 17 = 90 pixels from 17 on, and lands at 17 + 45 *
// 90 / (100 - 10) = 62.
MarkupScrollBarPositions CUTKMarkupScrollBar::ComputePositions(const MarkupRect& rect,
                                                               bool vertical,
                                                               const MarkupScrollInfo& info,
                                                               int arrowMetric,
                                                               bool vistaThumb) noexcept
{
    MarkupScrollBarPositions p;
    p.vertical = vertical ? 1 : 0;
    p.barRect = rect;
    p.popupStart = 0;
    if (vertical) {
        p.start = rect.top;
        p.end = rect.bottom;
        p.crossStart = rect.left;
        p.crossEnd = rect.right;
    } else {
        p.start = rect.left;
        p.end = rect.right;
        p.crossStart = rect.top;
        p.crossEnd = rect.bottom;
    }
    p.thumbLength = arrowMetric;
    p.pos = info.nPos;
    p.page = MarkupSaturate(info.nPage);
    p.minPos = info.nMin;
    p.maxPos = info.nMax;

    const std::int64_t extent = static_cast<std::int64_t>(p.end) - p.start;
    std::int64_t arrow = arrowMetric;
    // On a bar too short for both arrows each gets half: 20 pixels with a metric of 17 gives 10
    // and 10, so the arrows meet but do not overlap.
    if (extent / 2 < arrow) {
        arrow = extent / 2;
    }
    p.upArrowEnd = MarkupSaturate(p.start + arrow);
    p.downArrowStart = MarkupSaturate(p.end - arrow);

    const std::int64_t range = static_cast<std::int64_t>(p.maxPos) + 1 - p.minPos;
    // Without a page size the thumb keeps the arrow metric set above; a range of zero is kept out
    // because it is the divisor here.
    if (p.page != 0 && range != 0) {
        const int room = MarkupSaturate(extent - 2 * arrow);
        const int length = MarkupMulDiv(room, p.page, MarkupSaturate(range));
        const int least = vistaThumb ? 10 : p.thumbLength / 2;
        p.thumbLength = length > least ? length : least;
    }
    p.trackStart = MarkupSaturate(p.start + arrow);
    p.trackLength =
        MarkupSaturate(static_cast<std::int64_t>(p.end) - p.trackStart - p.thumbLength - arrow);
    // A missing page counts as 1, so position 99 of 0 to 99 moves the thumb by 99 / 99 of the
    // track, to its very end. When the page equals the range there is nowhere to move, and range -
    // page would be a zero divisor.
    const std::int64_t page = p.page != 0 ? p.page : 1;
    if (range == page) {
        p.thumbStart = p.trackStart;
    } else {
        const int moved = MarkupMulDiv(MarkupSaturate(static_cast<std::int64_t>(p.pos) - p.minPos),
                                       p.trackLength, MarkupSaturate(range - page));
        p.thumbStart = MarkupSaturate(static_cast<std::int64_t>(p.trackStart) + moved);
    }
    p.thumbEnd = MarkupSaturate(static_cast<std::int64_t>(p.thumbStart) + p.thumbLength);
    return p;
}

// The order of the tests matters: each comparison with the thumb relies on the arrows having been
// ruled out before it. Limits are half open, so the pixel at thumbEnd already belongs to the page
// area after the thumb.
int CUTKMarkupScrollBar::HitTestPositions(const MarkupScrollBarPositions& p, int x, int y) noexcept
{
    if (!MarkupPtInRect(p.barRect, x, y)) {
        return PartNone;
    }
    const int c = p.vertical ? y : x;
    if (c < p.upArrowEnd) {
        return PartFirstArrow;
    }
    if (p.popupStart > 0 && c > p.popupStart) {
        return PartPopup;
    }
    if (c >= p.downArrowStart) {
        return PartSecondArrow;
    }
    if (c < p.thumbStart) {
        return PartPageBefore;
    }
    if (c < p.thumbEnd) {
        return PartThumb;
    }
    return PartPageAfter;
}

// Reverses the thumb placement of ComputePositions. The highest answer is maxPos less page - 1,
// where the last page starts: 90 for range 0 to 99 and page 10. In the example bar there, pixel 62
// gives 90 * 45 / 90 = 45, and pixels from 107 on give 90.
int CUTKMarkupScrollBar::PosFromPixel(const MarkupScrollBarPositions& p, int pixel) noexcept
{
    if (pixel < p.trackStart) {
        return p.minPos;
    }
    const std::int64_t trackEnd = static_cast<std::int64_t>(p.trackStart) + p.trackLength;
    const std::int64_t pageLess = p.page != 0 ? static_cast<std::int64_t>(p.page) - 1 : 0;
    if (pixel < trackEnd) {
        const int span = MarkupSaturate(static_cast<std::int64_t>(p.maxPos) - p.minPos - pageLess);
        const int moved =
            p.trackLength != 0
                ? MarkupMulDiv(span, MarkupSaturate(static_cast<std::int64_t>(pixel) - p.trackStart),
                               p.trackLength)
                : -1;
        return MarkupSaturate(static_cast<std::int64_t>(p.minPos) + moved);
    }
    return MarkupSaturate(static_cast<std::int64_t>(p.maxPos) - pageLess);
}

void CUTKMarkupScrollBar::SetScrollData(const MarkupScrollInfo& info)
{
    if (info.nMax == m_scrollInfo.nMax && info.nPage == m_scrollInfo.nPage &&
        info.nPos == m_scrollInfo.nPos) {
        return;
    }
    m_scrollInfo = info;
    // Arranged again now to the same rectangle (or later, when not arranged yet); a new
    // rectangle from the viewer arranges it anyway.
    InvalidateArrange();
}

void CUTKMarkupScrollBar::CalcPositions(const MarkupRect& rect)
{
    const bool vertical = m_orientation == Vertical;
    // ComputePositions returns a fresh record with no hit part, so the part under the pointer is
    // carried over; otherwise an arrange would drop the hover until the next mouse move.
    const int part = m_positions.part;
    const CUTKMarkupThemePainter& system = GetThemePainter();
    m_positions = ComputePositions(
        rect, vertical, m_scrollInfo,
        system.GetSystemMetric(vertical ? CUTKMarkupThemePainter::kCyVScroll
                                        : CUTKMarkupThemePainter::kCxHScroll),
        system.HasTenPixelThumb());
    m_positions.part = part;
}

// Reads the geometry of the last arrange, not the stored record. For range 0 to 99, page 99 gives
// 0 and true, while page 100, which shows everything, gives -1 and false.
bool CUTKMarkupScrollBar::IsScrollable() const noexcept
{
    const MarkupScrollBarPositions& p = m_positions;
    return static_cast<std::int64_t>(p.maxPos) - p.page - p.minPos >= 0;
}

bool CUTKMarkupScrollBar::IsBarEnabled() const
{
    const auto* enabled = MarkupCast<CUTKMarkupBool>(GetValue(s_isEnabledProperty));
    return IsScrollable() && (enabled == nullptr || enabled->GetValue());
}

int CUTKMarkupScrollBar::HitTestPart(int x, int y) const
{
    if (!IsBarEnabled()) {
        return PartNone;
    }
    return HitTestPositions(m_positions, x, y);
}

int CUTKMarkupScrollBar::PosFromPixel(int pixel) const noexcept
{
    return PosFromPixel(m_positions, pixel);
}

void CUTKMarkupScrollBar::MoveThumb(int pixel)
{
    Tracking* t = m_pTracking.get();
    if (t == nullptr || pixel == t->lastThumbStart) {
        return;
    }
    const int trackEnd = MarkupSaturate(static_cast<std::int64_t>(m_positions.trackStart) +
                                  m_positions.trackLength);
    // A pixel short of the track end needs one pass at most. From the end on, the end itself is
    // tried after the request, against the range as it then stands, until the position is the one
    // last sent.
    for (;;) {
        const int position = PosFromPixel(pixel);
        if (position == t->lastPos) {
            break;
        }
        NotifyViewer(5, position);
        // The viewer's handling may end the press.
        t = m_pTracking.get();
        if (t == nullptr) {
            return;
        }
        t->lastPos = position;
        if (pixel < trackEnd) {
            break;
        }
        pixel = trackEnd;
    }
    // The thumb follows the pixel even when the position has not changed, so it glides between
    // positions.
    m_positions.thumbStart = pixel;
    m_positions.thumbEnd = MarkupSaturate(static_cast<std::int64_t>(pixel) + m_positions.thumbLength);
    t->lastThumbStart = pixel;
    InvalidateVisual();
}

void CUTKMarkupScrollBar::NotifyViewer(int code, int position)
{
    if (auto* viewer = MarkupCast<CUTKMarkupScrollViewer>(GetLogicalParent())) {
        viewer->ScrollByRequest(m_positions.vertical, code, position);
    }
}

MarkupSize CUTKMarkupScrollBar::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/,
                                                int /*availableWidth*/, int /*availableHeight*/)
{
    // Asks only for its thickness; the length along the axis is whatever arranging gives.
    const CUTKMarkupThemePainter& system = GetThemePainter();
    if (m_orientation == Vertical) {
        return MarkupSize{system.GetSystemMetric(CUTKMarkupThemePainter::kCxVScroll), 0};
    }
    return MarkupSize{0, system.GetSystemMetric(CUTKMarkupThemePainter::kCyHScroll)};
}

MarkupSize CUTKMarkupScrollBar::ArrangeOverride(int finalWidth, int finalHeight)
{
    CalcPositions(MarkupRect{0, 0, finalWidth, finalHeight});
    return MarkupSize{finalWidth, finalHeight};
}

void CUTKMarkupScrollBar::OnMouseMove(CUTKMarkupMouseEventArgs* args)
{
    int x = 0;
    int y = 0;
    args->GetPosition(this, &x, &y);
    const int part = HitTestPart(x, y);
    if (part != m_positions.part) {
        m_positions.part = part;
        InvalidateVisual();
    }
    args->SetHandled();
}

void CUTKMarkupScrollBar::OnMouseLeave(CUTKMarkupMouseEventArgs* args)
{
    if (m_positions.part != PartNone) {
        m_positions.part = PartNone;
        InvalidateVisual();
    }
    CUTKMarkupControl::OnMouseLeave(args);
}

void CUTKMarkupScrollBar::OnMouseEnter(CUTKMarkupMouseEventArgs* args)
{
    CUTKMarkupControl::OnMouseEnter(args);
}

void CUTKMarkupScrollBar::OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* /*args*/) {}

void CUTKMarkupScrollBar::OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args)
{
    // Marked before the enabled test, so a press on a disabled bar is swallowed as well.
    args->SetHandled();
    if (!IsBarEnabled()) {
        return;
    }
    int x = 0;
    int y = 0;
    args->GetPosition(this, &x, &y);
    TrackPress(x, y);
}

void CUTKMarkupScrollBar::OnRender(CUTKMarkupDrawingContext* dc)
{
    if (m_positions.crossEnd - m_positions.crossStart <= 0) {
        return;
    }
    RenderParts(dc);
}

void CUTKMarkupScrollBarGripper::OnRender(CUTKMarkupDrawingContext* dc)
{
    const MarkupRect& slot = GetFinalRect();
    dc->FillSolidRect(slot.left, slot.top, slot.right, slot.bottom,
                      MarkupGetSystemColor(kMarkupColorBtnFace));
}
