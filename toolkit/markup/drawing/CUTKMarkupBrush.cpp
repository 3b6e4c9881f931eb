// The brush base: its type and the conversion of colour text.
#include "toolkit/markup/CUTKMarkupBrush.h"

#include "toolkit/markup/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/CUTKMarkupString.h"
#include "toolkit/markup/CUTKMarkupType.h"
#include "toolkit/markup/MarkupConverters.h"

MARKUP_IMPLEMENT_TYPE_EX(CUTKMarkupBrush, CUTKMarkupObject, nullptr,
                         []() -> CUTKMarkupObject* { return new CUTKMarkupBrush(); }, nullptr)

CUTKMarkupObject* CUTKMarkupBrush::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                               CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    MarkupColor color = 0;
    if (text == nullptr || !ParseColor(text->GetText(), &color)) {
        return nullptr;
    }
    return new CUTKMarkupSolidColorBrush(color >> 24, color);
}
