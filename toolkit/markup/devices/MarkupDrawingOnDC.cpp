// The drawing context over a device context: the GDI+ device, or the GDI one where the
// markup context has GDI+ switched off, and the screen memory DC measuring draws on.
#include "toolkit/markup/devices/MarkupDrawingOnDC.h"

#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

std::unique_ptr<CUTKMarkupDrawingContext> MarkupCreateDrawingContext(
    CUTKMarkupContextBase* context, HDC dc, HDC attributeDC)
{
    // The GDI+ device itself falls back to GDI where GDI+ is not at hand.
    IUTKMarkupDeviceContext* device = nullptr;
    if (context == nullptr || context->IsGdiPlusEnabled()) {
        device = new CUTKMarkupGdiPlusDeviceContext(dc, attributeDC);
    } else {
        device = new CUTKMarkupDeviceContext(dc, attributeDC);
    }
    auto drawing = std::make_unique<CUTKMarkupDrawingContext>(context, device);
    if (dc != nullptr) {
        ::SetBkMode(dc, TRANSPARENT);
    }
    return drawing;
}

std::unique_ptr<CUTKMarkupDrawingContext> MarkupCreateScreenDrawingContext(
    CUTKMarkupContextBase* context)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    auto drawing = MarkupCreateDrawingContext(context, dc);
    if (dc != nullptr) {
        drawing->SetOnDestroy([dc] { ::DeleteDC(dc); });
    }
    return drawing;
}
