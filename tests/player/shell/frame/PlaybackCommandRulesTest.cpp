// The arithmetic under the frame's playback and navigation commands as tables: the 5 µs time
// grid, millisecond rounding of jump times, slider scaling (no division by a zero range), volume
// steps of one decibel, the speed steps of the default list and the jump list's
// most-recent-first rule.
#include "player/shell/commands/PlaybackRules.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(PlaybackCommandRules, FiveMicrosecondGrid)
{
    struct Case {
        double in;
        double out;
    };
    const std::vector<Case> cases = {
        {0.0, 0.0},
        {1.0, 1.0},
        {1.0000024, 1.0},        // 0.48 of a step: down
        {1.0000026, 1.000005},   // 0.52 of a step: up
        {1.00000251, 1.000005},  // just over half a step goes up
        {12.3456789, 12.345680},
        {-1.0000026, -1.000005},  // away from zero below 0
        {-1.0000024, -1.0},
        {7199.9999974, 7199.999995},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.out, RoundToTimeGrid(c.in), 1e-9) << c.in;
    }
}

TEST(PlaybackCommandRules, MillisecondRoundingOfJumpTimes)
{
    struct Case {
        double seconds;
        const wchar_t* text;
    };
    const std::vector<Case> cases = {
        {0.0, L"0.000"},
        {1.2344, L"1.234"},
        {1.2346, L"1.235"},
        {1.23451, L"1.235"},
        {75.25, L"1:15.250"},
        {3723.5, L"1:02:03.500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, FormatSecondsText(RoundToMilliseconds(c.seconds), 3, 1)) << c.seconds;
    }
    EXPECT_NEAR(-1.235, RoundToMilliseconds(-1.2346), 1e-12);
    EXPECT_NEAR(-1.234, RoundToMilliseconds(-1.2344), 1e-12);
}

TEST(PlaybackCommandRules, SliderScaling)
{
    struct Case {
        int pos;
        int max;
        double duration;
        bool scaled;
        double position;
    };
    const std::vector<Case> cases = {
        {0, 240, 20.0, true, 0.0},
        {120, 240, 20.0, true, 10.0},
        {240, 240, 20.0, true, 20.0},
        {60, 240, 3600.0, true, 900.0},
        {5, 0, 20.0, false, -7.0},    // an empty range never divides
        {5, -10, 20.0, false, -7.0},
    };
    for (const Case& c : cases) {
        double position = -7.0;
        EXPECT_EQ(c.scaled, SliderToPosition(c.pos, c.max, c.duration, &position)) << c.max;
        EXPECT_DOUBLE_EQ(c.position, position);
    }
}

TEST(PlaybackCommandRules, VolumeSteps)
{
    struct Case {
        double from;
        int offset;
        int toDb;  // -41: silence
    };
    const std::vector<Case> cases = {
        {1.0, +1, 0},      // at 0 dB already: stays
        {1.0, -1, -1},
        {0.0, +1, -40},    // from silence the first step is -40 dB
        {0.01, -1, -41},   // from -40 dB one step down is silence
        {0.0, -1, -41},
        {0.5, +1, -5},     // -6 dB louder by one
        {0.5, -1, -7},
    };
    for (const Case& c : cases) {
        const double to = StepVolume(c.from, c.offset);
        EXPECT_EQ(c.toDb, VolumeToDb(to)) << c.from << " " << c.offset;
        EXPECT_LE(to, 1.0);
        EXPECT_GE(to, 0.0);
    }
    EXPECT_DOUBLE_EQ(1.0, StepVolume(1.0, +1));
    EXPECT_DOUBLE_EQ(0.0, StepVolume(0.01, -1));
    // Forty-one steps down from full volume reach silence and stay there.
    double volume = 1.0;
    for (int i = 0; i < 41; ++i) {
        volume = StepVolume(volume, -1);
    }
    EXPECT_DOUBLE_EQ(0.0, volume);
    EXPECT_DOUBLE_EQ(0.0, StepVolume(volume, -1));
}

TEST(PlaybackCommandRules, SpeedStepsOfTheDefaultList)
{
    SpeedPlay list;
    EXPECT_FALSE(list.LoadFromText(L"")) << "an empty text keeps the default list";
    ASSERT_EQ(7, list.Count());
    struct Case {
        double speed;
        double lower;
        double higher;
    };
    const std::vector<Case> cases = {
        {1.0, 0.7, 1.5},
        {0.35, -1, 0.5},
        {3.0, 2.0, -1},
        {0.6, 0.5, 0.7},  // between entries
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.lower, list.GetLowerSpeed(c.speed)) << c.speed;
        EXPECT_DOUBLE_EQ(c.higher, list.GetHigherSpeed(c.speed)) << c.speed;
    }
    EXPECT_DOUBLE_EQ(0.7, list.EntryBelowNormal());
    EXPECT_DOUBLE_EQ(1.5, list.EntryAboveNormal());
    // An absent last speed reads 0 and clamps to the lowest speed.
    EXPECT_DOUBLE_EQ(0.334, list.ClampSpeed(0));
    EXPECT_DOUBLE_EQ(3.0, list.ClampSpeed(7.5));
}

TEST(PlaybackCommandRules, JumpListMostRecentFirst)
{
    struct Case {
        const wchar_t* list;
        const wchar_t* chosen;
        const wchar_t* result;
    };
    const std::vector<Case> cases = {
        {L"", L"1:00", L"1:00"},
        {L"30,60,90", L"1:00", L"1:00,30,90"},   // "60" is the same time as "1:00"
        {L"1:00,30", L"60", L"60,30"},
        {L"30,1:00.000,60", L"1:00", L"1:00,30"},
        {L"30,45", L"1:30.25", L"1:30.25,30,45"},
        {L"30,bad,45", L"45", L"45,30"},           // unreadable items go
        {L"30,45", L"", L"30,45"},                 // an empty text changes nothing
        {L"30,45", L"-1", L"30,45"},               // nor does a text that is no time
        {L"30,45", L"1:75", L"30,45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, PutFirstInJumpList(c.list, c.chosen)) << c.list << " + " << c.chosen;
    }
    // Fifty items are read back at most: the chosen one joins the first fifty.
    std::wstring many;
    for (int i = 1; i <= 60; ++i) {
        many += (i > 1 ? L"," : L"") + std::to_wstring(i);
    }
    const std::wstring joined = PutFirstInJumpList(many, L"0.5");
    EXPECT_EQ(0u, joined.find(L"0.5,1,2,"));
    EXPECT_EQ(std::wstring::npos, joined.find(L",51"));
}

}  // namespace
