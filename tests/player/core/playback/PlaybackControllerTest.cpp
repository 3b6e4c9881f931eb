// The playback controller headless, over a state and speed list of its own: speeds clamped
// to the player's range and stepped along the list, the play-state transitions, the position
// reports, who owns the open presentation and network reader when they are replaced, what
// a move does to a running playing at and before the end, and what each playing command asks
// of a file and of a stream.
#include "player/core/playback/PlaybackController.h"

#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PlaybackControllerTest : public testing::Test {
protected:
    void SetUp() override { list.LoadFromText(L""); }  // the default list
    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback{state, list};
    PlaybackTestAccess setup{playback};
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
        EXPECT_DOUBLE_EQ(playback.ChooseSpeed(c.requested), c.stored) << c.requested;
        EXPECT_DOUBLE_EQ(state.Speed(), c.stored) << c.requested;
    }
}

TEST_F(PlaybackControllerTest, ResetGoesToNormalUnlessRetained)
{
    playback.ChooseSpeed(2.0);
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
        playback.ChooseSpeed(c.speed);
        EXPECT_DOUBLE_EQ(playback.LowerSpeed(), c.lower) << c.speed;
        EXPECT_DOUBLE_EQ(playback.HigherSpeed(), c.higher) << c.speed;
        EXPECT_DOUBLE_EQ(state.Speed(), c.speed) << "asking does not move the speed";
    }
}

TEST_F(PlaybackControllerTest, PlayStateTransitions)
{
    EXPECT_FALSE(state.Playing());
    EXPECT_FALSE(setup.MarkPaused(TRUE)) << "nothing to pause while stopped";
    EXPECT_FALSE(state.Paused());
    setup.MarkPlaying();
    EXPECT_TRUE(state.Playing());
    EXPECT_FALSE(state.Paused());
    EXPECT_TRUE(setup.MarkPaused(TRUE));
    EXPECT_TRUE(state.Playing());
    EXPECT_TRUE(state.Paused());
    EXPECT_TRUE(setup.MarkPaused(FALSE));
    EXPECT_FALSE(state.Paused());
    setup.MarkPaused(TRUE);
    setup.MarkPlaying();
    EXPECT_FALSE(state.Paused()) << "playing again ends the pause";
    setup.MarkPaused(TRUE);
    setup.MarkStopped();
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
    EXPECT_EQ(PlaybackTestAccess(playback).ReplaceOpenFile(std::move(first)), nullptr);
    EXPECT_EQ(state.OpenFile(), firstSeen);
    EXPECT_TRUE(state.HasOpenFile());
    {
        std::unique_ptr<IOpenPresentation> previous =
            PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
        EXPECT_EQ(previous.get(), firstSeen);
        EXPECT_EQ(deleted, 0) << "the caller decides when the previous one goes";
    }
    EXPECT_EQ(deleted, 1);
    PlaybackTestAccess(playback).ReplaceOpenFile(nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_FALSE(state.HasFileOrURL());
}

TEST_F(PlaybackControllerTest, ReplacedNetReaderIsDiscardedOnce)
{
    int discarded = 0;
    auto first = std::make_unique<CountedNet>(&discarded);
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(first.get()));
    EXPECT_TRUE(state.HasFileOrURL());
    EXPECT_FALSE(state.HasOpenFile());
    auto second = std::make_unique<CountedNet>(&discarded);
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(second.get()));
    EXPECT_EQ(discarded, 1);
    PlaybackTestAccess(playback).ReplaceNetReader(nullptr);
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(state.NetReader(), nullptr);
}

TEST_F(PlaybackControllerTest, ReportedPositionsTakeTheOpenObjectsOffset)
{
    int deleted = 0;
    int discarded = 0;
    EXPECT_FALSE(playback.PlayPosition(3.0)) << "nothing open";
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), -1);
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
    playback.RangeOffset(state.OpenFile(), 10.0);
    EXPECT_TRUE(playback.PlayPosition(3.0000026));
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 13.000005) << "on the 5-microsecond grid";
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<CountedFile>(&deleted));
    playback.BlockEndPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 3.0) << "a new presentation starts at offset 0";
    auto net = std::make_unique<CountedNet>(&discarded);
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(net.get()));
    playback.NetStartPosition(state.NetReader(), 100.0);
    playback.PlayPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 103.0) << "a stream takes precedence";
    playback.BlockEndPosition(4.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 4.0) << "unless only the file reports";
    setup.SetPosition(7.5);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 7.5);
    PlaybackTestAccess(playback).ReplaceNetReader(nullptr);
    PlaybackTestAccess(playback).ReplaceOpenFile(nullptr);
}

