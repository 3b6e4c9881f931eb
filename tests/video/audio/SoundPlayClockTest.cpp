// The sound renderer's clock without a device: system time until the device plays, then the
// sound played while the device keeps to the band of real time (swept over devices of every
// pace, and over stalls of every length), smoothed over a device's steps for a short while only,
// held for late sound, and on system time again from where it stood when the device fails,
// leaves the band or is judged off real time; a position held up and caught up again is no
// device off real time.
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

// The rules for a device that plays `pace` seconds of sound a second of the wall, from its
// start. Within a tenth of real time it is followed for good; beyond, the difference past that
// tenth builds up until it is a second behind or half of one ahead, and the device is set aside
// there (the clock on the wall's pace). Whatever the band says, a device whose pace over the
// judged window lies outside 0.7 to 1.4 of real time is let go for good once that window has
// passed. Nothing of it depends on the reading's size.
double SetAsideAfter(double pace)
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

bool OffRealTime(double pace)
{
    return pace > 0 && (pace * 100 < SoundPlayClock::kSlowestPercent ||
                        pace * 100 > SoundPlayClock::kFastestPercent);
}

TEST(SoundPlayClock, FollowsADeviceOnlyWhileItKeepsToTheBandAndLetsGoOneOffRealTime)
{
    constexpr REFERENCE_TIME kPlayed = 8 * kSecond;
    const double judgedAfter = static_cast<double>(SoundPlayClock::kJudgedOver) / kSecond;
    for (int step = 0; step <= 80; ++step) {
        const double pace = step * 0.05;  // a device that stands, up to 4 times as fast
        if (std::abs(pace * 100 - SoundPlayClock::kSlowestPercent) < 1 ||
            std::abs(pace * 100 - SoundPlayClock::kFastestPercent) < 1) {
            continue;  // on the judgement's own bounds a reading's rounding decides
        }
        SCOPED_TRACE(pace);
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        REFERENCE_TIME system = kStart;
        REFERENCE_TIME asideAt = -1;
        REFERENCE_TIME letGoAt = -1;
        REFERENCE_TIME clockAtLeaving = 0;
        double owed = 0;
        while (system < kStart + kPlayed) {
            system += kReading;
            owed += pace * kReading;
            const auto played = static_cast<REFERENCE_TIME>(owed);
            owed -= static_cast<double>(played);
            const bool followed = clock.FollowsDevice();
            clock.DevicePlayed(played, system);
            if (followed && !clock.FollowsDevice()) {
                clockAtLeaving = clock.Time(system);
                asideAt = clock.Mode() == SoundClockMode::kAside ? system : asideAt;
            }
            if (letGoAt < 0 && clock.RanAway()) {
                letGoAt = system;
            }
        }
        const double aside = SetAsideAfter(pace);
        const double expected = OffRealTime(pace) ? std::min(aside, judgedAfter) : aside;
        if (expected * kSecond > kPlayed) {
            EXPECT_EQ(asideAt, -1) << "followed";
            EXPECT_EQ(letGoAt, -1) << "followed";
            EXPECT_TRUE(clock.FollowsDevice());
            // At the device's pace, within its last step.
            EXPECT_NEAR(static_cast<double>(clock.Time(system) - kStart),
                        pace * static_cast<double>(kPlayed), static_cast<double>(kReading));
            continue;
        }
        const REFERENCE_TIME leftAt = asideAt >= 0 ? asideAt : letGoAt;
        ASSERT_GE(leftAt, 0) << "left";
        EXPECT_NEAR(static_cast<double>(leftAt - kStart) / kSecond, expected,
                    2.0 * kReading / kSecond);
        if (OffRealTime(pace)) {
            ASSERT_GE(letGoAt, 0) << "let go";
            EXPECT_NEAR(static_cast<double>(letGoAt - kStart) / kSecond, judgedAfter,
                        2.0 * kReading / kSecond);
            EXPECT_EQ(clock.Mode(), SoundClockMode::kRanAway);
            EXPECT_EQ(clock.JudgedPace() > 1, pace > 1);
        } else {
            EXPECT_EQ(letGoAt, -1) << "never let go within real time";
            EXPECT_EQ(clock.Mode(), SoundClockMode::kAside) << "nor followed out of the band";
        }
        // From where it left the device on, the wall's pace: no jump.
        EXPECT_EQ(clock.Time(system), clockAtLeaving + (system - leftAt));
        // A device let go is not followed again.
        if (clock.RanAway()) {
            clock.FollowSystem(system);
            clock.FollowDevice(system);
            EXPECT_TRUE(clock.RanAway());
        }
    }
}

