// The GDI+ markup device and its loader with the system's GdiPlus.dll: blending of
// semi-transparent fills, frames that cover each pixel once, preset-blend gradients, the
// loader's reference count, a library that lacks an entry point, whole documents drawn by a
// markup context with GDI+ on and switched off, shapes drawn through the render's memory bitmap
// against shapes drawn on the device, and a path far larger than the device, which GDI+ must
// get cut down. Under ORVANE_NO_GDIPLUS the library cannot be loaded and the same cases must
// come out as GDI draws them.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::Hex;
using markuptest::RunHasGdiPlus;
using orvane::test::DrawCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Holds GDI+ for one test, as a markup context would.
class GdiPlusDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
        AddRefGdiPlus();
        ASSERT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    }
    void TearDown() override { ReleaseGdiPlus(); }

    CUTKMarkupBrush* Brush(const char16_t* text) { return m_objects.Brush(text); }
    // The colour a GDI+ run reads, or the GDI one where the library is off.
    static std::string Expect(const char* withGdiPlus, const char* withGdi)
    {
        return RunHasGdiPlus() ? withGdiPlus : withGdi;
    }

    markuptest::ParsedObjects m_objects;
};

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text) {
        out += static_cast<char>(*text);
    }
    return out;
}

MarkupPathFigures Triangle(const MarkupPointF* points, const std::uint8_t* types)
{
    MarkupPathFigures path;
    path.points = points;
    path.types = types;
    path.count = 3;
    path.bounds = CUTKMarkupDeviceContext::ComputePathBounds(points, 3);
    return path;
}

}  // namespace

// Half-transparent red over white blends to #FF7F7F in every shape GDI+ fills, and in every
// shape GDI fills without it.
TEST_F(GdiPlusDevice, SemiTransparentShapesBlend)
{
    const MarkupPoint polygon[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const MarkupPointF pathPoints[] = {{0, 0}, {40, 0}, {0, 40}};
    const MarkupCornerRadii radii{{4, 4, 4, 4, 4, 4, 4, 4}};
    const struct {
        const char* name;
        void (*draw)(CUTKMarkupDeviceContext&, CUTKMarkupBrush*, const void*);
        const void* data;
    } cases[] = {
        {"rectangle",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b, const void*) {
             d.FillRectangle(MarkupRect{0, 0, 20, 20}, b);
         },
         nullptr},
        {"ellipse",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b, const void*) {
             d.DrawEllipse(MarkupRect{0, 0, 20, 20}, 0, nullptr, b);
         },
         nullptr},
        {"polygon",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b, const void* p) {
             d.Polygon(static_cast<const MarkupPoint*>(p), 4, 0, nullptr, b);
         },
         polygon},
        {"path",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b, const void* p) {
             const auto* points = static_cast<const MarkupPointF*>(p);
             const std::uint8_t types[] = {0, 1, 0x81};
             d.DrawPath(Triangle(points, types), 0, nullptr, b);
         },
         pathPoints},
        {"rounded rectangle",
         [](CUTKMarkupDeviceContext& d, CUTKMarkupBrush* b, const void* r) {
             d.FillRoundRectangle(MarkupRect{0, 0, 20, 20}, b,
                                  static_cast<const MarkupCornerRadii*>(r));
         },
         &radii},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(24, 24, kWhite);
        CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
        c.draw(device, Brush(u"<SolidColorBrush Color='#80FF0000'/>"), c.data);
        EXPECT_EQ(Hex(canvas.At(10, 10)) + " " + Hex(canvas.At(6, 6)),
                  "#FF7F7F #FF7F7F")
            << c.name;
        EXPECT_EQ(canvas.At(22, 22), kWhite) << c.name;
    }
}

TEST_F(GdiPlusDevice, OpaqueFillsStayExact)
{
    DrawCanvas canvas(20, 20, kWhite);
    CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{2, 2, 18, 18}, Brush(u"<SolidColorBrush Color='#336699'/>"));
    EXPECT_EQ(Hex(canvas.At(2, 2)), "#336699");
    EXPECT_EQ(Hex(canvas.At(17, 17)), "#336699");
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(18, 18), kWhite);
}

