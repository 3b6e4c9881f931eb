// Markup tooltips (the tooltip context's markup kind) shown by real mouse input under Xvfb: a
// text block with bold, italic, a hyperlink and a line break, its "Bold," spaced as DrawText
// spaces it. With ORVANE_SHOT_DIR set, the tip is written there as a picture.
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/common/TooltipTestHost.h"
#include "tests/toolkit/markup/DrawnText.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupToolTip.h"

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

using namespace orvane::test;

namespace {

void MoveTo(POINT p)
{
    realinput::SendMouseMove(p);
    PumpMessages(30);
}

// Pixels of the rectangle on screen that are dark (text) and that are clearly blue (a link).
void CountInk(const RECT& r, int* dark, int* blue)
{
    *dark = *blue = 0;
    for (DWORD p : shelltest::ScreenPixels(r)) {
        const int red = (p >> 16) & 0xFF;
        const int green = (p >> 8) & 0xFF;
        const int b = p & 0xFF;
        *dark += red + green + b < 3 * 100 && b < 150 ? 1 : 0;
        *blue += b > 180 && red < 100 && green < 100 ? 1 : 0;
    }
}

// The widths of the blank column runs between the first `count` strokes (runs of columns with a
// dark pixel) of the rows [top, bottom) of a picture `width` wide.
std::vector<int> GapsBetweenStrokes(const std::vector<DWORD>& pixels, int width, int top,
                                    int bottom, int count)
{
    std::vector<int> gaps;
    int strokes = 0;
    int blank = -1;  // blank columns since the last stroke; -1 before the first
    for (int x = 0; x < width && strokes < count; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y) {
            const DWORD p = pixels[y * width + x];
            ink = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
        }
        if (!ink) {
            blank += blank >= 0 ? 1 : 0;
            continue;
        }
        if (blank != 0) {
            if (blank > 0) {
                gaps.push_back(blank);
            }
            ++strokes;
        }
        blank = 0;
    }
    return gaps;
}

}  // namespace

TEST(MarkupTip, BoldItalicLinkAndLineBreakShow)
{
    TestContext context;
    CUTKMarkupToolTip::Install(&context);
    TipHost host;
    context.SetStyle(CUTKToolTipContext::kindMarkup);
    ASSERT_TRUE(host.CreateHost(60, 60, 300, 120));
    host.tools = {{1, {10, 10, 110, 60},
                   L"<TextBlock><Bold>Bold</Bold>, <Italic>italic</Italic> and a "
                   L"<Hyperlink>hyperlink</Hyperlink><LineBreak/>on a second line</TextBlock>"}};
    host.context = &context;
    SetForegroundWindow(host.m_hWnd);
    MoveTo(POINT{5, 5});
    const POINT p = host.ScreenPoint(1);
    MoveTo(p);
    MoveTo(POINT{p.x + 2, p.y + 1});
    CUTKMarkupToolTip* tip = nullptr;
    const DWORD start = GetTickCount();
    while (tip == nullptr && GetTickCount() - start < 8000) {
        CWnd* window = context.GetToolTipWindow();
        if (window != nullptr && IsWindowVisible(window->m_hWnd)) {
            PumpMessages(100);
            tip = dynamic_cast<CUTKMarkupToolTip*>(window);
            break;
        }
        PumpMessages(20);
    }
    ASSERT_NE(tip, nullptr) << "the markup tip shows";
    ASSERT_NE(tip->GetUIElement(), nullptr) << "its text is markup";
    RECT r{};
    GetWindowRect(tip->m_hWnd, &r);
    // Two lines of the tip font, plus the margins.
    TEXTMETRICW metrics{};
    {
        CClientDC dc(tip);
        HGDIOBJ old = SelectObject(dc.m_hDC, context.GetFont()->m_hObject);
        GetTextMetricsW(dc.m_hDC, &metrics);
        SelectObject(dc.m_hDC, old);
    }
    EXPECT_GE(tip->GetUIElement()->GetDesiredSize().cy, 2 * metrics.tmHeight) << "two lines";
    EXPECT_GT(r.bottom - r.top, 2 * metrics.tmHeight);
    int dark = 0;
    int blue = 0;
    CountInk(r, &dark, &blue);
    EXPECT_GT(dark, 150) << "the text is drawn";
    EXPECT_GT(blue, 20) << "the hyperlink is blue";
    // "Bold," as DrawText puts "Bold" in bold and the comma where its text output leaves off:
    // the blanks between B, o, l, d and the comma are the same on screen.
    {
        LOGFONTW font{};
        context.GetFont()->GetLogFont(&font);
        font.lfWeight = FW_BOLD;
        HFONT bold = CreateFontIndirectW(&font);
        HFONT normal = static_cast<HFONT>(context.GetFont()->m_hObject);
        std::vector<DWORD> reference = drawntext::DrawAlone(bold, L"Bold");
        const std::vector<DWORD> comma = drawntext::DrawAlone(normal, L",");
        const int advance = drawntext::DrawnAdvance(bold, L"Bold");
        ASSERT_GT(advance, 0);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x + advance < 600; ++x) {
                reference[y * 600 + x + advance] &= comma[y * 600 + x];
            }
        }
        const std::vector<int> expected =
            GapsBetweenStrokes(reference, 600, 0, metrics.tmHeight, 5);
        ASSERT_EQ(expected.size(), 4u) << "B, o, l, d and the comma apart";
        // The tip's first line, inside its border.
        const RECT inner{r.left + 2, r.top + 2, r.right - 2, r.top + 2 + metrics.tmHeight + 3};
        const std::vector<DWORD> shown = shelltest::ScreenPixels(inner);
        EXPECT_EQ(GapsBetweenStrokes(shown, inner.right - inner.left, 0, inner.bottom - inner.top,
                                     5),
                  expected)
            << "the blanks of \"Bold,\" are DrawText's";
        DeleteObject(bold);
    }
    wchar_t run[16] = {};
    GetEnvironmentVariableW(L"ORVANE_THEME_RUN", run, 16);
    shelltest::Shot(lstrcmpW(run, L"classic") == 0 ? L"tooltip-markup-kind7-classic.bmp"
                                                   : L"tooltip-markup-kind7-themed.bmp",
                    RECT{r.left - 4, r.top - 4, r.right + 4, r.bottom + 4});
    MoveTo(POINT{5, 5});
    host.context = nullptr;
}
