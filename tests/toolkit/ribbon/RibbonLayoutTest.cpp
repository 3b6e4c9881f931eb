// The ribbon's layout and caption on the test ribbon under Xvfb: its groups' reduction at 20
// widths against a table worked out from the reduction rules and the host's sizes, with the
// rules that hold at every width; the bar's height with the quick access toolbar below and
// below its least width; and the caption mode with a frame hook: the quick access toolbar in
// the frame's caption (printed with WM_PRINT and read back from the window DC), real clicks on
// the ribbon's caption buttons, a caption drag, the contextual header widened or dropped, and
// the quick access overflow. With ORVANE_SHOT_DIR set, the host is saved there as BMP files at
// six widths in themes 6 and 3.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/CUTKRibbonBarCaptionButton.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/paint/CUTKRibbonSystemTheme.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;
using ribbontest::RibbonTestFrame;
using ribbontest::WidthTableRow;
namespace realinput = orvane::test::realinput;

// The 20 widths of the table, widest first.
constexpr int kWidths[] = {1280, 1200, 1120, 1040, 960, 900, 840, 780, 720, 660,
                           600,  560,  520,  480,  440, 400, 360, 320, 280, 249};

// A host frame, destroyed with the test.
struct Host {
    explicit Host(int theme, BOOL hook = FALSE, int width = 1000)
    {
        ribbontest::Options options;
        options.theme = theme;
        options.frameHook = hook;
        options.width = width;
        options.height = 480;
        options.left = 20;
        options.top = 20;
        frame = new RibbonTestFrame();
        frame->m_bDeleteOnDestroy = TRUE;
        ok = frame->CreateHost(options) != FALSE;
        if (ok) {
            frame->ShowWindow(SW_SHOW);
            frame->UpdateWindow();
            frame->SetForegroundWindow();
            frame->PumpFor(150);
        }
    }
    ~Host()
    {
        if (ok && ::IsWindow(hwnd())) {
            frame->DestroyWindow();
        }
        Settle(50);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND hwnd() const { return frame->GetSafeHwnd(); }
    CUTKRibbonBar* ribbon() const { return frame->GetRibbon(); }

    // Makes the ribbon (the frame's client width) exactly `width` wide and waits for its layout.
    bool SetRibbonWidth(int width)
    {
        CRect window;
        CRect client;
        ::GetWindowRect(hwnd(), &window);
        ::GetClientRect(hwnd(), &client);
        const int extra = window.Width() - client.Width();
        ::SetWindowPos(hwnd(), nullptr, 0, 0, width + extra, window.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->Idle();
        return frame->WaitFor([&] {
            CRect rc;
            ::GetClientRect(ribbon()->GetSafeHwnd(), &rc);
            return rc.Width() == width || (width < ribbon()->GetMinWidth() && rc.Height() == 0);
        });
    }

    // Keeps the selected tab's groups at full size (none reduced) and sets the width: a narrow
    // ribbon then scrolls its groups.
    bool SetWidthWithFullGroups(int width)
    {
        CUTKRibbonGroups* groups = ribbon()->GetSelectedTab()->GetGroups();
        for (int i = 0; i < groups->GetCount(); ++i) {
            groups->GetAt(i)->SetReductionLevels(0);
        }
        return SetRibbonWidth(width);
    }

    RibbonTestFrame* frame = nullptr;
    bool ok = false;
};

// How far a group went: 0 untouched ... a larger number for each style step, 99 collapsed.
int Reduction(const std::string& state)
{
    if (state == "C") {
        return 99;
    }
    int n = 0;
    for (char c : state) {
        n += c == 'M' ? 1 : c == 'S' ? 2 : 0;
    }
    return n;
}

std::vector<std::string> Split(const std::string& row)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < row.size()) {
        const size_t end = row.find(' ', start);
        parts.push_back(row.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

// A window as WM_PRINT draws it with its visible child windows printed over it at their places,
// bottom of the z-order first: Wine's WM_PRINT leaves children out (PRF_CHILDREN is not done).
void PrintTree(HWND hwnd, HDC hdc, POINT at)
{
    POINT old;
    ::SetViewportOrgEx(hdc, at.x, at.y, &old);
    ::SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(hdc),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    ::SetViewportOrgEx(hdc, old.x, old.y, nullptr);
    CRect outer;
    ::GetWindowRect(hwnd, &outer);
    HWND child = ::GetWindow(hwnd, GW_CHILD);
    child = child != nullptr ? ::GetWindow(child, GW_HWNDLAST) : nullptr;
    for (; child != nullptr; child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child)) {
            continue;
        }
        CRect rc;
        ::GetWindowRect(child, &rc);
        PrintTree(child, hdc, POINT{at.x + rc.left - outer.left, at.y + rc.top - outer.top});
    }
}

void SaveShot(Host& host, const char* name)
{
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (dir == nullptr || *dir == 0) {
        return;
    }
    CRect rc;
    ::GetWindowRect(host.hwnd(), &rc);
    orvane::test::DrawCanvas canvas(rc.Width(), rc.Height(), RGB(255, 255, 255));
    PrintTree(host.hwnd(), canvas.hdc(), POINT{0, 0});
    canvas.Save(std::string(dir) + "/" + name + ".bmp");
}

struct ThemeTable {
    int theme;
    // Per width of kWidths: the groups' states, the scroll buttons and the height.
    std::vector<std::string> rows;
};

void CheckWidthTable(const ThemeTable& table)
{
    ASSERT_EQ(table.rows.size(), std::size(kWidths));
    Host host(table.theme);
    ASSERT_TRUE(host.ok);
    std::vector<std::string> actual;
    for (size_t i = 0; i < std::size(kWidths); ++i) {
        ASSERT_TRUE(host.SetRibbonWidth(kWidths[i])) << kWidths[i];
        actual.push_back(WidthTableRow(host.ribbon()));
        std::printf("  %5d  %s\n", kWidths[i], actual.back().c_str());
        const int width = kWidths[i];
        if (width == 1280 || width == 960 || width == 720 || width == 520 || width == 400 ||
            width == 280) {
            char name[64];
            std::snprintf(name, sizeof(name), "ribbon-theme%d-%d", table.theme, width);
            SaveShot(host, name);
        }
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i], table.rows[i]) << "theme " << table.theme << ", width " << kWidths[i];
    }
    // Whatever the sizes: narrower is never less reduced, the last group gives way first, and
    // below the least width the ribbon has no height.
    for (size_t i = 1; i < actual.size(); ++i) {
        const std::vector<std::string> wider = Split(actual[i - 1]);
        const std::vector<std::string> narrower = Split(actual[i]);
        ASSERT_EQ(wider.size(), narrower.size());
        for (size_t g = 0; g + 2 < wider.size(); ++g) {
            EXPECT_LE(Reduction(wider[g]), Reduction(narrower[g]))
                << "group " << g << " at " << kWidths[i];
        }
        for (size_t g = 0; g + 3 < narrower.size(); ++g) {
            // A group reduces only when every group after it went at least as far first.
            if (Reduction(narrower[g]) > 0 && Reduction(narrower[g]) < 99) {
                EXPECT_GT(Reduction(narrower[narrower.size() - 3]), 0)
                    << "group " << g << " at " << kWidths[i];
            }
        }
    }
    EXPECT_EQ(Split(actual.back()).back(), "0") << "below 250 the ribbon is hidden";
}

}  // namespace

