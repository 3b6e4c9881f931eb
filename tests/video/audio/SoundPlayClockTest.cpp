// The sound renderer's clock without a device: system time until the device plays, then the
// sound played while the device keeps to the band of real time (swept over devices of every
// pace, and over stalls of every length), smoothed over a device's steps for a short while only,
// held for late sound, and on system time again from where it stood when the device fails or
// runs away.
#include "video/audio/SoundPlayClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr REFERENCE_TIME kMs = 10000;
constexpr REFERENCE_TIME kSecond = 1000 * kMs;
constexpr REFERENCE_TIME kStart = 5000 * kMs;
constexpr REFERENCE_TIME kReading = 5 * kMs;  // the renderer's pump reads the device so often

TEST(SoundPlayClock, RunsOnSystemTimeUntilTheDevicePlays)
{
    SoundPlayClock clock(kStart);
    EXPECT_EQ(clock.Time(kStart), kStart);
    EXPECT_EQ(clock.Time(kStart + 250 * kMs), kStart + 250 * kMs);
    // Device readings before it follows the device change nothing.
    clock.DevicePlayed(100 * kMs, kStart + 260 * kMs);
    EXPECT_EQ(clock.Time(kStart + 300 * kMs), kStart + 300 * kMs);
    EXPECT_EQ(clock.Mode(), SoundClockMode::kSystem);
}

// The rule for a device that plays `pace` seconds of sound a second of the wall, from its
// start: within a tenth of real time it is followed for good; beyond, the difference past that
// tenth builds up until it is a second behind or a fifth of one ahead, and the device is let go
// there. Nothing of it depends on the reading's size.
double RunsAwayAfter(double pace)
{
    const double forgiven = SoundPlayClock::kForgivenPercent / 100.0;
    if (pace < 1 - forgiven) {
        return (static_cast<double>(SoundPlayClock::kMostBehind) / kSecond) / (1 - forgiven - pace);
    }
    if (pace > 1 + forgiven) {
        return (static_cast<double>(SoundPlayClock::kMostAhead) / kSecond) / (pace - 1 - forgiven);
    }
    return INFINITY;
}

TEST(SoundPlayClock, FollowsADeviceOnlyWhileItKeepsToTheBand)
{
    constexpr REFERENCE_TIME kPlayed = 8 * kSecond;
    for (int step = 0; step <= 80; ++step) {
        const double pace = step * 0.05;  // a device that stands, up to 4 times as fast
        SCOPED_TRACE(pace);
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        REFERENCE_TIME system = kStart;
        REFERENCE_TIME letGoAt = -1;
        REFERENCE_TIME clockAtLetGo = 0;
        double owed = 0;
        while (system < kStart + kPlayed) {
            system += kReading;
            owed += pace * kReading;
            const auto played = static_cast<REFERENCE_TIME>(owed);
            owed -= static_cast<double>(played);
            clock.DevicePlayed(played, system);
            if (letGoAt < 0 && clock.RanAway()) {
                letGoAt = system;
                clockAtLetGo = clock.Time(system);
            }
        }
        const double expected = RunsAwayAfter(pace);
        if (expected * kSecond > kPlayed) {
            EXPECT_EQ(letGoAt, -1) << "followed";
            EXPECT_TRUE(clock.FollowsDevice());
            // At the device's pace, within its last step.
            EXPECT_NEAR(static_cast<double>(clock.Time(system) - kStart),
                        pace * static_cast<double>(kPlayed), static_cast<double>(kReading));
            continue;
        }
        ASSERT_GE(letGoAt, 0) << "let go";
        EXPECT_NEAR(static_cast<double>(letGoAt - kStart) / kSecond, expected,
                    2.0 * kReading / kSecond);
        EXPECT_EQ(clock.Mode(), SoundClockMode::kRanAway);
        // From there on the wall's pace, from where it stood: no jump.
        EXPECT_EQ(clock.Time(system), clockAtLetGo + (system - letGoAt));
        // Nor is the device followed again.
        clock.FollowSystem(system);
        clock.FollowDevice(system);
        EXPECT_TRUE(clock.RanAway());
    }
}

