// The scroll viewer: bars by the visibility rules, the content's layout through the viewport,
// and the scroll requests that move the offsets.
#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"

#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <algorithm>
#include <cstdint>

// Shows one content element through a viewport and scrolls it by two stored pixel offsets.
// Measuring decides which bars exist and how much room the content gets; arranging then corrects
// the offsets, hands the bars their ranges and places the content shifted by the negative offsets.
// Scroll requests and the wheel only change an offset and invalidate the arrangement, so the
// content moves at the next arrange. The limits they use come from the data the bars received at
// the last arrange, which is why an offset set while layout is pending is corrected later.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupScrollViewer, CUTKMarkupContentControl, u"ScrollViewer",
                      &CUTKMarkupScrollViewer::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty =
    nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupScrollViewer::s_horizontalScrollBarVisibilityProperty =
    nullptr;

namespace {

// A viewport or content length taken away from another, never below 0.
int Shrink(int length, int by) noexcept
{
    // Subtracts in 64 bits so that extreme lengths can't overflow: 100 less 17 is 83, 10 less 17
    // is 0.
    const std::int64_t left = static_cast<std::int64_t>(length) - by;
    return left < 0 ? 0 : MarkupSaturate(left);
}

}  // namespace

void CUTKMarkupScrollViewer::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    CUTKMarkupType* self = GetClassType();
    // Registered as affecting measure because the bars are made and dropped there.
    s_verticalScrollBarVisibilityProperty = CUTKMarkupDependencyProperty::Register(
        u"VerticalScrollBarVisibility", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertScrollBarVisibility, Metadata::AffectsMeasure));
    s_horizontalScrollBarVisibilityProperty = CUTKMarkupDependencyProperty::Register(
        u"HorizontalScrollBarVisibility", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertScrollBarVisibility, Metadata::AffectsMeasure));
}

CUTKMarkupScrollViewer::CUTKMarkupScrollViewer()
{
    // The content is arranged at its full size and at negative positions, so without clipping it
    // would show outside the viewer.
    SetValue(s_clipToBoundsProperty, CUTKMarkupBool::CreateTrueValue());
}

CUTKMarkupScrollViewer::~CUTKMarkupScrollViewer()
{
    // A bar may outlive the viewer through a reference held elsewhere, so it is detached
    // explicitly instead of just being let go with the members.
    ReleaseBar(1);
    ReleaseBar(0);
    ReleaseGripper();
}

// Gives the caller's fallback when the value is null or not an enum, so the effective defaults are
// those passed in by MeasureOverride.
int CUTKMarkupScrollViewer::GetVisibilityValue(const CUTKMarkupDependencyProperty* property,
                                               int unset) const
{
    const auto* value = MarkupCast<CUTKMarkupEnum>(GetValue(property));
    return value != nullptr ? value->GetValue() : unset;
}

// Does nothing when the bar exists, so measuring can call it each time. The bar can still be null
// afterwards if creation fails, and callers must check for that.
void CUTKMarkupScrollViewer::EnsureBar(int orientation)
{
    CUTKRef<CUTKMarkupScrollBar>& bar = orientation == 1 ? m_pVerticalBar : m_pHorizontalBar;
    if (bar) {
        return;
    }
    CUTKMarkupType* type = CUTKMarkupScrollBar::GetClassType();
    const CUTKRef<CUTKMarkupObject> made = UTKAdoptRef(
        GetContext() != nullptr ? GetContext()->CreateMarkupObject(type) : type->CreateInstance());
    bar = MarkupCast<CUTKMarkupScrollBar>(made);
    if (!bar) {
        return;
    }
    bar->SetOrientation(orientation == 1 ? CUTKMarkupScrollBar::Vertical
                                         : CUTKMarkupScrollBar::Horizontal);
    bar->SetLogicalParent(this);
}

void CUTKMarkupScrollViewer::ReleaseBar(int orientation)
{
    CUTKRef<CUTKMarkupScrollBar>& bar = orientation == 1 ? m_pVerticalBar : m_pHorizontalBar;
    if (!bar) {
        return;
    }
    // The member is emptied before the bar is detached, so code run by the detaching already finds
    // the viewer without it, while the local reference keeps the bar alive through the call.
    const CUTKRef<CUTKMarkupScrollBar> dropped = std::move(bar);
    // A bar tracking a press holds itself; without its viewer its loop ends.
    dropped->SetLogicalParent(nullptr);
}

