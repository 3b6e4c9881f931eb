// The sound renderer's clock (see SoundPlayClock.h).
#include "video/audio/SoundPlayClock.h"

#include <algorithm>

SoundPlayClock::SoundPlayClock(REFERENCE_TIME systemNow)
    : m_base(systemNow), m_baseSystem(systemNow), m_lastReading(systemNow)
{
}

void SoundPlayClock::Rebase(REFERENCE_TIME systemNow, SoundClockMode mode)
{
    m_base = Time(systemNow);
    m_baseSystem = systemNow;
    m_lastReading = systemNow;
    m_mode = mode;
}

void SoundPlayClock::FollowSystem(REFERENCE_TIME systemNow)
{
    Rebase(systemNow, m_mode == SoundClockMode::kRanAway ? SoundClockMode::kRanAway
                                                         : SoundClockMode::kSystem);
    m_hold = 0;
}

void SoundPlayClock::FollowDevice(REFERENCE_TIME systemNow)
{
    if (m_mode == SoundClockMode::kRanAway) {
        return;
    }
    Rebase(systemNow, SoundClockMode::kDevice);
    // A pause or a new start is no lag of the device's.
    m_drift = 0;
}

void SoundPlayClock::LetDeviceGo(REFERENCE_TIME systemNow)
{
    Rebase(systemNow, SoundClockMode::kRanAway);
    m_hold = 0;
}

bool SoundPlayClock::KeepsToTheBand(REFERENCE_TIME played, REFERENCE_TIME systemNow)
{
    const REFERENCE_TIME elapsed = std::max<REFERENCE_TIME>(0, systemNow - m_lastReading);
    m_lastReading = systemNow;
    // A device that catches up after a stall comes back towards real time: one signed drift,
    // not a lag and a lead counted apart.
    m_drift += played - elapsed;
    const REFERENCE_TIME forgiven = elapsed * kForgivenPercent / 100;
    m_drift = m_drift < 0 ? std::min<REFERENCE_TIME>(0, m_drift + forgiven)
                          : std::max<REFERENCE_TIME>(0, m_drift - forgiven);
    return m_drift >= -kMostBehind && m_drift <= kMostAhead;
}

void SoundPlayClock::DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow)
{
    if (m_mode != SoundClockMode::kDevice) {
        return;
    }
    if (!KeepsToTheBand(std::max<REFERENCE_TIME>(0, played), systemNow)) {
        // On from where the clock stands, without the reading that left the band.
        LetDeviceGo(systemNow);
        return;
    }
    if (played <= 0) {
        return;
    }
    const REFERENCE_TIME held = std::min(m_hold, played);
    m_hold -= held;
    m_base += played - held;
    m_baseSystem = systemNow;
}

void SoundPlayClock::Hold(REFERENCE_TIME amount)
{
    if (m_mode == SoundClockMode::kDevice && amount > 0) {
        m_hold += amount;
    }
}

REFERENCE_TIME SoundPlayClock::Time(REFERENCE_TIME systemNow) const
{
    REFERENCE_TIME since = std::max<REFERENCE_TIME>(0, systemNow - m_baseSystem);
    if (m_mode == SoundClockMode::kDevice) {
        // A hold keeps the clock at the device's own reading.
        since = m_hold > 0 ? 0 : std::min(since, kMostSmoothed);
    }
    return m_base + since;
}
