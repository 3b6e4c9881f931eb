// The program's main frame with real input: its window identity, bars and panes, both videos
// playing in their windows, the four video layouts and the four bookmark sides chosen through
// the View menu by keyboard (also while playing), the video windows following the frame, the
// docking layout kept across a restart and a damaged one refused whole, the minimum size, and
// the posted and system messages (asynchronous errors, hot keys, media keys).
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

bool WaitPattern(HWND window)
{
    for (int i = 0; i < 100; ++i) {
        if (window != nullptr && PictureColours(window) > 4) {
            return true;
        }
        ::Sleep(100);
    }
    return false;
}

using Session = ProgramSession;

// Where the panes lie against the view for a layout and a bookmark side.
struct Placement {
    HWND camera = nullptr;   // the view's video window
    HWND screen = nullptr;   // the second video's window (null in the one-window layouts)
    HWND bookmarks = nullptr;
    HWND volume = nullptr;
};

Placement Find(HWND main)
{
    Placement p;
    HWND camera = VideoWindow(main, L"Camera");
    HWND screen = VideoWindow(main, L"Screen");
    p.camera = Shown(camera) ? camera : nullptr;
    p.screen = Shown(screen) ? screen : nullptr;
    HWND bookmarks = PaneFrame(main, 1002);
    HWND volume = PaneFrame(main, 1526);
    p.bookmarks = Shown(bookmarks) ? bookmarks : nullptr;
    p.volume = Shown(volume) ? volume : nullptr;
    return p;
}

// The side of b on which a lies: 0 right, 1 left, 2 top, 3 bottom; -1 when they overlap.
int SideOf(HWND a, HWND b)
{
    const RECT ra = Rect(a);
    const RECT rb = Rect(b);
    if (ra.left >= rb.right) {
        return 0;
    }
    if (ra.right <= rb.left) {
        return 1;
    }
    if (ra.bottom <= rb.top) {
        return 2;
    }
    if (ra.top >= rb.bottom) {
        return 3;
    }
    return -1;
}

// Waits up to 10 seconds for both videos' windows to show, the screen's on the given side of
// the camera's (a layout change hides and shows them again a moment after its command).
Placement FindBoth(HWND main, int screenSide)
{
    Placement p;
    WaitFor(
        [&] {
            p = Find(main);
            return p.camera != nullptr && p.screen != nullptr &&
                   SideOf(p.screen, p.camera) == screenSide;
        },
        10000);
    return p;
}

