// The polygon shape.
#include "toolkit/markup/shapes/CUTKMarkupPolygon.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"

// Measures and draws a polygon from the point list in its "Points" property. Measuring looks at
// the list's bounds only, while rendering passes the points to the drawing context, either as
// stored or as a copy scaled to the render size. Both fetch the list again through GetPoints and
// do nothing when it is not set.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPolygon, CUTKMarkupShape, u"Polygon",
                      &CUTKMarkupPolygon::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupPolygon::s_pointsProperty = nullptr;

void CUTKMarkupPolygon::RegisterProperties()
{
    // The points decide the measured size, so a change affects measure, not just render as with
    // the brushes of the base.
    s_pointsProperty = CUTKMarkupDependencyProperty::Register(
        u"Points", CUTKMarkupPointCollection::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupPointCollection* CUTKMarkupPolygon::GetPoints() const
{
    return MarkupCast<CUTKMarkupPointCollection>(GetValue(s_pointsProperty));
}

MarkupSize CUTKMarkupPolygon::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                              int availableHeight)
{
    const CUTKMarkupPointCollection* points = GetPoints();
    if (points == nullptr) {
        return MarkupSize{};
    }
    // The size counts from the origin, because unstretched points are drawn at their own
    // coordinates: bounds of (10, 10, 30, 20) ask for 30 by 20.
    return ApplyStretch(BoundsExtent(points->GetBounds()), availableWidth, availableHeight);
}

void CUTKMarkupPolygon::OnRender(CUTKMarkupDrawingContext* dc)
{
    CUTKMarkupBrush* fill = GetFill();
    CUTKMarkupBrush* stroke = GetStroke();
    const CUTKMarkupPointCollection* points = GetPoints();
    // One brush is enough to draw; the missing one is passed on as null.
    if (points == nullptr || (fill == nullptr && stroke == nullptr)) {
        return;
    }
    const int thickness = GetStrokeThicknessUsed();
    if (GetStretch() == StretchNone) {
        dc->Polygon(points->GetPoints(), points->GetCount(), thickness, stroke, fill);
        return;
    }
    // The scaled copy is a named local because the draw call below reads through a pointer into
    // it.
    const std::vector<MarkupPoint> stretched =
        points->Stretched(GetRenderSize().cx, GetRenderSize().cy);
    dc->Polygon(stretched.data(), static_cast<int>(stretched.size()), thickness, stroke, fill);
}
