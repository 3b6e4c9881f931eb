// The control panel in process, without the main frame: the resizing arithmetic as a table, the
// button memory with real buttons and a message log (an unchanged refresh sends nothing, more
// than fifty buttons never overrun the table), the real dialog 130 refreshed from command
// states, resized by its window, its step combo text and its tips, and its title in any script
// (the static's styles read as DrawText's format, an Arabic, Hebrew and Thai title drawn as the
// system draws it in a font that has it).
#include "player/core/playback/CommandStates.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/controlpanel/ChgCtlStatus.h"
#include "player/shell/controlpanel/ControlsDlg.h"
#include "player/shell/controlpanel/ControlsDlgLayout.h"
#include "player/shell/controlpanel/ScriptTextStatic.h"
#include "tests/support/ScriptInk.h"
#include "tests/toolkit/common/text/ScriptRunInk.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// ---- resizing arithmetic ----

struct ResizeCase {
    // Shown through SCOPED_TRACE, so a failing row is named by its case and not by a row number.
    const char* what;
    int windowWidth;
    int separatorOffset;
    int currentWidth;   // the width before the change (Init's width when equal)
    // Where the separator stands when the tested change arrives. It equals separatorOffset unless
    // the row goes through an intermediate width, as the 900 row does with 536.
    int separatorNow;
    int cx;
    int cy;
    // When false, Resize must refuse the change, and the three results after this field are not
    // compared.
    bool moves;
    // The whole change of width, cx less the current width: 900 - 700 = 200 in the first row.
    int dx;
    // The separator's part of dx. It is measured from the initial layout and not from the last
    // width: from 900 back to 701 the extra is 1, its half share comes out as 0, the separator
    // belongs at 436 again, and 436 - 536 gives -100.
    int h;
    // What is left of dx once h is taken, so h and rest add up to dx in each row, negative ones
    // included: -49 and -51 make -100. Rounding therefore loses no pixel between the two sides of
    // the separator.
    int rest;
};

TEST(ControlsDlgLayout, ResizeTable)
{
    // The quarter rows pin the rounding: 100 / 400 gives 0.25, so 2 extra pixels make 0.5 and move
    // the separator by 0, while 6 make 1.5 and move it by 1. An exact half goes down, and a change
    // to ordinary rounding would fail here.
    const ResizeCase cases[] = {
        // The separator starts past half the width: it moves by half the extra width.
        {"wider, ratio capped at half", 700, 436, 700, 436, 900, 66, true, 200, 100, 100},
        {"back to one pixel over", 700, 436, 900, 536, 701, 66, true, -199, -100, -99},
        // Narrower than at the start: the share is truncated toward zero (-49.5 gives -49).
        {"narrower than the start", 700, 436, 700, 436, 600, 66, true, -100, -49, -51},
        {"ratio a quarter", 400, 100, 400, 100, 500, 40, true, 100, 25, 75},
        {"rounding just below a half", 400, 100, 400, 100, 402, 40, true, 2, 0, 2},
        {"rounding from a half", 400, 100, 400, 100, 406, 40, true, 6, 1, 5},
        {"same width", 700, 436, 700, 436, 700, 66, false, 0, 0, 0},
        {"no width", 700, 436, 700, 436, 0, 66, false, 0, 0, 0},
        {"no height", 700, 436, 700, 436, 800, 0, false, 0, 0, 0},
        // A panel created with no width has no share to give: ratio 0, no division.
        {"zero initial width", 0, 0, 0, 0, 300, 40, true, 300, 0, 300},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh layout for each row, because Resize remembers the width it was last given and a
        // row must not start from its predecessor's.
        ControlsDlgLayout layout;
        layout.Init(c.windowWidth, 66, c.windowWidth, c.separatorOffset);
        // Brings the layout to the intermediate width first, so that the tested Resize starts from
        // there while its ratio still comes from Init. The shift of this step is of no interest,
        // but the step must succeed or the row would test the wrong change.
        if (c.currentWidth != c.windowWidth) {
            ControlsDlgShift ignored;
            ASSERT_TRUE(layout.Resize(c.currentWidth, 66, c.separatorOffset, &ignored));
        }
        ControlsDlgShift shift;
        ASSERT_EQ(c.moves, layout.Resize(c.cx, c.cy, c.separatorNow, &shift));
        if (c.moves) {
            EXPECT_EQ(c.dx, shift.dx);
            EXPECT_EQ(c.h, shift.h);
            EXPECT_EQ(c.rest, shift.rest);
            // An accepted change becomes the base for the next dx.
            EXPECT_EQ(c.cx, layout.CurrentWidth());
        }
    }
}

