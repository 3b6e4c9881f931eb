// RibbonMarkupCache: one parsed tree per template text. A tree drawn into a rectangle of
// another size is measured for that size first, as a freshly parsed tree would be on its first
// arrange, so a kept tree draws what a new one would.
#include "toolkit/ribbon/paint/RibbonMarkupCache.h"

#include "toolkit/markup/host/Markup.h"

#include <utility>

RibbonMarkupCache::~RibbonMarkupCache()
{
    Clear();
}

void RibbonMarkupCache::Clear()
{
    // The kept pixels are known by their entries' addresses.
    m_pixels.Clear();
    m_entries.clear();
}

BOOL RibbonMarkupCache::Draw(HDC dc, const RECT& rc, const wchar_t* text)
{
    if (dc == nullptr || text == nullptr || m_context == nullptr) {
        return FALSE;
    }
    auto found = m_entries.find(text);
    if (found == m_entries.end()) {
        if (m_entries.size() >= kMaxEntries) {
            Clear();
        }
        Entry entry;
        entry.element = MarkupParseText(m_context, text);
        ++m_parses;
        found = m_entries.emplace(text, std::move(entry)).first;
    }
    Entry& entry = found->second;
    if (entry.element == nullptr) {
        return FALSE;
    }
    const SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    if (size.cx != entry.measured.cx || size.cy != entry.measured.cy) {
        MarkupMeasureElement(entry.element, size.cx, size.cy);
        entry.measured = size;
    }
    ++m_renders;
    CUTKMarkupUIElement* element = entry.element;
    if (!m_keepPixels) {
        return MarkupRenderElement(element, dc, &rc) != 0;
    }
    bool drawn = true;
    const bool copied =
        m_pixels.Draw(dc, rc, &entry, [element, &drawn](HDC target, const RECT& at) {
            drawn = MarkupRenderElement(element, target, &at) != 0;
        });
    if (copied) {
        // As a render leaves the DC.
        ::SetBkMode(dc, TRANSPARENT);
        ++m_copied;
    }
    return drawn ? TRUE : FALSE;
}
