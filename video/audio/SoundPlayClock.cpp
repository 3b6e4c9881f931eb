// The sound renderer's clock (see SoundPlayClock.h).
#include "video/audio/SoundPlayClock.h"

#include <algorithm>

SoundPlayClock::SoundPlayClock(REFERENCE_TIME systemNow)
    : m_base(systemNow), m_baseSystem(systemNow), m_last(systemNow)
{
}

void SoundPlayClock::FollowSystem(REFERENCE_TIME systemNow)
{
    m_base = Time(systemNow);
    m_baseSystem = systemNow;
    m_device = false;
    m_hold = 0;
}

void SoundPlayClock::FollowDevice(REFERENCE_TIME systemNow)
{
    m_base = Time(systemNow);
    m_baseSystem = systemNow;
    m_device = true;
}

void SoundPlayClock::DevicePlayed(REFERENCE_TIME played, REFERENCE_TIME systemNow)
{
    if (!m_device || played <= 0) {
        return;
    }
    const REFERENCE_TIME held = std::min(m_hold, played);
    m_hold -= held;
    m_base += played - held;
    m_baseSystem = systemNow;
}

void SoundPlayClock::Hold(REFERENCE_TIME amount)
{
    if (m_device && amount > 0) {
        m_hold += amount;
    }
}

REFERENCE_TIME SoundPlayClock::Time(REFERENCE_TIME systemNow)
{
    REFERENCE_TIME since = std::max<REFERENCE_TIME>(0, systemNow - m_baseSystem);
    if (m_device) {
        // A hold keeps the clock at the device's own reading.
        since = m_hold > 0 ? 0 : std::min(since, kMostSmoothed);
    }
    m_last = std::max(m_last, m_base + since);
    return m_last;
}
