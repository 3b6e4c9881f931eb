// The program with both videos playing, driven through the steps that restart or move its video
// windows, many times over in one run and without pauses between them: layout changes, full
// screen and its end, the quick speed switch, and the settings dialog opened and closed (also
// right after a start with the tray, global hot keys and a changed shortcut). After every step
// the program must still answer and the step must have taken effect.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

// Bounds, not timings: a loaded machine is slow, a hung program never answers.
constexpr DWORD kStepMs = 20000;
constexpr DWORD kAnswerMs = 15000;

// Rounds of the whole cycle (ORVANE_STRESS_ROUNDS raises it for a hunt).
int Rounds(int fallback)
{
    wchar_t text[16] = {};
    if (::GetEnvironmentVariableW(L"ORVANE_STRESS_ROUNDS", text, 16) > 0) {
        const int rounds = _wtoi(text);
        if (rounds > 0) {
            return rounds;
        }
    }
    return fallback;
}

// ORVANE_STRESS_HOLD=<seconds>: a failing step keeps the program as it is for that long, named
// on standard error and in "stuck.txt" of the test's runs folder, so that a debugger can look at
// its threads (gdb -p: winedbg cannot attach to a process stuck this way).
void HoldForDebugger(HWND window)
{
    wchar_t hold[16] = {};
    if (::GetEnvironmentVariableW(L"ORVANE_STRESS_HOLD", hold, 16) == 0) {
        return;
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    fprintf(stderr, "stuck: process %lu (0x%lx)\n", process, process);
    fflush(stderr);
    if (FILE* f = _wfopen((RunsDir() + L"\\stuck.txt").c_str(), L"a")) {
        fprintf(f, "%lx\n", process);
        fclose(f);
    }
    ::Sleep(static_cast<DWORD>(_wtoi(hold)) * 1000);
}

// Whether the window's thread takes a message within the bound: a thread stuck with its video
// renderers does not.
bool Answers(HWND window)
{
    DWORD_PTR result = 0;
    const bool answered = window != nullptr && ::SendMessageTimeoutW(window, WM_NULL, 0, 0,
                                                                     SMTO_NORMAL, kAnswerMs,
                                                                     &result) != 0;
    if (!answered) {
        HoldForDebugger(window);
    }
    return answered;
}

std::wstring Media(const wchar_t* name) { return Quoted(orvane::test::MediaPath(name)); }

class StressSession : public ProgramSession {
public:
    StressSession(const wchar_t* name, const std::wstring& args, const std::wstring& settings)
        : ProgramSession(name, args, Engine::Real, settings)
    {
    }

    // Whether the presentation plays: the last "Play from" comes after the last stop.
    bool Playing() const
    {
        const std::wstring trace = Trace();
        const size_t play = trace.rfind(L"Play from");
        const size_t stop = trace.rfind(L"Stop at");
        return play != std::wstring::npos && (stop == std::wstring::npos || stop < play);
    }

    // A menu command by the keys, as soon as the previous one has ended (no settling pause:
    // the menu opens while the videos restart); true once the frame has carried it out.
    bool Command(WORD popup, std::initializer_list<WORD> keys)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const size_t done = CommandsDone();
            MenuKeys(popup, keys);
            if (WaitCount(run, L" end\r", done + 1, kStepMs / 2)) {
                return true;
            }
            if (!Answers(main)) {
                return false;
            }
            // Keys lost while a window was going: close what they left open and try again.
            Press(VK_ESCAPE);
            Press(VK_ESCAPE);
        }
        return false;
    }

    HWND Video(const wchar_t* title) const
    {
        HWND window = VideoWindow(main, title);
        return Shown(window) ? window : nullptr;
    }
};

struct Layout {
    const char* name;
    WORD item;        // the View > Video item's key
    bool camera;      // which video windows show afterwards
    bool screen;
};

constexpr Layout kLayouts[] = {
    {"CameraUp", 'U', true, true},
    {"CameraOnly", 'C', true, false},
    {"ScreenOnly", 'S', false, true},
    {"CameraLeft", 'L', true, true},
};

// The steps are taken while both videos play: a presentation that reached its end starts
// again from the start.
void KeepPlaying(StressSession& s)
{
    if (s.Playing()) {
        return;
    }
    const size_t plays = CountOf(s.Trace(), L"Play from");
    ASSERT_TRUE(s.Command('P', {'G', 'A'})) << "To Start did not end";
    ASSERT_TRUE(s.Command('P', {'Y'})) << "Play did not end";
    ASSERT_TRUE(WaitCount(s.run, L"Play from", plays + 1, kStepMs)) << "it did not play";
}

// One View > Video layout: the windows it shows come, and the program answers.
void ChangeLayout(StressSession& s, const Layout& layout)
{
    SCOPED_TRACE(layout.name);
    KeepPlaying(s);
    ASSERT_TRUE(s.Command('V', {VK_RIGHT, layout.item})) << "the layout command did not end";
    const bool shown = WaitFor(
        [&] {
            return (s.Video(L"Camera") != nullptr) == layout.camera &&
                   (s.Video(L"Screen") != nullptr) == layout.screen;
        },
        kStepMs);
    if (!shown) {
        HoldForDebugger(s.main);
    }
    EXPECT_TRUE(shown) << "the layout's video windows did not show";
    ASSERT_TRUE(Answers(s.main)) << "the program stopped answering";
}