void CUTKMarkupScrollViewer::ReleaseGripper()
{
    if (!m_pGripper) {
        return;
    }
    const CUTKRef<CUTKMarkupUIElement> dropped = std::move(m_pGripper);
    dropped->SetLogicalParent(nullptr);
}

// Must count the same children that GetVisualChild walks through.
int CUTKMarkupScrollViewer::GetVisualChildrenCount()
{
    return (GetContent() != nullptr ? 1 : 0) + (m_pVerticalBar != nullptr ? 1 : 0) +
           (m_pHorizontalBar != nullptr ? 1 : 0) + (m_pGripper != nullptr ? 1 : 0);
}

CUTKMarkupVisual* CUTKMarkupScrollViewer::GetVisualChild(int index)
{
    // Fixed order with the absent ones skipped: with content and only a horizontal bar, index 1 is
    // that bar.
    CUTKMarkupVisual* const children[] = {GetContent(), m_pVerticalBar.Get(),
                                          m_pHorizontalBar.Get(), m_pGripper.Get()};
    for (CUTKMarkupVisual* child : children) {
        if (child == nullptr) {
            continue;
        }
        if (index == 0) {
            return child;
        }
        --index;
    }
    return nullptr;
}

// Settles the vertical bar first, because its width reduces the room against which the horizontal
// one is judged. Content may be measured up to three times: once for each Auto decision and once
// with the final limits.
MarkupSize CUTKMarkupScrollViewer::MeasureOverride(CUTKMarkupDrawingContext* dc,
                                                   int availableWidth, int availableHeight)
{
    CUTKMarkupUIElement* content = GetContent();
    if (content == nullptr) {
        return MarkupSize{};
    }
    // The outcome of Auto when the content fits. It is kept apart from Disabled, which also binds
    // the content to the available length.
    const int none = -1;
    int vertical = GetVisibilityValue(s_verticalScrollBarVisibilityProperty, Visible);
    int horizontal = GetVisibilityValue(s_horizontalScrollBarVisibilityProperty, Disabled);
    // Where horizontal scrolling is possible the content may be as wide as it likes; otherwise it
    // has to fit the width.
    int contentWidth = horizontal == Disabled ? availableWidth : kMarkupUnbounded;
    int contentHeight = availableHeight;
    int barWidth = 0;
    int barHeight = 0;

    if (vertical != Disabled) {
        if (vertical == Auto) {
            // Trial with unlimited height to learn the natural one. With 300 available, a height
            // of 301 brings the bar and 300 does not.
            content->Measure(dc, contentWidth, kMarkupUnbounded);
            vertical = availableHeight < content->GetDesiredSize().cy ? Visible : none;
        }
        contentHeight = kMarkupUnbounded;
        if (vertical == Visible) {
            EnsureBar(1);
        }
        if (vertical == Visible && m_pVerticalBar != nullptr) {
            m_pVerticalBar->Measure(dc, availableWidth, availableHeight);
            barWidth = m_pVerticalBar->GetDesiredSize().cx;
            // The unbounded value is a marker, not a length, and must not be reduced. A bounded
            // width of 200 with a bar of 17 leaves 183.
            if (contentWidth != kMarkupUnbounded) {
                contentWidth = Shrink(contentWidth, barWidth);
            }
        } else {
            ReleaseBar(1);
            // Arranging corrects an offset only when its bar exists, so one left over here would
            // keep the content shifted.
            m_verticalOffset = 0;
        }
    } else {
        contentHeight = availableHeight;
        ReleaseBar(1);
        m_verticalOffset = 0;
    }

    if (horizontal == Auto) {
        content->Measure(dc, contentWidth, contentHeight);
        // Compares with the width left beside the vertical bar: with 200 available and a bar of
        // 17, content 190 wide needs a horizontal bar, though it would fit without the vertical
        // one.
        horizontal = MarkupSaturate(static_cast<std::int64_t>(availableWidth) - barWidth) <
                             content->GetDesiredSize().cx
                         ? Visible
                         : none;
    }
    if (horizontal == Visible) {
        EnsureBar(0);
    }
    if (horizontal == Visible && m_pHorizontalBar != nullptr) {
        m_pHorizontalBar->Measure(dc, availableWidth, availableHeight);
        barHeight = m_pHorizontalBar->GetDesiredSize().cy;
        // The height is still bounded here only when vertical scrolling is disabled.
        if (contentHeight != kMarkupUnbounded) {
            contentHeight = Shrink(contentHeight, barHeight);
        }
    } else {
        ReleaseBar(0);
        m_horizontalOffset = 0;
    }

    // The gripper fills the corner where the two bars meet, so it exists only while both do.
    if (m_pVerticalBar != nullptr && m_pHorizontalBar != nullptr) {
        if (m_pGripper == nullptr) {
            CUTKMarkupType* type = CUTKMarkupScrollBarGripper::GetClassType();
            const CUTKRef<CUTKMarkupObject> made =
                UTKAdoptRef(GetContext() != nullptr ? GetContext()->CreateMarkupObject(type)
                                                    : type->CreateInstance());
            m_pGripper = MarkupCast<CUTKMarkupUIElement>(made);
            if (m_pGripper) {
                m_pGripper->SetLogicalParent(this);
            }
        }
    } else {
        ReleaseGripper();
    }

    // Needed even after the Auto trials, which may have used other limits: the desired size read
    // here and in ArrangeOverride must belong to the final ones.
    content->Measure(dc, contentWidth, contentHeight);
    const MarkupSize& desired = content->GetDesiredSize();
    // Asks for content plus bars but never more than is available: content 500 high in 300 asks
    // for 300.
    return MarkupSize{
        std::min(availableWidth, MarkupSaturate(static_cast<std::int64_t>(barWidth) + desired.cx)),
        std::min(availableHeight, MarkupSaturate(static_cast<std::int64_t>(barHeight) + desired.cy))};
}