TEST(ShellFrame, StartsWithItsIdentityBarsPanesAndBothVideosPlaying)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"frame-identity", Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P",
              Engine::Real);
    ASSERT_NE(s.main, nullptr);
    wchar_t className[64] = {};
    ::GetClassNameW(s.main, className, 64);
    EXPECT_STREQ(className, L"OrvanePresentationPlayerWndClass");
    const HWND owner = ::GetWindow(s.main, GW_OWNER);
    ASSERT_NE(owner, nullptr) << "the hidden owner window owns the frame";
    EXPECT_FALSE(::IsWindowVisible(owner));
    const LONG style = ::GetWindowLongW(s.main, GWL_STYLE);
    EXPECT_EQ(style & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS), WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    EXPECT_NE(::GetWindowLongW(s.main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(::GetMenu(s.main), nullptr) << "the menu is a command bar, not a window menu";

    // The control panel: template 130 in the dialog bar at the bottom, below the view.
    HWND slider = ::GetDlgItem(ControlPanel(s.main), 2364);
    ASSERT_NE(slider, nullptr) << "the control panel's position slider";

    const Placement p = Find(s.main);
    ASSERT_NE(p.camera, nullptr);
    ASSERT_NE(p.screen, nullptr);
    ASSERT_NE(p.bookmarks, nullptr);
    ASSERT_NE(p.volume, nullptr);
    // Default layout: screen right of the camera, bookmarks right, volume at the bottom.
    EXPECT_EQ(SideOf(p.screen, p.camera), 0);
    EXPECT_EQ(SideOf(p.bookmarks, p.camera), 0);
    EXPECT_EQ(SideOf(p.volume, p.camera), 3);
    EXPECT_LT(Rect(p.volume).bottom, Rect(slider).top + 1) << "the panel lies below the panes";
    EXPECT_TRUE(WaitPattern(p.camera));
    EXPECT_TRUE(WaitPattern(p.screen));
    EXPECT_EQ(0, s.Close());
}

struct LayoutCase {
    const char* name;
    WORD item;  // the item's mnemonic in View > Video
    int layout;
    int screenSide;  // side of the camera where the screen lies; -1: no second window
};

const LayoutCase kLayouts[] = {
    {"CameraUp", 'U', 2, 3},
    {"CameraOnly", 'C', 0, -1},
    {"ScreenOnly", 'S', 1, -1},
    {"CameraLeft", 'L', 3, 0},
};

// All four layouts and all four bookmark sides, chosen by the keyboard in the View menu while
// the presentation plays, then minimised and restored, moved, and the next run starting with
// the last of them.
TEST(ShellFrame, LayoutsAndBookmarkSidesByTheViewMenuWhilePlaying)
{
    ASSERT_TRUE(EngineLibraryThere());
    const std::wstring sample = Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P";
    Session s(L"frame-layouts", sample, Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    s.Front();
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        s.ViewMenu('V', c.item);
        Placement p = Find(s.main);
        if (c.screenSide < 0) {
            // One window: the view shows the chosen video, its window named after it.
            HWND named = ShownVideoWindow(s.main, c.layout == 1 ? L"Screen" : L"Camera");
            EXPECT_TRUE(Shown(named));
            EXPECT_TRUE(WaitPattern(named));
            const wchar_t* other = c.layout == 1 ? L"Camera" : L"Screen";
            EXPECT_TRUE(WaitFor([&] { return !Shown(VideoWindow(s.main, other)); }, kStepMs))
                << "the second pane is closed";
        } else {
            p = FindBoth(s.main, c.screenSide);
            ASSERT_NE(p.camera, nullptr);
            ASSERT_NE(p.screen, nullptr);
            EXPECT_EQ(SideOf(p.screen, p.camera), c.screenSide);
            EXPECT_TRUE(WaitPattern(p.camera));
            EXPECT_TRUE(WaitPattern(p.screen));
        }
    }
    // Bookmark sides: Hide, then left, top, bottom, right.
    s.ViewMenu('B', 'H');
    EXPECT_TRUE(WaitFor([&] { return Find(s.main).bookmarks == nullptr; }, kStepMs));
    const struct {
        WORD item;
        int side;
    } sides[] = {{'L', 1}, {'T', 2}, {'B', 3}, {'R', 0}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.side);
        s.ViewMenu('B', side.item);
        // The docked pane may be placed a moment after the command.
        WaitFor(
            [&] {
                const Placement p = Find(s.main);
                return p.bookmarks != nullptr && SideOf(p.bookmarks, p.camera) == side.side;
            },
            kStepMs);
        const Placement p = Find(s.main);
        ASSERT_NE(p.bookmarks, nullptr);
        EXPECT_EQ(SideOf(p.bookmarks, p.camera), side.side);
        if (side.side == 3) {
            // At the bottom the bookmarks lie nearer the edge than the volume pane.
            ASSERT_NE(p.volume, nullptr);
            EXPECT_EQ(SideOf(p.bookmarks, p.volume), 3);
        }
    }
    // Last: camera up, bookmarks left.
    s.ViewMenu('V', 'U');
    s.ViewMenu('B', 'L');
    Placement p = FindBoth(s.main, 3);
    WaitFor(
        [&] {
            return (p = Find(s.main)).bookmarks != nullptr && SideOf(p.bookmarks, p.camera) == 1;
        },
        kStepMs);
    ASSERT_NE(p.screen, nullptr);
    EXPECT_EQ(SideOf(p.screen, p.camera), 3);
    EXPECT_EQ(SideOf(p.bookmarks, p.camera), 1);
    const RECT screenBefore = Rect(p.screen);

    // The video windows follow a move, and go and come back with a minimise.
    const RECT frame = Rect(s.main);
    ::SetWindowPos(s.main, nullptr, frame.left + 40, frame.top + 20, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitFor(
        [&] {
            const RECT moved = Rect(p.screen);
            return moved.left == screenBefore.left + 40 && moved.top == screenBefore.top + 20;
        },
        kStepMs))
        << "the screen's window follows the frame";
    ::ShowWindow(s.main, SW_MINIMIZE);
    EXPECT_TRUE(WaitFor(
        [&] { return !::IsWindowVisible(p.camera) && !::IsWindowVisible(p.screen); }, kStepMs))
        << "minimised, the video windows go";
    ::ShowWindow(s.main, SW_RESTORE);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(p.camera) && ::IsWindowVisible(p.screen); },
                        kStepMs))
        << "restored, they come back";
    const int screenHeight = Rect(p.screen).bottom - Rect(p.screen).top;
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("VideoViewMode"), "2");
    EXPECT_EQ(s.Setting("BMViewMode"), "1");
    EXPECT_NE(s.SettingsText().find("CQ_DockingLayouts"), std::string::npos);

    // The next run starts as the last one ended.
    s.Start(L"");
    ASSERT_NE(s.main, nullptr);
    p = Find(s.main);
    ASSERT_NE(p.screen, nullptr);
    EXPECT_EQ(SideOf(p.screen, p.camera), 3);
    ASSERT_NE(p.bookmarks, nullptr);
    EXPECT_EQ(SideOf(p.bookmarks, p.camera), 1);
    EXPECT_NEAR(Rect(p.screen).bottom - Rect(p.screen).top, screenHeight, 4);
    EXPECT_EQ(ReadTrace(s.run).find(L"Docking layout: none stored or refused"), std::wstring::npos);
    EXPECT_EQ(0, s.Close());
}

