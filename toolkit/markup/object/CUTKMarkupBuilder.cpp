// Value conversion and property lookup for the objects of a tree being built: a value goes
// through the property's converter, else through a fresh object of the property's type, and
// one neither converts is an error naming the attribute; "Owner.Name" finds an attached
// property on its owner's type.
#include "toolkit/markup/object/CUTKMarkupBuilder.h"

#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupPropertyMetadata.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <string_view>

CUTKMarkupObject* CUTKMarkupBuilder::ConvertValue(CUTKMarkupDependencyProperty* property,
                                                  CUTKMarkupObject* value)
{
    CUTKMarkupPropertyMetadata* metadata = property->GetMetadata();
    if (metadata != nullptr && metadata->GetConverter() != nullptr) {
        if (CUTKMarkupObject* converted = metadata->GetConverter()(this, value)) {
            return converted;
        }
    }
    CUTKMarkupType* valueType = property->GetValueType();
    CUTKMarkupContextBase* context = GetContext();
    CUTKMarkupObject* instance =
        context != nullptr ? context->CreateMarkupObject(valueType) : valueType->CreateInstance();
    if (instance != nullptr) {
        const CUTKRef<CUTKMarkupObject> held(instance, kAdoptRef);
        if (CUTKMarkupObject* converted = instance->ConvertFrom(this, value)) {
            return converted;
        }
    }
    MarkupThrowError(u"Cannot convert string in attribute '%ls' to object of type '%ls'",
                     {property->GetName(), valueType->GetTypeName()});
}

CUTKMarkupDependencyProperty* CUTKMarkupBuilder::FindPropertyByName(const CUTKMarkupType* type,
                                                                     const char16_t* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    const std::u16string_view text = name;
    const std::size_t dot = text.find(u'.');
    if (dot == std::u16string_view::npos) {
        return CUTKMarkupDependencyProperty::FindProperty(type, text);
    }
    CUTKMarkupType* owner = CUTKMarkupType::FindType(text.substr(0, dot));
    return owner != nullptr ? CUTKMarkupDependencyProperty::FindProperty(owner, text.substr(dot + 1))
                            : nullptr;
}
