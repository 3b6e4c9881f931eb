// The part cache: parts drawn into 32-bit DIB sections, kept most recently used first within a
// byte and entry bound, and copied (opaque parts) or blended (parts with clear pixels) back;
// bands kept as their ends and one middle line.
#include "toolkit/common/CUTKThemePartCache.h"

#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxSeen = 256;
// A band is first drawn at least this long; lengths past the longest go to the theme.
constexpr int kBandShortestProbe = 256;
constexpr int kBandLongest = 4096;
constexpr size_t kMaxBands = 64;

}  // namespace

// A top-down 32-bit DIB section, with a memory DC from the first drawing or copy on.
class CUTKThemePartCache::Surface {
public:
    Surface(int width, int height) : m_width(width), m_height(height)
    {
        void* bits = nullptr;
        m_bitmap = UTKCreateTopDownDib(nullptr, width, height, &bits);
        m_bits = static_cast<uint32_t*>(bits);
    }
    ~Surface()
    {
        EndDraw();
        if (m_bitmap != nullptr) {
            ::DeleteObject(m_bitmap);
        }
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    BOOL IsValid() const { return m_bits != nullptr; }
    // A DC with the bitmap selected, until EndDraw; null when none can be made.
    HDC BeginDraw()
    {
        if (m_dc == nullptr && m_bitmap != nullptr) {
            m_dc = ::CreateCompatibleDC(nullptr);
            if (m_dc != nullptr) {
                m_old = ::SelectObject(m_dc, m_bitmap);
            }
        }
        return m_dc;
    }
    void EndDraw()
    {
        if (m_dc != nullptr) {
            ::SelectObject(m_dc, m_old);
            ::DeleteDC(m_dc);
            m_dc = nullptr;
        }
    }
    void Fill(uint32_t value)
    {
        ::GdiFlush();
        for (size_t i = 0; i < Count(); ++i) {
            m_bits[i] = value;
        }
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    size_t Count() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height); }
    HBITMAP Bitmap() const { return m_bitmap; }
    uint32_t* Bits() { return m_bits; }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct CUTKThemePartCache::Entry {
    enum Kind {
        kindDirect,  // cannot be reproduced from a bitmap: drawn by the theme every time
        kindCopy,    // opaque: copied
        kindBlend,   // premultiplied colours and coverage: blended as the theme blends
    };
    Kind kind = kindDirect;
    std::unique_ptr<Surface> surface;

    size_t Bytes() const { return surface ? surface->Count() * 4 : 0; }
};

struct CUTKThemePartCache::Band {
    // Direct: not a band (or not known yet), left to DrawBackground.
    Entry::Kind kind = Entry::kindDirect;
    // The one length drawn so far; 0 once the band is made or found not to be one.
    int seen = 0;
    BOOL vertical = FALSE;
    int thickness = 0;
    int head = 0;  // lines before the repeated one
    int tail = 0;  // lines after it
    int longest = 0;
    // The head, the repeated line once and the tail, as the kept part of that length would be.
    std::unique_ptr<Surface> ends;

