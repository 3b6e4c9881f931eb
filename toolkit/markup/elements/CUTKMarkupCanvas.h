// CUTKMarkupCanvas: a panel that places each child at its desired size by the attached
// "Left", "Top", "Right" and "Bottom" (Left over Right, Top over Bottom, else at 0). It asks
// for no space of its own.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

class CUTKMarkupCanvas : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_topProperty;
    static CUTKMarkupDependencyProperty* s_rightProperty;
    static CUTKMarkupDependencyProperty* s_leftProperty;
    static CUTKMarkupDependencyProperty* s_bottomProperty;
};
