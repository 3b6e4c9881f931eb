// Grid row and column definitions and their properties.
#include "toolkit/markup/elements/CUTKMarkupDefinitionBase.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupGridLength.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Gives a grid the length, minimum and maximum of its columns and rows, read from typed
// properties. RegisterLengths registers the same three properties for both kinds and writes them
// to that kind's static pointers, which are null until then. The three getters share one path: an
// object that is neither kind gets a fixed answer, then m_bIsColumn picks the column or the row
// property, and a null value falls back to that same fixed answer. The getters keep no copy, so
// each call reads the current value.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupDefinitionBase, CUTKMarkupObject, u"DefinitionBase", nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupColumnDefinition, CUTKMarkupDefinitionBase, u"ColumnDefinition",
                      &CUTKMarkupColumnDefinition::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupRowDefinition, CUTKMarkupDefinitionBase, u"RowDefinition",
                      &CUTKMarkupRowDefinition::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupColumnDefinition::s_widthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupColumnDefinition::s_minWidthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupColumnDefinition::s_maxWidthProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupRowDefinition::s_heightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupRowDefinition::s_minHeightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupRowDefinition::s_maxHeightProperty = nullptr;

namespace {

// Length, minimum and maximum of one kind of definition; no invalidation flags: a change
// takes effect at the grid's next measure.
void RegisterLengths(CUTKMarkupType* owner, const char16_t* length, const char16_t* minimum,
                     const char16_t* maximum, CUTKMarkupDependencyProperty** outLength,
                     CUTKMarkupDependencyProperty** outMin, CUTKMarkupDependencyProperty** outMax)
{
    using Property = CUTKMarkupDependencyProperty;
    *outLength =
        Property::Register(length, CUTKMarkupGridLength::GetClassType(), owner,
                           new CUTKMarkupPropertyMetadata(
                               new CUTKMarkupGridLength(1.0, CUTKMarkupGridLength::Star), 0));
    *outMin = Property::Register(minimum, CUTKMarkupInt::GetClassType(), owner);
    *outMax = Property::Register(maximum, CUTKMarkupInt::GetClassType(), owner);
}

}  // namespace

void CUTKMarkupColumnDefinition::RegisterProperties()
{
    // Names and pointers are matched by position, so both must stay in the order length, minimum,
    // maximum; swapping two pointers would make GetUserMinSize read the maximum.
    RegisterLengths(GetClassType(), u"Width", u"MinWidth", u"MaxWidth", &s_widthProperty,
                    &s_minWidthProperty, &s_maxWidthProperty);
}

void CUTKMarkupRowDefinition::RegisterProperties()
{
    RegisterLengths(GetClassType(), u"Height", u"MinHeight", u"MaxHeight", &s_heightProperty,
                    &s_minHeightProperty, &s_maxHeightProperty);
}

const CUTKMarkupGridLength* CUTKMarkupDefinitionBase::GetUserLength() const
{
    // One shared object serves all definitions, so the returned pointer stays valid after the call
    // and the caller does not own it.
    static const CUTKMarkupGridLength kOneStar(1.0, CUTKMarkupGridLength::Star);
    // A bare DefinitionBase has neither property: it is one star, as the default is.
    if (!IsKindOf(CUTKMarkupColumnDefinition::GetClassType()) &&
        !IsKindOf(CUTKMarkupRowDefinition::GetClassType())) {
        return &kOneStar;
    }
    const auto* length = static_cast<const CUTKMarkupGridLength*>(
        GetValue(m_bIsColumn ? CUTKMarkupColumnDefinition::s_widthProperty
                             : CUTKMarkupRowDefinition::s_heightProperty));
    return length != nullptr ? length : &kOneStar;
}

int CUTKMarkupDefinitionBase::GetUserMinSize() const
{
    // m_bIsColumn is false for a bare DefinitionBase too, so without this test it would be asked
    // for the row's property.
    if (!IsKindOf(CUTKMarkupColumnDefinition::GetClassType()) &&
        !IsKindOf(CUTKMarkupRowDefinition::GetClassType())) {
        return 0;
    }
    const auto* value = static_cast<const CUTKMarkupInt*>(
        GetValue(m_bIsColumn ? CUTKMarkupColumnDefinition::s_minWidthProperty
                             : CUTKMarkupRowDefinition::s_minHeightProperty));
    // A minimum of -5 gives 0 and one of 40 gives 40. It is not compared with the maximum here.
    return value != nullptr ? MarkupMax(0, value->GetValue()) : 0;
}

int CUTKMarkupDefinitionBase::GetUserMaxSize() const
{
    if (!IsKindOf(CUTKMarkupColumnDefinition::GetClassType()) &&
        !IsKindOf(CUTKMarkupRowDefinition::GetClassType())) {
        return kMarkupUnbounded;
    }
    const auto* value = static_cast<const CUTKMarkupInt*>(
        GetValue(m_bIsColumn ? CUTKMarkupColumnDefinition::s_maxWidthProperty
                             : CUTKMarkupRowDefinition::s_maxHeightProperty));
    // Unset means no limit, but a negative maximum means no room at all: -5 gives 0, not
    // kMarkupUnbounded.
    return value != nullptr ? MarkupMax(0, value->GetValue()) : kMarkupUnbounded;
}