// The four strips of a translucent frame do not overlap: the corners are blended once, like
// the sides.
TEST_F(GdiPlusDevice, TranslucentFrameCoversEachPixelOnce)
{
    DrawCanvas canvas(12, 12, kWhite);
    CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
    const CUTKMarkupThickness one(1);
    device.DrawFrame(MarkupRect{0, 0, 10, 10}, Brush(u"<SolidColorBrush Color='#80FF0000'/>"),
                     &one);
    const char* expected = "#FF7F7F";
    for (const POINT p : {POINT{0, 0}, POINT{9, 0}, POINT{0, 9}, POINT{9, 9}, POINT{5, 0},
                          POINT{0, 5}, POINT{9, 5}, POINT{5, 9}}) {
        EXPECT_EQ(Hex(canvas.At(p.x, p.y)), expected) << p.x << ", " << p.y;
    }
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_EQ(canvas.At(10, 10), kWhite);
}

// Red at 0, lime at 0.5 and blue at 1 across 100 columns, each pixel the colour at its middle,
// (x + 0.5) / 100 of the way (GDI+ rounds, GDI truncates).
TEST_F(GdiPlusDevice, GradientFollowsThePresetBlend)
{
    DrawCanvas canvas(100, 10, kWhite);
    CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
    device.FillRectangle(MarkupRect{0, 0, 100, 10},
                         Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
                               u"<GradientStop Offset='0' Color='#FF0000'/>"
                               u"<GradientStop Offset='0.5' Color='#00FF00'/>"
                               u"<GradientStop Offset='1' Color='#0000FF'/>"
                               u"</LinearGradientBrush>"));
    for (const int x : {0, 24, 25, 49, 50, 99}) {
        const double t = (x + 0.5) / 100;
        const double red = t < 0.5 ? 255 * (1 - 2 * t) : 0;
        const double lime = t < 0.5 ? 255 * 2 * t : 255 * (2 - 2 * t);
        const double blue = t < 0.5 ? 0 : 255 * (2 * t - 1);
        const COLORREF got = canvas.At(x, 5);
        EXPECT_NEAR(GetRValue(got), red, 1.5) << "column " << x << " " << Hex(got);
        EXPECT_NEAR(GetGValue(got), lime, 1.5) << "column " << x << " " << Hex(got);
        EXPECT_NEAR(GetBValue(got), blue, 1.5) << "column " << x << " " << Hex(got);
    }
}

