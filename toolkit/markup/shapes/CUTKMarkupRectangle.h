// CUTKMarkupRectangle: a rectangle over the render area, filled inside its stroke and framed
// by it; "RadiusX" and "RadiusY" round its corners.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupShape.h"

class CUTKMarkupRectangle : public CUTKMarkupShape {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_radiusXProperty;
    static CUTKMarkupDependencyProperty* s_radiusYProperty;
};
