// Command states as a table of situations, and the play and speed states, icons, status text
// and tooltips over the program's playback state.
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/StepList.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using playertest::FakeShell;
using playertest::ShellScope;

// Checks what the program's commands, status line and tooltips say in a given playback situation.
// The table tests feed hand-built inputs straight into ComputeCommandStates and compare the
// resulting flags as one string. The fixture tests put a fake file or stream into the program-wide
// playback object, move it with PlaybackTestAccess and the real commands, and read back states,
// icons and texts. Playback, settings, speed list and step list outlive a single test, so what a
// test changes there has to be put back. Tests that look at recomputed states call
// UpdateCommandStates after their changes.
struct StateCase {
    const char* name;
    CommandStateInputs in;
    // Comparing two rows shows what a flag depends on. At 0 of 60 s flags 10 to 13 read 0101, at
    // 30 s 1111 and at 60 s 1010: flags 10 and 12 need something before the position, 11 and 13
    // something after it. Video adds flags 14 and 15, and selected bookmarks add flag 18.
    const char* expected;  // 19 characters '0' or '1', flag 0 first
};

// The base of the file cases. Playing, pause and speed keep the defaults of CommandStateInputs, so
// the result stands for a stopped file.
CommandStateInputs File(double duration, double position)
{
    CommandStateInputs in;
    in.file = true;
    in.duration = duration;
    in.position = position;
    return in;
}

// Like the helpers below that take inputs, it changes its own copy and returns it, so the calls
// nest: QuickSwitch(Playing(File(60, 10), 1.0, 2.0)) is a playing file with the switch on. The two
// speeds are passed apart because the flags depend on whether they are equal.
CommandStateInputs Playing(CommandStateInputs in, double speed, double last)
{
    in.playing = true;
    in.speed = speed;
    in.speedPlayLast = last;
    return in;
}

// A pause is a state within playing, so both fields are set; paused without playing is not a case
// here. The speeds keep their defaults.
CommandStateInputs Paused(CommandStateInputs in)
{
    in.playing = true;
    in.paused = true;
    return in;
}

// The file field is left alone, so an address is told apart from a file. Without a known duration
// urlDuration is 0 and flags 1, 16 and 17 go off, as the two playing address rows show.
CommandStateInputs Url(bool hasDuration, bool playing)
{
    CommandStateInputs in;
    in.url = true;
    in.urlHasDuration = hasDuration;
    in.urlDuration = hasDuration ? 30 : 0;
    in.playing = playing;
    return in;
}

CommandStateInputs WithVideo(CommandStateInputs in)
{
    in.video = true;
    return in;
}

CommandStateInputs WithBookmarks(CommandStateInputs in)
{
    in.selectedBookmarks = 2;
    return in;
}

CommandStateInputs QuickSwitch(CommandStateInputs in)
{
    in.quickSpeedSwitch = true;
    return in;
}

//                                         flag index: 0123456789012345678
const StateCase kStates[] = {
    {"NothingOpen", CommandStateInputs{}, "0000000000000000000"},
    {"StoppedAtStart", File(60, 0), "1111100000010100110"},
    {"StoppedInMiddleWithVideo", WithVideo(File(60, 30)), "1111100000111111110"},
    {"StoppedAtEnd", File(60, 60), "1111100000101000110"},
    {"PlayingAtLastSpeed", Playing(File(60, 10), 1.5, 1.5), "1101110110111100110"},
    {"PlayingNormalLastDiffers", Playing(File(60, 10), 1.0, 2.0), "1101101110111100110"},
    {"PlayingSlowest", Playing(File(60, 10), 0.35, 2.0), "1100111110111100110"},
    {"PlayingQuickSwitch", QuickSwitch(Playing(File(60, 10), 1.0, 2.0)),
     "1111101110111100110"},
    {"Paused", Paused(File(60, 10)), "1101101111111100110"},
    {"UrlWithoutDurationPlaying", Url(false, true), "1000000100000000000"},
    {"UrlWithDurationPlaying", Url(true, true), "1100000110000000110"},
    {"UrlStopped", Url(true, false), "1110000000000000110"},
    {"AudioOnlyInMiddle", File(60, 30), "1111100000111100110"},
    {"ZeroDurationFile", File(0, 0), "1000000000000000000"},
    {"BookmarksSelected", WithBookmarks(File(60, 0)), "1111100000010100111"},
};

// The speed flags come from the program's speed list: the default list for these cases.
class CommandStateTable : public testing::TestWithParam<StateCase> {
protected:
    void SetUp() override { TheSpeedList().LoadFromText(L""); }
};

