// The pictures the program shows after seeks, pauses and stops in a recorded lecture whose
// screen, captured twice a second, has a key frame only every 6 s (13 s in MS Video 1), by
// real input with the real engine: jumps by the dialog, a bookmark, the slider, To Start and To
// End, frame steps, a pause and a stop while playing. The Screen window shows the whole of
// ffmpeg's picture whose span covers the position (its time and its number), in both codecs.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = kPictureStepMs;

struct LectureCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* screenPictures;  // every screen picture, 2 a second from 0.046 s, 320x240
};

const LectureCase kLectureCases[] = {
    {"Wmv2", L"screen-recording.wmv", L"screen-recording-screen.bgr"},
    {"MsVideo1", L"screen-recording-video1.wmv", L"screen-recording-video1-screen.bgr"},
};

class SeekPictures : public testing::TestWithParam<LectureCase> {};

TEST_P(SeekPictures, EverySeekPauseAndStopShowsThePositionsPicture)
{
    const LectureCase& c = GetParam();
    const CameraFrames pictures(c.screenPictures, 0.046, 2);
    ASSERT_EQ(pictures.Count(), 80);
    const std::string codec = c.name;
    ProgramSession s((L"seek-pictures-" + std::wstring(codec.begin(), codec.end())).c_str(),
                     Quoted(orvane::test::MediaPath(c.file)), Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened()) << "the presentation opens";
    s.Front();
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(screen, nullptr);
    ScreenRound round(s, pictures, screen, "seek-pictures-" + codec);
    auto expectShown = [&](double at, const std::string& what, double within = 0.001) {
        round.ExpectShown(at, what, within);
    };
    auto jump = [&](const wchar_t* typed) { round.Jump(typed); };
    auto command = [&](WORD key, const wchar_t* traced, bool again = false) {
        return round.Command(key, traced, again);
    };
    // The Go menu's "Right by one frame" (the fourth item) or "Left by one frame" (the third).
    auto step = [&](bool backward) {
        const size_t done = s.CommandsDone();
        s.MenuKeys('P', {'G'});
        for (int i = 0; i < (backward ? 2 : 3); ++i) {
            ::Sleep(100);
            Press(VK_DOWN);
        }
        Press(VK_RETURN);
        EXPECT_TRUE(s.WaitCommandAfter(done));
        return LastTraced(s.Trace(), L"Frame step to ");
    };

    // Paused first: a seek stops a paused presentation where it stands, and the ones after
    // it are made stopped.
    ASSERT_TRUE(command('P', L"Play from", true));
    ::Sleep(1000);
    ASSERT_TRUE(command('U', L"Paused"));
    // Jumps back to 5.2 s from after the screen's next key frames and from before one.
    for (const wchar_t* from : {L"0:20.2", L"0:09.8", L"0:30"}) {
        jump(from);
        expectShown(LastTraced(s.Trace(), L"Seek "), "jump");
        jump(L"0:05.2");
        expectShown(5.2, "jump back");
    }
    // The bookmark "Agenda" (5.2 s) from 30 s.
    jump(L"0:30");
    HWND list = BookmarkList(s.main);
    ASSERT_NE(list, nullptr);
    const size_t seeks = CountOf(s.Trace(), L"Seek ");
    DoubleClick(ListRowPoint(list, 1));
    ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kStepMs));
    expectShown(LastTraced(s.Trace(), L"Seek "), "bookmark");
    // A click into the slider's channel, a third along: the thumb jumps there and the
    // release seeks (13.4 s, past the screen's key frame at 12 s).
    jump(L"0:30");
    HWND slider = ::GetDlgItem(ControlPanel(s.main), 2364);
    ASSERT_NE(slider, nullptr);
    const RECT bar = Rect(slider);
    const size_t beforeClick = CountOf(s.Trace(), L"Seek ");
    Click(POINT{bar.left + (bar.right - bar.left) / 3, (bar.top + bar.bottom) / 2});
    ASSERT_TRUE(WaitCount(s.run, L"Seek ", beforeClick + 1, kStepMs));
    expectShown(LastTraced(s.Trace(), L"Seek "), "slider");
    // Frame steps from the bookmark across a change of the screen's picture and back.
    const size_t beforeBookmark = CountOf(s.Trace(), L"Seek ");
    DoubleClick(ListRowPoint(list, 1));
    ASSERT_TRUE(WaitCount(s.run, L"Seek ", beforeBookmark + 1, kStepMs));
    for (int i = 0; i < 6; ++i) {
        expectShown(step(false), "step forward");
    }
    for (int i = 0; i < 2; ++i) {
        expectShown(step(true), "step back");
    }
    ASSERT_TRUE(command(VK_HOME, L"Seek ", true));
    expectShown(0.046, "to start");
    ASSERT_TRUE(command(VK_END, L"Seek ", true));
    expectShown(std::min(LastTraced(s.Trace(), L"Seek "), 39.9), "to end");
    // Paused and stopped while playing.
    auto waitPanel = [&](auto done) { return round.WaitPanel(done); };
    jump(L"0:04.6");
    ASSERT_TRUE(command('P', L"Play from", true));
    // Paused inside a screen picture's span (5.046 s to 5.546 s), clear of its changes.
    waitPanel([](double, double now) { return now >= 5.2; });
    ASSERT_TRUE(command('U', L"Paused"));
    // The panel shows the position to a tenth of a second, once it has stopped moving.
    const double paused = waitPanel([](double before, double now) { return now == before; });
    expectShown(paused, "paused while playing", 0.06);
    ASSERT_TRUE(command('U', L"Continued"));
    waitPanel([&](double, double now) { return now >= paused + 0.5; });
    ASSERT_TRUE(command('T', L"Stop at"));
    // The stop's position is the clock's: a picture due a few milliseconds before it may not
    // have been drawn yet on a busy machine, and the stop flushes it (a wrong picture is
    // hundreds of milliseconds off).
    expectShown(LastTraced(s.Trace(), L"Stop at "), "stopped while playing", 0.02);
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Presentations, SeekPictures, testing::ValuesIn(kLectureCases),
                         [](const testing::TestParamInfo<LectureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
