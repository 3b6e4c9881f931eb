// The theme part cache against the theme's own drawing: every tab and scroll-bar part and state
// drawn over a pattern directly and through the cache (first, second and later uses) gives the
// same colours; kept parts draw without calling the theme; the bound holds and the least
// recently used part goes first; bands built at new lengths from their ends equal the theme's
// drawing at every length. Without uxtheme.dll every draw falls through and nothing is kept.
#include "tests/toolkit/common/ThemeRun.h"
#include "toolkit/common/CUTKThemePartCache.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "tests/support/RunKind.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using orvane::test::ClassicRun;
using DrawFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);

DrawFn g_realDraw = nullptr;
int g_themeDraws = 0;

HRESULT WINAPI CountingDraw(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                            const RECT* clip)
{
    ++g_themeDraws;
    return g_realDraw(theme, dc, part, state, rect, clip);
}

// A wrapper over the real uxtheme.dll whose background drawings are counted.
class CountedTheme {
public:
    explicit CountedTheme(const wchar_t* themeClass)
    {
        HMODULE module = ::GetModuleHandleW(L"uxtheme.dll");
        if (module == nullptr) {
            module = ::LoadLibraryW(L"uxtheme.dll");
        }
        CUTKWinThemeWrapper::EntryTable& table = wrapper.SetOwnTable(module);
        if (module != nullptr) {
            g_realDraw = reinterpret_cast<DrawFn>(
                reinterpret_cast<void*>(::GetProcAddress(module, "DrawThemeBackground")));
            table.Set(CUTKWinThemeWrapper::EntryTable::slotDrawThemeBackground,
                      reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CountingDraw)));
        }
        wrapper.OpenThemeData(nullptr, themeClass);
    }
    CUTKWinThemeWrapper wrapper;
};