// Relies on the bars and desired sizes left by MeasureOverride. Offsets are corrected before
// anything is placed, so bars and content agree on the position.
MarkupSize CUTKMarkupScrollViewer::ArrangeOverride(int finalWidth, int finalHeight)
{
    CUTKMarkupUIElement* content = GetContent();
    if (content == nullptr) {
        return MarkupSize{finalWidth, finalHeight};
    }
    const int barWidth = m_pVerticalBar != nullptr ? m_pVerticalBar->GetDesiredSize().cx : 0;
    const int barHeight = m_pHorizontalBar != nullptr ? m_pHorizontalBar->GetDesiredSize().cy : 0;
    // A viewer smaller than its bars has an empty viewport, not a negative one.
    const int viewportWidth = Shrink(finalWidth, barWidth);
    const int viewportHeight = Shrink(finalHeight, barHeight);
    const MarkupSize& desired = content->GetDesiredSize();

    // Pulls the offset back when the content's end would leave a gap. Content 500, viewport 200
    // and offset 350 give 300; offset 250 stays. Content shorter than the viewport gives 0.
    const auto fit = [](int offset, int contentLength, int viewportLength) {
        if (offset > 0 &&
            contentLength < static_cast<std::int64_t>(viewportLength) + offset) {
            return Shrink(contentLength, viewportLength);
        }
        return offset;
    };
    const auto scrollInfo = [](int contentLength, int viewportLength, int offset) {
        MarkupScrollInfo info;
        info.nMin = 0;
        // The maximum is inclusive: content 500 long runs from 0 to 499, and empty content gives
        // -1.
        info.nMax = MarkupSaturate(static_cast<std::int64_t>(contentLength) - 1);
        info.nPage = static_cast<std::uint32_t>(viewportLength);
        info.nPos = offset;
        return info;
    };
    // Bars are arranged after their data, so their geometry follows the new range at once.
    if (const CUTKRef<CUTKMarkupScrollBar> bar = m_pVerticalBar) {
        m_verticalOffset = fit(m_verticalOffset, desired.cy, viewportHeight);
        bar->SetScrollData(scrollInfo(desired.cy, viewportHeight, m_verticalOffset));
        // Runs down the right edge and stops above the horizontal bar. In 200 by 300 with bars of
        // 17 it takes x 183 to 200 and y 0 to 283.
        bar->Arrange(MarkupRect{MarkupSaturate(static_cast<std::int64_t>(finalWidth) - barWidth), 0,
                                finalWidth, viewportHeight});
    }
    if (const CUTKRef<CUTKMarkupScrollBar> bar = m_pHorizontalBar) {
        m_horizontalOffset = fit(m_horizontalOffset, desired.cx, viewportWidth);
        bar->SetScrollData(scrollInfo(desired.cx, viewportWidth, m_horizontalOffset));
        bar->Arrange(MarkupRect{0, MarkupSaturate(static_cast<std::int64_t>(finalHeight) - barHeight),
                                viewportWidth, finalHeight});
    }
    if (m_pGripper != nullptr && m_pVerticalBar != nullptr && m_pHorizontalBar != nullptr) {
        m_pGripper->Arrange(MarkupRect{MarkupSaturate(static_cast<std::int64_t>(finalWidth) - barWidth),
                                       MarkupSaturate(static_cast<std::int64_t>(finalHeight) - barHeight),
                                       finalWidth, finalHeight});
    }
    // Content smaller than the viewport is stretched to fill it; larger content keeps its own
    // size. At height 500 and offset 100 it lies from -100 to 400.
    const int width = std::max(viewportWidth, desired.cx);
    const int height = std::max(viewportHeight, desired.cy);
    const int left = MarkupSaturate(-static_cast<std::int64_t>(m_horizontalOffset));
    const int top = MarkupSaturate(-static_cast<std::int64_t>(m_verticalOffset));
    content->Arrange(MarkupRect{left, top, MarkupSaturate(static_cast<std::int64_t>(left) + width),
                                MarkupSaturate(static_cast<std::int64_t>(top) + height)});
    return MarkupSize{finalWidth, finalHeight};
}

