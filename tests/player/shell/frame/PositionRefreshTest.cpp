// The frame's timer as the one driver of the position's refresh: a second of ticks for a stream
// that plays, one that buffers with its position standing, a file that plays, pauses or is
// moved by a command between ticks, and nothing open; and its period, which follows the speed
// of a file that runs.
#include "player/shell/frame/PositionRefresh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Source {
    bool file;
    bool stream;
};

// Ten ticks (a second of the 100 ms timer) over the positions the engine stored before each;
// every refresh notes what it showed, as the frame's does. The number of refreshes.
int RefreshesOverASecond(Source source, const std::vector<double>& positions)
{
    PositionRefresh refresh;
    int count = 0;
    for (double position : positions) {
        if (refresh.OnTick(source.file, source.stream, position, 0)) {
            refresh.Shown(position, 0);
            ++count;
        }
    }
    return count;
}

TEST(PositionRefresh, OneRefreshPerTickForAStreamAndPerMoveForAFile)
{
    const std::vector<double> playing = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    const std::vector<double> standing(10, 4.0);
    const std::vector<double> halfway = {1.0, 1.1, 1.2, 1.3, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4};
    const struct {
        const char* name;
        Source source;
        const std::vector<double>& positions;
        int refreshes;
    } cases[] = {
        {"a stream that plays", {false, true}, playing, 10},
        // Its "[Buffering N%]" and slow-link texts change while the position stands.
        {"a stream that buffers", {false, true}, standing, 10},
        {"a file that plays", {true, false}, playing, 10},
        {"a paused file: shown once", {true, false}, standing, 1},
        {"a file paused halfway", {true, false}, halfway, 5},
        {"nothing open", {false, false}, playing, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefreshesOverASecond(c.source, c.positions), c.refreshes) << c.name;
    }
}

TEST(PositionRefresh, ARefreshByACommandCountsAsShown)
{
    PositionRefresh refresh;
    ASSERT_TRUE(refresh.OnTick(true, false, 0.0, 0)) << "nothing shown yet";
    // A seek draws the new place itself: the next tick has nothing to add.
    refresh.Shown(12.5, 0);
    EXPECT_FALSE(refresh.OnTick(true, false, 12.5, 0));
    EXPECT_TRUE(refresh.OnTick(true, false, 12.6, 0));
    EXPECT_TRUE(refresh.OnTick(false, true, 12.5, 0)) << "a stream is drawn on every tick";
}

// The status line's word changed by whoever (a failed open with nothing open, an error stopped
// by the engine's message, a stop): the next tick draws it once, though no position moved.
TEST(PositionRefresh, ANewWordOfTheStatusLineIsDrawnOnce)
{
    const struct {
        const char* name;
        bool file;
    } cases[] = {{"nothing open", false}, {"a file standing", true}};
    for (const auto& c : cases) {
        PositionRefresh refresh;
        refresh.Shown(3.0, 1);
        EXPECT_FALSE(refresh.OnTick(c.file, false, 3.0, 1)) << c.name;
        ASSERT_TRUE(refresh.OnTick(c.file, false, 3.0, 2)) << c.name << ": a new word";
        refresh.Shown(3.0, 2);
        EXPECT_FALSE(refresh.OnTick(c.file, false, 3.0, 2)) << c.name << ": drawn once";
    }
}

// A file running at 3x moves a tenth of a second of its presentation between two ticks, as at
// normal speed: the counter keeps up with its pictures. Anything else ticks every 100 ms.
TEST(PositionRefresh, TheTickFollowsTheSpeedOfAFileThatRuns)
{
    const struct {
        const char* name;
        bool fileRunning;
        double speed;
        unsigned ms;
    } cases[] = {
        {"a file at 3x", true, 3.0, 33},
        {"a file at 1.5x", true, 1.5, 66},
        {"a file at normal speed", true, 1.0, 100},
        {"a file at half speed", true, 0.5, 100},
        {"a file paused or stopped at 3x", false, 3.0, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionRefresh::TickMs(c.fileRunning, c.speed), c.ms) << c.name;
    }
}

}  // namespace
