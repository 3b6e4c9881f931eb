// Fitting a stored window rectangle onto the monitors' work areas, headless: a table of stored
// places (inside, across two monitors, hanging off, far off, sizes of 2^31, none) against one
// and two work areas.
#include "WinNT_SP/Include_VS2005/MonitorFit.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A 1280x1024 primary monitor whose taskbar takes 40 pixels at the bottom, and a 1024x768
// monitor to its right, top-aligned.
const RECT kPrimary{0, 0, 1280, 984};
const RECT kRight{1280, 0, 2304, 768};
constexpr SIZE kMinimum{136, 39};

struct FitCase {
    const char* name;
    StoredWindowRect wanted;
    std::vector<RECT> areas;
    RECT expected;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(MonitorFit, StoredPlacesLandOnTheMonitors)
{
    const int64_t kMin = INT_MIN;
    const int64_t kMax = INT_MAX;
    const FitCase cases[] = {
        {"inside stays", {20, 30, 400, 250}, {kPrimary}, {20, 30, 420, 280}},
        {"across two monitors stays", {1100, 100, 400, 300}, {kPrimary, kRight},
         {1100, 100, 1500, 400}},
        {"hanging off the bottom moves up", {100, 900, 400, 300}, {kPrimary},
         {100, 684, 500, 984}},
        {"on an unplugged monitor comes to the nearest", {2400, 100, 600, 400}, {kPrimary},
         {680, 100, 1280, 500}},
        {"below the right monitor goes to it, not the primary", {1500, 800, 300, 100},
         {kPrimary, kRight}, {1500, 668, 1800, 768}},
        {"mostly on the right monitor, below it, fits there", {1200, 100, 1000, 700},
         {kPrimary, kRight}, {1280, 68, 2280, 768}},
        {"2^31 wide from -2^31 is cut to the primary", {kMin, kMin, kMax, kMax}, {kPrimary},
         {0, 0, 1280, 984}},
        {"2^31 wide from 0 is cut to the monitor it starts on", {0, 0, kMax, kMax},
         {kPrimary, kRight}, {0, 0, 1280, 984}},
        {"beyond 32 bits far off", {int64_t(1) << 40, -(int64_t(1) << 40), 500, 400},
         {kPrimary, kRight}, {1804, 0, 2304, 400}},
        {"no size takes the minimum", {10, 10, 0, -5}, {kPrimary}, {10, 10, 146, 49}},
        {"no monitor known keeps the place", {-50, 20, 400, 250}, {}, {-50, 20, 350, 270}},
        {"no monitor known keeps edges within 32 bits", {kMin, 0, kMax, 100}, {},
         {LONG(INT_MIN), 0, -1, 100}},
    };
    for (const FitCase& c : cases) {
        const RECT got = FitWindowToWorkAreas(c.wanted, c.areas, kMinimum);
        EXPECT_TRUE(Same(got, c.expected))
            << c.name << ": " << got.left << "," << got.top << "," << got.right << ","
            << got.bottom;
    }
}
