// What the shell's benchmark programs share: a millisecond clock and the median of the runs
// that finished (a negative figure stands for one that did not).
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace shellbench {

inline double NowMs()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The median of the non-negative figures; -1 when there are none.
inline double Median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }),
                 values.end());
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace shellbench
