// The polyline shape.
#include "toolkit/markup/shapes/CUTKMarkupPolyline.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"

// Measures and draws a line through the point list in its "Points" property, using the stroke and
// never the fill. Measuring starts from the list's bounds, gives a flat figure some thickness and
// then applies the stretch. Rendering passes on the stored points, or a copy scaled to the render
// size when a stretch is set.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPolyline, CUTKMarkupShape, u"Polyline",
                      &CUTKMarkupPolyline::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupPolyline::s_pointsProperty = nullptr;

void CUTKMarkupPolyline::RegisterProperties()
{
    s_pointsProperty = CUTKMarkupDependencyProperty::Register(
        u"Points", CUTKMarkupPointCollection::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupPointCollection* CUTKMarkupPolyline::GetPoints() const
{
    return MarkupCast<CUTKMarkupPointCollection>(GetValue(s_pointsProperty));
}

MarkupSize CUTKMarkupPolyline::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                               int availableHeight)
{
    const CUTKMarkupPointCollection* points = GetPoints();
    if (points == nullptr) {
        return MarkupSize{};
    }
    MarkupSize size = BoundsExtent(points->GetBounds());
    // Without a stroke nothing is drawn, so a flat side stays 0. With a thickness of 3, "0,0 10,0"
    // measures 10 by 2. The line "0,5 10,5" already has a height of 5 from the origin and is not
    // changed.
    if (GetStroke() != nullptr) {
        // A straight run along an axis is as thick as half its stroke, rounded up.
        const int half = HalfStroke(GetStrokeThicknessUsed());
        if (size.cx == 0) {
            size.cx = half;
        }
        if (size.cy == 0) {
            size.cy = half;
        }
    }
    // The stretch comes last, so a bounded available side also replaces the half stroke set above.
    return ApplyStretch(size, availableWidth, availableHeight);
}

void CUTKMarkupPolyline::OnRender(CUTKMarkupDrawingContext* dc)
{
    CUTKMarkupBrush* stroke = GetStroke();
    const CUTKMarkupPointCollection* points = GetPoints();
    if (stroke == nullptr || points == nullptr) {
        return;
    }
    const int thickness = GetStrokeThicknessUsed();
    // Without a stretch the stored points are drawn directly, with no copy and no use of the
    // render size.
    if (GetStretch() == StretchNone) {
        dc->Polyline(points->GetPoints(), points->GetCount(), thickness, stroke);
        return;
    }
    const std::vector<MarkupPoint> stretched =
        points->Stretched(GetRenderSize().cx, GetRenderSize().cy);
    dc->Polyline(stretched.data(), static_cast<int>(stretched.size()), thickness, stroke);
}