// The playing rows differ by speed. At 1.5 with a last speed of 1.5, flag 5 is on and flag 6 off;
// at 1.0 with a last speed of 2.0 it is the other way round; at 0.35 both are on, as that speed is
// neither normal nor the last one, and flag 3 goes off because nothing slower is left. The quick
// switch turns flag 2 back on during play.
TEST_P(CommandStateTable, Flags)
{
    COMMAND_STATES states;
    ComputeCommandStates(GetParam().in, &states);
    std::string flags;
    // One string for the whole set makes a failure show all flags at once, and a changed number of
    // flags fails by its length.
    for (DWORD f : states.flags) {
        flags += f ? '1' : '0';
    }
    EXPECT_EQ(flags, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandStateTable, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<StateCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(CommandStates, PositionAndDurationAreComparedOnTheTimeGrid)
{
    // 59.999998 and 60 land on the same 5-microsecond step: nothing left to step right into.
    COMMAND_STATES states;
    // In steps of 0.000005 s the position is 11999999.6, which rounds to 12000000, the step of 60
    // s itself. Compared unrounded, the position would still lie before the end and Right would
    // stay on.
    ComputeCommandStates(File(60, 59.999998), &states);
    EXPECT_EQ(states.flags[kCmdRight], 0u);
    EXPECT_EQ(states.flags[kCmdLeft], 1u);
}

TEST(TimeGrid, Rounding)
{
    // 1.0000024 is 200000.48 steps and rounds down, 1.0000026 is 200000.52 steps and rounds up to
    // 200001.
    EXPECT_DOUBLE_EQ(RoundToTimeGrid(1.0000024), 1.0);
    EXPECT_DOUBLE_EQ(RoundToTimeGrid(1.0000026), 1.000005);
    // Negative values round by the same distance: adding a half and cutting off toward zero would
    // give -1.0 here.
    EXPECT_DOUBLE_EQ(RoundToTimeGrid(-1.0000026), -1.000005);
    EXPECT_DOUBLE_EQ(RoundToSpeedGrid(1.4996), 1.5);
}

// Stands in for an open file with fixed answers, so the tests need no media on disk.
class FakeFile final : public playertest::FileDouble {
public:
    double GetDuration() override { return 60; }
    std::wstring GetFilePath() override { return L"C:\\Talks\\a.wmv"; }
    BOOL HasVideo() override { return TRUE; }
};

// Installs a presentation and restores an empty playback state afterwards.
// The command states read the toggle from the program's "PlayParams".
void SetQuickSpeedSwitch(bool on)
{
    // Replaces the whole parameter string, not just the one value. The tests call
    // UpdateCommandStates afterwards so that the command states take up the change.
    AppSettings().Item(SETT_PlayParams).SetStringValue(
        on ? L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=1)"
           : L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)");
}

// Gives each test a stopped 60 s file at position 0. The shell is a member and therefore new for
// each test, while everything reached through ThePlayback() and AppSettings() is shared and has to
// be undone in TearDown.
class PlaybackFixture : public testing::Test {
protected:
    void SetUp() override
    {
        TheSpeedList().LoadFromText(L"");
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
        PlaybackTestAccess(ThePlayback()).SetPosition(0);
        shell.duration = 60;
    }
    void TearDown() override
    {
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        ThePlayback().ChooseSpeed(1.0);
        PlaybackTestAccess(ThePlayback()).SetPosition(-1);
        AppSettings().Item(SETT_SpeedPlayLast).Reset();
        // Reset alone is not the end state wanted: the setting is set up again under its name, so
        // later tests find an initialised last speed.
        InitDoubleValue(AppSettings().Item(SETT_SpeedPlayLast), L"SpeedPlayLast");
        AppSettings().Item(SETT_PlayParams).Reset();
        // Comes last, so the command states are computed from the emptied playback and the
        // restored settings, not from what the test left.
        UpdateCommandStates(nullptr);
    }
    FakeShell shell;
};

TEST_F(PlaybackFixture, StatesAndIcons)
{
    ShellScope scope(shell);
    UpdateCommandStates(&shell);
    EXPECT_EQ(GetPlayState(), 0);
    // The speed state is kNone while nothing plays, even though the chosen speed is 1; the same
    // speed reads kNormal once playback is marked.
    EXPECT_EQ(GetSpeedState(), SpeedState::kNone);
    EXPECT_EQ(GetPlayStateIconIndex(), 9);
    EXPECT_EQ(GetSpeedIconIndex(), 4);
    EXPECT_EQ(GetPlayPauseIconIndex(), 15);
    EXPECT_DOUBLE_EQ(GetAppDuration(), 60);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    SetQuickSpeedSwitch(true);
    UpdateCommandStates(&shell);
    EXPECT_EQ(GetPlayState(), 2);
    EXPECT_EQ(GetSpeedState(), SpeedState::kNormal);
    EXPECT_EQ(GetSpeedIconIndex(), 6);
    EXPECT_EQ(GetPlayStateIconIndex(), 10);
    EXPECT_EQ(GetPlayPauseIconIndex(), 16);
    ThePlayback().ChooseSpeed(1.5);
    UpdateCommandStates(&shell);
    EXPECT_EQ(GetSpeedState(), SpeedState::kOther);
    EXPECT_EQ(GetSpeedIconIndex(), 5);
    PlaybackTestAccess(ThePlayback()).MarkPaused(TRUE);
    // No UpdateCommandStates comes between the pause and these checks, so the play state and its
    // icon must follow the playback directly.
    EXPECT_EQ(GetPlayState(), 3);
    EXPECT_EQ(GetPlayStateIconIndex(), 13);
}

TEST_F(PlaybackFixture, StatusText)
{
    ShellScope scope(shell);
    EXPECT_EQ(GetStatusText(), L"");
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    EXPECT_EQ(GetStatusText(), L"Playing");
    ThePlayback().ChooseSpeed(1.5);
    // The speed is named when it is not the normal one; at speed 1 the text above is the bare
    // word.
    EXPECT_EQ(GetStatusText(), L"Playing x1.5");
    PlaybackTestAccess(ThePlayback()).MarkPaused(TRUE);
    EXPECT_EQ(GetStatusText(), L"Paused playing x1.5");
    // Playback is still marked as paused and the shell still reports 60 s. With no file open the
    // text must be empty and the duration and position 0 all the same.
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
    EXPECT_EQ(GetStatusText(), L"");
    EXPECT_DOUBLE_EQ(GetAppDuration(), 0);
    EXPECT_DOUBLE_EQ(GetAppPosition(), 0);
}

// A stream of 40 s that plays: its moves wait for their pictures.
class WaitingStream final : public playertest::StreamDouble {
public:
    double GetDuration() override { return 40; }
    bool CanPlay() override { return true; }
};

// While nothing plays the status line says what left it so: a stop, the end, a failure in its
// sentence (also with nothing open, as after a failed open; a failed open over what plays too),
// nothing once closed; a stream whose
// move waits for its pictures while it runs says so instead of "Playing".
TEST_F(PlaybackFixture, StatusTextSaysWhatLeftItStill)
{
    ShellScope scope(shell);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    ThePlayback().Stop();
    EXPECT_EQ(GetStatusText(), L"Stopped");
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    ThePlayback().PlayNextBlock();  // its last block played out
    EXPECT_EQ(GetStatusText(), L"Played to the end");
    // A failure text carries its details after a blank line. The status line shows what stands
    // before the first one, so the code and the function name stay out of it.
    ThePlayback().TellFailure(L"The connection to the server could not be made or was lost."
                              L"\r\n\r\nSystem error code: 0xC00D0029\r\nFunction: OnStatus "
                              L"(WMT_ERROR)\r\nLine 9 in r.cpp");
    EXPECT_EQ(GetStatusText(), L"The connection to the server could not be made or was lost.");
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    EXPECT_EQ(GetStatusText(), L"Playing") << "what plays says so";
    // A failed open is said at once, over what plays too, until the next command.
    ThePlayback().TellOpenFailure(L"The server has no file at this address.\r\n\r\nCode");
    EXPECT_EQ(GetStatusText(), L"The server has no file at this address.") << "over a play";
    ThePlayback().Stop();
    EXPECT_EQ(GetStatusText(), L"Stopped") << "the next command says its own";
    // The file is taken away under a stopped playback, and the "Stopped" from before must not
    // outlive it.
    PlaybackTestAccess(ThePlayback()).MarkStopped();
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
    EXPECT_EQ(GetStatusText(), L"") << "closed";
    // This text has no blank line, so all of it is shown.
    ThePlayback().TellFailure(L"The server has no file at this address.");
    EXPECT_EQ(GetStatusText(), L"The server has no file at this address.") << "a failed open";

    // The owner object takes the new stream. From here a stream is open and no file, so the move
    // below goes the way of a network reader.
    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(NetReaderOwner(new WaitingStream));
    PlaybackTestAccess(ThePlayback()).SetPosition(3);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    // 12 lies within the 40 s of the stream. The move is asked for, but no picture of the new
    // place has come yet, so playback counts as waiting.
    ThePlayback().Seek(12);
    EXPECT_TRUE(ThePlayerState().WaitsForPictures());
    EXPECT_EQ(GetStatusText(), L"Waiting for the network");
    // The stream reports where it starts again, which has to match the move to 12; with the play
    // position that follows, the wait is over.
    ThePlayback().NetStartPosition(ThePlayerState().NetReader(), 12);
    ThePlayback().PlayPosition(0.1);  // its pictures show
    EXPECT_EQ(GetStatusText(), L"Playing");
    PlaybackTestAccess(ThePlayback()).MarkStopped();
    // TearDown removes an open file but not a network reader, so without this the stream would
    // stay in the shared playback for the next test.
    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(nullptr);
}

TEST_F(PlaybackFixture, PlayTooltipFollowsTheSpeedState)
{
    ShellScope scope(shell);
    // The playing speed is still 1, so the last used speed of 2 differs from it and Play has
    // something to switch to. With the quick switch off, the same situation gives the plain
    // "Play".
    AppSettings().Item(SETT_SpeedPlayLast).SetDouble(2.0);
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    SetQuickSpeedSwitch(true);
    UpdateCommandStates(&shell);
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_PLAY), L"Set last used playback speed [x2]");
    SetQuickSpeedSwitch(false);
    UpdateCommandStates(&shell);
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_PLAY), L"Play");
    shell.shortcuts[ID_PLAY_PLAY] = L"Space";
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_PLAY), L"Play (Space)");
}

