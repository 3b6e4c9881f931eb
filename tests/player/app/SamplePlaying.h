// The program started on the sample presentation (a file or a URL) with /P, as a shortcut a user
// made starts it: its process, its main window and both videos' windows, each waited for; what
// its trace says when it plays without a sound device or with one off real time; and the keys a
// user presses while that is said.
#pragma once

#include "platform/base/CHandle.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace playertest {

// The trace's lines of the sentences that tell the user, in no box, that the presentation plays
// without sound (no device could be opened, or the device was lost while playing), or that the
// device's play runs off real time.
constexpr wchar_t kNoSoundDeviceTold[] =
    L"Said: No sound device could be opened: the presentation plays without sound.";
constexpr wchar_t kSoundDeviceLostTold[] =
    L"Said: The sound device was lost while playing: the presentation plays on without sound.";
constexpr wchar_t kOffRealTimeTold[] =
    L"Said: The sound device does not play in real time: the presentation keeps its own pace, "
    L"and its sound may break up.";

// The sentence itself, as the status line says it: the trace's line less its word.
inline std::wstring SaidSentence(const wchar_t* told)
{
    const std::wstring line = told;
    return line.substr(line.find(L": ") + 2);
}

// How often the part stands in the text.
inline size_t CountIn(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

struct SamplePlaying {
    CHandle process;
    HWND main = nullptr;
    HWND camera = nullptr;
    HWND screen = nullptr;
};

// What the program's message boxes do in a run: answered without a window (the test's default),
// or shown as a user meets them, waiting for an answer and holding the keys meanwhile.
enum class Boxes { kAnswered, kShown };

// Starts it on `target`, waiting up to ms for each window; without a main window the program is
// ended and the test fails at once (call it in ASSERT_NO_FATAL_FAILURE).
inline void StartPlaying(const PlayerRun& run, const std::wstring& target, DWORD ms,
                         SamplePlaying* playing, Boxes boxes = Boxes::kAnswered)
{
    std::vector<std::wstring> env;
    if (boxes == Boxes::kShown) {
        env.push_back(L"ORVANE_MSGBOX_ANSWER=");
    }
    playing->process = StartPlayer(run, L"\"" + target + L"\" /P", env);
    ASSERT_NE(playing->process, nullptr);
    playing->main = WaitMainWindow(GetProcessId(playing->process), ms);
    if (playing->main == nullptr) {
        WaitPlayer(playing->process, 0);
        FAIL() << "no main window";
    }
    EXPECT_TRUE(shelltest::WaitFor(
        [&] {
            playing->camera = VideoWindow(playing->main, L"Camera");
            playing->screen = VideoWindow(playing->main, L"Screen");
            return playing->camera != nullptr && playing->screen != nullptr &&
                   IsWindowVisible(playing->camera) && IsWindowVisible(playing->screen);
        },
        ms))
        << "both videos' windows";
}

// The sample from disk.
inline void StartPlayingSample(const PlayerRun& run, DWORD ms, SamplePlaying* playing,
                               Boxes boxes = Boxes::kAnswered)
{
    StartPlaying(run, orvane::test::MediaPath(L"sample.wmv"), ms, playing, boxes);
}

// Waits up to ms for the counter to reach `until` and checks that both videos' pictures have
// changed from what they showed at the call: the presentation plays on.
inline void ExpectPicturesMoveUntil(const SamplePlaying& playing, double until, DWORD ms)
{
    const std::vector<DWORD> cameraEarly = shelltest::ClientPixels(playing.camera);
    const std::vector<DWORD> screenEarly = shelltest::ClientPixels(playing.screen);
    EXPECT_TRUE(shelltest::WaitFor([&] { return ReadCounter(playing.main).position >= until; }, ms))
        << "the counter stands at " << ReadCounter(playing.main).position << ", awaited " << until;
    const std::vector<DWORD> cameraLater = shelltest::ClientPixels(playing.camera);
    const std::vector<DWORD> screenLater = shelltest::ClientPixels(playing.screen);
    ASSERT_FALSE(cameraEarly.empty());
    EXPECT_GT(shelltest::DifferingPixels(cameraEarly, cameraLater, 24), 500)
        << "the camera's picture moves";
    EXPECT_GT(shelltest::DifferingPixels(screenEarly, screenLater, 24), 500)
        << "the screen's picture moves";
}

constexpr int kStatusLineId = 1011;  // the control panel's status line

// What the status line says now.
inline std::wstring StatusLine(const SamplePlaying& playing)
{
    return TextOf(Descendant(playing.main, kStatusLineId));
}

// Whether the status line begins with the word and says the sentence after it, within ms.
inline bool WaitStatus(const SamplePlaying& playing, const std::wstring& word,
                       const std::wstring& sentence, DWORD ms)
{
    return shelltest::WaitFor(
        [&] {
            const std::wstring line = StatusLine(playing);
            return line.rfind(word, 0) == 0 && line.find(sentence) != std::wstring::npos;
        },
        ms);
}

// Once the trace says the sentence (`told`, one of those above) the user, who had the main
// window in front, reads it in the status line and its tip; no box of the program's shows and
// the main window keeps the keyboard, so the keys pressed next each do their work at once:
// Ctrl+U pauses, Ctrl+U plays on, Ctrl+Home goes back to the start, the sentence standing all
// along (it is still true of the open). Each key that did not do its work is counted in `held`.
inline void ExpectKeysWorkWhileSaid(const PlayerRun& run, const SamplePlaying& playing,
                                    const wchar_t* told, DWORD ms, int* held)
{
    const HWND main = playing.main;
    const DWORD process = GetProcessId(playing.process);
    const std::wstring sentence = SaidSentence(told);
    EXPECT_TRUE(WaitTrace(run, told, ms)) << ReadTrace(run);
    EXPECT_TRUE(WaitStatus(playing, L"", sentence, ms))
        << "the status line says: " << StatusLine(playing);
    EXPECT_EQ(shelltest::ProcessDialog(process), nullptr) << "a box is up";
    EXPECT_TRUE(IsWindowEnabled(main)) << "a box holds the main window";
    EXPECT_EQ(GetForegroundWindow(), main) << "the main window lost the front";
    // The tip reads what the narrow line cannot show.
    EXPECT_NE(shelltest::HoverTip(Descendant(main, kStatusLineId)).find(sentence),
              std::wstring::npos)
        << "the status line's tip";
    const auto past = [&](double seconds) {
        return [&main, seconds] {
            return shelltest::WaitFor([&] { return ReadCounter(main).position >= seconds; },
                                      30000);
        };
    };
    const struct {
        const char* name;
        std::function<bool()> ready;  // the play has come where the key shows its work
        WORD key;
        std::function<bool()> done;
    } steps[] = {
        {"Ctrl+U pauses", past(0.5), 'U',
         [&] { return WaitStatus(playing, L"Paused playing", sentence, 5000); }},
        {"Ctrl+U plays on", [] { return true; }, 'U',
         [&] { return WaitStatus(playing, L"Playing", sentence, 5000); }},
        {"Ctrl+Home goes to the start", past(3.0), VK_HOME,
         [&] {
             return shelltest::WaitFor([&] { return ReadCounter(main).position < 2.0; }, 5000);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.ready()) << "the counter stands at " << ReadCounter(main).position;
        shelltest::Press(step.key, {VK_CONTROL});
        const bool done = step.done();
        EXPECT_TRUE(done) << "the status line says: " << StatusLine(playing)
                          << "; the counter stands at " << ReadCounter(main).position;
        *held += done ? 0 : 1;
    }
    EXPECT_TRUE(
        shelltest::WaitFor([&] { return ReadCounter(main).position >= 2.0; }, ms))
        << "the counter stands at " << ReadCounter(main).position;
    EXPECT_NE(StatusLine(playing).find(sentence), std::wstring::npos) << "said for the open";
}

// Ctrl+N closes the presentation at once, the sentence with it.
inline void ExpectClosedByKeys(const SamplePlaying& playing, int* held)
{
    shelltest::Press(L'N', {VK_CONTROL});
    const bool closed = shelltest::WaitFor([&] { return StatusLine(playing).empty(); }, 5000);
    EXPECT_TRUE(closed) << "the status line says: " << StatusLine(playing);
    *held += closed ? 0 : 1;
}

// Closes the program once its trace says the sentence (`told`: one of those above), and checks
// that it said it once, after the play began (the trace's `started`: a file's or a URL's), and
// that no box was shown.
inline void CloseToldOnceWithoutSound(const PlayerRun& run, DWORD ms, const SamplePlaying& playing,
                                      const wchar_t* started = L"Play from 0.000",
                                      const wchar_t* told = kNoSoundDeviceTold)
{
    EXPECT_TRUE(WaitTrace(run, told, ms));
    PostMessageW(playing.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(playing.process, ms), 0);
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {started, told});
    EXPECT_EQ(CountIn(trace, L"Mess: "), 0u) << trace;
    EXPECT_EQ(CountIn(trace, L"Said: "), 1u) << trace;
    EXPECT_EQ(CountIn(trace, told), 1u) << trace;
}

}  // namespace playertest
