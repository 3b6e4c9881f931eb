// Triggers, the trigger collection and the active trigger list of an element.
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps a trigger's condition and its setters as property values, so markup can fill them in as it
// does for a setter. The condition uses the setter's own property objects, which registration adds
// to this type and the getters read back. The collections add typed index access for a style's
// triggers and an identity search for the list in force on one element.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupTrigger, CUTKMarkupObject, u"Trigger",
                      &CUTKMarkupTrigger::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupTriggerCollection, CUTKMarkupCollection, nullptr, nullptr)

CUTKMarkupDependencyProperty* CUTKMarkupTrigger::s_settersProperty = nullptr;

void CUTKMarkupTrigger::RegisterProperties()
{
    // "Property" and "Value" are the setter's, so a trigger resolves like a setter.
    CUTKMarkupSetter::GetClassType()->EnsurePropertiesRegistered();
    // The setter's registration has to come first, because its static property pointers are read
    // here.
    CUTKMarkupDependencyProperty::AddOwner(CUTKMarkupSetter::s_propertyProperty, GetClassType());
    CUTKMarkupDependencyProperty::AddOwner(CUTKMarkupSetter::s_valueProperty, GetClassType());
    s_settersProperty = CUTKMarkupDependencyProperty::Register(
        u"Setters", CUTKMarkupSetterColection::GetClassType(), GetClassType());
}

CUTKMarkupTrigger::CUTKMarkupTrigger(CUTKMarkupDependencyProperty* property,
                                     CUTKMarkupObject* value)
{
    // Ownership differs between the two calls: the property stays shared with its other users,
    // while the caller's reference to the value passes to the trigger.
    ShareValue(CUTKMarkupSetter::s_propertyProperty, property);
    SetValue(CUTKMarkupSetter::s_valueProperty, value);
}

CUTKMarkupDependencyProperty* CUTKMarkupTrigger::GetTriggerProperty() const
{
    return MarkupCast<CUTKMarkupDependencyProperty>(GetValue(CUTKMarkupSetter::s_propertyProperty));
}

CUTKMarkupObject* CUTKMarkupTrigger::GetTriggerValue() const
{
    return GetValue(CUTKMarkupSetter::s_valueProperty);
}

CUTKMarkupSetterColection* CUTKMarkupTrigger::GetSetters() const
{
    return MarkupCast<CUTKMarkupSetterColection>(GetValue(s_settersProperty));
}

CUTKMarkupTriggerCollection::CUTKMarkupTriggerCollection() noexcept
{
    // GetTrigger casts items without a check and relies on this item type.
    SetItemType(CUTKMarkupTrigger::GetClassType());
}

CUTKMarkupTrigger* CUTKMarkupTriggerCollection::GetTrigger(int index) const
{
    return static_cast<CUTKMarkupTrigger*>(GetItem(index));
}

CUTKMarkupActiveTriggerCollection::CUTKMarkupActiveTriggerCollection() noexcept
{
    SetParentSetting(false);
}

int CUTKMarkupActiveTriggerCollection::IndexOf(const CUTKMarkupTrigger* trigger) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // Compares addresses, so two triggers with equal property and value count as different.
        if (GetItem(i) == trigger) {
            return i;
        }
    }
    return -1;
}