// Start and end are fractions of the box: on 200 x 100 the diagonal's middle colour runs from
// the bottom-left corner to the top-right one, its bands stretched with the box (taken
// across the pixel diagonal, those corners would be 0.2 and 0.8 of the way). Hard stops at
// 0.3 and 0.7 change colour at the pixels whose middle is past them: 60 and 140 of 200. With
// GDI+ and with GDI alike, and for a gradient pen as for a fill.
TEST_F(GdiPlusDevice, GradientsLaidOverTheBoxAndTakenAtPixelMiddles)
{
    CUTKMarkupBrush* diagonal =
        Brush(u"<LinearGradientBrush><GradientStop Offset='0' Color='Black'/>"
              u"<GradientStop Offset='1' Color='White'/></LinearGradientBrush>");
    auto hard = [this](const char16_t* points) {
        return Brush((std::u16string(u"<LinearGradientBrush ") + points +
                      u"><GradientStop Offset='0.3' Color='Red'/>"
                      u"<GradientStop Offset='0.3' Color='Lime'/>"
                      u"<GradientStop Offset='0.7' Color='Lime'/>"
                      u"<GradientStop Offset='0.7' Color='Blue'/></LinearGradientBrush>")
                         .c_str());
    };
    CUTKMarkupBrush* across = hard(u"StartPoint='0,0' EndPoint='1,0'");
    CUTKMarkupBrush* down = hard(u"StartPoint='0,0' EndPoint='0,1'");
    for (const bool gdiPlus : {true, false}) {
        SCOPED_TRACE(gdiPlus ? "GDI+" : "GDI");
        DrawCanvas canvas(200, 200, kWhite);
        CUTKMarkupGdiPlusDeviceContext plus(canvas.hdc(), nullptr);
        CUTKMarkupDeviceContext gdi(canvas.hdc(), nullptr);
        CUTKMarkupDeviceContext& device = gdiPlus ? plus : gdi;
        device.FillRectangle(MarkupRect{0, 0, 200, 100}, diagonal);
        for (const POINT p : {POINT{199, 0}, POINT{0, 99}, POINT{100, 50}}) {
            EXPECT_NEAR(GetRValue(canvas.At(p.x, p.y)), 128, 3)
                << p.x << ", " << p.y << " " << Hex(canvas.At(p.x, p.y));
        }
        EXPECT_LE(GetRValue(canvas.At(0, 0)), 3);
        EXPECT_GE(GetRValue(canvas.At(199, 99)), 252);

        device.FillRectangle(MarkupRect{0, 100, 200, 110}, across);
        device.FillRectangle(MarkupRect{0, 120, 10, 320}, down);
        const CUTKMarkupThickness two(2);
        device.DrawFrame(MarkupRect{20, 120, 220, 124}, across, &two);
        if (gdiPlus) {
            plus.DrawLine(0, 150, 200, 150, 3, across);
        }
        const struct {
            POINT at;
            COLORREF colour;
        } pixels[] = {
            {{59, 105}, RGB(255, 0, 0)}, {{60, 105}, RGB(0, 255, 0)},
            {{139, 105}, RGB(0, 255, 0)}, {{140, 105}, RGB(0, 0, 255)},
            {{5, 179}, RGB(255, 0, 0)}, {{5, 180}, RGB(0, 255, 0)},
            {{79, 120}, RGB(255, 0, 0)}, {{80, 120}, RGB(0, 255, 0)},
        };
        for (const auto& p : pixels) {
            EXPECT_EQ(Hex(canvas.At(p.at.x, p.at.y)), Hex(p.colour)) << p.at.x << ", " << p.at.y;
        }
        if (gdiPlus && RunHasGdiPlus()) {
            EXPECT_EQ(Hex(canvas.At(59, 150)), Hex(RGB(255, 0, 0)));
            EXPECT_EQ(Hex(canvas.At(60, 150)), Hex(RGB(0, 255, 0)));
        }
    }
}

// Odd widths fall on whole pixels: a 1-pixel line at y = 5 covers row 5 alone; a 2-pixel one
// covers two rows and nothing more.
TEST_F(GdiPlusDevice, LinesFallOnWholePixels)
{
    for (int width : {1, 2, 3}) {
        DrawCanvas canvas(30, 12, kWhite);
        CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
        device.DrawLine(2, 5, 28, 5, width, Brush(u"<SolidColorBrush Color='Blue'/>"));
        int rows = 0;
        for (int y = 0; y < 12; ++y) {
            if (canvas.At(15, y) != kWhite) {
                EXPECT_EQ(canvas.At(15, y), RGB(0, 0, 255)) << "width " << width << " row " << y;
                ++rows;
            }
        }
        EXPECT_EQ(rows, width) << "width " << width;
        if (width == 1) {
            EXPECT_EQ(canvas.At(15, 5), RGB(0, 0, 255));
        }
    }
}