// Covers the two ways to have no usable ratio: Resize before Init reports no move, and a width of
// zero or less gives 0.0 instead of a division. An Init with zero width still counts as
// initialised, so a later resize works and leaves the separator where it is.
TEST(ControlsDlgLayout, NothingMovesBeforeInitAndZeroWidthGivesRatioZero)
{
    ControlsDlgLayout layout;
    ControlsDlgShift shift;
    EXPECT_FALSE(layout.IsInitialised());
    EXPECT_FALSE(layout.Resize(500, 40, 0, &shift));
    EXPECT_EQ(0.0, ControlsDlgLayout::Ratio(120, 0));
    EXPECT_EQ(0.0, ControlsDlgLayout::Ratio(120, -5));
    EXPECT_DOUBLE_EQ(0.25, ControlsDlgLayout::Ratio(100, 400));
    layout.Init(0, 0, 0, 50);
    EXPECT_TRUE(layout.IsInitialised());
    EXPECT_EQ(0.0, layout.RatioValue());
}

// ---- message log of real buttons ----

std::map<HWND, int>& SetImageLog()
{
    // Kept in a function static so that the window procedure, which gets no context pointer here,
    // and the tests reach the same counts. Entries stay from test to test, so a test calls
    // ClearLogs before it counts.
    static std::map<HWND, int> log;
    return log;
}

// Counts WM_SETTEXT by window, apart from the images, so that a refresh can be checked for either
// kind of message.
std::map<HWND, int>& SetTextLog()
{
    static std::map<HWND, int> log;
    return log;
}

