// A cached GDI font of a markup context.
#include "toolkit/markup/devices/CUTKMarkupFont.h"

#include "toolkit/markup/host/CUTKMarkupContext.h"

// Builds the GDI font with the object and, when it dies, leaves the context's cache before
// deleting the handle. The shift table comes in ready made, so several fonts can hold the same
// one.
std::shared_ptr<CUTKMarkupFont::DrawnShifts> CUTKMarkupFont::MakeUnknownShifts()
{
    auto shifts = std::make_shared<DrawnShifts>();
    shifts->fill(kUnknownShift);
    return shifts;
}

CUTKMarkupFont::CUTKMarkupFont(CUTKMarkupContext* context, const LOGFONTW& font,
                               std::shared_ptr<DrawnShifts> shifts)
    : m_hFont(::CreateFontIndirectW(&font)),
      m_logFont(font),
      m_pContext(context),
      m_drawnShifts(std::move(shifts))
{
}

CUTKMarkupFont::~CUTKMarkupFont()
{
    // Null once the context has detached the font.
    if (m_pContext != nullptr) {
        m_pContext->RemoveFont(this);
    }
    if (m_hFont != nullptr) {
        ::DeleteObject(m_hFont);
    }
}
