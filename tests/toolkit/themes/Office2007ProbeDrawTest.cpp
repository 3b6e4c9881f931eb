// The image set on the probe DLL (office2007_probe.dll, its colours computed by
// Office2007Probe.h): the reader's edge-case style, the typed readers and the "Images" mapping;
// the nine-grid cases read back region by region, alpha PNG and 32-bit bitmaps, the magenta
// key, and the 600-pixel image that draws nothing.
#include "tests/toolkit/themes/Office2007Probe.h"
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "tests/toolkit/themes/ScopedProbeSet.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

using office2007test::Canvas;
using namespace office2007probe;

namespace {

constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The regions of the image seen along a row or a column of the canvas (-1: not the image's).
std::vector<int> ProbeRegions(Canvas& canvas, const char* image, int count, bool vertical,
                              int at)
{
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
        int state = 0;
        int region = -1;
        const COLORREF pixel = vertical ? canvas.At(at, i) : canvas.At(i, at);
        if (!DecodeProbe(image, pixel, &state, &region)) {
            region = -1;
        }
        seen.push_back(region);
    }
    return seen;
}

}  // namespace

TEST(Office2007ProbeSet, EdgeCaseStyle)
{
    ScopedProbeSet set(kEdgeStyle);
    ASSERT_TRUE(set.found);
    CUTKOffice2007Images* images = GetOffice2007Images();
    for (const EdgeCase& c : kEdgeCases) {
        EXPECT_STREQ(images->GetStyleValue(c.section, c.key), c.value)
            << CStringA(c.section).GetString() << " " << CStringA(c.key).GetString();
    }
    EXPECT_EQ(images->GetImageColor(L"Toolbar", L"ToolbarFace"), RGB(16, 8, 8));
    EXPECT_EQ(images->GetImageColor(L"Toolbar", L"ToolbarGripper"), RGB(0, 0, 0));
    EXPECT_EQ(images->GetImageColor(L"Toolbar", L"FloatingBarBorder"), RGB(200, 0, 0));
    EXPECT_EQ(images->GetImageInt(L"Window", L"FlatFrame", 7), -3);
    EXPECT_EQ(images->GetImageRect(L"Ribbon", L"FileButtonMargin"), CRect(1, 2, 3, 0));
}

TEST(Office2007ProbeSet, TypedReadersAndTheImagesMapping)
{
    ScopedProbeSet set;
    ASSERT_TRUE(set.found);
    CUTKOffice2007Images* images = GetOffice2007Images();
    EXPECT_EQ(images->GetImageColor(L"window", L"tooltiplight"),
              ProbeKeyColor("WINDOW", "TOOLTIPLIGHT"));
    EXPECT_EQ(images->GetImageInt(L"Ribbon", L"GroupSpacing", -1), kGroupSpacing);
    EXPECT_EQ(images->GetImageRect(L"Ribbon", L"FileButtonMargin"), CRect(kFileButtonMargin));
    EXPECT_STREQ(images->GetImageFileName(kMappedName), CString(kMappedResource));
    CUTKOffice2007Image* mapped = images->LoadFile(kMappedName);
    ASSERT_NE(mapped, nullptr);
    Canvas canvas(4, 4, kPaper);
    mapped->DrawImage(canvas.dc(), CRect(0, 0, 4, 4), mapped->GetSource(0, 1));
    EXPECT_EQ(canvas.At(2, 2), ProbeColor(kMappedResource, 0, kCentre));
}