// The table was worked out from the reduction rules over the host's measured sizes (the menu
// font, "MS Shell Dlg" -11; both themes give the same rows). Heights: groups row 3 x 22 + 17 + 10
// = 93, tab row 23, and the caption row the ribbon lays out without a frame hook, as high as the
// quick access row (22 + 4 = 26): 142. Three small buttons stack in a column ((93 - 2 - 17) / 22).
// Home's groups at full size: Clipboard 149 (Paste large 42, Cut/Copy/Format Painter stacked,
// widest 103), Font 160 (joined: combos 110 + 44 over B I U), Paragraph 156 (three aligns, widest
// 84, then Bullets 62 after a group gap of 6), Editing 121 (Find large 42, Replace 69 and Select
// All 75 stacked); needed = 607 with 7 between the groups, available = width - 12 (the groups'
// margins). Reducing, last group first and lowest level first, restarting after each change:
// Editing's Find joins the column (level 1, 79); Font may take three rows (level 1, no narrower:
// a forced break keeps it in two); Clipboard's Paste joins the column (level 1, 162: wider, as the
// caption of Format Painter then needs a column of its own); Paragraph's aligns drop their
// captions (level 2, 94); Clipboard's column and Format Painter after it likewise (level 2, 66,
// its caption's width), then its caption shrinks to its controls (level 2, 48); then the others
// collapse to their popup buttons, last first: Editing 37, Paragraph 55, Font 37. That needs 198,
// which fits at 250, so the scroll buttons never show on Home; at 249 the ribbon is hidden and not
// laid out again, so its groups stay as at 280.
const std::vector<std::string> kHomeRows = {
    "LMMM ----- MMMM LMM -- 142",  // 1280: needed 607
    "LMMM ----- MMMM LMM -- 142",  // 1200
    "LMMM ----- MMMM LMM -- 142",  // 1120
    "LMMM ----- MMMM LMM -- 142",  // 1040
    "LMMM ----- MMMM LMM -- 142",  // 960
    "LMMM ----- MMMM LMM -- 142",  // 900
    "LMMM ----- MMMM LMM -- 142",  // 840
    "LMMM ----- MMMM LMM -- 142",  // 780
    "LMMM ----- MMMM LMM -- 142",  // 720
    "LMMM ----- MMMM LMM -- 142",  // 660: available 648
    "LMMM ----- MMMM MMM -- 142",  // 600: 588; Editing 79 -> 565
    "MMMM ----- SSSM MMM -- 142",  // 560: 548; Clipboard 162 -> 578, Paragraph 94 -> 516
    "SSSS ----- SSSM MMM -- 142",  // 520: 508; Clipboard 66 -> 420
    "SSSS ----- SSSM MMM -- 142",  // 480: 468
    "SSSS ----- SSSM MMM -- 142",  // 440: 428
    "SSSS ----- SSSM C -- 142",    // 400: 388; Clipboard 48 -> 402, Editing 37 -> 360
    "SSSS ----- C C -- 142",       // 360: 348; Paragraph 55 -> 321
    "SSSS C C C -- 142",           // 320: 308; Font 37 -> 198
    "SSSS C C C -- 142",           // 280: 268
    "SSSS C C C -- 0",             // 249: hidden
};

TEST(RibbonLayout, TheGroupsReduceAtTwentyWidthsAsTheRulesSay)
{
    CheckWidthTable(ThemeTable{6, kHomeRows});
    CheckWidthTable(ThemeTable{3, kHomeRows});
}

TEST(RibbonLayout, QuickAccessBelowMakesTheBarTallerAndBelowTheLeastSizeItIsHidden)
{
    Host host(6);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    // The caption row the ribbon keeps without a frame hook is as high as the quick access row
    // above it (26); with the toolbar below it is the caption's own height (20) again.
    const CSize above = ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK);
    EXPECT_EQ(above.cy, 26 + 23 + 93);
    ribbon->ShowQuickAccessBelow(TRUE);
    const CSize below = ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK);
    EXPECT_EQ(below.cy, 20 + 23 + 93 + ribbon->GetQuickAccessHeight() + 1);
    // Without a caption row the toolbar below adds exactly its row and a line.
    ribbon->SetCaptionWithoutHook(FALSE);
    const CSize plainBelow = ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK);
    ribbon->ShowQuickAccessBelow(FALSE);
    const CSize plainAbove = ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK);
    EXPECT_EQ(plainAbove.cy, 23 + 93);
    EXPECT_EQ(plainBelow.cy, plainAbove.cy + ribbon->GetQuickAccessHeight() + 1);
    ribbon->SetCaptionWithoutHook(TRUE);
    // Minimised, no groups: the tab row and 2 under the caption row.
    ribbon->SetMinimized(TRUE);
    EXPECT_EQ(ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK).cy, 26 + 23 + 2);
    ribbon->SetMinimized(FALSE);
    EXPECT_EQ(ribbon->CalcDockingLayout(250, LM_HORZ | LM_HORZDOCK).cy, above.cy);
    EXPECT_EQ(ribbon->CalcDockingLayout(249, LM_HORZ | LM_HORZDOCK).cy, 0);
    EXPECT_FALSE(ribbon->IsRibbonShown());
    EXPECT_EQ(ribbon->CalcDockingLayout(250, LM_HORZ | LM_HORZDOCK).cy, above.cy);
    EXPECT_TRUE(ribbon->IsRibbonShown());
    // A frame lower than the least width hides it too (the least frame height follows it).
    CRect window;
    ::GetWindowRect(host.hwnd(), &window);
    for (const int height : {249, 250}) {
        ::SetWindowPos(host.hwnd(), nullptr, 0, 0, window.Width(), height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK).cy,
                  height < 250 ? 0 : above.cy)
            << height;
    }
    ribbon->SetMinFrameHeight(300);
    EXPECT_EQ(ribbon->CalcDockingLayout(900, LM_HORZ | LM_HORZDOCK).cy, 0);
    ribbon->SetMinFrameHeight(-1);
}

