// A cached font of a markup context.
#include "toolkit/markup/drawing/CUTKMarkupFont.h"

// Builds fonts around a reference-counted table of drawn shifts, which can therefore outlive the
// font, and takes a font out of its cache on destruction.
std::shared_ptr<CUTKMarkupFont::DrawnShifts> CUTKMarkupFont::MakeUnknownShifts()
{
    auto shifts = std::make_shared<DrawnShifts>();
    shifts->fill(kUnknownShift);
    return shifts;
}

CUTKMarkupFont::CUTKMarkupFont(Cache* cache, const MarkupFontDescription& font,
                               std::shared_ptr<DrawnShifts> shifts)
    : m_description(font), m_pContext(cache), m_drawnShifts(std::move(shifts))
{
}

CUTKMarkupFont::~CUTKMarkupFont()
{
    // Null once Detach has run.
    if (m_pContext != nullptr) {
        m_pContext->RemoveFont(this);
    }
}
