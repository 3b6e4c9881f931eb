// CUTKMarkupPath: the figures of a path geometry ("Data", from path text), filled and
// stroked; a stretch draws a copy scaled to the render area.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupShape.h"

class CUTKMarkupPathGeometry;

class CUTKMarkupPath : public CUTKMarkupShape {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;

    // Borrowed, or null when not set.
    CUTKMarkupPathGeometry* GetData() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_dataProperty;
};
