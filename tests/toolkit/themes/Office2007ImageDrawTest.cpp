// Drawing images of the Office 2007 image set, read back from 32-bit DIB sections: the nine
// grid with its border splits, one piece at the source's size, stretch against alpha, key
// colours, right-to-left mirroring, what draws nothing, the lock and GDI objects over many
// draws.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

using office2007test::Canvas;
using office2007test::DrawLog;
using office2007test::MakeImage;
using office2007test::Opaque;
using office2007test::RowOf;
using office2007test::ScopedTestSet;

namespace {

constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Colours of the nine regions: top row 1 2 3, middle 4 5 6, bottom 7 8 9.
COLORREF Region(int n)
{
    return RGB(20 * n, 255 - 20 * n, 100 + n);
}

// A width x height image whose nine regions (cut by margins) each have their own colour.
std::vector<uint32_t> NineGrid(int width, int height, const CRect& margins)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const int row = y < margins.top ? 0 : (y >= height - margins.bottom ? 2 : 1);
        for (int x = 0; x < width; ++x) {
            const int column = x < margins.left ? 0 : (x >= width - margins.right ? 2 : 1);
            pixels.push_back(Opaque(Region(row * 3 + column + 1)));
        }
    }
    return pixels;
}

// The region numbers seen along a column (vertical) or a row of the canvas.
std::vector<int> RegionsAlong(Canvas& canvas, int count, bool vertical, int at)
{
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
        const COLORREF pixel = vertical ? canvas.At(at, i) : canvas.At(i, at);
        int found = 0;
        for (int n = 1; n <= 9; ++n) {
            if (pixel == Region(n)) {
                found = n;
            }
        }
        seen.push_back(found);
    }
    return seen;
}

struct DrawJob {
    CUTKOffice2007Image* image;
    COLORREF seen;
};

DWORD WINAPI DrawOnThread(LPVOID param)
{
    auto* job = static_cast<DrawJob*>(param);
    Canvas own(2, 2, kPaper);
    job->image->DrawImage(own.dc(), CRect(0, 0, 2, 2), job->image->GetSource(0, 2));
    job->seen = own.At(0, 0);
    return 0;
}

}  // namespace

TEST(Office2007ImageDraw, BorderSplitsWithoutAMiddleBand)
{
    ScopedTestSet set;
    struct SplitCase {
        const char* what;
        CSize source;
        CRect margins;
        CSize dest;
        bool vertical;
        std::vector<int> expected;  // regions along the destination
    };
    const SplitCase cases[] = {
        // 5 high, 2 over 3: dt = MulDiv(10, 2, 5) = 4, db = 6 grows to 7 (parity of 3), so
        // the bottom band starts one row into the top band's last row.
        {"5 -> 10 high, 2/3", CSize(4, 5), CRect(0, 2, 0, 3), CSize(4, 10), true,
         {2, 2, 2, 8, 8, 8, 8, 8, 8, 8}},
        // 20 wide, 3 and 5: dl = 6 * 3 / 8 = 2, dr = 4.
        {"20 -> 6 wide, 3/5", CSize(20, 4), CRect(3, 0, 5, 0), CSize(6, 4), false,
         {4, 4, 6, 6, 6, 6}},
        // Squeezed below the margins: 4 high for 2 over 2 gives 2 and 2, parity kept.
        {"6 -> 4 high, 2/2", CSize(4, 6), CRect(0, 2, 0, 2), CSize(4, 4), true, {2, 2, 8, 8}},
    };
    for (const SplitCase& c : cases) {
        auto image = MakeImage(c.source.cx, c.source.cy,
                               NineGrid(c.source.cx, c.source.cy, c.margins), FALSE);
        Canvas canvas(c.dest.cx, c.dest.cy, kPaper);
        image->DrawImagePart(canvas.dc(), CRect(CPoint(0, 0), c.dest), image->GetSource(0, 1),
                             c.margins);
        const int count = c.vertical ? c.dest.cy : c.dest.cx;
        EXPECT_EQ(RegionsAlong(canvas, count, c.vertical, 0), c.expected) << c.what;
    }
}