TEST_F(PlaybackFixture, Tooltips)
{
    // Asked before the ShellScope below exists, so this is the case without a shell.
    EXPECT_EQ(GetCommandTooltip(nullptr, ID_PLAY_STOP), L"") << "no main window, no tooltip";
    ShellScope scope(shell);
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_STOP), L"Stop");
    EXPECT_EQ(GetCommandTooltip(&shell, ID_FILE_NEW), L"Close");
    EXPECT_EQ(GetCommandTooltip(&shell, 12345), L"");
    // From the normal speed the tips name the neighbours in the speed list, 0.7 below and 1.5
    // above.
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_SPEED_LESS), L"Play at slow speed [x0.7]");
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_SPEED_MORE), L"Play at fast speed [x1.5]");
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    // 0.35 is the lowest speed of the list. The tip for slower therefore has no value to name,
    // while the one for faster names the next, 0.5.
    ThePlayback().ChooseSpeed(0.35);
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_SPEED_LESS), L"Decrease playback speed");
    EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_SPEED_MORE), L"Increase playing speed to x0.5");
    // The step box stands for two commands, so its tip lists the shortcut of each; the fake shell
    // has none set here.
    EXPECT_EQ(GetCommandTooltip(&shell, ID_STEP_VALUE_BOX),
              L"Step value (Previous step - no shortcut; Next step - no shortcut)");
}

