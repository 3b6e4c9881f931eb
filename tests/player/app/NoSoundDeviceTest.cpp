// The program where Wine has no sound driver (its drivers switched off for the test and the
// program it starts, as on a machine with no sound device or no sound server running): a presentation
// opened with /P plays, its counter passing 3 s and both videos' pictures moving on, and the
// user is told once, in one plain sentence, that no sound device could be opened; no box says
// the system's bare words ("Invalid parameter.").
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/app/SamplePlaying.h"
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
    ASSERT_NO_FATAL_FAILURE(StartPlayingSample(run, kStartMs, &playing));
    // The pictures as the play begins, then past 3 s.
    EXPECT_TRUE(WaitFor([&] { return ReadCounter(playing.main).position >= 0.5; }, kStartMs))
        << "the counter stands at " << ReadCounter(playing.main).position;
    ExpectPicturesMoveUntil(playing, 3.0, kStartMs);
    CloseToldOnceWithoutSound(run, kStartMs, playing);
}

}  // namespace