// Full screen from the View menu, ended by Escape at once.
void FullScreenAndBack(StressSession& s, size_t round)
{
    KeepPlaying(s);
    const size_t on = CountOf(s.Trace(), L"OnFull: ON");
    const size_t off = CountOf(s.Trace(), L"OnFull: OFF");
    ASSERT_TRUE(s.Command('V', {'F'})) << "full screen did not start";
    ASSERT_TRUE(WaitCount(s.run, L"OnFull: ON", on + 1, kStepMs));
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() != s.main; }, kStepMs));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitCount(s.run, L"OnFull: OFF", off + 1, kStepMs))
        << "Escape did not end full screen, round " << round;
    ASSERT_TRUE(Answers(s.main)) << "the program stopped answering after full screen";
}

// Play while playing with "QuickSpeedSwitch": each switch stops and restarts both videos.
void SpeedSwitch(StressSession& s)
{
    KeepPlaying(s);
    const size_t plays = CountOf(s.Trace(), L"Play from");
    ASSERT_TRUE(s.Command('P', {'Y'})) << "the speed switch did not end";
    ASSERT_TRUE(WaitCount(s.run, L"Play from", plays + 1, kStepMs)) << "no restart";
    ASSERT_TRUE(Answers(s.main)) << "the program stopped answering after a speed switch";
}

// Options > Settings: the dialog shows, Escape closes it, the frame comes back enabled.
void SettingsOpenAndClose(StressSession& s)
{
    const DWORD process = s.ProcessId();
    const size_t opened = CountOf(s.Trace(), L"OPTIONS_SETTINGS bgn");
    s.MenuKeys('O', {'S'});
    if (!WaitCount(s.run, L"OPTIONS_SETTINGS bgn", opened + 1, kStepMs / 2)) {
        ASSERT_TRUE(Answers(s.main)) << "the program stopped answering";
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        s.MenuKeys('O', {'S'});
    }
    HWND dialog = WaitProcessDialog(process, kSettingsTitle, kStepMs);
    if (dialog == nullptr) {
        HoldForDebugger(s.main);
    }
    ASSERT_NE(dialog, nullptr) << "the settings dialog was not shown";
    DialogGuard guard{dialog};
    ASSERT_TRUE(Answers(dialog)) << "the settings dialog does not answer";
    ::SetForegroundWindow(dialog);
    WaitFor([&] { return ::GetForegroundWindow() == dialog; }, 3000);
    Press(VK_ESCAPE);
    if (!WaitFor([&] { return !::IsWindow(dialog); }, kStepMs / 2)) {
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // Escape went to another window
    }
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, kStepMs)) << "the dialog stayed";
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(s.main) != FALSE; }, kStepMs))
        << "the frame stayed disabled";
    ASSERT_TRUE(Answers(s.main));
}

// The whole cycle again and again in one run, each step right after the one before.
TEST(VideoStress, LayoutsFullScreenSpeedSwitchAndSettingsWhileBothVideosPlay)
{
    ASSERT_TRUE(EngineLibraryThere());
    StressSession s(L"stress-cycle", Media(L"sample.wmv") + L" /P",
                    L"<PlayParams>(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=1)</PlayParams>"
                    L"<SpeedPlayLast>1.5</SpeedPlayLast>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    const int rounds = Rounds(1);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        for (const Layout& layout : kLayouts) {
            ChangeLayout(s, layout);
            if (HasFatalFailure()) {
                return;
            }
        }
        FullScreenAndBack(s, static_cast<size_t>(round));
        if (HasFatalFailure()) {
            return;
        }
        SpeedSwitch(s);
        if (HasFatalFailure()) {
            return;
        }
        KeepPlaying(s);
        SettingsOpenAndClose(s);
        if (HasFatalFailure()) {
            return;
        }
        SpeedSwitch(s);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(0, s.Close());
}

// With the tray, global hot keys and a changed shortcut stored, the settings dialog opened as
// soon as a fresh start plays both videos shows, answers and closes; start after start.
TEST(VideoStress, SettingsRightAfterAStartWithTrayAndHotKeys)
{
    ASSERT_TRUE(EngineLibraryThere());
    const std::wstring settings =
        L"<MinimizeToTray>1</MinimizeToTray><HKG_Use>1</HKG_Use>"
        L"<Shortcuts><el><Cmd>Stop</Cmd><Key>5177359</Key></el></Shortcuts>";
    const std::wstring args = Media(L"sample-video1.wmv") + L" /P";
    StressSession s(L"stress-settings-start", args, settings);
    const int rounds = Rounds(2);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            ASSERT_EQ(0, s.Close());
            s.Start(args);
        }
        ASSERT_NE(s.main, nullptr);
        ASSERT_TRUE(s.WaitStreaming(1));
        SettingsOpenAndClose(s);
        if (HasFatalFailure()) {
            return;
        }
        SettingsOpenAndClose(s);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(0, s.Close());
}

}  // namespace
