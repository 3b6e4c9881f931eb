// CUTKMarkupPolyline: an open line through its points, drawn with the stroke only.
// "Points" is a point-list text; a stretch scales the points to the render area.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupShape.h"

class CUTKMarkupPointCollection;

class CUTKMarkupPolyline : public CUTKMarkupShape {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;

    // Borrowed, or null when not set.
    CUTKMarkupPointCollection* GetPoints() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_pointsProperty;
};
