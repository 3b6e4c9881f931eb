// The slow-link judgement headless: a buffering too short to judge, a link slower and one
// faster than the presentation, a buffering that ended, and a tick count that wrapped.
#include "player/core/network/SlowLinkWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(SlowLinkWatch, JudgesTheRateOfTheBufferingUnderWay)
{
    constexpr uint64_t kNeeded = 400000;  // bits per second: 50,000 bytes a second
    const struct {
        const char* name;
        DWORD start;
        DWORD elapsed;
        uint64_t bytes;  // received in that time
        bool stillBuffering;
        bool tooSlow;
        double rate;  // bytes per second, when judged
    } cases[] = {
        {"2 KB/s for 30 s", 1000, 30000, 61440, true, true, 2048.0},
        {"2 KB/s, too early to judge", 1000, 7999, 16382, true, false, 0},
        {"2 KB/s, just long enough", 1000, 8000, 16384, true, true, 2048.0},
        {"faster than needed", 1000, 10000, 600000, true, false, 60000.0},
        {"the buffering ended", 1000, 30000, 61440, false, false, 0},
        {"across the tick count's wrap", 0xFFFFF000u, 20000, 40960, true, true, 2048.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlowLinkWatch watch;
        watch.Sample(c.start - 500, 1000, false);
        watch.Sample(c.start, 5000, true);
        watch.Sample(c.start + c.elapsed / 2, 5000 + c.bytes / 2, true);
        watch.Sample(c.start + c.elapsed, 5000 + c.bytes, c.stillBuffering);
        double rate = -1;
        EXPECT_EQ(watch.TooSlow(kNeeded, &rate), c.tooSlow);
        if (c.tooSlow) {
            EXPECT_NEAR(rate, c.rate, 1.0);
        }
    }
    // A new buffering is judged on its own bytes.
    SlowLinkWatch watch;
    watch.Sample(0, 0, true);
    watch.Sample(20000, 40960, true);
    EXPECT_TRUE(watch.TooSlow(kNeeded, nullptr));
    watch.Sample(21000, 2000000, false);
    watch.Sample(22000, 2000000, true);
    watch.Sample(24000, 2001000, true);
    EXPECT_FALSE(watch.TooSlow(kNeeded, nullptr));
    EXPECT_FALSE(watch.TooSlow(0, nullptr));
}

}  // namespace
