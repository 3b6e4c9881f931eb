// Speed list: parsing of stored texts, the stored form, clamping and the neighbours; the
// speed menu's entries and choices.
#include "player/core/playback/SpeedPlay.h"

#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedMenu.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns texts into lists of playback speeds and back, then builds and runs the speed menu made
// from such a list. Parse returns what ParseSpeedList found and checks that the reported normal
// index points at exactly 1.0; an empty vector stands for a refused text. The menu tests work on
// the shared list, playback controller and command flags, so their fixture sets these before a
// test and puts them back after it.
std::vector<double> Parse(const wchar_t* text)
{
    double values[kMaxSpeeds];
    int normal = -1;
    const int n = ParseSpeedList(text, values, &normal);
    std::vector<double> v(values, values + n);
    if (n > 0) {
        EXPECT_EQ(values[normal], 1.0);
    }
    return v;
}

struct ParseCase {
    const wchar_t* text;
    std::vector<double> expected;  // empty: invalid
};

// The parser adds the normal speed itself and refuses a text that names it: "0.5,2" gives three
// values, "0.5,1,2" none. Values come out in rising order with repeats merged, so "3,0.35" becomes
// 0.35, 1, 3. One bad item refuses the whole text.
TEST(SpeedPlay, ParseTable)
{
    const ParseCase cases[] = {
        {L"0.5,2", {0.5, 1.0, 2.0}},
        {L"0.5, 2", {0.5, 1.0, 2.0}},
        {L"0.5,0.5,2", {0.5, 1.0, 2.0}},
        {L"0.334,2", {0.334, 1.0, 2.0}},
        {L"3,0.35", {0.35, 1.0, 3.0}},
        {L"", {1.0}},
        {L"0.5,1,2", {}},
        {L"0.3,2", {}},
        {L"0.5,3.01", {}},
        {L"0.5,abc", {}},
        {L"0.5,,2", {}},
    };
    for (const ParseCase& c : cases) {
        const std::vector<double> got = Parse(c.text);
        ASSERT_EQ(got.size(), c.expected.size()) << "text: " << testing::PrintToString(c.text);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-9);
        }
    }
}

TEST(SpeedPlay, SixtyFourStoredValuesPlusNormal)
{
    std::wstring text;
    for (int i = 0; i < 64; ++i) {
        // to_wstring writes six decimals, so 1.1 gives "1.100000", cut to "1.10". The texts run
        // from 1.10 to 1.73 without a repeat, which would be merged and spoil the count.
        text += (i ? L"," : L"") + std::to_wstring(1.1 + 0.01 * i).substr(0, 4);
    }
    EXPECT_EQ(Parse(text.c_str()).size(), 65u);
    text += L",2.9";
    EXPECT_TRUE(Parse(text.c_str()).empty());
}

TEST(SpeedPlay, LoadRejectsListsWithoutBothSides)
{
    SpeedPlay list;
    EXPECT_TRUE(list.LoadFromText(L"0.5,2"));
    EXPECT_EQ(list.Count(), 3);
    // Both values are valid, but none lies above 1. The refused load does not keep the three
    // entries from before; it leaves the six default speeds plus the normal one at index 3.
    EXPECT_FALSE(list.LoadFromText(L"0.5,0.7"));
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.FormatSpeedList(), L"0.35,0.5,0.7,1.5,2,3");
    EXPECT_FALSE(list.LoadFromText(L""));
    EXPECT_EQ(list.NormalIndex(), 3);
}

// The normal speed is left out of the text, so a comma must depend on whether a value was already
// written. Going by the index, {1, 1.5, 2} would give ",1.5,2".
TEST(SpeedPlay, FormatCommasFollowWrittenValues)
{
    const double startsNormal[] = {1.0, 1.5, 2.0};
    EXPECT_EQ(FormatSpeedList(startsNormal, 3), L"1.5,2");
    const double normalInside[] = {0.5, 1.0, 2.0};
    EXPECT_EQ(FormatSpeedList(normalInside, 3), L"0.5,2");
    EXPECT_EQ(FormatSpeedList(normalInside, 0), L"");
}

