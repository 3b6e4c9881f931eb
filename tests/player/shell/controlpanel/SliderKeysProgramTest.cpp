// The position slider once the user has clicked it (it then has the keyboard), by real input
// with the real engine, on the recorded lecture from disk and from the nginx peer over http:
// Ctrl+Home, Ctrl+End, Ctrl+Left and Ctrl+Right, playing, paused and stopped, move the
// presentation once, to the keys' place, and it holds there: the trace's one seek, the counter,
// the slider and the Screen's picture. The slider, which takes the keys' releases, seeks no place
// of its own. A click on the panel's time text takes the keyboard from the slider.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/frame/NetLecture.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr double kStep = 4.0;  // the step the run is given ("SliderStep")
constexpr DWORD kMoveMs = 15000;

struct SourceCase {
    const char* name;
    const char* peer;  // null: the file on disk
};

const SourceCase kSources[] = {
    {"Disk", nullptr},
    {"Http", "nginx"},
};

// The thread's keyboard focus in the program (another process's).
HWND FocusOf(HWND main)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info) ? info.hwndFocus
                                                                                 : nullptr;
}

enum class State { kPlaying, kPaused, kStopped };

const char* StateName(State state)
{
    return state == State::kPlaying ? "playing" : state == State::kPaused ? "paused" : "stopped";
}

using SliderKeys = NetPeerProgramTest<SourceCase>;

