// The timing loop of the markup benchmarks run under Windows.
#pragma once

#include <windows.h>

#include <functional>

namespace markupbench {

// Seconds per call over `rounds` calls, after one call that warms caches; the drawing queued by
// GDI is flushed inside the measured time.
inline double SecondsPerCall(const std::function<void()>& call, int rounds)
{
    call();
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < rounds; ++i) {
        call();
    }
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / rounds;
}

}  // namespace markupbench