TEST(Office2007ImageDraw, NineGridKeepsBordersAndStretchesTheMiddle)
{
    ScopedTestSet set;
    const CRect margins(2, 1, 3, 2);
    auto image = MakeImage(8, 6, NineGrid(8, 6, margins), FALSE);
    Canvas canvas(14, 9, kPaper);
    image->DrawImagePart(canvas.dc(), CRect(1, 1, 13, 8), CRect(0, 0, 8, 6), margins);
    // Columns: paper, 2 left, 7 middle, 3 right, paper; rows: paper, 1 top, 4 middle, 2
    // bottom, paper.
    EXPECT_EQ(RegionsAlong(canvas, 14, false, 1),
              (std::vector<int>{0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 0}));
    EXPECT_EQ(RegionsAlong(canvas, 14, false, 4),
              (std::vector<int>{0, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 0}));
    EXPECT_EQ(RegionsAlong(canvas, 9, true, 12),
              (std::vector<int>{0, 3, 6, 6, 6, 6, 9, 9, 0}));
    EXPECT_EQ(canvas.At(0, 0), kPaper);
}

TEST(Office2007ImageDraw, TheSourcesOwnSizeIsOnePieceWhateverTheMargins)
{
    ScopedTestSet set;
    // Margins wider than the image would overlap; at the source's size they are ignored.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels.push_back(Opaque(Region(x + 1)));
        }
    }
    auto image = MakeImage(4, 3, pixels, FALSE);
    Canvas canvas(4, 3, kPaper);
    image->DrawImagePart(canvas.dc(), CRect(0, 0, 4, 3), CRect(0, 0, 4, 3), CRect(3, 1, 3, 1));
    EXPECT_EQ(RegionsAlong(canvas, 4, false, 1), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Office2007ImageDraw, SourceRowsAreClippedToTheImage)
{
    ScopedTestSet set;
    CUTKOffice2007Image* solid = GetOffice2007Images()->LoadFile(L"TESTSOLID");
    ASSERT_NE(solid, nullptr);
    Canvas canvas(4, 4, kPaper);
    // Rows 2 to 8 of a 4-row image: only its blue rows 2 and 3 are drawn, over the whole
    // destination.
    solid->DrawImage(canvas.dc(), CRect(0, 0, 4, 4), CRect(0, 2, 2, 8));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(RowOf(canvas, 4, y), std::vector<COLORREF>(4, RGB(0, 0, 255))) << "row " << y;
    }
    // A source wholly outside draws nothing.
    canvas.Fill(kPaper);
    solid->DrawImage(canvas.dc(), CRect(0, 0, 4, 4), CRect(0, 6, 2, 8));
    EXPECT_EQ(canvas.At(1, 1), kPaper);
}

TEST(Office2007ImageDraw, StretchedOpaqueAgainstBlendedAlpha)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    CUTKOffice2007Image* solid = images->LoadFile(L"TESTSOLID");
    CUTKOffice2007Image* alpha = images->LoadFile(L"TESTALPHA");
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(alpha, nullptr);

    // The opaque state stretched from 2 x 2 to 6 x 6 covers every pixel with its colour.
    Canvas canvas(6, 6, kPaper);
    solid->DrawImage(canvas.dc(), CRect(0, 0, 6, 6), solid->GetSource(1, 2));
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(RowOf(canvas, 6, y), std::vector<COLORREF>(6, RGB(0, 0, 255))) << "row " << y;
    }

    // The alpha image blends: its half-transparent white over black is mid grey, its opaque
    // green replaces what is under it.
    Canvas black(2, 2, RGB(0, 0, 0));
    alpha->DrawImage(black.dc(), CRect(0, 0, 2, 2), alpha->GetSource(0, 1));
    const COLORREF half = black.At(0, 0);
    EXPECT_NEAR(GetRValue(half), 128, 2);
    EXPECT_NEAR(GetGValue(half), 128, 2);
    EXPECT_NEAR(GetBValue(half), 128, 2);
    EXPECT_EQ(black.At(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(black.At(1, 1), RGB(0, 255, 0));
}

TEST(Office2007ImageDraw, KeyColourAndAlphaKeyFlag)
{
    ScopedTestSet set;
    CUTKOffice2007Image* frame = GetOffice2007Images()->LoadFile(L"TOOLTIPFRAME");
    ASSERT_NE(frame, nullptr);
    const CRect margins(3, 3, 3, 3);
    const CRect dest(0, 0, 12, 10);
    const COLORREF navy = RGB(0, 0, 128);
    struct KeyCase {
        const char* what;
        COLORREF transparent;
        DWORD flags;  // ~0: DrawImageTransparent
        COLORREF centre;
    };
    const KeyCase cases[] = {
        {"magenta key", kMagenta, ~0u, kPaper},
        {"no key draws magenta", static_cast<COLORREF>(-1), ~0u, kMagenta},
        {"flags without the alpha key", kMagenta, 0, kPaper},
        {"alpha key", kMagenta, CUTKOffice2007Image::kDrawAlphaKey, kPaper},
        {"alpha key without a colour", static_cast<COLORREF>(-1),
         CUTKOffice2007Image::kDrawAlphaKey, kMagenta},
    };
    for (const KeyCase& c : cases) {
        Canvas canvas(12, 10, kPaper);
        if (c.flags == ~0u) {
            frame->DrawImageTransparent(canvas.dc(), dest, frame->GetSource(0, 1), margins,
                                        c.transparent);
        } else {
            frame->DrawImageFlags(canvas.dc(), dest, frame->GetSource(0, 1), margins,
                                  c.transparent, c.flags);
        }
        // The 2 x 2 magenta centre stretches over the middle 6 x 4.
        EXPECT_EQ(canvas.At(6, 5), c.centre) << c.what;
        EXPECT_EQ(canvas.At(3, 3), c.centre) << c.what;
        EXPECT_EQ(canvas.At(0, 0), navy) << c.what;
        EXPECT_EQ(canvas.At(11, 9), navy) << c.what;
        EXPECT_EQ(canvas.At(2, 5), navy) << c.what;
    }
}

TEST(Office2007ImageDraw, AnAlphaImageIgnoresTheKey)
{
    ScopedTestSet set;
    // Magenta in an alpha image is a colour like any other.
    auto image = MakeImage(2, 1, {Opaque(kMagenta), Opaque(RGB(0, 0, 255))}, TRUE);
    for (DWORD flags : {0ul, static_cast<unsigned long>(CUTKOffice2007Image::kDrawAlphaKey)}) {
        Canvas canvas(2, 1, kPaper);
        image->DrawImageFlags(canvas.dc(), CRect(0, 0, 2, 1), CRect(0, 0, 2, 1), CRect(),
                              kMagenta, flags);
        EXPECT_EQ(canvas.At(0, 0), kMagenta) << flags;
        EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255)) << flags;
    }
}

