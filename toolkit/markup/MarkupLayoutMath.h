// Integer helpers of panel layout: sums and differences of lengths saturate at the 32-bit
// limits, so that huge or unbounded sizes never wrap around.
#pragma once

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