// A gradient stroke is a pen made from a gradient brush: red at the start of the line, blue at
// its end (without GDI+, GDI lays the gradient over a wide line's area too). A Bezier figure
// passes through the middle of its control polygon.
TEST_F(GdiPlusDevice, GradientPensAndBezierPathsDraw)
{
    CUTKMarkupBrush* redToBlue = Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
                                       u"<GradientStop Offset='0' Color='#FF0000'/>"
                                       u"<GradientStop Offset='1' Color='#0000FF'/>"
                                       u"</LinearGradientBrush>");
    DrawCanvas canvas(110, 60, kWhite);
    CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
    device.DrawLine(5, 50, 105, 50, 3, redToBlue);
    const COLORREF start = canvas.At(10, 50);
    const COLORREF end = canvas.At(100, 50);
    EXPECT_GT(GetRValue(start), GetBValue(start)) << Hex(start);
    EXPECT_GT(GetBValue(end), GetRValue(end)) << Hex(end);

    const MarkupPointF points[] = {{10, 40}, {10, 0}, {90, 0}, {90, 40}};
    const std::uint8_t types[] = {0, 3, 3, 3};
    MarkupPathFigures curve;
    curve.points = points;
    curve.types = types;
    curve.count = 4;
    curve.bounds = CUTKMarkupDeviceContext::ComputePathBounds(points, 4);
    device.DrawPath(curve, 3, Brush(u"<SolidColorBrush Color='#008000'/>"), nullptr);
    // (10, 40) + 3 (10, 0) + 3 (90, 0) + (90, 40), over 8.
    EXPECT_EQ(Hex(canvas.At(50, 10)), "#008000");
    EXPECT_EQ(Hex(canvas.At(10, 39)), "#008000");
    EXPECT_EQ(canvas.At(50, 25), kWhite);
}

// A rounded frame of sides 2, 9, 6 and 4 covers each side as thick as given, straight up to
// the inside (no gap before a background there), and leaves the inside and the corners out;
// as GDI+ draws it and, without the library, as GDI does.
TEST_F(GdiPlusDevice, RoundedFrameOfUnequalSides)
{
    DrawCanvas canvas(60, 40, kWhite);
    CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
    const CUTKMarkupThickness sides(2, 9, 6, 4);
    const MarkupCornerRadii radii{{8, 8, 8, 8, 8, 8, 8, 8}};
    device.DrawRoundFrame(MarkupRect{0, 0, 60, 40}, Brush(u"<SolidColorBrush Color='Blue'/>"),
                          &sides, &radii);
    const struct {
        int x, y;
        bool covered;
    } pixels[] = {
        {30, 0, true},  {30, 8, true},  {30, 9, false},   // top: 9
        {0, 20, true},  {1, 20, true},  {2, 20, false},   // left: 2
        {59, 20, true}, {54, 20, true}, {53, 20, false},  // right: 6
        {30, 39, true}, {30, 36, true}, {30, 35, false},  // bottom: 4
        {30, 20, false}, {0, 0, false}, {59, 39, false},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(Hex(canvas.At(p.x, p.y)), p.covered ? "#0000FF" : "#FFFFFF")
            << p.x << ", " << p.y;
    }
}

// A stop of alpha 0 fades its neighbour out: red to Transparent over blue is, half way, half
// red over the blue, (160, 48, 96) as a browser draws it, with GDI+ and with GDI alike, not a
// mix through Transparent's white.
TEST_F(GdiPlusDevice, TransparentStopFadesTheColourOut)
{
    CUTKMarkupBrush* redToTransparent =
        Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
              u"<GradientStop Offset='0' Color='Red'/><GradientStop Offset='1' Color='Transparent'/>"
              u"</LinearGradientBrush>");
    for (const bool gdiPlus : {true, false}) {
        DrawCanvas canvas(101, 10, RGB(64, 96, 192));
        CUTKMarkupGdiPlusDeviceContext plus(canvas.hdc(), nullptr);
        CUTKMarkupDeviceContext gdi(canvas.hdc(), nullptr);
        CUTKMarkupDeviceContext& device = gdiPlus ? plus : gdi;
        device.FillRectangle(MarkupRect{0, 0, 101, 10}, redToTransparent);
        const COLORREF half = canvas.At(50, 5);
        EXPECT_NEAR(GetRValue(half), 160, 3) << gdiPlus << " " << Hex(half);
        EXPECT_NEAR(GetGValue(half), 48, 3) << gdiPlus << " " << Hex(half);
        EXPECT_NEAR(GetBValue(half), 96, 3) << gdiPlus << " " << Hex(half);
        // The first pixel is red but for the half pixel of fading to its middle.
        const COLORREF first = canvas.At(0, 5);
        EXPECT_NEAR(GetRValue(first), 254, 1.5) << gdiPlus << " " << Hex(first);
        EXPECT_NEAR(GetGValue(first), 0, 1.5) << gdiPlus << " " << Hex(first);
        EXPECT_NEAR(GetBValue(first), 1, 1.5) << gdiPlus << " " << Hex(first);
    }
}