// A 32-bit top-down DIB section filled with a pattern that varies every channel and alpha.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_dc = ::CreateCompatibleDC(nullptr);
        m_old = ::SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i) {
            m_bits[i] = static_cast<uint32_t>(i * 40503 + 12345) * 2246822519u;
        }
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
        ::DeleteObject(m_bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return m_dc; }
    // The colours (the reserved fourth byte of a BI_RGB pixel left out).
    std::vector<uint32_t> Pixels() const
    {
        ::GdiFlush();
        std::vector<uint32_t> pixels(m_bits, m_bits + m_width * m_height);
        for (uint32_t& p : pixels) {
            p &= 0x00FFFFFFu;
        }
        return pixels;
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct Part {
    const wchar_t* themeClass;
    int part;
    int firstState;
    int lastState;
    int width;
    int height;
};

// The tab parts (items, edges, pane, body) and the scroll-bar parts the gallery draws.
const Part kParts[] = {
    {L"TAB", 1, 1, 5, 62, 21},  {L"TAB", 2, 1, 5, 62, 21},  {L"TAB", 3, 1, 5, 62, 21},
    {L"TAB", 4, 1, 5, 62, 21},  {L"TAB", 5, 1, 5, 62, 21},  {L"TAB", 6, 1, 5, 62, 21},
    {L"TAB", 7, 1, 5, 62, 21},  {L"TAB", 8, 1, 5, 62, 21},  {L"TAB", 9, 0, 0, 300, 90},
    {L"TAB", 10, 0, 0, 120, 60}, {L"SCROLLBAR", 1, 1, 16, 17, 17},
    {L"SCROLLBAR", 2, 1, 4, 17, 60}, {L"SCROLLBAR", 3, 1, 4, 60, 17},
    {L"SCROLLBAR", 4, 1, 4, 17, 40}, {L"SCROLLBAR", 5, 1, 4, 40, 17},
    {L"SCROLLBAR", 6, 1, 4, 17, 40}, {L"SCROLLBAR", 7, 1, 4, 40, 17},
    {L"SCROLLBAR", 8, 1, 4, 17, 60}, {L"SCROLLBAR", 9, 1, 4, 60, 17},
};

TEST(CUTKThemePartCache, EveryPartAndStateKeepsTheThemesPixels)
{
    int kept = 0;
    int cases = 0;
    for (const Part& p : kParts) {
        CountedTheme theme(p.themeClass);
        CUTKThemePartCache cache;
        for (int state = p.firstState; state <= p.lastState; ++state) {
            const std::string what = "part " + std::to_string(p.part) + " state " +
                                     std::to_string(state);
            Canvas direct(p.width + 8, p.height + 8);
            const RECT rect = {4, 3, 4 + p.width, 3 + p.height};
            (void)theme.wrapper.DrawThemeBackground(direct.dc(), p.part, state, &rect, nullptr);
            const std::vector<uint32_t> expected = direct.Pixels();
            // The first use draws directly, the second keeps the part, later ones reuse it.
            for (int use = 1; use <= 3; ++use) {
                Canvas cached(p.width + 8, p.height + 8);
                g_themeDraws = 0;
                (void)cache.DrawBackground(theme.wrapper, cached.dc(), p.part, state, rect);
                ASSERT_EQ(cached.Pixels(), expected) << what << " use " << use;
                if (use == 3 && g_themeDraws == 0 && theme.wrapper.IsThemeOpen()) {
                    ++kept;
                }
            }
            ++cases;
        }
        if (ClassicRun()) {
            EXPECT_EQ(cache.GetEntryCount(), 0u);
        }
    }
    if (ClassicRun()) {
        EXPECT_EQ(kept, 0);
    } else {
        // Most parts come back from their bitmaps; the rest are left to the theme.
        EXPECT_GT(kept * 2, cases) << kept << " of " << cases << " kept";
    }
}

TEST(CUTKThemePartCache, OpaqueTabPartsAreCopiesFromTheSecondUse)
{
    ORVANE_THEMED_RUN_ONLY();
    // The tab item, its edge, the pane and the body have no clear pixels in the style.
    for (int part : {1, 4, 9, 10}) {
        CountedTheme theme(L"TAB");
        CUTKThemePartCache cache;
        Canvas canvas(100, 40);
        const RECT rect = {2, 2, 82, 24};
        const int state = part >= 9 ? 0 : 1;
        g_themeDraws = 0;
        (void)cache.DrawBackground(theme.wrapper, canvas.dc(), part, state, rect);
        EXPECT_EQ(g_themeDraws, 1) << "part " << part << ": the first use draws directly";
        (void)cache.DrawBackground(theme.wrapper, canvas.dc(), part, state, rect);
        g_themeDraws = 0;
        for (int i = 0; i < 5; ++i) {
            (void)cache.DrawBackground(theme.wrapper, canvas.dc(), part, state, rect);
        }
        EXPECT_EQ(g_themeDraws, 0) << "part " << part;
        EXPECT_EQ(cache.GetEntryCount(), 1u);
        EXPECT_EQ(cache.GetByteCount(), 80u * 22u * 4u);
        cache.Clear();
        EXPECT_EQ(cache.GetEntryCount(), 0u);
        EXPECT_EQ(cache.GetByteCount(), 0u);
        (void)cache.DrawBackground(theme.wrapper, canvas.dc(), part, state, rect);
        EXPECT_EQ(g_themeDraws, 1) << "part " << part << ": drawn again after Clear";
    }
}

TEST(CUTKThemePartCache, StaysWithinItsBoundAndDropsTheLeastRecentlyUsed)
{
    ORVANE_THEMED_RUN_ONLY();
    CountedTheme theme(L"TAB");
    struct Bound {
        size_t bytes;
        size_t entries;
    };
    // One bound by bytes (40 x 20 parts of 3,200 bytes: nine fit), one by count.
    for (const Bound bound : {Bound{30000, 100}, Bound{1u << 20, 6}}) {
        CUTKThemePartCache cache(bound.bytes, bound.entries);
        Canvas canvas(200, 60);
        const auto rectOf = [](int i) { return RECT{0, 0, 40 + i, 20}; };
        for (int i = 0; i < 20; ++i) {
            for (int use = 0; use < 2; ++use) {
                (void)cache.DrawBackground(theme.wrapper, canvas.dc(), 1, 1, rectOf(i));
            }
            EXPECT_LE(cache.GetByteCount(), bound.bytes);
            EXPECT_LE(cache.GetEntryCount(), bound.entries);
        }
        EXPECT_GE(cache.GetEntryCount(), 5u);
        // The newest is kept, the oldest gone.
        g_themeDraws = 0;
        (void)cache.DrawBackground(theme.wrapper, canvas.dc(), 1, 1, rectOf(19));
        EXPECT_EQ(g_themeDraws, 0);
        (void)cache.DrawBackground(theme.wrapper, canvas.dc(), 1, 1, rectOf(0));
        EXPECT_GT(g_themeDraws, 0);
    }
    // A part over a quarter of the bound is never kept.
    CUTKThemePartCache small(30000, 100);
    Canvas canvas(200, 60);
    for (int use = 0; use < 3; ++use) {
        (void)small.DrawBackground(theme.wrapper, canvas.dc(), 9, 0, RECT{0, 0, 200, 60});
    }
    EXPECT_EQ(small.GetEntryCount(), 0u);
}

TEST(CUTKThemePartCache, TurnedPartsMatchAFreshTurnInEveryPosition)
{
    ORVANE_THEMED_RUN_ONLY();
    CountedTheme theme(L"TAB");
    ASSERT_TRUE(theme.wrapper.IsThemeOpen());
    const COLORREF under = RGB(212, 208, 200);
    for (int turn : {CUTKThemePartCache::turnLeft, CUTKThemePartCache::turnRight,
                     CUTKThemePartCache::turnBottom}) {
        const BOOL sideways = turn != CUTKThemePartCache::turnBottom;
        const RECT rect = sideways ? RECT{3, 2, 25, 66} : RECT{3, 2, 67, 24};
        CUTKThemePartCache fresh;
        fresh.SetEnabled(FALSE);
        CUTKThemePartCache cache;
        for (int part : {5, 6, 7}) {
            for (int state = 1; state <= 3; ++state) {
                Canvas expected(80, 80);
                ASSERT_EQ(fresh.DrawTurned(theme.wrapper, expected.dc(), part, state, rect,
                                           static_cast<CUTKThemePartCache::Turn>(turn), under),
                          S_OK);
                for (int use = 0; use < 2; ++use) {
                    Canvas cached(80, 80);
                    (void)cache.DrawTurned(theme.wrapper, cached.dc(), part, state, rect,
                                           static_cast<CUTKThemePartCache::Turn>(turn), under);
                    ASSERT_EQ(cached.Pixels(), expected.Pixels())
                        << "turn " << turn << " part " << part << " state " << state;
                }
            }
        }
        EXPECT_EQ(fresh.GetEntryCount(), 0u);
        EXPECT_EQ(cache.GetEntryCount(), 9u);
        // The upright part's top row becomes the left column (left strip), the right column
        // (right strip) or the bottom row (bottom strip).
        const int upWidth = 64;
        const int upHeight = 22;
        Canvas upright(80, 80);
        (void)fresh.DrawTurned(theme.wrapper, upright.dc(), 5, 1, RECT{0, 0, upWidth, upHeight},
                               CUTKThemePartCache::turnNone, under);
        const RECT placedRect = sideways ? RECT{0, 0, upHeight, upWidth}
                                         : RECT{0, 0, upWidth, upHeight};
        Canvas placed(80, 80);
        (void)fresh.DrawTurned(theme.wrapper, placed.dc(), 5, 1, placedRect,
                               static_cast<CUTKThemePartCache::Turn>(turn), under);
        const std::vector<uint32_t> from = upright.Pixels();
        const std::vector<uint32_t> to = placed.Pixels();
        int wrong = 0;
        for (int y = 0; y < upHeight; ++y) {
            for (int x = 0; x < upWidth; ++x) {
                int px = x;
                int py = upHeight - 1 - y;
                if (turn == CUTKThemePartCache::turnLeft) {
                    px = y;
                    py = upWidth - 1 - x;
                } else if (turn == CUTKThemePartCache::turnRight) {
                    px = upHeight - 1 - y;
                    py = x;
                }
                wrong += to[py * 80 + px] != from[y * 80 + x] ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "turn " << turn;
    }
}

struct BandCase {
    const wchar_t* themeClass;
    int part;
    int state;
    int thickness;
    BOOL vertical;
};

// The docking caption across and down its window, the tab pane and the scroll-bar tracks and
// thumbs along their length (some are bands, some are not: all must keep the theme's pixels).
const BandCase kBands[] = {
    {L"WINDOW", 2, 1, 18, FALSE}, {L"WINDOW", 2, 2, 18, FALSE}, {L"WINDOW", 2, 1, 18, TRUE},
    {L"WINDOW", 2, 2, 21, FALSE}, {L"TAB", 9, 0, 40, FALSE},     {L"SCROLLBAR", 4, 1, 17, FALSE},
    {L"SCROLLBAR", 6, 2, 17, TRUE}, {L"SCROLLBAR", 2, 1, 17, FALSE},
    {L"SCROLLBAR", 3, 3, 17, TRUE},
};

TEST(CUTKThemePartCache, BandsKeepTheThemesPixelsAtEveryLength)
{
    // Every length up to 160, then lengths past each checked length, past the longest band and
    // back.
    std::vector<int> lengths;
    for (int length = 1; length <= 160; ++length) {
        lengths.push_back(length);
    }
    for (int length : {233, 256, 257, 511, 683, 1000, 2047, 2049, 4096, 4097, 4200, 300}) {
        lengths.push_back(length);
    }
    for (const BandCase& b : kBands) {
        CountedTheme theme(b.themeClass);
        CUTKThemePartCache cache;
        const std::string what = "part " + std::to_string(b.part) + " state " +
                                 std::to_string(b.state) + (b.vertical ? " down" : " across");
        for (int length : lengths) {
            const int width = b.vertical ? b.thickness : length;
            const int height = b.vertical ? length : b.thickness;
            const RECT rect = {3, 2, 3 + width, 2 + height};
            Canvas direct(width + 6, height + 4);
            (void)theme.wrapper.DrawThemeBackground(direct.dc(), b.part, b.state, &rect,
                                                    nullptr);
            Canvas banded(width + 6, height + 4);
            (void)cache.DrawBand(theme.wrapper, banded.dc(), b.part, b.state, rect, b.vertical);
            ASSERT_EQ(banded.Pixels(), direct.Pixels()) << what << " length " << length;
        }
        EXPECT_EQ(cache.GetBandCount(), ClassicRun() ? 0u : 1u) << what;
    }
}

TEST(CUTKThemePartCache, ACaptionBandAtNewWidthsNeedsNoTheme)
{
    ORVANE_THEMED_RUN_ONLY();
    CountedTheme theme(L"WINDOW");
    CUTKThemePartCache cache;
    Canvas canvas(1100, 30);
    // The first length is drawn by the theme, the second makes the band.
    for (int width : {300, 1100}) {
        for (int state : {1, 2}) {
            (void)cache.DrawBand(theme.wrapper, canvas.dc(), 2, state, RECT{0, 0, width, 18},
                                 FALSE);
        }
    }
    g_themeDraws = 0;
    for (int width = 400; width < 1100; width += 7) {
        for (int state : {1, 2}) {
            (void)cache.DrawBand(theme.wrapper, canvas.dc(), 2, state, RECT{0, 5, width, 23},
                                 FALSE);
        }
    }
    EXPECT_EQ(g_themeDraws, 0);
    // Widths are not kept as parts: the bound is left to the parts drawn again and again.
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    // A caption only ever drawn at one width makes no band: drawn as any part.
    CUTKThemePartCache once;
    for (int use = 0; use < 3; ++use) {
        g_themeDraws = 0;
        (void)once.DrawBand(theme.wrapper, canvas.dc(), 2, 1, RECT{0, 0, 300, 18}, FALSE);
        EXPECT_EQ(g_themeDraws, use == 0 ? 1 : (use == 1 ? 2 : 0)) << "use " << use;
    }
    EXPECT_EQ(once.GetEntryCount(), 1u);
    EXPECT_EQ(cache.GetBandCount(), 2u);
    cache.Clear();
    EXPECT_EQ(cache.GetBandCount(), 0u);
}

}  // namespace
