// The sound renderer's reference clock, window-free: it runs on system time until the device
// plays, then on the sound the device has played, so that a slow device slows the whole
// presentation instead of losing sound. Between two readings of a device that moves in steps
// it runs on for a short while on system time; it never goes back. All times in 100 ns units.
#pragma once

#include <windows.h>
#include <strmif.h>

class SoundPlayClock {
public:
    // How far the clock may run on system time past the device's last reading.
    static constexpr REFERENCE_TIME kMostSmoothed = 400000;  // 40 ms

    explicit SoundPlayClock(REFERENCE_TIME systemNow);

    // From now on the clock follows system time (no device playing, or the device failed).
    void FollowSystem(REFERENCE_TIME systemNow);
    // From now on the clock follows what the device plays, from where it stands.
    void FollowDevice(REFERENCE_TIME systemNow);
    bool FollowsDevice() const { return m_device; }
    // The device has played this much more sound since the last reading.
    void DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow);
    // The clock stands still for this much of the device's play: sound written later than its
    // time is heard with its picture.
    void Hold(REFERENCE_TIME amount);
    REFERENCE_TIME PendingHold() const { return m_hold; }
    // The clock's time; never less than an earlier answer.
    REFERENCE_TIME Time(REFERENCE_TIME systemNow);
    // The time the device has reached, less what it must still play to end a hold: the clock's
    // time when the sound written next to what it has played is heard.
    REFERENCE_TIME DeviceTime() const { return m_base - m_hold; }

private:
    bool m_device = false;
    REFERENCE_TIME m_base;        // the clock at m_baseSystem
    REFERENCE_TIME m_baseSystem;  // system time of the last device step or of the mode change
    REFERENCE_TIME m_hold = 0;
    REFERENCE_TIME m_last;        // the last answer
};
