// The drawing context over a device context: the GDI+ device, or the GDI one where the
// markup context has GDI+ switched off, and the screen memory DC measuring draws on.
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"

#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

CUTKMarkupDrawingContext::CUTKMarkupDrawingContext(CUTKMarkupObjectFactory* context, HDC dc,
                                                   HDC attributeDC)
    : m_hDC(dc), m_hAttributeDC(attributeDC != nullptr ? attributeDC : dc), m_pContext(context)
{
    // The GDI+ device itself falls back to GDI where GDI+ is not at hand.
    if (context == nullptr || context->IsGdiPlusEnabled()) {
        m_pDevice = new CUTKMarkupGdiPlusDeviceContext(m_hDC, m_hAttributeDC);
    } else {
        m_pDevice = new CUTKMarkupDeviceContext(m_hDC, m_hAttributeDC);
    }
    ReadClipBox();
    if (m_hDC != nullptr) {
        ::SetBkMode(m_hDC, TRANSPARENT);
    }
}

CUTKMarkupDrawingContext::CUTKMarkupDrawingContext(CUTKMarkupObjectFactory* context)
    : CUTKMarkupDrawingContext(context, ::CreateCompatibleDC(nullptr), nullptr)
{
    if (HDC dc = m_hDC) {
        SetOnDestroy([dc] { ::DeleteDC(dc); });
    }
}
