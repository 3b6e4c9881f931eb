// Setters and the setter collection.
#include "toolkit/markup/elements/CUTKMarkupSetter.h"

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Stores the property and value of a setter as dependency properties, so markup can fill them in
// like other attributes. The collection accepts setters only. The constructor and getters use the
// static descriptors, which are null until RegisterProperties has run.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupSetter, CUTKMarkupObject, u"Setter",
                      &CUTKMarkupSetter::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupSetterColection, CUTKMarkupCollection, nullptr, nullptr)

CUTKMarkupDependencyProperty* CUTKMarkupSetter::s_propertyProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupSetter::s_valueProperty = nullptr;

void CUTKMarkupSetter::RegisterProperties()
{
    s_propertyProperty = CUTKMarkupDependencyProperty::Register(
        u"Property", CUTKMarkupObject::GetClassType(), GetClassType());
    s_valueProperty = CUTKMarkupDependencyProperty::Register(
        u"Value", CUTKMarkupObject::GetClassType(), GetClassType());
}

CUTKMarkupSetter::CUTKMarkupSetter(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value)
{
    // The two calls differ in ownership: the property descriptor is shared, while the caller's
    // reference to the value is given up.
    ShareValue(s_propertyProperty, property);
    SetValue(s_valueProperty, value);
}

CUTKMarkupDependencyProperty* CUTKMarkupSetter::GetSetterProperty() const
{
    // Gives null while the property is still the text that names it, so callers must allow for an
    // unresolved setter.
    return MarkupCast<CUTKMarkupDependencyProperty>(GetValue(s_propertyProperty));
}

CUTKMarkupObject* CUTKMarkupSetter::GetSetterValue() const
{
    return GetValue(s_valueProperty);
}

CUTKMarkupSetterColection::CUTKMarkupSetterColection() noexcept
{
    // GetSetter casts without a check and depends on this item type.
    SetItemType(CUTKMarkupSetter::GetClassType());
}

CUTKMarkupSetter* CUTKMarkupSetterColection::GetSetter(int index) const
{
    return static_cast<CUTKMarkupSetter*>(GetItem(index));
}
