// CUTKMarkupDouble: a floating-point value; from text, one decimal number (no exponent).
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupDouble : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupDouble(double value = 0) noexcept : m_value(value) {}
    double GetValue() const noexcept { return m_value; }

    bool IsEqual(const CUTKMarkupObject* other) const override;
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    double m_value;
};
