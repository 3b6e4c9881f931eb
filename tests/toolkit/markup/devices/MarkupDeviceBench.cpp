// Benchmark of the markup devices under Wine (run by `make bench`, not a test): per call, a
// 20 x 20 fill opaque through GDI and half-transparent through GDI+, a 200 x 30 vertical
// gradient and a rounded gradient rectangle on both devices, a gradient of an element two
// billion pixels wide that the device clips to its 200 x 30 pixels, and shapes that reach far
// outside 100 x 100 pixels (a path to the path reader's limit, M 0 0 L 99999999999999999999 1,
// a cubic whose control points lie a million pixels out across both axes, 9-pixel diagonal
// lines and filled polygons to a million and a hundred million pixels, a filled path to a
// hundred million) rendered through the entry functions with GDI+ and with GDI.
#include "tests/toolkit/markup/MarkupBenchTiming.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

// Used for the shapes that lie on or near the device; the far-reaching shapes further down pass
// their own count of 3 to SecondsPerCall.
constexpr int kRounds = 500;

// Scales the seconds that SecondsPerCall gives for one call, so 0.0000025 s is printed as 2.5. The
// lambdas passed in capture by reference, which works because each is used up before its printf
// returns.
double MicrosecondsPerCall(const std::function<void()>& call)
{
    return markupbench::SecondsPerCall(call, kRounds) * 1e6;
}

}  // namespace

