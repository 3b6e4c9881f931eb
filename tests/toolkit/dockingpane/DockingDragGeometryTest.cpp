// The drag context's geometry and the docking stickers' shapes without windows: where a drag
// starts, when it starts, how a floating rectangle stays on screen and snaps, which edge a
// point docks at, and a sticker's region and hit test built from a synthetic bitmap.
#include "toolkit/dockingpane/DragTargetSearch.h"
#include "toolkit/dockingpane/StickerRegion.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace DragTargetSearch;

std::string Describe(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

TEST(DockingDragGeometry, KeepRectOnScreenLeavesTenPixelsOnEverySide)
{
    const CRect work(0, 0, 1024, 768);
    struct Case {
        CRect rect;
        CRect expected;
    };
    const Case cases[] = {
        {CRect(100, 100, 300, 300), CRect(100, 100, 300, 300)},          // on screen: kept
        {CRect(2000, 100, 2200, 300), CRect(1014, 100, 1214, 300)},      // off the right
        {CRect(-500, 100, -300, 300), CRect(-190, 100, 10, 300)},        // off the left
        {CRect(100, -500, 300, -300), CRect(100, -190, 300, 10)},        // off the top
        {CRect(100, 1000, 300, 1200), CRect(100, 758, 300, 958)},        // off the bottom
        {CRect(2000, 1000, 2100, 1100), CRect(1014, 758, 1114, 858)},    // off a corner
        {CRect(1020, 760, 1220, 960), CRect(1014, 758, 1214, 958)},      // just 4 and 8 in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(KeepRectOnScreen(c.rect, work)), Describe(c.expected))
            << Describe(c.rect);
    }
}

TEST(DockingDragGeometry, PressPointLiesSixPixelsInsideTheStartRectangle)
{
    const CRect rect(100, 100, 300, 200);
    struct Case {
        CPoint point;
        CRect expected;
    };
    const Case cases[] = {
        {CPoint(150, 150), rect},
        {CPoint(106, 106), rect},
        {CPoint(103, 150), CRect(97, 100, 297, 200)},
        {CPoint(298, 150), CRect(104, 100, 304, 200)},
        {CPoint(50, 50), CRect(44, 44, 244, 144)},
        {CPoint(150, 198), CRect(100, 104, 300, 204)},
        {CPoint(400, 300), CRect(206, 206, 406, 306)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(PlaceAroundPoint(rect, c.point)), Describe(c.expected))
            << c.point.x << "," << c.point.y;
    }
    // A keyboard drag grabs the middle of the top edge, 15 pixels down.
    EXPECT_EQ(KeyboardStartPoint(rect), CPoint(200, 115));
    EXPECT_EQ(KeyboardStartPoint(CRect(0, 0, 31, 10)), CPoint(15, 15));
}

TEST(DockingDragGeometry, DragStartsAfterMoreThanFourPixels)
{
    const CPoint press(100, 100);
    EXPECT_FALSE(HasLeftPress(press, CPoint(104, 104)));
    EXPECT_FALSE(HasLeftPress(press, CPoint(96, 96)));
    EXPECT_TRUE(HasLeftPress(press, CPoint(105, 100)));
    EXPECT_TRUE(HasLeftPress(press, CPoint(100, 95)));
    // Arrow keys step by ten pixels and never leave the work area.
    const CRect work(0, 0, 1024, 768);
    EXPECT_EQ(StepPoint(CPoint(500, 300), 10, 0, work), CPoint(510, 300));
    EXPECT_EQ(StepPoint(CPoint(5, 300), -10, 0, work), CPoint(0, 300));
    EXPECT_EQ(StepPoint(CPoint(500, 765), 0, 10, work), CPoint(500, 767));
    // A dropped frame keeps its caption on the work area.
    EXPECT_EQ(Describe(KeepCaptionOnScreen(CRect(10, -40, 210, 60), work)), "10,0,210,100");
    EXPECT_EQ(Describe(KeepCaptionOnScreen(CRect(10, 40, 210, 140), work)), "10,40,210,140");
}

TEST(DockingDragGeometry, EdgeTestPicksTheNearestAllowedEdge)
{
    const CRect rect(0, 0, 200, 100);
    struct Case {
        CPoint point;
        bool inside;
        bool canFloat;
        int expected;
    };
    const Case cases[] = {
        // Inside, threshold 20.
        {CPoint(100, 5), true, true, kTop},
        {CPoint(100, 95), true, true, kBottom},
        {CPoint(5, 50), true, true, kLeft},
        {CPoint(195, 50), true, true, kRight},
        {CPoint(100, 50), true, true, kNone},
        {CPoint(100, 19), true, true, kTop},
        {CPoint(100, 20), true, true, kNone},
        {CPoint(5, 5), true, true, kTop},          // tie: top before left
        {CPoint(195, 95), true, true, kBottom},    // tie: bottom before right
        {CPoint(5, 10), true, true, kLeft},
        {CPoint(250, 50), true, true, kNone},      // inside needs the point in the rectangle
        // Inside, cannot float: the nearest edge always wins, left and right scaled by 1/2.
        {CPoint(100, 50), true, false, kTop},      // all four at 50: top
        {CPoint(30, 50), true, false, kLeft},      // 30 * 0.5 = 15
        {CPoint(100, 60), true, false, kBottom},
        {CPoint(170, 40), true, false, kRight},    // 30 * 0.5 = 15 against top 40
        // Outside: within 20 pixels beyond an edge.
        {CPoint(100, -5), false, true, kTop},
        {CPoint(100, 105), false, true, kBottom},
        {CPoint(-5, 50), false, true, kLeft},
        {CPoint(205, 50), false, true, kRight},
        {CPoint(100, 50), false, true, kNone},
        {CPoint(100, 5), false, true, kNone},      // inside is not beyond the top
        {CPoint(100, -25), false, true, kNone},
        {CPoint(-5, -5), false, true, kTop},
        {CPoint(100, -5), false, false, kTop},     // outside never widens the threshold
        {CPoint(100, -19), false, false, kTop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeTest(rect, c.point, c.inside, c.canFloat), c.expected)
            << c.point.x << "," << c.point.y << (c.inside ? " inside" : " outside")
            << (c.canFloat ? "" : " no float");
    }
    EXPECT_EQ(EdgeTest(CRect(0, 0, 0, 0), CPoint(0, 0), true, false), kNone);
    // A one-pixel-wide rectangle keeps the ratio 1.
    EXPECT_EQ(EdgeTest(CRect(0, 0, 1, 100), CPoint(0, 50), true, false), kLeft);
}

TEST(DockingDragGeometry, SnappingToTheWorkAreaAndToAWindow)
{
    const CRect work(0, 0, 1024, 768);
    EXPECT_EQ(Describe(SnapToWorkArea(CRect(10, 10, 210, 110), work, 15)), "0,0,200,100");
    EXPECT_EQ(Describe(SnapToWorkArea(CRect(500, 700, 600, 760), work, 15)), "500,708,600,768");
    EXPECT_EQ(Describe(SnapToWorkArea(CRect(820, 300, 1014, 400), work, 15)), "830,300,1024,400");
    EXPECT_EQ(Describe(SnapToWorkArea(CRect(300, 300, 400, 400), work, 15)), "300,300,400,400");
    EXPECT_EQ(Describe(SnapToWorkArea(CRect(15, 300, 115, 400), work, 15)), "15,300,115,400");

    const CRect window(100, 100, 500, 400);
    EXPECT_EQ(Describe(SnapToWindow(CRect(100, 410, 300, 500), window, 15)), "100,400,300,490");
    EXPECT_EQ(Describe(SnapToWindow(CRect(600, 600, 700, 700), window, 15)), "600,600,700,700");
    EXPECT_EQ(Describe(SnapToWindow(CRect(505, 150, 605, 250), window, 15)), "500,150,600,250");
    EXPECT_EQ(Describe(SnapToWindow(CRect(108, 108, 208, 208), window, 15)), "100,100,200,200");
    EXPECT_EQ(Describe(SnapToWindow(CRect(0, 0, 90, 90), window, 15)), "10,10,100,100");

    EXPECT_EQ(Describe(SnapSizingEdge(CRect(100, 405, 300, 600), WMSZ_TOP, window, 15)),
              "100,400,300,600");
    EXPECT_EQ(Describe(SnapSizingEdge(CRect(100, 405, 300, 600), WMSZ_BOTTOM, window, 15)),
              "100,405,300,600");
    EXPECT_EQ(Describe(SnapSizingEdge(CRect(508, 120, 700, 300), WMSZ_LEFT, window, 15)),
              "500,120,700,300");
    EXPECT_EQ(Describe(SnapSizingEdge(CRect(200, 120, 490, 300), WMSZ_BOTTOMRIGHT, window, 15)),
              "200,120,500,300");
}

// ---- stickers -----------------------------------------------------------------------------------

// A synthetic image set: every sprite's source rectangle of the style-1 bitmap and of style 0's
// bitmaps filled with a colour of its own; optionally the left half of the cross's left arm
// green (transparent).
class SyntheticBitmaps {
public:
    explicit SyntheticBitmaps(bool greenLeftHalf)
    {
        m_style1 = Make(161, 122, 1, greenLeftHalf);
        m_style0 = Make(120, 109, 0, false);
        m_back = Make(43, 43, -1, false);
    }
    SyntheticBitmaps(const SyntheticBitmaps&) = delete;
    SyntheticBitmaps& operator=(const SyntheticBitmaps&) = delete;
    ~SyntheticBitmaps()
    {
        ::DeleteObject(m_style1);
        ::DeleteObject(m_style0);
        ::DeleteObject(m_back);
    }
    StickerRegion::BitmapSource Source() const
    {
        return [this](UINT id) -> HBITMAP {
            switch (id) {
            case StickerRegion::kBitmapStyle1:
                return m_style1;
            case StickerRegion::kBitmapParts:
                return m_style0;
            case StickerRegion::kBitmapCrossBack:
                return m_back;
            default:
                return nullptr;
            }
        };
    }

private:
    static HBITMAP Make(int width, int height, int style, bool greenLeftHalf)
    {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
        HDC dc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        auto fill = [dc](RECT rect, COLORREF colour) {
            HBRUSH brush = ::CreateSolidBrush(colour);
            ::FillRect(dc, &rect, brush);
            ::DeleteObject(brush);
        };
        fill(RECT{0, 0, width, height}, RGB(0, 255, 0));
        if (style < 0) {
            fill(RECT{0, 0, width, height}, RGB(90, 90, 200));
        } else {
            for (int i = 0; i < StickerRegion::GetSpriteCount(style); ++i) {
                const RECT source = StickerRegion::GetSprite(style, i)->source;
                fill(source, RGB(40 + i * 10, 60, 160));
            }
            if (greenLeftHalf) {
                RECT left = StickerRegion::GetSprite(1, 1)->source;
                left.right = left.left + (left.right - left.left) / 2;
                fill(left, RGB(0, 255, 0));
            }
        }
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return bitmap;
    }

    HBITMAP m_style1 = nullptr;
    HBITMAP m_style0 = nullptr;
    HBITMAP m_back = nullptr;
};

TEST(DockingStickerShape, SizesAndTablesFollowTheKind)
{
    using namespace StickerRegion;
    EXPECT_EQ(GetStickerSize(kCross | kAllParts, 1), CSize(89, 89));
    EXPECT_EQ(GetStickerSize(kCross | kPartLeft, 0), CSize(93, 93));
    EXPECT_EQ(GetStickerSize(kPartLeft, 1), CSize(32, 29));
    EXPECT_EQ(GetStickerSize(kPartBottom, 1), CSize(29, 32));
    EXPECT_EQ(GetStickerSize(kPartRight, 0), CSize(30, 43));
    EXPECT_EQ(GetStickerSize(kPartTop, 0), CSize(43, 30));
    EXPECT_EQ(GetStickerSize(0, 1), CSize(0, 0));
    EXPECT_EQ(GetStickerSize(kCross, 1), CSize(0, 0));
    EXPECT_EQ(GetSpriteCount(0), 11);
    EXPECT_EQ(GetSpriteCount(1), 19);
    EXPECT_EQ(GetSprite(1, 19), nullptr);
    EXPECT_EQ(GetPartsBitmap(0, 2), kBitmapPartsOlive);
    EXPECT_EQ(GetPartsBitmap(0, 3), kBitmapPartsSilver);
    EXPECT_EQ(GetPartsBitmap(0, 1), kBitmapParts);
    EXPECT_EQ(GetPartsBitmap(1, 3), kBitmapStyle1);

    // Style 1, a full cross with the left part lit: background, top, lit left, bottom, right,
    // centre; positioned.
    const std::vector<Piece> cross = GetDrawList(kCross | kAllParts, kPartLeft, 1, 0);
    const int expected[] = {10, 0, 5, 2, 3, 8};
    ASSERT_EQ(cross.size(), std::size(expected));
    for (size_t i = 0; i < cross.size(); ++i) {
        const Sprite* sprite = GetSprite(1, expected[i]);
        EXPECT_TRUE(::EqualRect(&cross[i].source, &sprite->source)) << i;
        EXPECT_EQ(cross[i].at, CPoint(sprite->x, sprite->y)) << i;
        EXPECT_EQ(cross[i].bitmap, kBitmapStyle1);
    }
    // A lit centre swaps the background; a single sticker uses its own sprites at 0, 0.
    EXPECT_TRUE(::EqualRect(&GetDrawList(kCross | kPartCentre, kPartCentre, 1, 0)[0].source,
                            &GetSprite(1, 9)->source));
    const std::vector<Piece> single = GetDrawList(kPartBottom, kPartBottom, 1, 0);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(::EqualRect(&single[0].source, &GetSprite(1, 17)->source));
    EXPECT_EQ(single[0].at, CPoint(0, 0));
    // Style 0: the cross background comes from its own bitmap; the parts from the scheme's.
    const std::vector<Piece> style0 = GetDrawList(kCross | kPartTop | kPartCentre, 0, 0, 3);
    ASSERT_EQ(style0.size(), 3u);
    EXPECT_EQ(style0[0].bitmap, kBitmapCrossBack);
    EXPECT_EQ(style0[1].bitmap, kBitmapPartsSilver);
    EXPECT_EQ(style0[2].part, static_cast<UINT>(kPartCentre));
}

TEST(DockingStickerShape, RegionFollowsTheDrawnParts)
{
    using namespace StickerRegion;
    SyntheticBitmaps images(false);
    // A cross without right, bottom and centre parts: no right arm and no bottom arm.
    HRGN region = CreateStickerRegion(kCross | kPartLeft | kPartTop, 1, 0, images.Source());
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(::PtInRegion(region, 5, 45));    // left arm
    EXPECT_TRUE(::PtInRegion(region, 45, 5));    // top arm
    EXPECT_TRUE(::PtInRegion(region, 45, 45));   // background plate
    EXPECT_FALSE(::PtInRegion(region, 85, 45));  // no right arm
    EXPECT_FALSE(::PtInRegion(region, 45, 85));  // no bottom arm
    EXPECT_FALSE(::PtInRegion(region, 2, 2));    // corner
    ::DeleteObject(region);

    // Green is transparent: the left half of the left arm is not part of the shape.
    SyntheticBitmaps halfGreen(true);
    region = CreateStickerRegion(kCross | kAllParts, 1, 0, halfGreen.Source());
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(::PtInRegion(region, 5, 45));
    EXPECT_TRUE(::PtInRegion(region, 20, 45));
    EXPECT_TRUE(::PtInRegion(region, 85, 45));
    ::DeleteObject(region);

    // Runs: one-pixel-high rectangles of the non-black pixels, row by row.
    const DWORD pixels[] = {0, 5, 5, 0, 0xFF000000, 7,  // the top byte does not count
                            1, 0, 0, 0, 0, 0};
    const std::vector<RECT> runs = GetNonBlackRuns(pixels, 6, 2);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(Describe(CRect(runs[0])), "1,0,3,1");
    EXPECT_EQ(Describe(CRect(runs[1])), "5,0,6,1");
    EXPECT_EQ(Describe(CRect(runs[2])), "0,1,1,2");
}

TEST(DockingStickerShape, HitTestAnswersThePartUnderThePoint)
{
    using namespace StickerRegion;
    SyntheticBitmaps images(false);
    struct Case {
        UINT kind;
        int style;
        CPoint point;
        UINT expected;
    };
    const Case cases[] = {
        {kCross | kAllParts, 1, CPoint(5, 45), kPartLeft},
        {kCross | kAllParts, 1, CPoint(84, 45), kPartRight},
        {kCross | kAllParts, 1, CPoint(45, 3), kPartTop},
        {kCross | kAllParts, 1, CPoint(45, 85), kPartBottom},
        {kCross | kAllParts, 1, CPoint(45, 45), kPartCentre},
        {kCross | kAllParts, 1, CPoint(2, 2), 0u},
        {kCross | kAllParts, 1, CPoint(-1, 45), 0u},
        {kCross | kAllParts, 1, CPoint(89, 45), 0u},
        {kCross | kPartTop | kPartBottom, 1, CPoint(5, 45), 0u},  // no left part
        {kPartLeft, 1, CPoint(10, 10), kPartLeft},                 // a single sticker
        {kPartRight, 1, CPoint(31, 28), 0u},                       // outside its sprite
        {kCross | kAllParts, 0, CPoint(10, 45), kPartLeft},
        {kCross | kAllParts, 0, CPoint(46, 46), kPartCentre},
        {kCross | kAllParts, 0, CPoint(46, 88), kPartBottom},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTest(c.kind, c.style, c.point, images.Source()), c.expected)
            << "kind " << c.kind << " style " << c.style << " at " << c.point.x << ","
            << c.point.y;
    }
}