TEST_F(GdiPlusDevice, EveryEntryPointIsBoundByName)
{
    for (int i = 0; i < CUTKMarkupGdiPlusLoader::entryCount; ++i) {
        const auto entry = static_cast<CUTKMarkupGdiPlusLoader::Entry>(i);
        EXPECT_EQ(CUTKMarkupGdiPlusLoader::Bind({entry}), RunHasGdiPlus())
            << CUTKMarkupGdiPlusLoader::GetEntryName(entry);
        EXPECT_EQ(CUTKMarkupGdiPlusLoader::Get<FARPROC>(entry) != nullptr, RunHasGdiPlus())
            << CUTKMarkupGdiPlusLoader::GetEntryName(entry);
    }
}

TEST(GdiPlusLoader, LoadsWithTheFirstReferenceAndUnloadsWithTheLast)
{
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetModule(), nullptr);
    CUTKRef<CUTKMarkupContext> first = MarkupCreateContext(nullptr);
    const HMODULE module = CUTKMarkupGdiPlusLoader::GetModule();
    EXPECT_EQ(module != nullptr, RunHasGdiPlus());
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    ASSERT_TRUE(CUTKMarkupGdiPlusLoader::Bind({CUTKMarkupGdiPlusLoader::entryCreateFromHDC}) ==
                RunHasGdiPlus());

    CUTKRef<CUTKMarkupContext> second = MarkupCreateContext(nullptr);
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 2);
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetModule(), module);
    first = nullptr;
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetModule(), module);
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    // Bound entry points stay bound while the library is loaded.
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::Get<FARPROC>(CUTKMarkupGdiPlusLoader::entryCreateFromHDC) !=
                  nullptr,
              RunHasGdiPlus());

    second = nullptr;
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetModule(), nullptr);
    EXPECT_FALSE(CUTKMarkupGdiPlusLoader::IsStarted());
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::Get<FARPROC>(CUTKMarkupGdiPlusLoader::entryCreateFromHDC),
              nullptr);
    // A release too many does nothing.
    ReleaseGdiPlus();
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);

    // And the next first reference starts it again.
    AddRefGdiPlus();
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    ReleaseGdiPlus();
}

// A library without GdipFillRectangleI: translucent rectangles fall back to GDI, which blends
// them too, while ellipses, which do not need it, go to GDI+. Without the real library the
// stand-in cannot load at all and GDI draws everything.
TEST(GdiPlusLoader, MissingEntryPointMeansGdi)
{
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    CUTKMarkupGdiPlusLoader::SetLibraryName(L"gdiplus_partial.dll");
    AddRefGdiPlus();
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    EXPECT_FALSE(CUTKMarkupGdiPlusLoader::Bind({CUTKMarkupGdiPlusLoader::entryFillRectangleI}));
    {
        markuptest::ParsedObjects objects;
        CUTKMarkupBrush* red = objects.Brush(u"<SolidColorBrush Color='#80FF0000'/>");
        DrawCanvas canvas(40, 20, kWhite);
        CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
        device.FillRectangle(MarkupRect{0, 0, 20, 20}, red);
        const CUTKMarkupThickness one(1);
        device.DrawFrame(MarkupRect{0, 0, 20, 20}, red, &one);
        device.DrawEllipse(MarkupRect{20, 0, 40, 20}, 0, nullptr, red);
        EXPECT_EQ(Hex(canvas.At(10, 10)), "#FF7F7F");
        // The frame's strip over the fill: blended twice.
        EXPECT_EQ(Hex(canvas.At(0, 0)), "#FF3F3F");
        EXPECT_EQ(Hex(canvas.At(30, 10)), "#FF7F7F");
    }
    ReleaseGdiPlus();
    CUTKMarkupGdiPlusLoader::SetLibraryName(nullptr);

    // No library at all: nothing starts, and drawing still works through GDI.
    CUTKMarkupGdiPlusLoader::SetLibraryName(L"no_such_gdiplus.dll");
    AddRefGdiPlus();
    EXPECT_FALSE(CUTKMarkupGdiPlusLoader::IsStarted());
    {
        markuptest::ParsedObjects objects;
        DrawCanvas canvas(20, 20, kWhite);
        CUTKMarkupGdiPlusDeviceContext device(canvas.hdc(), nullptr);
        device.DrawEllipse(MarkupRect{0, 0, 20, 20}, 0, nullptr,
                           objects.Brush(u"<SolidColorBrush Color='#80FF0000'/>"));
        EXPECT_EQ(Hex(canvas.At(10, 10)), "#FF7F7F");
    }
    ReleaseGdiPlus();
    CUTKMarkupGdiPlusLoader::SetLibraryName(nullptr);
}

