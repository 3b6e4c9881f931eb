// CUTKMarkupCheckBox: the check box of markup ("CheckBox"): a 13-pixel glyph at the left,
// centred vertically, with the content 16 pixels in. The free functions below are what the
// check box and the radio button share: that layout, the glyph and the focus rectangle.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupToggleButton.h"

class CUTKMarkupCheckBox : public CUTKMarkupToggleButton {
    MARKUP_DECLARE_TYPE()
public:
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    void OnRenderFocusVisual(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    // The visual-styles state of the glyph (part 3 of "BUTTON").
    int GetThemeState() const;
    // The DrawFrameControl state flags of the classic glyph (kind DFC_BUTTON).
    unsigned GetClassicState() const;
};

// The glyph rectangle for a render height.
MarkupRect MarkupGlyphRect(int height) noexcept;
MarkupSize MarkupMeasureGlyphButton(CUTKMarkupContentControl* button,
                                    CUTKMarkupDrawingContext* dc, int availableWidth,
                                    int availableHeight);
void MarkupArrangeGlyphButton(CUTKMarkupContentControl* button, int finalWidth,
                              int finalHeight);
void MarkupRenderGlyphFocus(CUTKMarkupContentControl* button, CUTKMarkupDrawingContext* dc);
