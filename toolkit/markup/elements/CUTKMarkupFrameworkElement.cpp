// The framework element: its properties, the measure and arrange steps that apply margins,
// alignment, limits and clipping around the overrides, the clip rule and invalidation by
// property flags. Every length sum saturates: markup text can hold any 32-bit number.
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Wraps the size logic of derived elements in the common rules for margins, limits, alignment and
// clipping. MeasureCore refreshes m_limits, calls MeasureOverride with the room inside the margin
// and remembers the uncut size when the result had to be cut. ArrangeCore uses those limits and
// that size to choose what ArrangeOverride gets, then sets the render size and offset.
// GetLayoutClip works from what both passes stored, so the order is measure, arrange, clip.
// Property changes enter through OnPropertyChanged, which restarts the needed pass according to
// the metadata flags.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupFrameworkElement, CUTKMarkupUIElement, u"FrameworkElement",
                      &CUTKMarkupFrameworkElement::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_marginProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_horizontalAlignmentProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_verticalAlignmentProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_widthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_heightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_minWidthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_minHeightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_maxWidthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_maxHeightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupFrameworkElement::s_tagProperty = nullptr;

namespace {

// Available lengths above this count as unbounded when a margin is taken off.
constexpr int kHalfUnbounded = 1073741823;

// An available length less a margin sum: unbounded stays unbounded, never below 0.
int Deflate(int available, int marginSum)
{
    // The margin sum is widened before it is negated, as the lowest int has no positive
    // counterpart. A large negative margin also counts as unbounded. In the plain case 100 less 20
    // gives 80, and 10 less 20 gives 0.
    if (available > kHalfUnbounded || -static_cast<long long>(marginSum) > kHalfUnbounded) {
        return kMarkupUnbounded;
    }
    return MarkupMax(0, MarkupSub(available, marginSum));
}

int Clamp(int value, int low, int high)
{
    // When low is above high, low wins, so a minimum beats a maximum.
    return MarkupMax(low, MarkupMin(value, high));
}

}  // namespace

void CUTKMarkupFrameworkElement::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    using Property = CUTKMarkupDependencyProperty;
    CUTKMarkupType* const owner = GetClassType();
    CUTKMarkupType* const intType = CUTKMarkupInt::GetClassType();
    CUTKMarkupType* const enumType = CUTKMarkupEnum::GetClassType();
    s_marginProperty = Property::Register(
        u"Margin", CUTKMarkupThickness::GetClassType(), owner,
        new Metadata(CUTKMarkupThickness::CreateZeroValue(), Metadata::AffectsMeasure));
    // The alignments have no default value, so an unset one reads as null and the getters answer
    // Stretch.
    s_horizontalAlignmentProperty = Property::Register(
        u"HorizontalAlignment", enumType, owner,
        new Metadata(nullptr, &MarkupConvertHorizontalAlignment, Metadata::AffectsArrange));
    s_verticalAlignmentProperty = Property::Register(
        u"VerticalAlignment", enumType, owner,
        new Metadata(nullptr, &MarkupConvertVerticalAlignment, Metadata::AffectsArrange));
    // The six lengths have no default value either; null lets UpdateLimits tell an unset length
    // from one set to 0.
    const auto length = [&](const char16_t* name) {
        return Property::Register(
            name, intType, owner,
            new Metadata(nullptr, &MarkupConvertSize, Metadata::AffectsMeasure));
    };
    s_widthProperty = length(u"Width");
    s_heightProperty = length(u"Height");
    s_minWidthProperty = length(u"MinWidth");
    s_minHeightProperty = length(u"MinHeight");
    s_maxWidthProperty = length(u"MaxWidth");
    s_maxHeightProperty = length(u"MaxHeight");
    s_tagProperty = Property::Register(u"Tag", CUTKMarkupObject::GetClassType(), owner);
}

void CUTKMarkupFrameworkElement::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                                   CUTKMarkupObject* oldValue,
                                                   CUTKMarkupObject* newValue)
{
    CUTKMarkupUIElement::OnPropertyChanged(property, oldValue, newValue);
    // Conditions test the effective value: a property back at its default has no new value.
    UpdateTriggers(property, GetValue(property));
    const CUTKMarkupPropertyMetadata* metadata = property->GetMetadata();
    // Without metadata, as for Tag, there is nothing to invalidate, but the triggers have already
    // been updated by now.
    if (metadata == nullptr) {
        return;
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsMeasure)) {
        InvalidateMeasure();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsArrange)) {
        InvalidateArrange();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsRender)) {
        InvalidateVisual();
    }
}