// A whole document drawn through the entry functions: the context's drawing goes through
// GDI+ by default and through GDI once the host switches GDI+ off. Both blend a translucent
// background; a gradient tells them apart, GDI+ rounding each pixel's colour where GDI
// truncates it.
TEST(GdiPlusDocument, HostSwitchesGdiPlusOff)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(
        context, L"<StackPanel><Border Height='10' Background='#80FF0000'/>"
                 L"<Border Height='10'><Border.Background>"
                 L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
                 L"<GradientStop Offset='0' Color='Black'/><GradientStop Offset='1' Color='White'/>"
                 L"</LinearGradientBrush></Border.Background></Border></StackPanel>");
    ASSERT_NE(root, nullptr);
    const RECT rect = {0, 0, 20, 20};
    DrawCanvas canvas(24, 24, kWhite);
    auto gradientRow = [&canvas] {
        std::string row;
        for (int x = 0; x < 20; ++x) {
            row += Hex(canvas.At(x, 15)) + " ";
        }
        return row;
    };
    ASSERT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
    EXPECT_EQ(Hex(canvas.At(10, 5)), "#FF7F7F");
    EXPECT_EQ(canvas.At(21, 21), kWhite);
    const std::string first = gradientRow();

    MarkupEnableGdiPlus(context, FALSE);
    canvas.Fill(kWhite);
    ASSERT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
    EXPECT_EQ(Hex(canvas.At(10, 5)), "#FF7F7F");
    const std::string withGdi = gradientRow();
    // 12.75 a pixel: pixel 2 is 31.875 of the way, 31 truncated and 32 rounded.
    EXPECT_EQ(Hex(canvas.At(2, 15)), "#1F1F1F");
    if (RunHasGdiPlus()) {
        EXPECT_NE(first, withGdi);
    } else {
        EXPECT_EQ(first, withGdi);
    }
    // The switch does not let go of the library: the context still holds its reference.
    EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 1);

    MarkupEnableGdiPlus(context, TRUE);
    canvas.Fill(kWhite);
    ASSERT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
    EXPECT_EQ(gradientRow(), first);
}

