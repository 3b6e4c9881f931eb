// The sound renderer's clock, window-free: it runs on system time until the device plays, then
// on the sound the device has played while the device keeps to real time within a band, so
// that a device briefly slowed (a loaded machine's sound server) holds the pictures back
// instead of losing sound. A device whose play runs away from real time (one that takes sound
// far faster, or lags ever further behind) is let go: the clock keeps system time from there.
// Between two readings of a device that moves in steps it runs on for a short while on system
// time. Its time may step back by up to that while; the reference clock keeps it from going
// back. All times in 100 ns units.
#pragma once

#include <windows.h>
#include <strmif.h>

// What the clock follows.
enum class SoundClockMode : int {
    kSystem,   // system time: no device playing, or the device failed
    kDevice,   // the sound the device plays
    kRanAway,  // system time for good: the device's play left the band
};

class SoundPlayClock {
public:
    // How far the clock may run on system time past the device's last reading.
    static constexpr REFERENCE_TIME kMostSmoothed = 400000;  // 40 ms
    // The band. The device's play may differ from real time by up to a tenth for good (a
    // sound card's own crystal, a server that takes a little less): that much of the
    // difference is forgiven as it builds up. Beyond it the device may fall behind by a second
    // (a sound server's first seconds, which take 0.8 to 0.9 of real time, or a server starved
    // for a few seconds on a loaded machine) and run ahead by a fifth of one (steps of its
    // position) before it is let go. A device at 0.6 of real time is let go after 3.3 s, the
    // pictures then 1.3 s behind the wall.
    static constexpr int kForgivenPercent = 10;
    static constexpr REFERENCE_TIME kMostBehind = 10000000;
    static constexpr REFERENCE_TIME kMostAhead = 2000000;

    explicit SoundPlayClock(REFERENCE_TIME systemNow);

    // From now on the clock follows system time (no device playing, or the device failed).
    void FollowSystem(REFERENCE_TIME systemNow);
    // From now on the clock follows what the device plays, from where it stands; a device that
    // ran away is not followed again.
    void FollowDevice(REFERENCE_TIME systemNow);
    // The device is known to run off real time: system time for good, from where it stands.
    void LetDeviceGo(REFERENCE_TIME systemNow);
    SoundClockMode Mode() const { return m_mode; }
    bool FollowsDevice() const { return m_mode == SoundClockMode::kDevice; }
    bool RanAway() const { return m_mode == SoundClockMode::kRanAway; }
    // The device has played this much more sound since the last reading; a device that leaves
    // the band is let go here.
    void DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    // How far the device's play lies outside the forgiven part of the band: negative behind
    // real time, positive ahead of it.
    REFERENCE_TIME Drift() const { return m_drift; }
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
    // Counts a reading against the band; false when the device has left it.
    bool KeepsToTheBand(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    void Rebase(REFERENCE_TIME systemNow, SoundClockMode mode);

    SoundClockMode m_mode = SoundClockMode::kSystem;
    REFERENCE_TIME m_base;        // the clock at m_baseSystem
    REFERENCE_TIME m_baseSystem;  // system time of the last device step or of the mode change
    REFERENCE_TIME m_hold = 0;
    REFERENCE_TIME m_lastReading;  // system time of the last reading counted against the band
    REFERENCE_TIME m_drift = 0;
};