// Counts the message and then passes it on, so the control still takes its icon or text and can be
// asked for it afterwards. A window's first message creates its entry at zero before the
// increment.
LRESULT CALLBACK LogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR)
{
    if (message == BM_SETIMAGE) {
        ++SetImageLog()[window];
    } else if (message == WM_SETTEXT) {
        ++SetTextLog()[window];
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// The procedure and the id 1 together identify the subclass, so Unlog must name the same pair.
// Logging a window twice does not count its messages twice, since the same pair is installed once.
void Log(HWND window) { ::SetWindowSubclass(window, LogProc, 1, 0); }
void Unlog(HWND window) { ::RemoveWindowSubclass(window, LogProc, 1); }

// Sums over all logged windows. Reading a single count with operator[] may add an entry of zero,
// which leaves this total as it was.
int TotalSetImage()
{
    int total = 0;
    for (const auto& entry : SetImageLog()) {
        total += entry.second;
    }
    return total;
}

void ClearLogs()
{
    SetImageLog().clear();
    SetTextLog().clear();
}

// A plain top-level window for the controls under test.
HWND MakeHost(int width, int height)
{
    // A window class can be registered only once under its name in a process, and several tests
    // ask for a host.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"ControlsDlgTestHost";
        ::RegisterClassW(&wc);
        registered = true;
    }
    // Created without WS_VISIBLE, so the host stays hidden until a test shows it. Its children
    // count as invisible for IsWindowVisible until then, whatever their own style says.
    return ::CreateWindowExW(0, L"ControlsDlgTestHost", L"panel test",
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, width, height,
                             nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// Creates real buttons on a host and logs each from its creation. It takes the logging off again
// but does not destroy the buttons: they go with the host. The tests therefore keep it in an inner
// block, so that its destructor runs while the windows still exist.
class Buttons {
public:
    Buttons(HWND host, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Laid out twenty to a row on a grid of 22 pixels: button 25 stands at x = 5 * 22 =
            // 110, y = 22. For a child window the menu argument carries the control id, here 100 +
            // i. BS_ICON makes the button show the image it is sent.
            HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_ICON,
                                            (i % 20) * 22, (i / 20) * 22, 20, 20, host,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                            nullptr, nullptr);
            Log(button);
            m_buttons.push_back(button);
        }
    }
    ~Buttons()
    {
        for (HWND button : m_buttons) {
            Unlog(button);
        }
    }
    HWND operator[](size_t i) const { return m_buttons[i]; }
    size_t size() const { return m_buttons.size(); }

private:
    std::vector<HWND> m_buttons;
};

// Three refreshes of the same eleven buttons: the first sets them all, the second repeats it and
// must stay silent, the third changes one enable state and one icon. SetStatus returns whether it
// had to touch the button.
TEST(ChgCtlStatus, TouchesAButtonOnlyWhenItsStateOrIconChanges)
{
    HWND host = MakeHost(500, 200);
    ASSERT_NE(host, nullptr);
    {
        Buttons buttons(host, 11);
        // System icons loaded with a null instance are shared, so nothing here destroys them.
        HICON play = ::LoadIconW(nullptr, IDI_INFORMATION);
        HICON pause = ::LoadIconW(nullptr, IDI_WARNING);
        ChgCtlStatus status;
        ClearLogs();
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(status.SetStatus(buttons[i], i % 2 == 0, play));
        }
        EXPECT_EQ(11, TotalSetImage()) << "the first refresh sets every button";
        EXPECT_EQ(11, status.Count());
        EXPECT_FALSE(::IsWindowEnabled(buttons[1]));

        ClearLogs();
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FALSE(status.SetStatus(buttons[i], i % 2 == 0, play));
        }
        EXPECT_EQ(0, TotalSetImage()) << "an unchanged refresh sends nothing";

        ClearLogs();
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Button 1 was disabled by the odd-index rule and becomes enabled; button 4 stays
            // enabled and only its icon differs. The other nine get the values they had, which is
            // why two images are expected.
            const bool enable = i == 1 ? true : i % 2 == 0;
            status.SetStatus(buttons[i], enable, i == 4 ? pause : play);
        }
        EXPECT_EQ(2, TotalSetImage());
        EXPECT_EQ(1, SetImageLog()[buttons[1]]) << "enable state changed";
        EXPECT_EQ(1, SetImageLog()[buttons[4]]) << "icon changed";
        EXPECT_TRUE(::IsWindowEnabled(buttons[1]));
        // Asks the button itself, so the check covers what it shows and not only that a message
        // was sent.
        EXPECT_EQ(reinterpret_cast<LRESULT>(pause),
                  ::SendMessageW(buttons[4], BM_GETIMAGE, IMAGE_ICON, 0));
        EXPECT_EQ(11, status.Count()) << "known buttons are found, not added again";
    }
    ::DestroyWindow(host);
}

