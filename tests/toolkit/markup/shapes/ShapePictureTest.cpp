// Whole shape documents drawn by a markup context with GDI+ on and switched off, read back as
// pixels: stroked Bezier curves (C, S, an open and a filled closed figure) lie on the curve,
// not on its chord; shapes that reach far outside the device (a million pixels and more) draw
// the same pixels as the same shapes kept near; a horizontal gradient frame ramps across the
// whole box, every side alike. With ORVANE_SHOT_DIR set, the pictures are written there.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::Hex;
using orvane::test::DrawCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSide = 100;

struct PointD {
    double x;
    double y;
};

PointD Bezier(const PointD (&p)[4], double t)
{
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return PointD{a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                  a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

const char* DeviceName(bool gdiPlus)
{
    return gdiPlus ? "GDI+" : "GDI";
}

// The document drawn into a white canvas of kSide x kSide by a context with GDI+ on or off.
std::vector<COLORREF> Render(const wchar_t* text, bool gdiPlus, int width = kSide,
                             int height = kSide)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupEnableGdiPlus(context, gdiPlus ? TRUE : FALSE);
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text);
    std::vector<COLORREF> pixels;
    EXPECT_NE(root, nullptr);
    if (root != nullptr) {
        DrawCanvas canvas(width, height, kWhite);
        const RECT rect = {0, 0, width, height};
        EXPECT_NE(MarkupRenderElement(root, canvas.hdc(), &rect), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(canvas.At(x, y));
            }
        }
    }
    root = nullptr;
    context = nullptr;
    return pixels;
}

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text) {
        out += static_cast<char>(*text);
    }
    return out;
}

struct CurveCase {
    const wchar_t* name;
    const wchar_t* text;
    // The cubics of the path, as the reader makes them of C and S.
    std::vector<std::vector<PointD>> curves;
};

}  // namespace

// Each stroked cubic is sampled along its length: at every sample the stroke's purple (its
// green well below the white page's and the yellow fill's) lies within a pixel, wherever the
// curve leaves its chord. S-shaped cubics whose middle lies on their chord (C, and S after C)
// are where GDI+ under Wine strokes the chord with a wide pen; the ribbon's quick-access
// outline is an S path.
TEST(ShapePicture, CurvesAreStrokedAlongTheCurve)
{
    const std::vector<CurveCase> cases = {
        {L"s-curve",
         L"<Path Data='M 0 30 C 20 -10 60 70 80 30' Stroke='Purple' StrokeThickness='3'/>",
         {{{0, 30}, {20, -10}, {60, 70}, {80, 30}}}},
        {L"closed-filled",
         L"<Path Data='M 10 50 C 30 10 70 90 90 50 Z' Stroke='Purple' StrokeThickness='3' "
         L"Fill='Yellow'/>",
         {{{10, 50}, {30, 10}, {70, 90}, {90, 50}}}},
        {L"s-segment",
         L"<Path Data='M 0 60 C 10 40 20 20 30 60 S 60 20 70 60' Stroke='Purple' "
         L"StrokeThickness='3'/>",
         {{{0, 60}, {10, 40}, {20, 20}, {30, 60}}, {{30, 60}, {40, 100}, {60, 20}, {70, 60}}}},
        {L"quick-access",
         L"<Path Data='M0 0 S 9 0 9 18 L 62 18 S 71 18 71 9 l 0 0 S  71 0 62 0 Z' "
         L"Stroke='Purple' StrokeThickness='3' Fill='Yellow'/>",
         {{{0, 0}, {0, 0}, {9, 0}, {9, 18}},
          {{62, 18}, {62, 18}, {71, 18}, {71, 9}},
          {{71, 9}, {71, 9}, {71, 0}, {62, 0}}}},
    };
    for (const CurveCase& c : cases) {
        for (const bool gdiPlus : {true, false}) {
            const std::vector<COLORREF> pixels = Render(c.text, gdiPlus);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kSide * kSide));
            markuptest::WritePicture(
                Narrow(c.name) + "-" + (gdiPlus ? "gdiplus" : "gdi"), kSide, kSide, pixels);
            for (const std::vector<PointD>& curve : c.curves) {
                const PointD p[4] = {curve[0], curve[1], curve[2], curve[3]};
                int missed = 0;
                std::string where;
                for (int i = 1; i < 20; ++i) {
                    const PointD at = Bezier(p, i / 20.0);
                    const int x = static_cast<int>(std::floor(at.x));
                    const int y = static_cast<int>(std::floor(at.y));
                    if (x < 0 || y < 0 || x >= kSide || y >= kSide) {
                        continue;
                    }
                    // GDI flattens a curve coarsely: a pixel away is near enough.
                    bool purple = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int px = std::clamp(x + dx, 0, kSide - 1);
                            const int py = std::clamp(y + dy, 0, kSide - 1);
                            purple = purple ||
                                     GetGValue(pixels[static_cast<size_t>(py) * kSide + px]) < 100;
                        }
                    }
                    const COLORREF pixel = pixels[static_cast<size_t>(y) * kSide + x];
                    if (!purple) {
                        ++missed;
                        where += " (" + std::to_string(x) + "," + std::to_string(y) + ")" +
                                 Hex(pixel);
                    }
                }
                EXPECT_EQ(missed, 0) << DeviceName(gdiPlus) << " " << Narrow(c.name) << where;
            }
        }
    }
}