// A speed in range passes unrounded. 3.01 falls to 3, yet 3.0004 passes unchanged, so the upper
// limit has a small tolerance.
TEST(SpeedPlay, ClampKeepsValueInsideRange)
{
    SpeedPlay list;
    EXPECT_DOUBLE_EQ(list.ClampSpeed(1.23456), 1.23456);
    EXPECT_DOUBLE_EQ(list.ClampSpeed(0.2), 0.334);
    EXPECT_DOUBLE_EQ(list.ClampSpeed(3.01), 3.0);
    EXPECT_DOUBLE_EQ(list.ClampSpeed(3.0004), 3.0004);
}

// A new SpeedPlay already holds the default speeds. The value asked about need not be an entry:
// 0.6 gives 0.5 as its lower neighbour. -1 means no entry on that side.
TEST(SpeedPlay, Neighbours)
{
    SpeedPlay list;
    EXPECT_DOUBLE_EQ(list.GetLowerSpeed(1.0), 0.7);
    EXPECT_DOUBLE_EQ(list.GetHigherSpeed(1.0), 1.5);
    EXPECT_DOUBLE_EQ(list.GetHigherSpeed(1.0004), 1.5);
    EXPECT_DOUBLE_EQ(list.GetLowerSpeed(0.35), -1);
    EXPECT_DOUBLE_EQ(list.GetHigherSpeed(3.0), -1);
    EXPECT_DOUBLE_EQ(list.GetLowerSpeed(0.6), 0.5);
    EXPECT_TRUE(list.IsNormalSpeed(1.0004));
    EXPECT_FALSE(list.IsNormalSpeed(1.001));
    EXPECT_DOUBLE_EQ(list.EntryBelowNormal(), 0.7);
    EXPECT_DOUBLE_EQ(list.EntryAboveNormal(), 1.5);
}

TEST(SpeedPlay, RegisteredAsServices)
{
    RegisterSpeedList();
    EXPECT_EQ(&SpeedListService(), static_cast<ISpeedListService*>(&TheSpeedList()));
    EXPECT_EQ(&SpeedSteps(), static_cast<ISpeedSteps*>(&TheSpeedList()));
    SetSpeedListService(nullptr);
}

}  // namespace

namespace {

using playertest::FakeShell;
using Calls = std::vector<std::wstring>;

// The menu's choices reach the frame's speed actions through the main frame.
class SpeedMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        TheSpeedList().LoadFromText(L"");
        SetMainFrame(&shell);
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        ThePlayback().ChooseSpeed(1.0);
    }
    void TearDown() override
    {
        // The fake frame is a member of the fixture and dies with it, so the shared pointer to it
        // goes first.
        SetMainFrame(nullptr);
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        ThePlayback().ChooseSpeed(1.0);
        TheCommandStates().flags[kCmdPlay] = 0;
    }
    FakeShell shell;
    PlayerState& state = ThePlayerState();
};

UINT ItemState(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND); }

// An entry's id is its list index plus 1, so id 4 is the normal speed. While stopped it can be
// chosen even though it is the current speed; while playing it is greyed, and 1.0004 counts as
// that entry. With the play command off, a stopped player has entry 1 greyed too.
TEST_F(SpeedMenuTest, EntriesGreyedByState)
{
    TheCommandStates().flags[kCmdPlay] = 1;
    HMENU menu = BuildSpeedMenu(TRUE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_EQ(ItemState(menu, 4) & MF_GRAYED, 0u);
    DestroyMenu(menu);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    ThePlayback().ChooseSpeed(1.0004);
    menu = BuildSpeedMenu(FALSE);
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_NE(ItemState(menu, 4) & MF_GRAYED, 0u);  // the current speed
    EXPECT_EQ(ItemState(menu, 5) & MF_GRAYED, 0u);
    DestroyMenu(menu);
    PlaybackTestAccess(ThePlayback()).MarkStopped();
    TheCommandStates().flags[kCmdPlay] = 0;
    menu = BuildSpeedMenu(FALSE);
    EXPECT_NE(ItemState(menu, 1) & MF_GRAYED, 0u);
    DestroyMenu(menu);
}

std::wstring ItemText(HMENU menu, UINT id)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    return text;
}

