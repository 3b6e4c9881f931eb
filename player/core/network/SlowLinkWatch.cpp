// The slow-link judgement (see SlowLinkWatch.h).
#include "player/core/network/SlowLinkWatch.h"

void SlowLinkWatch::Reset()
{
    m_samples.clear();
    m_bufferedMs = 0;
    m_buffering = false;
}

void SlowLinkWatch::Sample(DWORD tick, uint64_t bytes, bool buffering)
{
    if (!m_samples.empty() && m_buffering) {
        // Tick differences stay right across the count's wrap.
        m_bufferedMs += tick - m_samples.back().first;
    }
    m_buffering = buffering;
    m_samples.emplace_back(tick, bytes);
    // One sample at or before the window's start stays, so that the window is whole.
    while (m_samples.size() > 2 && tick - m_samples[1].first >= kWindowMs) {
        m_samples.pop_front();
    }
}

bool SlowLinkWatch::TooSlow(uint64_t neededBitsPerSecond, double* bytesPerSecond) const
{
    if (m_samples.size() < 2 || m_bufferedMs < kJudgeAfterMs || neededBitsPerSecond == 0) {
        return false;
    }
    const auto& [firstTick, firstBytes] = m_samples.front();
    const auto& [lastTick, lastBytes] = m_samples.back();
    const DWORD elapsed = lastTick - firstTick;
    if (elapsed == 0) {
        return false;
    }
    const uint64_t got = lastBytes > firstBytes ? lastBytes - firstBytes : 0;
    const double rate = static_cast<double>(got) * 1000.0 / elapsed;
    if (bytesPerSecond != nullptr) {
        *bytesPerSecond = rate;
    }
    return rate * 8.0 < static_cast<double>(neededBitsPerSecond);
}
