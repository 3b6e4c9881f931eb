// Tab captions through the markup engine's entry functions.
#include "toolkit/tabmanager/TabMarkupSeam.h"

#include "toolkit/markup/host/Markup.h"

// Context and text go to the engine as they come; the caller holds the tree through the returned
// reference.
CUTKRef<CUTKMarkupUIElement> TabMarkupParseText(CUTKMarkupContext* context, const CString& text)
{
    return MarkupParseText(context, text);
}

CSize TabMarkupMeasureElement(CUTKMarkupUIElement* element, int width, int height)
{
    const SIZE size = MarkupMeasureElement(element, width, height);
    return CSize(size.cx, size.cy);
}

// A null DC draws nothing. The engine takes a raw HDC, so the wrapper is unpacked here; the
// element is passed on unchecked.
void TabMarkupRenderElement(CUTKMarkupUIElement* element, CDC* dc, const RECT& rect)
{
    if (dc != nullptr) {
        MarkupRenderElement(element, dc->GetSafeHdc(), &rect);
    }
}

void TabMarkupSetDefaultFont(CUTKMarkupContext* context, HFONT font, COLORREF textColor)
{
    MarkupSetDefaultFont(context, font, textColor);
}
