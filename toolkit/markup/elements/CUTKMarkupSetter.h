// CUTKMarkupSetter: one (property, value) pair of a style or trigger ("Setter" in markup), and
// CUTKMarkupSetterColection, the collection of setters (the class name has one "l").
#pragma once

#include "toolkit/markup/object/CUTKMarkupCollection.h"

class CUTKMarkupSetter : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupSetter() noexcept = default;
    // Adds a reference to the property and takes over the value.
    CUTKMarkupSetter(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);

    // After resolution: the property descriptor and a value of its type (borrowed).
    CUTKMarkupDependencyProperty* GetSetterProperty() const;
    CUTKMarkupObject* GetSetterValue() const;

    static void RegisterProperties();
    // Both of value type CUTKMarkupObject: while building the property is the text naming it.
    static CUTKMarkupDependencyProperty* s_propertyProperty;
    static CUTKMarkupDependencyProperty* s_valueProperty;
};

class CUTKMarkupSetterColection : public CUTKMarkupCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupSetterColection() noexcept;
    CUTKMarkupSetter* GetSetter(int index) const;
};
