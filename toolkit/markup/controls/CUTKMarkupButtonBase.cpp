// The button base: press, capture and click, and the theme the buttons draw with.
#include "toolkit/markup/controls/CUTKMarkupButtonBase.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/text/CUTKMarkupHyperlink.h"

// Turns mouse input into a pressed look and a Click. Two flags hold the facts, whether a press is
// in progress and whether the pointer is over the button, while the IsPressed and IsMouseOver
// properties hold what is shown; the two differ when the pointer is dragged off during a press.
// Button down starts the press and takes the capture; button up or a lost capture ends it through
// SetPressed, and only button up can go on to OnClick.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupButtonBase, CUTKMarkupContentControl, nullptr,
                      &CUTKMarkupButtonBase::RegisterProperties)

CUTKMarkupRoutedEvent* CUTKMarkupButtonBase::s_clickEvent = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupButtonBase::s_isPressedProperty = nullptr;

void CUTKMarkupButtonBase::RegisterProperties()
{
    CUTKMarkupType* self = GetClassType();
    // Buttons and hyperlinks raise one Click; the hyperlink, in the room below, registers it.
    CUTKMarkupHyperlink::GetClassType()->EnsurePropertiesRegistered();
    // Copied only after the hyperlink's registration has run, as the pointer would otherwise still
    // be null and Click would be raised with no event.
    s_clickEvent = CUTKMarkupHyperlink::s_clickEvent;
    CUTKMarkupDependencyProperty::AddOwner(s_clickEvent, self);
    s_isPressedProperty = CUTKMarkupDependencyProperty::Register(
        u"IsPressed", CUTKMarkupBool::GetClassType(), self,
        new CUTKMarkupPropertyMetadata(CUTKMarkupBool::CreateFalseValue(),
                                       CUTKMarkupPropertyMetadata::AffectsArrange));
}

CUTKMarkupButtonBase::CUTKMarkupButtonBase()
{
    SetValue(s_focusableProperty, CUTKMarkupBool::CreateTrueValue());
}

bool CUTKMarkupButtonBase::IsPressed() const
{
    const auto* value = MarkupCast<CUTKMarkupBool>(GetValue(s_isPressedProperty));
    // A missing value or one of another type reads as false, so clearing the property with null is
    // enough to end the pressed look.
    return value != nullptr && value->GetValue();
}

bool CUTKMarkupButtonBase::IsMouseOverValue() const
{
    const auto* value = MarkupCast<CUTKMarkupBool>(GetValue(s_isMouseOverProperty));
    return value != nullptr && value->GetValue();
}

bool CUTKMarkupButtonBase::OpenTheme(const wchar_t* classList)
{
    return GetThemePainter().OpenTheme(classList);
}

bool CUTKMarkupButtonBase::IsThemeInUse() const
{
    // Asks for the painter without making one, so the answer is false until something such as
    // OpenTheme has created it.
    const CUTKMarkupThemePainter* painter = GetThemePainterIfMade();
    return painter != nullptr && painter->IsThemeInUse();
}

void CUTKMarkupButtonBase::DrawGlyph(CUTKMarkupDrawingContext* dc, const MarkupRect& glyph,
                                     int part, int themeState, unsigned classicState)
{
    CUTKMarkupThemePainter& painter = GetThemePainter();
    if (painter.IsThemeInUse()) {
        painter.DrawThemePart(dc, part, themeState, glyph);
    } else {
        painter.DrawClassicFrame(dc, glyph, CUTKMarkupThemePainter::kFrameButton, classicState);
    }
}

void CUTKMarkupButtonBase::SetPressed(bool pressed)
{
    if (pressed) {
        if (m_bPressed) {
            return;
        }
        m_bPressed = true;
        SetValue(s_isPressedProperty, CUTKMarkupBool::CreateTrueValue());
        return;
    }
    if (!m_bPressed) {
        return;
    }
    // The flag goes first, so a further SetPressed(false) returns at once.
    m_bPressed = false;
    SetValue(s_isPressedProperty, nullptr);
    // A press that ended outside leaves the hover look of the capture behind: clear it.
    if (!m_bMouseOver) {
        if (IsMouseOverValue()) {
            SetValue(s_isMouseOverProperty, nullptr);
            InvalidateVisual();
        }
    }
}

void CUTKMarkupButtonBase::OnMouseEnter(CUTKMarkupMouseEventArgs* args)
{
    m_bMouseOver = true;
    // OnMouseLeave kept the hover value during the press, so only the pressed look has to come
    // back.
    if (m_bPressed) {
        SetValue(s_isPressedProperty, CUTKMarkupBool::CreateTrueValue());
        return;
    }
    CUTKMarkupContentControl::OnMouseEnter(args);
    InvalidateVisual();
}

void CUTKMarkupButtonBase::OnMouseLeave(CUTKMarkupMouseEventArgs* args)
{
    m_bMouseOver = false;
    // The press goes on, since the capture is still held: only the look is dropped, and coming
    // back before the release still gives a click.
    if (m_bPressed) {
        SetValue(s_isPressedProperty, nullptr);
        return;
    }
    CUTKMarkupContentControl::OnMouseLeave(args);
    InvalidateVisual();
}

void CUTKMarkupButtonBase::OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args)
{
    SetPressed(true);
    args->SetHandled();
    CaptureMouse();
}

void CUTKMarkupButtonBase::OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args)
{
    if (!m_bPressed) {
        return;
    }
    // A Click handler may release the tree that holds the button.
    const CUTKRef<CUTKMarkupButtonBase> held = UTKHoldRef(this);
    // Should this call lead to OnLostMouseCapture, the press ends there and the next line does
    // nothing. Whether to click rests on m_bMouseOver, which SetPressed does not change.
    ReleaseMouseCapture();
    SetPressed(false);
    if (m_bMouseOver) {
        OnClick();
    }
    args->SetHandled();
}

void CUTKMarkupButtonBase::OnLostMouseCapture(CUTKMarkupMouseEventArgs* /*args*/)
{
    SetPressed(false);
}

void CUTKMarkupButtonBase::OnClick()
{
    RaiseEvent(UTKAdoptRef(new CUTKMarkupRoutedEventArgs(s_clickEvent, this)));
}
