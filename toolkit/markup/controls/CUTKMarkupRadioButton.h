// CUTKMarkupRadioButton: the radio button of markup ("RadioButton"). A click always checks
// it; checking it unchecks the other radio buttons with the same visual parent, which makes
// each panel one group (there are no group names).
#pragma once

#include "toolkit/markup/controls/CUTKMarkupToggleButton.h"

class CUTKMarkupRadioButton : public CUTKMarkupToggleButton {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    void OnRenderFocusVisual(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;
    void OnToggle() override;
    void OnChecked(CUTKMarkupRoutedEventArgs* args) override;

    // The visual-styles state of the glyph (part 2 of "BUTTON").
    int GetThemeState() const;
    // The DrawFrameControl state flags of the classic glyph (DFCS_*), kind DFC_BUTTON.
    unsigned GetClassicState() const;
};
