// A presentation played from a URL over a link slower than it needs (the rate-limited peers of
// scripts/net-peers.sh, over http and https), by the real program and engine: the recorded
// lecture whose every screen picture carries its time. While the reader waits for the network
// the position waits with the pictures: the control panel's time and slider never run ahead of
// the picture the Screen shows. The status line, too narrow at the window's first size for the
// sentence that tells of the slow link, ends in an ellipsis and shows the whole sentence in its
// tip. A typed jump, which waits long for the network there, keeps the picture the Screen had
// and the position of that picture, and the status line says that it buffers, and how far,
// until the new picture shows. A drag of the slider, stopped and paused, waits the same way:
// the Screen, the time and the slider stay together at the place from before until the new
// place's picture comes, and go to the end together when Ctrl+End is pressed during that wait.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/dialogs/JumpDlgTestKeys.h"
#include "tests/player/shell/frame/NetLecture.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr double kLength = 40.0;
// How long the run is watched: the lecture's 40 s take far longer over the slow link.
constexpr DWORD kWatchMs = 45000;
// The Screen shows its picture a moment after the position reached it (drawing, and the look
// at the screen between the two reads of the panel): no more than this behind.
constexpr double kMostBehind = 1.0;

struct SlowCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
};

const SlowCase kSlowCases[] = {
    {"Http", "nginx_slow", L"http"},
    {"Https", "nginx_tls_slow", L"https"},
};

using NetSlowLink = NetPeerProgramTest<SlowCase>;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST_P(NetSlowLink, ThePositionWaitsWithThePicturesAndTheSentenceIsWhole)
{
    const SlowCase& c = GetParam();
    const std::string name = c.name;
    NetLectureRun lecture("net-slow", name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    HWND screen = lecture.screen;
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(panel, nullptr);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    HWND status = ::GetDlgItem(panel, kPanelStatus);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(status, nullptr);

    // Once the status line tells of the slow link (cut at this width, with an ellipsis), its
    // tip reads the whole sentence with both rates, on the screen.
    std::wstring tip;
    auto lookAtTheTip = [&] {
        s.Front();
        for (int attempt = 0; attempt < 3 && tip.find(L"needed.") == std::wstring::npos;
             ++attempt) {
            tip = HoverTip(status);
        }
        const size_t at = tip.find(L"The connection is too slow for this presentation: ");
        ASSERT_NE(at, std::wstring::npos) << Narrow(tip);
        double received = 0;
        double needed = 0;
        ASSERT_EQ(swscanf(tip.c_str() + at,
                          L"The connection is too slow for this presentation: %lf KB/s "
                          L"received, %lf KB/s needed.",
                          &received, &needed),
                  2)
            << Narrow(tip);
        EXPECT_GT(received, 20.0);
        EXPECT_LT(received, 60.0);
        EXPECT_GT(needed, received);
        HWND tipWindow = FirstWindow([&](HWND window) {
            return ProcessOf(window) == s.ProcessId() && ::IsWindowVisible(window) &&
                   _wcsicmp(ClassOf(window).c_str(), TOOLTIPS_CLASSW) == 0;
        });
        ASSERT_NE(tipWindow, nullptr);
        const RECT box = Rect(tipWindow);
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, ::GetSystemMetrics(SM_CXSCREEN));
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.bottom, ::GetSystemMetrics(SM_CYSCREEN));
        const RECT line = Rect(status);
        Shot((L"net-slow-tip-" + std::wstring(name.begin(), name.end()) + L".bmp").c_str(),
             RECT{std::min(box.left, line.left) - 10, std::min(box.top, line.top) - 10,
                  std::max(box.right, line.right) + 10, std::max(box.bottom, line.bottom) + 10});
        // The pointer leaves the panel: the tip goes.
        ::SetCursorPos(0, 0);
    };

    // Looks at the panel, the Screen, and the panel again, while it plays on.
    int looks = 0;
    int behind = 0;
    double worst = 0;
    double last = 0;
    bool told = false;
    const DWORD begin = ::GetTickCount();
    while (::GetTickCount() - begin < kWatchMs && last < kLength - 1) {
        ::Sleep(300);
        if (!told && Text(status).find(L"too slow") != std::wstring::npos) {
            told = true;
            lookAtTheTip();
        }
        const double before = PanelPosition(s.main);
        const int shown = pictures.StampedMatch(PictureIn(screen), kScreenBands, kScreenLimit);
        const double after = PanelPosition(s.main);
        const LRESULT thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
        last = after;
        // The slider stands where the time says, to one of its steps: both read within one
        // refresh (the time the same after the slider), since a refresh between the two reads
        // moves both, by half a second when the buffering ends or the machine is busy.
        if (PanelPosition(s.main) == after) {
            EXPECT_NEAR(thumb * kLength / kSliderSteps, after, 2 * kLength / kSliderSteps)
                << "the slider at " << thumb << ", the time at " << after;
        }
        if (shown < 0 || before <= 0.5) {
            continue;
        }
        ++looks;
        // The picture's span ends this long before the position read first.
        const double gap = before - (pictures.first + (shown + 1) / pictures.rate);
        worst = std::max(worst, gap);
        if (gap > kMostBehind) {
            ++behind;
            std::printf("%s: the panel at %.1f s, the Screen at picture %d\n", name.c_str(), before,
                        shown);
        }
    }
    std::printf("%s: %d looks, the panel at most %.2f s past the picture, at %.1f s after %lu ms\n",
                name.c_str(), looks, worst, last,
                static_cast<unsigned long>(::GetTickCount() - begin));
    EXPECT_GT(looks, 20) << "the Screen was seen playing";
    EXPECT_EQ(behind, 0) << "the position ran ahead of the pictures by up to " << worst << " s";
    // The link is slower than the lecture: the reader waited while it played.
    EXPECT_GE(CountOf(s.Trace(), L"URL status 2: Buffering started"), 1u);
    EXPECT_TRUE(told) << "the status line never told of the slow link";
    EXPECT_EQ(0, s.Close());
}

