// CUTKThemePartCache: visual-style backgrounds drawn once per theme, part, state and size into
// 32-bit bitmaps and copied after. Under Wine one stretched part costs far more than a blit, and
// a tab strip or scroll bar draws the same few parts on every paint. Parts with see-through
// pixels are kept as the theme's own premultiplied colours and coverage and blended back the
// way the theme blends them, so the pixels are the theme's own. A band the theme stretches (a
// caption across its window) is kept once as its ends and one middle line and built at each
// new length from those.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <tuple>

class CUTKWinThemeWrapper;

class CUTKThemePartCache {
public:
    // How an upright part is placed: as drawn, or turned for a strip on another side.
    enum Turn {
        turnNone,
        turnLeft,    // upright columns become rows, top to the left (a left strip)
        turnRight,   // the upright top to the right (a right strip)
        turnBottom,  // mirrored top to bottom (a bottom strip)
    };

    static constexpr size_t kDefaultMaxBytes = 4u << 20;
    static constexpr size_t kDefaultMaxEntries = 128;

    explicit CUTKThemePartCache(size_t maxBytes = kDefaultMaxBytes,
                                size_t maxEntries = kDefaultMaxEntries);
    ~CUTKThemePartCache();
    CUTKThemePartCache(const CUTKThemePartCache&) = delete;
    CUTKThemePartCache& operator=(const CUTKThemePartCache&) = delete;

    // Draws the theme's part into rect as DrawThemeBackground does (no clip rectangle). A size
    // is kept from its second use on: a size seen once (a scroll track while scrolling) costs
    // no more than drawing it directly.
    HRESULT DrawBackground(CUTKWinThemeWrapper& theme, HDC dc, int part, int state,
                           const RECT& rect);
    // Draws the part upright on a face of colour `under` the size of rect turned back, turns
    // it and copies it into rect (opaque: the face shows through the part's clear pixels).
    HRESULT DrawTurned(CUTKWinThemeWrapper& theme, HDC dc, int part, int state, const RECT& rect,
                       Turn turn, COLORREF under);

    // Draws a part laid across a window along one axis (a caption band: width varies,
    // vertical: height varies) as DrawBackground does, and without the theme at new lengths
    // once the band is known. At its second length the part is drawn long and, when all but
    // its ends repeat one middle column (row), checked against the theme at its shortest;
    // lengths from there up to the longest checked (checked again, longer, as needed) are
    // built from the ends and that line. Bands that fail the check, and lengths outside the
    // range, go through DrawBackground.
    HRESULT DrawBand(CUTKWinThemeWrapper& theme, HDC dc, int part, int state, const RECT& rect,
                     BOOL vertical);

    // Forgets every part: after a change of visual style or colours.
    void Clear();
    // Off, every draw is made afresh and nothing is kept (for comparisons).
    void SetEnabled(BOOL enabled);
    BOOL IsEnabled() const { return m_enabled; }

    size_t GetEntryCount() const { return m_entries.size(); }
    size_t GetByteCount() const { return m_bytes; }
    size_t GetMaxBytes() const { return m_maxBytes; }
    size_t GetMaxEntries() const { return m_maxEntries; }
    // The bands known (built from their ends or found not to be).
    size_t GetBandCount() const { return m_bands.size(); }

private:
    // theme, part, state, width, height, turn, colour under (CLR_NONE: the theme blends)
    using Key = std::tuple<HTHEME, int, int, int, int, int, COLORREF>;
    class Surface;
    struct Entry;
    // theme, part, state, thickness, vertical
    using BandKey = std::tuple<HTHEME, int, int, int, int>;
    struct Band;

    // The kept entry for key, now the most recently used; null when none is kept.
    Entry* Find(const Key& key);
    BOOL Fits(int width, int height) const;
    std::unique_ptr<Entry> MakeBlended(CUTKWinThemeWrapper& theme, const Key& key);
    std::unique_ptr<Entry> MakeTurned(CUTKWinThemeWrapper& theme, const Key& key);
    void Store(const Key& key, std::unique_ptr<Entry> entry);
    // Finds the band's ends in the part drawn probe long and checks them at the shortest
    // length; FALSE (and band left to DrawBackground) when it is no band.
    BOOL MakeBand(CUTKWinThemeWrapper& theme, const BandKey& key, int probe, Band& band);
    // Whether the band built length long is what the theme draws; if not, it is no band.
    BOOL CheckBand(CUTKWinThemeWrapper& theme, const BandKey& key, int length, Band& band);
    // The band at length into surface's top left corner.
    static void Build(const Band& band, int length, Surface& into);
    Surface* Scratch(int width, int height);
    void Copy(HDC dc, const RECT& rect, int kind, Surface& surface);
    static BOOL PlainDC(HDC dc);

    size_t m_maxBytes;
    size_t m_maxEntries;
    size_t m_bytes = 0;
    BOOL m_enabled = TRUE;
    // Most recently used first.
    std::list<std::pair<Key, std::unique_ptr<Entry>>> m_order;
    std::map<Key, decltype(m_order)::iterator> m_entries;
    // Sizes drawn once and not kept yet; emptied when it fills.
    std::set<Key> m_seen;
    std::map<BandKey, std::unique_ptr<Band>> m_bands;
    // Where bands are built for copying, grown as needed.
    std::unique_ptr<Surface> m_scratch;
};
