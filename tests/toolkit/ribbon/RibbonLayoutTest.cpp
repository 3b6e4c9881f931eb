// The ribbon's layout and caption on the test ribbon under Xvfb: its groups' reduction at 20
// widths against a table worked out from the reduction rules and the host's sizes, with the
// rules that hold at every width; the bar's height with the quick access toolbar below and
// below its least width; and the caption mode with a frame hook: the quick access toolbar in
// the frame's caption (printed with WM_PRINT and read back from the window DC), real clicks on
// the ribbon's caption buttons, a caption drag, the contextual header widened or dropped, and
// the quick access overflow. With ORVANE_SHOT_DIR set, the host is saved there as BMP files at
// six widths in themes 6 and 3.
#include "toolkit/ribbon/CUTKRibbonBar.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/CUTKRibbonBarCaptionButton.h"
#include "toolkit/ribbon/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/CUTKRibbonGroup.h"
#include "toolkit/ribbon/CUTKRibbonGroups.h"
#include "toolkit/ribbon/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/CUTKRibbonTab.h"
#include "toolkit/ribbon/CUTKRibbonTabContextHeader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;
using ribbontest::RibbonTestFrame;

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

    RibbonTestFrame* frame = nullptr;
    bool ok = false;
};

// A group's state as the table writes it: "C" when collapsed, else one letter per control
// (L large, M icon and caption, S icon only, - a control without a button style).
std::string GroupState(CUTKRibbonGroup* group)
{
    if (group->IsCollapsed()) {
        return "C";
    }
    std::string s;
    for (int i = 0; i < group->GetCount(); ++i) {
        CUTKControl* control = group->GetAt(i);
        switch (control->GetStyle()) {
        case utkButtonIconAndCaptionBelow:
            s += 'L';
            break;
        case utkButtonIconAndCaption:
            s += 'M';
            break;
        case utkButtonIcon:
            s += 'S';
            break;
        default:
            s += '-';
            break;
        }
    }
    return s;
}

// One row of the width table: the groups of the selected tab, the scroll buttons shown (l, r)
// and the ribbon's height.
std::string TableRow(CUTKRibbonBar* ribbon)
{
    std::string row;
    CUTKRibbonTab* tab = ribbon->GetSelectedTab();
    CUTKRibbonGroups* groups = tab != nullptr ? tab->GetGroups() : nullptr;
    for (int i = 0; groups != nullptr && i < groups->GetCount(); ++i) {
        row += GroupState(groups->GetAt(i)) + " ";
    }
    CUTKRibbonScrollableBar* scroll = CUTKRibbonScrollableBar::GetScrollableBar(ribbon);
    const bool left = scroll != nullptr && scroll->GetScrollButton(TRUE) != nullptr &&
                      scroll->GetScrollButton(TRUE)->IsVisible();
    const bool right = scroll != nullptr && scroll->GetScrollButton(FALSE) != nullptr &&
                       scroll->GetScrollButton(FALSE)->IsVisible();
    row += std::string(left ? "l" : "-") + (right ? "r" : "-") + " ";
    CRect rc;
    ::GetClientRect(ribbon->GetSafeHwnd(), &rc);
    row += std::to_string(rc.Height());
    return row;
}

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

void SaveShot(Host& host, const char* name)
{
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (dir == nullptr || *dir == 0) {
        return;
    }
    CRect rc;
    ::GetWindowRect(host.hwnd(), &rc);
    orvane::test::DrawCanvas canvas(rc.Width(), rc.Height(), RGB(255, 255, 255));
    ::SendMessageW(host.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.hdc()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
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
        actual.push_back(TableRow(host.ribbon()));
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
// captions (level 2, 94); Clipboard's likewise (level 2, 129); then each collapses to its popup
// button, last first: Editing 37, Paragraph 55, Font 37, Clipboard 49. All collapsed need 199,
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
    "SSSM ----- SSSM MMM -- 142",  // 520: 508; Clipboard 129 -> 483
    "SSSM ----- SSSM C -- 142",    // 480: 468; Editing 37 -> 441
    "SSSM ----- C C -- 142",       // 440: 428; Paragraph 55 -> 402
    "SSSM C C C -- 142",           // 400: 388; Font 37 -> 279
    "SSSM C C C -- 142",           // 360
    "SSSM C C C -- 142",           // 320: 308
    "C C C C -- 142",              // 280: 268; Clipboard 49 -> 199
    "C C C C -- 0",                // 249: hidden
};

TEST(RibbonLayout, TheGroupsReduceAtTwentyWidthsAsTheRulesSay)
{
    CheckWidthTable(ThemeTable{6, kHomeRows});
    CheckWidthTable(ThemeTable{3, kHomeRows});
}

TEST(RibbonLayout, QuickAccessBelowMakesTheBarTallerAndBelowTheLeastWidthItIsHidden)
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
}

namespace {

void SendMouse(POINT pt, std::initializer_list<DWORD> buttons)
{
    ::SetCursorPos(pt.x, pt.y);
    std::vector<INPUT> inputs;
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    for (const DWORD flag : buttons) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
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
    SendMouse(at, {});
    Settle(80);
    SendMouse(at, {MOUSEEVENTF_LEFTDOWN});
    Settle(60);
    SendMouse(at, {MOUSEEVENTF_LEFTUP});
    return true;
}

// The frame's pictures: as WM_PRINT draws it (non-client, client, children) and as the window
// DC shows it.
std::unique_ptr<orvane::test::DrawCanvas> PrintFrame(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    auto canvas = std::make_unique<orvane::test::DrawCanvas>(rc.Width(), rc.Height(), RGB(1, 2, 3));
    ::SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas->hdc()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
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

TEST(RibbonCaption, TheRibbonDrawsTheFramesCaptionWithQuickAccessInIt)
{
    Host host(6, TRUE, 900);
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
    // The caption row printed is the caption row shown.
    int differences = 0;
    const int captionBottom = hook->GetCaptionHeight();
    for (int y = 0; y < captionBottom; ++y) {
        for (int x = 0; x < printed->Width(); ++x) {
            differences += printed->At(x, y) != shown->At(x, y) ? 1 : 0;
        }
    }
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
    SaveShot(host, "ribbon-caption-mode-theme6");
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
    SendMouse(from, {});
    Settle(80);
    SendMouse(from, {MOUSEEVENTF_LEFTDOWN});
    Settle(80);
    SendMouse(from + CPoint(30, 20), {});
    Settle(80);
    SendMouse(from + CPoint(60, 40), {});
    Settle(80);
    SendMouse(from + CPoint(60, 40), {MOUSEEVENTF_LEFTUP});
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
    int x = quick->GetAt(0)->GetRect().left;
    bool overflowed = false;
    int lastRight = x;
    for (int i = 0; i < quick->GetCount(); ++i) {
        CUTKControl* control = quick->GetAt(i);
        const bool fits = !overflowed && x + control->GetRect().Width() <= limit;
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
