// CUTKMarkupGdiFont: a markup font with the GDI font made for it, which the devices select,
// and the conversions between the core's font description and the system's logical font.
#pragma once

#include "toolkit/markup/drawing/CUTKMarkupFont.h"

#include <windows.h>

class CUTKMarkupGdiFont final : public CUTKMarkupFont {
public:
    // Described as asked, made from the logical font (which the context may have adjusted for
    // the system).
    CUTKMarkupGdiFont(Cache* cache, const MarkupFontDescription& described, const LOGFONTW& made,
                      std::shared_ptr<DrawnShifts> shifts);
    // Deletes the font handle.
    ~CUTKMarkupGdiFont() override;
    void* GetNativeFont() const noexcept override { return m_hFont; }

    static LOGFONTW ToLogFont(const MarkupFontDescription& font) noexcept;
    static MarkupFontDescription FromLogFont(const LOGFONTW& font) noexcept;

private:
    HFONT m_hFont = nullptr;
};
