// The program's playback commands with the real engine and real input: keys of table 128 and
// the menus by keyboard, each command traced by the frame ("MnFr-%i %s"); play, pause, stop,
// speeds with and without "QuickSpeedSwitch", moves at both ends, volume and mute at the
// engine, full screen and Escape, the state texts of the menu.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

// Every run here plays on the real engine, in the classic look on the classic run.
class PlayerSession : public ProgramSession {
public:
    PlayerSession(const wchar_t* name, const std::wstring& args,
                  const std::wstring& settingsXml = L"")
        : ProgramSession(name, args, Engine::Real, settingsXml)
    {
    }
};

// A menu command by the keyboard, tried once more (after closing whatever menu the keys left
// open) when the frame did not trace it the given number of times: right after a full-screen
// window goes, Wine may hand the first keys to the window that is leaving.
bool MenuCommand(PlayerSession& s, WORD popup, WORD item, const wchar_t* traced, size_t count)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        s.MenuKeys(popup, {item});
        if (WaitCount(s.run, traced, count, kStepMs / 2)) {
            return true;
        }
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
    return false;
}

// One key of the frame's table, pressed with the frame in front; waits until the frame traced
// the command's end the given number of times.
void KeyCommand(PlayerSession& s, WORD vk, std::vector<WORD> modifiers, const wchar_t* end,
                size_t count)
{
    // The frame settles after the previous command (its seek repaints the videos) first.
    ::Sleep(400);
    s.Front();
    Press(vk, std::move(modifiers));
    EXPECT_TRUE(WaitCount(s.run, end, count, kStepMs)) << std::wstring(end).c_str() << count;
}

// Where the jump button's drop-down arrow lies in the frame (the main toolbar's layout is fixed:
// four buttons, two split buttons and one button before it).
constexpr POINT kJumpArrow = {221, 59};

const std::wstring& Sample()
{
    static const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    return path;
}

TEST(PlaybackCommands, KeysOfTheTableMoveAndChangeTheVolume)
{
    PlayerSession s(L"cmd-keys", Quoted(Sample()));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened()) << "the presentation opens";
    s.Front();
    HWND slider = ::GetDlgItem(ControlPanel(s.main), 2364);
    ASSERT_NE(slider, nullptr) << "the control panel's position slider";
    Press(VK_END, {VK_CONTROL});
    EXPECT_TRUE(WaitTrace(s.run, L"PLAY_GO_TOEND end", kStepMs));
    EXPECT_EQ(240, ::SendMessageW(slider, TBM_GETPOS, 0, 0)) << "the slider follows";
    // As between the commands below: the frame settles after its seek first.
    ::Sleep(400);
    Press(VK_HOME, {VK_CONTROL});
    EXPECT_TRUE(WaitTrace(s.run, L"PLAY_GO_TOSTART end", kStepMs));
    EXPECT_EQ(0, ::SendMessageW(slider, TBM_GETPOS, 0, 0));
    Press(VK_F8);
    EXPECT_TRUE(WaitTrace(s.run, L"OPTIONS_VOLUME_DOWN bgn", kStepMs));
    Press(VK_F7);
    EXPECT_TRUE(WaitTrace(s.run, L"OPTIONS_VOLUME_MUTE bgn", kStepMs));
    EXPECT_TRUE(WaitCount(s.run, L"Volume ", 2, kStepMs));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    ExpectInOrder(trace, {L"PLAY_GO_TOEND bgn", L"Seek 20.046", L"PLAY_GO_TOEND end",
                          L"PLAY_GO_TOSTART bgn", L"Seek 0.000", L"Volume -100 mute 0",
                          L"OPTIONS_VOLUME_MUTE bgn", L"Volume -100 mute 1"});
    EXPECT_EQ(L"1", SavedSetting(s.run, L"PlayMute"));
}