TEST(Office2007ImageDraw, RightToLeftMirrorsMarkedAlphaImages)
{
    ScopedTestSet set;
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    const std::vector<uint32_t> pixels = {Opaque(red), Opaque(red), Opaque(blue), Opaque(blue)};
    auto plain = MakeImage(4, 1, pixels, TRUE);
    auto marked = MakeImage(4, 1, pixels, TRUE);
    marked->PreserveOrientation();

    auto draw = [](CUTKOffice2007Image* image, bool rtl) {
        Canvas canvas(4, 1, kPaper);
        if (rtl) {
            CUTKDrawHelpers::SetContextRTL(canvas.dc(), LAYOUT_RTL);
        }
        image->DrawImage(canvas.dc(), CRect(0, 0, 4, 1), CRect(0, 0, 4, 1));
        return RowOf(canvas, 4, 0);
    };
    const std::vector<COLORREF> asDrawn = {red, red, blue, blue};
    const std::vector<COLORREF> mirrored = {blue, blue, red, red};
    EXPECT_EQ(draw(plain.Get(), false), asDrawn);
    EXPECT_EQ(draw(marked.Get(), false), asDrawn);
    const std::vector<COLORREF> plainRtl = draw(plain.Get(), true);
    const std::vector<COLORREF> markedRtl = draw(marked.Get(), true);
    // The marked image's pixels are mirrored for the right-to-left context, so it reads the
    // other way round from the plain one...
    EXPECT_TRUE((plainRtl == asDrawn && markedRtl == mirrored) ||
                (plainRtl == mirrored && markedRtl == asDrawn))
        << "plain " << plainRtl[0] << " marked " << markedRtl[0];
    // ...and back again when next drawn left to right.
    EXPECT_EQ(draw(marked.Get(), false), asDrawn);
}

