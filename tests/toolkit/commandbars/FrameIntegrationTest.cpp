// The frame integration on the host built like the player's main frame: TrackPopupMenu's modal
// loop answering the clicked command (real clicks sent while it runs), a click outside, a quit
// message that ends it and reaches the application's loop, the frame messages that close open
// popups and those that leave them, and the frame's layout of its bars and view.
#include "tests/toolkit/commandbars/BarsFrameHost.h"
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/RealInput.h"

#include "platform/framework/window/CWinThread.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using frametest::Pump;
using frametest::Settle;

void MouseAt(POINT pt, DWORD flags)
{
    ::SetCursorPos(pt.x, pt.y);
    // The buttons ride on the move's own event.
    INPUT input = orvane::test::realinput::MoveInput(pt);
    input.mi.dwFlags |= flags;
    orvane::test::realinput::Send({input});
}

// Steps run one per timer tick while the modal loop runs: the loop dispatches the thread's
// timer like any other message.
std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;
UINT_PTR g_timer = 0;

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_nextStep < g_steps.size()) {
        g_steps[g_nextStep++]();
    }
}

void RunSteps(std::vector<std::function<void()>> steps)
{
    // A last step closes whatever is still open, so a missed click fails the test instead of
    // leaving the loop waiting.
    steps.push_back([] {});
    steps.push_back([] { GetThreadMouseManager()->SendTrackLost(); });
    g_steps = std::move(steps);
    g_nextStep = 0;
    g_timer = ::SetTimer(nullptr, 0, 120, StepTimer);
}

