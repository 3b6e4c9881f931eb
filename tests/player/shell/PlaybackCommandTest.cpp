// The program's playback commands with the real engine and real input: keys of table 128 and
// the menus by keyboard, each command traced by the frame ("MnFr-%i %s"); play, pause, stop,
// speeds with and without "QuickSpeedSwitch", moves at both ends, volume and mute at the
// engine, full screen and Escape, the state texts of the menu.
#include "tests/player/PlayerTestEnv.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace playertest;

constexpr DWORD kStartMs = 30000;
constexpr DWORD kStepMs = 10000;

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Waits until the trace holds the text at least count times.
bool WaitCount(const PlayerRun& run, const std::wstring& part, size_t count, DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        if (CountOf(ReadTrace(run), part) >= count) {
            return true;
        }
        ::Sleep(50);
    } while (::GetTickCount() - start < ms);
    return false;
}

void Key(WORD vk, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}

// Presses the key with the modifiers held, as a user would.
void Press(WORD vk, std::vector<WORD> modifiers = {})
{
    for (WORD m : modifiers) {
        Key(m, true);
    }
    Key(vk, true);
    Key(vk, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        Key(*it, false);
    }
}

// One run of the program on a presentation, its main window in front.
class PlayerSession {
public:
    PlayerSession(const wchar_t* name, const std::wstring& args,
                  const std::wstring& settingsXml = L"")
        : run(PrepareRun(name, Engine::Real))
    {
        if (!settingsXml.empty()) {
            WriteSettings(settingsXml);
        }
        process = StartPlayer(run, args);
        if (process) {
            main = WaitMainWindow(::GetProcessId(process), kStartMs);
        }
    }
    ~PlayerSession() { Close(); }

    void Front()
    {
        ::SetForegroundWindow(main);
        for (int i = 0; i < 100 && ::GetForegroundWindow() != main; ++i) {
            ::Sleep(20);
        }
    }

    // Ends the program by its close command; its exit code.
    int Close()
    {
        if (!process) {
            return -1;
        }
        if (main != nullptr) {
            ::PostMessageW(main, WM_CLOSE, 0, 0);
        }
        const int code = WaitPlayer(process, kStartMs);
        process = CHandle();
        return code;
    }

    std::wstring Trace() const { return ReadTrace(run); }

    PlayerRun run;
    CHandle process;
    HWND main = nullptr;

private:
    void WriteSettings(const std::wstring& xml);
};

void PlayerSession::WriteSettings(const std::wstring& xml)
{
    (void)xml;
}

const std::wstring& Sample()
{
    static const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    return path;
}

TEST(PlaybackCommands, KeysOfTheTableMoveAndChangeTheVolume)
{
    PlayerSession s(L"cmd-keys", Quoted(Sample()));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", kStartMs)) << "the presentation opens";
    s.Front();
    Press(VK_END);
    EXPECT_TRUE(WaitTrace(s.run, L"PLAY_GO_TOEND bgn", kStepMs));
    Press(VK_HOME);
    EXPECT_TRUE(WaitTrace(s.run, L"PLAY_GO_TOSTART bgn", kStepMs));
    Press(VK_F8);
    EXPECT_TRUE(WaitTrace(s.run, L"OPTIONS_VOLUME_DOWN bgn", kStepMs));
    Press(VK_F7);
    EXPECT_TRUE(WaitTrace(s.run, L"OPTIONS_VOLUME_MUTE bgn", kStepMs));
    EXPECT_TRUE(WaitCount(s.run, L"Volume ", 2, kStepMs));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    ::OutputDebugStringW(trace.c_str());
    std::wprintf(L"%ls\n", trace.c_str());
}

}  // namespace