TEST(Office2007ImageDraw, RightToLeftSwapsTheBorderColumnsOfAlphaImages)
{
    ScopedTestSet set;
    const CRect margins(1, 0, 2, 0);
    auto image = MakeImage(6, 2, NineGrid(6, 2, margins), TRUE);
    Canvas ltr(10, 2, kPaper);
    image->DrawImagePart(ltr.dc(), CRect(0, 0, 10, 2), CRect(0, 0, 6, 2), margins);
    EXPECT_EQ(RegionsAlong(ltr, 10, false, 0),
              (std::vector<int>{4, 5, 5, 5, 5, 5, 5, 5, 6, 6}));
    Canvas rtl(10, 2, kPaper);
    CUTKDrawHelpers::SetContextRTL(rtl.dc(), LAYOUT_RTL);
    image->DrawImagePart(rtl.dc(), CRect(0, 0, 10, 2), CRect(0, 0, 6, 2), margins);
    // The left border (1 wide) goes to the logical right end, the right border (2 wide) to
    // the logical left: on the mirrored context they are seen where they were.
    EXPECT_EQ(RegionsAlong(rtl, 10, false, 0),
              (std::vector<int>{4, 5, 5, 5, 5, 5, 5, 5, 6, 6}));
}

TEST(Office2007ImageDraw, WhatDrawsNothing)
{
    ScopedTestSet set;
    const std::vector<uint32_t> wide(600 * 4, Opaque(RGB(0, 0, 0)));
    auto tooWide = MakeImage(600, 4, wide, FALSE);
    auto tooTall = MakeImage(4, 600, wide, TRUE);
    auto small = MakeImage(4, 4, std::vector<uint32_t>(16, Opaque(RGB(0, 0, 0))), FALSE);
    auto empty = UTKAdoptRef(new CUTKOffice2007Image(GetOffice2007Images()));
    ASSERT_TRUE(tooWide->HasPixels());
    struct NothingCase {
        const char* what;
        CUTKOffice2007Image* image;
        CRect dest;
        CRect src;
        CRect margins;
    };
    const NothingCase cases[] = {
        {"600 px wide", tooWide.Get(), CRect(0, 0, 8, 4), CRect(0, 0, 600, 4), CRect()},
        {"600 px tall", tooTall.Get(), CRect(0, 0, 8, 4), CRect(0, 0, 4, 4), CRect()},
        {"no pixels", empty.Get(), CRect(0, 0, 8, 4), CRect(0, 0, 4, 4), CRect()},
        {"empty destination", small.Get(), CRect(4, 4, 4, 8), CRect(0, 0, 4, 4), CRect()},
        {"inverted destination", small.Get(), CRect(6, 4, 2, 8), CRect(0, 0, 4, 4), CRect()},
        {"source shorter than its margins", small.Get(), CRect(0, 0, 8, 8), CRect(0, 0, 4, 4),
         CRect(0, 3, 0, 2)},
        {"no rows and no margin sum", small.Get(), CRect(0, 0, 8, 8), CRect(0, 2, 4, 2),
         CRect(2, 0, 2, 0)},
        {"no columns and no margin sum", small.Get(), CRect(0, 0, 8, 8), CRect(2, 0, 2, 4),
         CRect(0, 2, 0, 2)},
        {"the state of no count", small.Get(), CRect(0, 0, 8, 8), small->GetSource(0, 0),
         CRect(1, 1, 1, 1)},
    };
    for (const NothingCase& c : cases) {
        Canvas canvas(8, 8, kPaper);
        c.image->DrawImagePart(canvas.dc(), c.dest, c.src, c.margins);
        c.image->DrawImageTransparent(canvas.dc(), c.dest, c.src, c.margins, kMagenta);
        c.image->DrawImageFlags(canvas.dc(), c.dest, c.src, c.margins, kMagenta,
                                CUTKOffice2007Image::kDrawAlphaKey);
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(RowOf(canvas, 8, y), std::vector<COLORREF>(8, kPaper)) << c.what << " row " << y;
        }
    }
    small->DrawImage(nullptr, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4));
}

