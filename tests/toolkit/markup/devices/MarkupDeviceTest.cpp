// The plain GDI markup device on 32-bit memory DCs: frame strips, gradient rows and columns
// (also of an element far larger than the device), a single stop, coincident points, rounded
// outlines, paths, clipping, text placed as on another attribute device, and transparent and
// translucent colours, which let what is below show.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using markuptest::Hex;
using orvane::test::DrawCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class GdiDevice : public ::testing::Test {
protected:
    CUTKMarkupBrush* Brush(const char16_t* text) { return m_objects.Brush(text); }
    // A gradient from black to white between the two points.
    CUTKMarkupBrush* BlackToWhite(const char16_t* start, const char16_t* end)
    {
        std::u16string text = u"<LinearGradientBrush StartPoint='";
        text += start;
        text += u"' EndPoint='";
        text += end;
        text += u"'><GradientStop Offset='0' Color='Black'/>"
                u"<GradientStop Offset='1' Color='White'/></LinearGradientBrush>";
        return Brush(text.c_str());
    }

    markuptest::ParsedObjects m_objects;
};

// Which pixels of the canvas differ from white, as rows of '#' and '.'.
std::string Coverage(const DrawCanvas& canvas, int width, int height)
{
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rows += canvas.At(x, y) == kWhite ? '.' : '#';
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

TEST_F(GdiDevice, FrameFillsOneStripPerSide)
{
    DrawCanvas canvas(12, 12, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    const CUTKMarkupThickness thickness(1, 2, 3, 4);
    device.DrawFrame(MarkupRect{0, 0, 10, 10}, Brush(u"<SolidColorBrush Color='#0000FF'/>"),
                     &thickness);
    // Left (0, 0, 1, 10), right (7, 0, 10, 10), top (0, 0, 10, 2), bottom (0, 6, 10, 10).
    EXPECT_EQ(Coverage(canvas, 12, 12),
              "##########..\n"
              "##########..\n"
              "#......###..\n"
              "#......###..\n"
              "#......###..\n"
              "#......###..\n"
              "##########..\n"
              "##########..\n"
              "##########..\n"
              "##########..\n"
              "............\n"
              "............\n");
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
}

// Half-transparent red over white is #FF7F7F in every shape GDI draws, each pixel blended
// once: where a rounded frame bends, where strips of a frame meet, and where a wide line's pen
// turns.
TEST_F(GdiDevice, SemiTransparentColoursBlendOnce)
{
    const MarkupPoint polygon[] = {{2, 2}, {28, 2}, {28, 28}, {2, 28}};
    const MarkupPoint bent[] = {{4, 4}, {26, 4}, {26, 26}};
    const MarkupPointF pathPoints[] = {{2, 2}, {40, 2}, {2, 40}};
    const std::uint8_t pathTypes[] = {0, 1, 0x81};
    const MarkupCornerRadii radii{{8, 8, 8, 8, 8, 8, 8, 8}};
    const struct {
        const char* name;
        std::function<void(CUTKMarkupDeviceContext&, CUTKMarkupBrush*)> draw;
        std::vector<POINT> where;
    } cases[] = {
        {"rectangle",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             d.FillRectangle(MarkupRect{2, 2, 28, 28}, b);
         },
         {{15, 15}, {2, 2}, {27, 27}}},
        {"frame",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             const CUTKMarkupThickness four(4);
             d.DrawFrame(MarkupRect{2, 2, 28, 28}, b, &four);
         },
         {{2, 2}, {27, 27}, {15, 3}, {3, 15}}},
        {"ellipse",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             d.DrawEllipse(MarkupRect{2, 2, 28, 28}, 0, nullptr, b);
         },
         {{15, 15}, {15, 4}}},
        {"polygon",
         [&polygon](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             d.Polygon(polygon, 4, 0, nullptr, b);
         },
         {{15, 15}, {3, 3}}},
        {"path",
         [&pathPoints, &pathTypes](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             MarkupPathFigures path;
             path.points = pathPoints;
             path.types = pathTypes;
             path.count = 3;
             path.bounds = CUTKMarkupDeviceContext::ComputePathBounds(pathPoints, 3);
             d.DrawPath(path, 0, nullptr, b);
         },
         {{10, 10}, {4, 4}}},
        {"rounded rectangle",
         [&radii](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             d.FillRoundRectangle(MarkupRect{2, 2, 28, 28}, b, &radii);
         },
         {{15, 15}, {5, 5}}},
        {"rounded frame",
         [&radii](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) {
             const CUTKMarkupThickness five(5);
             d.DrawRoundFrame(MarkupRect{2, 2, 28, 28}, b, &five, &radii);
         },
         {{15, 3}, {3, 15}, {6, 6}, {7, 7}, {22, 22}, {23, 23}}},
        {"wide line",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) { d.DrawLine(2, 15, 28, 15, 5, b); },
         {{15, 15}, {15, 13}, {15, 17}}},
        {"wide polyline",
         [&bent](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b) { d.Polyline(bent, 3, 5, b); },
         {{15, 4}, {26, 15}, {26, 4}, {25, 5}}},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(30, 30, kWhite);
        CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
        c.draw(device, Brush(u"<SolidColorBrush Color='#80FF0000'/>"));
        for (const POINT p : c.where) {
            EXPECT_EQ(Hex(canvas.At(p.x, p.y)), "#FF7F7F")
                << c.name << " at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(canvas.At(29, 0), kWhite) << c.name;
        EXPECT_EQ(canvas.At(0, 29), kWhite) << c.name;
    }
}

