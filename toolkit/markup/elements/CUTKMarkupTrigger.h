// CUTKMarkupTrigger: setters that apply while a property of the element has a value
// ("Trigger" in markup); CUTKMarkupTriggerCollection, a style's triggers; and
// CUTKMarkupActiveTriggerCollection, the triggers in force on one element.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupSetter.h"

class CUTKMarkupTrigger : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupTrigger() noexcept = default;
    // Adds a reference to the property and takes over the value.
    CUTKMarkupTrigger(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);

    CUTKMarkupDependencyProperty* GetTriggerProperty() const;
    CUTKMarkupObject* GetTriggerValue() const;
    // The "Setters" value, or null.
    CUTKMarkupSetterColection* GetSetters() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_settersProperty;
};

class CUTKMarkupTriggerCollection : public CUTKMarkupCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupTriggerCollection() noexcept;
    CUTKMarkupTrigger* GetTrigger(int index) const;
};

// Not a markup type. Items are held with a reference, without the parent-setting flag.
class CUTKMarkupActiveTriggerCollection : public CUTKMarkupTriggerCollection {
public:
    CUTKMarkupActiveTriggerCollection() noexcept;
    // The index of the trigger in the list, or -1.
    int IndexOf(const CUTKMarkupTrigger* trigger) const;
};
