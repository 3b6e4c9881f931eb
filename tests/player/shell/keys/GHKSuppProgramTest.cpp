// Global hot keys in the program with real keys while another program has the focus (the helper
// window of another process): Ctrl+Shift+O opens the open dialog, the play/pause media key plays,
// pauses and continues; and a start while another program holds Ctrl+Shift+N shows nothing and
// registers the rest.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/HotKeyHolder.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;
constexpr DWORD kCtrlShiftN = 5111823;

UINT Modifiers(DWORD keyValue)
{
    return ((keyValue & FALT) ? MOD_ALT : 0) | ((keyValue & FCONTROL) ? MOD_CONTROL : 0) |
           ((keyValue & FSHIFT) ? MOD_SHIFT : 0);
}

// The other program: a window of another process, holding the keys given.
using Helper = shelltest::HotKeyHolder;

// The system's answer when this process tries the key now: 0 when it was free.
DWORD RegisterError(DWORD keyValue)
{
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    DWORD error = 0;
    if (::RegisterHotKey(probe, 5, Modifiers(keyValue), HIWORD(keyValue))) {
        ::UnregisterHotKey(probe, 5);
    } else {
        error = ::GetLastError();
    }
    ::DestroyWindow(probe);
    return error;
}

// The trace lines that hold any of the texts, for the test's output.
void PrintLines(const std::wstring& trace, const std::vector<std::wstring>& texts)
{
    size_t start = 0;
    while (start < trace.size()) {
        size_t end = trace.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = trace.size();
        }
        const std::wstring line = trace.substr(start, end - start);
        for (const std::wstring& text : texts) {
            if (line.find(text) != std::wstring::npos) {
                std::printf("  %ls\n", line.c_str());
                break;
            }
        }
        start = end + 1;
    }
}

// The virtual keys the desktop holds down now, for a failure's message.
std::string KeysDown()
{
    std::string down;
    for (int vk = 1; vk < 255; ++vk) {
        if (::GetAsyncKeyState(vk) & 0x8000) {
            down += (down.empty() ? "" : " ") + std::to_string(vk);
        }
    }
    return down.empty() ? "none" : down;
}

// The window in front, for a failure's message: its handle, class, caption and whose it is.
std::string ForegroundText(DWORD player, HWND other)
{
    const HWND front = ::GetForegroundWindow();
    if (front == nullptr) {
        return "none";
    }
    const DWORD process = ProcessOf(front);
    char text[400];
    std::snprintf(text, sizeof text, "%p %ls \"%ls\" of %s", static_cast<void*>(front),
                  ClassOf(front).c_str(), Caption(front).c_str(),
                  front == other           ? "the other program"
                  : process == player      ? "the player"
                  : process == ::GetCurrentProcessId() ? "the test"
                                                       : "another process");
    return text;
}

// The trace's last lines, for a failure's message.
std::string TraceTail(const std::wstring& trace)
{
    const size_t from = trace.size() > 3000 ? trace.size() - 3000 : 0;
    std::string tail;
    for (size_t i = from; i < trace.size(); ++i) {
        tail += trace[i] < 128 ? static_cast<char>(trace[i]) : '?';
    }
    return tail;
}

}  // namespace