// A vertical gradient works out one colour per row, for the middle of the row's pixels: over 50
// rows from black to white, row y is (y + 0.5) / 50 of the way, each channel truncated.
TEST_F(GdiDevice, VerticalGradientHasOneColourPerRow)
{
    DrawCanvas canvas(100, 50, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{0, 0, 100, 50}, BlackToWhite(u"0,0", u"0,1"));
    const struct {
        int row;
        int level;
    } rows[] = {{0, 2}, {1, 7}, {24, 124}, {25, 130}, {48, 247}, {49, 252}};
    for (const auto& r : rows) {
        const COLORREF expected = RGB(r.level, r.level, r.level);
        EXPECT_EQ(Hex(canvas.At(0, r.row)), Hex(expected)) << "row " << r.row;
        EXPECT_EQ(Hex(canvas.At(99, r.row)), Hex(expected)) << "row " << r.row;
    }
}

TEST_F(GdiDevice, HorizontalGradientRepeatsItsFirstRow)
{
    DrawCanvas canvas(100, 10, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{0, 0, 100, 10}, BlackToWhite(u"0,0", u"1,0"));
    const struct {
        int column;
        int level;
    } columns[] = {{0, 1}, {1, 3}, {50, 128}, {99, 253}};
    for (const auto& c : columns) {
        for (int y : {0, 9}) {
            EXPECT_EQ(Hex(canvas.At(c.column, y)), Hex(RGB(c.level, c.level, c.level)))
                << "column " << c.column << " row " << y;
        }
    }
}

// Diagonal from (0, 0) to (1, 1) of a 10 x 10 rectangle, three stops given out of order; the
// pixel (x, y) stands for its middle, (x + 0.5, y + 0.5): t = (x + y + 1) / 20.
TEST_F(GdiDevice, DiagonalGradientSortsItsStops)
{
    DrawCanvas canvas(10, 10, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{0, 0, 10, 10},
                         Brush(u"<LinearGradientBrush>"
                               u"<GradientStop Offset='1' Color='#0000FF'/>"
                               u"<GradientStop Offset='0' Color='#FF0000'/>"
                               u"<GradientStop Offset='0.5' Color='#00FF00'/>"
                               u"</LinearGradientBrush>"));
    // (0, 0): t = 0.05, between red and green: L = (0.5 - 0.05) / 0.5 = 0.9.
    EXPECT_EQ(Hex(canvas.At(0, 0)), "#E51900");
    // (4, 5): t = 0.5 exactly: the green stop is not above t, the blue one gives L = 1.
    EXPECT_EQ(Hex(canvas.At(4, 5)), "#00FF00");
    // (9, 9): t = 0.95: L = 0.1 between green and blue.
    EXPECT_EQ(Hex(canvas.At(9, 9)), "#0019E5");
}