namespace {

// Real pointer input played by a thread of its own while this one goes on pumping: a press may
// start a modal loop (a button's tracking, the system's move loop) that returns only once the
// release has come, so the release cannot wait for this thread.
struct InputStep {
    POINT pt;
    std::vector<DWORD> buttons;
    DWORD pauseMs;
};

void PlayInput(const std::vector<InputStep>& steps)
{
    std::atomic<bool> done{false};
    std::thread player([&] {
        for (const InputStep& step : steps) {
            realinput::MoveAndButtons(step.pt, step.buttons);
            ::Sleep(step.pauseMs);
        }
        done = true;
    });
    WaitFor([&] { return done.load(); }, 10000);
    player.join();
    Settle(50);
}

// A control's rectangle on the screen.
CRect ScreenRect(CUTKRibbonBar* ribbon, const CRect& rc)
{
    CRect screen = rc;
    ::MapWindowPoints(ribbon->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    return screen;
}

CUTKControl* CaptionButton(CUTKRibbonBar* ribbon, int id)
{
    for (int i = 0; i < ribbon->GetControlCount(); ++i) {
        CUTKControl* control = ribbon->GetControl(i);
        if (control->GetID() == id &&
            dynamic_cast<CUTKRibbonBar::CControlCaptionButton*>(control) != nullptr) {
            return control;
        }
    }
    return nullptr;
}

bool ClickCaptionButton(Host& host, int id)
{
    CUTKControl* button = CaptionButton(host.ribbon(), id);
    if (button == nullptr || !button->IsVisible()) {
        return false;
    }
    ::SetForegroundWindow(host.hwnd());
    const CPoint at = ScreenRect(host.ribbon(), button->GetRect()).CenterPoint();
    PlayInput({{at, {}, 80}, {at, {MOUSEEVENTF_LEFTDOWN}, 60}, {at, {MOUSEEVENTF_LEFTUP}, 0}});
    return true;
}

// The frame's pictures: as WM_PRINT draws it and its child windows and as the window DC shows
// it.
std::unique_ptr<orvane::test::DrawCanvas> PrintFrame(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    auto canvas = std::make_unique<orvane::test::DrawCanvas>(rc.Width(), rc.Height(), RGB(1, 2, 3));
    PrintTree(hwnd, canvas->hdc(), POINT{0, 0});
    return canvas;
}

std::unique_ptr<orvane::test::DrawCanvas> ReadFrame(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    auto canvas = std::make_unique<orvane::test::DrawCanvas>(rc.Width(), rc.Height(), RGB(1, 2, 3));
    HDC window = ::GetWindowDC(hwnd);
    ::BitBlt(canvas->hdc(), 0, 0, rc.Width(), rc.Height(), window, 0, 0, SRCCOPY);
    ::ReleaseDC(hwnd, window);
    return canvas;
}

}  // namespace

// The ribbon and its groups measure with the ribbon painter of the bar's theme: the image-drawn
// one in theme 6, the markup-drawn system theme in theme 3, one object per theme; the heights
// the table rests on are its metrics.
TEST(RibbonLayout, TheBarAndItsGroupsMeasureWithTheThemesRibbonPainter)
{
    for (const int theme : {6, 3}) {
        Host host(theme);
        ASSERT_TRUE(host.ok);
        CUTKRibbonBar* ribbon = host.ribbon();
        CUTKRibbonPaintManager* painter = ribbon->GetRibbonPaintManager();
        ASSERT_NE(painter, nullptr) << theme;
        EXPECT_EQ(painter, CUTKRibbonPaintManager::FromTheme(ribbon->GetPaintManager()));
        EXPECT_EQ(ribbon->GetRibbonPaintManager(), painter);
        EXPECT_EQ(dynamic_cast<CUTKRibbonSystemTheme*>(painter) != nullptr, theme == 3) << theme;
        // The groups ask their ribbon.
        CUTKRibbonGroups* groups = ribbon->GetSelectedTab()->GetGroups();
        for (int i = 0; i < groups->GetCount(); ++i) {
            EXPECT_EQ(groups->GetAt(i)->GetRibbonBar(), ribbon) << theme << " " << i;
        }
        EXPECT_EQ(painter->GetTabsHeight(), 23) << theme;
        EXPECT_EQ(painter->GetGroupCaptionHeight(), 17) << theme;
        EXPECT_EQ(painter->GetCaptionHeight(), 20) << theme;
        EXPECT_EQ(painter->GetGroupSpacing(), 2) << theme;
        EXPECT_EQ(ribbon->GetTabsHeight(), painter->GetTabsHeight());
        EXPECT_EQ(ribbon->GetGroupsFullHeight(),
                  3 * std::max(22, painter->GetEditHeight()) + 17 + 10);
        EXPECT_EQ(ribbon->GetGroupsFullHeight(), 93);
    }
}

// Groups that cannot be reduced scroll between the two scroll buttons the layout shows at the
// ends of the groups area: a step of 40, clamped so that the last group ends inside the area, a
// real click on a button one step, and a control scrolled into view.
TEST(RibbonLayout, GroupsThatDoNotFitScrollBetweenTheScrollButtons)
{
    Host host(6, FALSE, 1000);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    CUTKRibbonGroups* groups = ribbon->GetSelectedTab()->GetGroups();
    // At full size Home's groups need 607 (149 + 160 + 156 + 121 and 7 between them); a
    // 400-wide ribbon has 388: 219 to scroll.
    ASSERT_TRUE(host.SetWidthWithFullGroups(400));
    const int range = 607 - 388;
    CUTKRibbonScrollableBar* scroll = CUTKRibbonScrollableBar::GetScrollableBar(ribbon);
    ASSERT_NE(scroll, nullptr);
    CUTKControl* left = scroll->GetScrollButton(TRUE);
    CUTKControl* right = scroll->GetScrollButton(FALSE);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(WidthTableRow(ribbon), "LMMM ----- MMMM LMM -r 142");
    const CRect g = ribbon->GetGroupsRect();
    EXPECT_EQ(g, CRect(0, 142 - 93, 400, 142));
    EXPECT_EQ(right->GetRect(), CRect(g.right - 12, g.top, g.right + 1, g.bottom));
    EXPECT_EQ(groups->GetAt(0)->GetRect().left, 4);

    auto scrolled = [&](int offset) {
        return host.frame->WaitFor([&] { return groups->GetScrollOffset() == offset; });
    };
    int offset = 0;
    for (int step = 0; step < 7; ++step) {
        ribbon->ScrollGroups(FALSE);
        offset = std::min(offset + 40, range);
        ASSERT_TRUE(scrolled(offset)) << step;
        EXPECT_EQ(groups->GetAt(0)->GetRect().left, 4 - offset);
        EXPECT_TRUE(left->IsVisible()) << step;
        EXPECT_EQ(right->IsVisible(), offset < range) << step;
    }
    EXPECT_EQ(left->GetRect(), CRect(g.left - 1, g.top, g.left + 12, g.bottom));
    const CRect last = groups->GetAt(groups->GetCount() - 1)->GetRect();
    EXPECT_LE(last.right, g.right);
    EXPECT_GT(last.right, g.right - 8);

    // Back by one step from where it stands, whatever was asked beyond the end.
    ribbon->ScrollGroups(TRUE);
    ASSERT_TRUE(scrolled(range - 40));
    ribbon->ScrollGroups(TRUE);
    ASSERT_TRUE(scrolled(range - 80));

    // A real click on the right button scrolls once (the first repeat waits 4/5 of the
    // double-click time).
    ::SetForegroundWindow(host.hwnd());
    const CPoint at = ScreenRect(ribbon, right->GetRect()).CenterPoint();
    PlayInput({{at, {}, 80}, {at, {MOUSEEVENTF_LEFTDOWN}, 60}, {at, {MOUSEEVENTF_LEFTUP}, 0}});
    EXPECT_TRUE(scrolled(range - 40)) << groups->GetScrollOffset();
    host.frame->PumpFor(100);
    EXPECT_EQ(groups->GetScrollOffset(), range - 40);

    // Paste, off the left end, is scrolled into view past the left button.
    CUTKControl* paste = groups->GetAt(0)->GetAt(0);
    ASSERT_LT(paste->GetRect().left, 0);
    ribbon->EnsureControlVisible(paste);
    ASSERT_TRUE(scrolled(0));
    EXPECT_EQ(paste->GetRect().left, 8);
    EXPECT_FALSE(left->IsVisible());
    EXPECT_TRUE(right->IsVisible());

    // A control of another tab's group selects that tab first.
    CUTKRibbonGroup* arrange = ribbon->FindGroup(ribbontest::kGroupArrange);
    ASSERT_NE(arrange, nullptr);
    ribbon->EnsureControlVisible(arrange->GetAt(0));
    EXPECT_TRUE(host.frame->WaitFor(
        [&] { return ribbon->GetSelectedTab() == host.frame->GetTabById(ribbontest::kTabArrange); }));
}

namespace {

void CheckCaptionMode(int theme)
{
    Host host(theme, TRUE, 900);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    CUTKFrameSkinHook* hook = ribbon->GetFrameHook();
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(hook->IsAttached());
    EXPECT_FALSE(hook->IsFrameCaptionVisible());
    ::RedrawWindow(host.hwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle(150);

    // The client area starts below the top border; the caption row is the ribbon's, from the
    // window's top (the border above the client area) to the caption's bottom.
    CRect window;
    ::GetWindowRect(host.hwnd(), &window);
    CRect client;
    ::GetClientRect(host.hwnd(), &client);
    ::MapWindowPoints(host.hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const int border = hook->GetFrameBorderWidth();
    EXPECT_EQ(client.top - window.top, border);
    const CRect caption = ribbon->GetCaptionRect();
    EXPECT_EQ(caption.top, -border);
    EXPECT_EQ(caption.bottom, ribbon->GetCaptionHeight());
    EXPECT_EQ(hook->GetCaptionHeight(), border + ribbon->GetCaptionHeight());
    for (const FrameSkinButtonPlace& own : hook->GetCaptionButtons()) {
        EXPECT_FALSE(own.visible) << "the hook's own button " << own.id;
    }

    // Quick access lies in the caption row, drawn there.
    const auto printed = PrintFrame(host.hwnd());
    const auto shown = ReadFrame(host.hwnd());
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    ASSERT_GT(quick->GetCount(), 0);
    for (int i = 0; i < quick->GetCount(); ++i) {
        CUTKControl* control = quick->GetAt(i);
        ASSERT_TRUE(control->IsVisible()) << i;
        const CRect rc = control->GetRect();
        EXPECT_GE(rc.top, caption.top) << i;
        EXPECT_LE(rc.bottom, caption.bottom) << i;
        CRect onWindow = ScreenRect(ribbon, rc);
        onWindow.OffsetRect(-window.left, -window.top);
        std::vector<COLORREF> colours;
        for (int y = onWindow.top; y < onWindow.bottom; ++y) {
            for (int x = onWindow.left; x < onWindow.right; ++x) {
                const COLORREF c = printed->At(x, y);
                if (std::find(colours.begin(), colours.end(), c) == colours.end()) {
                    colours.push_back(c);
                }
            }
        }
        EXPECT_GT(colours.size(), 2u) << "quick access control " << i << " has a face";
    }
    // The caption row printed is the caption row shown, inside the frame's region (its
    // rounded corners show whatever lies behind the window).
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = ::GetWindowRgn(host.hwnd(), region) != ERROR;
    int differences = 0;
    int compared = 0;
    const int captionBottom = hook->GetCaptionHeight();
    for (int y = 0; y < captionBottom; ++y) {
        for (int x = 0; x < printed->Width(); ++x) {
            if (hasRegion && !::PtInRegion(region, x, y)) {
                continue;
            }
            ++compared;
            differences += printed->At(x, y) != shown->At(x, y) ? 1 : 0;
        }
    }
    ::DeleteObject(region);
    EXPECT_GT(compared, printed->Width() * (captionBottom - 1));
    EXPECT_EQ(differences, 0);
    // Minimise, maximise and close at the caption's right end, right to left.
    CUTKControl* close = CaptionButton(ribbon, SC_CLOSE);
    CUTKControl* maximize = CaptionButton(ribbon, SC_MAXIMIZE);
    CUTKControl* minimize = CaptionButton(ribbon, SC_MINIMIZE);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(maximize, nullptr);
    ASSERT_NE(minimize, nullptr);
    CRect bar;
    ::GetClientRect(ribbon->GetSafeHwnd(), &bar);
    EXPECT_EQ(close->GetRect().right, bar.right);
    EXPECT_EQ(maximize->GetRect().right, close->GetRect().left);
    EXPECT_EQ(minimize->GetRect().right, maximize->GetRect().left);
    EXPECT_EQ(close->GetRect().Width(), close->GetRect().Height());
    EXPECT_EQ(close->GetTooltip().IsEmpty(), FALSE);
    SaveShot(host, theme == 6 ? "ribbon-caption-mode-theme6" : "ribbon-caption-mode-theme3");
}

}  // namespace

// The scroll buttons belong to the groups row: minimised, the ribbon lays out no groups and
// shows neither; restored, the right one is back.
TEST(RibbonLayout, MinimisedTheScrollButtonsGoWithTheGroups)
{
    Host host(6, FALSE, 1000);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    ASSERT_TRUE(host.SetWidthWithFullGroups(400));
    CUTKRibbonScrollableBar* scroll = CUTKRibbonScrollableBar::GetScrollableBar(ribbon);
    ASSERT_NE(scroll, nullptr);
    CUTKControl* right = scroll->GetScrollButton(FALSE);
    ASSERT_TRUE(right->IsVisible());
    ribbon->SetMinimized(TRUE);
    EXPECT_TRUE(host.frame->WaitFor([&] {
        CRect rc;
        ::GetClientRect(ribbon->GetSafeHwnd(), &rc);
        return rc.Height() == 26 + 23 + 2;
    }));
    EXPECT_FALSE(right->IsVisible());
    EXPECT_FALSE(scroll->GetScrollButton(TRUE)->IsVisible());
    ribbon->SetMinimized(FALSE);
    EXPECT_TRUE(host.frame->WaitFor([&] { return right->IsVisible() != FALSE; }));
}

// What an idle ribbon costs: the timer ticks and paints its thread gets, and the faces its
// painter draws (markup trees rendered in theme 3, images of the set in theme 6).
class IdleCount : public IUTKOffice2007DrawObserver {
public:
    IdleCount()
    {
        s_self = this;
        m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, ::GetCurrentThreadId());
        GetOffice2007Images()->SetDrawObserver(this);
    }
    ~IdleCount() override
    {
        GetOffice2007Images()->SetDrawObserver(nullptr);
        ::UnhookWindowsHookEx(m_hook);
        s_self = nullptr;
    }
    IdleCount(const IdleCount&) = delete;
    IdleCount& operator=(const IdleCount&) = delete;

    void OnImageRequested(LPCWSTR, BOOL) override {}
    void OnStateRequested(LPCWSTR, int, int) override {}
    void OnImageDrawn(LPCWSTR, const RECT&, const RECT&) override { ++images; }

    int timers = 0;
    int paints = 0;
    int images = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && wParam == PM_REMOVE && s_self != nullptr) {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            s_self->timers += msg->message == WM_TIMER ? 1 : 0;
            s_self->paints += msg->message == WM_PAINT ? 1 : 0;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline IdleCount* s_self = nullptr;
    HHOOK m_hook = nullptr;
};

TEST(RibbonIdle, AnIdleRibbonNeitherPaintsNorTicks)
{
    for (const int theme : {3, 6}) {
        SCOPED_TRACE(theme);
        Host host(theme, FALSE, 1280);
        ASSERT_TRUE(host.ok);
        // The pointer away from the frame, the first paints and idle layouts done.
        realinput::MoveTo(POINT{1270, 1010});
        host.frame->PumpFor(1000);
        auto* system = dynamic_cast<CUTKRibbonSystemTheme*>(
            CUTKRibbonPaintManager::FromTheme(host.ribbon()->GetPaintManager()));
        ASSERT_EQ(system != nullptr, theme == 3);
        const unsigned rendersBefore =
            system != nullptr ? system->GetMarkupCache().GetRenderCount() : 0;
        // Three seconds of the host programs' loop: messages, the frame's idle work, a wait.
        IdleCount count;
        const DWORD start = ::GetTickCount();
        int turns = 0;
        while (::GetTickCount() - start < 3000) {
            frametest::Pump();
            host.frame->Idle();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            ++turns;
        }
        EXPECT_GT(turns, 20);
        EXPECT_EQ(count.timers, 0);
        EXPECT_EQ(count.paints, 0);
        EXPECT_EQ(count.images, 0);
        if (system != nullptr) {
            EXPECT_EQ(system->GetMarkupCache().GetRenderCount(), rendersBefore);
        }
    }
}

// Enabled icons of a ribbon draw at full colour in every theme, even one whose toolbars fade
// idle icons: the Paste button shows its icon's own colour, never the faded one.
TEST(RibbonPaint, EnabledIconsDrawAtFullColour)
{
    // The test icon of Paste: its face colour and the faded icon's.
    const COLORREF full = RGB(217, 91, 173);
    const COLORREF faded = RGB(228, 140, 197);
    for (const int theme : {3, 6}) {
        SCOPED_TRACE(theme);
        Host host(theme);
        ASSERT_TRUE(host.ok);
        realinput::MoveTo(POINT{1270, 1010});
        host.frame->PumpFor(300);
        CUTKControl* paste = host.frame->FindControl(ribbontest::kPaste);
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->GetEnabled());
        CRect window;
        ::GetWindowRect(host.hwnd(), &window);
        CRect rc = host.frame->ControlScreenRect(paste);
        rc.OffsetRect(-window.left, -window.top);
        const auto canvas = ReadFrame(host.hwnd());
        int fullCount = 0;
        int fadedCount = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                fullCount += canvas->At(x, y) == full ? 1 : 0;
                fadedCount += canvas->At(x, y) == faded ? 1 : 0;
            }
        }
        EXPECT_GT(fullCount, 200) << "the 32-pixel icon at full colour";
        EXPECT_EQ(fadedCount, 0);
    }
}

