// Benchmarks of the markup engine under Wine (run by `make bench`, not a test): a rich-edit
// tip (format, text, extent at 300 pixels, draw) per call against DrawText measuring and
// drawing the same text in the same run, and the panel document parsed, measured and
// arranged per call.
#include <windows.h>

#include <cstdio>
#include <functional>

#include "tests/toolkit/markup/MarkupPanelBench.h"
#include "toolkit/markup/CUTKRichRender.h"

namespace {

constexpr int kRounds = 200;

double MicrosecondsPerCall(const std::function<void()>& call)
{
    call();
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < kRounds; ++i) {
        call();
    }
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart) / kRounds;
}

const wchar_t kTip[] = L"Opens the presentation at the bookmark chosen in the list, and starts "
                       L"playing it from there.";

}  // namespace

int main()
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 400, 200);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 500;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0);
    HFONT font = ::CreateFontIndirectW(&metrics.lfStatusFont);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    CDC* cdc = CDC::FromHandle(dc);

    CUTKRichRender render;
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_SIZE | CFM_FACE;
    format.crTextColor = RGB(0, 0, 0);
    format.yHeight = 8 * 20;
    wcscpy(format.szFaceName, metrics.lfStatusFont.lfFaceName);
    SIZE extent{0, 0};
    const double rich = MicrosecondsPerCall([&] {
        render.SetText(nullptr);
        render.SetDefaultCharFormat(&format);
        render.SetText(kTip);
        extent = render.GetTextExtent(cdc, 300);
        const RECT rect = {0, 0, extent.cx, extent.cy};
        render.DrawText(cdc, &rect);
    });
    RECT plainRect{0, 0, 300, 0};
    const double plain = MicrosecondsPerCall([&] {
        RECT rect = {0, 0, 300, 0};
        ::DrawTextW(dc, kTip, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ::DrawTextW(dc, kTip, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
        plainRect = rect;
    });
    std::printf("rich-edit tip (format, text, extent, draw): %.1f us per call (%ld x %ld)%s\n",
                rich, extent.cx, extent.cy,
                render.HasTextServices() ? "" : " [no text services]");
    std::printf("DrawText measure + draw of the same text: %.1f us per call (%ld x %ld); "
                "ratio %.1f\n",
                plain, plainRect.right - plainRect.left, plainRect.bottom - plainRect.top,
                plain > 0 ? rich / plain : 0.0);

    int elements = 0;
    const double panels = markupbench::PanelDocumentMicroseconds(kRounds, &elements);
    std::printf("markup panel document (Wine): %d elements, parse + measure + arrange %.1f us "
                "per call\n",
                elements, panels);

    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return 0;
}
