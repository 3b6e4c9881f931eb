// CUTKMarkupInt: a signed 32-bit value; from text, a decimal integer read as _wtoi reads it.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupInt : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupInt(int value = 0) noexcept : m_value(value) {}
    int GetValue() const noexcept { return m_value; }

    bool IsEqual(const CUTKMarkupObject* other) const override;
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    int m_value;
};