    int Shortest() const { return head + 1 + tail; }
    int Width(int length) const { return vertical ? thickness : length; }
    int Height(int length) const { return vertical ? length : thickness; }
};

namespace {

// Whether lines a and b (columns, or rows when vertical) of a width x height surface are equal.
BOOL SameLine(const uint32_t* bits, int width, int height, BOOL vertical, int a, int b)
{
    if (vertical) {
        return std::memcmp(bits + static_cast<size_t>(a) * width,
                           bits + static_cast<size_t>(b) * width, sizeof(uint32_t) * width) == 0;
    }
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = bits + static_cast<size_t>(y) * width;
        if (row[a] != row[b]) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

CUTKThemePartCache::CUTKThemePartCache(size_t maxBytes, size_t maxEntries)
    : m_maxBytes(maxBytes), m_maxEntries(maxEntries == 0 ? 1 : maxEntries)
{
}

CUTKThemePartCache::~CUTKThemePartCache() = default;

void CUTKThemePartCache::Clear()
{
    m_entries.clear();
    m_order.clear();
    m_seen.clear();
    m_bands.clear();
    m_bytes = 0;
}

void CUTKThemePartCache::SetEnabled(BOOL enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        Clear();
    }
}

BOOL CUTKThemePartCache::PlainDC(HDC dc)
{
    // A mirrored, scaled or transformed DC draws the part differently from a copy of it.
    return ::GetLayout(dc) == 0 && ::GetMapMode(dc) == MM_TEXT &&
           ::GetGraphicsMode(dc) == GM_COMPATIBLE;
}

CUTKThemePartCache::Entry* CUTKThemePartCache::Find(const Key& key)
{
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    m_order.splice(m_order.begin(), m_order, found->second);
    return found->second->second.get();
}

BOOL CUTKThemePartCache::Fits(int width, int height) const
{
    // One part larger than a quarter of the bound would push out most of the others.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= m_maxBytes / 4;
}

void CUTKThemePartCache::Store(const Key& key, std::unique_ptr<Entry> entry)
{
    m_seen.erase(key);
    const size_t bytes = entry->Bytes();
    while (!m_order.empty() &&
           (m_order.size() >= m_maxEntries || m_bytes + bytes > m_maxBytes)) {
        m_bytes -= m_order.back().second->Bytes();
        m_entries.erase(m_order.back().first);
        m_order.pop_back();
    }
    m_order.emplace_front(key, std::move(entry));
    m_entries[key] = m_order.begin();
    m_bytes += bytes;
}

std::unique_ptr<CUTKThemePartCache::Entry> CUTKThemePartCache::MakeBlended(
    CUTKWinThemeWrapper& theme, const Key& key)
{
    auto entry = std::make_unique<Entry>();
    const int part = std::get<1>(key);
    const int state = std::get<2>(key);
    const int width = std::get<3>(key);
    const int height = std::get<4>(key);
    const RECT whole = {0, 0, width, height};
    // Drawn over black and over white: where the two agree the part is opaque; elsewhere the
    // difference is its coverage and the black result its premultiplied colour.
    auto black = std::make_unique<Surface>(width, height);
    Surface white(width, height);
    HDC blackDC = black->BeginDraw();
    HDC whiteDC = white.BeginDraw();
    if (blackDC == nullptr || whiteDC == nullptr || !black->IsValid() || !white.IsValid()) {
        return entry;
    }
    black->Fill(0x00000000u);
    white.Fill(0xFFFFFFFFu);
    if (FAILED(theme.DrawThemeBackground(blackDC, part, state, &whole, nullptr)) ||
        FAILED(theme.DrawThemeBackground(whiteDC, part, state, &whole, nullptr))) {
        return entry;
    }
    ::GdiFlush();
    black->EndDraw();
    white.EndDraw();
    // Only the colour is compared: the theme leaves the fourth byte of a BI_RGB pixel (reserved)
    // as it finds it in some parts and writes it in others.
    constexpr uint32_t kColour = 0x00FFFFFFu;
    uint32_t* b = black->Bits();
    const uint32_t* w = white.Bits();
    BOOL opaque = TRUE;
    for (size_t i = 0; i < black->Count() && opaque; ++i) {
        opaque = ((b[i] ^ w[i]) & kColour) == 0;
    }
    for (size_t i = 0; i < black->Count() && !opaque; ++i) {
        const int alpha = 255 - static_cast<int>((w[i] & 0xFF) - (b[i] & 0xFF));
        for (int shift = 0; shift <= 16; shift += 8) {
            const int lo = static_cast<int>((b[i] >> shift) & 0xFF);
            const int hi = static_cast<int>((w[i] >> shift) & 0xFF);
            if (hi < lo || 255 - (hi - lo) != alpha || lo > alpha) {
                return entry;
            }
        }
        b[i] = (b[i] & kColour) | (static_cast<uint32_t>(alpha) << 24);
    }
    if (opaque) {
        entry->kind = Entry::kindCopy;
        entry->surface = std::move(black);
        return entry;
    }
    // The blend is checked once over a pattern against the theme's own drawing: a part drawn in
    // several overlapping layers rounds differently and is then left to the theme.
    Surface direct(width, height);
    Surface blended(width, height);
    HDC directDC = direct.BeginDraw();
    HDC blendedDC = blended.BeginDraw();
    HDC sourceDC = black->BeginDraw();
    if (directDC == nullptr || blendedDC == nullptr || sourceDC == nullptr || !direct.IsValid() ||
        !blended.IsValid()) {
        return entry;
    }
    ::GdiFlush();
    for (size_t i = 0; i < direct.Count(); ++i) {
        const uint32_t v = static_cast<uint32_t>(i) * 2654435761u;
        direct.Bits()[i] = v;
        blended.Bits()[i] = v;
    }
    (void)theme.DrawThemeBackground(directDC, part, state, &whole, nullptr);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    (void)::GdiAlphaBlend(blendedDC, 0, 0, width, height, sourceDC, 0, 0, width, height, blend);
    ::GdiFlush();
    black->EndDraw();
    for (size_t i = 0; i < direct.Count(); ++i) {
        if (((direct.Bits()[i] ^ blended.Bits()[i]) & kColour) != 0) {
            return entry;
        }
    }
    entry->kind = Entry::kindBlend;
    entry->surface = std::move(black);
    return entry;
}

std::unique_ptr<CUTKThemePartCache::Entry> CUTKThemePartCache::MakeTurned(
    CUTKWinThemeWrapper& theme, const Key& key)
{
    auto entry = std::make_unique<Entry>();
    const int part = std::get<1>(key);
    const int state = std::get<2>(key);
    const int width = std::get<3>(key);
    const int height = std::get<4>(key);
    const int turn = std::get<5>(key);
    const COLORREF under = std::get<6>(key);
    const BOOL sideways = turn == turnLeft || turn == turnRight;
    const int upWidth = sideways ? height : width;
    const int upHeight = sideways ? width : height;
    Surface upright(upWidth, upHeight);
    auto placed = std::make_unique<Surface>(width, height);
    HDC uprightDC = upright.BeginDraw();
    if (uprightDC == nullptr || !upright.IsValid() || !placed->IsValid()) {
        return entry;
    }
    upright.Fill((uint32_t{GetRValue(under)} << 16) | (uint32_t{GetGValue(under)} << 8) |
                 GetBValue(under));
    const RECT whole = {0, 0, upWidth, upHeight};
    (void)theme.DrawThemeBackground(uprightDC, part, state, &whole, nullptr);
    ::GdiFlush();
    upright.EndDraw();
    const uint32_t* from = upright.Bits();
    uint32_t* to = placed->Bits();
    for (int y = 0; y < upHeight; ++y) {
        for (int x = 0; x < upWidth; ++x) {
            const uint32_t pixel = from[y * upWidth + x];
            switch (turn) {
            case turnLeft:
                to[(upWidth - 1 - x) * width + y] = pixel;
                break;
            case turnRight:
                to[x * width + (upHeight - 1 - y)] = pixel;
                break;
            case turnBottom:
                to[(upHeight - 1 - y) * width + x] = pixel;
                break;
            default:
                to[y * width + x] = pixel;
                break;
            }
        }
    }
    entry->kind = Entry::kindCopy;
    entry->surface = std::move(placed);
    return entry;
}

void CUTKThemePartCache::Copy(HDC dc, const RECT& rect, int kind, Surface& surface)
{
    // A kept part keeps its DC (at most one per entry): selecting a DIB section in and out
    // costs Wine some 17 us, forty times the copy of a tab face.
    HDC source = surface.BeginDraw();
    if (source == nullptr) {
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (kind == Entry::kindBlend) {
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        (void)::GdiAlphaBlend(dc, rect.left, rect.top, width, height, source, 0, 0, width, height,
                              blend);
    } else {
        (void)::BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
    }
}

HRESULT CUTKThemePartCache::DrawBackground(CUTKWinThemeWrapper& theme, HDC dc, int part,
                                           int state, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!m_enabled || !theme.IsThemeOpen() || width <= 0 || height <= 0 || !Fits(width, height) ||
        !PlainDC(dc)) {
        return theme.DrawThemeBackground(dc, part, state, &rect, nullptr);
    }
    const Key key(theme.GetThemeHandle(), part, state, width, height, turnNone, CLR_NONE);
    Entry* entry = Find(key);
    if (entry == nullptr) {
        // Making a part costs several drawings: a size is kept from its second use on.
        if (m_seen.insert(key).second) {
            if (m_seen.size() > kMaxSeen) {
                m_seen.clear();
            }
            return theme.DrawThemeBackground(dc, part, state, &rect, nullptr);
        }
        auto made = MakeBlended(theme, key);
        entry = made.get();
        Store(key, std::move(made));
    }
    if (entry->kind == Entry::kindDirect) {
        return theme.DrawThemeBackground(dc, part, state, &rect, nullptr);
    }
    Copy(dc, rect, entry->kind, *entry->surface);
    return S_OK;
}

HRESULT CUTKThemePartCache::DrawTurned(CUTKWinThemeWrapper& theme, HDC dc, int part, int state,
                                       const RECT& rect, Turn turn, COLORREF under)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return S_OK;
    }
    const Key key(theme.GetThemeHandle(), part, state, width, height, turn, under);
    Entry* entry = m_enabled ? Find(key) : nullptr;
    std::unique_ptr<Entry> made;
    if (entry == nullptr) {
        // Turning is a pass over the pixels anyway: kept from the first use.
        made = MakeTurned(theme, key);
        if (made->kind == Entry::kindDirect) {
            return E_FAIL;
        }
        entry = made.get();
        if (m_enabled && Fits(width, height)) {
            Store(key, std::move(made));
        }
    }
    Copy(dc, rect, entry->kind, *entry->surface);
    return S_OK;
}

