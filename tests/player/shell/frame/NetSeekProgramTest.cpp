// Seeking in a presentation played from a URL (the real peers of scripts/net-peers.sh, over
// http and https), by real input with the real engine: the recorded lecture whose screen has a
// key frame only every 6 s. After jumps while playing, paused and stopped, a bookmark while
// playing and a play from a stopped jump, the control panel's position and the Screen window
// agree: paused or stopped, the window shows the whole of ffmpeg's picture whose span covers
// the position shown; playing near the end, the position never passes the end. Going to the
// end while playing stays at the end, by keys and by both panels' buttons. Playing on, the
// Screen's pictures never go back. Looked at as often as the panes can be read (also over a
// server that grants no ranges): played to its end, the camera shows the pictures of its last
// second and neither pane is ever black; after every kind of move, playing, paused and
// stopped, the Screen keeps its picture until the new place's is drawn, and the counter and the
// slider then agree with it (played again from the end, it plays from the start, as a file
// does); a file cut short plays to its cut, says so in its sentence and keeps its last pictures.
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
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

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
        // It stays there: once the panel reads the length (it waits with the pictures of the
        // end), it reads it for three seconds, and nothing starts again.
        round.WaitPanel([](double, double now) { return now >= 39.95; });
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
    std::set<int> seen;
    std::string back;
    const DWORD begin = ::GetTickCount();
    while (::GetTickCount() - begin < 30000 && PanelPosition(s.main) < 9.0) {
        const int shown =
            pictures.StampedMatch(PictureIn(lecture.screen), kScreenBands, kScreenLimit);
        if (shown < 0) {
            continue;
        }
        ++looks;
        seen.insert(shown);
        if (shown < highest && back.size() < 400) {
            back += " " + std::to_string(highest) + "->" + std::to_string(shown);
        }
        highest = std::max(highest, shown);
    }
    std::printf("%s: %d looks, %zu pictures in %lu ms\n", lecture.name.c_str(), looks,
                seen.size(), static_cast<unsigned long>(::GetTickCount() - begin));
    EXPECT_GE(highest, 16) << "the Screen played on to its picture of 8 s";
    // Half of its pictures up to 9 s, however fast a loaded machine reads the window.
    EXPECT_GE(seen.size(), 9u) << "the Screen was seen playing";
    EXPECT_TRUE(back.empty()) << "the Screen went back from picture to picture:" << back;
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetSeek, testing::ValuesIn(kPeerCases),
                         [](const testing::TestParamInfo<PeerCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- looked at as often as the panes can be read ----

struct ReadCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
};

const ReadCase kReadCases[] = {
    {"Http", "nginx", L"http"},
    {"Https", "nginx_tls", L"https"},
    {"NoRanges", "nginx_noranges", L"http"},
};

std::string CaseName(const testing::TestParamInfo<ReadCase>& info)
{
    return info.param.name;
}

using NetEnd = NetPeerProgramTest<ReadCase>;