TEST(ChgCtlStatus, ButtonsBeyondFiftyAreSetEveryTimeAndTheTableHoldsFifty)
{
    HWND host = MakeHost(500, 200);
    ASSERT_NE(host, nullptr);
    {
        Buttons buttons(host, 56);
        HICON icon = ::LoadIconW(nullptr, IDI_INFORMATION);
        // The table sits between two guards: a write past its end would show in the second.
        struct Guarded {
            unsigned before = 0xA5A5A5A5u;
            ChgCtlStatus status;
            unsigned after = 0x5A5A5A5Au;
        } guarded;
        for (int round = 0; round < 3; ++round) {
            ClearLogs();
            for (size_t i = 0; i < buttons.size(); ++i) {
                guarded.status.SetStatus(buttons[i], TRUE, icon);
            }
            SCOPED_TRACE(round);
            // The first round knows no button and sets all 56. Afterwards the 50 remembered ones
            // are unchanged and skipped, and the 6 that found no room are set again: 56 - 50 = 6.
            EXPECT_EQ(round == 0 ? 56 : 6, TotalSetImage());
            for (size_t i = 50; i < buttons.size(); ++i) {
                EXPECT_EQ(1, SetImageLog()[buttons[i]]) << "button " << i << " is set each time";
            }
        }
        EXPECT_EQ(ChgCtlStatus::kMaxEntries, guarded.status.Count());
        EXPECT_EQ(0xA5A5A5A5u, guarded.before);
        EXPECT_EQ(0x5A5A5A5Au, guarded.after);
    }
    ::DestroyWindow(host);
}

// ---- the real panel without a frame ----

class FakeView : public IPlayerView {
public:
    // Empty bodies are enough: the panel needs a main view to be registered before it updates its
    // buttons, and these tests do not look at what the view is told.
    void ApplyVideoViewMode() override {}
    void OnVideoOnlyCamera() override {}
    void OnVideoOnlyScreen() override {}
    void OnVideoCameraUp() override {}
    void OnVideoCameraLeft() override {}
};

// Handles what is waiting and returns when the queue is empty. The limit of 200 keeps a window
// that goes on posting messages from holding the test for ever; it is tested before PeekMessage,
// so no message is taken out and then dropped.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Gives a child's rectangle in the dialog's client coordinates, so that positions before and after
// a resize compare directly wherever the host stands on the screen. The RECT is mapped as its two
// corner points.
RECT ChildRect(HWND dialog, int id)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Each test gets a real panel on a shown host, with a registered view and all command flags off.
// The view and the flags are global, so they are set before the panel is created, whose first
// refresh then sees a known state.
class PanelFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_host = MakeHost(900, 200);
        ASSERT_NE(m_host, nullptr);
        SetMainView(&m_view);
        // The flags outlive a test, and some tests switch a few on; clearing them here makes the
        // order of the tests irrelevant.
        for (DWORD& flag : TheCommandStates().flags) {
            flag = 0;
        }
        ASSERT_TRUE(m_panel.Create(130, CWnd::FromHandle(m_host)));
        m_panel.ShowWindow(SW_SHOW);
        ::ShowWindow(m_host, SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when the panel may have no window.
        // The panel goes first, while its view and its host window still exist.
        if (m_panel.m_hWnd != nullptr) {
            m_panel.DestroyWindow();
        }
        // The view is a member of the fixture, so its registration is withdrawn before the fixture
        // ends.
        SetMainView(nullptr);
        ::DestroyWindow(m_host);
    }

    HWND m_host = nullptr;
    FakeView m_view;
    PlayerState m_state;
    // Constructed from m_state, which must stay declared above it: members are initialised in the
    // order of their declaration and destroyed in the reverse one.
    ControlsDlg m_panel{m_state};
};

