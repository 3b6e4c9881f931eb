// How well the frame's title reads in the caption row the ribbon draws with a frame hook, in
// every paint theme (0 to 7: the system frame's colours, and in 5 and 6 the Office 2007
// images): the caption row read from the screen with the title and without it, active and
// inactive, and the title's ink measured against what it was drawn over (MeasureDrawnText). An
// inactive title reads at 4.5 : 1 or better in every theme (themed and classic runs); the
// figures are printed.
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/ContrastRatio.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;

// The caption row with the frame's title given, once the frame has drawn it.
std::vector<COLORREF> CaptionWith(ribbontest::RibbonTestFrame* frame, const CRect& row,
                                  const wchar_t* title)
{
    frame->SetWindowText(title);
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    frame->PumpFor(200);
    return orvane::test::ReadScreen(row);
}

void Print(int theme, const char* state, const orvane::test::DrawnText& text)
{
    std::printf("%s ribbon caption, theme %d, %-8s: %s\n",
                orvane::test::ClassicRun() ? "classic" : "themed", theme, state,
                orvane::test::Describe(text).c_str());
}

}  // namespace

TEST(RibbonCaptionContrast, TheInactiveTitleReadsInEveryTheme)
{
    for (int theme = 0; theme <= 7; ++theme) {
        SCOPED_TRACE(theme);
        ribbontest::Options options;
        options.theme = theme;
        options.frameHook = TRUE;
        options.width = 700;
        options.height = 300;
        options.left = 20;
        options.top = 20;
        auto* frame = new ribbontest::RibbonTestFrame();
        frame->m_bDeleteOnDestroy = TRUE;
        ASSERT_TRUE(frame->CreateHost(options));
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        frame->SetForegroundWindow();
        frame->PumpFor(150);
        CUTKFrameSkinHook* hook = frame->GetRibbon()->GetFrameHook();
        ASSERT_NE(hook, nullptr);
        ASSERT_TRUE(WaitFor([&] { return hook->IsFrameActive() != FALSE; }));

        // The caption row, clear of the window's corners.
        CRect window;
        frame->GetWindowRect(&window);
        const CRect row(window.left + 8, window.top + 2, window.right - 8,
                        window.top + hook->GetCaptionHeight() - 2);
        const wchar_t* title = L"Caption contrast Wg";
        const orvane::test::DrawnText active = orvane::test::MeasureDrawnText(
            CaptionWith(frame, row, title), CaptionWith(frame, row, L""));
        Print(theme, "active", active);

        // Another window takes the activation; it lies below the caption row.
        CFrameWnd* other = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(other->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW,
                                  CRect(window.left + 100, window.bottom - 60, window.left + 300,
                                        window.bottom + 80)));
        other->ShowWindow(SW_SHOW);
        other->SetForegroundWindow();
        ASSERT_TRUE(WaitFor([&] { return hook->IsFrameActive() == FALSE; }));
        Settle();
        const orvane::test::DrawnText inactive = orvane::test::MeasureDrawnText(
            CaptionWith(frame, row, title), CaptionWith(frame, row, L""));
        Print(theme, "inactive", inactive);
        EXPECT_GT(inactive.pixels, 20) << "the title is drawn";
        EXPECT_GE(inactive.ratio, 4.5) << "theme " << theme;

        other->DestroyWindow();
        frame->DestroyWindow();
        Settle(50);
    }
}
