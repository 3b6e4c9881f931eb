// The ellipse shape.
#include "toolkit/markup/shapes/CUTKMarkupEllipse.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

MARKUP_IMPLEMENT_TYPE(CUTKMarkupEllipse, CUTKMarkupShape, u"Ellipse", nullptr)

MarkupSize CUTKMarkupEllipse::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                              int availableHeight)
{
    return GetStretchSize(availableWidth, availableHeight);
}

void CUTKMarkupEllipse::OnRender(CUTKMarkupDrawingContext* dc)
{
    CUTKMarkupBrush* fill = GetFill();
    CUTKMarkupBrush* stroke = GetStroke();
    if (fill == nullptr && stroke == nullptr) {
        return;
    }
    dc->DrawEllipse(0, 0, GetRenderSize().cx, GetRenderSize().cy, GetStrokeThicknessUsed(), stroke,
                    fill);
}

CUTKMarkupInputElement* CUTKMarkupEllipse::HitTestCore(int x, int y)
{
    // Whole-number halves: one pixel wide or high has a half of 0, which the test below
    // would divide by; so thin an ellipse covers its whole area, as an empty one does.
    const int rx = GetRenderSize().cx / 2;
    const int ry = GetRenderSize().cy / 2;
    if (rx <= 0 || ry <= 0) {
        return this;
    }
    const double dx = static_cast<double>(x) - rx;
    const double dy = static_cast<double>(y) - ry;
    const double sx = static_cast<double>(rx) * rx;
    const double sy = static_cast<double>(ry) * ry;
    return dy * dy / sy + dx * dx / sx <= 1.0 ? this : nullptr;
}
