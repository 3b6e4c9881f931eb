// CUTKMarkupButton: the push button of markup ("Button"), drawn as the visual-styles push
// button when the application is themed, else with a background colour or the classic
// three-dimensional edges.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupButtonBase.h"

class CUTKMarkupButton : public CUTKMarkupButtonBase {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    void OnRenderFocusVisual(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;
};
