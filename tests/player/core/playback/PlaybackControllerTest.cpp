// The playback controller headless, over a state and speed list of its own: speeds clamped
// to the player's range and stepped along the list, the play-state transitions, the position
// reports, who owns the open presentation and network reader when they are replaced, and what
// a move does to a running playing at and before the end.
#include "player/core/playback/PlaybackController.h"

#include <memory>

#include <gtest/gtest.h>

#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/SourceDoubles.h"

namespace {

class PlaybackControllerTest : public testing::Test {
protected:
    void SetUp() override { list.LoadFromText(L""); }  // the default list
    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback{state, list};
};

TEST_F(PlaybackControllerTest, SpeedsAreStoredInsideTheRange)
{
    const struct {
        double requested;
        double stored;
    } cases[] = {
        {1.0, 1.0},     {1.23456, 1.23456}, {0.334, 0.334}, {0.2, 0.334}, {-1, 0.334},
        {3.0004, 3.0004}, {3.01, 3.0},      {7.5, 3.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(playback.SetSpeed(c.requested), c.stored) << c.requested;
        EXPECT_DOUBLE_EQ(state.Speed(), c.stored) << c.requested;
        EXPECT_DOUBLE_EQ(playback.ClampSpeed(), c.stored) << c.requested;
    }
}

TEST_F(PlaybackControllerTest, ResetGoesToNormalUnlessRetained)
{
    playback.SetSpeed(2.0);
    EXPECT_DOUBLE_EQ(playback.ResetSpeed(true, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(playback.ResetSpeed(false, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(state.Speed(), 1.0);
    EXPECT_DOUBLE_EQ(playback.ResetSpeed(false, 0.1), 0.334) << "the normal speed is clamped too";
}

TEST_F(PlaybackControllerTest, StepsFollowTheList)
{
    // The default list: 0.35 0.5 0.7 1.0 1.5 2.0 3.0; speeds compare on the 0.001 grid.
    const struct {
        double speed;
        double lower;
        double higher;
    } cases[] = {
        {1.0, 0.7, 1.5}, {1.0004, 0.7, 1.5}, {0.6, 0.5, 0.7}, {0.35, -1, 0.5}, {3.0, 2.0, -1},
    };
    for (const auto& c : cases) {
        playback.SetSpeed(c.speed);
        EXPECT_DOUBLE_EQ(playback.LowerSpeed(), c.lower) << c.speed;
        EXPECT_DOUBLE_EQ(playback.HigherSpeed(), c.higher) << c.speed;
        EXPECT_DOUBLE_EQ(state.Speed(), c.speed) << "asking does not move the speed";
    }
}

TEST_F(PlaybackControllerTest, PlayStateTransitions)
{
    EXPECT_FALSE(state.Playing());
    EXPECT_FALSE(playback.MarkPaused(TRUE)) << "nothing to pause while stopped";
    EXPECT_FALSE(state.Paused());
    playback.MarkPlaying();
    EXPECT_TRUE(state.Playing());
    EXPECT_FALSE(state.Paused());
    EXPECT_TRUE(playback.MarkPaused(TRUE));
    EXPECT_TRUE(state.Playing());
    EXPECT_TRUE(state.Paused());
    EXPECT_TRUE(playback.MarkPaused(FALSE));
    EXPECT_FALSE(state.Paused());
    playback.MarkPaused(TRUE);
    playback.MarkPlaying();
    EXPECT_FALSE(state.Paused()) << "playing again ends the pause";
    playback.MarkPaused(TRUE);
    playback.MarkStopped();
    EXPECT_FALSE(state.Playing());
    EXPECT_FALSE(state.Paused());
}

class CountedFile final : public playertest::FileDouble {
public:
    explicit CountedFile(int* deleted) : m_deleted(deleted) {}
    ~CountedFile() override { ++*m_deleted; }
    double GetDuration() override { return 30; }
    std::wstring GetFilePath() override { return L"C:\\Talks\\a.wmv"; }
    BOOL HasVideo() override { return TRUE; }

private:
    int* m_deleted;
};

class CountedNet final : public playertest::StreamDouble {
public:
    explicit CountedNet(int* discarded, double duration = 0)
        : m_discarded(discarded), m_duration(duration)
    {
    }
    // Another thread may still hold the reader: the owner's end only counts.
    void Discard() override { ++*m_discarded; }
    double GetDuration() override { return m_duration; }
    BOOL HasDuration() override { return m_duration > 0; }
    double GetStartPosition() override { return 0; }
    std::wstring GetURL() override { return L"http://host/a"; }
    BOOL IsBuffering() override { return FALSE; }
    int GetBufferingPercent() override { return -1; }

private:
    int* m_discarded;
    double m_duration;
};

TEST_F(PlaybackControllerTest, ReplacedPresentationGoesBackToTheCaller)
{
    int deleted = 0;
    auto first = std::make_unique<CountedFile>(&deleted);
    IOpenPresentation* firstSeen = first.get();
    EXPECT_EQ(playback.ReplaceOpenFile(std::move(first)), nullptr);
    EXPECT_EQ(state.OpenFile(), firstSeen);
    EXPECT_TRUE(state.HasOpenFile());
    {
        std::unique_ptr<IOpenPresentation> previous =
            playback.ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
        EXPECT_EQ(previous.get(), firstSeen);
        EXPECT_EQ(deleted, 0) << "the caller decides when the previous one goes";
    }
    EXPECT_EQ(deleted, 1);
    playback.ReplaceOpenFile(nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_FALSE(state.HasFileOrURL());
}

TEST_F(PlaybackControllerTest, ReplacedNetReaderIsDiscardedOnce)
{
    int discarded = 0;
    auto first = std::make_unique<CountedNet>(&discarded);
    playback.ReplaceNetReader(NetReaderOwner(first.get()));
    EXPECT_TRUE(state.HasFileOrURL());
    EXPECT_FALSE(state.HasOpenFile());
    auto second = std::make_unique<CountedNet>(&discarded);
    playback.ReplaceNetReader(NetReaderOwner(second.get()));
    EXPECT_EQ(discarded, 1);
    playback.ReplaceNetReader(nullptr);
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(state.NetReader(), nullptr);
}

TEST_F(PlaybackControllerTest, ReportedPositionsTakeTheOpenObjectsOffset)
{
    int deleted = 0;
    int discarded = 0;
    EXPECT_FALSE(playback.StoreReportedPosition(3.0, false)) << "nothing open";
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), -1);
    playback.ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
    playback.SetRangeOffset(10.0);
    EXPECT_TRUE(playback.StoreReportedPosition(3.0000026, false));
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 13.000005) << "on the 5-microsecond grid";
    playback.ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
    playback.StoreReportedPosition(3.0, true);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 3.0) << "a new presentation starts at offset 0";
    auto net = std::make_unique<CountedNet>(&discarded);
    playback.ReplaceNetReader(NetReaderOwner(net.get()));
    playback.SetNetStartPosition(100.0);
    playback.StoreReportedPosition(3.0, false);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 103.0) << "a stream takes precedence";
    playback.StoreReportedPosition(4.0, true);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 4.0) << "unless only the file reports";
    playback.SetPosition(7.5);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 7.5);
    playback.ReplaceNetReader(nullptr);
    playback.ReplaceOpenFile(nullptr);
}