TEST(DockingStickerShape, MissingImagesDrawNothing)
{
    using namespace StickerRegion;
    const BitmapSource none = [](UINT) -> HBITMAP { return nullptr; };
    HRGN region = CreateStickerRegion(kCross | kAllParts, 1, 0, none);
    ASSERT_NE(region, nullptr);
    RECT box;
    EXPECT_EQ(::GetRgnBox(region, &box), NULLREGION);
    ::DeleteObject(region);
    EXPECT_EQ(HitTest(kCross | kAllParts, 1, CPoint(45, 45), none), 0u);

    // A bitmap too small for the table: the sprites that lie outside it draw nothing, the
    // others still do.
    HDC screen = ::GetDC(nullptr);
    HBITMAP small = ::CreateCompatibleBitmap(screen, 100, 60);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, small);
    ::PatBlt(dc, 0, 0, 100, 60, WHITENESS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    const BitmapSource partial = [small](UINT id) {
        return id == kBitmapStyle1 ? small : nullptr;
    };
    region = CreateStickerRegion(kCross | kAllParts, 1, 0, partial);
    ASSERT_NE(region, nullptr);
    // The plate (source up to x 161) is missing; the top arm (61..90, 29..59) is not.
    EXPECT_FALSE(::PtInRegion(region, 45, 45));
    EXPECT_TRUE(::PtInRegion(region, 45, 5));
    EXPECT_FALSE(::PtInRegion(region, 5, 45));  // the left arm's source ends at x 120
    ::DeleteObject(region);
    ::DeleteObject(small);
    // Nothing at all for a kind that makes no sticker.
    EXPECT_EQ(CreateStickerRegion(kCross, 1, 0, none), nullptr);
}

}  // namespace