TEST_P(SliderKeys, TheKeysPlaceHoldsAfterAClickOnTheSlider)
{
    const SourceCase& c = GetParam();
    const bool stream = c.peer != nullptr;
    const std::wstring target =
        stream ? L"http://127.0.0.1:" + std::to_wstring(orvane::test::NetPeerPort(c.peer)) +
                     L"/screen-recording.wmv"
               : Quoted(orvane::test::MediaPath(L"screen-recording.wmv"));
    const std::string name = std::string("slider-keys-") + c.name;
    ProgramSession s(std::wstring(name.begin(), name.end()).c_str(), target + L" /P",
                     Engine::Real, L"<SliderStep>0:04</SliderStep>");
    ASSERT_NE(s.main, nullptr);
    const wchar_t* started = stream ? L"Play URL started" : L"Play from";
    const wchar_t* stopped = stream ? L"Stop URL" : L"Stop at";
    ASSERT_TRUE(WaitTrace(s.run, started, kProgramStartMs));
    s.Front();
    const CameraFrames pictures = LectureScreenPictures();
    ASSERT_EQ(pictures.Count(), 80) << "ffmpeg's pictures of the lecture";
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(panel, nullptr);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    HWND status = ::GetDlgItem(panel, kPanelStatus);
    ASSERT_NE(slider, nullptr);
    ScreenRound round(s, pictures, screen, name);
    auto running = [&] {
        const std::wstring text = Text(status);
        return text.rfind(L"Playing", 0) == 0 || text.rfind(L"Waiting", 0) == 0;
    };
    auto paused = [&] { return Text(status).rfind(L"Paused playing", 0) == 0; };
    // The position stands still for a second (paused or stopped, its pictures shown).
    auto standing = [&] {
        double before = PanelPosition(s.main);
        int still = 0;
        return WaitFor(
            [&] {
                ::Sleep(250);
                const double now = PanelPosition(s.main);
                still = now == before ? still + 1 : 0;
                before = now;
                return still >= 4;
            },
            kMoveMs);
    };
    // The Screen shows a picture from `from` on (known to `within`: the counter's tenth of a
    // second, or the file's milliseconds), up to the counter's place (playing on, it may be a
    // picture further than the counter read a moment before).
    auto shows = [&](double from, double within, bool playingOn, int* shown) {
        const int first = std::clamp(pictures.Index(from - within), 0, pictures.Count() - 1);
        return WaitFor(
            [&] {
                const double upTo = playingOn ? PanelPosition(s.main) + 0.6 : from;
                const int last =
                    std::clamp(pictures.Index(upTo + within), 0, pictures.Count() - 1);
                *shown = pictures.StampedMatch(PictureIn(screen), kScreenBands, kScreenLimit);
                return *shown >= first && *shown <= last;
            },
            kMoveMs);
    };
    // A click on the slider's channel away from its thumb (a click on the thumb moves
    // nothing): a move of the slider's own, after which it has the keyboard. Done once the
    // counter shows the place (the move's pictures came).
    auto clickSlider = [&] {
        const size_t seeks = CountOf(s.Trace(), L"Seek ");
        s.Front();
        const RECT bar = Rect(slider);
        const LRESULT thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
        const int width = bar.right - bar.left;
        const int x = bar.left + (thumb > kSliderSteps / 2 ? width * 3 / 10 : width * 7 / 10);
        Click(POINT{x, (bar.top + bar.bottom) / 2});
        ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kMoveMs));
        ASSERT_TRUE(WaitFor([&] { return FocusOf(s.main) == slider; }, 5000))
            << "the click gives the slider the keyboard";
        // The place is far from where the thumb stood: the counter reads no place between.
        const double place = LastTraced(s.Trace(), L"Seek ");
        ASSERT_TRUE(WaitFor(
            [&] {
                const double now = PanelPosition(s.main);
                return now >= place - 0.06 && now <= place + 1.5;
            },
            kMoveMs))
            << "the click's move to " << place;
    };

    const struct {
        const char* name;
        WORD key;
    } keys[] = {
        {"Ctrl+Home", VK_HOME},
        {"Ctrl+Left", VK_LEFT},
        {"Ctrl+Right", VK_RIGHT},
        // Last: played from its end, a presentation stops there.
        {"Ctrl+End", VK_END},
    };
    for (const State state : {State::kPlaying, State::kPaused, State::kStopped}) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(key.name) + ", " + StateName(state));
            clickSlider();
            if (HasFatalFailure()) {
                return;
            }
            // The state by the frame's shortcuts, which leave the keyboard where it is.
            if (state != State::kStopped && !running() && !paused()) {
                ASSERT_TRUE(round.Command('P', started, true));
            }
            if (state != State::kStopped) {
                ASSERT_TRUE(WaitFor(running, kMoveMs) || paused());
                const double at = PanelPosition(s.main);
                ASSERT_TRUE(WaitFor([&] { return PanelPosition(s.main) != at; }, kMoveMs))
                    << "it plays";
            }
            if (state == State::kPaused) {
                ASSERT_TRUE(round.Command('U', L"Paused"));
                ASSERT_TRUE(WaitFor(paused));
            }
            if (state == State::kStopped && (running() || paused())) {
                ASSERT_TRUE(round.Command('T', stopped));
                EXPECT_TRUE(WaitFor([&] { return Text(status) == L"Stopped"; }, 5000))
                    << "the status line says so";
            }
            if (state != State::kPlaying) {
                // Standing with the pictures of its place (a stream's come over the network).
                ASSERT_TRUE(standing());
                int shown = -1;
                ASSERT_TRUE(shows(PanelPosition(s.main), 0.06, false, &shown)) << shown;
                ASSERT_TRUE(standing());
            }
            ASSERT_EQ(FocusOf(s.main), slider) << "the shortcuts leave the keyboard there";

            const std::wstring before = s.Trace();
            const size_t seeks = CountOf(before, L"Seek ");
            const double from = PanelPosition(s.main);
            const LRESULT thumbBefore = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
            Press(key.key, {VK_CONTROL});
            ASSERT_TRUE(WaitCount(s.run, L"Seek ", seeks + 1, kMoveMs)) << "the key moved nothing";
            const double place = LastTraced(s.Trace(), L"Seek ");
            switch (key.key) {
            case VK_HOME:
                EXPECT_NEAR(place, 0.0, 0.001);
                break;
            case VK_END:
                EXPECT_NEAR(place, kLectureEnd, 0.001);
                break;
            default: {
                // Playing, the position moved on a little between the look and the key.
                const double wanted = from + (key.key == VK_LEFT ? -kStep : kStep);
                EXPECT_NEAR(place, wanted, state == State::kPlaying ? 1.0 : 0.06)
                    << "from " << from;
                break;
            }
            }
            // It holds there: no second seek (the key's release on the slider moved nothing),
            // the counter, the slider and the Screen at the place, or playing on from it.
            ::Sleep(2000);
            const std::wstring after = s.Trace();
            EXPECT_EQ(CountOf(after, L"Seek "), seeks + 1)
                << "the slider moved it again, to " << LastTraced(after, L"Seek ")
                << " (its thumb stood at " << thumbBefore << " of " << kSliderSteps << ")";
            const bool stands = state != State::kPlaying || key.key == VK_END;
            double counter = -1;
            LRESULT thumb = -1;
            const bool agrees = WaitFor(
                [&] {
                    counter = PanelPosition(s.main);
                    thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
                    const bool time = stands ? std::abs(counter - place) <= 0.06
                                             : counter >= place - 0.06 && counter <= place + 4.0;
                    return time && std::abs(thumb - counter * kSliderSteps / kLectureEnd) <= 1.5;
                },
                kMoveMs);
            EXPECT_TRUE(agrees) << "the key went to " << place << ", the counter stands at "
                                << counter << ", the slider at " << thumb;
            int shown = -1;
            EXPECT_TRUE(shows(std::min(place, kLectureEnd - 0.1), 0.006, !stands, &shown))
                << "the Screen shows picture " << shown << " for " << place;
            if (key.key == VK_END && state == State::kPlaying) {
                // Played from its end, it ends there, as at its natural end.
                std::wstring said;
                EXPECT_TRUE(WaitFor(
                    [&] { return (said = Text(status)) == L"Played to the end"; }, 5000))
                    << "the status line says \"" << std::string(said.begin(), said.end())
                    << "\"";
            }
            std::printf("%s %s, %s: from %.2f to %.3f; counter %.2f, slider %ld, picture %d\n",
                        name.c_str(), key.name, StateName(state), from, place, counter,
                        static_cast<long>(thumb), shown);
        }
    }

    // A click on the time text takes the keyboard off the slider: the frame has it.
    clickSlider();
    if (HasFatalFailure()) {
        return;
    }
    Click(Centre(::GetDlgItem(panel, kPanelTime)));
    HWND focus = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            focus = FocusOf(s.main);
            return focus != slider && focus != nullptr &&
                   (focus == s.main || ::IsChild(s.main, focus));
        },
        5000))
        << "the keyboard stays with " << focus;
    EXPECT_NE(::GetParent(focus), panel) << "another control of the panel has it";
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Sources, SliderKeys, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<SourceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