struct FarCase {
    const wchar_t* name;
    const wchar_t* farText;
    const wchar_t* nearText;
};

// Lines, a polyline, polygons and paths that run a million or a hundred million pixels past the
// device (diagonally, where GDI under Wine takes time for every row they span) draw, on both
// devices, what the same shape ending a thousand pixels out (near enough to reach the device
// uncut) draws.
TEST(ShapePicture, FarShapesDrawAsNearOnes)
{
    const std::vector<FarCase> cases = {
        {L"line-1e6",
         L"<Line X1='-1000000' Y1='-999950' X2='1000000' Y2='1000050' Stroke='Blue' "
         L"StrokeThickness='9'/>",
         L"<Line X1='-1000' Y1='-950' X2='1000' Y2='1050' Stroke='Blue' StrokeThickness='9'/>"},
        {L"line-1e8",
         L"<Line X1='-100000000' Y1='-99999950' X2='100000000' Y2='100000050' Stroke='Blue' "
         L"StrokeThickness='9'/>",
         L"<Line X1='-1000' Y1='-950' X2='1000' Y2='1050' Stroke='Blue' StrokeThickness='9'/>"},
        // Path points are floats: these hold the line exactly.
        {L"path-line-1e8",
         L"<Path Data='M -100000000 -99999952 L 100000000 100000048' Stroke='Blue' "
         L"StrokeThickness='9'/>",
         L"<Path Data='M -1000 -952 L 1000 1048' Stroke='Blue' StrokeThickness='9'/>"},
        {L"polyline-1e8",
         L"<Polyline Points='-100000000,20 60,20 60,100000000' Stroke='Blue' "
         L"StrokeThickness='5'/>",
         L"<Polyline Points='-1000,20 60,20 60,1000' Stroke='Blue' StrokeThickness='5'/>"},
        {L"polygon-1e6",
         L"<Polygon Points='-1000000,-999980 1000000,1000020 -1000000,1000000' Stroke='Blue' "
         L"StrokeThickness='4' Fill='Orange'/>",
         L"<Polygon Points='-1000,-980 1000,1020 -1000,1000' Stroke='Blue' StrokeThickness='4' "
         L"Fill='Orange'/>"},
        {L"polygon-1e8",
         L"<Polygon Points='-100000000,-99999980 100000000,100000020 -100000000,100000000' "
         L"Stroke='Blue' StrokeThickness='4' Fill='Orange'/>",
         L"<Polygon Points='-1000,-980 1000,1020 -1000,1000' Stroke='Blue' StrokeThickness='4' "
         L"Fill='Orange'/>"},
        {L"path-1e8",
         L"<Path Data='M -100000000 30 L 70 30 L 70 100000000 Z' Stroke='Blue' "
         L"StrokeThickness='3' Fill='Orange'/>",
         L"<Path Data='M -1000 30 L 70 30 L 70 1000 Z' Stroke='Blue' StrokeThickness='3' "
         L"Fill='Orange'/>"},
    };
    for (const FarCase& c : cases) {
        for (const bool gdiPlus : {true, false}) {
            const std::vector<COLORREF> farPixels = Render(c.farText, gdiPlus);
            const std::vector<COLORREF> nearPixels = Render(c.nearText, gdiPlus);
            markuptest::WritePicture(Narrow(c.name) + "-" + (gdiPlus ? "gdiplus" : "gdi"), kSide,
                                     kSide, farPixels);
            ASSERT_EQ(farPixels.size(), nearPixels.size());
            int differ = 0;
            std::string first;
            for (size_t i = 0; i < farPixels.size(); ++i) {
                if (farPixels[i] != nearPixels[i]) {
                    if (differ++ == 0) {
                        first = " first at (" + std::to_string(i % kSide) + "," +
                                std::to_string(i / kSide) + "): " + Hex(farPixels[i]) + " for " +
                                Hex(nearPixels[i]);
                    }
                }
            }
            EXPECT_EQ(differ, 0) << DeviceName(gdiPlus) << " " << Narrow(c.name) << first;
            int inked = 0;
            for (COLORREF pixel : nearPixels) {
                inked += pixel != kWhite ? 1 : 0;
            }
            EXPECT_GT(inked, 0) << Narrow(c.name);
        }
    }
}

