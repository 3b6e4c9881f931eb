// The repeat of a held scroll arrow on a simulated clock: ticks every 20 ms while the arrow is
// enabled, none once the strip has reached its end, and the press loop's passes after the end.
#include "toolkit/tabmanager/NavigateRepeat.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Hold {
    int ticks = 0;
    int passesAfterEnd = 0;  // loop passes while the arrow is disabled
};

// Runs the press loop's schedule for one hold: each pass asks for a tick, then sleeps what the
// repeat allows, or until the release (the only input of the hold). A pass that may not sleep
// costs a millisecond. The strip reaches its end at tick ticksToEnd, which disables the arrow.
Hold SimulateHold(DWORD pressTick, int ticksToEnd, DWORD holdMs)
{
    Hold hold;
    NavigateRepeat repeat(pressTick);
    bool enabled = true;
    DWORD elapsed = 0;
    while (elapsed < holdMs) {
        if (repeat.TickDue(pressTick + elapsed, enabled) && ++hold.ticks == ticksToEnd) {
            enabled = false;
        }
        if (!enabled) {
            ++hold.passesAfterEnd;
        }
        const DWORD wait = repeat.Wait(pressTick + elapsed, enabled);
        elapsed = wait == INFINITE ? holdMs : std::min(holdMs, elapsed + std::max<DWORD>(wait, 1));
    }
    return hold;
}

}  // namespace

TEST(NavigateRepeat, TicksEveryPeriodAndStopsAtTheEndOfTheStrip)
{
    struct Case {
        const char* name;
        DWORD pressTick;
        int ticksToEnd;
        DWORD holdMs;
        int ticks;
        int passesAfterEnd;
    };
    const Case cases[] = {
        // A tick at 20, 40, ... 2980 ms; the release at 3000 ms ends the loop before its tick.
        {"3 s in mid-strip", 1000, 1000, 3000, 149, 0},
        // The end after 50 ticks (1 s): the loop then sleeps until the release and wakes once.
        {"4 s past the end", 1000, 50, 4000, 50, 1},
        {"end on the first tick", 1000, 1, 4000, 1, 1},
        {"released within the first period", 1000, 1000, 15, 0, 0},
        {"tick count wrapping", 0xFFFFFF00u, 30, 4000, 30, 1},
    };
    for (const Case& c : cases) {
        const Hold hold = SimulateHold(c.pressTick, c.ticksToEnd, c.holdMs);
        EXPECT_EQ(hold.ticks, c.ticks) << c.name;
        EXPECT_EQ(hold.passesAfterEnd, c.passesAfterEnd) << c.name;
    }
}

TEST(NavigateRepeat, DisabledArrowWaitsForInputOnly)
{
    NavigateRepeat repeat(500);
    EXPECT_EQ(repeat.Wait(505, true), 15u);
    EXPECT_FALSE(repeat.TickDue(519, true));
    EXPECT_TRUE(repeat.TickDue(520, true));
    EXPECT_EQ(repeat.Wait(520, true), 20u);
    EXPECT_FALSE(repeat.TickDue(600, false));
    EXPECT_EQ(repeat.Wait(600, false), INFINITE);
    // Enabled again (a tab went away while held): the overdue tick comes at once.
    EXPECT_EQ(repeat.Wait(600, true), 0u);
    EXPECT_TRUE(repeat.TickDue(600, true));
}