TEST(RibbonCaption, TheRibbonDrawsTheFramesCaptionWithQuickAccessInIt)
{
    CheckCaptionMode(6);
    CheckCaptionMode(3);
}

TEST(RibbonCaption, RealClicksOnTheRibbonsCaptionButtonsMaximiseMinimiseAndClose)
{
    Host host(6, TRUE, 800);
    ASSERT_TRUE(host.ok);
    ::SetForegroundWindow(host.hwnd());
    Settle(150);
    ASSERT_TRUE(ClickCaptionButton(host, SC_MAXIMIZE));
    EXPECT_TRUE(WaitFor([&] { return ::IsZoomed(host.hwnd()) != FALSE; }));
    // Maximised, the middle button restores.
    EXPECT_TRUE(WaitFor([&] { return CaptionButton(host.ribbon(), SC_RESTORE) != nullptr; }));
    EXPECT_EQ(CaptionButton(host.ribbon(), SC_MAXIMIZE), nullptr);
    Settle(150);
    ASSERT_TRUE(ClickCaptionButton(host, SC_RESTORE));
    EXPECT_TRUE(WaitFor([&] { return !::IsZoomed(host.hwnd()); }));
    Settle(150);
    ASSERT_TRUE(ClickCaptionButton(host, SC_MINIMIZE));
    EXPECT_TRUE(WaitFor([&] { return ::IsIconic(host.hwnd()) != FALSE; }));
    ::ShowWindow(host.hwnd(), SW_RESTORE);
    Settle(200);
    ASSERT_TRUE(ClickCaptionButton(host, SC_CLOSE));
    const HWND hwnd = host.hwnd();
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }));
}