BOOL CUTKThemePartCache::MakeBand(CUTKWinThemeWrapper& theme, const BandKey& key, int probe,
                                  Band& band)
{
    band.kind = Entry::kindDirect;
    band.seen = 0;
    const auto partKey = [&](int length) {
        return Key(std::get<0>(key), std::get<1>(key), std::get<2>(key), band.Width(length),
                   band.Height(length), turnNone, CLR_NONE);
    };
    auto whole = MakeBlended(theme, partKey(probe));
    if (whole->kind == Entry::kindDirect) {
        return FALSE;
    }
    // The longest run of equal lines is what the theme stretched; it must be most of the part.
    const uint32_t* bits = whole->surface->Bits();
    const int width = whole->surface->Width();
    const int height = whole->surface->Height();
    int runStart = 0;
    int bestStart = 0;
    int bestLength = 0;
    for (int i = 1; i <= probe; ++i) {
        if (i == probe || !SameLine(bits, width, height, band.vertical, i - 1, i)) {
            if (i - runStart > bestLength) {
                bestLength = i - runStart;
                bestStart = runStart;
            }
            runStart = i;
        }
    }
    if (bestLength * 2 < probe) {
        return FALSE;
    }
    band.head = bestStart;
    band.tail = probe - bestStart - bestLength;
    band.ends = std::make_unique<Surface>(band.Width(band.Shortest()),
                                          band.Height(band.Shortest()));
    if (!band.ends->IsValid()) {
        return FALSE;
    }
    // The ends are the probe's own lines, so the probe itself is built back exactly.
    for (int i = 0; i < band.Shortest(); ++i) {
        const int from = i <= band.head ? i : probe - band.Shortest() + i;
        for (int j = 0; j < band.thickness; ++j) {
            const size_t to = band.vertical ? static_cast<size_t>(i) * band.thickness + j
                                            : static_cast<size_t>(j) * band.Shortest() + i;
            const size_t at = band.vertical ? static_cast<size_t>(from) * width + j
                                            : static_cast<size_t>(j) * width + from;
            band.ends->Bits()[to] = bits[at];
        }
    }
    band.kind = whole->kind;
    band.longest = probe;
    // Checked against the theme at the shortest length: a part drawn from differently sized
    // images, or stretched unevenly, differs there.
    return CheckBand(theme, key, band.Shortest(), band);
}

