// CUTKMarkupStackPanel: children in one column (the default) or one row.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

// Measures the children and then places them in order, reading the direction from a registered
// property in each pass.
class CUTKMarkupStackPanel : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    // GetOrientation returns plain ints, so the stored enum values must follow this numbering.
    enum Orientation { Horizontal = 0, Vertical = 1 };

    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;
    int GetOrientation() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_orientationProperty;
};