// A stream of 30 s started at 20 s: the engine counts from the start, and a report past the
// stream's end (its sound playing out) reads the end, never beyond it.
TEST_F(PlaybackControllerTest, AStreamsReportedPositionStopsAtItsEnd)
{
    int discarded = 0;
    auto net = std::make_unique<CountedNet>(&discarded, 30.0);
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(net.get()));
    playback.NetStartPosition(state.NetReader(), 20.0);
    const struct {
        double reported;
        double position;
    } cases[] = {{0.0, 20.0}, {4.5, 24.5}, {10.0, 30.0}, {15.6, 30.0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(playback.PlayPosition(c.reported));
        EXPECT_DOUBLE_EQ(state.GetPositionValue(), c.position) << c.reported;
    }
    PlaybackTestAccess(playback).ReplaceNetReader(nullptr);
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
        setup.SetPosition(c.position);
        EXPECT_EQ(playback.AtEnd(*c.source), c.atEnd);
        EXPECT_EQ(playback.MoveWhileRunning(*c.source), c.move);
    }
}

// A source that writes down what it is asked, with the position it is handed.
template <class Kind>
class Recording : public Kind {
public:
    Recording(std::vector<std::string>* log, double duration, double stoppedAt)
        : m_log(log), m_duration(duration), m_stoppedAt(stoppedAt)
    {
    }
    double GetDuration() override { return m_duration; }
    BOOL HasDuration() override { return m_duration > 0; }
    bool CanPlay() override { return true; }
    std::wstring Play(double position, double speed) override
    {
        Note("Play %.3f x%g", position, speed);
        return std::wstring();
    }
    std::wstring Stop(double* stoppedAt) override
    {
        Note("Stop");
        *stoppedAt = m_stoppedAt;
        return std::wstring();
    }
    std::wstring Pause() override
    {
        Note("Pause");
        return std::wstring();
    }
    std::wstring Resume() override
    {
        Note("Resume");
        return std::wstring();
    }
    std::wstring ShowPictureAt(double position) override
    {
        Note("Show %.3f", position);
        m_still = true;
        return std::wstring();
    }
    bool ShowsStill() override { return m_still && this->IsStream(); }

protected:
    void Note(const char* format, double a = 0, double b = 0)
    {
        char text[64] = {};
        std::snprintf(text, sizeof text, format, a, b);
        m_log->push_back(text);
    }

private:
    std::vector<std::string>* m_log;
    double m_duration;
    double m_stoppedAt;
    bool m_still = false;
};

class RecordingFile final : public Recording<playertest::FileDouble> {
public:
    using Recording::Recording;
    // One frame is 40 ms.
    std::wstring StepFrameAndShow(BOOL backward, double from, double* to,
                                  bool* newReader) override
    {
        *to = from + (backward ? -0.04 : 0.04);
        *newReader = false;
        Note("Step %.3f", *to);
        return std::wstring();
    }
};

class RecordingStream final : public Recording<playertest::StreamDouble> {
public:
    using Recording::Recording;
};

enum class Was { kStopped, kRunning, kPaused };
enum class Command {
    kSeek,
    kDragTo,
    kPlay,
    kPause,
    kStop,
    kStepForward,
    kStepBack,
    kChangeSpeed,
    kEndOfStream,
};

