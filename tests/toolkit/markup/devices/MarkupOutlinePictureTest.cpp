// Outlines drawn by both markup devices held against their geometry, pixel by pixel, as sweeps
// over the sizes: rounded frames of a colour of their own around a background of another (the
// frame closed all round, nothing outside the frame, the background only inside it), ellipse
// outlines of every thickness as the ring their pen covers, and translucent strokes that reach
// over themselves blended once in every pixel. With ORVANE_SHOT_DIR set, a picture that breaks
// its rule is written there.
#include "tests/toolkit/markup/devices/DevicePicture.h"
#include "tests/toolkit/markup/devices/OutlineGeometry.h"

#include <cmath>
#include <cstdlib>

using markuptest::DeviceName;
using markuptest::Grown;
using markuptest::Draw;
using markuptest::Faults;
using markuptest::Leaks;
using markuptest::Picture;
using markuptest::RoundedShape;
using markuptest::Weights;

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(0x10, 0x20, 0x80);
constexpr COLORREF kGold = RGB(255, 215, 0);

}  // namespace

// A rounded frame of one colour around a background of another, every radius up to 20 and
// thicknesses 1 to 3, with and without the background, held against the frame's geometry with
// a pixel's leeway for where a device puts a curve: no pixel more than a pixel outside the frame
// is touched, what lies more than a pixel inside it is the background, a pixel wholly between
// the frame's straight edges is the frame's, and no path of pixels that are not the frame's
// leads from the picture's edge to the inside or to a pixel of the background: the frame is
// closed and the background stays in it. (A frame on a background of its own colour could not
// show a gap.)
TEST(OutlinePicture, RoundFramesAreClosedAndKeepTheBackgroundIn)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    constexpr int kWidth = 66;
    constexpr int kHeight = 54;
    constexpr double kMargin = 6;
    for (int radius = 0; radius <= 20; ++radius) {
        for (int thickness = 1; thickness <= 3; ++thickness) {
            for (const bool background : {false, true}) {
                const std::wstring text =
                    L"<Border Margin='6' CornerRadius='" + std::to_wstring(radius) +
                    L"' BorderThickness='" + std::to_wstring(thickness) +
                    L"' BorderBrush='#102080'" + (background ? L" Background='Gold'" : L"") +
                    L"/>";
                // The frame's outside keeps the radius along the middle of its sides; the
                // background's corners shrink by half the side in whole pixels.
                const double t = thickness;
                RoundedShape outside{kMargin, kMargin, kWidth - kMargin, kHeight - kMargin, {}};
                RoundedShape inside{kMargin + t, kMargin + t, kWidth - kMargin - t,
                                    kHeight - kMargin - t, {}};
                for (int i = 0; i < 8; ++i) {
                    outside.radii[i] = radius > 0 ? radius + t / 2 : 0;
                    inside.radii[i] = std::max(radius - thickness / 2, 0);
                }
                const RoundedShape beyond = Grown(outside, 1);
                const RoundedShape within = Grown(inside, -1);
                // Where the sides run straight: clear of every corner.
                const double corner = outside.radii[0] + 1;
                const auto straight = [&](int x, int y) {
                    return (x >= outside.left + corner && x + 1 <= outside.right - corner) ||
                           (y >= outside.top + corner && y + 1 <= outside.bottom - corner);
                };
                const size_t count = static_cast<size_t>(kWidth) * kHeight;
                std::vector<char> away(count), deep(count), ring(count);
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const size_t i = static_cast<size_t>(y) * kWidth + x;
                        away[i] = markuptest::Coverage(beyond, x, y) == 0;
                        deep[i] = markuptest::Coverage(within, x, y) == 1;
                        ring[i] = straight(x, y) && markuptest::Coverage(outside, x, y) == 1 &&
                                  markuptest::Coverage(inside, x, y) == 0;
                    }
                }
                const COLORREF inner = background ? kGold : kCanvas;
                for (const bool gdiPlus : {true, false}) {
                    const Picture picture =
                        Draw(context, text, kWidth, kHeight, kCanvas, gdiPlus);
                    Faults faults(std::string(DeviceName(gdiPlus)) + " radius " +
                                  std::to_string(radius) + " thickness " +
                                  std::to_string(thickness) +
                                  (background ? " on gold" : " alone"));
                    std::vector<char> frame(count), gold(count);
                    for (int y = 0; y < kHeight; ++y) {
                        for (int x = 0; x < kWidth; ++x) {
                            const size_t i = static_cast<size_t>(y) * kWidth + x;
                            const COLORREF pixel = picture.At(x, y);
                            double wFrame = 0;
                            double wGold = 0;
                            Weights(pixel, kCanvas, kFrame, kGold, &wFrame, &wGold);
                            frame[i] = wFrame >= 0.5;
                            gold[i] = background && wGold > 0.25;
                            if (away[i] && pixel != kCanvas) {
                                faults.Add(x, y, "outside the frame", pixel);
                            } else if (deep[i] && pixel != inner) {
                                faults.Add(x, y, "inside the frame", pixel);
                            } else if (ring[i] && pixel != kFrame) {
                                faults.Add(x, y, "in a straight side of the frame", pixel);
                            }
                        }
                    }
                    const auto at = [&](int px, int py) {
                        return static_cast<size_t>(py) * kWidth + px;
                    };
                    int x = 0;
                    int y = 0;
                    if (Leaks(
                            kWidth, kHeight, [&](int px, int py) { return frame[at(px, py)] != 0; },
                            [&](int px, int py) {
                                return px == 0 || py == 0 || px == kWidth - 1 ||
                                       py == kHeight - 1;
                            },
                            [&](int px, int py) {
                                return deep[at(px, py)] != 0 || gold[at(px, py)] != 0;
                            },
                            &x, &y)) {
                        faults.Add(x, y, "reached from the outside: the frame is open",
                                   picture.At(x, y));
                    }
                    faults.Report(picture);
                }
            }
        }
    }
}