TEST_F(SpeedMenuTest, EachEntrySaysTheSpeedItPlaysAt)
{
    TheCommandStates().flags[kCmdPlay] = 1;
    const SpeedPlay& list = TheSpeedList();
    ASSERT_GE(list.Count(), 3);
    const struct {
        bool playing;
        double speed;
        const wchar_t* text;
    } cases[] = {
        {false, 0.5, L"Play at slow speed [x0.5]"},
        {false, 1.0, L"Play at normal speed x1"},
        {false, 2.0, L"Play at fast speed [x2]"},
        {true, 0.5, L"Set playback speed to x0.5"},
        {true, 1.0, L"Set playback speed to x1"},
        {true, 2.0, L"Set playback speed to x2"},
    };
    for (const auto& c : cases) {
        if (c.playing) {
            PlaybackTestAccess(ThePlayback()).MarkPlaying();
        } else {
            PlaybackTestAccess(ThePlayback()).MarkStopped();
        }
        HMENU menu = BuildSpeedMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        UINT id = 0;
        for (int i = 0; i < list.Count(); ++i) {
            // Matches on the speed grid instead of comparing doubles. With the default list 0.5
            // has index 1 and so id 2.
            if (SpeedGridSteps(list.Value(i)) == SpeedGridSteps(c.speed)) {
                id = static_cast<UINT>(i + 1);
            }
        }
        ASSERT_NE(id, 0u) << c.speed;
        EXPECT_EQ(ItemText(menu, id), c.text) << c.speed << (c.playing ? " playing" : " stopped");
        DestroyMenu(menu);
    }
}

TEST_F(SpeedMenuTest, Choices)
{
    // The chosen speed is handed to the frame once, which clamps, stores and remembers it.
    TheCommandStates().flags[kCmdPlay] = 1;
    // Id 2 is the speed 0.5 and id 6 is 2.0. The same kind of choice starts a play while stopped
    // and changes the speed while playing.
    ApplySpeedMenuChoice(&shell, 2);
    EXPECT_EQ(shell.calls, Calls{L"PlayAtSpeed"});
    EXPECT_EQ(shell.speeds, std::vector<double>{0.5});
    shell.calls.clear();
    shell.speeds.clear();
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    ApplySpeedMenuChoice(&shell, 6);
    EXPECT_EQ(shell.calls, Calls{L"ApplySpeed"});
    EXPECT_EQ(shell.speeds, std::vector<double>{2.0});
    shell.calls.clear();
    // The seven speeds take ids 1 to 7; the next one opens the editor.
    ApplySpeedMenuChoice(&shell, 8);
    EXPECT_EQ(shell.calls, Calls{L"SpeedEdit"});
    shell.calls.clear();
    const double before = state.Speed();
    ApplySpeedMenuChoice(&shell, 0);
    EXPECT_EQ(shell.calls, Calls{});
    EXPECT_DOUBLE_EQ(state.Speed(), before);
}

TEST_F(SpeedMenuTest, ChoicesWithoutAFrameChangeTheSpeedOnly)
{
    TheCommandStates().flags[kCmdPlay] = 1;
    ApplySpeedMenuChoice(nullptr, 2);
    EXPECT_DOUBLE_EQ(state.Speed(), 0.5);
    EXPECT_DOUBLE_EQ(AppSettings().Item(SETT_SpeedPlayLast).GetDouble(0), 0.5);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    ApplySpeedMenuChoice(nullptr, 6);
    EXPECT_DOUBLE_EQ(state.Speed(), 2.0);
}

}  // namespace
