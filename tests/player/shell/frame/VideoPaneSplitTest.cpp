// The second video pane's size when a layout docks it: the stored size of its side, else the
// first split, 10/16 of what the view has there (not a 90-pixel strip under the camera).
#include "player/shell/frame/VideoPaneSplit.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoPaneSplit, StoredSizeElseTenSixteenthsOfTheView)
{
    const struct {
        int stored;
        int view;
        int size;
    } cases[] = {
        {250, 503, 250},  // stored for the side: kept whatever the view has
        {1, 503, 1},
        {0, 503, 314},    // the first time under the camera: 10/16, truncated
        {0, 801, 500},    // as at the first start: a view 801 wide gives 500
        {0, 15, 9},
        {-4, 160, 100},   // no stored size
        {0, 0, 90},       // no view to measure
        {0, -1, 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoPaneSplit::Size(c.stored, c.view), c.size)
            << "stored " << c.stored << ", view " << c.view;
    }
}

}  // namespace