// Maximised, the frame's borders lie off the screen and the ribbon's client area starts at the
// screen's top: the caption row shows the system button and the quick access toolbar as the
// restored frame shows them below its top border, pixel for pixel, nothing of them cut.
TEST(RibbonCaption, MaximisedTheCaptionRowShowsAsInTheRestoredFrame)
{
    for (const int theme : {6, 3}) {
        SCOPED_TRACE(theme);
        Host host(theme, TRUE, 800);
        ASSERT_TRUE(host.ok);
        ::SetForegroundWindow(host.hwnd());
        realinput::MoveTo(POINT{1270, 1010});
        Settle(300);
        CUTKRibbonBar* ribbon = host.ribbon();
        // From the ribbon's left edge to past the quick access toolbar, over the caption row.
        const CRect caption = ribbon->GetCaptionRect();
        const CRect part(0, 0, ribbon->GetQuickAccessRect().right + 20, caption.bottom);
        auto readPart = [&] {
            CPoint origin(0, 0);
            ribbon->ClientToScreen(&origin);
            auto canvas = std::make_unique<orvane::test::DrawCanvas>(part.Width(), part.Height(),
                                                                     RGB(1, 2, 3));
            HDC screen = ::GetDC(nullptr);
            ::BitBlt(canvas->hdc(), 0, 0, part.Width(), part.Height(), screen, origin.x,
                     origin.y, SRCCOPY);
            ::ReleaseDC(nullptr, screen);
            return canvas;
        };
        const auto restored = readPart();
        ASSERT_TRUE(ClickCaptionButton(host, SC_MAXIMIZE));
        ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(host.hwnd()) != FALSE; }));
        realinput::MoveTo(POINT{1270, 1010});
        Settle(400);
        CPoint origin(0, 0);
        ribbon->ClientToScreen(&origin);
        EXPECT_EQ(origin.y, 0) << "the ribbon starts at the screen's top";
        EXPECT_EQ(ribbon->GetCaptionRect().bottom, caption.bottom);
        const auto maximised = readPart();
        int differ = 0;
        for (int y = 0; y < part.Height(); ++y) {
            for (int x = 0; x < part.Width(); ++x) {
                differ += restored->At(x, y) != maximised->At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "of " << part.Width() * part.Height() << " pixels";
    }
}

