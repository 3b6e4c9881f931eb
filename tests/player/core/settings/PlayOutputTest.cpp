// The stored volume as the pane and the engine take it: absent reads as silence, a value out of
// range is clamped, one that is no number stands for the settings' default.
#include "player/core/settings/PlayOutput.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PlayOutput, StoredValueIsClampedOrMissing)
{
    EXPECT_EQ(StoredPlayVolume(false, 0.7), 0.0) << "absent reads as silence";
    EXPECT_EQ(StoredPlayVolume(true, 0.7), 0.7);
    EXPECT_EQ(StoredPlayVolume(true, 1.5), 1.0);
    EXPECT_EQ(StoredPlayVolume(true, -0.25), 0.0);
    EXPECT_EQ(StoredPlayVolume(true, std::numeric_limits<double>::quiet_NaN()), kNoNumberVolume);
    EXPECT_EQ(StoredPlayVolume(true, -std::numeric_limits<double>::infinity()), 0.0);
}

}  // namespace