// A stored docking layout damaged in the settings file is refused whole: the panes come as
// created, the bookmarks on the stored side the View menu ticks, and the exit stores a sound
// layout again.
TEST(ShellFrame, DamagedDockingLayoutGivesTheDefaultPanesAndIsRewritten)
{
    Session s(L"frame-damaged-layout", L"", Engine::Fake,
              L"<VideoViewMode>3</VideoViewMode><BMViewMode>1</BMViewMode>");
    ASSERT_NE(s.main, nullptr);
    s.Front();
    s.ViewMenu('B', 'L');
    EXPECT_EQ(0, s.Close());
    std::string text = s.SettingsText();
    // The volume pane is stored with limits that do not cross: its height is fixed.
    const size_t volume = text.find(">4002<");
    ASSERT_NE(volume, std::string::npos) << "the volume pane is stored";
    const auto limit = [&](const char* name) {
        const std::string open = std::string("<") + name + ">";
        const size_t found = text.find(open, volume);
        return found == std::string::npos ? -1 : std::atoi(text.c_str() + found + open.size());
    };
    const int minimum = limit("MinTrackY");
    const int maximum = limit("MaxTrackY");
    std::printf("Volume pane stored: MinTrackY %d, MaxTrackY %d\n", minimum, maximum);
    EXPECT_GT(minimum, 0);
    EXPECT_GE(maximum, minimum) << "a minimum height above the maximum";
    const size_t at = text.find("CQ_DockingLayouts");
    ASSERT_NE(at, std::string::npos);
    // Damage the middle of the stored layout.
    const size_t end = text.find("CQ_DockingLayouts", at + 1);
    ASSERT_NE(end, std::string::npos);
    const size_t middle = at + (end - at) / 2;
    text.replace(middle, 12, "<<&&damaged>");
    s.WriteBytes(text);

    s.Start(L"");
    ASSERT_NE(s.main, nullptr);
    EXPECT_TRUE(WaitTrace(s.run, L"Docking layout: none stored or refused, default panes", 1000));
    const Placement p = Find(s.main);
    ASSERT_NE(p.bookmarks, nullptr);
    EXPECT_EQ(SideOf(p.bookmarks, p.camera), 1) << "the stored side, left, as ticked";
    ASSERT_NE(p.volume, nullptr);
    EXPECT_EQ(SideOf(p.volume, p.camera), 3);
    EXPECT_EQ(0, s.Close());

    // Rewritten at exit: the third run reads it.
    s.Start(L"");
    ASSERT_NE(s.main, nullptr);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(CountOf(ReadTrace(s.run), L"Docking layout: none stored or refused"), 0u);
}

