// CUTKControlEditSpin: the arithmetic of an edit field's spin buttons, free of windows: the step
// a held button uses after some time, reading the field as a number and moving it by a step to
// the next multiple of that step, all saturating at the limits of an int.
#pragma once

#include <windows.h>

class CUTKControlEditSpin {
public:
    // The first repeat comes after kFirstDelay ms, the following ones every kRepeatDelay ms.
    static constexpr UINT kFirstDelay = 530;
    static constexpr UINT kRepeatDelay = 100;

    // Step of a held button elapsed ms after it was pressed (or re-entered): 1, then 5 from
    // 2048 ms, then 20 from 5120 ms.
    static int StepForElapsed(DWORD elapsedMs);
    // The field's text as a decimal integer: leading blanks and a sign allowed, digits up to
    // the first other character, 0 when there are none, clamped to the int range.
    static int ParseValue(LPCWSTR text);
    // value + step * direction, then moved on in the direction of the change to a multiple of
    // step; a result past the int range stops at the range's limit.
    static int Apply(int value, int step, int direction);
    // The delta a notification reports: step * direction, saturated.
    static int Delta(int step, int direction);
};
