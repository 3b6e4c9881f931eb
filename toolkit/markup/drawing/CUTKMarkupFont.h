// CUTKMarkupFont: one GDI font shared by the elements of a markup context, made through the
// context's font cache. The cache holds no reference: a font lives while elements hold it and
// takes itself out of the cache when it goes.
#pragma once

#include <array>
#include <memory>

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupFont : public CUTKMarkupObject {
public:
    // The cache a font leaves when it goes (the markup context's).
    class Cache {
    public:
        virtual void RemoveFont(CUTKMarkupFont* font) noexcept = 0;

    protected:
        ~Cache() = default;
    };

    // What the device context keeps of the first 256 characters on display devices: how much
    // wider each is drawn than measured, kUnknownShift until worked out. Asking the font costs
    // a drawn glyph per character, so the context keeps the table past the font (a page parsed
    // again makes its fonts again) and hands it to the next font of the same face.
    static constexpr signed char kUnknownShift = -128;
    using DrawnShifts = std::array<signed char, 256>;
    static std::shared_ptr<DrawnShifts> MakeUnknownShifts();
#ifdef _WIN32
    CUTKMarkupFont(Cache* cache, const LOGFONTW& font,
                   std::shared_ptr<DrawnShifts> shifts = MakeUnknownShifts());
    HFONT GetHandle() const noexcept { return m_hFont; }
    const LOGFONTW& GetLogFont() const noexcept { return m_logFont; }
#endif
    DrawnShifts& GetDrawnShifts() noexcept { return *m_drawnShifts; }
    // Leaves the context's cache and deletes the font handle.
    ~CUTKMarkupFont() override;

    CUTKMarkupFont* GetNext() const noexcept { return m_pNext; }
    void SetNext(CUTKMarkupFont* next) noexcept { m_pNext = next; }
    Cache* GetOwner() const noexcept { return m_pContext; }
    // The context is going: the font outlives its cache.
    void Detach() noexcept
    {
        m_pContext = nullptr;
        m_pNext = nullptr;
    }

private:
#ifdef _WIN32
    HFONT m_hFont = nullptr;
    LOGFONTW m_logFont{};
#endif
    CUTKMarkupFont* m_pNext = nullptr;
    Cache* m_pContext = nullptr;
    std::shared_ptr<DrawnShifts> m_drawnShifts = MakeUnknownShifts();
};
