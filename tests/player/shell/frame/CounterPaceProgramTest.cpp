// The control panel's counter against the picture on the screen while the recorded lecture
// plays from disk at 3x, by real input with the real engine: looked at as often as the camera
// can be read, in rounds over the seconds of the camera whose pictures ffmpeg gave (4 s to 7 s,
// each with its time and number), the counter keeps up with the picture, and it moves in steps
// of about a tenth of a second of the presentation, as at normal speed, not of three.
#include "player/core/program/PlayerResource.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

// ffmpeg's pictures of the lecture camera from 4 s to 7 s: 15 a second from 4.046 s, each with
// its time at the top and its number at the bottom.
constexpr CameraFrames::Bands kCameraBands{6, 44, 196, 236};
constexpr double kCameraLimit = 0.2;

// The position of a counter text ("[[h:]m:]s.s / length") in seconds, -1 when it shows none.
double CounterSeconds(const std::wstring& text)
{
    double seconds = 0;
    size_t at = 0;
    for (;;) {
        wchar_t* end = nullptr;
        const double part = std::wcstod(text.c_str() + at, &end);
        if (end == text.c_str() + at) {
            return -1;
        }
        seconds = seconds * 60 + part;
        at = static_cast<size_t>(end - text.c_str());
        if (at >= text.size() || text[at] != L':') {
            return seconds;
        }
        ++at;
    }
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TEST(CounterPace, AtThreeTimesTheCounterKeepsUpWithThePicture)
{
    const CameraFrames pictures(L"screen-recording-camera-4s-7s.bgr", 4.046, 15);
    ASSERT_EQ(pictures.Count(), 45) << "ffmpeg's pictures of the camera from 4 s to 7 s";
    ProgramSession s(L"counter-pace", Quoted(orvane::test::MediaPath(L"screen-recording.wmv")),
                     Engine::Real, L"<SpeedPlayLast>3</SpeedPlayLast>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    s.Front();
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    ScreenRound round(s, pictures, camera, "counter-pace");
    ASSERT_TRUE(round.Command('P', L"Play from", true));
    // The last speed chosen, 3x, by its menu command.
    ::PostMessageW(s.main, WM_COMMAND, ID_PLAY_SPEED_LAST_USED, 0);
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 3", 10000));

    // The counter's text control, asked directly: a read takes about a millisecond, far less
    // than the counter's steps.
    HWND time = ::GetDlgItem(ControlPanel(s.main), kPanelTime);
    ASSERT_NE(time, nullptr);
    auto counterNow = [&] { return CounterSeconds(Text(time)); };
    std::vector<double> lags;   // the picture's time less the counter's, in seconds
    std::vector<double> steps;  // the counter's moves, read far more often than it moves
    int looks = 0;
    int seen = 0;
    for (int pass = 0; pass < 12; ++pass) {
        round.Jump(L"0:03.5");
        // The counter at the new place before the looks begin.
        ASSERT_TRUE(WaitFor([&] { return counterNow() < 6.0; }, 5000));
        // Every third pass the counter alone (its own steps); between them the camera, with
        // the counter read just before and just after: the picture's time against both.
        const bool counterAlone = pass % 3 == 2;
        double counter = -1;
        double previous = -1;
        const DWORD begin = ::GetTickCount();
        while (::GetTickCount() - begin < 5000 && counter < 7.0) {
            if (counterAlone) {
                counter = counterNow();
                if (previous >= 4.0 && counter > previous && counter <= 7.0) {
                    steps.push_back(counter - previous);
                }
                previous = counter;
                continue;
            }
            const double before = counterNow();
            const std::vector<unsigned char> look = BoxedPictureIn(camera);
            counter = counterNow();
            ++looks;
            const int shown = pictures.StampedMatch(look, kCameraBands, kCameraLimit);
            if (shown < 0 || before < 4.0 || counter > 7.0) {
                continue;
            }
            ++seen;
            // The picture was on the screen while the counter read `before` to `counter`: its
            // span's middle against the middle of those.
            lags.push_back(pictures.first + (shown + 0.5) / pictures.rate -
                           (before + counter) / 2);
        }
    }
    std::sort(lags.begin(), lags.end());
    const double medianLag = Median(lags);
    const double medianStep = Median(steps);
    std::printf("counter at 3x: %d looks, %d of them at the camera's pictures, lag median %.3f s "
                "(least %.3f, most %.3f); %zu steps, median %.3f s (most %.3f)\n",
                looks, seen, medianLag, lags.empty() ? 0 : lags.front(),
                lags.empty() ? 0 : lags.back(), steps.size(), medianStep,
                steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end()));
    ASSERT_GE(lags.size(), 20u) << "the camera was seen playing";
    ASSERT_GE(steps.size(), 10u) << "the counter was seen moving";
    // A tenth of a second of the presentation between two of its refreshes, as at normal speed
    // (a late timer makes one two); looked at every 100 ms of the clock on the wall, it moves by
    // 0.3 s at least. The picture then is ahead of the counter by less than a tenth of a second
    // in the middle of the looks (by 0.16 s and more when refreshed at the clock's pace).
    EXPECT_LT(medianStep, 0.25) << "the counter moves in steps of 0.3 s";
    EXPECT_LE(medianLag, 0.12) << "the counter trails the picture";
    EXPECT_EQ(0, s.Close());
}

}  // namespace
