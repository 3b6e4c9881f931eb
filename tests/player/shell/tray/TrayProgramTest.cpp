// The tray in the program with real clicks on the notification area (Wine's X11 tray window):
// with "MinimizeToTray" on, minimising a paused presentation hides the window behind the icon,
// the right-click menu opens without restoring and its first item restores, an icon click
// restores; with it off, minimising leaves the window iconic and no icon comes. Started
// minimised, the program shows only the icon in tray mode and an iconic window otherwise.
#include "platform/base/CHandle.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/TrayTestInput.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

using orvane::test::Centre;
using orvane::test::ClickAt;
using orvane::test::TrayIconWindows;

using playertest::Engine;
using playertest::WaitTrace;
using shelltest::ProgramSession;
using shelltest::Quoted;
using shelltest::WaitFor;

constexpr UINT kPlayPause = 32807;

// The visible popup menu window of the process, if any.
HWND ProcessMenu(DWORD processId)
{
    HWND menu = nullptr;
    while ((menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(menu, &owner);
        if (owner == processId && ::IsWindowVisible(menu)) {
            return menu;
        }
    }
    return nullptr;
}

TEST(TrayProgram, PausedFileToTrayMenuAndIconRestore)
{
    const size_t baseline = TrayIconWindows().size();
    ProgramSession s(L"tray-program", Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P",
                     Engine::Fake, L"<MinimizeToTray>1</MinimizeToTray>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", shelltest::kProgramStartMs));
    // Restored at start-up in tray mode, the icon is there already.
    ASSERT_TRUE(WaitFor([&] { return TrayIconWindows().size() > baseline; }));
    EXPECT_EQ(::GetWindowLongPtrW(s.main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0)
        << "the icon stands for the taskbar button";
    ::PostMessageW(s.main, WM_COMMAND, kPlayPause, 0);
    ASSERT_TRUE(WaitTrace(s.run, L"PLAY_PAUSE end", 10000));

    ::SendMessageW(s.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(s.main); })) << "minimise did not hide";
    HWND icon = TrayIconWindows().back();

    const DWORD processId = ::GetProcessId(s.process);
    ClickAt(Centre(icon), true);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (menu = ProcessMenu(processId)) != nullptr; }))
        << "no menu from the icon's right click";
    ::Sleep(300);
    EXPECT_FALSE(::IsWindowVisible(s.main)) << "the menu from the tray restored the window";

    // The first item, "Open main window", restores.
    RECT first{};
    ::GetWindowRect(menu, &first);
    ClickAt(POINT{(first.left + first.right) / 2, first.top + 12}, false);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(s.main) != FALSE; }))
        << "the chosen command did not restore";
    EXPECT_TRUE(WaitTrace(s.run, L"OPEN_MAIN_WND end", 5000));

    // Minimised again, a click on the icon restores.
    ::SendMessageW(s.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(s.main); }));
    ClickAt(Centre(TrayIconWindows().back()), false);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(s.main) != FALSE; }))
        << "the icon click did not restore";
    EXPECT_FALSE(::IsIconic(s.main));

    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    playertest::ExpectInOrder(trace, {L"RestoreApp", L"MinimizeApp", L"TrayMsg 1, 516",
                                      L"OPEN_MAIN_WND bgn", L"RestoreApp", L"MinimizeApp",
                                      L"TrayMsg 1, 513", L"RestoreApp"});
    // The frame removed its icon when it went.
    EXPECT_TRUE(WaitFor([&] { return TrayIconWindows().size() == baseline; }));
}

TEST(TrayProgram, TaskbarModeHasNoIcon)
{
    const size_t baseline = TrayIconWindows().size();
    ProgramSession s(L"tray-taskbar", Quoted(orvane::test::MediaPath(L"sample.wmv")),
                     Engine::Fake, L"<MinimizeToTray>0</MinimizeToTray>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", shelltest::kProgramStartMs));
    EXPECT_NE(::GetWindowLongPtrW(s.main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    ::SendMessageW(s.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitTrace(s.run, L"MinimizeApp", 5000));
    ::Sleep(500);
    EXPECT_TRUE(::IsWindowVisible(s.main));
    EXPECT_TRUE(::IsIconic(s.main));
    EXPECT_EQ(TrayIconWindows().size(), baseline);
    EXPECT_EQ(0, s.Close());
}

// The program's main window of the process, shown or not.
struct WindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindFrame(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (process == search->process && wcscmp(name, L"OrvanePresentationPlayerWndClass") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Started as a shortcut set to "minimised" starts it: the show state in the start-up record.
struct StartMinimisedCase {
    const char* name;
    const wchar_t* settings;
    bool tray;
};

class StartMinimised : public testing::TestWithParam<StartMinimisedCase> {};

TEST_P(StartMinimised, OnlyTheIconOrAnIconicWindow)
{
    const StartMinimisedCase& c = GetParam();
    const size_t baseline = TrayIconWindows().size();
    const playertest::PlayerRun run =
        playertest::PrepareRun(c.tray ? L"tray-start-min" : L"tray-start-min-taskbar", Engine::Fake);
    if (FILE* f = _wfopen((run.settings + L"\\QVPSettings.xml").c_str(), L"wb")) {
        const std::wstring text =
            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot Vers=\"1.0\"><Settings>"
            L"<QVRSettVers>1.0</QVRSettVers>" +
            std::wstring(c.settings) + L"</Settings></QVRSettRoot>\r\n";
        const std::string bytes(text.begin(), text.end());
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    // The start-up record's show state is the program's; the rest of the run as the harness
    // starts it (settings folder, boxes answered).
    ::SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", run.settings.c_str());
    ::SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
    std::wstring line = L"\"" + run.exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(::CreateProcessW(run.exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, run.dir.c_str(), &si, &pi));
    ::SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", nullptr);
    ::SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", nullptr);
    const CHandle process(pi.hProcess);
    const CHandle thread(pi.hThread);

    const bool shown = WaitTrace(run, L"Init: shown", shelltest::kProgramStartMs);
    WindowSearch search{pi.dwProcessId, nullptr};
    ::EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    if (shown && search.found != nullptr) {
        EXPECT_NE(playertest::ReadTrace(run).find(L"MinimizeApp"), std::wstring::npos);
        if (c.tray) {
            EXPECT_TRUE(WaitFor([&] { return TrayIconWindows().size() == baseline + 1; }));
            EXPECT_FALSE(::IsWindowVisible(search.found)) << "only the icon";
        } else {
            ::Sleep(500);
            EXPECT_TRUE(::IsWindowVisible(search.found)) << "a hidden window has no way back";
            EXPECT_TRUE(::IsIconic(search.found));
            EXPECT_EQ(TrayIconWindows().size(), baseline);
        }
        ::PostMessageW(search.found, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(shown);
    EXPECT_NE(search.found, nullptr);
    EXPECT_EQ(0, playertest::WaitPlayer(process, shelltest::kProgramStartMs));
}

const StartMinimisedCase kStartMinimised[] = {
    {"Tray", L"<MinimizeToTray>1</MinimizeToTray>", true},
    {"Taskbar", L"<MinimizeToTray>0</MinimizeToTray>", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartMinimised, testing::ValuesIn(kStartMinimised),
                         [](const testing::TestParamInfo<StartMinimisedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
