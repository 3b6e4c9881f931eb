// CUTKMarkupFont: one font shared by the elements of a markup context, made through the
// context's font cache. The cache holds no reference: a font lives while elements hold it and
// takes itself out of the cache when it goes. The core keeps its description; the window
// system's font object belongs to the devices' subclass that makes it.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"
#include "toolkit/markup/object/MarkupFontDescription.h"

#include <array>
#include <memory>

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
    CUTKMarkupFont(Cache* cache, const MarkupFontDescription& font,
                   std::shared_ptr<DrawnShifts> shifts = MakeUnknownShifts());
    const MarkupFontDescription& GetDescription() const noexcept { return m_description; }
    // The window system's font the devices select (a font handle), null where none was made.
    virtual void* GetNativeFont() const noexcept { return nullptr; }
    DrawnShifts& GetDrawnShifts() noexcept { return *m_drawnShifts; }
    // Leaves the context's cache.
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
    MarkupFontDescription m_description;
    CUTKMarkupFont* m_pNext = nullptr;
    Cache* m_pContext = nullptr;
    std::shared_ptr<DrawnShifts> m_drawnShifts = MakeUnknownShifts();
};