TEST(Office2007ProbeSet, NineGridCases)
{
    ScopedProbeSet set;
    CUTKOffice2007Image* image = GetOffice2007Images()->LoadFile(kNineGridImage);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetExtent(), CSize(20, 5));
    const char* name = "PROBENINEGRID";
    const CRect margins(kNineGridMargins);
    {
        // 5 high, top 2 and bottom 3 drawn 10 high: dt 4, db 6 made 7, the bottom band over
        // the top band's last row. The width is the source's: one column of pieces.
        Canvas canvas(20, 10, kPaper);
        image->DrawImagePart(canvas.dc(), CRect(0, 0, 20, 10), image->GetSource(0, 1), margins);
        EXPECT_EQ(ProbeRegions(canvas, name, 10, true, 10),
                  (std::vector<int>{kTop, kTop, kTop, kBottom, kBottom, kBottom, kBottom, kBottom,
                                    kBottom, kBottom}));
        EXPECT_EQ(ProbeRegions(canvas, name, 10, true, 0),
                  (std::vector<int>{kTopLeft, kTopLeft, kTopLeft, kBottomLeft, kBottomLeft,
                                    kBottomLeft, kBottomLeft, kBottomLeft, kBottomLeft,
                                    kBottomLeft}));
    }
    {
        // 20 wide, left 3 and right 5 drawn 6 wide: dl 2, dr 4.
        Canvas canvas(6, 5, kPaper);
        image->DrawImagePart(canvas.dc(), CRect(0, 0, 6, 5), image->GetSource(0, 1), margins);
        EXPECT_EQ(ProbeRegions(canvas, name, 6, false, 0),
                  (std::vector<int>{kTopLeft, kTopLeft, kTopRight, kTopRight, kTopRight,
                                    kTopRight}));
        EXPECT_EQ(ProbeRegions(canvas, name, 6, false, 4),
                  (std::vector<int>{kBottomLeft, kBottomLeft, kBottomRight, kBottomRight,
                                    kBottomRight, kBottomRight}));
    }
}

TEST(Office2007ProbeSet, AlphaBitmapsAndTheMagentaKey)
{
    ScopedProbeSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    CUTKOffice2007Image* alpha = images->LoadFile(kAlphaImage);
    CUTKOffice2007Image* deep = images->LoadFile(kDeepImage);
    CUTKOffice2007Image* key = images->LoadFile(kKeyImage);
    ASSERT_TRUE(alpha != nullptr && deep != nullptr && key != nullptr);
    EXPECT_TRUE(alpha->IsAlphaImage());
    EXPECT_TRUE(deep->IsAlphaImage());  // a 32-bit bitmap counts as alpha
    EXPECT_FALSE(key->IsAlphaImage());

    // The PNG over black: opaque columns as they are, alpha 128 at half.
    Canvas black(8, 8, RGB(0, 0, 0));
    alpha->DrawImage(black.dc(), CRect(0, 0, 8, 8), alpha->GetSource(0, 1));
    EXPECT_EQ(black.At(1, 4), RGB(200, 100, 50));
    const COLORREF half = black.At(6, 4);
    EXPECT_NEAR(GetRValue(half), 100, 2);
    EXPECT_NEAR(GetGValue(half), 50, 2);
    EXPECT_NEAR(GetBValue(half), 25, 2);

    // The 24-bit bitmap, stretched to 16 x 8: its magenta half is keyed out, by colour key or
    // through the alpha layer; without a key it is drawn.
    struct KeyCase {
        COLORREF transparent;
        DWORD flags;
        COLORREF left;
    };
    for (const KeyCase& c : {KeyCase{kMagenta, 0, kPaper},
                             KeyCase{kMagenta, CUTKOffice2007Image::kDrawAlphaKey, kPaper},
                             KeyCase{static_cast<COLORREF>(-1), 0, kMagenta}}) {
        Canvas canvas(16, 8, kPaper);
        key->DrawImageFlags(canvas.dc(), CRect(0, 0, 16, 8), key->GetSource(0, 1), CRect(),
                            c.transparent, c.flags);
        EXPECT_EQ(canvas.At(3, 4), c.left) << c.flags;
        EXPECT_EQ(canvas.At(12, 4), kKeyImageColor) << c.flags;
    }
}

TEST(Office2007ProbeSet, TheWideImageDrawsNothing)
{
    ScopedProbeSet set;
    CUTKOffice2007Image* wide = GetOffice2007Images()->LoadFile(kWideImage);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetWidth(), 600);
    Canvas canvas(8, 4, kPaper);
    wide->DrawImage(canvas.dc(), CRect(0, 0, 8, 4), wide->GetSource(0, 1));
    wide->DrawImagePart(canvas.dc(), CRect(0, 0, 8, 4), CRect(0, 0, 8, 4), CRect(1, 1, 1, 1));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(office2007test::RowOf(canvas, 8, y), std::vector<COLORREF>(8, kPaper));
    }
}