int CUTKMarkupScrollViewer::GetOffset(int orientation) const noexcept
{
    return orientation == 1 ? m_verticalOffset : m_horizontalOffset;
}

int CUTKMarkupScrollViewer::GetMaxOffset(int orientation) const
{
    const CUTKMarkupScrollBar* bar = GetBar(orientation);
    if (bar == nullptr) {
        return 0;
    }
    const MarkupScrollInfo& info = bar->GetScrollData();
    // The range is inclusive, so the page counts one less: 499 - (200 - 1) = 300, which is content
    // 500 minus viewport 200. A page of 0 or 1 takes nothing off.
    const std::int64_t pageLess = info.nPage >= 2 ? static_cast<std::int64_t>(info.nPage) - 1 : 0;
    return Shrink(info.nMax, MarkupSaturate(pageLess));
}

// The upper limit applies only while the arrangement is current. Otherwise the bar's range is
// outdated and could cut off a valid offset, so the value is stored and ArrangeOverride corrects
// it.
void CUTKMarkupScrollViewer::SetOffset(int orientation, int offset)
{
    if (!IsArrangeDirty() && !IsNeverArranged()) {
        offset = std::min(offset, GetMaxOffset(orientation));
    }
    offset = std::max(offset, 0);
    int& stored = orientation == 1 ? m_verticalOffset : m_horizontalOffset;
    // An unchanged offset must not trigger another arrange.
    if (offset == stored) {
        return;
    }
    stored = offset;
    InvalidateArrange();
}

// Turns a scroll code into a target offset and leaves the bounds of a given position to SetOffset.
// Without a bar for that orientation the request is ignored.
void CUTKMarkupScrollViewer::ScrollByRequest(int orientation, int code, int position)
{
    const CUTKMarkupScrollBar* bar = GetBar(orientation);
    if (bar == nullptr) {
        return;
    }
    const MarkupScrollInfo& info = bar->GetScrollData();
    // Steps start from the position in the bar's data, not from the stored offset.
    const int offset = info.nPos;
    const int page = MarkupSaturate(info.nPage);
    const int largest = GetMaxOffset(orientation);
    int target = offset;
    switch (code) {
    case 0:
        target = Shrink(offset, kLineStep);
        break;
    case 1:
        // Near the end the step is cut short: 290 + 16 would be 306, but a largest offset of 300
        // stops it there.
        target = std::min(MarkupSaturate(static_cast<std::int64_t>(offset) + kLineStep), largest);
        break;
    case 2:
        target = Shrink(offset, page);
        break;
    case 3:
        target = std::min(MarkupSaturate(static_cast<std::int64_t>(offset) + page), largest);
        break;
    case 4:
    case 5:
        target = position;
        break;
    case 6:
        target = 0;
        break;
    case 7:
        target = largest;
        break;
    // Other codes, such as the 8 sent when a press ends, aim at the bar's current position.
    default:
        break;
    }
    SetOffset(orientation, target);
}

void CUTKMarkupScrollViewer::OnMouseWheel(CUTKMarkupMouseWheelEventArgs* args)
{
    // Only the sign of the delta counts, so each event moves by the same step; a negative delta
    // scrolls down.
    const int step = args->GetDelta() < 0 ? kWheelStep : -kWheelStep;
    SetOffset(1, MarkupSaturate(static_cast<std::int64_t>(m_verticalOffset) + step));
    // Set even when the offset is already at its limit and nothing moves.
    args->SetHandled();
}
