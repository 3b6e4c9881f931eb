// Every markup class, entered into the type registry before the first lookup. Naming each
// class here also keeps its object file (and so its type) in every program that links the
// markup library. A new markup class adds one line.
#include "toolkit/markup/CUTKMarkupType.h"

#include "toolkit/markup/CUTKMarkupBool.h"
#include "toolkit/markup/CUTKMarkupBrush.h"
#include "toolkit/markup/CUTKMarkupBuilder.h"
#include "toolkit/markup/CUTKMarkupCollection.h"
#include "toolkit/markup/CUTKMarkupColor.h"
#include "toolkit/markup/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/CUTKMarkupDockPanel.h"
#include "toolkit/markup/CUTKMarkupDouble.h"
#include "toolkit/markup/CUTKMarkupEnum.h"
#include "toolkit/markup/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/CUTKMarkupGradientStop.h"
#include "toolkit/markup/CUTKMarkupInputElement.h"
#include "toolkit/markup/CUTKMarkupInt.h"
#include "toolkit/markup/CUTKMarkupKeyboardNavigation.h"
#include "toolkit/markup/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/CUTKMarkupPanel.h"
#include "toolkit/markup/CUTKMarkupPoint.h"
#include "toolkit/markup/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/CUTKMarkupSetter.h"
#include "toolkit/markup/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/CUTKMarkupStackPanel.h"
#include "toolkit/markup/CUTKMarkupString.h"
#include "toolkit/markup/CUTKMarkupStyle.h"
#include "toolkit/markup/CUTKMarkupThickness.h"
#include "toolkit/markup/CUTKMarkupTrigger.h"
#include "toolkit/markup/CUTKMarkupUIElement.h"
#include "toolkit/markup/CUTKMarkupUniformGrid.h"
#include "toolkit/markup/CUTKMarkupVisual.h"
#include "toolkit/markup/CUTKMarkupWrapPanel.h"
// Controls, buttons, scroll bars and the scroll viewer.
#include "toolkit/markup/CUTKMarkupButton.h"
#include "toolkit/markup/CUTKMarkupCheckBox.h"
#include "toolkit/markup/CUTKMarkupRadioButton.h"
#include "toolkit/markup/CUTKMarkupScrollBar.h"
#include "toolkit/markup/CUTKMarkupScrollViewer.h"

// Calls the GetClassType function of each listed markup class, once per program run, so that the
// classes are known by the time a type is looked up. The work sits in the initializer of a
// function-local static: the first call walks the table, and later calls find the static set and
// return at once. Callers may therefore call this before every lookup at little cost. Nothing is
// returned, and the types reached here are not kept in this function.
void MarkupEnsureTypeList()
{
    // The language runs this initializer once even when several threads arrive together; the
    // others wait until it is done. Coming back into this function on the same thread while it
    // runs is undefined behaviour, so no GetClassType listed below may lead to a call of
    // MarkupEnsureTypeList. If one of them throws, the static stays unset and the next call walks
    // the whole table again.
    static const bool entered = [] {
        // A table of pointers to static member functions, with its length taken from the list, so
        // a new entry needs no count changed. Building the table calls nothing; a class takes
        // effect when the loop below reaches it. The class's header must be included above, or its
        // entry does not compile.
        CUTKMarkupType* (*const types[])() = {
            &CUTKMarkupObject::GetClassType,
            &CUTKMarkupType::GetClassType,
            &CUTKMarkupDependencyProperty::GetClassType,
            &CUTKMarkupString::GetClassType,
            &CUTKMarkupInt::GetClassType,
            &CUTKMarkupDouble::GetClassType,
            &CUTKMarkupEnum::GetClassType,
            &CUTKMarkupBool::GetClassType,
            &CUTKMarkupColor::GetClassType,
            &CUTKMarkupThickness::GetClassType,
            &CUTKMarkupCollection::GetClassType,
            &CUTKMarkupInputElement::GetClassType,
            &CUTKMarkupResourceDictionary::GetClassType,
            &CUTKMarkupSetter::GetClassType,
            &CUTKMarkupSetterColection::GetClassType,
            &CUTKMarkupTrigger::GetClassType,
            &CUTKMarkupTriggerCollection::GetClassType,
            &CUTKMarkupStyle::GetClassType,
            &CUTKMarkupObjectProperty::GetClassType,
            &CUTKMarkupColorKey::GetClassType,
            &CUTKMarkupBrushKey::GetClassType,
            &CUTKMarkupBrush::GetClassType,
            &CUTKMarkupSolidColorBrush::GetClassType,
            &CUTKMarkupGradientStop::GetClassType,
            &CUTKMarkupGradientStops::GetClassType,
            &CUTKMarkupLinearGradientBrush::GetClassType,
            &CUTKMarkupPoint::GetClassType,
            &CUTKMarkupVisual::GetClassType,
            &CUTKMarkupUIElement::GetClassType,
            &CUTKMarkupFrameworkElement::GetClassType,
            &CUTKMarkupPanel::GetClassType,
            &CUTKMarkupStackPanel::GetClassType,
            &CUTKMarkupWrapPanel::GetClassType,
            &CUTKMarkupDockPanel::GetClassType,
            &CUTKMarkupUniformGrid::GetClassType,
            &CUTKMarkupKeyboardNavigation::GetClassType,
            // Controls, buttons, scroll bars and the scroll viewer.
            &CUTKMarkupControl::GetClassType,
            &CUTKMarkupContentControl::GetClassType,
            &CUTKMarkupButtonBase::GetClassType,
            &CUTKMarkupButton::GetClassType,
            &CUTKMarkupToggleButton::GetClassType,
            &CUTKMarkupCheckBox::GetClassType,
            &CUTKMarkupRadioButton::GetClassType,
            &CUTKMarkupScrollViewer::GetClassType,
            &CUTKMarkupScrollBar::GetClassType,
            &CUTKMarkupScrollBarGripper::GetClassType,
        };
        // The calls run in table order, and the returned type pointers are dropped because the
        // call itself is what matters here. A GetClassType that was already called elsewhere is
        // simply called again.
        for (auto type : types) {
            type();
        }
        // The value carries no information; the static needs one so that its initializer has
        // something to store.
        return true;
    }();
    (void)entered;
}