// An ellipse 40 by 30 outlined 1 to 30 pixels thick is the ring its pen covers: the pen's
// middle runs along the ellipse half the thickness in from the element's edges, every pixel
// more than a pixel inside the pen's reach is the stroke's, every pixel more than a pixel
// beyond it is untouched, and no path of other pixels leads through the ring.
TEST(OutlinePicture, ThickEllipseOutlinesAreRings)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    constexpr int kWidth = 60;
    constexpr int kHeight = 50;
    constexpr double kCentreX = 30;
    constexpr double kCentreY = 25;
    for (int thickness = 1; thickness <= 30; ++thickness) {
        const std::wstring text =
            L"<Canvas><Ellipse Canvas.Left='10' Canvas.Top='10' Width='40' Height='30' "
            L"Stroke='Black' StrokeThickness='" +
            std::to_wstring(thickness) + L"'/></Canvas>";
        const double half = thickness / 2.0;
        const double a = std::max((40.0 - thickness) / 2, 0.0);
        const double b = std::max((30.0 - thickness) / 2, 0.0);
        std::vector<double> distance(static_cast<size_t>(kWidth) * kHeight);
        std::vector<char> within(distance.size());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                const size_t i = static_cast<size_t>(y) * kWidth + x;
                distance[i] = markuptest::DistanceToEllipse(kCentreX, kCentreY, a, b, px, py);
                const double nx = a > 0 ? (px - kCentreX) / a : 2;
                const double ny = b > 0 ? (py - kCentreY) / b : 2;
                within[i] = nx * nx + ny * ny < 1 ? 1 : 0;
            }
        }
        for (const bool gdiPlus : {true, false}) {
            const Picture picture = Draw(context, text, kWidth, kHeight, kCanvas, gdiPlus);
            Faults faults(std::string(DeviceName(gdiPlus)) + " ellipse thickness " +
                          std::to_string(thickness));
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const double d = distance[static_cast<size_t>(y) * kWidth + x];
                    const COLORREF pixel = picture.At(x, y);
                    if (d < half - 1 && pixel != RGB(0, 0, 0)) {
                        faults.Add(x, y, "inside the pen's reach", pixel);
                    } else if (d > half + 1 && pixel != kCanvas) {
                        faults.Add(x, y, "beyond the pen's reach", pixel);
                    }
                }
            }
            const auto at = [&](int px, int py) { return static_cast<size_t>(py) * kWidth + px; };
            int x = 0;
            int y = 0;
            if (Leaks(
                    kWidth, kHeight,
                    [&](int px, int py) { return GetRValue(picture.At(px, py)) < 128; },
                    [&](int px, int py) {
                        return distance[at(px, py)] > half + 1 && within[at(px, py)] == 0;
                    },
                    [&](int px, int py) {
                        return distance[at(px, py)] > half + 1 && within[at(px, py)] != 0;
                    },
                    &x, &y)) {
                faults.Add(x, y, "reached from the outside: the ring is open", picture.At(x, y));
            }
            faults.Report(picture);
        }
    }
}