int CUTKMarkupFrameworkElement::GetIntValue(const CUTKMarkupDependencyProperty* property,
                                            int unset) const
{
    const auto* value = static_cast<const CUTKMarkupInt*>(GetValue(property));
    return value != nullptr ? value->GetValue() : unset;
}

int CUTKMarkupFrameworkElement::GetHorizontalAlignment() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_horizontalAlignmentProperty));
    return value != nullptr ? value->GetValue() : HStretch;
}

int CUTKMarkupFrameworkElement::GetVerticalAlignment() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_verticalAlignmentProperty));
    return value != nullptr ? value->GetValue() : VStretch;
}

const CUTKMarkupThickness* CUTKMarkupFrameworkElement::GetMargin() const
{
    // The shared zero margin lets callers use the result without a null test.
    static const CUTKMarkupThickness kZero;
    const auto* margin = static_cast<const CUTKMarkupThickness*>(GetValue(s_marginProperty));
    return margin != nullptr ? margin : &kZero;
}

void CUTKMarkupFrameworkElement::UpdateLimits()
{
    // A negative length means nothing sensible here; as 0 no negative size reaches the
    // overrides.
    const auto read = [this](const CUTKMarkupDependencyProperty* property, int unset) {
        return MarkupMax(0, GetIntValue(property, unset));
    };
    const auto limit = [&](const CUTKMarkupDependencyProperty* size,
                           const CUTKMarkupDependencyProperty* minimum,
                           const CUTKMarkupDependencyProperty* maximum, int* outMax, int* outMin) {
        // The unset marker is an ordinary int, so a size of exactly kMarkupUnbounded given in
        // markup counts as unset.
        const int explicitSize = read(size, kMarkupUnbounded);
        const bool present = explicitSize != kMarkupUnbounded;
        const int minValue = read(minimum, 0);
        // The minimum beats the maximum, and both beat the explicit size. Width 100 alone gives
        // the range 100 to 100; with MaxWidth 80 it is 80 to 80; with MinWidth 120 added it is 120
        // to 120. With none of them set it is 0 to kMarkupUnbounded.
        const int maxValue = read(maximum, kMarkupUnbounded);
        *outMax =
            MarkupMax(minValue, MarkupMin(present ? explicitSize : kMarkupUnbounded, maxValue));
        *outMin = MarkupMax(minValue, MarkupMin(*outMax, present ? explicitSize : 0));
    };
    limit(s_heightProperty, s_minHeightProperty, s_maxHeightProperty, &m_limits.maxHeight,
          &m_limits.minHeight);
    limit(s_widthProperty, s_minWidthProperty, s_maxWidthProperty, &m_limits.maxWidth,
          &m_limits.minWidth);
}

MarkupSize CUTKMarkupFrameworkElement::MeasureCore(CUTKMarkupDrawingContext* dc, int availableWidth,
                                                   int availableHeight)
{
    const CUTKMarkupThickness* margin = GetMargin();
    const int marginW = MarkupAdd(margin->GetLeft(), margin->GetRight());
    const int marginH = MarkupAdd(margin->GetTop(), margin->GetBottom());
    // This must come before the clamping below. ArrangeCore and GetLayoutClip reuse the same
    // limits without refreshing them.
    UpdateLimits();
    // With 100 available, a margin sum of 20 and Width 50, the override is offered 50; without the
    // Width it is offered 80.
    const int w = Clamp(Deflate(availableWidth, marginW), m_limits.minWidth, m_limits.maxWidth);
    const int h = Clamp(Deflate(availableHeight, marginH), m_limits.minHeight, m_limits.maxHeight);

    const MarkupSize content = MeasureOverride(dc, w, h);
    int cw = MarkupMax(content.cx, m_limits.minWidth);
    int ch = MarkupMax(content.cy, m_limits.minHeight);
    // The size is kept before the cuts below, since ArrangeCore lays the content out at this size
    // and clips it rather than squeezing it.
    const int unclippedW = cw;
    const int unclippedH = ch;
    bool clipped = false;
    if (cw > m_limits.maxWidth) {
        cw = m_limits.maxWidth;
        clipped = true;
    }
    if (ch > m_limits.maxHeight) {
        ch = m_limits.maxHeight;
        clipped = true;
    }
    int dw = MarkupAdd(cw, marginW);
    int dh = MarkupAdd(ch, marginH);
    // The reported size never exceeds what was offered. With 100 available, a margin sum of 20 and
    // content of 150, the sum 170 is cut to 100 and 150 is kept as the unclipped width.
    if (dw > availableWidth) {
        dw = availableWidth;
        clipped = true;
    }
    if (dh > availableHeight) {
        dh = availableHeight;
        clipped = true;
    }
    // ArrangeCore can raise m_bNeedsClip but does not lower it, so the flag is reset here,
    // together with the stored size.
    m_bNeedsClip = false;
    m_bUnclippedValid = false;
    if (clipped || dw < 0 || dh < 0) {
        m_bNeedsClip = true;
        m_bUnclippedValid = true;
        m_unclippedWidth = unclippedW;
        m_unclippedHeight = unclippedH;
    }
    // Negative margins can outweigh the content; the desired size is then 0, and the clip flag set
    // above records it.
    return MarkupSize{MarkupMax(0, dw), MarkupMax(0, dh)};
}

