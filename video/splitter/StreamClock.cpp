/*
 * Each public call takes m_lock and picks between two sources: a fresh clock reading while
 * m_running is set, m_held otherwise. Pause moves the first into the second. RunningTimeLocked
 * expects the lock already held.
 */
#include "video/splitter/StreamClock.h"

#include "platform/dshow/CAutoLock.h"

#include <algorithm>

void StreamClock::Run(IReferenceClock* clock, REFERENCE_TIME start)
{
    CAutoLock hold(&m_lock);
    // The graph resumes a pause with a start moved on by the pause: the held time continues.
    m_clock = clock;
    m_start = start;
    m_running = clock != nullptr;
}

void StreamClock::Pause()
{
    CAutoLock hold(&m_lock);
    // A repeated Pause, or one after Stop, must not recompute: m_clock stays set and would
    // overwrite m_held with a later time.
    if (m_running) {
        m_held = RunningTimeLocked();
    }
    m_running = false;
}

void StreamClock::Stop()
{
    CAutoLock hold(&m_lock);
    m_running = false;
    m_held = 0;
}

void StreamClock::NewSegment()
{
    CAutoLock hold(&m_lock);
    m_held = 0;
}

LONGLONG StreamClock::Time()
{
    CAutoLock hold(&m_lock);
    return m_running ? RunningTimeLocked() : m_held;
}

bool StreamClock::RunningTime(LONGLONG* time)
{
    CAutoLock hold(&m_lock);
    if (!m_running) {
        return false;
    }
    *time = RunningTimeLocked();
    return true;
}

LONGLONG StreamClock::RunningTimeLocked()
{
    REFERENCE_TIME now = 0;
    if (m_clock == nullptr || FAILED(m_clock->GetTime(&now))) {
        return m_held;
    }
    // Before the start is reached the difference is negative: now 400 and start 1000 give 0, not
    // -600.
    return std::max<LONGLONG>(0, now - m_start);
}
