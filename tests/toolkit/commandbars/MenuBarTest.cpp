// The menu bar on a host frame with real input (SendInput) under Xvfb: the frame's menu taken
// away and given back, a click on "View" opening its popup below, hover moving the hot item and
// opening "Video" after the hover delay, a click on an item sending its command once and
// closing, a click outside closing and one on a trusted window not.
#include "tests/toolkit/commandbars/BarsHostFrame.h"

#include "platform/framework/frame/CMDIFrameWnd.h"
#include "player/core/program/PlayerResource.h"
#include "tests/toolkit/common/RealInput.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenus.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace realinput = orvane::test::realinput;
using realinput::MoveTo;

// Pumps until the condition holds; FALSE when it does not within the limit (a failure limit,
// not a measurement).
BOOL WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000)
{
    // The condition is tested before the clock, so one that already holds returns at once without
    // pumping. The elapsed time is an unsigned difference, which stays right when the tick count
    // wraps past zero.
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > limitMs) {
            return FALSE;
        }
        // The windows under test live on this thread, so the state the condition reads changes as
        // their messages are dispatched here. The wait that follows sleeps up to 10 ms, or less
        // when input arrives, to keep the loop from spinning.
        CBarsHostFrame::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return TRUE;
}

// Unlike WaitFor this has no condition and runs for about 100 ms whatever happens. That suits
// checks that something does not happen, such as a command arriving twice.
void Settle()
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 100) {
        CBarsHostFrame::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// A click with time between its events for the bar to see each.
void Click(POINT pt)
{
    // The button events carry no position, so the click lands wherever the pointer is. It has to
    // be moved, and the move handled, before the button goes down.
    MoveTo(pt);
    Settle();
    realinput::Button(MOUSEEVENTF_LEFTDOWN);
    Settle();
    realinput::Button(MOUSEEVENTF_LEFTUP);
    Settle();
}

// Control rectangles are in the client coordinates of the bar that holds them, while real input
// needs screen coordinates. The bar must have its window by now, so an item inside a popup can be
// asked about once that popup is open.
CRect ScreenRect(CUTKControl* control)
{
    CRect rc = control->GetRect();
    CUTKCommandBar::FromSite(control->GetParentSite())->ClientToScreen(&rc);
    return rc;
}

// Gives null for a control that is not a popup control or whose bar is not a popup bar; Shown
// accepts that null, so the two can be chained inside a wait.
CUTKPopupBar* PopupOf(CUTKControl* control)
{
    auto* popup = DYNAMIC_DOWNCAST(CUTKControlPopup, control);
    return popup != nullptr ? DYNAMIC_DOWNCAST(CUTKPopupBar,
                                               CUTKCommandBar::FromSite(popup->GetCommandBarSite()))
                            : nullptr;
}

// A popup bar object can exist without a window, before opening and after closing, so the handle
// is checked before the visibility is asked for.
BOOL Shown(CUTKPopupBar* popup)
{
    return popup != nullptr && popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible();
}

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parked outside the frame, which spans 60 to 660 across and 60 to 420 down, so that a
        // pointer left over the bar by an earlier test does not make an item hot.
        MoveTo(POINT{900, 900});
        host = std::make_unique<CBarsHostFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{60, 60, 660, 420}, TRUE, TRUE));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        Settle();
        menuBar = host->m_pMenuBar;
        // Guards the fixed indexes below. The tests rely on them too: View is expected as
        // popped-up index 1 and its neighbour as selected index 2.
        ASSERT_GE(menuBar->GetControlCount(), 6);
        view = menuBar->GetControl(1);
        play = menuBar->GetControl(2);
        ASSERT_EQ(view->GetCaption(), CString(L"&View"));
    }
    // Runs even when an assertion in SetUp failed, hence the null checks. Tracking ends while the
    // bar still has its window, and the last Settle handles what the destruction left queued
    // before the host object is freed.
    void TearDown() override
    {
        MoveTo(POINT{900, 900});
        if (menuBar != nullptr && menuBar->GetTrackingMode() != 0) {
            menuBar->SetTrackingMode(FALSE, TRUE, FALSE);
        }
        if (host && host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        Settle();
        host.reset();
    }
    void OpenView()
    {
        Click(ScreenRect(view).CenterPoint());
        ASSERT_TRUE(WaitFor([&] { return Shown(PopupOf(view)) == TRUE; }));
    }

    // Owns the frame; the three pointers below are borrowed from it and are not released here.
    std::unique_ptr<CBarsHostFrame> host;
    CUTKMenuBar* menuBar = nullptr;
    CUTKControl* view = nullptr;
    CUTKControl* play = nullptr;
};