TEST_F(PanelFixture, SetUpAsTheTemplateAsks)
{
    HWND slider = ::GetDlgItem(m_panel.m_hWnd, IDC_PANEL_SLIDER);
    EXPECT_EQ(0, ::SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(240, ::SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ(24, ::SendMessageW(slider, TBM_GETPAGESIZE, 0, 0));
    EXPECT_EQ(1, ::SendMessageW(slider, TBM_GETLINESIZE, 0, 0));
    EXPECT_TRUE(::GetWindowLongW(slider, GWL_STYLE) & TBS_DOWNISLEFT);
    EXPECT_FALSE(::IsWindowEnabled(slider)) << "nothing open: no length";
    // The host and the panel are shown in SetUp, so a false here comes from the control itself and
    // not from a hidden parent.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_panel.m_hWnd, IDC_PANEL_DEBUG)));
    wchar_t text[64] = {};
    ::GetDlgItemTextW(m_panel.m_hWnd, IDC_PANEL_TIME, text, 64);
    EXPECT_STREQ(L"0.0 / 0.0", text);
    ::GetDlgItemTextW(m_panel.m_hWnd, IDC_PANEL_TITLE, text, 64);
    EXPECT_STREQ(L"No files opened", text);
    ::GetDlgItemTextW(m_panel.m_hWnd, IDC_PANEL_AUDIO, text, 64);
    EXPECT_STREQ(L"", text) << "no format lines without a presentation";
    // The face and weight are read from the font the control really holds, so they show what it
    // draws with and not just what a template names.
    LOGFONTW title{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendDlgItemMessageW(m_panel.m_hWnd, IDC_PANEL_TITLE,
                                                                WM_GETFONT, 0, 0)),
                 sizeof title, &title);
    EXPECT_STREQ(L"Microsoft Sans Serif", title.lfFaceName);
    EXPECT_EQ(FW_NORMAL, title.lfWeight);
    LOGFONTW time{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendDlgItemMessageW(m_panel.m_hWnd, IDC_PANEL_TIME,
                                                                WM_GETFONT, 0, 0)),
                 sizeof time, &time);
    EXPECT_EQ(FW_MEDIUM, time.lfWeight);
    EXPECT_EQ(11, m_panel.ButtonsTouched()) << "the first refresh sets every button";
}

TEST_F(PanelFixture, AnUnchangedRefreshSendsNoImageAndNoText)
{
    // The controls whose text is watched through WM_SETTEXT; the buttons below are watched for
    // their images.
    const int ids[] = {IDC_PANEL_TIME, IDC_PANEL_TITLE, IDC_PANEL_AUDIO, IDC_PANEL_VIDEO,
                       IDC_PANEL_STATUS};
    for (int id : ControlsDlg::kButtonIds) {
        Log(::GetDlgItem(m_panel.m_hWnd, id));
    }
    for (int id : ids) {
        Log(::GetDlgItem(m_panel.m_hWnd, id));
    }
    ClearLogs();
    m_panel.Refresh();
    // A second refresh, so that a value alternating between two calls would show as well.
    m_panel.Refresh();
    EXPECT_EQ(0, TotalSetImage());
    int texts = 0;
    for (const auto& entry : SetTextLog()) {
        texts += entry.second;
    }
    EXPECT_EQ(0, texts);

    // Stop and pause become possible: exactly those two buttons change, once.
    TheCommandStates().flags[kCmdStop] = 1;
    TheCommandStates().flags[kCmdPause] = 1;
    ClearLogs();
    m_panel.Refresh();
    // The repeat shows that the new states were remembered: the total stays at two instead of
    // becoming four.
    m_panel.Refresh();
    EXPECT_EQ(2, TotalSetImage());
    EXPECT_EQ(1, SetImageLog()[::GetDlgItem(m_panel.m_hWnd, IDC_BUTTON_STOP)]);
    EXPECT_EQ(1, SetImageLog()[::GetDlgItem(m_panel.m_hWnd, IDC_BUTTON_PAUSE)]);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_panel.m_hWnd, IDC_BUTTON_STOP)));
    // The play flag is still zero, so its button must not be enabled along with the others.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_panel.m_hWnd, IDC_BUTTON_PLAY)));

    for (int id : ControlsDlg::kButtonIds) {
        Unlog(::GetDlgItem(m_panel.m_hWnd, id));
    }
    for (int id : ids) {
        Unlog(::GetDlgItem(m_panel.m_hWnd, id));
    }
}

