// CUTKMarkupGridLength: the length of a grid row or column: pixels, "Auto" (size to content) or
// a star share of the space left ("*", "2*"). Read from text by its own conversion.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <string_view>

class CUTKMarkupGridLength : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    enum Unit { Auto = 0, Pixel = 1, Star = 2 };

    CUTKMarkupGridLength() noexcept = default;
    CUTKMarkupGridLength(double value, int unit) noexcept : m_value(value), m_unit(unit) {}

    // "Auto" in any case; a lone "*"; a number followed by "*" (blanks allowed between); a
    // number alone. A number: blanks, a sign, digits with at most one ".", blanks; no exponent,
    // no unit. False (and the outputs untouched) for anything else.
    static bool Parse(std::u16string_view text, double* value, int* unit);

    double GetValue() const noexcept { return m_value; }
    int GetUnit() const noexcept { return m_unit; }
    bool IsStar() const noexcept { return m_unit == Star; }
    bool IsAuto() const noexcept { return m_unit == Auto; }

    bool IsEqual(const CUTKMarkupObject* other) const override;
    // Strings only; null when the text is no grid length.
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    double m_value = 0.0;
    int m_unit = Pixel;
};
