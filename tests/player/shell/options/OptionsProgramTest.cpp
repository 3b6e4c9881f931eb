// The settings dialog in the program with real input: the start-up writes every traced setting
// once with the proxy credentials masked; the dialog opens from the Options menu and from the
// toolbar's button; F1 and Help without a help file neither hang nor end the program; "System
// Tray" chosen and confirmed puts the program into the tray at once, and the page shown last
// is stored at exit.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/TrayTestInput.h"

#include <windows.h>

#include <gtest/gtest.h>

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
using shelltest::CountOf;
using shelltest::Press;
using shelltest::ProgramSession;
using shelltest::ProcessDialog;
using shelltest::WaitFor;

constexpr wchar_t kTitle[] = L"Orvane Presentation Player Configuration";
// The settings button, last on the main toolbar, from the frame's top-left corner.
constexpr POINT kSettingsButton = {243, 59};

// A proxy with a user name and a password, in the settings file's form.
constexpr wchar_t kNetworking[] =
    L"<Proxy><el><Protocol>HTTP</Protocol><ProxyType>manual</ProxyType><Server>gate</Server>"
    L"<Port>3128</Port><ByPass></ByPass><UserName>annUser</UserName>"
    L"<Password>pw-Secret9</Password></el><el><Protocol>RTSP</Protocol>"
    L"<ProxyType>auto</ProxyType><Server></Server><Port>554</Port><ByPass></ByPass>"
    L"<UserName></UserName><Password></Password></el></Proxy>";

// A shown dialog of the process other than the settings dialog: the box a command put up.
HWND OtherDialog(DWORD process)
{
    return playertest::FirstWindow([process](HWND window) {
        return playertest::ProcessOf(window) == process && ::IsWindowVisible(window) &&
               playertest::ClassOf(window) == L"#32770" && playertest::Caption(window) != kTitle;
    });
}

void ClickControl(HWND control)
{
    ClickAt(Centre(control), false);
    ::Sleep(400);
}

// Opens the dialog by a real click on the toolbar's button, once the frame is back in front.
HWND OpenByToolbar(ProgramSession& s)
{
    WaitFor([&] { return ::IsWindowEnabled(s.main) != FALSE; });
    s.Front();
    ::Sleep(800);
    RECT frame{};
    ::GetWindowRect(s.main, &frame);
    ClickAt(POINT{frame.left + kSettingsButton.x, frame.top + kSettingsButton.y}, false);
    return shelltest::WaitProcessDialog(::GetProcessId(s.process), kTitle, 10000);
}

// Whether the window's thread still answers.
bool Answers(HWND window)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
}

// The page the dialog shows: its visible child dialog.
HWND ShownPage(HWND dialog)
{
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(child, cls, 16);
        if (::IsWindowVisible(child) && wcscmp(cls, L"#32770") == 0) {
            return child;
        }
    }
    return nullptr;
}

