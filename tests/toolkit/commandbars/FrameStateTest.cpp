// The frame host built like the player's main frame, with its bar state and options kept in an
// INI profile: a bar floated and moved, the frame closed, and a new host finds the bar where it
// was; a damaged profile read without harm; floating bars that go away while another window is in front and come back when the
// frame is activated again (unless the manager's option says not to); and the menu sounds'
// thread, which ends with the frame that played a sound.
#include "tests/toolkit/commandbars/BarsFrameHost.h"

#include "tests/toolkit/commandbars/BarStateTestHost.h"
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/common/SoundManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using frametest::Settle;
using frametest::WaitFor;
using orvane::test::ProfileApp;

namespace {

constexpr RECT kHostRect = {60, 60, 700, 520};

std::unique_ptr<CBarsManagedFrame> StartHost(const wchar_t* profileName)
{
    auto host = std::make_unique<CBarsManagedFrame>();
    CBarsManagedFrame::Options options;
    options.dialogBar = TRUE;
    options.profileName = profileName;
    if (!host->CreateHost(kHostRect, options))
        return nullptr;
    host->ShowWindow(SW_SHOW);
    host->SetForegroundWindow();
    host->UpdateWindow();
    Settle(100);
    return host;
}

// Closes the host the way the user does (WM_CLOSE) and waits for its window to go.
BOOL CloseHost(CBarsManagedFrame& host)
{
    HWND hwnd = host.GetSafeHwnd();
    host.PostMessage(WM_CLOSE);
    return WaitFor([hwnd] { return !::IsWindow(hwnd); });
}

CPoint TopLeft(CWnd* wnd)
{
    CRect rc;
    wnd->GetWindowRect(&rc);
    return rc.TopLeft();
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A top-level window of another kind, to take the activation away from the frame; shown
// without activation, so that SetForegroundWindow does the switch.
HWND CreateOtherWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvaneFrameStateOther";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassW(&wc);
    HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"other window", WS_OVERLAPPEDWINDOW, 200, 600,
                                  300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd != nullptr)
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return hwnd;
}

HANDLE g_soundPlayed = nullptr;

// Stands in for PlaySoundW: no sound device is needed to start the thread.
BOOL WINAPI CountSound(LPCWSTR sound, HMODULE, DWORD)
{
    if (sound != nullptr && g_soundPlayed != nullptr)
        ::SetEvent(g_soundPlayed);
    return TRUE;
}

}  // namespace

TEST(FrameState, ClosedHostKeepsItsLayoutAndOptionsForTheNextStart)
{
    ProfileApp profile(ProfileApp::kIni, L"framehost");
    CPoint floatedAt;
    {
        std::unique_ptr<CBarsManagedFrame> host = StartHost(L"Host");
        ASSERT_TRUE(host);
        CUTKCommandBars* bars = host->GetCommandBars();
        // A first start finds nothing saved: the bars stay where the program put them.
        EXPECT_EQ(host->m_pSecondBar->GetPosition(), static_cast<int>(utkBarTop));
        ASSERT_TRUE(bars->FloatCommandBar(host->m_pSecondBar));
        host->m_pSecondBar->SetWindowPos(nullptr, 720, 380, 0, 0,
                                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        host->Idle();
        Settle(50);
        floatedAt = TopLeft(host->m_pSecondBar);
        bars->GetCommandBarsOptions()->bLargeIcons = TRUE;
        bars->GetCommandBarsOptions()->animationType = 4;
        ASSERT_TRUE(CloseHost(*host));
    }
    const std::string saved = profile.IniBytes();
    std::printf("---- profile after closing the host ----\n%s---- end ----\n", saved.c_str());
    EXPECT_NE(saved.find("[Host-Options]"), std::string::npos);
    EXPECT_NE(saved.find("[Host-Summary]"), std::string::npos);
    EXPECT_NE(saved.find("Floating=1"), std::string::npos);

    std::unique_ptr<CBarsManagedFrame> again = StartHost(L"Host");
    ASSERT_TRUE(again);
    CUTKCommandBars* bars = again->GetCommandBars();
    CUTKToolBar* second = again->m_pSecondBar;
    EXPECT_EQ(second->GetPosition(), static_cast<int>(utkBarFloating));
    EXPECT_TRUE(second->GetStyle() & WS_POPUP);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_EQ(TopLeft(second), floatedAt);
    EXPECT_TRUE(bars->GetCommandBarsOptions()->bLargeIcons);
    EXPECT_EQ(bars->GetCommandBarsOptions()->animationType, 4);
    // The fixed bars and the dialog bar are where they were.
    EXPECT_EQ(again->m_pMenuBar->GetDockBar(), bars->GetDockBar(0));
    EXPECT_EQ(again->m_pToolBar->GetDockBar(), bars->GetDockBar(0));
    EXPECT_EQ(again->m_pDialogBar->GetDockBar(), bars->GetDockBar(1));
    std::printf("restarted host: bar 300 floating at (%ld, %ld)\n", TopLeft(second).x,
                TopLeft(second).y);
    // For a picture of the restarted host: it stays up (pumping) for the time asked.
    if (const char* hold = std::getenv("ORVANE_FRAMESTATE_HOLD_MS")) {
        again->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle(static_cast<DWORD>(std::atoi(hold)));
    }

    // Docked again and closed: the next start finds it docked at the top.
    ASSERT_TRUE(bars->DockCommandBar(second, utkBarTop));
    again->RecalcLayout();
    ASSERT_TRUE(CloseHost(*again));
    std::unique_ptr<CBarsManagedFrame> third = StartHost(L"Host");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->m_pSecondBar->GetPosition(), static_cast<int>(utkBarTop));
    EXPECT_EQ(third->m_pSecondBar->GetDockBar(), third->GetCommandBars()->GetDockBar(0));
    third->DestroyWindow();
    Settle(50);
}