TEST(Office2007ImageDraw, EveryStopLeavesTheLockFreeAndNoGdiObjectBehind)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    DrawLog log;
    images->SetDrawObserver(&log);
    CUTKOffice2007Image* solid = images->LoadFile(L"TESTSOLID");
    CUTKOffice2007Image* frame = images->LoadFile(L"TOOLTIPFRAME");
    CUTKOffice2007Image* alpha = images->LoadFile(L"TESTALPHA");
    ASSERT_TRUE(solid != nullptr && frame != nullptr && alpha != nullptr);
    auto tooWide = MakeImage(600, 2, std::vector<uint32_t>(1200, Opaque(0)), FALSE);
    alpha->PreserveOrientation();
    Canvas canvas(16, 16, kPaper);
    Canvas rtl(16, 16, kPaper);
    CUTKDrawHelpers::SetContextRTL(rtl.dc(), LAYOUT_RTL);
    const CRect m(3, 3, 3, 3);
    auto drawAll = [&]() {
        for (CDC* dc : {canvas.dc(), rtl.dc()}) {
            solid->DrawImagePart(dc, CRect(0, 0, 9, 9), solid->GetSource(0, 2), CRect(1, 1, 0, 0));
            frame->DrawImageTransparent(dc, CRect(0, 0, 12, 12), frame->GetSource(0, 1), m,
                                        kMagenta);
            frame->DrawImageFlags(dc, CRect(0, 0, 12, 12), frame->GetSource(0, 1), m, kMagenta,
                                  CUTKOffice2007Image::kDrawAlphaKey);
            alpha->DrawImagePart(dc, CRect(0, 0, 7, 5), alpha->GetSource(0, 1), CRect(1, 0, 1, 0));
            tooWide->DrawImage(dc, CRect(0, 0, 8, 8), CRect(0, 0, 600, 2));
            solid->DrawImagePart(dc, CRect(0, 0, 0, 8), solid->GetSource(0, 2), CRect());
            solid->DrawImagePart(dc, CRect(0, 0, 8, 8), solid->GetSource(0, 2), CRect(0, 2, 0, 2));
        }
    };
    // GetGuiResources answers 0 under Wine: a leak is seen in the handle table instead, where
    // a kept object moves the next new one to another slot.
    const auto probeSlot = orvane::test::NextGdiSlot;
    drawAll();
    const WORD slot = probeSlot();
    for (int i = 0; i < 200; ++i) {
        drawAll();
    }
    EXPECT_EQ(probeSlot(), slot);
    EXPECT_EQ(log.draws.size(), 201u * 14u);
    EXPECT_EQ(log.draws[0].name, L"TESTSOLID");
    EXPECT_EQ(log.draws[0].source, CRect(0, 0, 2, 2));
    EXPECT_EQ(log.draws[0].margins, CRect(1, 1, 0, 0));

    // Another thread draws after every kind of stop: the lock was left each time.
    DrawJob job{solid, 0};
    HANDLE thread = ::CreateThread(nullptr, 0, DrawOnThread, &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(::WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    ::CloseHandle(thread);
    EXPECT_EQ(job.seen, RGB(255, 0, 0));
}

namespace {

// One of the threads below: waits for the start, then asks for the image and draws state
// `state` of the two-state test strip into a canvas of its own, many times.
struct RaceJob {
    HANDLE start;
    int state;
    CUTKOffice2007Image* loaded;
    int wrong;
};

DWORD WINAPI LoadAndDraw(LPVOID param)
{
    auto* job = static_cast<RaceJob*>(param);
    ::WaitForSingleObject(job->start, 10000);
    job->loaded = GetOffice2007Images()->LoadFile(L"TESTSOLID");
    if (job->loaded == nullptr) {
        return 0;
    }
    const COLORREF expected = job->state == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    Canvas canvas(6, 6, kPaper);
    for (int i = 0; i < 200; ++i) {
        canvas.Fill(kPaper);
        job->loaded->DrawImagePart(canvas.dc(), CRect(0, 0, 6, 6),
                                   job->loaded->GetSource(job->state, 2), CRect(1, 1, 1, 0));
        if (canvas.At(0, 0) != expected || canvas.At(5, 5) != expected) {
            ++job->wrong;
        }
    }
    return 0;
}

}  // namespace

TEST(Office2007ImageDraw, ThreadsShareOneCachedImageAndTheStagingBitmap)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    images->RemoveAll();
    HANDLE start = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    RaceJob jobs[6] = {};
    HANDLE threads[6] = {};
    for (int i = 0; i < 6; ++i) {
        jobs[i] = RaceJob{start, i % 2, nullptr, 0};
        threads[i] = ::CreateThread(nullptr, 0, LoadAndDraw, &jobs[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    ::SetEvent(start);
    EXPECT_EQ(::WaitForMultipleObjects(6, threads, TRUE, 30000), WAIT_OBJECT_0);
    for (int i = 0; i < 6; ++i) {
        ::CloseHandle(threads[i]);
        // One load for all: the lookup and the load are one step under the set's lock...
        EXPECT_EQ(jobs[i].loaded, jobs[0].loaded) << "thread " << i;
        // ...and so is each draw through the shared staging bitmap.
        EXPECT_EQ(jobs[i].wrong, 0) << "thread " << i;
    }
    EXPECT_NE(jobs[0].loaded, nullptr);
    EXPECT_EQ(images->GetCachedCount(), 1);
    ::CloseHandle(start);
}