TEST(GlobalHotKeys, TakenWhileAnotherProgramIsActive)
{
    ProgramSession s(L"ghk-focus", Quoted(orvane::test::MediaPath(L"sample.wmv")),
                     Engine::Real, L"<HKG_Use>1</HKG_Use>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", kProgramStartMs)) << "the presentation opens";
    EXPECT_TRUE(WaitTrace(s.run, L"Global hotkeys: 6 registered", kStepMs));
    Helper helper(L"GHK focus", {});
    ASSERT_NE(helper.Window(), nullptr);
    ASSERT_TRUE(helper.Front()) << "the other program has the focus";

    const std::string downBefore = KeysDown();
    Press('O', {VK_CONTROL, VK_SHIFT});
    const HWND dialog = shelltest::WaitProcessDialog(::GetProcessId(s.process), nullptr, kStepMs);
    ASSERT_NE(dialog, nullptr) << "Ctrl+Shift+O opens the open dialog; keys down before: "
                               << downBefore << ", after: " << KeysDown() << ", in front: "
                               << ForegroundText(::GetProcessId(s.process), helper.Window())
                               << "\n"
                               << TraceTail(s.Trace());
    EXPECT_TRUE(WaitTrace(s.run, L"FILE_OPEN bgn", kStepMs));
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitTrace(s.run, L"FILE_OPEN end", kStepMs));

    // The media key: play, pause, continue, each while the other program is active.
    const struct {
        const wchar_t* traced;
        const wchar_t* result;
    } presses[] = {{L"TrMMKey-1 MEDIA_PLAY_PAUSE end", L"Play from"},
                   {L"TrMMKey-2 MEDIA_PLAY_PAUSE end", L"Paused"},
                   {L"TrMMKey-3 MEDIA_PLAY_PAUSE end", L"Continued"}};
    for (const auto& press : presses) {
        ::Sleep(500);
        ASSERT_TRUE(helper.Front());
        Press(VK_MEDIA_PLAY_PAUSE);
        EXPECT_TRUE(WaitTrace(s.run, press.traced, kStepMs)) << press.traced;
        EXPECT_TRUE(WaitTrace(s.run, press.result, kStepMs)) << press.result;
    }
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    ExpectInOrder(trace, {L"Global hotkeys: 6 registered", L"FILE_OPEN bgn", L"FILE_OPEN end",
                          L"TrMMKey-1 MEDIA_PLAY_PAUSE bgn", L"Play from",
                          L"TrMMKey-2 MEDIA_PLAY_PAUSE bgn", L"Paused",
                          L"TrMMKey-3 MEDIA_PLAY_PAUSE bgn", L"Continued"});
    for (const auto& press : presses) {
        EXPECT_EQ(CountOf(trace, press.traced), 1u) << "one end line per press";
    }
    std::printf("Hot keys taken while another program had the focus:\n");
    PrintLines(trace, {L"Global hotkeys", L"FILE_OPEN", L"TrMMKey", L"Play from", L"Paused",
                       L"Continued"});
}

TEST(GlobalHotKeys, KeyHeldByAnotherProgramLeavesStartUpSilent)
{
    Helper holder(L"GHK holder", {kCtrlShiftN});
    ASSERT_NE(holder.Window(), nullptr) << "the other program holds Ctrl+Shift+N";
    {
        ProgramSession s(L"ghk-held", L"", Engine::Fake, L"<HKG_Use>1</HKG_Use>");
        ASSERT_NE(s.main, nullptr);
        ASSERT_TRUE(WaitTrace(s.run, L"Global hotkeys: 5 registered", kStepMs));
        // The rest is the program's now.
        EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED),
                  RegisterError(5177359));
        for (UINT vk = VK_MEDIA_NEXT_TRACK; vk <= VK_MEDIA_PLAY_PAUSE; ++vk) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED),
                      RegisterError(static_cast<DWORD>(MAKELONG(0x03, vk))))
                << vk;
        }
        EXPECT_EQ(0, s.Close());
        const std::wstring trace = s.Trace();
        EXPECT_EQ(std::wstring::npos, trace.find(L"Mess:")) << "no message at start-up";
        EXPECT_NE(std::wstring::npos, trace.find(L"Command: \"\"; Hotkey: \"Ctrl+Shift+"))
            << "the failure is only traced";
    }
    // Released with the program's window; the other program keeps its key.
    EXPECT_EQ(0u, RegisterError(5177359));
    EXPECT_EQ(0u, RegisterError(static_cast<DWORD>(MAKELONG(0x03, VK_MEDIA_PLAY_PAUSE))));
    EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), RegisterError(kCtrlShiftN));
}
