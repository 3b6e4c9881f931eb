// CUTKMarkupButtonBase: what every markup button shares: a press captures the mouse, the
// pressed look follows the pointer while the button is held, and a release over the button
// raises the bubbling Click event. The buttons draw with the theme painter of the control.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupContentControl.h"

class CUTKMarkupButtonBase : public CUTKMarkupContentControl {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupButtonBase();

    void OnMouseLeave(CUTKMarkupMouseEventArgs* args) override;
    void OnMouseEnter(CUTKMarkupMouseEventArgs* args) override;
    void OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args) override;
    void OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args) override;
    void OnLostMouseCapture(CUTKMarkupMouseEventArgs* args) override;

    // Overridables after those of the content control.
    // Raises Click with the button as source.
    virtual void OnClick();

    bool IsPressed() const;
    // The input element's IsMouseOver value.
    bool IsMouseOverValue() const;
    // Whether a press that started here is in progress.
    bool IsPressInProgress() const noexcept { return m_bPressed; }
    bool IsMouseOverFlag() const noexcept { return m_bMouseOver; }

    static void RegisterProperties();
    static CUTKMarkupRoutedEvent* s_clickEvent;
    static CUTKMarkupDependencyProperty* s_isPressedProperty;

protected:
    void SetPressed(bool pressed);
    // Opens the theme class with no window (nothing is open on a system without visual
    // styles); whether the theme is now in use.
    bool OpenTheme(const wchar_t* classList);
    bool IsThemeInUse() const;
    // The check or radio glyph: the theme part in its state while the theme is in use, else
    // the classic button frame control with the state flags.
    void DrawGlyph(CUTKMarkupDrawingContext* dc, const MarkupRect& glyph, int part,
                   int themeState, unsigned classicState);

private:
    bool m_bPressed = false;
    bool m_bMouseOver = false;
};