// A translucent stroke (#40F0E010 over #2050D0) that reaches over itself, where sides thicker
// than half the shape meet in its middle or a pen turns sharply, is blended once: no pixel
// lies further from what was below than one blend takes it. Rectangles square and rounded,
// ellipses and frames of three sizes at thicknesses up to beyond their sides, and a zigzag line.
TEST(OutlinePicture, TranslucentStrokesBlendOncePerPixel)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    constexpr int kSize = 64;
    constexpr COLORREF kBelow = RGB(0x20, 0x50, 0xD0);
    constexpr COLORREF kStroke = RGB(0xF0, 0xE0, 0x10);
    constexpr int kAlpha = 0x40;
    std::vector<std::wstring> shapes;
    const int sizes[][2] = {{40, 30}, {12, 40}, {31, 9}};
    const int thicknesses[] = {1, 2, 3, 5, 8, 13, 15, 16, 20, 21, 31, 40, 45};
    for (const auto& size : sizes) {
        const std::wstring box = L"Canvas.Left='6' Canvas.Top='6' Width='" +
                                 std::to_wstring(size[0]) + L"' Height='" +
                                 std::to_wstring(size[1]) + L"'";
        for (const int t : thicknesses) {
            const std::wstring pen =
                L" Stroke='#40F0E010' StrokeThickness='" + std::to_wstring(t) + L"'/>";
            shapes.push_back(L"<Rectangle " + box + pen);
            shapes.push_back(L"<Rectangle RadiusX='5' RadiusY='4' " + box + pen);
            shapes.push_back(L"<Ellipse " + box + pen);
            for (const wchar_t* corner : {L"0", L"5"}) {
                shapes.push_back(L"<Border " + box + L" CornerRadius='" + corner +
                                 L"' BorderBrush='#40F0E010' BorderThickness='" +
                                 std::to_wstring(t) + L"'/>");
            }
        }
    }
    for (const int t : {3, 8, 15}) {
        shapes.push_back(L"<Polyline Canvas.Left='12' Canvas.Top='6' "
                         L"Points='0,0 30,8 0,16 30,24 0,32 30,40' Stroke='#40F0E010' "
                         L"StrokeThickness='" +
                         std::to_wstring(t) + L"'/>");
    }
    // One blend of the stroke over what was below, per channel, from the device's rounding
    // either way.
    const auto once = [&](int below, int stroke) {
        return below + (stroke - below) * kAlpha / 255.0;
    };
    const double limit[3] = {once(GetRValue(kBelow), GetRValue(kStroke)),
                             once(GetGValue(kBelow), GetGValue(kStroke)),
                             once(GetBValue(kBelow), GetBValue(kStroke))};
    const int below[3] = {GetRValue(kBelow), GetGValue(kBelow), GetBValue(kBelow)};
    for (const std::wstring& shape : shapes) {
        const std::wstring text = L"<Canvas>" + shape + L"</Canvas>";
        for (const bool gdiPlus : {true, false}) {
            const Picture picture = Draw(context, text, kSize, kSize, kBelow, gdiPlus);
            Faults faults(std::string(DeviceName(gdiPlus)) + " " +
                          std::string(shape.begin(), shape.end()));
            int blended = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const COLORREF pixel = picture.At(x, y);
                    const int channels[3] = {GetRValue(pixel), GetGValue(pixel),
                                             GetBValue(pixel)};
                    bool beyond = false;
                    for (int c = 0; c < 3; ++c) {
                        // How far the pixel moved from below towards the stroke, against how
                        // far one blend moves it.
                        const double moved = (channels[c] - below[c]) *
                                             (limit[c] > below[c] ? 1.0 : -1.0);
                        beyond = beyond || moved > std::abs(limit[c] - below[c]) + 1.5;
                    }
                    if (beyond) {
                        faults.Add(x, y, "blended more than once", pixel);
                    }
                    blended += pixel != kBelow ? 1 : 0;
                }
            }
            EXPECT_GT(blended, 0) << std::string(shape.begin(), shape.end());
            faults.Report(picture);
        }
    }
}