TEST_F(PanelFixture, WithoutAViewOnlyTheTimeAndSliderFollow)
{
    SetMainView(nullptr);
    // With a view this flag would enable the play button at the next refresh. The button staying
    // disabled, together with the unchanged count, shows that the refresh left the buttons alone.
    TheCommandStates().flags[kCmdPlay] = 1;
    const int before = m_panel.ButtonsTouched();
    m_panel.Refresh();
    EXPECT_EQ(before, m_panel.ButtonsTouched());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_panel.m_hWnd, IDC_BUTTON_PLAY)));
}

TEST_F(PanelFixture, WideningMovesTheSeparatorByAtMostHalfAndTheTimeByAll)
{
    RECT panel{};
    ::GetClientRect(m_panel.m_hWnd, &panel);
    const RECT slider0 = ChildRect(m_panel.m_hWnd, IDC_PANEL_SLIDER);
    const RECT separator0 = ChildRect(m_panel.m_hWnd, IDC_PANEL_SEPARATOR);
    const RECT time0 = ChildRect(m_panel.m_hWnd, IDC_PANEL_TIME);
    const RECT title0 = ChildRect(m_panel.m_hWnd, IDC_PANEL_TITLE);
    const RECT play0 = ChildRect(m_panel.m_hWnd, IDC_BUTTON_PLAY);
    const RECT toStart0 = ChildRect(m_panel.m_hWnd, IDC_BUTTON_TOSTART);
    const RECT combo0 = ChildRect(m_panel.m_hWnd, IDC_PANEL_STEP_COMBO);
    const int extra = 200;
    // Only the size changes: SWP_NOMOVE makes the two zeros for the position be ignored. The panel
    // lays its controls out in answer to the new size, with no call from the test.
    m_panel.SetWindowPos(nullptr, 0, 0, panel.right + extra, panel.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const RECT separator1 = ChildRect(m_panel.m_hWnd, IDC_PANEL_SEPARATOR);
    const int h = separator1.left - separator0.left;
    // The separator starts past half the panel's width, so the share is capped at half.
    EXPECT_EQ(extra / 2, h);
    // The slider takes up the separator's shift by growing: its right edge moves by h and its left
    // edge stays.
    EXPECT_EQ(slider0.right + h, ChildRect(m_panel.m_hWnd, IDC_PANEL_SLIDER).right);
    EXPECT_EQ(slider0.left, ChildRect(m_panel.m_hWnd, IDC_PANEL_SLIDER).left);
    EXPECT_EQ(play0.left + h, ChildRect(m_panel.m_hWnd, IDC_BUTTON_PLAY).left);
    EXPECT_EQ(time0.left + extra, ChildRect(m_panel.m_hWnd, IDC_PANEL_TIME).left);
    const RECT title1 = ChildRect(m_panel.m_hWnd, IDC_PANEL_TITLE);
    // The title begins after the separator and reaches towards the far side, so its left edge
    // moves by 100 and its right edge by 200: it becomes 100 pixels wider.
    EXPECT_EQ(title0.left + h, title1.left);
    EXPECT_EQ(title0.right + extra, title1.right);
    // The navigation button and the step combo keep their places whatever the width.
    EXPECT_EQ(toStart0.left, ChildRect(m_panel.m_hWnd, IDC_BUTTON_TOSTART).left);
    EXPECT_EQ(combo0.left, ChildRect(m_panel.m_hWnd, IDC_PANEL_STEP_COMBO).left);

    // Back to the first width: everything returns to where it started.
    m_panel.SetWindowPos(nullptr, 0, 0, panel.right, panel.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(separator0.left, ChildRect(m_panel.m_hWnd, IDC_PANEL_SEPARATOR).left);
    EXPECT_EQ(slider0.right, ChildRect(m_panel.m_hWnd, IDC_PANEL_SLIDER).right);
    EXPECT_EQ(time0.left, ChildRect(m_panel.m_hWnd, IDC_PANEL_TIME).left);
}

TEST_F(PanelFixture, StepComboTextByOffset)
{
    HWND combo = ::GetDlgItem(m_panel.m_hWnd, IDC_PANEL_STEP_COMBO);
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    ASSERT_GT(count, 2) << "the steps and the editor entry";
    ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
    wchar_t first[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    wchar_t second[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(second));
    // The offset counts from the selected entry, here index 1: 0 reads entry 1 and -1 reads entry
    // 0. An offset of -2 leads to index -1, and count leads to 1 + count, past the last entry;
    // both give an empty text instead of a failed read.
    EXPECT_EQ(std::wstring(second), m_panel.GetStepComboText(0));
    EXPECT_EQ(std::wstring(first), m_panel.GetStepComboText(-1));
    EXPECT_EQ(L"", m_panel.GetStepComboText(-2));
    EXPECT_EQ(L"", m_panel.GetStepComboText(count));
}

// ---- tips ----

TEST(ControlsDlgTips, EachControlNamesItsCommand)
{
    // Buttons give the command they stand for. The step combo and the title give their own ids,
    // and the slider gives 0, as does a control id of 0.
    const struct {
        UINT control;
        UINT command;
    } table[] = {
        {IDC_BUTTON_PLAY, ID_PLAY_PLAY},
        {IDC_BUTTON_SPEED_MORE, ID_PLAY_SPEED_MORE},
        {IDC_BUTTON_SPEED_LESS, ID_PLAY_SPEED_LESS},
        {IDC_BUTTON_STOP, ID_PLAY_STOP},
        {IDC_BUTTON_PAUSE, ID_PLAY_PAUSE},
        {IDC_BUTTON_TOSTART, ID_PLAY_GO_TOSTART},
        {IDC_BUTTON_TOLEFT, ID_PLAY_GO_TOLEFT},
        {IDC_BUTTON_TORIGHT, ID_PLAY_GO_TORIGHT},
        {IDC_BUTTON_TOEND, ID_PLAY_GO_TOEND},
        {IDC_BUTTON_FRAME_L, ID_PLAY_GO_TOLEFT_FRAME},
        {IDC_BUTTON_FRAME_R, ID_PLAY_GO_TORIGHT_FRAME},
        {IDC_PANEL_STEP_COMBO, IDC_PANEL_STEP_COMBO},
        {IDC_PANEL_SLIDER, 0},
        {0, 0},
        {IDC_PANEL_TITLE, IDC_PANEL_TITLE},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.command, ControlsDlg::ToolTipCommand(row.control)) << row.control;
    }
}

TEST(ControlsDlgTips, ALongTipKeepsRoomForTheTerminator)
{
    struct Request {
        // The guard follows the text directly, both being arrays of wchar_t, so a terminator
        // written at index 80 would land on guard[0].
        wchar_t text[80];
        wchar_t guard[4];
    } request;
    // Filled beforehand so that the terminator found at index 79 must have been written by the
    // copy.
    for (wchar_t& c : request.text) {
        c = L'#';
    }
    for (wchar_t& c : request.guard) {
        c = L'G';
    }
    const std::wstring longTip(120, L'x');
    ControlsDlg::CopyTipText(longTip, request.text, 80);
    EXPECT_EQ(L'\0', request.text[79]);
    EXPECT_EQ(std::wstring(79, L'x'), std::wstring(request.text));
    EXPECT_EQ(L'G', request.guard[0]);

    // The longest text that fits whole: 79 characters and the terminator fill the 80 exactly.
    ControlsDlg::CopyTipText(std::wstring(79, L'y'), request.text, 80);
    EXPECT_EQ(std::wstring(79, L'y'), std::wstring(request.text));
    // A short text over a longer one: without its own terminator the rest of the y's would still
    // follow.
    ControlsDlg::CopyTipText(L"Play (Space)", request.text, 80);
    EXPECT_STREQ(L"Play (Space)", request.text);
}

// A static's styles give the format the system's static draws its text with.
TEST(ScriptTextStatic, TheStylesGiveDrawTextsFormat)
{
    // The static's type is one value in the low bits of the style, while the others are flags
    // added to it. An ellipsis or SS_CENTERIMAGE turns word breaking into a single line, and
    // SS_SIMPLE takes neither tabs nor an ellipsis, even with SS_ENDELLIPSIS set.
    const struct {
        DWORD style;
        UINT format;
    } cases[] = {
        {SS_LEFT, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK},
        {SS_CENTER, DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK},
        {SS_RIGHT | SS_NOPREFIX, DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX},
        {SS_LEFTNOWORDWRAP, DT_LEFT | DT_EXPANDTABS},
        {SS_SIMPLE | SS_ENDELLIPSIS, DT_LEFT | DT_SINGLELINE},
        {SS_CENTER | SS_CENTERIMAGE, DT_CENTER | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER},
        {SS_LEFT | SS_ENDELLIPSIS, DT_LEFT | DT_EXPANDTABS | DT_SINGLELINE | DT_END_ELLIPSIS},
        {SS_LEFT | SS_PATHELLIPSIS, DT_LEFT | DT_EXPANDTABS | DT_SINGLELINE | DT_PATH_ELLIPSIS},
        {SS_LEFT | SS_WORDELLIPSIS, DT_LEFT | DT_EXPANDTABS | DT_SINGLELINE | DT_WORD_ELLIPSIS},
        {SS_LEFT | SS_EDITCONTROL, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_EDITCONTROL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format, ScriptTextStatic::TextFormat(c.style)) << std::hex << c.style;
    }
}

// The title shows a presentation's name in any script as the system draws it in the font the
// set-up links for the script (the title's own face has none of them), never as boxes.
TEST_F(PanelFixture, TheTitleShowsANameInAnyScript)
{
    const struct {
        const char* what;
        std::wstring name;
        const wchar_t* face;
    } names[] = {
        {"Arabic", L"\x0645\x062D\x0627\x0636\x0631\x0629 \x0627\x0644\x062E\x0637\x0648\x0637",
         L"Noto Sans Arabic UI"},
        {"Hebrew", L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD", L"DejaVu Sans"},
        {"Thai", L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35\x0E04\x0E23\x0E31\x0E1A",
         L"Noto Sans Thai UI"},
    };
    HWND title = ::GetDlgItem(m_panel.m_hWnd, IDC_PANEL_TITLE);
    ASSERT_NE(title, nullptr);
    // The title's own font supplies the reference's properties; only the face is replaced by the
    // one that has the script.
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(title, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    RECT client{};
    ::GetClientRect(title, &client);
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        ::SetWindowTextW(title, n.name.c_str());
        // The control paints itself into the given device context, so the pixels do not depend on
        // the window being uncovered on the screen.
        const std::vector<DWORD> pixels =
            orvane::test::DrawnPixels(client.right, client.bottom, [&](HDC dc) {
                ::SendMessageW(title, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            });
        const orvane::test::InkPicture drawn =
            orvane::test::InkOf(pixels, client.right, client.bottom);
        const orvane::test::InkPicture reference = orvane::test::ScriptRunInk(font, n.face, n.name);
        // A reference with next to no ink would be found in almost any picture, so the comparison
        // below would prove nothing.
        ASSERT_GT(reference.Count(), 10);
        orvane::test::InkMatch where;
        EXPECT_TRUE(orvane::test::HoldsInk(drawn, reference, &where))
            << "the title differs in " << where.differing << " of " << reference.Count()
            << " pixels from its drawing in a face that has the script";
        // U+0378 is an unassigned code point, so drawing it yields the sign a font shows for a
        // missing glyph. The count is tested first, because a font may draw nothing for it, and an
        // empty picture is no evidence of a box.
        const orvane::test::InkPicture box = orvane::test::ReferenceInk(font, L"Tahoma", L"\x0378");
        EXPECT_FALSE(box.Count() > 0 && orvane::test::HoldsInk(drawn, box, nullptr))
            << "a missing glyph's box";
    }
}

}  // namespace
