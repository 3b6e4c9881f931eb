// CUTKMarkupEnum: an enumeration value (signed 32-bit). Values 0 to 7 are shared objects;
// enumerations convert from text through their properties' converters.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupEnum : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupEnum(int value = 0) noexcept : m_value(value) {}
    // 0 to 7: the shared object of the value; any other value: a new object. One reference
    // for the caller.
    static CUTKMarkupEnum* CreateValue(int value);
    int GetValue() const noexcept { return m_value; }

    bool IsEqual(const CUTKMarkupObject* other) const override;

private:
    int m_value;
};