// Paused at 3 s, a typed jump to 17.2 s: the Screen's key frame before it is at 12 s, so the
// reader looks back and reads seconds of data at the slow rate before the picture can show.
// From the Enter on, until the Screen shows the picture of 17.2 s, the Screen keeps the picture
// of 3 s (never black), the time and the slider stay at the pause's position, and the status
// line says "[Buffering N%]", N how much of what the reader waits for has come.
TEST_P(NetSlowLink, AJumpKeepsThePictureAndTellsTheBufferingUntilTheNewOneShows)
{
    const SlowCase& c = GetParam();
    const std::string name = c.name;
    NetLectureRun lecture("net-slow-jump", name, c.peer, c.scheme);
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    HWND screen = lecture.screen;
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(panel, nullptr);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    HWND status = ::GetDlgItem(panel, kPanelStatus);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(status, nullptr);
    auto shownNow = [&] {
        return pictures.StampedMatch(PictureIn(screen), kScreenBands, kScreenLimit);
    };

    // Played to 3 s (the link buffers at the start) and paused.
    ASSERT_TRUE(WaitFor([&] { return PanelPosition(s.main) >= 3.0; }, 60000));
    s.Front();
    Press('U', {VK_CONTROL});
    ASSERT_TRUE(WaitTrace(s.run, L"Paused", 10000));
    ASSERT_TRUE(WaitFor([&] { return Text(status).rfind(L"Paused playing", 0) == 0; }));
    int before = -1;
    double position = -1;
    // The pause reads its place again: its own still comes after the picture the running
    // renderer held. Then the still and the position standing.
    ASSERT_TRUE(WaitTrace(s.run, L"NetReceiver: the still of the start is shown", 60000));
    ASSERT_TRUE(WaitFor(
        [&] {
            const double now = PanelPosition(s.main);
            const int shown = shownNow();
            const bool standing = shown >= 0 && shown == before && now == position;
            before = shown;
            position = now;
            return standing;
        },
        30000));
    const LRESULT thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);

    ASSERT_NE(OpenByKeys(s, L"Jump to time", [] { Press('J', {VK_CONTROL}); }), nullptr);
    ::Sleep(300);
    jumptest::Retype(L"0:17.2");
    Press(VK_RETURN);
    const DWORD begin = ::GetTickCount();
    const int wanted = pictures.Index(17.2);
    struct Look {
        DWORD at;
        int shown;
        double panel;
        LRESULT thumb;
        std::wstring status;
    };
    std::vector<Look> looks;
    DWORD arrivedAt = 0;
    while (arrivedAt == 0 && ::GetTickCount() - begin < 90000) {
        Look look{::GetTickCount() - begin, -2, PanelPosition(s.main),
                  ::SendMessageW(slider, TBM_GETPOS, 0, 0), Text(status)};
        const std::vector<unsigned char> picture = PictureIn(screen);
        look.shown = picture.empty() ? -2
                                     : pictures.StampedMatch(picture, kScreenBands, kScreenLimit);
        looks.push_back(look);
        if (look.shown == wanted) {
            arrivedAt = look.at;
        }
        ::Sleep(50);
    }
    ASSERT_NE(arrivedAt, 0u) << "the Screen never showed the picture of 17.2 s";
    int black = 0;
    int other = 0;
    int moved = 0;
    int silent = 0;
    std::vector<unsigned> percents;
    for (const Look& look : looks) {
        if (look.shown == wanted) {
            continue;
        }
        black += look.shown == -2 ? 1 : 0;
        if (look.shown >= 0 && look.shown != before) {
            if (other++ == 0) {
                std::printf("%s: at %lu ms the Screen shows picture %d, before the jump %d\n",
                            name.c_str(), static_cast<unsigned long>(look.at), look.shown,
                            before);
            }
        }
        // The position and the slider wait with the picture.
        moved += look.panel != position || look.thumb != thumb ? 1 : 0;
        const size_t at = look.status.find(L"[Buffering");
        unsigned percent = 0;
        if (at != std::wstring::npos &&
            swscanf(look.status.c_str() + at, L"[Buffering %u%%]", &percent) == 1) {
            percents.push_back(percent);
        }
        // The wait is told once the reader has asked for its data, and until the picture is
        // drawn from what came (a second's grace at either end).
        if (at == std::wstring::npos && look.at > 1000 && look.at + 1000 < arrivedAt) {
            ++silent;
            std::printf("%s: at %lu ms the status line reads \"%ls\"\n", name.c_str(),
                        static_cast<unsigned long>(look.at), look.status.c_str());
        }
    }
    std::string told;
    for (const unsigned percent : percents) {
        if (told.empty() || told.substr(told.rfind(' ') + 1) != std::to_string(percent)) {
            told += " " + std::to_string(percent);
        }
    }
    std::printf("%s: the picture of 17.2 s after %lu ms, %zu looks; buffering told:%s\n",
                name.c_str(), static_cast<unsigned long>(arrivedAt), looks.size(), told.c_str());
    EXPECT_GT(arrivedAt, 2000u) << "the link is slow: the jump waits for the network";
    EXPECT_EQ(black, 0) << "the Screen was black";
    EXPECT_EQ(other, 0) << "the Screen showed another picture than the one before";
    EXPECT_EQ(moved, 0) << "the position or the slider left the picture shown";
    EXPECT_EQ(silent, 0) << "the status line did not tell the buffering";
    ASSERT_FALSE(percents.empty());
    // How far the buffering is: it begins low, whatever share of the whole file has come
    // before the place jumped to, and grows as the bytes come.
    EXPECT_LE(percents.front(), 20u) << told;
    EXPECT_GE(*std::max_element(percents.begin(), percents.end()), percents.front() + 10) << told;
    // Once the picture shows, so does its position.
    EXPECT_TRUE(WaitFor([&] { return std::abs(PanelPosition(s.main) - 17.2) < 0.051; }));
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetSlowLink, testing::ValuesIn(kSlowCases),
                         [](const testing::TestParamInfo<SlowCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the slider dragged over the slow link ----

struct DragCase {
    const char* name;
    bool paused;  // paused before each drag; else stopped
};

const DragCase kDragCases[] = {
    {"Stopped", false},
    {"Paused", true},
};

using NetSlowDrag = NetPeerProgramTest<DragCase>;

constexpr const wchar_t* kStillShown = L"NetReceiver: the still of the start is shown";

// One look at the panel and the Screen: the time and the slider's thumb, each read before and
// after the picture (a refresh sets the thumb, then the time: one that comes between the reads
// of a look changes one pair or the other).
struct DragLook {
    DWORD at;   // ms after the release
    int shown;  // the Screen's picture; -2 black, -1 none of ffmpeg's
    double before;
    double after;
    LRESULT thumb;
    LRESULT thumbAfter;
};

// The slider pressed in its channel at `from` (a share of its width), moved to `to` and let
// go there: a drag, as a hand makes one.
void DragSlider(HWND slider, double from, double to)
{
    const RECT r = Rect(slider);
    const int y = (r.top + r.bottom) / 2;
    auto x = [&](double share) { return static_cast<LONG>(r.left + (r.right - r.left) * share); };
    MoveTo(POINT{x(from), y});
    ::Sleep(150);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 6; ++step) {
        MoveTo(POINT{x(from + (to - from) * step / 6), y});
        ::Sleep(100);
    }
    ReleaseAt(POINT{x(to), y});
}

