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
#include "toolkit/markup/CUTKMarkupImage.h"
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
// Shapes and their values.
#include "toolkit/markup/CUTKMarkupEllipse.h"
#include "toolkit/markup/CUTKMarkupLine.h"
#include "toolkit/markup/CUTKMarkupPath.h"
#include "toolkit/markup/CUTKMarkupPathGeometry.h"
#include "toolkit/markup/CUTKMarkupPointCollection.h"
#include "toolkit/markup/CUTKMarkupPolygon.h"
#include "toolkit/markup/CUTKMarkupPolyline.h"
#include "toolkit/markup/CUTKMarkupRectangle.h"
#include "toolkit/markup/CUTKMarkupShape.h"
// Layout: grid, border, canvas and page.
#include "toolkit/markup/CUTKMarkupBorder.h"
#include "toolkit/markup/CUTKMarkupCanvas.h"
#include "toolkit/markup/CUTKMarkupDefinitionCollection.h"
#include "toolkit/markup/CUTKMarkupGrid.h"
#include "toolkit/markup/CUTKMarkupGridLength.h"
#include "toolkit/markup/CUTKMarkupPage.h"
// Text elements and the text block.
#include "toolkit/markup/CUTKMarkupHyperlink.h"
#include "toolkit/markup/CUTKMarkupInline.h"
#include "toolkit/markup/CUTKMarkupInlineUIContainer.h"
#include "toolkit/markup/CUTKMarkupRun.h"
#include "toolkit/markup/CUTKMarkupSpan.h"
#include "toolkit/markup/CUTKMarkupTextBlock.h"
#include "toolkit/markup/CUTKMarkupTextElement.h"

void MarkupEnsureTypeList()
{
    static const bool entered = [] {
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
            // Shapes and their values.
            &CUTKMarkupPointCollection::GetClassType,
            &CUTKMarkupPathGeometry::GetClassType,
            &CUTKMarkupShape::GetClassType,
            &CUTKMarkupRectangle::GetClassType,
            &CUTKMarkupEllipse::GetClassType,
            &CUTKMarkupLine::GetClassType,
            &CUTKMarkupPolyline::GetClassType,
            &CUTKMarkupPolygon::GetClassType,
            &CUTKMarkupPath::GetClassType,
            // devices and pictures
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
            // devices and pictures
            &CUTKMarkupImage::GetClassType,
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
        for (auto type : types) {
            type();
        }
        return true;
    }();
    (void)entered;
}
