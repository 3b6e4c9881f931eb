// The content element base and the text formatting properties.
#include "toolkit/markup/text/CUTKMarkupTextElement.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Connects content elements to the property system and to the framework element that displays
// them. RegisterProperties of each class fills the static property pointers, and the formatting
// properties carry flags saying what a change affects. When a value changes, OnPropertyChanged
// reads those flags and invalidates the element found by GetHostElement, since content elements
// have no layout to redo themselves. AddFormattingOwner shares the same property objects with
// another type, so both sides use one set of definitions.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupFrameworkContentElement, CUTKMarkupInputElement,
                      u"FrameworkContentElement",
                      &CUTKMarkupFrameworkContentElement::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupTextElement, CUTKMarkupFrameworkContentElement, u"TextElement",
                      &CUTKMarkupTextElement::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupFrameworkContentElement::s_tagProperty = nullptr;
// These pointers are null until RegisterProperties has run, so code that uses them has to make
// sure of the registration first.
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_backgroundProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_foregroundProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_fontSizeProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_fontWeightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_fontFamilyProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_fontStyleProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_textDecorationsProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextElement::s_fontQualityProperty = nullptr;

void CUTKMarkupFrameworkContentElement::RegisterProperties()
{
    // The framework element's Tag, shared when the framework element has one.
    CUTKMarkupType* framework = CUTKMarkupFrameworkElement::GetClassType();
    // The framework element's own properties must exist before the lookup, or Tag would not be
    // found and s_tagProperty would stay null.
    framework->EnsurePropertiesRegistered();
    if (CUTKMarkupDependencyProperty* tag =
            CUTKMarkupDependencyProperty::FindProperty(framework, u"Tag")) {
        s_tagProperty = CUTKMarkupDependencyProperty::AddOwner(tag, GetClassType());
    }
}

// The base class runs first, then the triggers, which get the value read back through GetValue
// rather than newValue. The flags are tested one by one, so a property with several of them causes
// several invalidations. An element without a framework element above it has nothing to invalidate
// and stops early.
void CUTKMarkupFrameworkContentElement::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                                          CUTKMarkupObject* oldValue,
                                                          CUTKMarkupObject* newValue)
{
    CUTKMarkupInputElement::OnPropertyChanged(property, oldValue, newValue);
    UpdateTriggers(property, GetValue(property));
    const CUTKMarkupPropertyMetadata* metadata = property->GetMetadata();
    CUTKMarkupFrameworkElement* host = GetHostElement();
    if (metadata == nullptr || host == nullptr) {
        return;
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsMeasure)) {
        host->InvalidateMeasure();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsArrange)) {
        host->InvalidateArrange();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsRender)) {
        host->InvalidateVisual();
    }
}

CUTKMarkupInputElement* CUTKMarkupFrameworkContentElement::InputHitTest(int /*x*/, int /*y*/)
{
    return this;
}

// The search starts at the parent and passes over content elements in between: for a run inside a
// span inside a text block it returns the text block.
CUTKMarkupFrameworkElement* CUTKMarkupFrameworkContentElement::GetHostElement() const
{
    for (CUTKMarkupObject* p = GetLogicalParent(); p != nullptr; p = p->GetLogicalParent()) {
        if (auto* element = MarkupCast<CUTKMarkupFrameworkElement>(p)) {
            return element;
        }
    }
    return nullptr;
}

void CUTKMarkupTextElement::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    CUTKMarkupType* self = GetClassType();
    // Both sets inherit and differ only in the cost of a change. Brushes, decorations and font
    // quality just redraw the host, while size, weight, family and style can alter the extent of
    // the text and so need a new measure. A property put in the wrong set would leave stale line
    // breaks or cause needless layout.
    const unsigned render = Metadata::Inherits | Metadata::AffectsRender;
    const unsigned measure = Metadata::Inherits | Metadata::AffectsMeasure;
    s_backgroundProperty = CUTKMarkupDependencyProperty::Register(
        u"Background", CUTKMarkupBrush::GetClassType(), self, new Metadata(nullptr, render));
    s_foregroundProperty = CUTKMarkupDependencyProperty::Register(
        u"Foreground", CUTKMarkupBrush::GetClassType(), self, new Metadata(nullptr, render));
    s_fontSizeProperty = CUTKMarkupDependencyProperty::Register(
        u"FontSize", CUTKMarkupInt::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertSize, measure));
    s_fontWeightProperty = CUTKMarkupDependencyProperty::Register(
        u"FontWeight", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertFontWeight, measure));
    s_fontFamilyProperty = CUTKMarkupDependencyProperty::Register(
        u"FontFamily", CUTKMarkupString::GetClassType(), self, new Metadata(nullptr, measure));
    s_fontStyleProperty = CUTKMarkupDependencyProperty::Register(
        u"FontStyle", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertFontStyle, measure));
    s_textDecorationsProperty = CUTKMarkupDependencyProperty::Register(
        u"TextDecorations", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertTextDecorations, render));
    s_fontQualityProperty = CUTKMarkupDependencyProperty::Register(
        u"FontQuality", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertFontQuality, render));
}

void CUTKMarkupTextElement::AddFormattingOwner(CUTKMarkupType* type)
{
    // The list below copies the static pointers, which would still be null if this type had not
    // registered its properties yet.
    GetClassType()->EnsurePropertiesRegistered();
    for (CUTKMarkupDependencyProperty* property :
         {s_backgroundProperty, s_foregroundProperty, s_fontSizeProperty, s_fontWeightProperty,
          s_fontQualityProperty, s_fontFamilyProperty, s_fontStyleProperty,
          s_textDecorationsProperty}) {
        CUTKMarkupDependencyProperty::AddOwner(property, type);
    }
}

// The number is wrapped in a CUTKMarkupEnum because FontWeight is registered with that value type;
// the two setters below do the same for their properties. The change then takes the usual path
// through SetValue.
void CUTKMarkupTextElement::SetFontWeight(int weight)
{
    SetValue(s_fontWeightProperty, CUTKMarkupEnum::CreateValue(weight));
}

void CUTKMarkupTextElement::SetFontStyle(int style)
{
    SetValue(s_fontStyleProperty, CUTKMarkupEnum::CreateValue(style));
}

void CUTKMarkupTextElement::SetTextDecorations(int decorations)
{
    SetValue(s_textDecorationsProperty, CUTKMarkupEnum::CreateValue(decorations));
}
