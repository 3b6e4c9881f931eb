// The toggle button: its states, the order a click moves through them and the events raised
// on every change.
#include "toolkit/markup/controls/CUTKMarkupToggleButton.h"

#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps the button's state as an enum number in the IsChecked property and turns each change of it
// into a routed event. A click runs OnToggle, which works out the next state and only stores it
// through SetIsChecked. The events come from the property's change callback, OnIsCheckedChanged,
// which picks one of three overridable methods, so a state set from code takes the same path as a
// click. The static event and property pointers are null until RegisterProperties fills them, so
// it has to run before any state is read or written.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupToggleButton, CUTKMarkupButtonBase, nullptr,
                      &CUTKMarkupToggleButton::RegisterProperties)

CUTKMarkupRoutedEvent* CUTKMarkupToggleButton::s_checkedEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupToggleButton::s_uncheckedEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupToggleButton::s_indeterminateEvent = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupToggleButton::s_isCheckedProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupToggleButton::s_isThreeStateProperty = nullptr;

namespace {

// Works from the new value alone: 1 is checked, 0 is unchecked and any other number, such as 2, is
// indeterminate. A null value or one that is no enum counts as 0, the same rule as in
// GetIsChecked.
void OnIsCheckedChanged(CUTKMarkupObject* object, const CUTKMarkupPropertyChangedEventArgs& args)
{
    auto* button = MarkupCast<CUTKMarkupToggleButton>(object);
    if (button == nullptr) {
        return;
    }
    const auto* value = MarkupCast<CUTKMarkupEnum>(args.m_pNewValue);
    const int state = value != nullptr ? value->GetValue() : 0;
    const CUTKMarkupRoutedEvent* event = state == 1   ? CUTKMarkupToggleButton::s_checkedEvent
                                         : state != 0 ? CUTKMarkupToggleButton::s_indeterminateEvent
                                                      : CUTKMarkupToggleButton::s_uncheckedEvent;
    // A handler may release the tree that holds the button.
    const CUTKRef<CUTKMarkupToggleButton> held = UTKHoldRef(button);
    const auto eventArgs = UTKAdoptRef(new CUTKMarkupRoutedEventArgs(event, button));
    // The virtual methods raise the event, not this callback, so a derived class can act before or
    // after it. An override that doesn't call the base method leaves the event unraised.
    if (state == 1) {
        button->OnChecked(eventArgs);
    } else if (state != 0) {
        button->OnIndeterminate(eventArgs);
    } else {
        button->OnUnchecked(eventArgs);
    }
}

}  // namespace

// Null means the value was not converted, which includes a value that is no string. It differs
// from "False", which gives an enum object holding 0.
CUTKMarkupObject* MarkupConvertIsChecked(CUTKMarkupBuilder* /*builder*/, CUTKMarkupObject* value)
{
    const auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t length = static_cast<std::size_t>(text->GetLength());
    if (MarkupStrEqualNoCase(text->GetText(), length, "True")) {
        return CUTKMarkupEnum::CreateValue(1);
    }
    if (MarkupStrEqualNoCase(text->GetText(), length, "False")) {
        return CUTKMarkupEnum::CreateValue(0);
    }
    if (length == 0) {
        return CUTKMarkupEnum::CreateValue(2);
    }
    return nullptr;
}

void CUTKMarkupToggleButton::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    CUTKMarkupType* self = GetClassType();
    s_checkedEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(
        u"Checked", CUTKMarkupRoutedEvent::Bubble, self);
    s_uncheckedEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(
        u"Unchecked", CUTKMarkupRoutedEvent::Bubble, self);
    s_indeterminateEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(
        u"Indeterminate", CUTKMarkupRoutedEvent::Bubble, self);
    // The default is an enum object of 0, so a button starts unchecked.
    s_isCheckedProperty = CUTKMarkupDependencyProperty::Register(
        u"IsChecked", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(CUTKMarkupEnum::CreateValue(0), &MarkupConvertIsChecked, &OnIsCheckedChanged,
                     Metadata::AffectsRender));
    // Has no change callback: turning IsThreeState off leaves a button in state 2 there until
    // something sets IsChecked.
    s_isThreeStateProperty = CUTKMarkupDependencyProperty::Register(
        u"IsThreeState", CUTKMarkupBool::GetClassType(), self,
        new Metadata(CUTKMarkupBool::CreateFalseValue(), Metadata::AffectsRender));
}

int CUTKMarkupToggleButton::GetIsChecked() const
{
    const auto* value = MarkupCast<CUTKMarkupEnum>(GetValue(s_isCheckedProperty));
    return value != nullptr ? value->GetValue() : 0;
}

// The number is not checked against CheckState or IsThreeState, so code can set 2 on a two-state
// button.
void CUTKMarkupToggleButton::SetIsChecked(int state)
{
    SetValue(s_isCheckedProperty, CUTKMarkupEnum::CreateValue(state));
}

bool CUTKMarkupToggleButton::IsThreeState() const
{
    const auto* value = MarkupCast<CUTKMarkupBool>(GetValue(s_isThreeStateProperty));
    return value != nullptr && value->GetValue();
}

void CUTKMarkupToggleButton::OnClick()
{
    // Toggling comes first so that whatever the base class does for the click finds the new state.
    OnToggle();
    CUTKMarkupButtonBase::OnClick();
}

void CUTKMarkupToggleButton::OnToggle()
{
    // With IsThreeState the cycle is 0, 1, 2, 0; without it, 0, 1, 0.
    switch (GetIsChecked()) {
    case Checked:
        SetIsChecked(IsThreeState() ? Indeterminate : Unchecked);
        break;
    case Unchecked:
        SetIsChecked(Checked);
        break;
    // Takes Indeterminate and any number outside the enum back to 0, whatever IsThreeState says.
    default:
        SetIsChecked(Unchecked);
        break;
    }
}

void CUTKMarkupToggleButton::OnChecked(CUTKMarkupRoutedEventArgs* args)
{
    RaiseEvent(args);
}

void CUTKMarkupToggleButton::OnUnchecked(CUTKMarkupRoutedEventArgs* args)
{
    RaiseEvent(args);
}

void CUTKMarkupToggleButton::OnIndeterminate(CUTKMarkupRoutedEventArgs* args)
{
    RaiseEvent(args);
}
