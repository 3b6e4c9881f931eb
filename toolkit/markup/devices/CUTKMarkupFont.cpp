// A cached GDI font of a markup context.
#include "toolkit/markup/devices/CUTKMarkupFont.h"

#include "toolkit/markup/host/CUTKMarkupContext.h"

CUTKMarkupFont::CUTKMarkupFont(CUTKMarkupContext* context, const LOGFONTW& font)
    : m_hFont(::CreateFontIndirectW(&font)), m_logFont(font), m_pContext(context)
{
}

CUTKMarkupFont::~CUTKMarkupFont()
{
    if (m_pContext != nullptr) {
        m_pContext->RemoveFont(this);
    }
    if (m_hFont != nullptr) {
        ::DeleteObject(m_hFont);
    }
}