// Its one colour, blended as any translucent colour: #80336699 over white.
TEST_F(GdiDevice, GradientWithOneStopFillsWithIt)
{
    DrawCanvas canvas(20, 20, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{2, 2, 18, 18},
                         Brush(u"<LinearGradientBrush><GradientStop Offset='0.7' "
                               u"Color='#80336699'/></LinearGradientBrush>"));
    EXPECT_EQ(Hex(canvas.At(2, 2)), "#99B2CC");
    EXPECT_EQ(Hex(canvas.At(17, 17)), "#99B2CC");
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(18, 18), kWhite);
}

TEST_F(GdiDevice, GradientsThatDrawNothing)
{
    const struct {
        const char* name;
        const char16_t* brush;
        MarkupRect rect;
    } cases[] = {
        {"coincident points",
         u"<LinearGradientBrush StartPoint='0.5,0.5' EndPoint='0.5,0.5'>"
         u"<GradientStop Offset='0' Color='Red'/><GradientStop Offset='1' Color='Blue'/>"
         u"</LinearGradientBrush>",
         MarkupRect{0, 0, 20, 20}},
        {"no stops", u"<LinearGradientBrush/>", MarkupRect{0, 0, 20, 20}},
        {"empty rectangle",
         u"<LinearGradientBrush><GradientStop Offset='0' Color='Red'/>"
         u"<GradientStop Offset='1' Color='Blue'/></LinearGradientBrush>",
         MarkupRect{5, 5, 5, 20}},
        {"outside the clip box",
         u"<LinearGradientBrush><GradientStop Offset='0' Color='Red'/>"
         u"<GradientStop Offset='1' Color='Blue'/></LinearGradientBrush>",
         MarkupRect{40, 40, 60, 60}},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(20, 20, kWhite);
        CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
        device.FillRectangle(c.rect, Brush(c.brush));
        EXPECT_EQ(Coverage(canvas, 20, 20), Coverage(DrawCanvas(20, 20, kWhite), 20, 20))
            << c.name;
    }
}

// Only what the clip box shows is worked out and copied: an element billions of pixels wide
// draws the same colours as the formula gives for the columns it shows, and nothing outside
// the clip is touched.
TEST_F(GdiDevice, GradientCoversOnlyTheVisiblePart)
{
    DrawCanvas canvas(100, 50, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    // Halfway along 2,000,000,000 columns sits column 0 of the canvas.
    device.FillRectangle(MarkupRect{-1000000000, 0, 1000000000, 50},
                         BlackToWhite(u"0,0", u"1,0"));
    EXPECT_EQ(Hex(canvas.At(0, 0)), "#7F7F7F");
    EXPECT_EQ(Hex(canvas.At(99, 49)), "#7F7F7F");

    canvas.Fill(kWhite);
    device.IntersectClipRect(MarkupRect{10, 20, 30, 25});
    device.FillRectangle(MarkupRect{0, -2000000000, 100, 2000000000},
                         BlackToWhite(u"0,0", u"0,1"));
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            ASSERT_EQ(canvas.At(x, y) != kWhite, inside) << x << ", " << y;
        }
    }
    // Row 20 lies at 2,000,000,021 of 4,000,000,000 rows: just past the middle.
    EXPECT_EQ(Hex(canvas.At(10, 20)), "#7F7F7F");
}

TEST_F(GdiDevice, ClipRegionSavedAndRestored)
{
    DrawCanvas canvas(20, 20, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    CUTKMarkupBrush* red = Brush(u"<SolidColorBrush Color='Red'/>");

    const MarkupRegionHandle none = device.SaveClipRegion();
    EXPECT_EQ(none, MarkupNoClipRegion());
    device.IntersectClipRect(MarkupRect{5, 5, 10, 10});
    MarkupRect box;
    device.GetClipBox(&box);
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}),
              (std::vector<int>{5, 5, 10, 10}));
    const MarkupRegionHandle narrow = device.SaveClipRegion();
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(narrow, MarkupNoClipRegion());
    device.IntersectClipRect(MarkupRect{8, 8, 20, 20});
    device.RestoreClipRegion(narrow);
    device.FillRectangle(MarkupRect{0, 0, 20, 20}, red);
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), kWhite);
    EXPECT_EQ(canvas.At(10, 10), kWhite);

    // The value for a device without clipping removes all clipping.
    device.RestoreClipRegion(none);
    device.FillRectangle(MarkupRect{0, 0, 20, 20}, red);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(19, 19), RGB(255, 0, 0));
}