TEST(FrameState, DamagedProfileStartsTheHostWithItsOwnLayout)
{
    ProfileApp profile(ProfileApp::kIni, L"framehostbad");
    // Counts far beyond what is present, a record of a bar that does not exist, a dock row
    // naming unknown ids, and an options count far beyond its items.
    const std::string damaged =
        "[Host-Summary]\r\nBars=2147483647\r\nScreenCX=0\r\nScreenCY=0\r\n"
        "[Host-Bar0]\r\nBarID=999\r\nFloating=1\r\nXPos=100\r\nYPos=100\r\n"
        "[Host-Bar1]\r\nBarID=300\r\nVisible=0\r\n"
        "[Host-DockBar0]\r\nBars=1000000\r\nBar#0=0\r\nBar#1=1\r\nBar#2=0\r\nBar#3=4242\r\n"
        "[Host-Options]\r\nAnimation=3\r\n"
        "[Host-Options\\UsedCommands]\r\nCount=2147483647\r\nItem0=7\r\n";
    orvane::test::WriteBytes(profile.m_ini, damaged);

    std::unique_ptr<CBarsManagedFrame> host = StartHost(L"Host");
    ASSERT_TRUE(host);
    CUTKCommandBars* bars = host->GetCommandBars();
    EXPECT_EQ(bars->GetCount(), 4);
    EXPECT_EQ(host->m_pMenuBar->GetDockBar(), bars->GetDockBar(0));
    EXPECT_EQ(host->m_pToolBar->GetDockBar(), bars->GetDockBar(0));
    EXPECT_EQ(host->m_pDialogBar->GetDockBar(), bars->GetDockBar(1));
    // The one record of a present bar is applied; the rest is skipped.
    EXPECT_FALSE(host->m_pSecondBar->IsVisible());
    EXPECT_EQ(bars->GetCommandBarsOptions()->animationType, 3);
    EXPECT_EQ(bars->GetCommandBarsOptions()->mapUsedCommands.GetCount(), 1);
    // Reading wrote nothing.
    EXPECT_EQ(profile.IniBytes(), damaged);
    host->DestroyWindow();
    Settle(50);
}

TEST(FrameState, FloatingBarsHideWhileAnotherWindowIsActive)
{
    for (const BOOL sync : {TRUE, FALSE}) {
        SCOPED_TRACE(sync ? "bars follow the frame" : "bars stay");
        std::unique_ptr<CBarsManagedFrame> host = StartHost(nullptr);
        ASSERT_TRUE(host);
        CUTKCommandBars* bars = host->GetCommandBars();
        bars->GetCommandBarsOptions()->bSyncFloatingBars = sync;
        CUTKToolBar* second = host->m_pSecondBar;
        ASSERT_TRUE(bars->FloatCommandBar(second));
        second->SetWindowPos(nullptr, 720, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        host->Idle();
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == host->GetSafeHwnd(); }));
        ASSERT_TRUE(second->IsWindowVisible());
        // Owned by the frame, so it can follow the frame's activation.
        EXPECT_EQ(::GetWindow(second->GetSafeHwnd(), GW_OWNER), host->GetSafeHwnd());

        HWND other = CreateOtherWindow();
        ASSERT_NE(other, nullptr);
        ::SetForegroundWindow(other);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == other; }));
        Settle(100);
        EXPECT_EQ(!sync, second->IsWindowVisible() != FALSE);
        // Hidden only for the while: the bar still counts as shown.
        EXPECT_TRUE(second->IsVisible());

        host->SetForegroundWindow();
        EXPECT_TRUE(WaitFor([&] { return second->IsWindowVisible() != FALSE; }));
        EXPECT_EQ(::GetForegroundWindow(), host->GetSafeHwnd());

        // A bar the user hid stays hidden when the frame comes back.
        second->SetVisible(FALSE);
        ::SetForegroundWindow(other);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == other; }));
        host->SetForegroundWindow();
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == host->GetSafeHwnd(); }));
        Settle(100);
        EXPECT_FALSE(second->IsWindowVisible());

        ::DestroyWindow(other);
        host->DestroyWindow();
        Settle(50);
    }
}

TEST(FrameState, MenuSoundThreadEndsWithTheFrame)
{
    SoundManager* sounds = GetSoundManager();
    ASSERT_FALSE(sounds->IsThreadStarted());
    ASSERT_TRUE(sounds->UsePlayer(TRUE, CountSound));
    const BOOL wasEnabled = sounds->IsEnabled();
    sounds->EnableSounds(TRUE);
    g_soundPlayed = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first frame" : "a second frame starts the thread again");
        std::unique_ptr<CBarsManagedFrame> host = StartHost(nullptr);
        ASSERT_TRUE(host);
        // A popup of the frame's bars opening plays its sound on the sound thread.
        sounds->PlaySystemSound(SoundManager::soundMenuPopup);
        ASSERT_EQ(::WaitForSingleObject(g_soundPlayed, 5000), WAIT_OBJECT_0);
        ASSERT_TRUE(sounds->IsThreadStarted());
        ASSERT_TRUE(CloseHost(*host));
        host.reset();
        // The frame and its manager are gone: no thread of theirs is left running.
        EXPECT_FALSE(sounds->IsThreadStarted());
    }

    sounds->EnableSounds(wasEnabled);
    ::CloseHandle(g_soundPlayed);
    g_soundPlayed = nullptr;
}
