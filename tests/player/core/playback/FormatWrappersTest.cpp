// Format holders: description copies after each load, release on null and on destruction.
#include "player/core/playback/VideoAudFmt.h"
#include "player/core/playback/VideoVidFmt.h"
#include "tests/support/EngineDouble.h"

#include <gtest/gtest.h>

namespace {

using orvane::test::EngineDouble;

// Reading the description before any load creates no engine record; what comes back is just the
// separator between two empty texts.
TEST(FormatWrappers, NeverLoadedDescriptionIsTwoEmptyTexts)
{
    EngineDouble engine;
    VideoAudFmt audio(&engine);
    EXPECT_EQ(audio.GetDescriptionText(), L"; ");
    EXPECT_EQ(engine.formatsCreated, 0);
}

TEST(FormatWrappers, LoadsReuseTheRecordAndNullReleasesIt)
{
    EngineDouble engine;
    {
        VideoAudFmt audio(&engine);
        audio.SetText(L"a1");
        IQVRAudioFormat* first = audio.Record();
        audio.SetText(L"a2");
        // The second load refills the same record, so the created count stays at 1 while the texts
        // change from a1 to a2.
        EXPECT_EQ(audio.Record(), first);
        EXPECT_EQ(engine.formatsCreated, 1);
        EXPECT_EQ(audio.GetDescriptionText(), L"Long a2; Params a2");
        EXPECT_STREQ(audio.Description(1), L"Short a2");
        audio.SetText(nullptr);
        EXPECT_EQ(audio.Record(), nullptr);
        EXPECT_EQ(engine.formatsReleased, 1);
        // The texts are the holder's own copies, so they outlive the released record.
        EXPECT_EQ(audio.GetDescriptionText(), L"Long a2; Params a2");
        // Unlike null text, null properties still load, and with the record gone this creates a
        // second one.
        audio.SetFromMediaProps(nullptr);
        EXPECT_EQ(engine.formatsCreated, 2);
        EXPECT_STREQ(audio.Description(3), L"Alt props");
    }
    EXPECT_EQ(engine.formatsReleased, 2);
}

TEST(FormatWrappers, VideoHolderReleasesOnDestruction)
{
    EngineDouble engine;
    {
        // The inner block destroys the holder before the counts are read, while the engine it
        // points to still exists.
        VideoVidFmt video(&engine);
        video.SetText(L"v");
        EXPECT_EQ(video.GetDescriptionText(), L"Long v; Params v");
    }
    EXPECT_EQ(engine.formatsCreated, 1);
    EXPECT_EQ(engine.formatsReleased, 1);
}

}  // namespace