class PlayingPolicyTest : public PlaybackControllerTest {
protected:
    // A file's reader reports where it stood when stopped (5 s); the stream's does not.
    void Open(bool stream, Was was, double position, double duration = 40)
    {
        if (stream) {
            PlaybackTestAccess(playback).ReplaceNetReader(
                NetReaderOwner(new RecordingStream(&log, duration, -1)));
        } else {
            PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<RecordingFile>(&log, duration, 5.0));
        }
        playback.ChooseSpeed(1.5);
        setup.SetPosition(position);
        setup.MarkStopped();
        if (was != Was::kStopped) {
            setup.MarkPlaying();
        }
        if (was == Was::kPaused) {
            setup.MarkPaused(TRUE);
        }
    }
    void TearDown() override
    {
        PlaybackTestAccess(playback).ReplaceOpenFile(nullptr);
        PlaybackTestAccess(playback).ReplaceNetReader(nullptr);
    }
    PlaybackOutcome Run(Command command, double position)
    {
        switch (command) {
        case Command::kSeek:
            return playback.Seek(position);
        case Command::kDragTo:
            return playback.Seek(position, true);
        case Command::kPlay:
            return playback.Play(state.Speed());
        case Command::kPause:
            return playback.Pause();
        case Command::kStop:
            return playback.Stop();
        case Command::kStepForward:
            return playback.StepFrame(false);
        case Command::kStepBack:
            return playback.StepFrame(true);
        case Command::kChangeSpeed:
            return playback.ChangeRunningSpeed(2.0);
        case Command::kEndOfStream:
            return playback.EndOfStream();
        }
        return {};
    }
    std::vector<std::string> log;
};