// Shapes drawn through the render's memory bitmap come out as GDI+ draws them on the device
// itself (which it does for a device whose attribute device is another one), pixel for pixel:
// over a patterned background, moved by a viewport offset and cut by a clip rectangle.
TEST_F(GdiPlusDevice, MemoryBitmapDrawsAsTheDevice)
{
    const MarkupCornerRadii radii{{4, 4, 4, 4, 4, 4, 4, 4}};
    const CUTKMarkupThickness one(1);
    const CUTKMarkupThickness two(2, 1, 3, 1);
    const MarkupPoint star[] = {{5, 60}, {60, 45}, {20, 95}, {30, 40}, {55, 90}};
    const MarkupPointF pathPoints[] = {{70, 50}, {110, 55}, {100, 95}, {60, 80}, {75, 70}};
    const std::uint8_t pathTypes[] = {0, 1, 3, 3, 0x83};
    MarkupPathFigures path;
    path.points = pathPoints;
    path.types = pathTypes;
    path.count = 5;
    path.bounds = CUTKMarkupDeviceContext::ComputePathBounds(pathPoints, 5);
    CUTKMarkupBrush* half = Brush(u"<SolidColorBrush Color='#80FF8000'/>");
    CUTKMarkupBrush* opaque = Brush(u"<SolidColorBrush Color='#336699'/>");
    CUTKMarkupBrush* dark = Brush(u"<SolidColorBrush Color='#C0224422'/>");
    CUTKMarkupBrush* gradient = Brush(u"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
                                      u"<GradientStop Offset='0' Color='White'/>"
                                      u"<GradientStop Offset='1' Color='#60A0B8E0'/>"
                                      u"</LinearGradientBrush>");
    const std::vector<std::function<void(CUTKMarkupDeviceContext&)>> shapes = {
        [&](CUTKMarkupDeviceContext& d) { d.FillRectangle(MarkupRect{3, 7, 27, 21}, half); },
        [&](CUTKMarkupDeviceContext& d) { d.DrawFrame(MarkupRect{30, 5, 50, 25}, half, &two); },
        [&](CUTKMarkupDeviceContext& d) {
            d.DrawEllipse(MarkupRect{52, 4, 64, 16}, 1, dark, opaque);
        },
        [&](CUTKMarkupDeviceContext& d) {
            d.FillRoundRectangle(MarkupRect{66, 3, 116, 23}, gradient, &radii);
            d.DrawRoundFrame(MarkupRect{66, 3, 116, 23}, opaque, &one, &radii);
        },
        [&](CUTKMarkupDeviceContext& d) { d.Polygon(star, 5, 2, dark, half); },
        [&](CUTKMarkupDeviceContext& d) { d.Polyline(star, 5, 3, gradient); },
        [&](CUTKMarkupDeviceContext& d) { d.DrawPath(path, 2, dark, gradient); },
        [&](CUTKMarkupDeviceContext& d) { d.DrawLine(2, 99, 118, 30, 2, dark); },
        [&](CUTKMarkupDeviceContext& d) { d.DrawLine(2, 28, 118, 28, 1, half); },
    };
    auto pattern = [](DrawCanvas& canvas) {
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                canvas.RawAt(x, y) = static_cast<std::uint32_t>(((x * 5) & 0xFF) << 16 |
                                                                ((y * 7) & 0xFF) << 8 |
                                                                (((x + y) * 3) & 0xFF));
            }
        }
    };
    DrawCanvas other(4, 4, kWhite);
    for (size_t i = 0; i < shapes.size(); ++i) {
        DrawCanvas memory(130, 110, kWhite);
        DrawCanvas direct(130, 110, kWhite);
        for (DrawCanvas* canvas : {&memory, &direct}) {
            pattern(*canvas);
            ::SetViewportOrgEx(canvas->hdc(), 4, 3, nullptr);
            ::IntersectClipRect(canvas->hdc(), 0, 0, 100, 90);
            CUTKMarkupGdiPlusDeviceContext device(canvas->hdc(),
                                                  canvas == &direct ? other.hdc() : nullptr);
            shapes[i](device);
        }
        int differ = 0;
        for (int y = 0; y < 110; ++y) {
            for (int x = 0; x < 130; ++x) {
                differ += memory.At(x, y) != direct.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "shape " << i;
    }
}

// M 0 0 L 99999999999999999999 1 stroked red in 100 x 100 pixels: GDI+ gets the line cut to
// the device (it would trace all 2^30 pixels of it, seconds under Wine) and draws what GDI
// draws, the top row red.
TEST(GdiPlusDocument, FarPathIsCutBeforeGdiPlus)
{
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    CUTKMarkupGdiPlusLoader::SetLibraryName(L"gdiplus_probe.dll");
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    using LargestFn = float(WINAPI*)();
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::IsStarted(), RunHasGdiPlus());
    const HMODULE probe =
        CUTKMarkupGdiPlusLoader::IsStarted() ? CUTKMarkupGdiPlusLoader::GetModule() : nullptr;
    const auto largest = probe != nullptr ? reinterpret_cast<LargestFn>(reinterpret_cast<void*>(
                                                ::GetProcAddress(probe, "ProbeLargestCoordinate")))
                                          : nullptr;
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(
        context, L"<Path Data='M 0 0 L 99999999999999999999 1' Stroke='Red'/>");
    ASSERT_NE(root, nullptr);
    const RECT rect = {0, 0, 100, 100};
    std::vector<COLORREF> pictures[2];
    for (const BOOL gdiPlus : {TRUE, FALSE}) {
        MarkupEnableGdiPlus(context, gdiPlus);
        DrawCanvas canvas(100, 100, kWhite);
        ASSERT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                pictures[gdiPlus ? 0 : 1].push_back(canvas.At(x, y));
            }
        }
        EXPECT_EQ(Hex(canvas.At(0, 0)) + Hex(canvas.At(99, 0)), "#FF0000#FF0000") << gdiPlus;
        EXPECT_EQ(canvas.At(50, 2), kWhite) << gdiPlus;
        if (gdiPlus && largest != nullptr) {
            const float reached = largest();
            EXPECT_GT(reached, 99.0f);
            EXPECT_LT(reached, 100.0f + 2 * CUTKMarkupGdiPlusDeviceContext::kCutMargin);
        }
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    root = nullptr;
    context = nullptr;
    CUTKMarkupGdiPlusLoader::SetLibraryName(nullptr);
}


