// Media time crosses DirectShow and the Windows Media runtime as signed counts of 100 ns; the
// player and the engine keep positions in seconds. These are the only conversions between them.
#pragma once

#include "platform/base/GridSteps.h"

#include <cstdint>

constexpr std::int64_t kRefTimePerSecond = 10000000;

// The largest time either way the conversion gives (14,600 years): sums and differences of
// two such times still fit, whatever a damaged file declares.
constexpr std::int64_t kLatestRefTime = std::int64_t(1) << 62;

// Truncates seconds * 10^7 + 0.499999: positive values round to the nearest unit with an exact
// half rounding down; negative values move toward zero (-1.0 s gives -9999999, not -10^7).
// The player and the engine compare times they converted on either side, so all round alike.
// Beyond kLatestRefTime either way the result is held there; what is not a number gives 0.
inline std::int64_t SecondsToRefTime(double seconds)
{
    const double units = seconds * static_cast<double>(kRefTimePerSecond) + 0.499999;
    if (!(units == units)) {
        return 0;
    }
    if (units >= static_cast<double>(kLatestRefTime)) {
        return kLatestRefTime;
    }
    if (units <= -static_cast<double>(kLatestRefTime)) {
        return -kLatestRefTime;
    }
    return static_cast<std::int64_t>(units);
}

inline double RefTimeToSeconds(std::int64_t time)
{
    return static_cast<double>(time) / static_cast<double>(kRefTimePerSecond);
}

// Positions in seconds are compared, and kept, on a grid of 5 us: finer than any frame, coarse
// enough that sums of block lengths land on the same step.
constexpr double kTimeGridSeconds = 0.000005;

inline long long TimeGridSteps(double seconds)
{
    return GridSteps(seconds, kTimeGridSeconds);
}
