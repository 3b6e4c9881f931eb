// CUTKMarkupHyperlink: a span that raises Click when the left button is pressed and released
// over it; its default style underlines it in blue, red while the mouse is over it, with the
// hand cursor.
#pragma once

#include "toolkit/markup/text/CUTKMarkupSpan.h"

class CUTKMarkupRoutedEvent;

class CUTKMarkupHyperlink : public CUTKMarkupSpan {
    MARKUP_DECLARE_TYPE()
public:
    void OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args) override;
    void OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args) override;

    // Overridable after those of the span: raises Click with the hyperlink as its source.
    virtual void OnClick();

    bool IsPressed() const noexcept { return m_bPressed; }

    static void RegisterProperties();
    static CUTKMarkupRoutedEvent* s_clickEvent;

private:
    bool m_bPressed = false;
};
