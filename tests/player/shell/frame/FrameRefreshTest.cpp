// The real main frame's refreshes, counted by the tray tip it is handed, which it writes once at
// each (a frame object without a window: its timer's handler and its refresh answer without
// one): a second of its 100 ms ticks
// while a stream plays or buffers, a file plays, pauses or is moved by a command between ticks,
// and while nothing is open; and an open made while a presentation plays, through the document
// and the presentation's owner with the frame as their shell, which writes the position once and
// has the frame draw once.
#include "player/shell/frame/MainFrame.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"
#include "tests/player/shell/frame/FrameRig.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TwentySecondFile final : public playertest::FileDouble {
public:
    double GetDuration() override { return 20; }
    bool CanPlay() override { return true; }
};

class TwentySecondStream final : public playertest::StreamDouble {
public:
    double GetDuration() override { return 20; }
    bool CanPlay() override { return true; }
};

class FrameRefresh : public testing::Test, protected shelltest::FrameRig {
protected:
    void SetUp() override
    {
        SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
        TheSpeedList().LoadFromText(L"");
        frame = MakeFrame();
    }
    void TearDown() override
    {
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
        PlaybackTestAccess(ThePlayback()).ReplaceNetReader(NetReaderOwner());
        frame.reset();
        SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", nullptr);
    }

    // Installs what the case has open and marks it playing.
    void Open(bool file, bool stream)
    {
        PlaybackTestAccess access(ThePlayback());
        access.ReplaceOpenFile(file ? std::make_unique<TwentySecondFile>() : nullptr);
        access.ReplaceNetReader(stream ? NetReaderOwner(new TwentySecondStream) : NetReaderOwner());
        access.MarkPlaying();
    }

    // The frame's ticks, the engine having stored each position before its tick: the frame's
    // refreshes over them.
    unsigned RefreshesOver(const std::vector<double>& positions)
    {
        const unsigned before = tip.updates;
        for (double position : positions) {
            ThePlayback().PlayPosition(position);
            frame->OnTimer(uTimerCommon);
        }
        return tip.updates - before;
    }

    std::unique_ptr<CMainFrame> frame;
};

// The timer is the one driver of the position's refresh: a stream on every tick (its
// "[Buffering N%]" and slow-link texts change while its position stands), a file only when its
// position moved since the last refresh.
TEST_F(FrameRefresh, OnePerTickForAStreamAndPerMoveForAFile)
{
    const std::vector<double> playing = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    const std::vector<double> standing(10, 4.0);
    const std::vector<double> halfway = {1.0, 1.1, 1.2, 1.3, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4};
    const struct {
        const char* name;
        bool file;
        bool stream;
        const std::vector<double>& positions;
        unsigned refreshes;
    } cases[] = {
        {"a stream that plays", false, true, playing, 10},
        {"a stream that buffers", false, true, standing, 10},
        {"a file that plays", true, false, playing, 10},
        {"a paused file: shown once", true, false, standing, 1},
        {"a file paused halfway", true, false, halfway, 5},
        {"nothing open", false, false, playing, 0},
    };
    for (const auto& c : cases) {
        frame = MakeFrame();
        Open(c.file, c.stream);
        EXPECT_EQ(RefreshesOver(c.positions), c.refreshes) << c.name;
    }
}

// A command draws the new place itself: the next tick has nothing to add for a file, while a
// stream is drawn on every tick whoever drew it last.
TEST_F(FrameRefresh, ARefreshByACommandCountsAsShown)
{
    Open(true, false);
    ASSERT_EQ(RefreshesOver({3.0}), 1u);
    PlaybackTestAccess(ThePlayback()).MarkStopped();
    const unsigned before = tip.updates;
    frame->SeekTo(12.5);
    EXPECT_EQ(tip.updates - before, 1u) << "the seek draws once";
    EXPECT_EQ(RefreshesOver({12.5, 12.5}), 0u);

    Open(false, true);
    ASSERT_EQ(RefreshesOver({2.0}), 1u);
    frame->UpdatePosition();
    EXPECT_EQ(RefreshesOver({2.0}), 1u);
}

// The open replaces what plays inside the owner's install: no stop or speed command of the frame
// runs (the stop wrote the position where the engine stopped and drew, and the install wrote the
// start and drew again), and the document the frame was made for has it draw once.
class FrameOpen : public FrameRefresh {
protected:
    void SetUp() override
    {
        FrameRefresh::SetUp();
        document.SetShell(frame.get());
    }
    void TearDown() override
    {
        document.SetShell(nullptr);
        FrameRefresh::TearDown();
    }
};

TEST_F(FrameOpen, OpeningWhilePlayingWritesThePositionOnceAndTheFrameDrawsOnce)
{
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    ASSERT_TRUE(document.OnOpenDocument(sample.c_str()));
    ASSERT_TRUE(ThePlayback().Play(1.0).errors.empty());
    ASSERT_TRUE(ThePlayerState().Playing());
    ThePlayback().PlayPosition(4.0);  // the engine's report while it plays
    const unsigned writes = PlaybackTestAccess(ThePlayback()).PositionWrites();
    const unsigned refreshes = tip.updates;

    ASSERT_TRUE(document.OnOpenDocument(sample.c_str()));
    EXPECT_FALSE(ThePlayerState().Playing());
    EXPECT_EQ(ThePlayerState().GetPositionValue(), 0);
    EXPECT_EQ(PlaybackTestAccess(ThePlayback()).PositionWrites() - writes, 1u);
    EXPECT_EQ(tip.updates - refreshes, 1u);
}

}  // namespace