TEST(MenuBarFrame, TheFramesMenuIsGoneAndBackWhenTheBarIsDestroyed)
{
    CBarsHostFrame host;
    ASSERT_TRUE(host.CreateHost(RECT{60, 60, 500, 300}, TRUE, FALSE));
    ASSERT_NE(host.m_hMenuAtStart, nullptr);
    EXPECT_EQ(::GetMenu(host.GetSafeHwnd()), nullptr);
    EXPECT_EQ(host.m_pMenuBar->GetSavedFrameMenu(), host.m_hMenuAtStart);
    EXPECT_EQ(host.m_pMenuBar->GetDefaultMenuID(), 128u);
    EXPECT_EQ(host.m_pMenuBar->GetControlCount(), 6);
    host.m_pMenuBar->DestroyWindow();
    EXPECT_EQ(::GetMenu(host.GetSafeHwnd()), host.m_hMenuAtStart);
    EXPECT_EQ(host.m_pMenuBar->GetSavedFrameMenu(), nullptr);
    host.DestroyWindow();
}

TEST(MenuBarFrame, TheFramesDestroyGivesTheMenuBackSoItGoesWithTheFrame)
{
    CBarsHostFrame host;
    ASSERT_TRUE(host.CreateHost(RECT{60, 60, 500, 300}, TRUE, FALSE));
    const HMENU saved = host.m_pMenuBar->GetSavedFrameMenu();
    // Shows that the handle is a live menu first. Without this the final check would also pass for
    // a null handle.
    ASSERT_TRUE(::IsMenu(saved));
    host.DestroyWindow();
    // Given back at the frame's WM_DESTROY, the menu was destroyed with its window; a menu
    // kept away would still exist.
    EXPECT_FALSE(::IsMenu(saved));
}

TEST(MenuBarFrame, AltOrF10EntersKeyboardTracking)
{
    CBarsHostFrame host;
    ASSERT_TRUE(host.CreateHost(RECT{60, 60, 500, 300}, TRUE, FALSE));
    host.ShowWindow(SW_SHOWNA);
    CUTKMenuBar* bar = host.m_pMenuBar;
    // The system command that Alt or F10 produces, sent directly with no mnemonic character.
    // SendMessage returns after it is handled, so the state can be checked without pumping.
    EXPECT_EQ(host.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_EQ(bar->GetTrackingMode(), 1);
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    EXPECT_NE(bar->GetKeyboardSelection(), 0);
    bar->SetTrackingMode(FALSE, TRUE, FALSE);
    host.DestroyWindow();
}

// A multiple-document frame with a real MDI client: the maximised child's buttons.
class MdiChildButtons : public ::testing::Test {
protected:
    // MDI children need this default procedure instead of DefWindowProc: activation, maximising
    // and restoring go through it.
    static LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefMDIChildProcW(hwnd, message, wParam, lParam);
    }
    void SetUp() override
    {
        // SetUp runs for every test of the fixture, so the class is already registered from the
        // second one on. That call then fails, its result is ignored, and the first registration
        // goes on serving.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ChildProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
        wc.lpszClassName = L"OrvaneBarsMdiChild";
        ::RegisterClassW(&wc);
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"MDI host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CRect(60, 60, 600, 400), nullptr, MAKEINTRESOURCEW(128)));
        CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
        client = ::CreateWindowExW(0, L"MDICLIENT", nullptr,
                                   WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | MDIS_ALLCHILDSTYLES,
                                   0, 40, 500, 300,
                                   frame->GetSafeHwnd(), reinterpret_cast<HMENU>(0xE900),
                                   ::GetModuleHandleW(nullptr), &ccs);
        ASSERT_NE(client, nullptr);
        // The client was created by hand, so the frame has to be given its handle. It is set
        // before the bar is created on the frame.
        frame->m_hWndMDIClient = client;
        bar = new CUTKMenuBar;
        bar->SetBarPosition(utkBarTop);
        ASSERT_TRUE(bar->Create(frame, FALSE));
        ASSERT_TRUE(bar->LoadMenu(128));
        frame->ShowWindow(SW_SHOWNA);
        CBarsHostFrame::Pump();
    }
    // The bar's reference is dropped last, after its parent window is destroyed and the queue has
    // been pumped, so the object outlives messages still on their way to it.
    void TearDown() override
    {
        frame->DestroyWindow();  // the frame deletes itself
        CBarsHostFrame::Pump();
        bar->InternalRelease();
    }
    // The client keeps the styles given (MDIS_ALLCHILDSTYLES), so a child may lack the boxes.
    HWND NewChild(DWORD style)
    {
        MDICREATESTRUCTW mcs = {};
        mcs.szClass = L"OrvaneBarsMdiChild";
        mcs.szTitle = L"child";
        mcs.hOwner = ::GetModuleHandleW(nullptr);
        mcs.x = mcs.y = 0;
        mcs.cx = 200;
        mcs.cy = 150;
        mcs.style = style | WS_VISIBLE;
        // The client answers with the new child's handle, or null on failure, which is why the
        // callers assert on it.
        return reinterpret_cast<HWND>(::SendMessageW(client, WM_MDICREATE, 0,
                                                     reinterpret_cast<LPARAM>(&mcs)));
    }
    // Collects the ids of the child's buttons in bar order, so comparisons check the order as well
    // as the presence. The filter is a range and relies on the minimise and restore ids lying
    // between the close id and the system menu id.
    std::vector<int> SysIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetControlCount(); ++i) {
            const int id = bar->GetControl(i)->GetID();
            if (id >= CUTKMenuBar::kCloseButtonId && id <= CUTKMenuBar::kSysMenuId) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    CMDIFrameWnd* frame = nullptr;
    HWND client = nullptr;
    CUTKMenuBar* bar = nullptr;
};