// A device kept past the last hold on GDI+ (its render's memory bitmap made while GDI+ ran)
// goes without calling into the library that is gone.
TEST(GdiPlusLoader, DeviceOutlivesGdiPlus)
{
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    markuptest::ParsedObjects objects;
    DrawCanvas canvas(20, 20, kWhite);
    AddRefGdiPlus();
    auto* device = new CUTKMarkupGdiPlusDeviceContext(canvas.hdc(), nullptr);
    device->FillRectangle(MarkupRect{0, 0, 20, 20},
                          objects.Brush(u"<SolidColorBrush Color='#80FF0000'/>"));
    EXPECT_EQ(Hex(canvas.At(10, 10)), "#FF7F7F");
    ReleaseGdiPlus();
    EXPECT_FALSE(CUTKMarkupGdiPlusLoader::IsStarted());
    delete device;
}

// A 1-pixel outline lies on its element's edge pixels, with GDI+ as with GDI: a frame with
// rounded corners and an ellipse that fill their rectangle keep their right and bottom edges,
// and nothing of them falls right of or below it.
TEST(GdiPlusDocument, OnePixelOutlinesLieOnTheEdgePixels)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    const RECT rect = {2, 2, 22, 14};
    for (const wchar_t* text :
         {L"<Border BorderThickness='1' CornerRadius='2' BorderBrush='Blue'/>",
          L"<Ellipse Stroke='Blue'/>"}) {
        CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text);
        ASSERT_NE(root, nullptr);
        for (const BOOL gdiPlus : {TRUE, FALSE}) {
            MarkupEnableGdiPlus(context, gdiPlus);
            DrawCanvas canvas(26, 18, kWhite);
            ASSERT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
            RECT drawn = {100, 100, -1, -1};
            for (int y = 0; y < 18; ++y) {
                for (int x = 0; x < 26; ++x) {
                    if (canvas.At(x, y) != kWhite) {
                        drawn = RECT{std::min<LONG>(drawn.left, x), std::min<LONG>(drawn.top, y),
                                     std::max<LONG>(drawn.right, x),
                                     std::max<LONG>(drawn.bottom, y)};
                    }
                }
            }
            const std::string where = std::to_string(drawn.left) + "," +
                                      std::to_string(drawn.top) + " - " +
                                      std::to_string(drawn.right) + "," +
                                      std::to_string(drawn.bottom);
            EXPECT_EQ(where, "2,2 - 21,13") << (gdiPlus ? "GDI+ " : "GDI ") << Narrow(text);
            if (text[1] == L'B') {
                EXPECT_EQ(canvas.At(21, 8), RGB(0, 0, 255)) << gdiPlus;
                EXPECT_EQ(canvas.At(12, 13), RGB(0, 0, 255)) << gdiPlus;
                EXPECT_EQ(canvas.At(12, 8), kWhite) << gdiPlus;
            }
        }
    }
}
