// RibbonMarkupCache: the system theme's markup templates parsed once and kept as trees, so a
// paint only lays a tree out for its rectangle and renders it; and what a tree drew over given
// pixels kept (RibbonFacePixels), so that the same face over the same pixels is copied back.
// The trees carry the system colours of the moment they were parsed: the owner empties the
// cache when the colours or the theme change. Bounded: past kMaxEntries different texts the
// cache starts over.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/ribbon/paint/RibbonFacePixels.h"

#include <windows.h>

#include <string>
#include <unordered_map>

class CUTKMarkupContext;

class RibbonMarkupCache {
public:
    static constexpr size_t kMaxEntries = 64;

    // The context the texts are parsed in; not owned (the theme owns it and outlives this).
    explicit RibbonMarkupCache(CUTKMarkupContext* context) noexcept : m_context(context) {}
    ~RibbonMarkupCache();
    RibbonMarkupCache(const RibbonMarkupCache&) = delete;
    RibbonMarkupCache& operator=(const RibbonMarkupCache&) = delete;

    // Renders the text's tree into the rectangle, parsing the text on its first use; a text
    // that does not parse draws nothing (and is not parsed again). FALSE when nothing was drawn.
    BOOL Draw(HDC dc, const RECT& rc, const wchar_t* text);
    // Releases every tree and kept pixels: the next draw of each text parses it again.
    void Clear();
    // Whether results are kept and copied back (on by default); off, every draw renders.
    void SetKeepPixels(bool keep) noexcept { m_keepPixels = keep; }

    size_t GetCount() const noexcept { return m_entries.size(); }
    // How many texts were parsed, and how many trees drawn (rendered or not), since the cache
    // was made; and how many of those draws were not rendered: copied back, or not visible.
    unsigned GetParseCount() const noexcept { return m_parses; }
    unsigned GetRenderCount() const noexcept { return m_renders; }
    unsigned GetCopiedCount() const noexcept { return m_copied; }
    const RibbonFacePixels& GetPixels() const noexcept { return m_pixels; }

private:
    struct Entry {
        CUTKRef<CUTKMarkupUIElement> element;  // null: the text does not parse
        SIZE measured{-1, -1};                 // the size the tree was last measured for
    };

    CUTKMarkupContext* m_context;
    std::unordered_map<std::wstring, Entry> m_entries;
    RibbonFacePixels m_pixels;  // by the address of the entry, stable while it is kept
    bool m_keepPixels = true;
    unsigned m_parses = 0;
    unsigned m_renders = 0;
    unsigned m_copied = 0;
};