TEST_F(MdiChildButtons, SysMenuOnlyChildShowsCloseAndRestoringRemovesThem)
{
    EXPECT_TRUE(bar->IsMDIFrame());
    // No minimise or maximise box in the style, so the close button is the one expected.
    HWND child = NewChild(WS_CAPTION | WS_SYSMENU | WS_MAXIMIZE);
    ASSERT_NE(child, nullptr);
    CBarsHostFrame::Pump();  // the hook's posted refresh
    BOOL maximised = FALSE;
    EXPECT_EQ(bar->GetActiveMDIChild(&maximised), child);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(SysIds(), std::vector<int>{CUTKMenuBar::kCloseButtonId});
    ::SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    CBarsHostFrame::Pump();
    EXPECT_TRUE(SysIds().empty());
}

TEST_F(MdiChildButtons, FullChildShowsThreeButtonsAndTheIconOnlyWithItsFlag)
{
    HWND child = NewChild(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    ASSERT_NE(child, nullptr);
    CBarsHostFrame::Pump();
    EXPECT_EQ(SysIds(), (std::vector<int>{CUTKMenuBar::kMinimizeButtonId,
                                          CUTKMenuBar::kRestoreButtonId,
                                          CUTKMenuBar::kCloseButtonId}));
    // The flag alone is not relied on to change the bar; RefreshMenu rebuilds it, and the icon is
    // then expected at index 0, ahead of the menus.
    bar->ModifyFlags(CUTKMenuBar::kFlagShowSysMenu, 0);
    bar->RefreshMenu();
    ASSERT_FALSE(SysIds().empty());
    EXPECT_EQ(bar->GetControl(0)->GetID(), CUTKMenuBar::kSysMenuId);
    // Its popup holds the child's system menu as controls.
    auto* sysMenu = DYNAMIC_DOWNCAST(CUTKControlPopup, bar->GetControl(0));
    ASSERT_NE(sysMenu, nullptr);
    ASSERT_NE(sysMenu->m_commandBar, nullptr);
    EXPECT_NE(sysMenu->m_commandBar->GetControls()->FindControlById(SC_CLOSE), nullptr);
}

TEST_F(MdiChildButtons, WithoutCustomisationSwitchingReloadsAndKeepsNoSets)
{
    CMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    other.AppendMenu(MF_STRING, 40100, L"&Alpha");
    other.AppendMenu(MF_STRING, 40101, L"&Beta");
    bar->SwitchMDIMenu(0, &other);  // id 0: nothing
    EXPECT_EQ(bar->GetCurrentMenuID(), 128u);
    // A new id makes the bar load the given menu: its two items become two controls, replacing the
    // six of menu 128.
    bar->SwitchMDIMenu(300, &other);
    EXPECT_EQ(bar->GetCurrentMenuID(), 300u);
    EXPECT_EQ(bar->GetControlCount(), 2);
    EXPECT_EQ(bar->GetMDIMenus()->GetCount(), 0);
    // WM_MDISETMENU with no menu: the frame's own menu, that is the default id.
    ::SendMessageW(frame->GetSafeHwnd(), WM_MDISETMENU, 0, 0);
    CBarsHostFrame::Pump();
    EXPECT_EQ(bar->GetCurrentMenuID(), 128u);
    EXPECT_EQ(bar->GetControlCount(), 6);
    // The message would normally put a menu on the frame; the bar must still be keeping it away.
    EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);
}