void StopSteps()
{
    if (g_timer != 0) {
        ::KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
    g_steps.clear();
}

constexpr UINT kOne = 33001;
constexpr UINT kTwo = 33002;

class FrameIntegration : public ::testing::Test {
protected:
    void SetUp() override
    {
        MouseAt(POINT{1000, 900}, 0);
        host = std::make_unique<CBarsManagedFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{80, 80, 680, 440}));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        Settle();
        bars = host->GetCommandBars();
        ASSERT_NE(bars, nullptr);
        // The host takes every command in OnCommand, which the command-UI update cannot see:
        // with the default switch its items would all show disabled and ignore clicks.
        bars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        popup = CUTKPopupBar::CreatePopupBar(bars);
        ASSERT_NE(popup, nullptr);
        CUTKControl* one = popup->GetControls()->Add(utkControlButton, static_cast<int>(kOne));
        CUTKControl* two = popup->GetControls()->Add(utkControlButton, static_cast<int>(kTwo));
        ASSERT_TRUE(one != nullptr && two != nullptr);
        one->SetCaption(L"&One");
        two->SetCaption(L"&Two");
    }
    void TearDown() override
    {
        StopSteps();
        GetThreadMouseManager()->SendTrackLost();
        if (popup != nullptr) {
            popup->InternalRelease();
        }
        if (host && host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        Settle(50);
        host.reset();
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    POINT CentreOf(int index) const
    {
        CRect rc = popup->GetControl(index)->GetRect();
        popup->ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    UINT Track(UINT flags)
    {
        CRect rc;
        host->GetWindowRect(&rc);
        return CUTKCommandBars::TrackPopupMenu(popup, flags, rc.left + 100, rc.top + 120, host.get());
    }
    std::function<void()> Press(std::function<POINT()> where)
    {
        return [where] { MouseAt(where(), MOUSEEVENTF_LEFTDOWN); };
    }
    std::function<void()> Hover(std::function<POINT()> where)
    {
        return [where] { MouseAt(where(), 0); };
    }
    std::function<void()> Release(std::function<POINT()> where)
    {
        return [where] { MouseAt(where(), MOUSEEVENTF_LEFTUP); };
    }

    std::unique_ptr<CBarsManagedFrame> host;
    CUTKCommandBars* bars = nullptr;
    CUTKPopupBar* popup = nullptr;
};

TEST_F(FrameIntegration, ReturnCommandAnswersTheClickedItemWithoutRunningIt)
{
    RunSteps({Hover([&] { return CentreOf(1); }), Hover([&] { return CentreOf(1); }),
              Press([&] { return CentreOf(1); }), Release([&] { return CentreOf(1); })});
    EXPECT_EQ(Track(TPM_RETURNCMD), kTwo);
    StopSteps();
    Settle();
    EXPECT_FALSE(popup->IsTrackingMode());
    EXPECT_TRUE(popup->GetSafeHwnd() == nullptr || !popup->IsWindowVisible());
    EXPECT_TRUE(host->m_commands.empty());
}

TEST_F(FrameIntegration, AClickOutsideAnswersZero)
{
    auto outside = [&] {
        CRect rc;
        host->GetWindowRect(&rc);
        return POINT{rc.right - 30, rc.bottom - 30};
    };
    RunSteps({[] {}, Press(outside), Release(outside)});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    StopSteps();
    Settle();
    EXPECT_FALSE(popup->IsTrackingMode());
    EXPECT_TRUE(host->m_commands.empty());
}

TEST_F(FrameIntegration, WithoutReturnCommandTheItemRunsAndTheAnswerIsOne)
{
    RunSteps({Hover([&] { return CentreOf(0); }), Hover([&] { return CentreOf(0); }),
              Press([&] { return CentreOf(0); }), Release([&] { return CentreOf(0); })});
    EXPECT_EQ(Track(0), 1u);
    StopSteps();
    Settle();
    EXPECT_EQ(host->m_commands, std::vector<UINT>{kOne});
}

// An item whose command nobody handles is disabled by the update: its click chooses nothing and
// the menu stays open until it is closed.
TEST_F(FrameIntegration, AnItemWithoutAHandlerIsDisabledAndItsClickChoosesNothing)
{
    bars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = TRUE;
    BOOL enabled = TRUE;
    BOOL openAfterClick = FALSE;
    RunSteps({Hover([&] { return CentreOf(1); }), Press([&] { return CentreOf(1); }),
              Release([&] { return CentreOf(1); }), [&] {
                  enabled = popup->GetControl(1)->GetEnabled();
                  openAfterClick = popup->IsTrackingMode() != 0;
              }});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    StopSteps();
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(openAfterClick);
    EXPECT_TRUE(host->m_commands.empty());
}

TEST_F(FrameIntegration, AQuitMessageEndsTrackingAndReachesTheApplicationsLoop)
{
    BOOL openWhenQuit = FALSE;
    RunSteps({[] {}, [&] {
                  openWhenQuit = popup->IsTrackingMode() != 0;
                  ::PostQuitMessage(7);
              }});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    StopSteps();
    EXPECT_TRUE(openWhenQuit);
    EXPECT_FALSE(popup->IsTrackingMode());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(FrameIntegration, TrackingFailsForNoPopup)
{
    EXPECT_EQ(CUTKCommandBars::TrackPopupMenu(nullptr, TPM_RETURNCMD, 10, 10, host.get()), 0u);
}

// Frame messages while a popup is open: which close it.
struct FrameMessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    BOOL customizing;
    BOOL staysOpen;
};

TEST_F(FrameIntegration, FrameMessagesThatClosePopups)
{
    const FrameMessageCase cases[] = {
        {"menu key", WM_SYSCOMMAND, SC_KEYMENU, FALSE, TRUE},
        {"restore", WM_SYSCOMMAND, SC_RESTORE, FALSE, FALSE},
        {"move", WM_SYSCOMMAND, SC_MOVE, FALSE, FALSE},
        {"restore while customising", WM_SYSCOMMAND, SC_RESTORE, TRUE, TRUE},
        {"a code with a zero low word", WM_SYSCOMMAND, 0x10000, FALSE, TRUE},
        {"cancel mode", WM_CANCELMODE, 0, FALSE, FALSE},
        {"another application activated", WM_ACTIVATEAPP, 0, FALSE, FALSE},
        {"this application activated", WM_ACTIVATEAPP, 1, FALSE, TRUE},
    };
    for (const FrameMessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        BOOL open = FALSE;
        BOOL handled = TRUE;
        RunSteps({[] {}, [&] {
                      bars->SetCustomizeMode(c.customizing);
                      LRESULT result = 0;
                      handled = bars->OnFrameWndMsg(c.message, c.wParam, 0, &result);
                      open = popup->IsTrackingMode() != 0;
                      bars->SetCustomizeMode(FALSE);
                      GetThreadMouseManager()->SendTrackLost();
                  }});
        EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
        StopSteps();
        EXPECT_FALSE(handled);
        EXPECT_EQ(open, c.staysOpen);
        Settle(50);
    }
}

CRect ClientRectOf(CWnd* child, CWnd* frame)
{
    CRect rc;
    child->GetWindowRect(&rc);
    frame->ScreenToClient(&rc);
    return rc;
}

// The frame's layout: a row for the menu bar, one for the fixed toolbar, one for the second
// toolbar, the panel's dialog bar at the bottom and the view in the rest, at two sizes.
TEST(FrameLayout, RowsForTheBarsAndTheViewInTheRest)
{
    CBarsManagedFrame host;
    CBarsManagedFrame::Options options;
    options.dialogBar = TRUE;
    ASSERT_TRUE(host.CreateHost(RECT{60, 60, 700, 500}, options));
    host.ShowWindow(SW_SHOWNA);
    const SIZE sizes[] = {{640, 440}, {820, 360}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(size.cx);
        host.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Settle();
        host.Idle();
        Settle();
        CRect client;
        host.GetClientRect(&client);
        const CRect menu = ClientRectOf(host.m_pMenuBar, &host);
        const CRect tools = ClientRectOf(host.m_pToolBar, &host);
        const CRect second = ClientRectOf(host.m_pSecondBar, &host);
        const CRect panel = ClientRectOf(host.m_pDialogBar, &host);
        const CRect view = ClientRectOf(&host.m_view, &host);
        EXPECT_EQ(menu.top, 0);
        EXPECT_GT(menu.Height(), 0);
        EXPECT_GE(tools.top, menu.bottom);
        EXPECT_GE(second.top, tools.bottom);
        EXPECT_EQ(panel.bottom, client.bottom);
        EXPECT_GE(view.top, second.bottom);
        EXPECT_EQ(view.bottom, panel.top);
        EXPECT_EQ(view.left, 0);
        EXPECT_EQ(view.right, client.right);
        // Nothing but the dock rows lies between the top and the view.
        EXPECT_LT(view.top - second.bottom, 8);
    }
    host.DestroyWindow();
    Settle(50);
}

// Bars made one by one on a hidden frame, with no layout asked for before it shows: the frame
// shown by either call has its bars and view where a layout of the shown frame puts them, and
// the menu's room gone.
TEST(FrameLayout, AFrameBuiltHiddenIsLaidOutBeforeItShows)
{
    struct Case {
        const char* name;
        bool setWindowPos;
    };
    const Case cases[] = {{"ShowWindow", false}, {"SetWindowPos", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* host = new CBarsManagedFrame;
        host->m_bDeleteOnDestroy = TRUE;
        ASSERT_TRUE(host->Create(nullptr, L"Hidden build",
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                 CRect(60, 60, 700, 500), nullptr, MAKEINTRESOURCEW(128)));
        ASSERT_TRUE(host->m_view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                                          CRect(0, 0, 10, 10), host, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(host->InitCommandBars());
        host->m_pMenuBar = host->GetCommandBars()->SetMenu(L"Menu Bar", 128);
        ASSERT_NE(host->m_pMenuBar, nullptr);
        host->m_pToolBar = host->GetCommandBars()->Add(L"Standard", utkBarTop);
        ASSERT_NE(host->m_pToolBar, nullptr);
        ASSERT_TRUE(host->m_pToolBar->LoadToolBar(128));
        ASSERT_TRUE(host->CreateDialogBar());
        EXPECT_EQ(::GetMenu(host->GetSafeHwnd()), nullptr);
        if (c.setWindowPos) {
            host->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                   SWP_SHOWWINDOW);
        } else {
            host->ShowWindow(SW_SHOWNA);
        }
        CWnd* windows[] = {host->m_pMenuBar, host->m_pToolBar, host->m_pDialogBar, &host->m_view};
        std::vector<CRect> shown;
        for (CWnd* window : windows) {
            shown.push_back(ClientRectOf(window, host));
        }
        host->RecalcLayout();
        CRect client;
        host->GetClientRect(&client);
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown[i], ClientRectOf(windows[i], host));
            EXPECT_FALSE(shown[i].IsRectEmpty());
        }
        EXPECT_EQ(shown[2].bottom, client.bottom);
        EXPECT_EQ(shown[3].bottom, shown[2].top);
        host->DestroyWindow();
        Settle(50);
    }
}

} // namespace
