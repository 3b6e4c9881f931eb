// Figures of the frame painters (a benchmark program, not a test): one non-client paint of a
// shown 640 x 420 frame by Wine's own WM_NCPAINT, against the system frame painter (markup
// caption and buttons) drawing the same frame into its window DC, and the image painter
// without images (borders, icon and title only); both painters also into a 32-bit memory DC
// (as WM_PRINT would); microseconds, medians of 300 paints.
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "tests/toolkit/themes/SkinFrameDouble.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using orvane::test::FakeSkinFrame;
using orvane::test::TestPaintManager;

namespace {

constexpr int kPaints = 300;

double Median(const std::function<void()>& paint)
{
    paint();  // first paint: fonts, markup and caches made
    std::vector<double> times;
    for (int i = 0; i < kPaints; ++i) {
        const double start = barsbench::Now();
        paint();
        ::GdiFlush();
        times.push_back(barsbench::Now() - start);
        barsbench::PumpUntilIdle();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main()
{
    UTKInstallCommandBars();
    HWND window =
        ::CreateWindowExW(0, L"STATIC", L"Frame paint bench - Viewer", WS_OVERLAPPEDWINDOW, 40, 40,
                          640, 420, nullptr, nullptr, nullptr, nullptr);
    // A frame has an icon of its own (without one the system's default drag-icon search
    // costs milliseconds and would be measured instead).
    ::SendMessageW(window, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_APPLICATION)));
    ::ShowWindow(window, SW_SHOWNA);
    ::UpdateWindow(window);
    barsbench::PumpUntilIdle();

    auto* owner = new TestPaintManager();
    owner->RefreshMetrics();
    CUTKRibbonSystemFrameTheme system(owner);
    system.RefreshMetrics();
    CUTKFramePaintManager image(owner);
    image.RefreshMetrics();

    RECT adjust{0, 0, 0, 0};
    ::AdjustWindowRectEx(&adjust, WS_OVERLAPPEDWINDOW, FALSE, 0);
    FakeSkinFrame frame;
    frame.window = window;
    frame.border = -adjust.left;
    frame.captionHeight = frame.border + system.m_nFrameCaptionHeight;
    const int size = system.m_nFrameCaptionHeight;
    const int ids[3] = {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE};
    for (int i = 0; i < 3; ++i) {
        UTKSkinCaptionButton button;
        button.id = ids[i];
        button.rc = CRect(640 - frame.border - size * (i + 1), frame.border,
                          640 - frame.border - size * i, frame.border + size);
        button.bVisible = TRUE;
        button.bEnabled = TRUE;
        frame.buttons.push_back(button);
    }
    auto painted = [&](CUTKFramePaintManager& painter) {
        return [&]() {
            CDC dc;
            dc.Attach(::GetWindowDC(window));
            painter.DrawFrame(&dc, &frame);
            ::ReleaseDC(window, dc.Detach());
        };
    };
    // One 32-bit memory DC for every paint, as a WM_PRINT caller would hand it.
    CDC memory;
    memory.Attach(::CreateCompatibleDC(nullptr));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 640;
    info.bmiHeader.biHeight = -420;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(memory.m_hDC, bitmap);
    auto inMemory = [&](CUTKFramePaintManager& painter) {
        return [&]() { painter.DrawFrame(&memory, &frame); };
    };
    const double own = Median([&]() { ::SendMessageW(window, WM_NCPAINT, 1, 0); });
    const double systemMemory = Median(inMemory(system));
    const double imageMemory = Median(inMemory(image));
    const double systemFrame = Median(painted(system));
    const double imageFrame = Median(painted(image));
    std::printf("frame painters: non-client paint of a 640 x 420 frame, median of %d (us)\n",
                kPaints);
    std::printf("  Wine's own WM_NCPAINT           %9.1f\n", own);
    std::printf("  system frame painter (markup)   %9.1f  (x%.2f)\n", systemFrame,
                systemFrame / own);
    std::printf("  image painter, no images        %9.1f  (x%.2f)\n", imageFrame, imageFrame / own);
    std::printf("  system frame painter, memory DC %9.1f\n", systemMemory);
    std::printf("  image painter, memory DC        %9.1f\n", imageMemory);
    ::SelectObject(memory.m_hDC, oldBitmap);
    ::DeleteObject(bitmap);
    memory.DeleteDC();
    ::DestroyWindow(window);
    owner->InternalRelease();
    return 0;
}