// The tips of Left by and Right by name the chosen step as the Go menu and the step box do.
TEST_F(PlaybackFixture, LeftAndRightTipsNameTheStep)
{
    ShellScope scope(shell);
    // Set for Right and not for Left, so the cases show the tip both with and without a shortcut.
    shell.shortcuts[ID_PLAY_GO_TORIGHT] = L"Ctrl+Right";
    AppSettings().Item(SETT_SliderList).SetStringValue(L"");
    const struct {
        const wchar_t* step;
        const wchar_t* left;
        const wchar_t* right;
    } cases[] = {
        {L"0:00.1", L"Left by 0.1s", L"Right by 0.1s (Ctrl+Right)"},
        {L"0:08", L"Left by 8s", L"Right by 8s (Ctrl+Right)"},
        {L"8:00", L"Left by 8m", L"Right by 8m (Ctrl+Right)"},
    };
    for (const auto& c : cases) {
        AppSettings().Item(SETT_SliderStep).SetStringValue(c.step);
        // The setting is only text until the list is loaded, so this has to follow each change of
        // the step. "8:00" is 480 s and is shown as 8m, while "0:08" stays in seconds.
        LoadStepList();
        EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_GO_TOLEFT), c.left);
        EXPECT_EQ(GetCommandTooltip(&shell, ID_PLAY_GO_TORIGHT), c.right);
    }
    // TearDown does not touch the step, so the setting and the loaded list are put back here.
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"");
    LoadStepList();
}

TEST(ThreadErrors, TextsAreJoined)
{
    PlayerState& state = ThePlayerState();
    // Drains whatever earlier tests left in the shared state, which would otherwise stand before
    // "first".
    state.TakeThreadErrors();
    state.AppendThreadError(L"first");
    state.AppendThreadError(L"second");
    EXPECT_EQ(state.TakeThreadErrors(), L"first\r\nsecond");
    // Taking the text also empties it, so an error is reported once.
    EXPECT_EQ(state.TakeThreadErrors(), L"");
}

}  // namespace
