// A cached GDI font of a markup context.
#include "toolkit/markup/drawing/CUTKMarkupFont.h"

std::shared_ptr<CUTKMarkupFont::DrawnShifts> CUTKMarkupFont::MakeUnknownShifts()
{
    auto shifts = std::make_shared<DrawnShifts>();
    shifts->fill(kUnknownShift);
    return shifts;
}

#ifdef _WIN32
CUTKMarkupFont::CUTKMarkupFont(Cache* cache, const LOGFONTW& font,
                               std::shared_ptr<DrawnShifts> shifts)
    : m_hFont(::CreateFontIndirectW(&font)),
      m_logFont(font),
      m_pContext(cache),
      m_drawnShifts(std::move(shifts))
{
}
#endif

CUTKMarkupFont::~CUTKMarkupFont()
{
    if (m_pContext != nullptr) {
        m_pContext->RemoveFont(this);
    }
#ifdef _WIN32
    if (m_hFont != nullptr) {
        ::DeleteObject(m_hFont);
    }
#endif
}