TEST(OptionsProgram, StartupTraceMenuToolbarHelpAndTrayModeAppliedAtOnce)
{
    const size_t trayBaseline = TrayIconWindows().size();
    ProgramSession s(L"options-program", L"", Engine::Real,
                     std::wstring(L"<SettingsTab>2</SettingsTab><Networking>") + kNetworking +
                         L"</Networking><PlayDev>Speakers</PlayDev>");
    ASSERT_NE(s.main, nullptr);
    const DWORD process = ::GetProcessId(s.process);

    // The start-up's trace: every traced setting once, the credentials masked.
    const std::wstring startTrace = s.Trace();
    for (const wchar_t* name :
         {L"VideoViewMode=", L"BMViewMode=", L"MinToTray=", L"HighPriority=", L"LastUsedDir=",
          L"PlayDev=", L"PlayParams=", L"PlayMute=", L"PlayVid=", L"Networking=", L"VideoInt=",
          L"SelBM="}) {
        EXPECT_EQ(CountOf(startTrace, name), 1u) << name;
    }
    EXPECT_NE(startTrace.find(L"PlayDev=Speakers"), std::wstring::npos);
    EXPECT_NE(startTrace.find(L"Server=gate"), std::wstring::npos) << "the proxy is shown";
    EXPECT_NE(startTrace.find(L"UserName=***"), std::wstring::npos) << startTrace;
    EXPECT_EQ(startTrace.find(L"annUser"), std::wstring::npos);
    EXPECT_EQ(startTrace.find(L"pw-Secret9"), std::wstring::npos);

    // From the Options menu by keyboard; Escape closes it.
    s.Front();
    Press('O', {VK_MENU});
    ::Sleep(400);
    Press('S');
    HWND dialog = shelltest::WaitProcessDialog(process, kTitle, 10000);
    ASSERT_NE(dialog, nullptr) << "the menu did not open the dialog";
    ::Sleep(500);
    // The stored page is shown: the menu's "S" did not reach the tree as typed text (which would
    // pick "Shortcuts").
    EXPECT_NE(::GetDlgItem(ShownPage(dialog), 2203), nullptr) << "the Networking page is shown";
    ::SetForegroundWindow(dialog);
    ::Sleep(500);
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return ProcessDialog(process, kTitle) == nullptr; }))
        << "Escape did not close the dialog";

    // From the toolbar's button.
    dialog = OpenByToolbar(s);
    ASSERT_NE(dialog, nullptr) << "the toolbar button did not open the dialog";
    ::SetForegroundWindow(dialog);
    ::Sleep(500);

    // F1 and Help: there is no help file; whatever the help call reports is closed, and the
    // dialog goes on.
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            Press(VK_F1);
        } else {
            ClickControl(::GetDlgItem(dialog, 3));
        }
        ::Sleep(1500);
        if (HWND box = OtherDialog(process)) {
            ::SetForegroundWindow(box);
            ::Sleep(300);
            Press(VK_RETURN);
            WaitFor([&] { return !::IsWindow(box); }, 3000);
        }
        ASSERT_TRUE(::IsWindow(dialog)) << round;
        EXPECT_TRUE(Answers(dialog)) << round;
    }
    ::SetForegroundWindow(dialog);
    ::Sleep(300);

    // The General page by its tree item (the first, at the tree's top), then "System Tray" and
    // OK: the icon comes at once.
    HWND tree = ::GetDlgItem(dialog, 1821);
    RECT treeRect{};
    ::GetWindowRect(tree, &treeRect);
    ClickAt(POINT{treeRect.left + 25, treeRect.top + 9}, false);
    ::Sleep(500);
    HWND tray = shelltest::ShownControl(dialog, 1784);
    ASSERT_NE(tray, nullptr) << "the General page is not shown";
    ClickControl(tray);
    ClickControl(::GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(WaitFor([&] { return ProcessDialog(process, kTitle) == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return TrayIconWindows().size() > trayBaseline; }))
        << "no tray icon after the apply";
    EXPECT_EQ(::GetWindowLongPtrW(s.main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_TRUE(WaitTrace(s.run, L"MinToTray=1", 5000));

    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("MinimizeToTray"), "1");
    EXPECT_EQ(s.Setting("SettingsTab"), "0");
    const std::wstring trace = s.Trace();
    EXPECT_EQ(trace.find(L"pw-Secret9"), std::wstring::npos);
    EXPECT_TRUE(WaitFor([&] { return TrayIconWindows().size() == trayBaseline; }));
}

// What this process gets when it tries the hot key now: 0 when it was free, 1409 when the
// program holds it.
DWORD RegisterError(UINT modifiers, UINT key)
{
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    DWORD error = 0;
    if (::RegisterHotKey(probe, 5, modifiers, key)) {
        ::UnregisterHotKey(probe, 5);
    } else {
        error = ::GetLastError();
    }
    ::DestroyWindow(probe);
    return error;
}

TEST(OptionsProgram, FailedSaveAfterTheDialogIsShownAndTheHotKeysComeBack)
{
    ProgramSession s(L"options-failed-save", L"", Engine::Real, L"<HKG_Use>1</HKG_Use>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Global hotkeys: ", 10000));
    // The default hot key Ctrl+Shift+N is the program's.
    EXPECT_EQ(RegisterError(MOD_CONTROL | MOD_SHIFT, 'N'), 1409u);

    // This process holds the settings file without sharing: the dialog's save must fail.
    const std::wstring file = s.run.settings + L"\\QVPSettings.xml";
    HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // Opened and cancelled by clicks.
    HWND dialog = OpenByToolbar(s);
    ASSERT_NE(dialog, nullptr);
    // While the dialog runs the program holds no hot key.
    EXPECT_EQ(RegisterError(MOD_CONTROL | MOD_SHIFT, 'N'), 0u);
    ::SetForegroundWindow(dialog);
    ::Sleep(500);
    ClickControl(::GetDlgItem(dialog, IDCANCEL));
    // The program's boxes answer by themselves in the tests; the trace holds what was shown.
    EXPECT_TRUE(WaitTrace(s.run, L"OPTIONS_SETTINGS end", 10000));
    const std::wstring trace = s.Trace();
    const size_t shown = trace.find(L"Mess: Sharing violation");
    EXPECT_NE(shown, std::wstring::npos) << "the failed save was not shown";
    EXPECT_LT(shown, trace.find(L"OPTIONS_SETTINGS end"));
    EXPECT_TRUE(Answers(s.main));
    // The hot keys came back although the save failed.
    EXPECT_EQ(RegisterError(MOD_CONTROL | MOD_SHIFT, 'N'), 1409u);

    ::CloseHandle(held);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("SettingsTab"), "0") << "the exit saved the settings again";
}

}  // namespace
