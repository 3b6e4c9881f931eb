// Whole shape documents drawn by a markup context with GDI+ on and switched off, read back as
// pixels: a horizontal gradient frame ramps across the whole box, every side alike. With
// ORVANE_SHOT_DIR set, the pictures are written there.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"

using markuptest::Hex;
using orvane::test::DrawCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSide = 100;

const char* DeviceName(bool gdiPlus)
{
    return gdiPlus ? "GDI+" : "GDI";
}

// The document drawn into a white canvas of kSide x kSide by a context with GDI+ on or off.
std::vector<COLORREF> Render(const wchar_t* text, bool gdiPlus, int width = kSide,
                             int height = kSide)
{
    CUTKMarkupContext* context = MarkupCreateContext(nullptr);
    MarkupEnableGdiPlus(context, gdiPlus ? TRUE : FALSE);
    CUTKMarkupUIElement* root = MarkupParseText(context, text);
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
    MarkupReleaseElement(&root);
    MarkupReleaseContext(&context);
    return pixels;
}

}  // namespace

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
