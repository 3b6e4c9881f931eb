// The spin arithmetic in 64 bits, clamped back into an int: a field's text may hold any number
// of digits and a held button may keep stepping at the edge of the range.
#include "toolkit/controls/CUTKControlEditSpin.h"

#include <climits>
#include <cstdint>

namespace {

int Clamp(int64_t value)
{
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

int CUTKControlEditSpin::StepForElapsed(DWORD elapsedMs)
{
    switch (elapsedMs / 1024) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return 5;
    default:
        return 20;
    }
}

int CUTKControlEditSpin::ParseValue(LPCWSTR text)
{
    if (text == nullptr) {
        return 0;
    }
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') {
        ++p;
    }
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        negative = *p == L'-';
        ++p;
    }
    int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // Past the int range more digits change nothing: keep the magnitude bounded.
        if (value <= int64_t{INT_MAX} + 1) {
            value = value * 10 + (*p - L'0');
        }
    }
    return Clamp(negative ? -value : value);
}

int CUTKControlEditSpin::Delta(int step, int direction)
{
    const int sign = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    return Clamp(int64_t{step} * sign);
}

int CUTKControlEditSpin::Apply(int value, int step, int direction)
{
    if (direction == 0 || step == 0) {
        return value;
    }
    const int64_t s = step < 0 ? -int64_t{step} : int64_t{step};
    int64_t result = 0;
    if (direction > 0) {
        // The next multiple above the value: 7 up by 5 is 10, 10 up by 5 is 15.
        result = (FloorDiv(value, s) + 1) * s;
    } else {
        // The next multiple below: 7 down by 5 is 5, 5 down by 5 is 0.
        result = -(FloorDiv(-int64_t{value}, s) + 1) * s;
    }
    // Past the range the value stops at its limit rather than wrapping or turning back.
    return Clamp(result);
}