TEST_F(PlayingPolicyTest, EachCommandAsksTheSourceForWhatItsKindAndStateNeed)
{
    const struct {
        const char* name;
        bool stream;
        Was was;
        double from;
        Command command;
        double to;  // a move's target
        std::vector<std::string> asked;
        bool playing;
        bool paused;
        double position;
        bool resetSpeed;
    } cases[] = {
        {"paused file moved", false, Was::kPaused, 3, Command::kSeek, 12,
         {"Stop", "Show 12.000"}, false, false, 12, true},
        {"running file moved", false, Was::kRunning, 3, Command::kSeek, 12,
         {"Show 12.000", "Play 12.000 x1.5"}, true, false, 12, false},
        {"stopped file moved", false, Was::kStopped, 3, Command::kSeek, 12,
         {"Show 12.000"}, false, false, 12, false},
        {"running file to its end", false, Was::kRunning, 3, Command::kSeek, 40,
         {"Show 40.000", "Play 40.000 x1.5"}, true, false, 40, false},
        {"paused stream moved", true, Was::kPaused, 3, Command::kSeek, 12,
         {"Stop", "Show 12.000"}, false, false, 12, false},
        {"running stream moved", true, Was::kRunning, 3, Command::kSeek, 12,
         {"Stop", "Play 12.000 x1.5"}, true, false, 12, false},
        {"running stream to its end", true, Was::kRunning, 3, Command::kSeek, 40,
         {"Stop", "Show 40.000"}, false, false, 40, false},
        {"stopped stream moved", true, Was::kStopped, 3, Command::kSeek, 12,
         {"Show 12.000"}, false, false, 12, false},
        {"stopped file played", false, Was::kStopped, 7, Command::kPlay, 0,
         {"Show 7.000", "Play 7.000 x1.5"}, true, false, 7, false},
        {"paused file played", false, Was::kPaused, 7, Command::kPlay, 0,
         {"Stop", "Show 7.000", "Play 7.000 x1.5"}, true, false, 7, true},
        {"file at its end played", false, Was::kStopped, 40, Command::kPlay, 0,
         {"Show 0.000", "Play 0.000 x1.5"}, true, false, 0, false},
        {"stopped stream played", true, Was::kStopped, 7, Command::kPlay, 0,
         {"Play 7.000 x1.5"}, true, false, 7, false},
        {"running file paused", false, Was::kRunning, 7, Command::kPause, 0,
         {"Pause"}, true, true, 7, false},
        {"paused file goes on", false, Was::kPaused, 7, Command::kPause, 0,
         {"Resume"}, true, false, 7, false},
        {"running stream paused", true, Was::kRunning, 7, Command::kPause, 0,
         {"Pause", "Show 7.000"}, true, true, 7, false},
        {"stopped file not paused", false, Was::kStopped, 7, Command::kPause, 0,
         {}, false, false, 7, false},
        {"running file stopped", false, Was::kRunning, 7, Command::kStop, 0,
         {"Stop"}, false, false, 5, true},
        {"stopped file not stopped again", false, Was::kStopped, 7, Command::kStop, 0,
         {}, false, false, 7, true},
        {"stopped stream stopped", true, Was::kStopped, 7, Command::kStop, 0,
         {"Stop"}, false, false, 7, false},
        {"running file stepped", false, Was::kRunning, 7, Command::kStepForward, 0,
         {"Stop", "Step 5.040"}, false, false, 5.04, true},
        {"paused file stepped back", false, Was::kPaused, 7, Command::kStepBack, 0,
         {"Step 6.960"}, true, true, 6.96, false},
        {"stream not stepped", true, Was::kRunning, 7, Command::kStepForward, 0,
         {}, true, false, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Open(c.stream, c.was, c.from);
        const PlaybackOutcome outcome = Run(c.command, c.to);
        EXPECT_EQ(log, c.asked);
        EXPECT_EQ(state.Playing() != FALSE, c.playing);
        EXPECT_EQ(state.Paused() != FALSE, c.paused);
        EXPECT_NEAR(state.GetPositionValue(), c.position, 1e-9);
        EXPECT_EQ(outcome.resetSpeed, c.resetSpeed);
        EXPECT_TRUE(outcome.errors.empty());
        TearDown();
    }
}

// Each command decides where the position ends and writes it there once, or not at all where
// nothing moves: a stop inside a move, a step or a new speed does not write where the reader
// stopped first.
TEST_F(PlayingPolicyTest, EachCommandWritesThePositionOnce)
{
    const struct {
        const char* name;
        bool stream;
        Was was;
        double from;
        Command command;
        double to;
        unsigned writes;
        double position;
        double duration;
    } cases[] = {
        {"paused file moved", false, Was::kPaused, 3, Command::kSeek, 12, 1, 12, 40},
        {"running file moved", false, Was::kRunning, 3, Command::kSeek, 12, 1, 12, 40},
        {"paused stream moved", true, Was::kPaused, 3, Command::kSeek, 12, 1, 12, 40},
        {"running stream moved", true, Was::kRunning, 3, Command::kSeek, 12, 1, 12, 40},
        {"running stream to its end", true, Was::kRunning, 3, Command::kSeek, 40, 1, 40, 40},
        {"paused file dragged: the stop's position stands", false, Was::kPaused, 3,
         Command::kDragTo, 12, 1, 5, 40},
        {"file played from its end", false, Was::kStopped, 40, Command::kPlay, 0, 1, 0, 40},
        {"stream played from its end", true, Was::kStopped, 40, Command::kPlay, 0, 1, 0, 40},
        {"paused file played", false, Was::kPaused, 7, Command::kPlay, 0, 0, 7, 40},
        {"stopped file played", false, Was::kStopped, 7, Command::kPlay, 0, 0, 7, 40},
        {"running file stopped", false, Was::kRunning, 7, Command::kStop, 0, 1, 5, 40},
        {"stopped stream stopped", true, Was::kStopped, 7, Command::kStop, 0, 0, 7, 40},
        {"running live stream stopped", true, Was::kRunning, 7, Command::kStop, 0, 1, 0, 0},
        {"running file stepped", false, Was::kRunning, 7, Command::kStepForward, 0, 1, 5.04, 40},
        {"paused file stepped back", false, Was::kPaused, 7, Command::kStepBack, 0, 1, 6.96, 40},
        {"running file paused", false, Was::kRunning, 7, Command::kPause, 0, 0, 7, 40},
        {"running file at a new speed", false, Was::kRunning, 7, Command::kChangeSpeed, 0, 1, 5,
         40},
        {"running stream read to its end", true, Was::kRunning, 12, Command::kEndOfStream, 0, 1,
         40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.stream, c.was, c.from, c.duration);
        // The program's positions stand on the grid.
        setup.SetPosition(RoundToTimeGrid(c.from));
        const unsigned before = setup.PositionWrites();
        const PlaybackOutcome outcome = Run(c.command, c.to);
        EXPECT_EQ(setup.PositionWrites() - before, c.writes);
        EXPECT_NEAR(state.GetPositionValue(), c.position, 1e-9);
        EXPECT_TRUE(outcome.errors.empty());
        TearDown();
    }
}

// A chosen speed is played while nothing is open or what is open says it plays at any speed,
// whatever its kind.
TEST_F(PlaybackControllerTest, TheSourceSaysWhetherAChosenSpeedIsPlayed)
{
    class FixedSpeedFile final : public playertest::FileDouble {
    public:
        bool SpeedApplies() const override { return false; }
    };
    class AnySpeedStream final : public playertest::StreamDouble {
    public:
        bool SpeedApplies() const override { return true; }
    };
    EXPECT_TRUE(playback.SpeedApplies()) << "nothing open";
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<playertest::FileDouble>());
    EXPECT_TRUE(playback.SpeedApplies()) << "a file";
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<FixedSpeedFile>());
    EXPECT_FALSE(playback.SpeedApplies()) << "a file at its own speed only";
    PlaybackTestAccess(playback).ReplaceOpenFile(nullptr);
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(new playertest::StreamDouble));
    EXPECT_FALSE(playback.SpeedApplies()) << "a stream";
    PlaybackTestAccess(playback).ReplaceNetReader(NetReaderOwner(new AnySpeedStream));
    EXPECT_TRUE(playback.SpeedApplies()) << "a stream that plays at any speed";
    PlaybackTestAccess(playback).ReplaceNetReader(nullptr);
}

