// Every markup class, entered into the type registry at the engine's start. A new markup class
// adds one line.
#include "toolkit/markup/builder/MarkupTypeList.h"

#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/controls/CUTKMarkupButton.h"
#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"
#include "toolkit/markup/controls/CUTKMarkupRadioButton.h"
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"
#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"
#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupBorder.h"
#include "toolkit/markup/elements/CUTKMarkupCanvas.h"
#include "toolkit/markup/elements/CUTKMarkupDefinitionCollection.h"
#include "toolkit/markup/elements/CUTKMarkupDockPanel.h"
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/CUTKMarkupGrid.h"
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"
#include "toolkit/markup/elements/CUTKMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/CUTKMarkupPage.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/elements/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/elements/CUTKMarkupSetter.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/elements/CUTKMarkupUniformGrid.h"
#include "toolkit/markup/elements/CUTKMarkupVisual.h"
#include "toolkit/markup/elements/CUTKMarkupWrapPanel.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupCollection.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupDouble.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupGridLength.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/shapes/CUTKMarkupEllipse.h"
#include "toolkit/markup/shapes/CUTKMarkupImage.h"
#include "toolkit/markup/shapes/CUTKMarkupLine.h"
#include "toolkit/markup/shapes/CUTKMarkupPath.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"
#include "toolkit/markup/shapes/CUTKMarkupPolygon.h"
#include "toolkit/markup/shapes/CUTKMarkupPolyline.h"
#include "toolkit/markup/shapes/CUTKMarkupRectangle.h"
#include "toolkit/markup/shapes/CUTKMarkupShape.h"
#include "toolkit/markup/text/CUTKMarkupHyperlink.h"
#include "toolkit/markup/text/CUTKMarkupInline.h"
#include "toolkit/markup/text/CUTKMarkupInlineUIContainer.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"
#include "toolkit/markup/text/CUTKMarkupSpan.h"
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"
#include "toolkit/markup/text/CUTKMarkupTextElement.h"

// Runs two passes, once in a process. The first calls the GetClassType function of each class in a
// table, which brings the type objects into being; the second has the registry go over the types
// it then holds and register their properties. The passes cannot be merged, because registering
// one class's properties may need the type of another: the button base, high in the table, asks
// for the hyperlink's type, which stands near its end. The work sits in the initialiser of a local
// static, so the language itself gives the run-once rule and no separate flag or lock is kept.
void MarkupRegisterTypes()
{
    // A local static is initialised by the first call that reaches it; a second thread arriving
    // meanwhile waits until the lambda has returned, so it cannot go on with a half-filled
    // registry. If the lambda throws, the static counts as not initialised and the next call runs
    // the whole lambda again. Code reached from inside the lambda, such as a class's property
    // registration, must not call MarkupRegisterTypes: entering the initialiser of the same static
    // again on one thread is undefined behaviour.
    static const bool registered = [] {
        // The entries are plain function pointers, so GetClassType has to be a static member that
        // takes no argument, and the header declaring the class must be included above. The array
        // takes its length from the list, so a new line needs no count changed. Take care that a
        // new class declares its own GetClassType: name lookup goes on into base classes, so
        // without one the line would still compile, but would name the base's function and leave
        // the new class out of the registry.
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
            // Shapes and their values, and the image.
            &CUTKMarkupPointCollection::GetClassType,
            &CUTKMarkupPathGeometry::GetClassType,
            &CUTKMarkupShape::GetClassType,
            &CUTKMarkupRectangle::GetClassType,
            &CUTKMarkupEllipse::GetClassType,
            &CUTKMarkupLine::GetClassType,
            &CUTKMarkupPolyline::GetClassType,
            &CUTKMarkupPolygon::GetClassType,
            &CUTKMarkupPath::GetClassType,
            &CUTKMarkupImage::GetClassType,
            // Layout: grid, border, canvas and page.
            &CUTKMarkupGridLength::GetClassType,
            &CUTKMarkupDefinitionBase::GetClassType,
            &CUTKMarkupColumnDefinition::GetClassType,
            &CUTKMarkupRowDefinition::GetClassType,
            &CUTKMarkupDefinitionCollection::GetClassType,
            &CUTKMarkupColumnDefinitionCollection::GetClassType,
            &CUTKMarkupRowDefinitionCollection::GetClassType,
            &CUTKMarkupGrid::GetClassType,
            &CUTKMarkupBorder::GetClassType,
            &CUTKMarkupCanvas::GetClassType,
            &CUTKMarkupPage::GetClassType,
            // Text elements and the text block.
            &CUTKMarkupFrameworkContentElement::GetClassType,
            &CUTKMarkupTextElement::GetClassType,
            &CUTKMarkupInline::GetClassType,
            &CUTKMarkupRun::GetClassType,
            &CUTKMarkupLineBreak::GetClassType,
            &CUTKMarkupSpan::GetClassType,
            &CUTKMarkupBold::GetClassType,
            &CUTKMarkupItalic::GetClassType,
            &CUTKMarkupUnderline::GetClassType,
            &CUTKMarkupHyperlink::GetClassType,
            &CUTKMarkupInlineUIContainer::GetClassType,
            &CUTKMarkupInlineCollection::GetClassType,
            &CUTKMarkupTextBlock::GetClassType,
        };
        // This loop has to finish before any properties are registered. With the two steps mixed,
        // a class early in the table would have its properties set up while later classes were not
        // yet entered.
        for (auto type : types) {
            // The call is made for its effect alone and the returned type pointer is dropped.
            type();
        }
        // Property registration starts only here, with the table's types in place. The order of
        // the table need not follow the dependencies between classes: a class that needs another's
        // properties first asks for them itself, as CUTKMarkupButtonBase::RegisterProperties does
        // with EnsurePropertiesRegistered on the hyperlink's type before it copies the Click
        // event.
        CUTKMarkupType::RegisterAllTypes();
        // The value has no meaning of its own; it gives the static something to be initialised
        // with, and reaching this line marks the work as done for later calls.
        return true;
    }();
    (void)registered;
}
