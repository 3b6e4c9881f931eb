// The point value and its text form.
#include "toolkit/markup/CUTKMarkupPoint.h"

#include "toolkit/markup/CUTKMarkupString.h"
#include "toolkit/markup/CUTKMarkupType.h"
#include "toolkit/markup/MarkupConverters.h"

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
    if (!ParseNumber(&position, &x, u',', false) || !ParseNumber(&position, &y, 0, true)) {
        return nullptr;
    }
    return new CUTKMarkupPoint(x, y);
}