// A device that stands for a while and then plays on at real time from where it stood (a sound
// server starved for a moment): the clock stands with it, and it is let go only when it stood
// longer than the band allows (a second of lag, a tenth of the wait forgiven).
TEST(SoundPlayClock, WaitsForADeviceThatStoodOnlyAsLongAsTheBandAllows)
{
    const double mostStall =
        (static_cast<double>(SoundPlayClock::kMostBehind) / kSecond) /
        (1 - SoundPlayClock::kForgivenPercent / 100.0);
    for (int ms = 0; ms <= 1500; ms += 25) {
        SCOPED_TRACE(ms);
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        REFERENCE_TIME system = kStart;
        for (int i = 0; i < 100; ++i) {
            system += kReading;
            clock.DevicePlayed(kReading, system);
        }
        const REFERENCE_TIME stallEnd = system + ms * kMs;
        while (system < stallEnd) {
            system += kReading;
            clock.DevicePlayed(0, system);
        }
        for (int i = 0; i < 400; ++i) {
            system += kReading;
            clock.DevicePlayed(kReading, system);
        }
        if (ms / 1000.0 < mostStall - 2.0 * kReading / kSecond) {
            EXPECT_TRUE(clock.FollowsDevice());
            EXPECT_EQ(clock.Time(system), system - ms * kMs) << "held back by the stall";
            // What the device ran since the stall is forgiven at a tenth of the wall's time.
            EXPECT_GE(clock.Drift(),
                      std::min<REFERENCE_TIME>(0, -ms * kMs + 2 * kSecond / 10) - kReading);
        } else if (ms / 1000.0 > mostStall + 2.0 * kReading / kSecond) {
            EXPECT_TRUE(clock.RanAway());
        }
    }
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
        {300 * kMs, SoundPlayClock::kMostSmoothed},  // a stalled device stops the clock soon
    };
    for (const Case& c : cases) {
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        clock.DevicePlayed(100 * kMs, kStart + 100 * kMs);
        EXPECT_EQ(clock.Time(kStart + 100 * kMs + c.since), kStart + 100 * kMs + c.expected)
            << c.since / kMs << " ms";
    }
}

// Its time may step back by what it smoothed, no more (the reference clock keeps its answers
// from going back).
TEST(SoundPlayClock, StepsBackByNoMoreThanItSmoothed)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    const REFERENCE_TIME ahead = clock.Time(kStart + 80 * kMs);
    EXPECT_EQ(ahead, kStart + SoundPlayClock::kMostSmoothed);
    // The device reports only 10 ms played.
    clock.DevicePlayed(10 * kMs, kStart + 81 * kMs);
    EXPECT_EQ(clock.Time(kStart + 81 * kMs), kStart + 10 * kMs);
    EXPECT_GE(clock.Time(kStart + 81 * kMs), ahead - SoundPlayClock::kMostSmoothed);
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
    EXPECT_EQ(clock.Drift(), 0) << "a hold is no lag of the device's";
}

// Paused or the device failed: system time from where the clock stood, without a jump.
TEST(SoundPlayClock, GoesOnOnSystemTimeFromWhereItStood)
{
    SoundPlayClock clock(kStart);
    clock.FollowDevice(kStart);
    for (REFERENCE_TIME t = kReading; t <= 500 * kMs; t += kReading) {
        clock.DevicePlayed(kReading, kStart + t);
    }
    const REFERENCE_TIME stood = clock.Time(kStart + 510 * kMs);
    EXPECT_EQ(stood, kStart + 510 * kMs);
    clock.FollowSystem(kStart + 510 * kMs);
    EXPECT_FALSE(clock.FollowsDevice());
    EXPECT_EQ(clock.Time(kStart + 1510 * kMs), stood + 1000 * kMs);
    // Device readings while on system time are ignored; following it again goes on from here.
    clock.DevicePlayed(900 * kMs, kStart + 1600 * kMs);
    clock.FollowDevice(kStart + 1600 * kMs);
    clock.DevicePlayed(20 * kMs, kStart + 1620 * kMs);
    EXPECT_EQ(clock.Time(kStart + 1620 * kMs), stood + 1090 * kMs + 20 * kMs);
}

// A device known off real time (an earlier play of the same presentation) is never followed.
TEST(SoundPlayClock, ADeviceLetGoIsNotFollowed)
{
    SoundPlayClock clock(kStart);
    clock.LetDeviceGo(kStart);
    clock.FollowDevice(kStart);
    EXPECT_TRUE(clock.RanAway());
    clock.DevicePlayed(3500 * kMs, kStart + 1000 * kMs);
    EXPECT_EQ(clock.Time(kStart + 1000 * kMs), kStart + 1000 * kMs);
}

}  // namespace