// A paused stream moved reads stills only: going on starts it again from the new position.
TEST_F(PlayingPolicyTest, APausedStreamMovedStartsWhereItWasMoved)
{
    Open(true, Was::kRunning, 3);
    playback.Pause();
    log.clear();
    playback.Seek(12);  // stops it at the new place
    playback.Play(state.Speed());
    const std::vector<std::string> asked = {"Stop", "Show 12.000", "Play 12.000 x1.5"};
    EXPECT_EQ(log, asked);
    EXPECT_TRUE(state.Playing());
}

// A stream moved reads its new place over the network, which can take long: until it reports
// the position of its pictures there, the position shown stays with the pictures from before
// (a second move meanwhile too). A file shows its new place at once; a stop shows where it
// stands.
TEST_F(PlayingPolicyTest, AStreamsShownPositionWaitsForItsPictures)
{
    const struct {
        const char* name;
        bool stream;
        Was was;
        double from;
        Command command;
        double to;
        double shown;  // until the stream reports
    } cases[] = {
        {"stopped stream moved", true, Was::kStopped, 3, Command::kSeek, 12, 3},
        {"paused stream moved", true, Was::kPaused, 3, Command::kSeek, 12, 3},
        {"running stream moved", true, Was::kRunning, 3, Command::kSeek, 12, 3},
        {"running stream to its end", true, Was::kRunning, 3, Command::kSeek, 40, 3},
        {"stream at its end played", true, Was::kStopped, 40, Command::kPlay, 0, 40},
        {"stopped file moved", false, Was::kStopped, 3, Command::kSeek, 12, 12},
        {"running file moved", false, Was::kRunning, 3, Command::kSeek, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.stream, c.was, c.from);
        Run(c.command, c.to);
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), c.shown);
        if (c.stream) {
            // Another move before the pictures came: those from before still show.
            playback.Seek(25);
            EXPECT_DOUBLE_EQ(state.GetShownPosition(), c.shown);
            // The reading reports from where it started once its pictures show.
            playback.NetStartPosition(state.NetReader(), state.GetPositionValue());
            EXPECT_TRUE(playback.PlayPosition(0));
        }
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), state.GetPositionValue());
        TearDown();
    }
    // Dragged over the slider and let go, stopped or running: the places the drag passed are
    // not the stream's; its time waits with its pictures from before until the new ones come.
    for (const Was was : {Was::kStopped, Was::kRunning}) {
        Open(true, was, 3);
        playback.FollowDrag(8);
        playback.FollowDrag(12);
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), 3);
        playback.Seek(12, true);
        EXPECT_DOUBLE_EQ(state.GetPositionValue(), 12);
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), 3);
        EXPECT_TRUE(state.WaitsForPictures());
        playback.NetStartPosition(state.NetReader(), state.GetPositionValue());
        EXPECT_TRUE(playback.PlayPosition(0));
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), 12);
        TearDown();
    }
    // Stopped while it waits (by the user, or by a failure of the network): nothing reads any
    // more and the pictures from before stay, so the position goes back to theirs.
    for (const Was was : {Was::kStopped, Was::kRunning, Was::kPaused}) {
        Open(true, was, 3);
        playback.Seek(12);
        playback.Stop();
        EXPECT_DOUBLE_EQ(state.GetShownPosition(), 3);
        EXPECT_DOUBLE_EQ(state.GetPositionValue(), 3);
        EXPECT_FALSE(state.WaitsForPictures());
        TearDown();
    }
}

