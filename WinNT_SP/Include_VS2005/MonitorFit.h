// Where a window stored with a position and size is shown on the monitors there are now: the
// stored place when it lies on them, otherwise moved and cut onto the one it overlaps most. A
// stored text edited by hand, or a monitor unplugged since, never leaves a window (or its close
// button) off the screens. Window-free: the caller hands the work areas.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// A window rectangle asked for, in 64 bits: a stored text may hold any 32-bit left and width.
struct StoredWindowRect {
    int64_t left;
    int64_t top;
    int64_t width;
    int64_t height;
};

// The rectangle the window takes. Its size is at least minimum (a size of 0 or less counts as
// none). When the work areas (which do not overlap) hold all of it, it stays; otherwise it goes
// on the work area it overlaps most, or the nearest one when it overlaps none (the first of
// equals: put the primary monitor's first), cut to that area and moved into it. Without work
// areas it stays, with its edges kept within 32 bits.
RECT FitWindowToWorkAreas(const StoredWindowRect& wanted, const std::vector<RECT>& workAreas,
                          SIZE minimum);
