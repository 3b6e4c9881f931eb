// The brush base: its type and the conversion of colour text.
#include "toolkit/markup/drawing/CUTKMarkupBrush.h"

#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Registers the brush type with a maker for plain base brushes, and turns colour text into a solid
// brush, refusing with null whatever is not text or does not parse.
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
    // The top byte is the alpha, passed on its own: 0x80 for "#80FF0000".
    return new CUTKMarkupSolidColorBrush(color >> 24, color);
}
