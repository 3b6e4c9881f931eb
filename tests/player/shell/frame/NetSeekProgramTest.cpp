// Seeking in a presentation played from a URL (the real peers of scripts/net-peers.sh, over
// http and https), by real input with the real engine: the recorded lecture whose screen has a
// key frame only every 6 s. After jumps while playing, paused and stopped, a bookmark while
// playing and a play from a stopped jump, the control panel's position and the Screen window
// agree: paused or stopped, the window shows the whole of ffmpeg's picture whose span covers
// the position shown; playing near the end, the position never passes the end. Going to the
// end while playing stays at the end, by keys and by both panels' buttons. Playing on, the
// Screen's pictures never go back.
#include "player/core/program/PlayerResource.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/frame/NetLecture.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = kPictureStepMs;

struct PeerCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
    bool everyStep;  // the whole round; otherwise the seeks while playing and paused only
};

const PeerCase kPeerCases[] = {
    {"Http", "nginx", L"http", true},
    {"Https", "nginx_tls", L"https", false},
};

using NetSeek = NetPeerProgramTest<PeerCase>;

TEST_P(NetSeek, ThePositionAndTheScreenAgreeAfterEverySeek)
{
    const PeerCase& c = GetParam();
    NetLectureRun lecture("net-seek", c.name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    HWND screen = lecture.screen;
    ScreenRound round(s, pictures, screen, lecture.name);

    // Paused once the panel reaches `at` (inside a screen picture's span, clear of its
    // changes: the picture is shown on time however busy the machine): the panel shows the
    // position to a tenth of a second once it stands still, and the Screen the picture of
    // that position.
    auto pauseAndLook = [&](double at, const std::string& what) {
        const size_t pauses = CountOf(s.Trace(), L"Paused");
        s.Front();
        round.WaitPanel([at](double, double now) { return now >= at; });
        Press('U', {VK_CONTROL});
        ASSERT_TRUE(WaitCount(s.run, L"Paused", pauses + 1, kStepMs));
        const double paused =
            round.WaitPanel([](double before, double now) { return now == before; });
        round.ExpectShown(paused, what, 0.06);
    };

    // Playing: a jump forward over the screen's key frame at 12 s, from a second in.
    round.WaitPanel([](double, double now) { return now >= 1.0; });
    round.Jump(L"0:17.2");
    pauseAndLook(18.1, "paused after a jump while playing");
    // Paused: the jump ends stopped there, showing its picture, the panel at the position.
    round.Jump(L"0:05.2");
    round.ExpectShown(5.2, "jump while paused");
    EXPECT_NEAR(PanelPosition(s.main), 5.2, 0.051);
    // Played from the stopped jump.
    ASSERT_TRUE(round.Command('P', L"Play URL started", true));
    pauseAndLook(6.1, "paused after playing from a stopped jump");
    if (!c.everyStep) {
        EXPECT_EQ(0, s.Close());
        return;
    }
    // Stopped: jumps back to 5.2 s from after the screen's next key frames and from before
    // one.
    ASSERT_TRUE(round.Command('T', L"Stop URL"));
    for (const wchar_t* from : {L"0:30", L"0:25.3", L"0:09.8"}) {
        round.Jump(from);
        round.ExpectShown(LastTraced(s.Trace(), L"Seek "), "stopped jump");
        round.Jump(L"0:05.2");
        round.ExpectShown(5.2, "stopped jump back");
    }
    // The bookmark "Figures" (20.2 s) while playing.
    ASSERT_TRUE(round.Command('P', L"Play URL started", true));
    round.WaitPanel([](double, double now) { return now >= 6.0; });
    HWND list = BookmarkList(s.main);
    ASSERT_NE(list, nullptr);
    const size_t seeks = CountOf(s.Trace(), L"Seek ");
    DoubleClick(ListRowPoint(list, 3));
    ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kStepMs));
    EXPECT_NEAR(LastTraced(s.Trace(), L"Seek "), 20.2, 0.001);
    pauseAndLook(21.1, "paused after a bookmark while playing");
    // Played on to the end from near it: the position never passes the end, and stays there.
    ASSERT_TRUE(round.Command('U', L"Continued"));
    round.Jump(L"0:38.5");
    double highest = 0;
    const size_t ends = CountOf(s.Trace(), L"URL end of stream");
    for (int look = 0; look < 60 && CountOf(s.Trace(), L"URL end of stream") == ends; ++look) {
        ::Sleep(200);
        highest = std::max(highest, PanelPosition(s.main));
    }
    EXPECT_GT(CountOf(s.Trace(), L"URL end of stream"), ends) << "played to the end";
    ::Sleep(1000);
    highest = std::max(highest, PanelPosition(s.main));
    EXPECT_GE(highest, 39.9);
    EXPECT_LE(highest, 40.1) << "past the end";
    round.ExpectShown(39.9, "the end");
    EXPECT_EQ(0, s.Close());
}