TEST(GdiDeviceOutline, PathBoundsTakeFloorsAndCeilings)
{
    const MarkupPointF points[] = {{1.5f, -2.25f}, {10.1f, 3.0f}, {-0.5f, 7.9f}};
    const MarkupRect bounds = CUTKMarkupDeviceContext::ComputePathBounds(points, 3);
    EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
              (std::vector<int>{-1, -3, 11, 8}));
    const MarkupRect none = CUTKMarkupDeviceContext::ComputePathBounds(points, 0);
    EXPECT_EQ((std::vector<int>{none.left, none.top, none.right, none.bottom}),
              (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(GdiDevice, RoundedRectangleLeavesItsCornersOut)
{
    DrawCanvas canvas(40, 40, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    const MarkupCornerRadii radii{{12, 12, 12, 12, 12, 12, 12, 12}};
    device.FillRoundRectangle(MarkupRect{0, 0, 40, 40}, Brush(u"<SolidColorBrush Color='Red'/>"),
                              &radii);
    EXPECT_EQ(canvas.At(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(20, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 20), RGB(255, 0, 0));
    for (const POINT corner : {POINT{0, 0}, POINT{1, 1}, POINT{38, 1}, POINT{1, 38}, POINT{38, 38}}) {
        EXPECT_EQ(canvas.At(corner.x, corner.y), kWhite) << corner.x << ", " << corner.y;
    }

    // The frame follows the outline, each side as thick as given: 2 on the left, 9 on the
    // others, and nothing inside.
    canvas.Fill(kWhite);
    const CUTKMarkupThickness thickness(2, 9, 9, 9);
    device.DrawRoundFrame(MarkupRect{0, 0, 40, 40}, Brush(u"<SolidColorBrush Color='Blue'/>"),
                          &thickness, &radii);
    EXPECT_EQ(canvas.At(20, 20), kWhite);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    for (const POINT blue : {POINT{20, 0}, POINT{20, 5}, POINT{20, 8}, POINT{1, 20},
                             POINT{31, 20}, POINT{39, 20}, POINT{20, 31}, POINT{20, 39}}) {
        EXPECT_EQ(canvas.At(blue.x, blue.y), RGB(0, 0, 255)) << blue.x << ", " << blue.y;
    }
    for (const POINT inside : {POINT{20, 9}, POINT{2, 20}, POINT{30, 20}, POINT{20, 30}}) {
        EXPECT_EQ(canvas.At(inside.x, inside.y), kWhite) << inside.x << ", " << inside.y;
    }

    // Without radii the frame is the strips again.
    canvas.Fill(kWhite);
    device.DrawRoundFrame(MarkupRect{0, 0, 40, 40}, Brush(u"<SolidColorBrush Color='Blue'/>"),
                          &thickness, nullptr);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(20, 5), RGB(0, 0, 255));
}

// A gradient in a rounded fill or frame is worked out across it, as in a rectangle: red at the
// top, blue at the bottom, where one colour was all GDI had for a path; the corners stay out.
TEST_F(GdiDevice, RoundedFillsAndFramesCarryTheirGradient)
{
    CUTKMarkupBrush* redToBlue = Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
                                       u"<GradientStop Offset='0' Color='Red'/>"
                                       u"<GradientStop Offset='1' Color='Blue'/>"
                                       u"</LinearGradientBrush>");
    const MarkupCornerRadii radii{{8, 8, 8, 8, 8, 8, 8, 8}};
    const CUTKMarkupThickness three(3);
    const CUTKMarkupThickness unequal(2, 6, 4, 3);
    const struct {
        const char* name;
        bool frame;
        const CUTKMarkupThickness* thickness;
        int x;  // a column the fill or frame covers at its top and at its bottom
    } cases[] = {
        {"fill", false, nullptr, 30},
        {"frame of equal sides", true, &three, 1},
        {"frame of unequal sides", true, &unequal, 1},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(60, 40, kWhite);
        CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
        if (c.frame) {
            device.DrawRoundFrame(MarkupRect{0, 0, 60, 40}, redToBlue, c.thickness, &radii);
        } else {
            device.FillRoundRectangle(MarkupRect{0, 0, 60, 40}, redToBlue, &radii);
        }
        const COLORREF top = canvas.At(c.x, 10);
        const COLORREF bottom = canvas.At(c.x, 30);
        EXPECT_GT(GetRValue(top), GetBValue(top)) << c.name << " " << Hex(top);
        EXPECT_GT(GetBValue(bottom), GetRValue(bottom)) << c.name << " " << Hex(bottom);
        EXPECT_EQ(GetGValue(top), 0) << c.name << " " << Hex(top);
        EXPECT_EQ(canvas.At(0, 0), kWhite) << c.name;
        EXPECT_EQ(canvas.At(59, 39), kWhite) << c.name;
        EXPECT_EQ(canvas.At(30, 20) == kWhite, c.frame) << c.name;
    }
}

TEST_F(GdiDevice, PathIsFilledAndStroked)
{
    // A closed triangle, then an open Bezier figure.
    const MarkupPointF points[] = {{2, 2}, {30, 2}, {2, 30}, {40, 40}, {50, 30}, {60, 50}, {70, 40}};
    const std::uint8_t types[] = {0, 1, 1 | 0x80, 0, 3, 3, 3};
    MarkupPathFigures path;
    path.points = points;
    path.types = types;
    path.count = 7;
    path.bounds = CUTKMarkupDeviceContext::ComputePathBounds(points, 7);

    DrawCanvas canvas(80, 60, kWhite);
    CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
    device.DrawPath(path, 0, nullptr, Brush(u"<SolidColorBrush Color='Red'/>"));
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(25, 25), kWhite);

    canvas.Fill(kWhite);
    device.DrawPath(path, 3, Brush(u"<SolidColorBrush Color='Blue'/>"), nullptr);
    EXPECT_EQ(canvas.At(8, 8), kWhite);
    EXPECT_EQ(canvas.At(15, 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(16, 16), RGB(0, 0, 255));  // the closing side of the triangle
    // The curve's ends are flat: inked up to where it starts and ends, nothing past them.
    EXPECT_EQ(canvas.At(40, 39), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(69, 40), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(39, 40), kWhite);
    EXPECT_EQ(canvas.At(70, 39), kWhite);

    // Nothing without points, nor without a brush to draw with.
    canvas.Fill(kWhite);
    device.DrawPath(MarkupPathFigures{}, 3, Brush(u"<SolidColorBrush Color='Blue'/>"),
                    Brush(u"<SolidColorBrush Color='Red'/>"));
    device.DrawPath(path, 0, Brush(u"<SolidColorBrush Color='Blue'/>"), nullptr);
    EXPECT_EQ(Coverage(canvas, 80, 60), Coverage(DrawCanvas(80, 60, kWhite), 80, 60));
}

// A colour of alpha 0 is not drawn and a gradient with a stop that is not opaque is blended:
// over red, transparent fills and strokes leave the red as it is (once opaque white), and a
// fill or a rounded frame from transparent to blue runs from red to a mix, each colour
// counting by its alpha.
TEST_F(GdiDevice, TransparentColoursLetWhatIsBelowShow)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    CUTKMarkupBrush* fromTransparent =
        Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
              u"<GradientStop Offset='-0.2' Color='Transparent'/>"
              u"<GradientStop Offset='2' Color='Blue'/></LinearGradientBrush>");
    CUTKMarkupBrush* transparent = Brush(u"<SolidColorBrush Color='Transparent'/>");
    const MarkupCornerRadii radii{{3, 3, 3, 3, 3, 3, 3, 3}};
    const CUTKMarkupThickness three(3);
    const MarkupPoint triangle[] = {{2, 2}, {28, 2}, {2, 18}};
    const struct {
        const char* name;
        void (*draw)(CUTKMarkupDeviceContext&, CUTKMarkupBrush*, const void*, const void*);
        CUTKMarkupBrush* brush;
        const void* a;
        const void* b;
    } cases[] = {
        {"transparent rectangle",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* brush, const void*, const void*) {
             d.FillRectangle(MarkupRect{0, 0, 30, 20}, brush);
         },
         transparent, nullptr, nullptr},
        {"transparent ellipse and line",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* brush, const void*, const void*) {
             d.DrawEllipse(MarkupRect{0, 0, 30, 20}, 2, brush, brush);
             d.DrawLine(0, 10, 30, 10, 3, brush);
         },
         transparent, nullptr, nullptr},
        {"transparent polygon",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* brush, const void* a, const void*) {
             d.Polygon(static_cast<const MarkupPoint*>(a), 3, 2, brush, brush);
         },
         transparent, triangle, nullptr},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(30, 20, kRed);
        CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
        c.draw(device, c.brush, c.a, c.b);
        int changed = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                changed += canvas.At(x, y) != kRed ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0) << c.name << ": " << Hex(canvas.At(1, 10)) << " at 1, 10";
    }

    // Filled, row y is blue of alpha ((y + 0.5) / 20 + 0.2) / 2.2 over the red: red at the top,
    // more blue below, and no green (Transparent's white does not mix in). The rounded frame,
    // a ring filled once, shows the same colours down its left side, the gradient laid over its
    // outside (rows 0 to 19), and leaves its inside red.
    auto expected = [](int y, int top, int height) {
        const double alpha = ((y - top + 0.5) / height + 0.2) / 2.2;
        return RGB(255 * (1 - alpha), 0, 255 * alpha);
    };
    for (const bool frame : {false, true}) {
        DrawCanvas canvas(30, 20, kRed);
        CUTKMarkupDeviceContext device(canvas.hdc(), nullptr);
        if (frame) {
            device.DrawRoundFrame(MarkupRect{0, 0, 30, 20}, fromTransparent, &three, &radii);
        } else {
            device.FillRectangle(MarkupRect{0, 0, 30, 20}, fromTransparent);
        }
        const int x = frame ? 1 : 15;
        for (const int y : {frame ? 4 : 0, frame ? 15 : 19}) {
            const COLORREF got = canvas.At(x, y);
            const COLORREF want = expected(y, 0, 20);
            EXPECT_NEAR(GetRValue(got), GetRValue(want), 3) << frame << " " << Hex(got);
            EXPECT_EQ(GetGValue(got), 0) << frame << " " << Hex(got);
            EXPECT_NEAR(GetBValue(got), GetBValue(want), 3) << frame << " " << Hex(got);
        }
        if (frame) {
            EXPECT_EQ(canvas.At(15, 10), kRed);
        }
    }
}

