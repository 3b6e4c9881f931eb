// The program where no sound server runs and ALSA's default device is its null device (as on a
// headless or misconfigured machine): DirectSound's play position there runs some 3.5 times as
// fast as the device could play. A presentation opened with /P keeps the wall's pace (its
// counter from 2 s to 8 s within 0.9 to 1.1 of the wall's seconds), both videos' pictures move,
// and the user is told once, in one sentence in the status line and its tip and no box, that
// the device does not play in real time: the keys pressed while it is said do their work.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/app/SamplePlaying.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;

TEST(SoundDeviceOffRealTime, APresentationKeepsTheWallsPaceAndSaysSoOnce)
{
    // Wine takes the sound server from the environment a process starts in: the test's entry
    // names one that is not there, so Wine falls back to ALSA, and the player inherits it.
    char server[512] = {};
    GetEnvironmentVariableA("PULSE_SERVER", server, sizeof server);
    ASSERT_NE(std::string(server).find("orvane-no-sound-server"), std::string::npos)
        << "run through its test entry, which names no sound server";
    const PlayerRun run = PrepareRun(L"sound-device-off-real-time", Engine::Real);
    SamplePlaying playing;
    // A box, were one shown, would wait for the user as it does for users.
    ASSERT_NO_FATAL_FAILURE(StartPlayingSample(run, kStartMs, &playing, Boxes::kShown));
    // The user has the player in front before anything is said.
    SetForegroundWindow(playing.main);
    shelltest::SettleFocus(playing.main);
    // The counter's reading once it has reached `seconds`, and the wall's tick of it.
    const auto reach = [&](double seconds, double* position, DWORD* tick) {
        EXPECT_TRUE(WaitFor(
            [&] {
                *position = ReadCounter(playing.main).position;
                *tick = GetTickCount();
                return *position >= seconds;
            },
            kStartMs))
            << "the counter stands at " << ReadCounter(playing.main).position;
    };
    double from = 0;
    DWORD fromTick = 0;
    reach(2.0, &from, &fromTick);
    double to = 0;
    DWORD toTick = 0;
    reach(8.0, &to, &toTick);
    const double pace =
        (to - from) * 1000.0 / static_cast<double>(std::max<DWORD>(1, toTick - fromTick));
    EXPECT_GT(pace, 0.9) << "the counter ran behind the wall";
    EXPECT_LT(pace, 1.1) << "the counter raced the wall, after the device";
    ExpectPicturesMoveUntil(playing, 10.0, kStartMs);

    // Said in the status line, in no box: the keys go on doing their work, Ctrl+N too.
    int held = 0;
    ExpectKeysWorkWhileSaid(run, playing, kOffRealTimeTold, kStartMs, &held);
    ExpectClosedByKeys(playing, &held);
    EXPECT_EQ(held, 0) << "keys held";
    CloseToldOnceWithoutSound(run, kStartMs, playing, L"Play from 0.000", kOffRealTimeTold);
}

}  // namespace