TEST(RibbonCaption, DraggingTheCaptionMovesTheFrame)
{
    Host host(6, TRUE, 800);
    ASSERT_TRUE(host.ok);
    ::SetForegroundWindow(host.hwnd());
    Settle(150);
    CRect before;
    ::GetWindowRect(host.hwnd(), &before);
    // The free caption between quick access and the caption text.
    const CRect free = host.ribbon()->GetCaptionFreeRect();
    const CPoint from = ScreenRect(host.ribbon(), CRect(free.left + 8, free.top + 4,
                                                        free.left + 9, free.top + 5))
                            .TopLeft();
    const CPoint to = from + CPoint(60, 40);
    PlayInput({{from, {}, 80},
               {from, {MOUSEEVENTF_LEFTDOWN}, 80},
               {from + CPoint(30, 20), {}, 80},
               {to, {}, 80},
               {to, {MOUSEEVENTF_LEFTUP}, 0}});
    EXPECT_TRUE(WaitFor([&] {
        CRect now;
        ::GetWindowRect(host.hwnd(), &now);
        return now.TopLeft() == before.TopLeft() + CPoint(60, 40);
    }));
}

TEST(RibbonCaption, TheContextualHeaderIsAtLeast40WideInsideTheFreeCaptionOrDropped)
{
    Host host(6, TRUE, 1000);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    ASSERT_EQ(ribbon->GetContextHeaders().size(), 1u);
    bool dropped = false;
    for (int width = 1000; width >= 250; width -= 10) {
        ASSERT_TRUE(host.SetRibbonWidth(width));
        auto& headers = ribbon->GetContextHeaders();
        if (headers.empty()) {
            dropped = true;
            continue;
        }
        CUTKRibbonTabContextHeader* header = headers[0];
        const CRect free = ribbon->GetCaptionFreeRect();
        // Over its two tabs, unless it was moved to fit.
        EXPECT_EQ(header->m_pFirstTab, host.frame->GetTabById(ribbontest::kTabFormat));
        EXPECT_EQ(header->m_pLastTab, host.frame->GetTabById(ribbontest::kTabArrange));
        const CRect tabs(header->m_pFirstTab->GetRect().left, 0,
                         header->m_pLastTab->GetRect().right, 1);
        if (header->m_rcRect.left != tabs.left || header->m_rcRect.right != tabs.right) {
            EXPECT_GE(header->m_rcRect.Width(), 40) << width;
            EXPECT_GE(header->m_rcRect.left, free.left) << width;
            EXPECT_LE(header->m_rcRect.right, free.right) << width;
        }
        // The caption text keeps off the header.
        CRect meet;
        EXPECT_FALSE(meet.IntersectRect(ribbon->GetCaptionTextRect(),
                                        CRect(header->m_rcRect.left, header->m_rcRect.top + 2,
                                              header->m_rcRect.right, header->m_rcRect.bottom)))
            << width;
    }
    EXPECT_TRUE(dropped) << "too narrow a caption shows no header";
}