// A cubic whose control points lie a million (and a hundred million) pixels out on both axes
// crosses the device three times, each crossing a near-diagonal stroke (the curve runs a
// million pixels along y = x for every pixel it moves off it there), 23 pixels apart; between
// them the device stays white.
TEST(ShapePicture, FarCubicCrossesThreeTimes)
{
    for (const long long reach : {1000000LL, 100000000LL}) {
        const double r = static_cast<double>(reach);
        const double xs[4] = {50 - r, 50 + 3 * r, 50 - 3 * r, 50 + r};
        const double offsets[4] = {-30, -10, 10, 30};
        PointD p[4];
        std::wstring text = L"<Path Data='M";
        for (int i = 0; i < 4; ++i) {
            // As the path keeps them, in single precision.
            p[i] = PointD{static_cast<float>(xs[i]), static_cast<float>(xs[i] + offsets[i])};
            text += (i == 1 ? L" C " : L" ") + std::to_wstring(static_cast<long long>(p[i].x)) +
                    L" " + std::to_wstring(static_cast<long long>(p[i].y));
        }
        text += L"' Stroke='Blue' StrokeThickness='3'/>";
        // The parameters where the curve is at x = 50, between the turns of x.
        const double ranges[3][2] = {{0.0, 0.25}, {0.25, 0.75}, {0.75, 1.0}};
        std::vector<double> crossings;
        for (const auto& range : ranges) {
            double low = range[0];
            double high = range[1];
            const bool rising = Bezier(p, high).x > Bezier(p, low).x;
            for (int i = 0; i < 100; ++i) {
                const double middle = (low + high) / 2;
                if ((Bezier(p, middle).x < 50) == rising) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            crossings.push_back(low);
        }
        for (const bool gdiPlus : {true, false}) {
            const std::vector<COLORREF> pixels = Render(text.c_str(), gdiPlus);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kSide * kSide));
            markuptest::WritePicture("cubic-" + std::to_string(reach) + "-" +
                                         (gdiPlus ? "gdiplus" : "gdi"),
                                     kSide, kSide, pixels);
            auto blue = [&pixels](int x, int y) {
                if (x < 0 || y < 0 || x >= kSide || y >= kSide) {
                    return false;
                }
                const COLORREF pixel = pixels[static_cast<size_t>(y) * kSide + x];
                return GetBValue(pixel) > GetGValue(pixel) + 100;
            };
            for (const double t : crossings) {
                // Near x = 50 the stroke runs along y = x + c.
                const PointD at = Bezier(p, t);
                const double c = at.y - at.x;
                int missing = 0;
                int stray = 0;
                int columns = 0;
                for (int x = 0; x < kSide; ++x) {
                    const int y = static_cast<int>(std::floor(x + 0.5 + c));
                    if (y < 1 || y >= kSide - 1) {
                        continue;
                    }
                    ++columns;
                    missing += blue(x, y - 1) || blue(x, y) || blue(x, y + 1) ? 0 : 1;
                    stray += blue(x, y + 10) ? 1 : 0;
                }
                EXPECT_GT(columns, 40);
                EXPECT_EQ(missing, 0) << DeviceName(gdiPlus) << " reach " << reach
                                      << " along y = x + " << c;
                EXPECT_EQ(stray, 0) << DeviceName(gdiPlus) << " reach " << reach
                                    << " 10 below y = x + " << c;
            }
        }
    }
}

// Transparent to red from left to right on a 6-pixel frame of a 60 x 40 box: each column of
// the frame is one colour, whichever side its pixels belong to (the corners blended once), and
// the colour runs from white at the left edge to red at the right one.
TEST(ShapePicture, GradientFrameRampsAcrossTheWholeBox)
{
    const wchar_t* text =
        L"<Border BorderThickness='6'><Border.BorderBrush><LinearGradientBrush StartPoint='0,0' "
        L"EndPoint='1,0'><GradientStop Offset='0' Color='Transparent'/><GradientStop Offset='1' "
        L"Color='Red'/></LinearGradientBrush></Border.BorderBrush></Border>";
    constexpr int kWidth = 60;
    constexpr int kHeight = 40;
    for (const bool gdiPlus : {true, false}) {
        const std::vector<COLORREF> pixels = Render(text, gdiPlus, kWidth, kHeight);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
        markuptest::WritePicture(std::string("gradient-frame-") + (gdiPlus ? "gdiplus" : "gdi"),
                                 kWidth, kHeight, pixels);
        auto at = [&pixels](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; };
        for (int x = 0; x < kWidth; ++x) {
            const bool side = x < 6 || x >= kWidth - 6;
            for (int y = 0; y < kHeight; ++y) {
                if (!side && y >= 6 && y < kHeight - 6) {
                    continue;
                }
                const int difference = std::abs(GetGValue(at(x, y)) - GetGValue(at(x, 0)));
                EXPECT_LE(difference, 2) << DeviceName(gdiPlus) << " (" << x << "," << y
                                         << ") " << Hex(at(x, y)) << " for " << Hex(at(x, 0));
                if (difference > 2) {
                    break;
                }
            }
        }
        EXPECT_GE(GetGValue(at(2, 20)), 220) << DeviceName(gdiPlus) << " " << Hex(at(2, 20));
        EXPECT_LE(GetGValue(at(kWidth - 3, 20)), 40)
            << DeviceName(gdiPlus) << " " << Hex(at(kWidth - 3, 20));
        EXPECT_EQ(at(30, 20), kWhite) << DeviceName(gdiPlus);
    }
}