// Runs in two stages. The first times single device calls with brushes taken from a parsed
// document; the second parses whole shapes and renders them through MarkupRenderElement. Each
// stage has its own bitmap and memory DC.
int main()
{
    // Comes before any device or context is made and is paired with ReleaseGdiPlus at the end, so
    // GDI+ stays referenced through both stages.
    AddRefGdiPlus();
    auto* factory = markuptest::NewWindowFreeContext();
    // Parsing markup is how the bench gets its brushes. The order of the three inner panels
    // matters: background(0), background(1) and background(2) below pick them by position.
    CUTKMarkupObject* document = CUTKMarkupTreeBuilder::ParseText(factory, 
        u"<StackPanel><StackPanel Background='#336699'/><StackPanel Background='#80336699'/>"
        u"<StackPanel><StackPanel.Background><LinearGradientBrush StartPoint='0,0' "
        u"EndPoint='0,1'><GradientStop Offset='0' Color='White'/><GradientStop Offset='1' "
        u"Color='#336699'/></LinearGradientBrush></StackPanel.Background></StackPanel>"
        u"</StackPanel>");
    if (document == nullptr) {
        std::printf("the brushes did not parse\n");
        return 1;
    }
    // The casts here and in the lambda are unchecked and rest on the literal above, where the root
    // and its three children are all StackPanel elements. Change the markup and these must change
    // with it.
    auto* panel = static_cast<CUTKMarkupPanel*>(document);
    // Hands out the panel's own brush without taking a reference, so the document must stay alive
    // until the last timed call that uses one.
    auto background = [panel](int i) {
        return static_cast<CUTKMarkupPanel*>(panel->GetChildren()->GetElement(i))
            ->GetBackground();
    };
    CUTKMarkupBrush* opaque = background(0);
    // The colour #80336699 has alpha 0x80, 128 of 255, so about half of what lies below shows
    // through.
    CUTKMarkupBrush* translucent = background(1);
    CUTKMarkupBrush* gradient = background(2);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 200;
    // A negative height asks for a top-down bitmap, with row 0 at the top. The 200 x 30 size
    // matches the rectangle named wide, so that one is drawn whole.
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The bitmap selected before is kept to be put back later, since a bitmap should not be
    // deleted while a DC still holds it.
    HGDIOBJ old = ::SelectObject(dc, bitmap);

    CUTKMarkupDeviceContext gdi(dc, nullptr);
    // Both devices draw on the same DC and nothing clears it between calls, so the pictures pile
    // up; only the times count.
    CUTKMarkupGdiPlusDeviceContext gdiPlus(dc, nullptr);
    const MarkupRect small{0, 0, 20, 20};
    const MarkupRect wide{0, 0, 200, 30};
    const MarkupCornerRadii radii{{4, 4, 4, 4, 4, 4, 4, 4}};
    // The rows marked GDI+ are printed in either case, so this heading tells whether the library
    // was running when they were measured.
    std::printf("markup devices (GDI+ %s), microseconds per call:\n",
                CUTKMarkupGdiPlusLoader::IsStarted() ? "started" : "not available");
    std::printf("  20 x 20 opaque fill, GDI:                %8.1f\n",
                MicrosecondsPerCall([&] { gdi.FillRectangle(small, opaque); }));
    std::printf("  20 x 20 half-transparent fill, GDI+:     %8.1f\n",
                MicrosecondsPerCall([&] { gdiPlus.FillRectangle(small, translucent); }));
    std::printf("  200 x 30 vertical gradient, GDI:         %8.1f\n",
                MicrosecondsPerCall([&] { gdi.FillRectangle(wide, gradient); }));
    std::printf("  200 x 30 vertical gradient, GDI+:        %8.1f\n",
                MicrosecondsPerCall([&] { gdiPlus.FillRectangle(wide, gradient); }));
    std::printf("  200 x 30 rounded gradient, GDI:          %8.1f\n",
                MicrosecondsPerCall([&] { gdi.FillRoundRectangle(wide, gradient, &radii); }));
    std::printf("  200 x 30 rounded gradient, GDI+:         %8.1f\n",
                MicrosecondsPerCall([&] { gdiPlus.FillRoundRectangle(wide, gradient, &radii); }));
    std::printf("  2e9 x 30 gradient clipped to 200, GDI:   %8.1f\n", MicrosecondsPerCall([&] {
                    // The width, 1000000000 - (-1000000000) = 2000000000, still fits a signed
                    // 32-bit integer, whose largest value is 2147483647. Much wider bounds would
                    // overflow.
                    gdi.FillRectangle(MarkupRect{-1000000000, 0, 1000000000, 30}, gradient);
                }));
    // The GDI+ shapes of the layout benchmark's document, one of each per row.
    const CUTKMarkupThickness one(1);
    const MarkupPointF triangle[] = {{0, 0}, {10, 14}, {20, 0}};
    // One type per point: 0 starts a figure, 1 draws a line to the point, and 0x81 is such a line
    // with the flag 0x80, which closes the figure.
    const std::uint8_t types[] = {0, 1, 0x81};
    MarkupPathFigures path;
    path.points = triangle;
    path.types = types;
    path.count = 3;
    // The bounds are not worked out by the path itself and must be set by whoever fills it in. For
    // these points they are 0, 0, 20, 14.
    path.bounds = CUTKMarkupDeviceContext::ComputePathBounds(triangle, 3);
    std::printf("  12 x 12 ellipse, filled and stroked, GDI+:%7.1f\n", MicrosecondsPerCall([&] {
                    gdiPlus.DrawEllipse(MarkupRect{0, 0, 12, 12}, 1, opaque, translucent);
                }));
    std::printf("  150 x 20 rounded 1-pixel frame, GDI+:    %8.1f\n", MicrosecondsPerCall([&] {
                    gdiPlus.DrawRoundFrame(MarkupRect{0, 0, 150, 20}, opaque, &one, &radii);
                }));
    std::printf("  150 x 20 rounded gradient, GDI+:         %8.1f\n", MicrosecondsPerCall([&] {
                    gdiPlus.FillRoundRectangle(MarkupRect{0, 0, 150, 20}, gradient, &radii);
                }));
    std::printf("  24 x 14 half-transparent fill, GDI+:     %8.1f\n", MicrosecondsPerCall([&] {
                    gdiPlus.FillRectangle(MarkupRect{0, 0, 24, 14}, translucent);
                }));
    std::printf("  20 x 14 path, filled and stroked, GDI+:  %8.1f\n",
                MicrosecondsPerCall([&] { gdiPlus.DrawPath(path, 1, opaque, gradient); }));

    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);

    // A few rounds only: each once took seconds a render.
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    // Only the size changes; the other header fields still hold from the first bitmap.
    info.bmiHeader.biWidth = 100;
    info.bmiHeader.biHeight = -100;
    HBITMAP square = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC squareDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldSquare = ::SelectObject(squareDC, square);
    const RECT area = {0, 0, 100, 100};
    const struct {
        const char* name;
        const wchar_t* text;
    } farShapes[] = {
        {"path to 2^30", L"<Path Data='M 0 0 L 99999999999999999999 1' Stroke='Red'/>"},
        {"cubic to 1e6", L"<Path Data='M -999950 -999980 C 3000050 3000040 -2999950 -2999940 "
                         L"1000050 1000080' Stroke='Blue' StrokeThickness='3'/>"},
        {"9-pixel line to 1e6", L"<Line X1='-1000000' Y1='-999950' X2='1000000' Y2='1000050' "
                                L"Stroke='Blue' StrokeThickness='9'/>"},
        {"9-pixel line to 1e8", L"<Line X1='-100000000' Y1='-99999950' X2='100000000' "
                                L"Y2='100000050' Stroke='Blue' StrokeThickness='9'/>"},
        {"polygon to 1e6", L"<Polygon Points='-1000000,-999980 1000000,1000020 -1000000,1000000' "
                           L"Stroke='Blue' StrokeThickness='4' Fill='Orange'/>"},
        {"polygon to 1e8", L"<Polygon Points='-100000000,-99999980 100000000,100000020 "
                           L"-100000000,100000000' Stroke='Blue' StrokeThickness='4' "
                           L"Fill='Orange'/>"},
        {"filled path to 1e8", L"<Path Data='M -100000000 30 L 70 30 L 70 100000000 Z' "
                               L"Stroke='Blue' StrokeThickness='3' Fill='Orange'/>"},
    };
    // Each shape is parsed once and the same element is rendered by both devices, so parsing stays
    // out of the times.
    for (const auto& shape : farShapes) {
        CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, shape.text);
        for (const BOOL gdiPlus : {TRUE, FALSE}) {
            MarkupEnableGdiPlus(context, gdiPlus);
            // The longest label, "9-pixel line to 1e6 in 100 x 100, GDI+:", has 39 characters,
            // which fits both this buffer and the 42-character column.
            char label[64];
            std::snprintf(label, sizeof(label), "%s in 100 x 100, %s:", shape.name,
                          gdiPlus ? "GDI+" : "GDI");
            // At half a second a render, 3 rounds take about 1.5 s, where kRounds would take about
            // 250 s.
            std::printf("  %-42s %10.1f\n", label,
                        markupbench::SecondsPerCall(
                            [&] { MarkupRenderElement(element, squareDC, &area); }, 3) *
                            1e6);
        }
        element = nullptr;
    }
    // Dropped by hand because the reference would otherwise live until main returns, after
    // ReleaseGdiPlus.
    context = nullptr;
    ::SelectObject(squareDC, oldSquare);
    ::DeleteDC(squareDC);
    ::DeleteObject(square);
    // The brushes go with the document, so this follows the last timing that uses them.
    document->Release();
    factory->Release();
    ReleaseGdiPlus();
    return 0;
}
