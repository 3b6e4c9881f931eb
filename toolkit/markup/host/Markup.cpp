// The markup entry points.
#include "toolkit/markup/host/Markup.h"

#include "toolkit/markup/builder/MarkupTypeList.h"
#include "toolkit/markup/devices/CUTKMarkupGdiFont.h"
#include "toolkit/markup/devices/MarkupDrawingOnDC.h"
#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"

#include <memory>

CUTKRef<CUTKMarkupContext> MarkupCreateContext(HWND host)
{
    // The engine starts with its first context: every type and property is known before an
    // object is made.
    MarkupRegisterTypes();
    // The new object's first reference passes to the holder without another being added.
    return UTKAdoptRef(new CUTKMarkupContext(host));
}

CUTKRef<CUTKMarkupUIElement> MarkupParseText(CUTKMarkupContext* context, LPCWSTR text)
{
    if (context == nullptr) {
        return nullptr;
    }
    // Null text is passed on to ParseElement as null. The holder takes over the reference that
    // comes with the result, and a failed parse gives an empty holder.
    return UTKAdoptRef(context->ParseElement(text != nullptr ? MarkupText(text) : nullptr));
}

CUTKMarkupContextBase* MarkupGetElementContext(CUTKMarkupUIElement* element)
{
    return element != nullptr ? element->GetContext() : nullptr;
}

void MarkupSetDefaultFont(CUTKMarkupContextBase* context, HFONT font, COLORREF textColor)
{
    if (context == nullptr) {
        return;
    }
    LOGFONTW logFont{};
    // GetObjectW returns the number of bytes it stored, so a handle that does not yield a full
    // LOGFONTW leaves the default font as it was. The colour below is still applied.
    if (font != nullptr && ::GetObjectW(font, sizeof(logFont), &logFont) == sizeof(logFont)) {
        context->SetDefaultFontDescription(CUTKMarkupGdiFont::FromLogFont(logFont));
    }
    // The value -1, 0xFFFFFFFF as a COLORREF, keeps the present text colour.
    if (textColor != static_cast<COLORREF>(-1)) {
        context->SetDefaultTextColor(textColor);
    }
}

void MarkupEnableGdiPlus(CUTKMarkupContext* context, BOOL enable)
{
    if (context != nullptr) {
        context->SetGdiPlusEnabled(enable != FALSE);
    }
}

SIZE MarkupMeasureElement(CUTKMarkupUIElement* element, int availableWidth, int availableHeight)
{
    if (element == nullptr) {
        return SIZE{0, 0};
    }
    const std::unique_ptr<CUTKMarkupDrawingContext> dc(
        CUTKMarkupDrawingContext::CreateForMeasure(element->GetContext()));
    // Measure stores its result in the element, so the desired size is read only afterwards. The
    // drawing context lives just for this call.
    element->Measure(dc.get(), availableWidth, availableHeight);
    const MarkupSize& size = element->GetDesiredSize();
    return SIZE{size.cx, size.cy};
}

// Does not measure: a caller that needs the desired size calls MarkupMeasureElement first, as the
// tooltip does.
int MarkupRenderElement(CUTKMarkupUIElement* element, HDC dc, const RECT* rect)
{
    if (element == nullptr || dc == nullptr || rect == nullptr) {
        return 0;
    }
    const std::unique_ptr<CUTKMarkupDrawingContext> drawing =
        MarkupCreateDrawingContext(element->GetContext(), dc, dc);
    // Arranging comes first, so that the element is rendered at the place given by this rectangle
    // and not by an earlier one.
    element->Arrange(MarkupRect{rect->left, rect->top, rect->right, rect->bottom});
    element->Render(drawing.get());
    return 1;
}
