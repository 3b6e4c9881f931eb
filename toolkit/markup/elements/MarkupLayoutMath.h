// Integer helpers of panel layout: sums and differences of lengths saturate at the 32-bit
// limits, so that huge or unbounded sizes never wrap around; doubles become lengths the same
// way.
#pragma once

#include <cmath>
#include <cstdint>

inline int MarkupSaturate(long long value) noexcept
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

inline int MarkupAdd(int a, int b) noexcept
{
    return MarkupSaturate(static_cast<long long>(a) + b);
}

inline int MarkupSub(int a, int b) noexcept
{
    return MarkupSaturate(static_cast<long long>(a) - b);
}

inline int MarkupMax(int a, int b) noexcept
{
    return a > b ? a : b;
}

inline int MarkupMin(int a, int b) noexcept
{
    return a < b ? a : b;
}

// A double as a length: truncated toward zero, saturated at the 32-bit limits; NaN is 0
// (a plain cast of NaN or of an out-of-range value is undefined).
inline int MarkupLengthFromDouble(double value) noexcept
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int>(value);
}
