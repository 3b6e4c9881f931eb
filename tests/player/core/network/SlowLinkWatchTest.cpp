// The slow-link judgement headless, fed as the status line reads it (every 100 ms): a reading
// that waits too little to judge, a link slower and one faster than the presentation, one that
// waits in turns (each wait short, all of them long), one that keeps up lately, a new reading
// judged afresh, and a tick count that wrapped.
#include "player/core/network/SlowLinkWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kNeeded = 400000;  // bits per second: 50,000 bytes a second

// A stretch of a reading: how long, how fast its bytes came, whether the reader buffered.
struct Phase {
    DWORD ms;
    double bytesPerSecond;
    bool buffering;
};

// Feeds the phases to the watch from the tick on, a reading every 100 ms; the tick after.
DWORD Feed(SlowLinkWatch* watch, DWORD tick, const std::vector<Phase>& phases)
{
    double bytes = 5000;
    watch->Sample(tick, static_cast<uint64_t>(bytes), phases.front().buffering);
    for (const Phase& phase : phases) {
        for (DWORD ms = 100; ms <= phase.ms; ms += 100) {
            tick += 100;
            bytes += phase.bytesPerSecond / 10;
            watch->Sample(tick, static_cast<uint64_t>(bytes), phase.buffering);
        }
    }
    return tick;
}

TEST(SlowLinkWatch, JudgesTheRateOnceTheReadingHasWaitedLongEnough)
{
    const struct {
        const char* name;
        DWORD start;
        std::vector<Phase> phases;
        bool tooSlow;
        double rate;  // bytes per second, when judged
    } cases[] = {
        {"2 KB/s, buffering for 30 s", 1000, {{30000, 2048, true}}, true, 2048},
        {"2 KB/s, too early to judge", 1000, {{7900, 2048, true}}, false, 0},
        {"2 KB/s, just long enough", 1000, {{8000, 2048, true}}, true, 2048},
        {"faster than needed", 1000, {{10000, 60000, true}}, false, 0},
        {"a buffering that ended, the link as slow", 1000,
         {{30000, 2048, true}, {500, 2048, false}}, true, 2048},
        // 40 KB/s where 50 are needed: each wait 5 s, the presentation playing its buffer
        // between them; the waits together are news.
        {"waits in turns, each short", 1000,
         {{5000, 40960, true}, {6000, 40960, false}, {5000, 40960, true}, {2000, 40960, false}},
         true, 40960},
        {"short waits only", 1000, {{3000, 2048, true}, {20000, 2048, false}}, false, 0},
        // Slow long enough to tell, then faster than needed for longer than the window.
        {"keeps up lately", 1000, {{10000, 2048, true}, {21000, 60000, false}}, false, 0},
        {"across the tick count's wrap", 0xFFFFF000u, {{20000, 2048, true}}, true, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlowLinkWatch watch;
        Feed(&watch, c.start, c.phases);
        double rate = -1;
        EXPECT_EQ(watch.TooSlow(kNeeded, &rate), c.tooSlow);
        if (c.tooSlow) {
            EXPECT_NEAR(rate, c.rate, c.rate / 50);
        }
    }
}

TEST(SlowLinkWatch, ANewReadingIsJudgedAfresh)
{
    SlowLinkWatch watch;
    const DWORD tick = Feed(&watch, 0, {{20000, 2048, true}});
    EXPECT_TRUE(watch.TooSlow(kNeeded, nullptr));
    EXPECT_FALSE(watch.TooSlow(0, nullptr)) << "nothing needed";
    watch.Reset();
    EXPECT_FALSE(watch.TooSlow(kNeeded, nullptr));
    // The new reading has waited less than the judgement needs.
    Feed(&watch, tick, {{4000, 2048, true}});
    EXPECT_FALSE(watch.TooSlow(kNeeded, nullptr));
}

}  // namespace