TEST(RibbonCaption, QuickAccessOverflowHidesFromTheFirstThatDoesNotFit)
{
    Host host(6, TRUE, 900);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    // Eight more commands make eleven: more than a 320-wide caption holds.
    for (int i = 0; i < 8; ++i) {
        quick->Add(utkControlButton, ribbontest::kCut + (i % 3));
    }
    ribbon->SetAllowDuplicateQuickAccess(TRUE);
    const int width = 320;
    ASSERT_TRUE(host.SetRibbonWidth(width));
    const CRect caption = ribbon->GetCaptionRect();
    const int limit = width - 3 * caption.Height();
    CUTKControl* customize = ribbon->GetQuickAccessCustomizeButton();
    CUTKControl* more = ribbon->GetQuickAccessMoreButton();
    // A control that found no room was never placed: its width is its size in the bar's font.
    CClientDC dc(ribbon);
    CFont* font = ribbon->GetPaintManager()->GetCommandBarFont(ribbon);
    CFont* oldFont = dc.SelectObject(font);
    std::vector<int> widths;
    for (int i = 0; i < quick->GetCount(); ++i) {
        widths.push_back(quick->GetAt(i)->GetSize(&dc).cx);
    }
    dc.SelectObject(oldFont);
    int x = quick->GetAt(0)->GetRect().left;
    bool overflowed = false;
    int lastRight = x;
    for (int i = 0; i < quick->GetCount(); ++i) {
        CUTKControl* control = quick->GetAt(i);
        const bool fits = !overflowed && x + widths[static_cast<size_t>(i)] <= limit;
        if (!fits) {
            overflowed = true;
        }
        if (overflowed) {
            EXPECT_FALSE(control->IsVisible()) << i;
            EXPECT_NE(control->GetHideFlags() & utkHideWrap, 0u) << i;
        } else {
            EXPECT_TRUE(control->IsVisible()) << i;
            EXPECT_EQ(control->GetRect().left, x) << i;
            x += control->GetRect().Width();
            lastRight = x;
        }
    }
    ASSERT_TRUE(overflowed);
    EXPECT_FALSE(customize->IsVisible());
    ASSERT_TRUE(more->IsVisible());
    // Where the customise button stands when everything fits: 12 after the last command.
    EXPECT_EQ(more->GetRect().left, lastRight + 12);
    // Wide again, everything shows and the customise button is back at that place.
    ASSERT_TRUE(host.SetRibbonWidth(900));
    EXPECT_TRUE(customize->IsVisible());
    EXPECT_FALSE(more->IsVisible());
    const CUTKControl* last = quick->GetAt(quick->GetCount() - 1);
    EXPECT_TRUE(last->IsVisible());
    EXPECT_EQ(customize->GetRect().left, last->GetRect().right + 12);
}

namespace {

// Desktop composition as a glass frame would report it, put in the visual-styles wrapper's
// composition entries for one test: Wine's desktop composes nothing.
MARGINS g_extended = {-1, -1, -1, -1};

HRESULT WINAPI ComposedDesktop(BOOL* enabled)
{
    *enabled = TRUE;
    return S_OK;
}

BOOL WINAPI NothingForTheSystem(HWND, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

HRESULT WINAPI RecordExtendedFrame(HWND, const MARGINS* margins)
{
    g_extended = *margins;
    return S_OK;
}

template <class Fn>
FARPROC AsEntry(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

struct GlassDesktop {
    GlassDesktop()
    {
        g_extended = MARGINS{-1, -1, -1, -1};
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionIsEnabled,
                                                 AsEntry(&ComposedDesktop));
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionDefWindowProc,
                                                 AsEntry(&NothingForTheSystem));
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionExtendFrame,
                                                 AsEntry(&RecordExtendedFrame));
    }
    ~GlassDesktop()
    {
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionIsEnabled, nullptr);
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionDefWindowProc,
                                                 nullptr);
        CUTKWinThemeWrapper::SetCompositionEntry(CUTKWinThemeWrapper::compositionExtendFrame,
                                                 nullptr);
    }
    GlassDesktop(const GlassDesktop&) = delete;
    GlassDesktop& operator=(const GlassDesktop&) = delete;
};

}  // namespace

// On a glass frame the system draws the caption buttons: the ribbon adds none and keeps 100
// pixels free for them, its caption row starts the border lower on the glass the frame is
// extended by, and what lies in that row is in the ribbon's caption.
TEST(RibbonCaption, OnAGlassFrameTheCaptionLiesOnTheGlassAndTheSystemKeepsItsButtons)
{
    GlassDesktop glass;
    Host host(6, TRUE, 900);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    CUTKFrameSkinHook* hook = ribbon->GetFrameHook();
    ASSERT_NE(hook, nullptr);
    hook->RecalcFrameLayout();
    host.frame->PumpFor(100);
    ASSERT_TRUE(ribbon->IsFrameGlassCaption());
    EXPECT_EQ(hook->GetFrameBorderWidth(), 4);
    EXPECT_EQ(ribbon->GetFrameTopOffset(), 4);
    CRect bar;
    ::GetClientRect(ribbon->GetSafeHwnd(), &bar);
    // Caption 26 (the quick access row), the border above it, tab row 23, groups 93.
    EXPECT_EQ(bar.Height(), 26 + 4 + 23 + 93);
    EXPECT_EQ(ribbon->GetCaptionRect(), CRect(-4, 0, bar.right + 4, 4 + 26));
    for (const int id : {SC_CLOSE, SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE}) {
        EXPECT_EQ(CaptionButton(ribbon, id), nullptr) << id;
    }
    EXPECT_EQ(ribbon->GetCaptionFreeRect().right, bar.right - 100);
    // The glass reaches down to the caption row's bottom.
    EXPECT_EQ(g_extended.cyTopHeight, hook->GetCaptionHeight());
    EXPECT_EQ(hook->GetCaptionHeight(), 4 + 26);
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    ASSERT_GT(quick->GetCount(), 0);
    for (int i = 0; i < quick->GetCount(); ++i) {
        EXPECT_TRUE(quick->GetAt(i)->IsInRibbonCaption()) << i;
    }
    // The tab row is not in the caption (the image set's frame is not flat).
    const CRect tabs = ribbon->GetTabControl()->GetRect();
    ASSERT_FALSE(tabs.IsRectEmpty());
    EXPECT_FALSE(ribbon->IsRectInRibbonCaption(CRect(tabs.left, tabs.top + 2, tabs.right,
                                                     tabs.bottom)));
    EXPECT_TRUE(ribbon->IsRectInRibbonCaption(CRect(200, 8, 210, 18)));

    // A flat frame's glass reaches over the tab row as well.
    CUTKFramePaintManager* frame = hook->GetFramePaintManager();
    ASSERT_NE(frame, nullptr);
    frame->m_bFlatFrame = TRUE;
    hook->RecalcFrameLayout();
    host.frame->PumpFor(50);
    EXPECT_EQ(g_extended.cyTopHeight, 4 + 26 + 23 + 1);
    frame->m_bFlatFrame = FALSE;
    hook->RecalcFrameLayout();
    host.frame->PumpFor(50);
    EXPECT_EQ(g_extended.cyTopHeight, 4 + 26);
}