// Going to the end while playing, by Ctrl+End, by the control panel's button and by the
// full-screen panel's, stops there as a file's playing does: the panel stands at the length,
// nothing plays from the start again, and the Screen shows the last picture.
TEST_P(NetSeek, GoingToTheEndWhilePlayingStaysThere)
{
    const PeerCase& c = GetParam();
    NetLectureRun lecture("net-end", c.name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    HWND screen = lecture.screen;
    ScreenRound round(s, pictures, screen, lecture.name);
    const DWORD process = s.ProcessId();

    const struct {
        const char* how;
        bool fullScreen;
    } ways[] = {{"Ctrl+End", false}, {"the control panel's button", false},
                {"the full-screen panel's button", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (&way != ways) {
            // Played again from the end: from the start.
            ASSERT_TRUE(round.Command('P', L"Play URL started", true));
        }
        round.WaitPanel([](double, double now) { return now >= 2.0 && now < 30.0; });
        const std::wstring before = s.Trace();
        const size_t starts = CountOf(before, L"Play URL started");
        const size_t seeks = CountOf(before, L"Seek ");
        HWND full = nullptr;
        if (way.fullScreen) {
            ::PostMessageW(s.main, WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
            ASSERT_TRUE(WaitFor([&] { return (full = FullScreenWindow(process)) != nullptr; }));
            // The pointer keeps moving until the panel shows, as a hand does.
            const RECT whole = Rect(full);
            HWND panel = nullptr;
            int step = 0;
            ASSERT_TRUE(WaitFor([&] {
                const int offset = (step++ % 2) * 20;
                MoveTo(POINT{whole.right / 2 + offset, whole.bottom / 2 + offset});
                return (panel = ShownFullScreenPanel(full)) != nullptr;
            })) << "a move shows the full-screen panel";
            HWND end = ::GetDlgItem(panel, 1114);
            ASSERT_NE(end, nullptr);
            ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(end) != FALSE; }));
            Click(Centre(end));
        } else if (&way == ways) {
            s.Front();
            Press(VK_END, {VK_CONTROL});
        } else {
            HWND end = ::GetDlgItem(ControlPanel(s.main), 2352);
            ASSERT_NE(end, nullptr);
            Click(Centre(end));
        }
        ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kStepMs));
        // The length: the lecture's last picture ends 46 ms past 40 s.
        EXPECT_NEAR(LastTraced(s.Trace(), L"Seek "), 40.046, 0.001);
        // It stays there: the panel reads the length for three seconds, nothing starts again.
        double lowest = 40.0;
        for (int look = 0; look < 15; ++look) {
            ::Sleep(200);
            lowest = std::min(lowest, PanelPosition(s.main));
        }
        EXPECT_GE(lowest, 39.95) << "the position left the end";
        EXPECT_EQ(CountOf(s.Trace(), L"Play URL started"), starts) << "it played again";
        if (way.fullScreen) {
            Press(VK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] { return FullScreenWindow(process) == nullptr; }));
            screen = ShownVideoWindow(s.main, L"Screen");
            ASSERT_NE(screen, nullptr);
        }
        const std::string shot = lecture.name + "-" + std::to_string(&way - ways);
        ScreenRound look(s, pictures, screen, shot);
        look.ExpectShown(39.9, std::string("the end by ") + way.how);
    }
    EXPECT_EQ(0, s.Close());
}

// Playing on past the screen's second key frame, at 6 s, which is twice the size of the first:
// the pictures on the Screen only ever move forward. Looked at as often as the screen can be
// read, from the start to the position 9 s.
TEST_P(NetSeek, PlayingOnThePicturesNeverGoBack)
{
    const PeerCase& c = GetParam();
    NetLectureRun lecture("net-on", c.name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    int looks = 0;
    int highest = -1;
    std::string back;
    const DWORD begin = ::GetTickCount();
    while (::GetTickCount() - begin < 30000 && PanelPosition(s.main) < 9.0) {
        const int shown =
            pictures.StampedMatch(PictureIn(lecture.screen), kScreenBands, kScreenLimit);
        if (shown < 0) {
            continue;
        }
        ++looks;
        if (shown < highest && back.size() < 400) {
            back += " " + std::to_string(highest) + "->" + std::to_string(shown);
        }
        highest = std::max(highest, shown);
    }
    EXPECT_GE(highest, 16) << "the Screen played on to its picture of 8 s";
    EXPECT_GT(looks, 50) << "the Screen was seen playing";
    EXPECT_TRUE(back.empty()) << "the Screen went back from picture to picture:" << back;
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetSeek, testing::ValuesIn(kPeerCases),
                         [](const testing::TestParamInfo<PeerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
