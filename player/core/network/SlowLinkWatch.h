// Whether a link is too slow for the presentation it carries: the bytes received are read now
// and then while a reading runs, and once the reader has made the user wait long enough in
// all, the rate the bytes came at lately is set against the rate the presentation needs. A
// reader that waits in turns (buffering, playing its buffer, buffering again) is judged as a
// whole, not buffering by buffering. Window-free; the reader feeds it on the user-interface
// thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <utility>

class SlowLinkWatch {
public:
    // How long the buffering of a reading lasts in all before the rate is judged: a short wait
    // is no news.
    static constexpr DWORD kJudgeAfterMs = 8000;
    // The rate is that of the bytes received over this much of the latest time.
    static constexpr DWORD kWindowMs = 20000;

    // A new reading: nothing waited for, nothing received yet.
    void Reset();
    // A reading: tick (GetTickCount), the bytes received so far, whether the reader buffers.
    void Sample(DWORD tick, uint64_t bytes, bool buffering);
    // True once the reading's buffering has lasted kJudgeAfterMs in all and its latest bytes
    // came slower than neededBitsPerSecond; *bytesPerSecond receives the rate they came at.
    bool TooSlow(uint64_t neededBitsPerSecond, double* bytesPerSecond) const;

private:
    std::deque<std::pair<DWORD, uint64_t>> m_samples;  // ticks and bytes, oldest first
    DWORD m_bufferedMs = 0;
    bool m_buffering = false;
};
