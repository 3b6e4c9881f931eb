// Grid lengths and their text form.
#include "toolkit/markup/object/CUTKMarkupGridLength.h"

#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <string>

// Turns text such as "Auto", "2*" or "120" into a number with a unit. ConvertFrom passes a string
// object's text to Parse and makes a new length from the result; text that does not parse gives
// null, with no error raised here.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupGridLength, CUTKMarkupObject, nullptr, nullptr)

namespace {

// The whole text as one number. The number reader stops at a NUL, so a text holding one is
// refused here rather than read up to it.
bool ReadNumber(std::u16string_view text, double* value)
{
    if (text.find(u'\0') != std::u16string_view::npos) {
        return false;
    }
    // The reader needs a terminated string, and a view cut from "2*" is still followed by the
    // star.
    const std::u16string copy(text);
    const char16_t* position = copy.c_str();
    return ParseNumber(&position, value, 0, true);
}

}  // namespace

// Writes the outputs only on success: "2*" gives 2 and Star, "120" gives 120 and Pixel.
bool CUTKMarkupGridLength::Parse(std::u16string_view text, double* value, int* unit)
{
    if (text.empty()) {
        return false;
    }
    if (MarkupStrEqualNoCase(text.data(), text.size(), "Auto")) {
        *value = 1.0;
        *unit = Auto;
        return true;
    }
    double number = 0;
    if (text.back() == u'*') {
        // A star alone means one share, so "*" and "1*" compare equal.
        if (text.size() == 1) {
            *value = 1.0;
            *unit = Star;
            return true;
        }
        if (!ReadNumber(text.substr(0, text.size() - 1), &number)) {
            return false;
        }
        *value = number;
        *unit = Star;
        return true;
    }
    if (!ReadNumber(text, &number)) {
        return false;
    }
    *value = number;
    *unit = Pixel;
    return true;
}

bool CUTKMarkupGridLength::IsEqual(const CUTKMarkupObject* other) const
{
    // The exact type match is what makes the cast below valid.
    if (other == nullptr || other->GetType() != GetType()) {
        return false;
    }
    const auto* length = static_cast<const CUTKMarkupGridLength*>(other);
    return length->m_unit == m_unit && length->m_value == m_value;
}

CUTKMarkupObject* CUTKMarkupGridLength::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                                    CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    double number = 0;
    int unit = Pixel;
    // Passing the stored length lets ReadNumber see a NUL inside the text and refuse it.
    if (!Parse(std::u16string_view(text->GetText(), static_cast<std::size_t>(text->GetLength())),
               &number, &unit)) {
        return nullptr;
    }
    return new CUTKMarkupGridLength(number, unit);
}
