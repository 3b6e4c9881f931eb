// The slow-link judgement (see SlowLinkWatch.h).
#include "player/core/network/SlowLinkWatch.h"

void SlowLinkWatch::Sample(DWORD tick, uint64_t bytes, bool buffering)
{
    if (buffering && !m_buffering) {
        m_since = tick;
        m_bytesSince = bytes;
    }
    m_buffering = buffering;
    m_lastTick = tick;
    m_lastBytes = bytes;
}

bool SlowLinkWatch::TooSlow(uint64_t neededBitsPerSecond, double* bytesPerSecond) const
{
    const DWORD elapsed = m_lastTick - m_since;
    if (!m_buffering || elapsed < kJudgeAfterMs || neededBitsPerSecond == 0) {
        return false;
    }
    const uint64_t got = m_lastBytes > m_bytesSince ? m_lastBytes - m_bytesSince : 0;
    const double rate = static_cast<double>(got) * 1000.0 / elapsed;
    if (bytesPerSecond != nullptr) {
        *bytesPerSecond = rate;
    }
    return rate * 8.0 < static_cast<double>(neededBitsPerSecond);
}