void CUTKMarkupFrameworkElement::ArrangeCore(const MarkupRect& rect)
{
    const CUTKMarkupThickness* margin = GetMargin();
    const int marginW = MarkupAdd(margin->GetLeft(), margin->GetRight());
    const int marginH = MarkupAdd(margin->GetTop(), margin->GetBottom());
    const int finalW = MarkupSub(rect.right, rect.left);
    const int finalH = MarkupSub(rect.bottom, rect.top);
    const int clientW = MarkupMax(0, MarkupSub(finalW, marginW));
    const int clientH = MarkupMax(0, MarkupSub(finalH, marginH));
    int aw = clientW;
    int ah = clientH;

    int uw = m_unclippedWidth;
    int uh = m_unclippedHeight;
    // When nothing was cut, the desired size still holds the whole content, so taking off the
    // margin gives the content size back.
    if (!m_bUnclippedValid) {
        uw = MarkupMax(0, MarkupSub(GetDesiredSize().cx, marginW));
        uh = MarkupMax(0, MarkupSub(GetDesiredSize().cy, marginH));
    }
    // Content is not arranged smaller than it measured; a slot that is too small leads to a clip
    // instead.
    if (aw < uw) {
        m_bNeedsClip = true;
        aw = uw;
    }
    if (ah < uh) {
        m_bNeedsClip = true;
        ah = uh;
    }
    // Only a stretched element takes the whole slot. With a client width of 200 and content of 50,
    // Center gets 50 and Stretch gets 200.
    if (GetHorizontalAlignment() != HStretch) {
        aw = uw;
    }
    if (GetVerticalAlignment() != VStretch) {
        ah = uh;
    }
    // The maximum limits stretching but does not go below the content size. With a client width of
    // 200 and MaxWidth 100, content of 60 is arranged at 100, while content that measured 150 is
    // arranged at 150 and clipped.
    const int effMaxW = MarkupMax(uw, m_limits.maxWidth);
    if (effMaxW < aw) {
        m_bNeedsClip = true;
        aw = effMaxW;
    }
    const int effMaxH = MarkupMax(uh, m_limits.maxHeight);
    if (effMaxH < ah) {
        m_bNeedsClip = true;
        ah = effMaxH;
    }

    // The override may use another size than it was offered, so the render size and the alignment
    // below work from its answer.
    const MarkupSize used = ArrangeOverride(aw, ah);
    SetRenderSize(used.cx, used.cy);
    // Alignment counts only the part within the maximum, because the rest is clipped away.
    const int inkW = MarkupMin(used.cx, m_limits.maxWidth);
    const int inkH = MarkupMin(used.cy, m_limits.maxHeight);
    if (inkW < used.cx || inkH < used.cy || clientW < inkW || clientH < inkH) {
        m_bNeedsClip = true;
    }
    const MarkupPoint offset = ComputeAlignmentOffset(clientW, clientH, inkW, inkH);
    // The offset is measured from where the slot's own origin lies. With the slot at 10, a left
    // margin of 5, a client width of 100 and 40 centred in it, x is 10 + 5 + 30 = 45.
    SetVisualOffset(MarkupAdd(MarkupAdd(rect.left, margin->GetLeft()), offset.x),
                    MarkupAdd(MarkupAdd(rect.top, margin->GetTop()), offset.y));
}

