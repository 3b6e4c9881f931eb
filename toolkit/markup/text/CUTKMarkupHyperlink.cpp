// The hyperlink: press and release raise Click; its look comes from its default style.
#include "toolkit/markup/text/CUTKMarkupHyperlink.h"

#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

MARKUP_IMPLEMENT_TYPE(CUTKMarkupHyperlink, CUTKMarkupSpan, u"Hyperlink",
                      &CUTKMarkupHyperlink::RegisterProperties)

CUTKMarkupRoutedEvent* CUTKMarkupHyperlink::s_clickEvent = nullptr;

void CUTKMarkupHyperlink::RegisterProperties()
{
    CUTKMarkupType* self = GetClassType();
    // The buttons, a room above, add themselves as owners of this same event, so that one
    // handler hears links and buttons alike.
    s_clickEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"Click", CUTKMarkupRoutedEvent::Bubble, self);

    // Underlined blue with the hand cursor; red while the mouse is over the link. The value
    // types are registered first: types register in no fixed order.
    for (CUTKMarkupType* type :
         {CUTKMarkupSolidColorBrush::GetClassType(), CUTKMarkupSetter::GetClassType(),
          CUTKMarkupTrigger::GetClassType(), CUTKMarkupStyle::GetClassType()}) {
        type->EnsurePropertiesRegistered();
    }
    auto* style = new CUTKMarkupStyle();
    CUTKMarkupSetterColection* setters = style->GetSetters();
    setters->Add(new CUTKMarkupSetter(s_textDecorationsProperty, CUTKMarkupEnum::CreateValue(1)));
    setters->Add(
        new CUTKMarkupSetter(s_foregroundProperty, new CUTKMarkupSolidColorBrush(255, 0xFF0000)));
    setters->Add(new CUTKMarkupSetter(s_cursorProperty, new CUTKMarkupInt(32649)));
    auto* trigger = new CUTKMarkupTrigger(s_isMouseOverProperty, CUTKMarkupBool::CreateTrueValue());
    auto* triggerSetters = new CUTKMarkupSetterColection();
    triggerSetters->Add(
        new CUTKMarkupSetter(s_foregroundProperty, new CUTKMarkupSolidColorBrush(255, 0x0000FF)));
    trigger->SetValue(CUTKMarkupTrigger::s_settersProperty, triggerSetters);
    auto* triggers = new CUTKMarkupTriggerCollection();
    triggers->Add(trigger);
    style->SetValue(CUTKMarkupStyle::s_triggersProperty, triggers);
    CUTKMarkupStyle::SetDefaultStyle(self, style);
}

void CUTKMarkupHyperlink::OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args)
{
    m_bPressed = true;
    args->SetHandled();
}

void CUTKMarkupHyperlink::OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args)
{
    if (!m_bPressed) {
        return;
    }
    m_bPressed = false;
    OnClick();
    args->SetHandled();
}

void CUTKMarkupHyperlink::OnClick()
{
    if (s_clickEvent == nullptr) {
        return;
    }
    CUTKMarkupRoutedEventArgs args(s_clickEvent, this);
    RaiseEvent(&args);
}
