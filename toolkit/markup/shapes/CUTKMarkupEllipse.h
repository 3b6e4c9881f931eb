// CUTKMarkupEllipse: the ellipse inscribed in the render area; only points inside it hit.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupShape.h"

class CUTKMarkupEllipse : public CUTKMarkupShape {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
};
