// Benchmarks of the markup engine under Wine (run by `make bench`, not a test): a rich-edit
// tip (format, text, extent at 300 pixels, draw) per call against DrawText measuring and
// drawing the same text in the same run; a markup tip (a text block with a bold run and a
// line break) parsed, measured, arranged and rendered per call against DrawText of its text;
// and the panel document parsed, measured and arranged per call.
#include "tests/toolkit/markup/MarkupBenchTiming.h"
#include "tests/toolkit/markup/MarkupPanelBench.h"
#include "toolkit/common/CUTKRichRender.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 200;

double MicrosecondsPerCall(const std::function<void()>& call)
{
    return markupbench::SecondsPerCall(call, kRounds) * 1e6;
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

    // A tooltip-sized markup document through the entry functions, as a markup tip shows it.
    const wchar_t markupTip[] =
        L"<TextBlock TextWrapping='Wrap'>Opens the presentation at the <Bold>bookmark</Bold> "
        L"chosen<LineBreak/>and starts playing it from there.</TextBlock>";
    const wchar_t markupText[] =
        L"Opens the presentation at the bookmark chosen\nand starts playing it from there.";
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(context, font, RGB(0, 0, 0));
    SIZE markupSize{0, 0};
    const double markup = MicrosecondsPerCall([&] {
        CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, markupTip);
        markupSize = MarkupMeasureElement(element, 300, 0x7FFFFFFF);
        const RECT rect = {0, 0, markupSize.cx, markupSize.cy};
        MarkupRenderElement(element, dc, &rect);
        element = nullptr;
    });
    context = nullptr;
    const double markupPlain = MicrosecondsPerCall([&] {
        RECT rect = {0, 0, 300, 0};
        ::DrawTextW(dc, markupText, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ::DrawTextW(dc, markupText, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
    });
    std::printf("markup tip (parse, measure, arrange, render; bold run, line break): %.1f us per "
                "call (%ld x %ld)\n",
                markup, markupSize.cx, markupSize.cy);
    std::printf("DrawText measure + draw of its text: %.1f us per call; ratio %.1f (goal: "
                "within 5)\n",
                markupPlain, markupPlain > 0 ? markup / markupPlain : 0.0);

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