// What the status line says while nothing plays comes from what left it so: a stop, and a move
// that stopped what played, say stopped; the end says so (a stream moved to it while running
// too); a move away from the end or from a failure is a stop; a presentation just opened, or
// moved before it ever played, says nothing; and what plays says nothing of its own here.
TEST_F(PlayingPolicyTest, WhatLeftItStillIsTheStatusLinesWord)
{
    using W = StillWord;
    const struct {
        const char* name;
        bool stream;
        W before;  // what an earlier command or event left
        Was was;
        Command command;
        double to;
        W word;
    } cases[] = {
        {"running file stopped", false, W::kNone, Was::kRunning, Command::kStop, 0, W::kStopped},
        {"running stream stopped", true, W::kNone, Was::kRunning, Command::kStop, 0, W::kStopped},
        {"paused file moved", false, W::kNone, Was::kPaused, Command::kSeek, 12, W::kStopped},
        {"running file stepped", false, W::kNone, Was::kRunning, Command::kStepForward, 0,
         W::kStopped},
        {"stream read to its end", true, W::kNone, Was::kRunning, Command::kEndOfStream, 0,
         W::kEnded},
        {"running stream moved to its end", true, W::kNone, Was::kRunning, Command::kSeek, 40,
         W::kEnded},
        {"file just opened moved", false, W::kNone, Was::kStopped, Command::kSeek, 12, W::kNone},
        {"ended file moved back", false, W::kEnded, Was::kStopped, Command::kSeek, 12,
         W::kStopped},
        {"stream that failed moved", true, W::kFailed, Was::kStopped, Command::kSeek, 12,
         W::kStopped},
        {"stopped file moved", false, W::kStopped, Was::kStopped, Command::kSeek, 12,
         W::kStopped},
        {"stopped file played", false, W::kStopped, Was::kStopped, Command::kPlay, 0, W::kNone},
        {"running file moved plays on", false, W::kNone, Was::kRunning, Command::kSeek, 12,
         W::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.stream, Was::kRunning, 7);
        switch (c.before) {
        case W::kNone:
            break;
        case W::kStopped:
            playback.Stop();
            break;
        case W::kEnded:
            if (c.stream) {
                playback.EndOfStream();
            } else {
                playback.PlayNextBlock();
            }
            break;
        case W::kFailed:
            playback.TellFailure(L"The connection was lost.");
            break;
        }
        ASSERT_EQ(state.Still(), c.before);
        setup.SetPosition(3);
        setup.MarkStopped();
        if (c.was != Was::kStopped) {
            setup.MarkPlaying();
        }
        if (c.was == Was::kPaused) {
            setup.MarkPaused(TRUE);
        }
        Run(c.command, c.to);
        EXPECT_EQ(state.Still(), c.word);
        EXPECT_EQ(state.FailureSentence(), L"");
        TearDown();
        EXPECT_EQ(state.Still(), W::kNone) << "a close says nothing";
    }
}

