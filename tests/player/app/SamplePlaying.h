// The program started on the sample presentation (a file or a URL) with /P, as a shortcut a user
// made starts it: its process, its main window and both videos' windows, each waited for; and
// what its trace says when it plays without a sound device or with one off real time.
#pragma once

#include "platform/base/CHandle.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace playertest {

// The trace's lines of the boxes that tell the user the presentation plays without sound (no
// device could be opened, or the device was lost while playing), or that the device's play
// runs off real time.
constexpr wchar_t kNoSoundDeviceTold[] =
    L"Mess: No sound device could be opened: the presentation plays without sound.";
constexpr wchar_t kSoundDeviceLostTold[] =
    L"Mess: The sound device was lost while playing: the presentation plays on without sound.";
constexpr wchar_t kOffRealTimeTold[] =
    L"Mess: The sound device does not play in real time: the presentation keeps its own pace, "
    L"and its sound may break up.";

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

// Starts it on `target`, waiting up to ms for each window; without a main window the program is
// ended and the test fails at once (call it in ASSERT_NO_FATAL_FAILURE).
inline void StartPlaying(const PlayerRun& run, const std::wstring& target, DWORD ms,
                         SamplePlaying* playing)
{
    playing->process = StartPlayer(run, L"\"" + target + L"\" /P");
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
inline void StartPlayingSample(const PlayerRun& run, DWORD ms, SamplePlaying* playing)
{
    StartPlaying(run, orvane::test::MediaPath(L"sample.wmv"), ms, playing);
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

// Closes the program once its trace says the sentence (`told`: one of those above), and checks
// that it said it once, after the play began (the trace's `started`: a file's or a URL's), and
// that no other box was shown.
inline void CloseToldOnceWithoutSound(const PlayerRun& run, DWORD ms, const SamplePlaying& playing,
                                      const wchar_t* started = L"Play from 0.000",
                                      const wchar_t* told = kNoSoundDeviceTold)
{
    EXPECT_TRUE(WaitTrace(run, told, ms));
    PostMessageW(playing.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(playing.process, ms), 0);
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {started, told});
    EXPECT_EQ(CountIn(trace, L"Mess: "), 1u) << trace;
    EXPECT_EQ(CountIn(trace, told), 1u) << trace;
}

}  // namespace playertest
