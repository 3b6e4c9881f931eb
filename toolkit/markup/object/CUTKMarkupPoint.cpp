// The point value and its text form.
#include "toolkit/markup/object/CUTKMarkupPoint.h"

#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Holds an x and y pair and builds a new one from a markup string, giving null for other values or
// malformed text.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPoint, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupObject* CUTKMarkupPoint::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                               CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    const char16_t* position = text->GetText();
    double x = 0;
    double y = 0;
    // The second call continues where the first left position, so x must be read before y.
    if (!ParseNumber(&position, &x, u',', false) || !ParseNumber(&position, &y, 0, true)) {
        return nullptr;
    }
    return new CUTKMarkupPoint(x, y);
}