// Played on from 37 s to its natural end: while its last second plays the camera shows its
// pictures of that second (a reading that ends must not cut what the renderers still hold),
// neither pane is ever black, and afterwards both keep their last pictures.
TEST_P(NetEnd, PlayedToItsEndItShowsItsLastPicturesAndNeverABlackPane)
{
    const ReadCase& c = GetParam();
    NetLectureRun lecture("net-last", c.name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    ProgramSession& s = lecture.session;
    const CameraFrames& screenPictures = lecture.pictures;
    const CameraFrames cameraEnd = LectureCameraEndPictures();
    ASSERT_EQ(cameraEnd.Count(), 15) << "ffmpeg's pictures of the camera's last second";
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    ScreenRound round(s, screenPictures, lecture.screen, lecture.name);
    round.WaitPanel([](double, double now) { return now >= 1.0; });
    round.Jump(L"0:37");
    round.WaitPanel([](double, double now) { return now >= 38.5; });

    const size_t ends = CountOf(s.Trace(), L"URL end of stream");
    std::set<int> seen;
    int looks = 0;
    int cameraBlack = 0;
    int screenBlack = 0;
    int lastCamera = -1;
    int lastScreen = -1;
    DWORD endedAt = 0;
    const DWORD begin = ::GetTickCount();
    while (::GetTickCount() - begin < 20000 && (endedAt == 0 || ::GetTickCount() - endedAt < 2500)) {
        const std::vector<unsigned char> cameraLook = BoxedPictureIn(camera);
        const std::vector<unsigned char> screenLook = PictureIn(lecture.screen);
        ++looks;
        if (cameraLook.empty()) {
            ++cameraBlack;
        } else if (const int shown = cameraEnd.StampedMatch(cameraLook, kCameraBands, kCameraLimit);
                   shown >= 0) {
            seen.insert(shown);
            lastCamera = shown;
        }
        if (screenLook.empty()) {
            ++screenBlack;
        } else if (const int shown =
                       screenPictures.StampedMatch(screenLook, kScreenBands, kScreenLimit);
                   shown >= 0) {
            lastScreen = shown;
        }
        if (endedAt == 0 && looks % 8 == 0 && CountOf(s.Trace(), L"URL end of stream") > ends) {
            endedAt = ::GetTickCount();
        }
    }
    std::string shownText;
    for (const int picture : seen) {
        shownText += " " + std::to_string(picture);
    }
    std::printf("%s: %d looks, camera pictures of the last second:%s\n", lecture.name.c_str(),
                looks, shownText.c_str());
    EXPECT_NE(endedAt, 0u) << "played to its end";
    EXPECT_EQ(cameraBlack, 0) << "the camera was black in " << cameraBlack << " of " << looks;
    EXPECT_EQ(screenBlack, 0) << "the Screen was black in " << screenBlack << " of " << looks;
    // The pictures from 39.18 s to 39.91 s, before the last: shown while it played (a loaded
    // machine reads the panes a few times a second only).
    const auto played = std::count_if(seen.begin(), seen.end(),
                                      [](int picture) { return picture >= 2 && picture <= 13; });
    EXPECT_GE(played, 1) << "the camera's last second was not shown:" << shownText;
    EXPECT_EQ(lastCamera, cameraEnd.Count() - 1) << "the camera keeps its last picture";
    EXPECT_EQ(lastScreen, screenPictures.Count() - 1) << "the Screen keeps its last picture";
    HWND status = ::GetDlgItem(ControlPanel(s.main), kPanelStatus);
    std::wstring said;
    EXPECT_TRUE(WaitFor([&] { return (said = Text(status)) == L"Played to the end"; }, 5000))
        << "the status line says \"" << std::string(said.begin(), said.end()) << "\" at the end";
    Shot((std::wstring(lecture.name.begin(), lecture.name.end()) + L".bmp").c_str(),
         RECT{Rect(camera).left, Rect(camera).top, Rect(lecture.screen).right,
              Rect(lecture.screen).bottom});
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetEnd, testing::ValuesIn(kReadCases), CaseName);

using NetMoves = NetPeerProgramTest<ReadCase>;

// Every kind of move, playing, paused and stopped, and the Screen looked at from the instant of
// the key (or click) until it shows the picture of the new place: it is never black meanwhile,
// the picture from before staying until the new one is drawn; then the counter and the slider
// show the place too, within moments.
TEST_P(NetMoves, TheScreenKeepsItsPictureUntilTheNewOneIsDrawn)
{
    const ReadCase& c = GetParam();
    NetLectureRun lecture("net-moves", c.name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    ProgramSession& s = lecture.session;
    const CameraFrames& pictures = lecture.pictures;
    HWND screen = lecture.screen;
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(panel, nullptr);
    HWND status = ::GetDlgItem(panel, kPanelStatus);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    HWND list = BookmarkList(s.main);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(list, nullptr);
    const int last = pictures.Count() - 1;
    auto shownNow = [&] { return pictures.StampedMatch(PictureIn(screen), kScreenBands, kScreenLimit); };
    auto stateText = [&] { return Text(status); };
    // Running: playing, or waiting for a move's pictures.
    auto playing = [&] {
        const std::wstring text = stateText();
        return text.rfind(L"Playing", 0) == 0 || text.rfind(L"Waiting for the network", 0) == 0;
    };
    auto paused = [&] { return stateText().rfind(L"Paused playing", 0) == 0; };

    enum class State { kPlaying, kPaused, kStopped };
    auto enter = [&](State state) {
        if (state == State::kStopped) {
            if (playing() || paused()) {
                ASSERT_TRUE(ScreenRound(s, pictures, screen, lecture.name)
                                .Command('T', L"Stop URL"));
            }
            ASSERT_TRUE(WaitFor([&] { return !playing() && !paused(); }));
            return;
        }
        const double at = PanelPosition(s.main);
        const bool fromTheEnd = !playing() && at >= kLectureEnd - 0.1;
        if (!playing()) {
            ASSERT_TRUE(ScreenRound(s, pictures, screen, lecture.name)
                            .Command('P', L"Play URL started", true));
            ASSERT_TRUE(WaitFor([&] { return playing(); }));
        }
        // Played a moment from where it plays (from the end, the start), so that its picture
        // is the one of where it plays.
        ASSERT_TRUE(WaitFor([&] { return PanelPosition(s.main) != at; }, 15000));
        // Played from its end, the counter may stand at the end until the start's pictures
        // come: the moment is counted from where it plays, the lowest place it showed. As
        // from a file, it plays from the start, the counter showing no place between.
        double from = PanelPosition(s.main);
        double now = from;
        double between = -1;
        ASSERT_TRUE(WaitFor(
            [&] {
                now = PanelPosition(s.main);
                from = std::min(from, now);
                if (fromTheEnd && now > 3.0 && now < kLectureEnd - 0.1) {
                    between = now;
                }
                return now >= from + 1.2;
            },
            15000))
            << "from " << at << " the counter plays from " << from << " and stands at " << now;
        if (fromTheEnd) {
            EXPECT_LT(from, 3.0) << "played from the end, it plays from " << from;
            EXPECT_EQ(between, -1) << "played from the end, the counter showed " << between;
        }
        if (state == State::kPaused) {
            ASSERT_TRUE(ScreenRound(s, pictures, screen, lecture.name)
                            .Command('U', L"Paused"));
            ASSERT_TRUE(WaitFor([&] { return paused(); }));
        }
    };

    struct Move {
        const char* name;
        double target;  // -1: the place the trace names
        std::function<void()> prepare;
        std::function<void()> input;
    };
    const Move moves[] = {
        {"typed time", 17.2,
         [&] {
             ASSERT_NE(OpenByKeys(s, L"Jump to time", [] { Press('J', {VK_CONTROL}); }), nullptr);
             ::Sleep(300);
             jumptest::Retype(L"0:17.2");
         },
         [] { Press(VK_RETURN); }},
        {"Go to end", kLectureEnd, [&] { s.Front(); }, [] { Press(VK_END, {VK_CONTROL}); }},
        {"bookmark", 20.2, [&] { s.Front(); }, [&] { DoubleClick(ListRowPoint(list, 3)); }},
        {"Go to start", 0.0, [&] { s.Front(); }, [] { Press(VK_HOME, {VK_CONTROL}); }},
        // A click on the slider's channel beyond its thumb moves it by a page.
        {"slider", -1, [&] { s.Front(); },
         [&] {
             const RECT r = Rect(slider);
             Click(POINT{r.left + (r.right - r.left) * 9 / 10, (r.top + r.bottom) / 2});
         }},
    };
    int blackMoves = 0;
    for (const State state : {State::kPlaying, State::kPaused, State::kStopped}) {
        const char* stateName = state == State::kPlaying  ? "playing"
                                : state == State::kPaused ? "paused"
                                                          : "stopped";
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(move.name) + ", " + stateName);
            enter(state);
            int before = -1;
            ASSERT_TRUE(WaitFor([&] { return (before = shownNow()) >= 0; }))
                << "the Screen shows a picture before the move";
            const size_t seeks = CountOf(s.Trace(), L"Seek ");
            move.prepare();
            move.input();
            double target = move.target;
            int looks = 0;
            int black = 0;
            int shown = -1;
            bool arrived = false;
            const DWORD begin = ::GetTickCount();
            while (!arrived && ::GetTickCount() - begin < 15000) {
                const std::vector<unsigned char> look = PictureIn(screen);
                ++looks;
                if (look.empty()) {
                    ++black;
                    continue;
                }
                if (target < 0 && looks % 4 == 0 && CountOf(s.Trace(), L"Seek ") > seeks) {
                    target = LastTraced(s.Trace(), L"Seek ");
                }
                shown = pictures.StampedMatch(look, kScreenBands, kScreenLimit);
                if (target < 0 || shown < 0) {
                    continue;
                }
                // The picture covering the place (within the milliseconds the file's picture
                // times are off by).
                const int first = std::clamp(pictures.Index(target - 0.006), 0, last);
                const int next = std::clamp(pictures.Index(target + 0.006), 0, last);
                // Playing on from the new place, its pictures follow one another from there.
                arrived = state == State::kPlaying && target < 40
                              ? shown != before && shown >= first && shown <= next + 6
                              : shown >= first && shown <= next;
            }
            std::printf("%s %s, %s: %d looks, %d black, from picture %d to %.3f s: picture %d\n",
                        lecture.name.c_str(), move.name, stateName, looks, black, before, target,
                        shown);
            if (!arrived) {
                Shot((std::wstring(lecture.name.begin(), lecture.name.end()) + L"-" +
                      std::to_wstring(looks) + L".bmp")
                         .c_str(),
                     Rect(screen));
            }
            EXPECT_TRUE(arrived) << "the Screen shows the picture of " << target;
            EXPECT_EQ(black, 0) << "the Screen was black in " << black << " of " << looks;
            // The counter and the slider follow the picture: at the place once it shows,
            // standing there paused, stopped or at the end, and playing on from it otherwise.
            const bool stands = state != State::kPlaying || target >= kLectureEnd - 0.1;
            double counter = -1;
            LRESULT thumb = -1;
            auto agrees = [&] {
                counter = PanelPosition(s.main);
                thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
                const bool time = stands ? std::abs(counter - target) <= 0.06
                                         : counter >= target - 0.06 && counter <= target + 3.0;
                return time && std::abs(thumb - counter * kSliderSteps / kLectureEnd) <= 1.5;
            };
            EXPECT_TRUE(!arrived || WaitFor(agrees, 5000))
                << "the picture of " << target << " shows, the counter at " << counter
                << ", the slider at " << thumb << " of " << kSliderSteps;
            blackMoves += black > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(blackMoves, 0) << "moves with a black Screen";
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetMoves, testing::ValuesIn(kReadCases), CaseName);

using NetCut = NetPeerProgramTest<ReadCase>;

// The lecture cut short in its data (at 25 s), played from 21 s: it plays to its cut, the
// Screen ending on its picture of 24.5 s, says that the file ends early, and both panes keep
// their last pictures, never black.
TEST_P(NetCut, ACutFilePlaysToItsCutAndKeepsItsLastPictures)
{
    const ReadCase& c = GetParam();
    NetLectureRun lecture("net-cut", c.name, c.peer, c.scheme, L"screen-recording-cut.wmv");
    ASSERT_TRUE(lecture.Playing());
    ProgramSession& s = lecture.session;
    const CameraFrames& pictures = lecture.pictures;
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    ScreenRound round(s, pictures, lecture.screen, lecture.name);
    round.WaitPanel([](double, double now) { return now >= 1.0; });
    round.Jump(L"0:21");
    round.WaitPanel([](double, double now) { return now >= 23.0; });
    const size_t messages = CountOf(s.Trace(), L"Mess: ");
    int looks = 0;
    int cameraBlack = 0;
    int screenBlack = 0;
    int lastScreen = -1;
    DWORD toldAt = 0;
    const DWORD begin = ::GetTickCount();
    while (::GetTickCount() - begin < 20000 && (toldAt == 0 || ::GetTickCount() - toldAt < 2000)) {
        const std::vector<unsigned char> screenLook = PictureIn(lecture.screen);
        ++looks;
        cameraBlack += BoxedPictureIn(camera).empty() ? 1 : 0;
        if (screenLook.empty()) {
            ++screenBlack;
        } else if (const int shown = pictures.StampedMatch(screenLook, kScreenBands, kScreenLimit);
                   shown >= 0) {
            lastScreen = shown;
        }
        if (toldAt == 0 && looks % 4 == 0 && CountOf(s.Trace(), L"Mess: ") > messages) {
            toldAt = ::GetTickCount();
        }
    }
    // The session answers the message box itself: the trace holds what it said.
    ASSERT_NE(toldAt, 0u) << "no message";
    const std::wstring trace = s.Trace();
    EXPECT_EQ(CountOf(trace, L"Mess: "), messages + 1) << "one message";
    EXPECT_EQ(CountOf(trace, L"Mess: The file ends early or its data is damaged.\r\n"), 1u);
    const double ended = PanelPosition(s.main);
    std::printf("%s: %d looks, the panel at %.1f s, the Screen at picture %d\n",
                lecture.name.c_str(), looks, ended, lastScreen);
    EXPECT_EQ(cameraBlack, 0) << "the camera was black in " << cameraBlack << " of " << looks;
    EXPECT_EQ(screenBlack, 0) << "the Screen was black in " << screenBlack << " of " << looks;
    EXPECT_EQ(lastScreen, pictures.Index(24.9)) << "the Screen played to the cut";
    EXPECT_GE(ended, 24.8) << "the position played to the cut";
    // The panes go on showing the last pictures.
    EXPECT_EQ(pictures.StampedMatch(PictureIn(lecture.screen), kScreenBands, kScreenLimit),
              lastScreen);
    EXPECT_FALSE(BoxedPictureIn(camera).empty()) << "the camera is black";
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetCut, testing::Values(kReadCases[0]), CaseName);

}  // namespace
