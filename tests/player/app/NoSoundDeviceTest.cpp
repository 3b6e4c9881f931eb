// The program where Wine has no sound driver (its drivers switched off for the test and the
// program it starts, as on a machine with no sound device or no sound server running): a presentation
// opened with /P plays, its counter passing 3 s and both videos' pictures moving on, and the
// user is told once, in one plain sentence in the status line and its tip, that no sound device
// could be opened; no box says it, nor the system's bare words ("Invalid parameter."), and the
// keys pressed while it is said do their work, Ctrl+N too; a second copy started meanwhile hands
// its file over at once.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/app/SamplePlaying.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;

TEST(NoSoundDevice, APresentationPlaysItsPicturesAndSaysSoOnce)
{
    // Wine takes a library override only from the environment it starts in: the test's entry
    // starts this program so (scripts/lane.sh), and the player inherits it.
    wchar_t drivers[8] = {};
    GetEnvironmentVariableW(L"ORVANE_SOUND_DRIVERS", drivers, 8);
    ASSERT_STREQ(drivers, L"off") << "run through its test entry, which turns the drivers off";
    const PlayerRun run = PrepareRun(L"no-sound-device", Engine::Real);
    SamplePlaying playing;
    // A box, were one shown, would wait for the user as it does for users.
    ASSERT_NO_FATAL_FAILURE(StartPlayingSample(run, kStartMs, &playing, Boxes::kShown));
    SetForegroundWindow(playing.main);
    shelltest::SettleFocus(playing.main);
    // The pictures as the play begins, then past 3 s.
    EXPECT_TRUE(WaitFor([&] { return ReadCounter(playing.main).position >= 0.5; }, kStartMs))
        << "the counter stands at " << ReadCounter(playing.main).position;
    ExpectPicturesMoveUntil(playing, 3.0, kStartMs);
    int held = 0;
    ExpectKeysWorkWhileSaid(run, playing, kNoSoundDeviceTold, kStartMs, &held);

    // A second copy started on another file while it is said hands the file over and ends; the
    // file opens and plays at once, and what it plays without is said for it, once.
    const PlayerRun second = PrepareRun(L"no-sound-device-second", Engine::Real);
    const size_t plays = CountIn(ReadTrace(run), L"Play from 0.000");
    const std::wstring sample = orvane::test::MediaPath(L"sample-video1.wmv");
    CHandle starting = StartPlayer(second, L"/InPlayer \"" + sample + L"\" /P");
    ASSERT_NE(starting, nullptr);
    EXPECT_EQ(WaitPlayer(starting, kStartMs), 0) << "the second copy did not end";
    EXPECT_TRUE(WaitTrace(run, L"Hand-over received: \"", kStartMs));
    const bool opened = shelltest::WaitFor(
        [&] { return CountIn(ReadTrace(run), L"Play from 0.000") > plays; }, kStartMs);
    EXPECT_TRUE(opened) << "the handed file did not open";
    held += opened ? 0 : 1;
    EXPECT_TRUE(WaitFor([&] { return CountIn(ReadTrace(run), kNoSoundDeviceTold) == 2; },
                        kStartMs))
        << ReadTrace(run);
    EXPECT_TRUE(WaitStatus(playing, L"", SaidSentence(kNoSoundDeviceTold), kStartMs))
        << "the status line says: " << StatusLine(playing);

    ExpectClosedByKeys(playing, &held);
    EXPECT_EQ(held, 0) << "keys and hand-overs held";
    PostMessageW(playing.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(playing.process, kStartMs), 0);
    // Said once each open, after its play began; no box.
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Play from 0.000", kNoSoundDeviceTold, L"Hand-over received: \"",
                          L"Play from 0.000", kNoSoundDeviceTold});
    EXPECT_EQ(CountIn(trace, L"Mess: "), 0u) << trace;
    EXPECT_EQ(CountIn(trace, L"Said: "), 2u) << trace;
}

}  // namespace