MarkupPoint CUTKMarkupFrameworkElement::ComputeAlignmentOffset(int clientWidth, int clientHeight,
                                                               int inkWidth, int inkHeight) const
{
    int horizontal = GetHorizontalAlignment();
    // Stretched content that does not fit starts at the near edge, so its beginning stays visible.
    // Center keeps its negative offset: 80 in a client width of 50 gives -15.
    if (horizontal == HStretch && clientWidth < inkWidth) {
        horizontal = Left;
    }
    int vertical = GetVerticalAlignment();
    if (vertical == VStretch && clientHeight < inkHeight) {
        vertical = Top;
    }
    // The spare can exceed 32 bits' range before it is halved.
    const long long spareX = static_cast<long long>(clientWidth) - inkWidth;
    const long long spareY = static_cast<long long>(clientHeight) - inkHeight;
    MarkupPoint offset;
    // Stretch can leave spare room when a maximum holds the element back; it is then centred.
    if (horizontal == HCenter || horizontal == HStretch) {
        offset.x = MarkupSaturate(spareX / 2);
    } else if (horizontal == Right) {
        offset.x = MarkupSaturate(spareX);
    }
    if (vertical == VCenter || vertical == VStretch) {
        offset.y = MarkupSaturate(spareY / 2);
    } else if (vertical == Bottom) {
        offset.y = MarkupSaturate(spareY);
    }
    return offset;
}

bool CUTKMarkupFrameworkElement::GetLayoutClip(MarkupRect* clip)
{
    // A clip supplied by the base class takes precedence, and the rules below are not applied.
    if (CUTKMarkupUIElement::GetLayoutClip(clip)) {
        return true;
    }
    const auto* bounds = static_cast<const CUTKMarkupBool*>(GetValue(s_clipToBoundsProperty));
    const bool clipToBounds = bounds != nullptr && bounds->GetValue();
    if (!clipToBounds && !m_bNeedsClip) {
        return false;
    }
    const MarkupSize& render = GetRenderSize();
    // Without a maximum the render size stands in, so that side cannot call for a local clip by
    // itself.
    const int maxClipW = m_limits.maxWidth == kMarkupUnbounded ? render.cx : m_limits.maxWidth;
    const int maxClipH = m_limits.maxHeight == kMarkupUnbounded ? render.cy : m_limits.maxHeight;
    const bool clipLocally = clipToBounds || maxClipW < render.cx || maxClipH < render.cy;

    const CUTKMarkupThickness* margin = GetMargin();
    const MarkupRect& slot = GetFinalRect();
    // These sizes must be worked out as in ArrangeCore, or the offset below would not match the
    // one the element was placed with.
    const int inkW = MarkupMin(render.cx, m_limits.maxWidth);
    const int inkH = MarkupMin(render.cy, m_limits.maxHeight);
    const int clientW = MarkupMax(0, MarkupSub(MarkupSub(slot.right, slot.left),
                                               MarkupAdd(margin->GetLeft(), margin->GetRight())));
    const int clientH = MarkupMax(0, MarkupSub(MarkupSub(slot.bottom, slot.top),
                                               MarkupAdd(margin->GetTop(), margin->GetBottom())));
    const bool clipToSlot = clipToBounds || clientW < inkW || clientH < inkH;

    const MarkupRect local{0, 0, maxClipW, maxClipH};
    if (clipLocally && !clipToSlot) {
        *clip = local;
        return true;
    }
    if (!clipLocally && !clipToSlot) {
        return false;
    }
    // The slot is moved into the element's own coordinates by taking off the offset. For 80
    // centred in 50 the offset is -15, so the visible part runs from 15 to 65.
    const MarkupPoint offset = ComputeAlignmentOffset(clientW, clientH, inkW, inkH);
    MarkupRect slotClip{MarkupSub(0, offset.x), MarkupSub(0, offset.y),
                        MarkupSub(clientW, offset.x), MarkupSub(clientH, offset.y)};
    if (clipLocally) {
        MarkupRect both;
        // With no overlap the clip becomes an empty rectangle and true is still returned; false
        // would mean that no clip applies.
        if (!MarkupIntersectRect(&both, slotClip, local)) {
            both = MarkupRect{};
        }
        slotClip = both;
    }
    *clip = slotClip;
    return true;
}

MarkupSize CUTKMarkupFrameworkElement::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/,
                                                       int /*availableWidth*/,
                                                       int /*availableHeight*/)
{
    // With no content of its own, the element gets its size from the limits and margins: Width 50
    // and a margin sum of 10 give a desired width of 60 when there is room.
    return MarkupSize{};
}

MarkupSize CUTKMarkupFrameworkElement::ArrangeOverride(int finalWidth, int finalHeight)
{
    // Using all that was offered makes the render size equal to the size ArrangeCore chose.
    return MarkupSize{finalWidth, finalHeight};
}
