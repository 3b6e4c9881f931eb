// The sound renderer's clock without a device: system time until the device plays, then the
// sound played, smoothed over a device's steps for a short while only, held for late sound,
// never going back, and on system time again from where it stood when the device fails.
#include "video/audio/SoundPlayClock.h"

#include <gtest/gtest.h>

namespace {

constexpr REFERENCE_TIME kMs = 10000;
constexpr REFERENCE_TIME kStart = 5000 * kMs;

TEST(SoundPlayClock, RunsOnSystemTimeUntilTheDevicePlays)
{
    SoundPlayClock clock(kStart);
    EXPECT_EQ(clock.Time(kStart), kStart);
    EXPECT_EQ(clock.Time(kStart + 250 * kMs), kStart + 250 * kMs);
    // Device readings before it follows the device change nothing.
    clock.DevicePlayed(100 * kMs, kStart + 260 * kMs);
    EXPECT_EQ(clock.Time(kStart + 300 * kMs), kStart + 300 * kMs);
}

// A device that takes 0.6 s of sound a second: the clock runs at its pace, not the wall's.
TEST(SoundPlayClock, FollowsASlowDeviceRatherThanTheWallClock)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    REFERENCE_TIME system = kStart;
    for (int step = 0; step < 100; ++step) {
        system += 10 * kMs;
        clock.DevicePlayed(6 * kMs, system);
    }
    // One second of wall time, 0.6 s of sound played.
    EXPECT_EQ(clock.Time(system), kStart + 600 * kMs);
}

TEST(SoundPlayClock, SmoothsADevicesStepsForAShortWhileOnly)
{
    struct Case {
        REFERENCE_TIME since;     // system time since the device's last step
        REFERENCE_TIME expected;  // the clock past the device's reading
    };
    const Case cases[] = {
        {0, 0},
        {15 * kMs, 15 * kMs},
        {SoundPlayClock::kMostSmoothed, SoundPlayClock::kMostSmoothed},
        {500 * kMs, SoundPlayClock::kMostSmoothed},  // a stalled device stops the clock soon
    };
    for (const Case& c : cases) {
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        clock.DevicePlayed(100 * kMs, kStart + 100 * kMs);
        EXPECT_EQ(clock.Time(kStart + 100 * kMs + c.since), kStart + 100 * kMs + c.expected)
            << c.since / kMs << " ms";
    }
}

TEST(SoundPlayClock, NeverGoesBack)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    // Smoothed 40 ms ahead, then the device reports only 10 ms played.
    const REFERENCE_TIME ahead = clock.Time(kStart + 80 * kMs);
    EXPECT_EQ(ahead, kStart + SoundPlayClock::kMostSmoothed);
    clock.DevicePlayed(10 * kMs, kStart + 81 * kMs);
    EXPECT_EQ(clock.Time(kStart + 81 * kMs), ahead);
    clock.DevicePlayed(50 * kMs, kStart + 90 * kMs);
    EXPECT_EQ(clock.Time(kStart + 90 * kMs), kStart + 60 * kMs);
}

// Sound written 70 ms late: the clock waits 70 ms of the device's play, then runs on with it.
TEST(SoundPlayClock, HoldsForLateSound)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    clock.Hold(70 * kMs);
    EXPECT_EQ(clock.DeviceTime(), kStart - 70 * kMs);
    clock.DevicePlayed(50 * kMs, kStart + 50 * kMs);
    EXPECT_EQ(clock.Time(kStart + 60 * kMs), kStart) << "held: not smoothed either";
    clock.DevicePlayed(50 * kMs, kStart + 100 * kMs);
    EXPECT_EQ(clock.PendingHold(), 0);
    EXPECT_EQ(clock.Time(kStart + 100 * kMs), kStart + 30 * kMs);
}

// Paused or the device failed: system time from the clock's last answer, without a jump.
TEST(SoundPlayClock, GoesOnOnSystemTimeFromWhereItStood)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    clock.DevicePlayed(300 * kMs, kStart + 500 * kMs);
    const REFERENCE_TIME stood = clock.Time(kStart + 510 * kMs);
    EXPECT_EQ(stood, kStart + 310 * kMs);
    clock.FollowSystem(kStart + 510 * kMs);
    EXPECT_FALSE(clock.FollowsDevice());
    EXPECT_EQ(clock.Time(kStart + 1510 * kMs), stood + 1000 * kMs);
    // Device readings while on system time are ignored; following it again goes on from here.
    clock.DevicePlayed(900 * kMs, kStart + 1600 * kMs);
    clock.FollowDevice(kStart + 1600 * kMs);
    clock.DevicePlayed(20 * kMs, kStart + 1610 * kMs);
    EXPECT_EQ(clock.Time(kStart + 1610 * kMs), stood + 1090 * kMs + 20 * kMs);
}

}  // namespace
