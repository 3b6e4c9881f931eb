// Benchmark of the markup devices under Wine (run by `make bench`, not a test): per call, a
// 20 x 20 fill opaque through GDI and half-transparent through GDI+, a 200 x 30 vertical
// gradient and a rounded gradient rectangle on both devices, and a gradient of an element two
// billion pixels wide that the device clips to its 200 x 30 pixels.
#include <windows.h>

#include <cstdio>
#include <functional>

#include "tests/toolkit/markup/MarkupBenchTiming.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

namespace {

// Times fills drawn by two markup devices, plain GDI and GDI+, on one 200 x 30 memory bitmap and
// prints a row per case. The brushes come from a small markup document: main parses it and borrows
// the backgrounds of its child panels, so the document has to outlive the measurements. Each row
// hands a lambda to the shared timing loop, which calls it once untimed and then kRounds times.
constexpr int kRounds = 500;

// The loop returns seconds per call, so 500 calls that take 0.05 s give 0.0001, which is returned
// as 100.
double MicrosecondsPerCall(const std::function<void()>& call)
{
    return markupbench::SecondsPerCall(call, kRounds) * 1e6;
}

}  // namespace

int main()
{
    // Taken before any drawing and paired with ReleaseGdiPlus at the end; the report's heading
    // tells whether the library started.
    AddRefGdiPlus();
    auto* factory = new CUTKMarkupObjectFactory();
    CUTKMarkupObject* document = factory->Parse(
        u"<StackPanel><StackPanel Background='#336699'/><StackPanel Background='#80336699'/>"
        u"<StackPanel><StackPanel.Background><LinearGradientBrush StartPoint='0,0' "
        u"EndPoint='0,1'><GradientStop Offset='0' Color='White'/><GradientStop Offset='1' "
        u"Color='#336699'/></LinearGradientBrush></StackPanel.Background></StackPanel>"
        u"</StackPanel>");
    if (document == nullptr) {
        std::printf("the brushes did not parse\n");
        return 1;
    }
    auto* panel = static_cast<CUTKMarkupPanel*>(document);
    // The index follows the order of the child panels in the text: 0 is opaque, 1 has alpha 0x80,
    // 2 is the gradient. The casts are unchecked, so the text and these indexes must change
    // together.
    auto background = [panel](int i) {
        return static_cast<CUTKMarkupPanel*>(panel->GetChildren()->GetElement(i))
            ->GetBackground();
    };
    CUTKMarkupBrush* opaque = background(0);
    CUTKMarkupBrush* translucent = background(1);
    CUTKMarkupBrush* gradient = background(2);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 200;
    // A negative height makes the DIB top-down, with row 0 at the top.
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);

    // Both devices draw on the same DC, so their rows compare work on the same surface.
    CUTKMarkupDeviceContext gdi(dc, nullptr);
    CUTKMarkupGdiPlusDeviceContext gdiPlus(dc, nullptr);
    const MarkupRect small{0, 0, 20, 20};
    const MarkupRect wide{0, 0, 200, 30};
    const MarkupCornerRadii radii{{4, 4, 4, 4, 4, 4, 4, 4}};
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
    // The width of 2,000,000,000 still fits a 32-bit int, whose maximum is 2,147,483,647.
    std::printf("  2e9 x 30 gradient clipped to 200, GDI:   %8.1f\n", MicrosecondsPerCall([&] {
                    gdi.FillRectangle(MarkupRect{-1000000000, 0, 1000000000, 30}, gradient);
                }));

    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    document->Release();
    factory->Release();
    ReleaseGdiPlus();
    return 0;
}
