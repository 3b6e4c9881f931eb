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

void SoundPlayClock::StartJudging(REFERENCE_TIME systemNow)
{
    m_played = 0;
    m_readings.clear();
    m_readings.push_back(Reading{systemNow, 0});
}

void SoundPlayClock::FollowSystem(REFERENCE_TIME systemNow)
{
    Rebase(systemNow, m_mode == SoundClockMode::kRanAway ? SoundClockMode::kRanAway
                                                         : SoundClockMode::kSystem);
    m_hold = 0;
    m_readings.clear();
}

void SoundPlayClock::FollowDevice(REFERENCE_TIME systemNow)
{
    if (m_mode == SoundClockMode::kRanAway) {
        return;
    }
    Rebase(systemNow, SoundClockMode::kDevice);
    // A pause or a new start is no lag of the device's.
    m_drift = 0;
    StartJudging(systemNow);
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

bool SoundPlayClock::PlaysInRealTime(REFERENCE_TIME played, REFERENCE_TIME systemNow)
{
    m_played += played;
    m_readings.push_back(Reading{systemNow, m_played});
    while (m_readings.size() > 2 && m_readings[1].system <= systemNow - kJudgedOver) {
        m_readings.pop_front();
    }
    // A position held up by a late thread stands and then catches up: it is judged as it
    // moves, never while it stands.
    const REFERENCE_TIME span = systemNow - m_readings.front().system;
    if (played <= 0 || span < kJudgedOver) {
        return true;
    }
    const double pace = static_cast<double>(m_played - m_readings.front().played) /
                        static_cast<double>(span);
    if (pace * 100 < kSlowestPercent || pace * 100 > kFastestPercent) {
        m_judgedPace = pace;
        return false;
    }
    return true;
}

bool SoundPlayClock::BackInTime(REFERENCE_TIME systemNow) const
{
    if (systemNow - m_asideSince < kBackInTime) {
        return false;
    }
    for (auto it = m_readings.rbegin(); it != m_readings.rend(); ++it) {
        if (it->system <= systemNow - kBackInTime) {
            const REFERENCE_TIME elapsed = systemNow - it->system;
            const REFERENCE_TIME played = m_played - it->played;
            const REFERENCE_TIME forgiven = elapsed * kForgivenPercent / 100;
            return played >= elapsed - forgiven && played <= elapsed + forgiven;
        }
    }
    return false;
}

void SoundPlayClock::DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow)
{
    if (m_mode != SoundClockMode::kDevice && m_mode != SoundClockMode::kAside) {
        return;
    }
    played = std::max<REFERENCE_TIME>(0, played);
    if (!PlaysInRealTime(played, systemNow)) {
        // On from where the clock stands, without the reading that showed it.
        LetDeviceGo(systemNow);
        return;
    }
    if (m_mode == SoundClockMode::kAside) {
        if (played > 0 && BackInTime(systemNow)) {
            Rebase(systemNow, SoundClockMode::kDevice);
            m_drift = 0;
        }
        return;
    }
    if (!KeepsToTheBand(played, systemNow)) {
        // The pictures wait no longer: on from where the clock stands, without this reading.
        Rebase(systemNow, SoundClockMode::kAside);
        m_hold = 0;
        m_asideSince = systemNow;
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
