// The sound renderer's clock, window-free: it runs on system time until the device plays, then
// on the sound the device has played while the device keeps to real time within a band, so
// that a device briefly slowed (a loaded machine's sound server) holds the pictures back
// instead of losing sound. A device that leaves the band (it stood too long, or raced ahead) is
// set aside: the clock keeps system time from where it stood, and follows the device again once
// it has played in time for a while. Whether the device plays in real time at all is judged
// apart, from its pace over a window long enough to ride out a loaded machine's scheduling
// delays: a device far off real time (one that takes sound far faster, or ever slower) is let
// go for good, and the clock keeps system time from there. Between two readings of a device
// that moves in steps it runs on for a short while on system time. Its time may step back by
// up to that while; the reference clock keeps it from going back. All times in 100 ns units.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <deque>

// What the clock follows.
enum class SoundClockMode : int {
    kSystem,   // system time: no device playing, or the device failed
    kDevice,   // the sound the device plays
    kAside,    // system time while the device is out of the band; followed again once in time
    kRanAway,  // system time for good: the device does not play in real time
};

class SoundPlayClock {
public:
    // How far the clock may run on system time past the device's last reading.
    static constexpr REFERENCE_TIME kMostSmoothed = 400000;  // 40 ms
    // The band the clock follows the device in. The device's play may differ from real time by
    // up to a tenth for good (a sound card's own crystal, a server that takes a little less):
    // that much of the difference is forgiven as it builds up. Beyond it the device may fall
    // behind by a second (a sound server's first seconds, or a server starved for a moment on
    // a loaded machine) and run ahead by half of one (a server filling its buffer at the
    // start, a position that catches up after a stall) before it is set aside.
    static constexpr int kForgivenPercent = 10;
    static constexpr REFERENCE_TIME kMostBehind = 10000000;
    static constexpr REFERENCE_TIME kMostAhead = 5000000;
    // A device set aside is followed again once it has played this long within the forgiven
    // part of real time.
    static constexpr REFERENCE_TIME kBackInTime = 10000000;
    // The judgement: the device's pace over this much of the wall's time, read as it moves
    // (not while a delayed position has yet to catch up), and the paces a device plays at in
    // real time: wide, since a sound server starved on a loaded machine may hand on only 0.6
    // to 0.9 of real time for a while. A device at 0.6 of real time is let go 5 s after it
    // started, one at 3.5 times as well.
    static constexpr REFERENCE_TIME kJudgedOver = 50000000;
    static constexpr int kSlowestPercent = 70;
    static constexpr int kFastestPercent = 140;

    explicit SoundPlayClock(REFERENCE_TIME systemNow);

    // From now on the clock follows system time (no device playing, or the device failed).
    void FollowSystem(REFERENCE_TIME systemNow);
    // From now on the clock follows what the device plays, from where it stands, judged
    // afresh; a device let go is not followed again.
    void FollowDevice(REFERENCE_TIME systemNow);
    // The device is known to run off real time: system time for good, from where it stands.
    void LetDeviceGo(REFERENCE_TIME systemNow);
    SoundClockMode Mode() const { return m_mode; }
    bool FollowsDevice() const { return m_mode == SoundClockMode::kDevice; }
    bool RanAway() const { return m_mode == SoundClockMode::kRanAway; }
    // Whether the clock keeps system time while the device plays (set aside or let go): sound
    // is then written by the clock.
    bool OnSystemTime() const
    {
        return m_mode == SoundClockMode::kAside || m_mode == SoundClockMode::kRanAway;
    }
    // The device has played this much more sound since the last reading, read at systemNow
    // (after the device was asked). A device that leaves the band is set aside here, one found
    // off real time let go.
    void DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    // How far the device's play lies outside the forgiven part of the band: negative behind
    // real time, positive ahead of it.
    REFERENCE_TIME Drift() const { return m_drift; }
    // The device's pace over the window it was let go on (0 before that).
    double JudgedPace() const { return m_judgedPace; }
    // The clock stands still for this much of the device's play: sound written later than its
    // time is heard with its picture.
    void Hold(REFERENCE_TIME amount);
    REFERENCE_TIME PendingHold() const { return m_hold; }
    // The clock's time.
    REFERENCE_TIME Time(REFERENCE_TIME systemNow) const;
    // The time the device has reached, less what it must still play to end a hold: the clock's
    // time when the sound written next to what it has played is heard.
    REFERENCE_TIME DeviceTime() const { return m_base - m_hold; }

private:
    struct Reading {
        REFERENCE_TIME system;  // when it was read
        REFERENCE_TIME played;  // all the device had played by then
    };

    // Counts a reading against the band; false when the device has left it.
    bool KeepsToTheBand(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    // Keeps the reading for the judgements; false when the device's pace over the judged
    // window is off real time.
    bool PlaysInRealTime(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    // Whether the device set aside has played in time for kBackInTime.
    bool BackInTime(REFERENCE_TIME systemNow) const;
    void Rebase(REFERENCE_TIME systemNow, SoundClockMode mode);
    void StartJudging(REFERENCE_TIME systemNow);

    SoundClockMode m_mode = SoundClockMode::kSystem;
    REFERENCE_TIME m_base;        // the clock at m_baseSystem
    REFERENCE_TIME m_baseSystem;  // system time of the last device step or of the mode change
    REFERENCE_TIME m_hold = 0;
    REFERENCE_TIME m_lastReading;  // system time of the last reading counted against the band
    REFERENCE_TIME m_drift = 0;
    REFERENCE_TIME m_asideSince = 0;
    REFERENCE_TIME m_played = 0;    // all the device played since it was followed
    std::deque<Reading> m_readings;  // oldest first, over the judged window and one before
    double m_judgedPace = 0;
};