BOOL CUTKThemePartCache::CheckBand(CUTKWinThemeWrapper& theme, const BandKey& key, int length,
                                   Band& band)
{
    auto drawn = MakeBlended(theme, Key(std::get<0>(key), std::get<1>(key), std::get<2>(key),
                                        band.Width(length), band.Height(length), turnNone,
                                        CLR_NONE));
    Surface built(band.Width(length), band.Height(length));
    BOOL same = drawn->kind == band.kind && built.IsValid();
    if (same) {
        Build(band, length, built);
        same = std::memcmp(built.Bits(), drawn->surface->Bits(), built.Count() * 4) == 0;
    }
    if (!same) {
        band.kind = Entry::kindDirect;
        band.ends.reset();
    }
    return same;
}

void CUTKThemePartCache::Build(const Band& band, int length, Surface& into)
{
    ::GdiFlush();
    const int repeats = length - band.Shortest() + 1;
    const uint32_t* from = band.ends->Bits();
    uint32_t* to = into.Bits();
    const size_t stride = static_cast<size_t>(into.Width());
    if (band.vertical) {
        const size_t line = sizeof(uint32_t) * band.thickness;
        for (int i = 0; i < length; ++i) {
            const int source = i < band.head ? i : std::max(band.head, i - repeats + 1);
            std::memcpy(to + i * stride, from + static_cast<size_t>(source) * band.thickness,
                        line);
        }
        return;
    }
    const int shortest = band.Shortest();
    for (int y = 0; y < band.thickness; ++y) {
        const uint32_t* source = from + static_cast<size_t>(y) * shortest;
        uint32_t* row = to + y * stride;
        std::memcpy(row, source, sizeof(uint32_t) * band.head);
        std::fill(row + band.head, row + band.head + repeats, source[band.head]);
        std::memcpy(row + band.head + repeats, source + band.head + 1,
                    sizeof(uint32_t) * band.tail);
    }
}

