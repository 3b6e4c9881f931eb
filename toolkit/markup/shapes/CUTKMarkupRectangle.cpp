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
        // One outline for both, the fill up to the middle of the stroke and the stroke's pen
        // along it: the fill cannot show past the stroke wherever the curve's pixels fall.
        dc->DrawBorder(0, 0, w, h, stroke, t, &radii, fill);
        return;
    }
    if (fill != nullptr) {
        // A rounded fill keeps a whole pixel or more inside the stroke's outer edge: its curve
        // half a pixel further in where the stroke's middle falls between two pixels.
        const int inset = rounded ? (t + 1) / 2 : t / 2;
        dc->FillRectangle(inset, inset, MarkupSub(w, inset), MarkupSub(h, inset), fill,
                          rounded ? &radii : nullptr);
    }
    if (t > 0) {
        const CUTKMarkupThickness thickness(t);
        dc->DrawFrame(0, 0, w, h, stroke, &thickness, rounded ? &radii : nullptr);
    }
}