// Both ends: right by step near the end stops at the duration, left by step near the start at
// 0; volume up at full volume is disabled, down from -40 dB reaches silence and disables itself.
TEST(PlaybackCommands, MovesAndVolumeAtBothEnds)
{
    PlayerSession s(L"cmd-ends", Quoted(Sample()),
                    L"<PlayVol>1</PlayVol><SliderStep>0:15</SliderStep>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    KeyCommand(s, VK_RIGHT, {VK_CONTROL}, L"PLAY_GO_TORIGHT end", 1);
    KeyCommand(s, VK_RIGHT, {VK_CONTROL}, L"PLAY_GO_TORIGHT end", 2);
    KeyCommand(s, VK_LEFT, {VK_CONTROL}, L"PLAY_GO_TOLEFT end", 1);
    KeyCommand(s, VK_LEFT, {VK_CONTROL}, L"PLAY_GO_TOLEFT end", 2);
    KeyCommand(s, VK_F9, {}, L"OPTIONS_VOLUME_UP end", 1);
    KeyCommand(s, VK_F8, {}, L"OPTIONS_VOLUME_DOWN end", 1);
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    ExpectInOrder(trace, {L"Seek 15.000", L"Seek 20.046", L"Seek 5.046", L"Seek 0.000",
                          L"OPTIONS_VOLUME_UP bgn", L"OPTIONS_VOLUME_UP end",
                          L"OPTIONS_VOLUME_DOWN bgn", L"Volume -100 mute 0"});
    EXPECT_EQ(1u, CountOf(trace, L"Volume ")) << "volume up is disabled at full volume";
    // One step down from full volume is -1 dB, 10^(-1/20), in double precision.
    EXPECT_EQ(L"8.91250938133746E-1", SavedSetting(s.run, L"PlayVol"));

    PlayerSession quiet(L"cmd-quiet", Quoted(Sample()), L"<PlayVol>0.01</PlayVol>");
    ASSERT_NE(quiet.main, nullptr);
    ASSERT_TRUE(quiet.WaitOpened());
    KeyCommand(quiet, VK_F8, {}, L"OPTIONS_VOLUME_DOWN end", 1);
    KeyCommand(quiet, VK_F8, {}, L"OPTIONS_VOLUME_DOWN end", 2);
    KeyCommand(quiet, VK_F9, {}, L"OPTIONS_VOLUME_UP end", 1);
    EXPECT_EQ(0, quiet.Close());
    const std::wstring quietTrace = quiet.Trace();
    ExpectInOrder(quietTrace, {L"Volume -10000 mute 0", L"Volume -4000 mute 0"});
    EXPECT_EQ(2u, CountOf(quietTrace, L"Volume ")) << "volume down is disabled at silence";
    EXPECT_EQ(L"0.01", SavedSetting(quiet.run, L"PlayVol"));
}

// Play, pause, continue and stop from the Play menu by keyboard, with the real engine.
TEST(PlaybackCommands, PlayPauseStopByMenu)
{
    PlayerSession s(L"cmd-menu", Quoted(Sample()));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    s.Front();
    ASSERT_TRUE(MenuCommand(s, 'P', 'Y', L"Play from 0.000 x1", 1));
    ::Sleep(1000);
    // Each step is tried again when Wine lost its keys on a loaded machine; a repeated stop is
    // disabled, and the trace order below still holds.
    ASSERT_TRUE(MenuCommand(s, 'P', 'U', L"Paused", 1)) << s.Trace().c_str();
    ASSERT_TRUE(MenuCommand(s, 'P', 'U', L"Continued", 1)) << s.Trace().c_str();
    ASSERT_TRUE(MenuCommand(s, 'P', 'P', L"Stop at", 1)) << s.Trace().c_str();
    EXPECT_EQ(0, s.Close());
    ExpectInOrder(s.Trace(), {L"PLAY_PLAY bgn", L"Play from 0.000 x1", L"PLAY_PLAY end",
                              L"PLAY_PAUSE bgn", L"Paused", L"PLAY_PAUSE bgn", L"Continued",
                              L"PLAY_STOP bgn", L"Stop at", L"PLAY_STOP end"});
}

// The toolbar's jump drop-down: the recent jump times under "Add current position"; choosing one
// puts it first and drops the other items of the same time ("60" goes when "1:00" is chosen).
TEST(PlaybackCommands, JumpDropDownPutsTheChosenTimeFirst)
{
    PlayerSession s(L"cmd-jump", Quoted(Sample()), L"<JumpTimes>30,60,1:00,0:05</JumpTimes>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    s.Front();
    ::Sleep(500);
    RECT frame{};
    ::GetWindowRect(s.main, &frame);
    Click(POINT{frame.left + kJumpArrow.x, frame.top + kJumpArrow.y});
    // The drop-down is a command-bar menu; its items are drawn once it shows.
    WaitFor([&] { return ShownPopupBars(s.ProcessId()) >= 1; }, kStepMs);
    ::Sleep(200);
    const RECT dropDown = {frame.left, frame.top + 30, frame.left + 420, frame.top + 190};
    shelltest::Shot(ClassicRun() ? L"shell-jump-classic.bmp" : L"shell-jump-themed.bmp", dropDown);
    // Items under "Add current position", 20 pixels apart: 30, 60, 1:00, 0:05.
    Click(POINT{frame.left + 270, frame.top + 143});
    ASSERT_TRUE(WaitTrace(s.run, L"Seek 20.046", kStepMs)) << "1:00 is beyond the end";
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(L"1:00,30,0:05", SavedSetting(s.run, L"JumpTimes"));
    const std::wstring trace = s.Trace();
    EXPECT_EQ(1u, CountOf(trace, L"Seek ")) << "one jump, one seek";
}

// "QuickSpeedSwitch" on: Play while playing at normal speed switches to the last used speed,
// and back to normal the next time; each switch stops and restarts once where it stood.
TEST(PlaybackCommands, QuickSpeedSwitchTogglesTheSpeed)
{
    PlayerSession s(L"cmd-quick", Quoted(Sample()),
                    L"<PlayParams>(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=1)</PlayParams>"
                    L"<SpeedPlayLast>1.5</SpeedPlayLast>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ASSERT_TRUE(MenuCommand(s, 'P', 'Y', L"Play from 0.000 x1", 1));
    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 1.5", kStepMs));
    ASSERT_TRUE(WaitCount(s.run, L"Play from", 2, kStepMs));
    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 1\r", kStepMs));
    ASSERT_TRUE(WaitCount(s.run, L"Play from", 3, kStepMs));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    ExpectInOrder(trace, {L"Play from 0.000 x1", L"Speed play: 1.5", L"Stop at", L"x1.5",
                          L"Speed play: 1\r", L"Stop at", L"x1\r"});
    EXPECT_EQ(3u, CountOf(trace, L"Play from")) << "each switch restarts once";
}

// Without "QuickSpeedSwitch", slower while stopped starts playing at the speed below normal and
// keeps it as the last used speed; faster then goes up the list, normal speed returns.
TEST(PlaybackCommands, SpeedCommandsFromTheMenu)
{
    PlayerSession s(L"cmd-speed", Quoted(Sample()));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    // Play > Playback speed > Decrease, then Increase twice.
    s.MenuKeys('P', {'S', 'D'});
    ASSERT_TRUE(WaitTrace(s.run, L"Play from 0.000 x0.7", kStepMs));
    s.MenuKeys('P', {'S', 'I'});
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 1\r", kStepMs)) << "one step up from 0.7";
    s.MenuKeys('P', {'S', 'I'});
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 1.5", kStepMs));
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(L"1.5", SavedSetting(s.run, L"SpeedPlayLast"));
}

// Full screen from the View menu while playing; Escape in the full-screen window ends it, so the
// next command switches it on again.
TEST(PlaybackCommands, FullScreenAndEscape)
{
    PlayerSession s(L"cmd-full", Quoted(Sample()) + L" /P");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ASSERT_TRUE(MenuCommand(s, 'V', 'F', L"Full screen 1", 1));
    // The full-screen window takes the front.
    WaitFor([&] { return ::GetForegroundWindow() != s.main; }, kStepMs);
    HWND full = ::GetForegroundWindow();
    RECT rc{};
    ::GetWindowRect(full, &rc);
    EXPECT_NE(full, s.main);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), rc.right - rc.left);
    shelltest::Shot(ClassicRun() ? L"shell-fullscreen-classic.bmp" : L"shell-fullscreen-themed.bmp",
                    rc);
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitTrace(s.run, L"OnFull: OFF", kStepMs)) << "the engine's window took Escape";
    EXPECT_TRUE(WaitFor(
        [&] { return !(::IsWindowVisible(full) && ::GetForegroundWindow() == full); }, kStepMs));
    // The videos move back into the frame and start drawing there; a menu opened meanwhile can
    // hang the program in Wine's Direct3D (as after a layout change).
    ::Sleep(1000);
    ASSERT_TRUE(MenuCommand(s, 'V', 'F', L"Full screen 1", 2)) << "Escape ended full screen";
    WaitFor([&] { return ::GetForegroundWindow() != s.main; }, kStepMs);
    ::Sleep(200);
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitCount(s.run, L"OnFull: OFF", 2, kStepMs));
    EXPECT_EQ(0, s.Close());
}

// Options > System mixer: no mixer program exists under Wine, so the command shows the clear
// error that names the missing program (and the frame carries on).
TEST(MenuCommands, SystemMixerWithoutAMixerShowsTheClearError)
{
    PlayerSession s(L"cmd-mixer", Quoted(Sample()));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    s.MenuKeys('O', {VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(WaitTrace(s.run, L"OPTIONS_SYS_MIXER end", kStepMs));
    EXPECT_EQ(0, s.Close());
    ExpectInOrder(s.Trace(), {L"OPTIONS_SYS_MIXER bgn", L"Mess: System mixer \"SndVol",
                              L"cannot be found", L"OPTIONS_SYS_MIXER end"});
}

}  // namespace
