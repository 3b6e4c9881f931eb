// CUTKMarkupFont: one GDI font shared by the elements of a markup context, made through the
// context's font cache. The cache holds no reference: a font lives while elements hold it and
// takes itself out of the cache when it goes.
#pragma once

#include <array>

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupContext;

class CUTKMarkupFont : public CUTKMarkupObject {
public:
#ifdef _WIN32
    CUTKMarkupFont(CUTKMarkupContext* context, const LOGFONTW& font);
    HFONT GetHandle() const noexcept { return m_hFont; }
    const LOGFONTW& GetLogFont() const noexcept { return m_logFont; }
#endif
    // What the device context keeps of the first 256 characters on display devices: how much
    // wider each is drawn than measured, kUnknownShift until worked out.
    static constexpr signed char kUnknownShift = -128;
    std::array<signed char, 256>& GetDrawnShifts() noexcept { return m_drawnShifts; }
    // Leaves the context's cache and deletes the font handle.
    ~CUTKMarkupFont() override;

    CUTKMarkupFont* GetNext() const noexcept { return m_pNext; }
    void SetNext(CUTKMarkupFont* next) noexcept { m_pNext = next; }
    CUTKMarkupContext* GetOwner() const noexcept { return m_pContext; }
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
    CUTKMarkupContext* m_pContext = nullptr;
    std::array<signed char, 256> m_drawnShifts = MakeUnknownShifts();

    static constexpr std::array<signed char, 256> MakeUnknownShifts() noexcept
    {
        std::array<signed char, 256> shifts{};
        for (signed char& shift : shifts) {
            shift = kUnknownShift;
        }
        return shifts;
    }
};