CUTKThemePartCache::Surface* CUTKThemePartCache::Scratch(int width, int height)
{
    if (m_scratch == nullptr || m_scratch->Width() < width || m_scratch->Height() < height) {
        const int oldWidth = m_scratch ? m_scratch->Width() : 0;
        const int oldHeight = m_scratch ? m_scratch->Height() : 0;
        m_scratch = std::make_unique<Surface>(std::max(width, oldWidth),
                                              std::max(height, oldHeight));
    }
    return m_scratch->IsValid() ? m_scratch.get() : nullptr;
}

HRESULT CUTKThemePartCache::DrawBand(CUTKWinThemeWrapper& theme, HDC dc, int part, int state,
                                     const RECT& rect, BOOL vertical)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!m_enabled || !theme.IsThemeOpen() || width <= 0 || height <= 0 || !PlainDC(dc)) {
        return theme.DrawThemeBackground(dc, part, state, &rect, nullptr);
    }
    const int length = vertical ? height : width;
    const int thickness = vertical ? width : height;
    const BandKey key(theme.GetThemeHandle(), part, state, thickness, vertical ? 1 : 0);
    auto found = m_bands.find(key);
    if (found == m_bands.end()) {
        // One length may be all there is (a window never resized): the band is made at the
        // second, and costs several drawings of the part.
        if (m_bands.size() >= kMaxBands) {
            m_bands.clear();
        }
        auto band = std::make_unique<Band>();
        band->seen = length;
        band->vertical = vertical;
        band->thickness = thickness;
        m_bands.emplace(key, std::move(band));
        return DrawBackground(theme, dc, part, state, rect);
    }
    Band& band = *found->second;
    if (band.seen != 0 && band.seen != length) {
        const int probe = std::max(length, kBandShortestProbe);
        if (probe <= kBandLongest && Fits(band.Width(kBandLongest), band.Height(kBandLongest))) {
            (void)MakeBand(theme, key, probe, band);
        }
        band.seen = 0;
    }
    if (band.kind != Entry::kindDirect && length > band.longest && length <= kBandLongest) {
        // Longer than checked: checked again twice as long, so a growing window pays a few
        // times at most.
        const int probe = std::min(kBandLongest, std::max(length, band.longest * 2));
        if (CheckBand(theme, key, probe, band)) {
            band.longest = probe;
        }
    }
    if (band.kind == Entry::kindDirect || length < band.Shortest() || length > band.longest) {
        return DrawBackground(theme, dc, part, state, rect);
    }
    Surface* into = Scratch(width, height);
    if (into == nullptr) {
        return DrawBackground(theme, dc, part, state, rect);
    }
    Build(band, length, *into);
    Copy(dc, rect, band.kind, *into);
    return S_OK;
}