// Stopped or paused, twice: the slider dragged from the place of the pictures shown to a place
// whose data is seconds away over the link. From the release until the Screen shows the new
// place's picture, and once with Ctrl+End pressed during that wait until it shows the last
// picture, the Screen keeps a picture (never black) and the time and the slider are always
// those of the picture it shows, read by its pixels: they wait with it, and move with it.
TEST_P(NetSlowDrag, TheTimeAndTheSliderWaitWithThePicturesAndTheEndShowsWhole)
{
    const DragCase& c = GetParam();
    NetLectureRun lecture("net-slow-drag", c.name, "nginx_slow", L"http");
    ASSERT_TRUE(lecture.Playing());
    const CameraFrames& pictures = lecture.pictures;
    ProgramSession& s = lecture.session;
    HWND screen = lecture.screen;
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(panel, nullptr);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    ASSERT_NE(slider, nullptr);
    ScreenRound round(s, pictures, screen, lecture.name);
    const int last = pictures.Count() - 1;
    auto shownNow = [&] {
        const std::vector<unsigned char> picture = PictureIn(screen);
        return picture.empty() ? -2 : pictures.StampedMatch(picture, kScreenBands, kScreenLimit);
    };
    // Paused or stopped from playing (played again after a move: a drag stops a pause), once
    // the Screen and the time stand still.
    auto enter = [&](bool playing) {
        if (!playing && c.paused) {
            ASSERT_TRUE(round.Command('P', L"Play URL started", true));
        }
        if (playing || c.paused) {
            // A moment from where it plays (played from the end, from the start).
            double from = -1;
            ASSERT_TRUE(WaitFor(
                [&] {
                    const double now = PanelPosition(s.main);
                    from = from < 0 || now < from ? now : from;
                    return now >= from + 1.0;
                },
                60000))
                << "played on from " << from;
            // A pause reads its place again for its still.
            const size_t stills = CountOf(s.Trace(), kStillShown);
            ASSERT_TRUE(round.Command(c.paused ? 'U' : 'T', c.paused ? L"Paused" : L"Stop URL"));
            if (c.paused) {
                ASSERT_TRUE(WaitCount(s.run, kStillShown, stills + 1, 60000));
            }
        }
        int before = -3;
        double position = -1;
        ASSERT_TRUE(WaitFor(
            [&] {
                ::Sleep(300);
                const double now = PanelPosition(s.main);
                const int shown = shownNow();
                const bool standing = shown >= 0 && shown == before && now == position;
                before = shown;
                position = now;
                return standing;
            },
            60000))
            << "the Screen and the time never stood still";
    };

    struct Move {
        const char* name;
        double from;
        double to;
        bool toTheEnd;  // Ctrl+End once the drag's wait has begun
    };
    // The reading of a move goes on by itself afterwards: each move goes where nothing has
    // come yet (from 18 s and from 12 s on), the drag that Ctrl+End follows first.
    const Move moves[] = {
        {"Ctrl+End while a drag waits", 0.25, 0.55, true},
        {"drag", 0.6, 0.35, false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        enter(&move == moves);
        if (HasFatalFailure()) {
            return;
        }
        const int from = shownNow();
        const size_t seeks = CountOf(s.Trace(), L"Seek ");
        s.Front();
        DragSlider(slider, move.from, move.to);
        ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kPictureStepMs)) << "no move";
        const DWORD released = ::GetTickCount();
        double target = LastTraced(s.Trace(), L"Seek ");
        DWORD endAt = 0;
        std::vector<DragLook> looks;
        int arrivedAt = -1;
        while (arrivedAt < 0 && ::GetTickCount() - released < 90000) {
            DragLook look{::GetTickCount() - released, -2, PanelPosition(s.main), -1,
                          ::SendMessageW(slider, TBM_GETPOS, 0, 0), -1};
            look.shown = shownNow();
            look.thumbAfter = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
            look.after = PanelPosition(s.main);
            looks.push_back(look);
            if (move.toTheEnd && endAt == 0 && look.at >= 1500) {
                ASSERT_EQ(look.shown, from) << "the drag's picture came before Ctrl+End";
                s.Front();
                Press(VK_END, {VK_CONTROL});
                ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 2, kPictureStepMs))
                    << "Ctrl+End made no move";
                endAt = ::GetTickCount() - released;
                target = LastTraced(s.Trace(), L"Seek ");
                continue;
            }
            const bool there = move.toTheEnd
                                   ? endAt != 0 && look.shown == last
                                   : look.shown >= 0 && look.shown == pictures.Index(target);
            if (there) {
                arrivedAt = static_cast<int>(looks.size()) - 1;
            }
            ::Sleep(50);
        }
        ASSERT_GE(arrivedAt, 0) << "the Screen never showed the picture of " << target;
        // Every look whose two reads of the time and of the slider agree: the time is the one of
        // the picture shown (to a picture either side, the still of a stop being the next one
        // due), and the slider is where the time is.
        int black = 0;
        int apart = 0;
        int counted = 0;
        std::string first;
        const DWORD arrived = looks[arrivedAt].at;
        for (const DragLook& look : looks) {
            black += look.shown == -2 ? 1 : 0;
            // The new picture and its time come one refresh apart: the last second of the wait
            // is judged by the time standing there once the picture shows, below.
            if (look.shown < 0 || look.before != look.after || look.thumb != look.thumbAfter ||
                look.at + 1000 >= arrived) {
                continue;
            }
            ++counted;
            const int timed = std::clamp(pictures.Index(look.after), 0, last);
            const bool time = std::abs(timed - look.shown) <= 1;
            const bool thumb =
                std::abs(look.thumb - look.after * kSliderSteps / kLectureEnd) <= 1.5;
            if (!time || !thumb) {
                if (apart++ == 0) {
                    char text[160];
                    std::snprintf(text, sizeof text,
                                  "at %lu ms: picture %d, the time %.1f s, the slider at %ld",
                                  static_cast<unsigned long>(look.at), look.shown, look.after,
                                  static_cast<long>(look.thumb));
                    first = text;
                }
            }
        }
        std::printf("%s %s: picture %d, then %.3f s shown after %lu ms (Ctrl+End at %lu ms); "
                    "%d looks, %d apart%s%s\n",
                    lecture.name.c_str(), move.name, from, target,
                    static_cast<unsigned long>(arrived), static_cast<unsigned long>(endAt), counted,
                    apart, apart > 0 ? ", first " : "", first.c_str());
        EXPECT_GT(arrived, 1000u) << "the link is slow: the move waits for the network";
        EXPECT_EQ(black, 0) << "the Screen was black in " << black << " looks";
        EXPECT_EQ(apart, 0) << "the time or the slider left the picture shown, first " << first;
        // Once the picture shows, the time and the slider stand at its place.
        double counter = -1;
        LRESULT thumb = -1;
        EXPECT_TRUE(WaitFor(
            [&] {
                counter = PanelPosition(s.main);
                thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
                return std::abs(counter - target) <= 0.06 &&
                       std::abs(thumb - counter * kSliderSteps / kLectureEnd) <= 1.5;
            },
            5000))
            << "the picture of " << target << " shows, the time at " << counter
            << ", the slider at " << thumb;
    }
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetSlowDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
