// The pace at which the position is looked at: over a sweep of speeds, the presentation moves
// at most the 100 ms of normal speed between two looks, never looked at more often than that
// needs (nor than a window timer can), nor less often than every 100 ms.
#include "platform/base/PositionPace.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionPace, ThePresentationMovesAtMostATenthOfASecondBetweenTwoLooks)
{
    // Speeds from a tenth to twenty times normal, in steps of a thousandth (the speed grid).
    for (int thousandths = 100; thousandths <= 20000; ++thousandths) {
        const double speed = thousandths / 1000.0;
        const unsigned ms = PositionRefreshMs(speed);
        SCOPED_TRACE(speed);
        ASSERT_LE(ms, kPositionRefreshMs) << "never less often than at normal speed";
        ASSERT_GE(ms, kShortestRefreshMs) << "no period a timer cannot keep";
        if (speed <= 1.0) {
            ASSERT_EQ(ms, kPositionRefreshMs) << "slower plays need no more looks";
            continue;
        }
        // How long a tenth of a second of the presentation takes at the speed.
        const double tenth = kPositionRefreshMs / speed;
        if (tenth >= kShortestRefreshMs) {
            // Within the tenth of a second, and a millisecond longer would pass it.
            ASSERT_LE(ms * speed, kPositionRefreshMs + 1e-9);
            ASSERT_GT((ms + 1) * speed, kPositionRefreshMs);
        } else {
            ASSERT_EQ(ms, kShortestRefreshMs) << "as often as a timer can";
        }
    }
    EXPECT_EQ(PositionRefreshMs(3.0), 33u);
    EXPECT_EQ(PositionRefreshMs(0.0), kPositionRefreshMs) << "no speed: the normal pace";
}

}  // namespace
