// The presenter's choice to smooth an enlarged picture, on a clock of the test's own: frames
// of a 15-a-second video drawn at chosen costs through quiet and busy spells.
#include "video/display/SmoothingChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 15;
constexpr double kBudgetMs = kFrameMs / 2;

// Plays frames from *now for ms, each smoothed one costing costMs; the frames' choices.
std::vector<bool> Play(SmoothingChoice* choice, double* now, double ms, double costMs)
{
    std::vector<bool> smoothed;
    for (const double end = *now + ms; *now < end; *now += kFrameMs) {
        const bool smooth = choice->Smooth(*now, false);
        smoothed.push_back(smooth);
        if (smooth) {
            choice->Measured(*now + costMs, costMs, kBudgetMs, false);
        }
    }
    return smoothed;
}

int Count(const std::vector<bool>& frames)
{
    int count = 0;
    for (const bool smooth : frames) {
        count += smooth ? 1 : 0;
    }
    return count;
}

// The index of the first frame from which every frame is smoothed (-1: the last is not).
int SmoothFrom(const std::vector<bool>& frames)
{
    int from = static_cast<int>(frames.size());
    while (from > 0 && frames[static_cast<size_t>(from) - 1]) {
        --from;
    }
    return from == static_cast<int>(frames.size()) ? -1 : from;
}

// A busy spell drops smoothing for moving pictures; once the machine is quiet again a trial
// draw shows it, and smoothing comes back for good, however long the busy spell was.
TEST(SmoothingChoice, SmoothingComesBackWhenTheMachineIsQuietAgain)
{
    struct Case {
        const char* name;
        double busyMs;
        double busyCostMs;
    };
    const Case cases[] = {
        {"a moment twice the budget", 2000, kBudgetMs * 2},
        {"a minute three times the budget", 60000, kBudgetMs * 3},
        {"just over the budget", 10000, kBudgetMs * 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmoothingChoice choice;
        double now = 0;
        const std::vector<bool> first = Play(&choice, &now, 3000, kBudgetMs * 0.6);
        EXPECT_EQ(Count(first), static_cast<int>(first.size()));
        const std::vector<bool> busy = Play(&choice, &now, c.busyMs, c.busyCostMs);
        EXPECT_TRUE(choice.Rough());
        // Rough after the draws that are judged, and only trials smoothed after that.
        const int judged = SmoothingChoice::kSettleDraws + SmoothingChoice::kJudgedDraws;
        EXPECT_LE(Count(busy), judged + 1 + static_cast<int>(c.busyMs / 500));
        const std::vector<bool> quiet = Play(&choice, &now, 20000, kBudgetMs * 0.3);
        EXPECT_FALSE(choice.Rough());
        const int from = SmoothFrom(quiet);
        ASSERT_GE(from, 0);
        // Back within the longest wait between trials.
        EXPECT_LE(from * kFrameMs, SmoothingChoice::kLongestTrialMs + kFrameMs);
    }
}

// While the machine stays busy, trials come ever less often, so that they cost little.
TEST(SmoothingChoice, TrialsThinOutWhileTheMachineStaysBusy)
{
    SmoothingChoice choice;
    double now = 0;
    Play(&choice, &now, 2000, kBudgetMs * 2);
    ASSERT_TRUE(choice.Rough());
    const std::vector<bool> first = Play(&choice, &now, 10000, kBudgetMs * 2);
    const std::vector<bool> later = Play(&choice, &now, 20000, kBudgetMs * 2);
    EXPECT_GE(Count(first), 2);
    EXPECT_LE(Count(first), 6);
    // At most one trial in the longest wait.
    EXPECT_LE(Count(later), static_cast<int>(20000 / SmoothingChoice::kLongestTrialMs) + 1);
    EXPECT_TRUE(choice.Rough());
}

// A cost near the budget neither brings smoothing back nor, once back, drops it at once.
TEST(SmoothingChoice, ACostNearTheBudgetDoesNotFlipTheChoice)
{
    SmoothingChoice choice;
    double now = 0;
    Play(&choice, &now, 2000, kBudgetMs * 2);
    ASSERT_TRUE(choice.Rough());
    Play(&choice, &now, 20000, kBudgetMs * 0.9);
    EXPECT_TRUE(choice.Rough()) << "a trial near the budget brought smoothing back";
    Play(&choice, &now, 20000, kBudgetMs * 0.3);
    ASSERT_FALSE(choice.Rough());
    const std::vector<bool> nearBudget = Play(&choice, &now, 20000, kBudgetMs * 0.9);
    EXPECT_EQ(Count(nearBudget), static_cast<int>(nearBudget.size()));
}

// Still pictures (repaints, frames stepped while paused) are smoothed even while moving ones
// are not, and one that draws cheaply brings smoothing back for the frames after it.
TEST(SmoothingChoice, StillPicturesAreSmoothedAndMeasure)
{
    SmoothingChoice choice;
    double now = 0;
    Play(&choice, &now, 2000, kBudgetMs * 3);
    ASSERT_TRUE(choice.Rough());
    EXPECT_TRUE(choice.Smooth(now, true));
    // A still drawn while busy keeps moving pictures rough; a quiet one ends that.
    choice.Measured(now + kBudgetMs * 3, kBudgetMs * 3, kBudgetMs, true);
    EXPECT_TRUE(choice.Rough());
    now += 100;
    choice.Measured(now, kBudgetMs * 0.2, kBudgetMs, true);
    EXPECT_FALSE(choice.Rough());
    EXPECT_TRUE(choice.Smooth(now + 1, false));
    // A slow still does not turn a smooth choice rough: nothing had to keep up with it.
    SmoothingChoice smooth;
    for (int i = 0; i < 20; ++i) {
        smooth.Measured(i * 100.0, kBudgetMs * 5, kBudgetMs, true);
    }
    EXPECT_FALSE(smooth.Rough());
}

}  // namespace
