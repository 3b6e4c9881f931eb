// The path shape.
#include "toolkit/markup/shapes/CUTKMarkupPath.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"

// Shows a path geometry as an element: it is measured by the extent of the geometry's bounds and
// drawn with the fill and stroke from the shape base. Without a stretch the figures are drawn at
// their own coordinates; with one, each render makes a temporary copy scaled to the render size
// and leaves the shared geometry unchanged.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPath, CUTKMarkupShape, u"Path", &CUTKMarkupPath::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupPath::s_dataProperty = nullptr;

void CUTKMarkupPath::RegisterProperties()
{
    s_dataProperty = CUTKMarkupDependencyProperty::Register(
        u"Data", CUTKMarkupPathGeometry::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupPathGeometry* CUTKMarkupPath::GetData() const
{
    return MarkupCast<CUTKMarkupPathGeometry>(GetValue(s_dataProperty));
}

MarkupSize CUTKMarkupPath::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                           int availableHeight)
{
    const CUTKMarkupPathGeometry* data = GetData();
    if (data == nullptr) {
        return MarkupSize{};
    }
    return ApplyStretch(BoundsExtent(data->GetBounds()), availableWidth, availableHeight);
}

void CUTKMarkupPath::OnRender(CUTKMarkupDrawingContext* dc)
{
    CUTKMarkupPathGeometry* data = GetData();
    CUTKMarkupBrush* fill = GetFill();
    CUTKMarkupBrush* stroke = GetStroke();
    // Either brush alone is enough to draw; the other is then passed on as null.
    if (data == nullptr || (fill == nullptr && stroke == nullptr)) {
        return;
    }
    const int thickness = GetStrokeThicknessUsed();
    if (GetStretch() == StretchNone) {
        dc->DrawPath(data->GetFigures(), thickness, stroke, fill);
        return;
    }
    // GetFigures returns only a view into the copy's point lists, so this reference must stay
    // alive until DrawPath has returned. Adopting takes over the one reference that StretchedCopy
    // hands out, and the copy is released at the end of the scope.
    const auto stretched =
        UTKAdoptRef(data->StretchedCopy(GetRenderSize().cx, GetRenderSize().cy));
    dc->DrawPath(stretched->GetFigures(), thickness, stroke, fill);
}
