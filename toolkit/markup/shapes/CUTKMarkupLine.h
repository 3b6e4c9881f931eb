// CUTKMarkupLine: a straight line from (X1, Y1) to (X2, Y2); with a stretch its ends go to the
// edges of the render area. Hit only within half the stroke of the line.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupShape.h"

class CUTKMarkupLine : public CUTKMarkupShape {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;

    // The ends as drawn: the properties, moved to the render area's edges by a stretch.
    void GetLinePoints(MarkupPoint* start, MarkupPoint* end) const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_x1Property;
    static CUTKMarkupDependencyProperty* s_y1Property;
    static CUTKMarkupDependencyProperty* s_x2Property;
    static CUTKMarkupDependencyProperty* s_y2Property;
};
