// The shape base: fill, stroke and stretch, and the measure helpers of the shapes.
#include "toolkit/markup/shapes/CUTKMarkupShape.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Holds what the shapes share: the fill, stroke, thickness and stretch properties, getters that
// turn an unset value into a usable default, and the arithmetic for measuring. A derived shape
// takes its natural size from BoundsExtent, may widen it with HalfStroke, and passes it through
// ApplyStretch; one without a natural size uses GetStretchSize instead. When rendering, it reads
// the brushes and the effective thickness through the getters.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupShape, CUTKMarkupFrameworkElement, u"Shape",
                      &CUTKMarkupShape::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupShape::s_fillProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupShape::s_strokeProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupShape::s_strokeThicknessProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupShape::s_stretchProperty = nullptr;

void CUTKMarkupShape::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    s_fillProperty = CUTKMarkupDependencyProperty::Register(
        u"Fill", CUTKMarkupBrush::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsRender));
    s_strokeProperty = CUTKMarkupDependencyProperty::Register(
        u"Stroke", CUTKMarkupBrush::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsRender));
    s_strokeThicknessProperty = CUTKMarkupDependencyProperty::Register(
        u"StrokeThickness", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsRender));
    s_stretchProperty = CUTKMarkupDependencyProperty::Register(
        u"Stretch", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new Metadata(nullptr, &MarkupConvertStretch, Metadata::AffectsRender));
}

CUTKMarkupInputElement* CUTKMarkupShape::HitTestCore(int /*x*/, int /*y*/)
{
    // The coordinates are not looked at, so a shape without a fill, or a spot beside its outline,
    // is hit as well.
    return this;
}

CUTKMarkupBrush* CUTKMarkupShape::GetFill() const
{
    return MarkupCast<CUTKMarkupBrush>(GetValue(s_fillProperty));
}

CUTKMarkupBrush* CUTKMarkupShape::GetStroke() const
{
    return MarkupCast<CUTKMarkupBrush>(GetValue(s_strokeProperty));
}

int CUTKMarkupShape::GetStrokeThicknessUsed() const
{
    // The stroke is checked before the thickness, so a result above 0 also tells the caller that
    // the stroke is not null. CUTKMarkupRectangle relies on this when it draws its frame on t > 0
    // alone.
    if (GetStroke() == nullptr) {
        return 0;
    }
    const auto* thickness = MarkupCast<CUTKMarkupInt>(GetValue(s_strokeThicknessProperty));
    // A stroke brush alone is enough to get an outline.
    if (thickness == nullptr) {
        return 1;
    }
    return MarkupMax(0, thickness->GetValue());
}

int CUTKMarkupShape::GetStretch() const
{
    const auto* stretch = MarkupCast<CUTKMarkupEnum>(GetValue(s_stretchProperty));
    return stretch != nullptr ? stretch->GetValue() : StretchNone;
}

// Serves integer properties that derived shapes register, such as the radii of the rectangle.
int CUTKMarkupShape::GetIntValue(const CUTKMarkupDependencyProperty* property) const
{
    const auto* value = MarkupCast<CUTKMarkupInt>(GetValue(property));
    return value != nullptr ? value->GetValue() : 0;
}

MarkupSize CUTKMarkupShape::GetStretchSize(int availableWidth, int availableHeight) const
{
    if (GetStretch() == StretchNone) {
        return MarkupSize{};
    }
    // The unbounded marker must not be returned as if it were a length: 200 by unbounded asks for
    // 200 by 0.
    return MarkupSize{availableWidth == kMarkupUnbounded ? 0 : availableWidth,
                      availableHeight == kMarkupUnbounded ? 0 : availableHeight};
}

MarkupSize CUTKMarkupShape::ApplyStretch(MarkupSize size, int availableWidth,
                                         int availableHeight) const
{
    // The two sides are decided separately: a 30 by 20 figure offered 200 by unbounded becomes 200
    // by 20.
    if (GetStretch() != StretchNone) {
        if (availableWidth != kMarkupUnbounded) {
            size.cx = availableWidth;
        }
        if (availableHeight != kMarkupUnbounded) {
            size.cy = availableHeight;
        }
    }
    return size;
}

MarkupSize CUTKMarkupShape::BoundsExtent(const MarkupRect& bounds) noexcept
{
    // A figure right of the origin counts the gap before it, while one reaching left of it counts
    // its full extent: left 10 and right 30 give 30, left -10 and right 20 also give 30.
    return MarkupSize{MarkupMax(bounds.right, MarkupSub(bounds.right, bounds.left)),
                      MarkupMax(bounds.bottom, MarkupSub(bounds.bottom, bounds.top))};
}

int CUTKMarkupShape::HalfStroke(int thickness) noexcept
{
    // The sum is made in 64 bits because adding 1 to the largest int would overflow. A thickness
    // of 0 gives 0, 1 gives 1 and 3 gives 2.
    return static_cast<int>((static_cast<long long>(thickness) + 1) / 2);
}
