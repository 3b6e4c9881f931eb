// The rectangle shape.
#include "toolkit/markup/shapes/CUTKMarkupRectangle.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <algorithm>

MARKUP_IMPLEMENT_TYPE(CUTKMarkupRectangle, CUTKMarkupShape, u"Rectangle",
                      &CUTKMarkupRectangle::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupRectangle::s_radiusXProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupRectangle::s_radiusYProperty = nullptr;

void CUTKMarkupRectangle::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    s_radiusXProperty = CUTKMarkupDependencyProperty::Register(
        u"RadiusX", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsRender));
    s_radiusYProperty = CUTKMarkupDependencyProperty::Register(
        u"RadiusY", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsRender));
}

MarkupSize CUTKMarkupRectangle::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/,
                                                int availableWidth, int availableHeight)
{
    return GetStretchSize(availableWidth, availableHeight);
}

void CUTKMarkupRectangle::OnRender(CUTKMarkupDrawingContext* dc)
{
    const int w = GetRenderSize().cx;
    const int h = GetRenderSize().cy;
    CUTKMarkupBrush* fill = GetFill();
    CUTKMarkupBrush* stroke = GetStroke();
    if (w == 0 || h == 0 || (fill == nullptr && stroke == nullptr)) {
        return;
    }
    const int t = GetStrokeThicknessUsed();
    // A radius is at most half the side inside the stroke.
    const double rx =
        std::min<double>(GetIntValue(s_radiusXProperty), (static_cast<double>(w) - t) * 0.5);
    const double ry =
        std::min<double>(GetIntValue(s_radiusYProperty), (static_cast<double>(h) - t) * 0.5);
    MarkupCornerRadii radii;
    const bool rounded = rx > 0 && ry > 0;
    if (rounded) {
        const int horizontal = MarkupLengthFromDouble(rx);
        const int vertical = MarkupLengthFromDouble(ry);
        radii = MarkupCornerRadii{{vertical, horizontal, horizontal, vertical, vertical, horizontal,
                                   horizontal, vertical}};
    }
    if (rounded && t > 0 && fill != nullptr && stroke != nullptr && fill->IsOpaque() &&
        stroke->IsOpaque()) {
        // Both as one: the stroke's pixels and the fill's inside them, from one inside.
        dc->DrawBorder(0, 0, w, h, stroke, t, &radii, fill);
        return;
    }
    if (fill != nullptr) {
        // The fill is the stroke's inside, as a border's background is: the pixels the stroke
        // leaves, so that each pixel is drawn once and a translucent stroke shows what is below
        // it, not the fill, whatever the radius.
        MarkupCornerRadii inside = radii;
        for (int& radius : inside.radii) {
            radius = MarkupMax(0, MarkupSub(radius, t / 2));
        }
        dc->FillRectangle(t, t, MarkupSub(w, t), MarkupSub(h, t), fill,
                          rounded ? &inside : nullptr);
    }
    if (t > 0) {
        const CUTKMarkupThickness thickness(t);
        dc->DrawFrame(0, 0, w, h, stroke, &thickness, rounded ? &radii : nullptr);
    }
}