TEST_F(MenuBarTest, ClickOnViewOpensItsPopupBelow)
{
    OpenView();
    CUTKPopupBar* popup = PopupOf(view);
    CRect popupRect;
    popup->GetWindowRect(&popupRect);
    const CRect control = ScreenRect(view);
    EXPECT_NEAR(popupRect.top, control.bottom, 2);
    EXPECT_NEAR(popupRect.left, control.left, 2);
    EXPECT_EQ(popup->GetPopupFlags() & CUTKPopupBar::kFlagBelow, CUTKPopupBar::kFlagBelow);
    EXPECT_EQ(menuBar->GetPopupedIndex(), 1);
    EXPECT_TRUE(host->m_commands.empty());
}

TEST_F(MenuBarTest, HoverMovesTheHotItemAndOpensVideoAfterTheDelay)
{
    OpenView();
    // Along the bar: the open popup follows the hot item.
    MoveTo(ScreenRect(play).CenterPoint());
    // No click is needed here, since the bar is already tracking from OpenView.
    ASSERT_TRUE(WaitFor([&] { return Shown(PopupOf(play)) == TRUE; }));
    EXPECT_EQ(menuBar->GetSelectedIndex(), 2);
    EXPECT_FALSE(Shown(PopupOf(view)));
    // Back to View, then rest on "Video": its submenu opens once the hover delay has passed.
    MoveTo(ScreenRect(view).CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return Shown(PopupOf(view)) == TRUE; }));
    CUTKControl* video = PopupOf(view)->GetControl(0);
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(video->GetCaption(), CString(L"&Video"));
    MoveTo(ScreenRect(video).CenterPoint());
    // Waits for the selection first, so that the next check falls between the item turning hot and
    // the delay running out.
    ASSERT_TRUE(WaitFor([&] { return PopupOf(view)->GetSelectedIndex() == 0; }));
    EXPECT_FALSE(Shown(PopupOf(video)));  // not at once: after the delay
    ASSERT_TRUE(WaitFor([&] { return Shown(PopupOf(video)) == TRUE; }));
    CRect sub;
    PopupOf(video)->GetWindowRect(&sub);
    // Allows the submenu to overlap its parent item by up to 4 pixels: with the item's right edge
    // at 300, a left edge of 296 passes.
    EXPECT_GE(sub.left, ScreenRect(video).right - 4);
}

TEST_F(MenuBarTest, ClickOnAnItemSendsItsCommandOnceAndCloses)
{
    OpenView();
    CUTKPopupBar* popup = PopupOf(view);
    CUTKControl* fullScreen = popup->GetControls()->FindControlById(ID_VIEW_FULLSCREEN);
    ASSERT_NE(fullScreen, nullptr);
    Click(ScreenRect(fullScreen).CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return !Shown(popup); }));
    // Leaves time for a second command to arrive. The whole list is compared next, so a duplicate
    // would fail.
    Settle();
    EXPECT_EQ(host->m_commands, std::vector<UINT>{ID_VIEW_FULLSCREEN});
    EXPECT_EQ(menuBar->GetTrackingMode(), 0);
}

TEST_F(MenuBarTest, AClickOutsideClosesAndOneOnATrustedWindowDoesNot)
{
    // Covers 700 to 820 across and 100 to 180 down, clear of the frame's right edge at 660. The
    // click at 760, 140 therefore hits its centre and nothing of the host.
    HWND trusted = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"trusted",
                                     WS_POPUP | WS_VISIBLE, 700, 100, 120, 80, nullptr, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(trusted, nullptr);
    OpenView();
    CUTKPopupBar* popup = PopupOf(view);
    GetThreadMouseManager()->AddTrustedWindow(trusted);
    Click(POINT{760, 140});
    EXPECT_TRUE(Shown(popup));
    // Taken off the list before the next click, so the popup's closing is tested with no exemption
    // in force.
    GetThreadMouseManager()->RemoveTrustedWindow(trusted);
    CRect client;
    host->GetClientRect(&client);
    host->ClientToScreen(&client);
    // Inside the host's client area, 40 pixels in from its bottom-right corner and away from the
    // menu bar along the top.
    Click(POINT{client.right - 40, client.bottom - 40});
    EXPECT_TRUE(WaitFor([&] { return !Shown(popup); }));
    EXPECT_TRUE(host->m_commands.empty());
    ::DestroyWindow(trusted);
}

} // namespace