// Below its least width the hidden ribbon no longer draws the caption: the frame shows its own
// again above the client area, and gives it back to the ribbon when the ribbon shows again.
TEST(RibbonCaption, BelowItsLeastWidthTheRibbonGivesTheCaptionBackToTheFrame)
{
    Host host(6, TRUE, 900);
    ASSERT_TRUE(host.ok);
    CUTKRibbonBar* ribbon = host.ribbon();
    CUTKFrameSkinHook* hook = ribbon->GetFrameHook();
    ASSERT_NE(hook, nullptr);
    auto clientTop = [&] {
        CRect window;
        ::GetWindowRect(host.hwnd(), &window);
        CPoint origin(0, 0);
        ::ClientToScreen(host.hwnd(), &origin);
        return origin.y - window.top;
    };
    const int border = hook->GetFrameBorderWidth();
    EXPECT_EQ(clientTop(), border);
    ASSERT_TRUE(host.SetRibbonWidth(249));
    EXPECT_TRUE(host.frame->WaitFor([&] { return hook->IsFrameCaptionVisible() != FALSE; }));
    EXPECT_FALSE(ribbon->IsRibbonShown());
    EXPECT_TRUE(host.frame->WaitFor([&] { return clientTop() == hook->GetCaptionHeight(); }))
        << clientTop() << " " << hook->GetCaptionHeight();
    EXPECT_GT(hook->GetCaptionHeight(), border);
    CRect bar;
    ::GetClientRect(ribbon->GetSafeHwnd(), &bar);
    EXPECT_EQ(bar.Height(), 0);
    SaveShot(host, "ribbon-caption-mode-hidden-249");

    ASSERT_TRUE(host.SetRibbonWidth(600));
    EXPECT_TRUE(host.frame->WaitFor([&] { return !hook->IsFrameCaptionVisible(); }));
    EXPECT_TRUE(host.frame->WaitFor([&] { return clientTop() == border; })) << clientTop();
    ::GetClientRect(ribbon->GetSafeHwnd(), &bar);
    EXPECT_EQ(bar.Height(), 26 + 23 + 93);
    EXPECT_EQ(ribbon->GetCaptionRect().top, -border);
}

namespace {

// The ribbon printed (WM_PRINTCLIENT) into a 32-bit memory bitmap of its client size: its
// pixels, alpha byte included.
std::vector<uint32_t> PrintedRibbon(CUTKRibbonBar* ribbon)
{
    CRect client;
    ribbon->GetClientRect(&client);
    orvane::test::DrawCanvas canvas(client.Width(), client.Height(), RGB(255, 0, 255));
    ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()), PRF_CLIENT);
    if (client.IsRectEmpty()) {
        return {};
    }
    const uint32_t* bits = &canvas.RawAt(0, 0);
    return std::vector<uint32_t>(bits, bits + client.Width() * client.Height());
}

int PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) {
        return -1;
    }
    int apart = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        apart += a[i] != b[i] ? 1 : 0;
    }
    return apart;
}

}  // namespace

// The system theme's ribbon at the widths of the layout benchmark, idle and with a group under
// the pointer: printed with its faces copied back from earlier draws (at other places, other
// widths) it is the same to the pixel as printed with every face rendered.
TEST(RibbonSystemThemePixels, CopiedFacesDrawTheRibbonAsRenderingDoes)
{
    Host host(3, FALSE, 1300);
    ASSERT_TRUE(host.ok);
    auto* system = dynamic_cast<CUTKRibbonSystemTheme*>(
        CUTKRibbonPaintManager::FromTheme(host.ribbon()->GetPaintManager()));
    ASSERT_NE(system, nullptr);
    RibbonMarkupCache& cache = system->GetMarkupCache();
    realinput::MoveTo(POINT{1270, 1010});
    auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        cache.SetKeepPixels(false);
        const std::vector<uint32_t> rendered = PrintedRibbon(host.ribbon());
        cache.SetKeepPixels(true);
        const unsigned copiedBefore = cache.GetCopiedCount();
        const std::vector<uint32_t> first = PrintedRibbon(host.ribbon());
        const std::vector<uint32_t> again = PrintedRibbon(host.ribbon());
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(PixelsApart(first, rendered), 0);
        EXPECT_EQ(PixelsApart(again, rendered), 0);
        EXPECT_GT(cache.GetCopiedCount(), copiedBefore);
    };
    for (const int width : {1280, 1200, 1120, 1040, 960, 900, 840, 780, 720, 660, 600, 560, 520,
                            480, 440, 400, 360, 320, 280}) {
        ASSERT_TRUE(host.SetRibbonWidth(width));
        compare(std::to_string(width).c_str());
    }
    // A group under the pointer draws its hot face.
    ASSERT_TRUE(host.SetRibbonWidth(1280));
    CUTKRibbonGroup* group = host.ribbon()->GetSelectedTab()->GetGroups()->GetAt(1);
    ASSERT_NE(group, nullptr);
    CPoint centre = group->GetRect().CenterPoint();
    host.ribbon()->ClientToScreen(&centre);
    realinput::MoveTo(centre);
    EXPECT_TRUE(host.frame->WaitFor([&] { return group->IsHighlighted() != FALSE; }));
    compare("hot group");
    realinput::MoveTo(POINT{1270, 1010});
}

// Below its smallest width the ribbon is hidden, its client empty: printed into a DC that is
// not clipped to its client (WM_PRINTCLIENT, as a print of the frame sends it) it draws
// nothing, in either kind of theme, rather than the groups of the width it last showed at.
TEST(RibbonSystemThemePixels, AHiddenRibbonPrintsNothing)
{
    for (const int theme : {3, 6}) {
        SCOPED_TRACE(theme);
        Host host(theme, FALSE, 600);
        ASSERT_TRUE(host.ok);
        ASSERT_TRUE(host.SetRibbonWidth(249));
        CRect client;
        host.ribbon()->GetClientRect(&client);
        ASSERT_EQ(client.Height(), 0);
        orvane::test::DrawCanvas canvas(600, 200, RGB(1, 2, 3));
        host.ribbon()->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()),
                                   PRF_CLIENT);
        int drawn = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 600; ++x) {
                drawn += canvas.At(x, y) != RGB(1, 2, 3) ? 1 : 0;
            }
        }
        EXPECT_EQ(drawn, 0);
    }
}
