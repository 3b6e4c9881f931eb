// Whether a link is too slow for the presentation it carries: while the reader buffers, the
// bytes received are read now and then, and once the buffering has lasted long enough to judge,
// the rate they came at is set against the rate the presentation needs. Window-free; the reader
// feeds it on the user-interface thread.
#pragma once

#include <windows.h>

#include <cstdint>

class SlowLinkWatch {
public:
    // How long a buffering lasts before the rate is judged: a short wait is no news.
    static constexpr DWORD kJudgeAfterMs = 8000;

    // A reading: tick (GetTickCount), the bytes received so far, whether the reader buffers.
    void Sample(DWORD tick, uint64_t bytes, bool buffering);
    // True when the buffering under way has lasted kJudgeAfterMs and its bytes came slower than
    // neededBitsPerSecond; *bytesPerSecond receives the rate they came at.
    bool TooSlow(uint64_t neededBitsPerSecond, double* bytesPerSecond) const;

private:
    bool m_buffering = false;
    DWORD m_since = 0;
    uint64_t m_bytesSince = 0;
    DWORD m_lastTick = 0;
    uint64_t m_lastBytes = 0;
};