// The reader of a stream moved may wait for the network in rounds (finding its place, then
// reading up to its pictures): while the move waits for its pictures they are one wait, told
// between the rounds too, and how far it is never goes back. Once the pictures show, the status
// line tells what the reader says.
TEST_F(PlayingPolicyTest, AMovesBufferingIsOneWaitUntilItsPicturesShow)
{
    Open(true, Was::kPaused, 3);
    playback.Seek(12);
    const struct {
        bool buffering;
        int percent;
        std::optional<int> told;
    } waiting[] = {
        {false, -1, std::nullopt}, {true, 0, 0},   {true, 41, 41}, {false, -1, 41},
        {true, 0, 41},             {true, 60, 60}, {false, -1, 60},
    };
    for (const auto& w : waiting) {
        SCOPED_TRACE(testing::Message() << w.buffering << " " << w.percent);
        EXPECT_EQ(state.ToldBuffering(w.buffering, w.percent), w.told);
    }
    playback.NetStartPosition(state.NetReader(), state.GetPositionValue());
    EXPECT_TRUE(playback.PlayPosition(0));
    EXPECT_EQ(state.ToldBuffering(false, -1), std::nullopt);
    EXPECT_EQ(state.ToldBuffering(true, 5), 5);
    EXPECT_EQ(state.ToldBuffering(true, 3), 3);
    EXPECT_EQ(state.ToldBuffering(true, -1), -1);
    // The next move's wait begins afresh.
    playback.Seek(20);
    EXPECT_EQ(state.ToldBuffering(true, 2), 2);
}

// A source that fails: the error comes back to be shown, and what failed to start is stopped.
class FailingFile final : public playertest::FileDouble {
public:
    double GetDuration() override { return 40; }
    bool CanPlay() override { return true; }
    std::wstring Play(double, double) override { return L"no sound device"; }
    std::wstring ShowPictureAt(double) override { return L"no picture"; }
};

TEST_F(PlayingPolicyTest, ErrorsComeBackInTheOrderTheyHappened)
{
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<FailingFile>());
    setup.MarkPlaying();
    const PlaybackOutcome outcome = playback.Seek(10);
    const std::vector<std::wstring> errors = {L"no picture", L"no sound device"};
    EXPECT_EQ(outcome.errors, errors);
    EXPECT_FALSE(state.Playing());
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 10);
}

// A failure is told in its sentence, without the codes, call and source line the trace keeps;
// a command that fails tells its last error, and the next that plays says nothing of it.
TEST_F(PlayingPolicyTest, AFailureIsToldInItsSentence)
{
    playback.TellFailure(L"The server has no file at this address.\r\n\r\nSystem error code: "
                         L"0xC00D001A\r\nFunction: IWMReader::Open(http://host/a.wmv)\r\n"
                         L"Line 210 in InetWMAAsyncReaderOpen.cpp");
    EXPECT_EQ(state.Still(), StillWord::kFailed) << "nothing open: a failed open";
    EXPECT_EQ(state.FailureSentence(), L"The server has no file at this address.");
    PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<FailingFile>());
    EXPECT_EQ(state.Still(), StillWord::kNone) << "what opened has nothing to say yet";
    const PlaybackOutcome outcome = playback.Play(1.0);
    ASSERT_FALSE(outcome.errors.empty());
    EXPECT_EQ(state.Still(), StillWord::kFailed);
    EXPECT_EQ(state.FailureSentence(), L"no sound device");
    Open(false, Was::kStopped, 3);
    playback.Play(1.0);
    EXPECT_TRUE(state.Playing());
    EXPECT_EQ(state.Still(), StillWord::kNone);
}

// What a reader reports is heard from the installed one only: a replaced reader's late report
// moves nothing.
TEST_F(PlaybackControllerTest, OnlyTheInstalledReaderIsHeard)
{
    int gone = 0;
    auto first = std::make_unique<CountedFile>(&gone);
    const IPlaybackSource* old = first.get();
    PlaybackTestAccess(playback).ReplaceOpenFile(std::move(first));
    playback.RangeOffset(old, 10.0);
    playback.BlockEndPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 13.0);
    std::unique_ptr<IOpenPresentation> replaced =
        PlaybackTestAccess(playback).ReplaceOpenFile(std::make_unique<CountedFile>(&gone));
    playback.RangeOffset(old, 50.0);
    playback.BlockEndPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 3.0);
    playback.ThreadError(L"lost the link");
    EXPECT_EQ(state.TakeThreadErrors(), L"lost the link");
    PlaybackTestAccess(playback).ReplaceOpenFile(nullptr);
}

}  // namespace