// A device that stands for a while and then plays on at real time from where it stood (a sound
// server starved for a moment): the clock stands with it while the band allows (a second of
// lag, a tenth of the wait forgiven), then keeps the wall's pace; once it was set aside a second
// and its last second's play is within a tenth of real time it is followed again, from where
// the clock stands. The stall costs the
// judgement as much as it costs the device's pace over the judged window.
TEST(SoundPlayClock, WaitsForADeviceThatStoodOnlyAsLongAsTheBandAllows)
{
    const double mostStall =
        (static_cast<double>(SoundPlayClock::kMostBehind) / kSecond) /
        (1 - SoundPlayClock::kForgivenPercent / 100.0);
    const double window = static_cast<double>(SoundPlayClock::kJudgedOver) / kSecond;
    for (int ms = 0; ms <= 3000; ms += 50) {
        SCOPED_TRACE(ms);
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        REFERENCE_TIME system = kStart;
        for (int i = 0; i < 1200; ++i) {  // 6 s in time: the window full
            system += kReading;
            clock.DevicePlayed(kReading, system);
        }
        const REFERENCE_TIME stallEnd = system + ms * kMs;
        while (system < stallEnd) {
            system += kReading;
            clock.DevicePlayed(0, system);
        }
        REFERENCE_TIME followedAgainAt = -1;
        for (int i = 0; i < 400; ++i) {
            system += kReading;
            clock.DevicePlayed(kReading, system);
            if (followedAgainAt < 0 && clock.FollowsDevice()) {
                followedAgainAt = system;
            }
        }
        const double stall = ms / 1000.0;
        const double slack = 2.0 * kReading / kSecond;
        if (1 - stall / window < SoundPlayClock::kSlowestPercent / 100.0 - slack) {
            EXPECT_TRUE(clock.RanAway()) << "the window's pace is off real time";
        } else if (stall < mostStall - slack) {
            EXPECT_TRUE(clock.FollowsDevice());
            EXPECT_EQ(clock.Time(system), system - ms * kMs) << "held back by the stall";
        } else if (stall > mostStall + slack &&
                   1 - stall / window > SoundPlayClock::kSlowestPercent / 100.0 + slack) {
            EXPECT_TRUE(clock.FollowsDevice()) << "followed again";
            // A second after it was set aside, and once the last second's play is within a
            // tenth of real time.
            const double backInTime = static_cast<double>(SoundPlayClock::kBackInTime) / kSecond;
            const double expected =
                std::max(backInTime * (1 - SoundPlayClock::kForgivenPercent / 100.0),
                         backInTime - (stall - mostStall));
            EXPECT_NEAR(static_cast<double>(followedAgainAt - stallEnd) / kSecond, expected,
                        slack);
            // Held back as long as the band allowed (less what it ran on past the device's
            // last step), no longer.
            EXPECT_NEAR(static_cast<double>(system - clock.Time(system)) / kSecond,
                        mostStall - static_cast<double>(SoundPlayClock::kMostSmoothed) / kSecond,
                        slack);
        }
    }
}

// A device whose position is held up now and then (the thread that moves it starved on a
// loaded machine) and then catches up with real time is never let go, nor set aside while each
// wait stays within the band; one that catches up only part of each wait is let go once its
// pace over the judged window is off real time.
TEST(SoundPlayClock, RidesOutAPositionHeldUpOnABusyMachine)
{
    struct Case {
        int waitMs;        // how long the position stands now and then
        int everyMs;       // how often
        double caughtUp;   // how much of the wait it catches up
        bool letGo;
    };
    const Case cases[] = {
        {300, 1000, 1.0, false},
        {700, 1500, 1.0, false},
        {1000, 4000, 1.0, false},
        {400, 1000, 0.0, true},   // plays 0.6 of real time
        {700, 1500, 0.0, true},   // 0.53
        {250, 1000, 0.0, false},  // 0.75: its sound breaks up, but it is not off real time
        {150, 1000, 0.0, false},  // 0.85
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.waitMs << " ms every " << c.everyMs << " ms, "
                                        << c.caughtUp << " caught up");
        SoundPlayClock clock(kStart);
        clock.FollowDevice(kStart);
        REFERENCE_TIME owed = 0;
        bool followedThroughout = true;
        for (REFERENCE_TIME t = kReading; t <= 20 * kSecond; t += kReading) {
            const REFERENCE_TIME phase = (t / kMs) % c.everyMs;
            const bool waiting = phase >= c.everyMs - c.waitMs;
            if (waiting) {
                owed += static_cast<REFERENCE_TIME>(kReading * c.caughtUp);
                clock.DevicePlayed(0, kStart + t);
            } else {
                clock.DevicePlayed(kReading + owed, kStart + t);
                owed = 0;
            }
            followedThroughout = followedThroughout && clock.FollowsDevice();
        }
        EXPECT_EQ(clock.RanAway(), c.letGo);
        if (c.caughtUp == 1.0) {
            EXPECT_TRUE(followedThroughout);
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