// A stream of 30 s started at 20 s: the engine counts from the start, and a report past the
// stream's end (its sound playing out) reads the end, never beyond it.
TEST_F(PlaybackControllerTest, AStreamsReportedPositionStopsAtItsEnd)
{
    int discarded = 0;
    auto net = std::make_unique<CountedNet>(&discarded, 30.0);
    playback.ReplaceNetReader(NetReaderOwner(net.get()));
    playback.SetNetStartPosition(20.0);
    const struct {
        double reported;
        double position;
    } cases[] = {{0.0, 20.0}, {4.5, 24.5}, {10.0, 30.0}, {15.6, 30.0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(playback.StoreReportedPosition(c.reported, false));
        EXPECT_DOUBLE_EQ(state.GetPositionValue(), c.position) << c.reported;
    }
    playback.ReplaceNetReader(nullptr);
}

// A move while playing runs: a file plays on wherever it lands; a stream starts reading
// again, except at its end, where it stops as a file's playing ends there; a live stream has
// no end to reach.
TEST_F(PlaybackControllerTest, AMoveWhilePlayingStopsAStreamOnlyAtItsEnd)
{
    int gone = 0;
    CountedFile file(&gone);
    CountedNet stream(&gone, 40.046);
    CountedNet live(&gone, 0);
    const struct {
        double position;
        IPlaybackSource* source;
        bool atEnd;
        RunningMove move;
    } cases[] = {
        {20.0, &stream, false, RunningMove::kStartsAgain},
        {40.045, &stream, false, RunningMove::kStartsAgain},
        {40.046, &stream, true, RunningMove::kStopsAtEnd},
        {40.0460000001, &stream, true, RunningMove::kStopsAtEnd},
        {41.0, &stream, true, RunningMove::kStopsAtEnd},
        {30.0, &file, true, RunningMove::kPlaysOn},
        {10.0, &file, false, RunningMove::kPlaysOn},
        {0.0, &live, false, RunningMove::kStartsAgain},
        {12.0, &live, false, RunningMove::kStartsAgain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.source == &file ? " file" : " stream"));
        playback.SetPosition(c.position);
        EXPECT_EQ(playback.AtEnd(*c.source), c.atEnd);
        EXPECT_EQ(playback.MoveWhileRunning(*c.source), c.move);
    }
}

}  // namespace