// In print preview the output device shows what the attribute device lays out: every
// character advances by its width there, so a line set in a font twice as large on the
// attribute device comes out about twice as long on the output device.
TEST_F(GdiDevice, TextIsPlacedAsOnTheAttributeDevice)
{
    DrawCanvas canvas(400, 40, kWhite);
    DrawCanvas attribute(10, 10, kWhite);
    LOGFONTW small{};
    small.lfHeight = -10;
    wcscpy(small.lfFaceName, L"Tahoma");
    LOGFONTW large = small;
    large.lfHeight = -20;
    HFONT smallFont = ::CreateFontIndirectW(&small);
    HFONT largeFont = ::CreateFontIndirectW(&large);
    HGDIOBJ oldOutput = ::SelectObject(canvas.hdc(), smallFont);
    HGDIOBJ oldAttribute = ::SelectObject(attribute.hdc(), largeFont);
    ::SetBkMode(canvas.hdc(), TRANSPARENT);

    const char16_t text[] = u"mmmm mmmm";
    const int count = 9;
    SIZE own{0, 0};
    SIZE laidOut{0, 0};
    ::GetTextExtentPoint32W(canvas.hdc(), reinterpret_cast<const wchar_t*>(text), count, &own);
    ::GetTextExtentPoint32W(attribute.hdc(), reinterpret_cast<const wchar_t*>(text), count,
                            &laidOut);
    {
        CUTKMarkupDeviceContext device(canvas.hdc(), attribute.hdc());
        device.DrawString(text, count, MarkupRect{0, 0, 400, 40});
        // Measures are taken on the attribute device.
        EXPECT_EQ(device.GetTextExtent(text, count).cx, laidOut.cx);
    }
    int rightmost = -1;
    for (int x = 0; x < 400; ++x) {
        for (int y = 0; y < 40; ++y) {
            if (canvas.At(x, y) != kWhite) {
                rightmost = x;
            }
        }
    }
    ::SelectObject(canvas.hdc(), oldOutput);
    ::SelectObject(attribute.hdc(), oldAttribute);
    ::DeleteObject(smallFont);
    ::DeleteObject(largeFont);
    ASSERT_GT(laidOut.cx, own.cx * 3 / 2);
    EXPECT_GT(rightmost, own.cx + 10);
    EXPECT_LE(rightmost, laidOut.cx);
}