// The frame cannot be made smaller than the bookmark pane's frame plus 210 pixels wide (at
// least the control panel) and plus the panel and 280 pixels high.
TEST(ShellFrame, MinimumSizeHoldsAndLargerSizesAreKept)
{
    Session s(L"frame-minimum", L"", Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    ::SetWindowPos(s.main, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::Sleep(300);
    const RECT small = Rect(s.main);
    const int minWidth = small.right - small.left;
    const int minHeight = small.bottom - small.top;
    EXPECT_GT(minWidth, 210 + 100);
    EXPECT_GT(minHeight, 280 + 50);
    const struct {
        int cx, cy;
    } sizes[] = {
        {minWidth - 1, minHeight}, {minWidth, minHeight - 1}, {minWidth + 30, minHeight + 40}};
    for (const auto& size : sizes) {
        ::SetWindowPos(s.main, nullptr, 0, 0, size.cx, size.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::Sleep(200);
        const RECT r = Rect(s.main);
        EXPECT_EQ(r.right - r.left, std::max(size.cx, minWidth));
        EXPECT_EQ(r.bottom - r.top, std::max(size.cy, minHeight));
    }
    EXPECT_EQ(0, s.Close());
}

// Two asynchronous errors, the second while the first one's box is open: one box.
TEST(ShellFrame, SecondAsynchronousErrorWhileTheBoxIsOpenShowsNoSecondBox)
{
    Session s(L"frame-async", L"", Engine::Fake, L"",
              {L"ORVANE_FAKE_ENGINE=errors", L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Fake engine error one", kStepMs));
    ::Sleep(3000);  // the second error has come meanwhile
    // Answer the box that is open.
    HWND box = nullptr;
    for (int i = 0; i < 50 && box == nullptr; ++i) {
        box = ::FindWindowW(L"#32770", nullptr);
        ::Sleep(100);
    }
    ASSERT_NE(box, nullptr);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ::Sleep(1500);
    EXPECT_EQ(::FindWindowW(L"#32770", nullptr), nullptr) << "no box follows";
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = ReadTrace(s.run);
    EXPECT_EQ(CountOf(trace, L"Mess: "), 1u) << std::string(trace.begin(), trace.end());
    EXPECT_EQ(trace.find(L"Mess: Fake engine error two"), std::wstring::npos);
}

// Media keys reach the frame's hook: one command per press (the repeat and the release are
// swallowed), none with Ctrl held, none when "HKL_Multimed" is 0 (an absent one takes its default,
// on). The pointer crosses into the frame while the key is held: there Wine takes the key state
// from the X server, which never saw a key given as input here, so the repeats that follow come
// without their "already down" flag and are repeats all the same. An unknown hot key id does
// nothing, and the registered device-change message is the only one that matches.
struct MediaKeyCase {
    const char* name;
    const wchar_t* settings;
    bool ctrl;
    size_t traced;
};

const MediaKeyCase kMediaKeys[] = {
    {"On", L"<HKL_Multimed>1</HKL_Multimed>", false, 1},
    {"OnWithCtrl", L"<HKL_Multimed>1</HKL_Multimed>", true, 0},
    {"Off", L"<HKL_Multimed>0</HKL_Multimed>", false, 0},
    {"AbsentTakesTheDefault", L"<PlayVol>1</PlayVol>", false, 1},
};

class MediaKeys : public testing::TestWithParam<MediaKeyCase> {};

TEST_P(MediaKeys, OneCommandPerPressOnlyWhenAllowed)
{
    const MediaKeyCase& c = GetParam();
    const std::string name = std::string("frame-mediakeys-") + c.name;
    Session s(std::wstring(name.begin(), name.end()).c_str(),
              Quoted(orvane::test::MediaPath(L"sample.wmv")), Engine::Fake, c.settings);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", kProgramStartMs));
    s.Front();
    if (c.ctrl) {
        Key(VK_CONTROL, true);
    }
    // Held: the key repeats three times before its release.
    Key(VK_MEDIA_PLAY_PAUSE, true);
    const RECT frame = Rect(s.main);
    MoveTo(POINT{::GetSystemMetrics(SM_CXSCREEN) - 5, ::GetSystemMetrics(SM_CYSCREEN) - 5});
    ::Sleep(200);
    MoveTo(POINT{frame.left + 40, frame.bottom - 12});
    ::Sleep(400);
    Key(VK_MEDIA_PLAY_PAUSE, true);
    Key(VK_MEDIA_PLAY_PAUSE, true);
    Key(VK_MEDIA_PLAY_PAUSE, false);
    if (c.ctrl) {
        Key(VK_CONTROL, false);
    }
    ::Sleep(800);
    // A hot key id no command is registered under, and the null message the tray posts.
    ::PostMessageW(s.main, WM_HOTKEY, 77, MAKELPARAM(0, 'K'));
    ::PostMessageW(s.main, WM_NULL, 0, 0);
    ::Sleep(500);
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = ReadTrace(s.run);
    EXPECT_EQ(CountOf(trace, L"MEDIA_PLAY_PAUSE bgn"), c.traced);
    EXPECT_EQ(CountOf(trace, L"MEDIA_PLAY_PAUSE end"), c.traced) << "one end line per press";
    EXPECT_EQ(CountOf(trace, L"FakeEngine: Play"), c.traced);
    EXPECT_NE(trace.find(L"Hot key 77: no command"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"winmm_devicechange"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaKeys, testing::ValuesIn(kMediaKeys),
                         [](const testing::TestParamInfo<MediaKeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
