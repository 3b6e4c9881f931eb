// A presentation played from a URL over a link slower than it needs (the rate-limited peers of
// scripts/net-peers.sh, over http and https), by the real program and engine: the recorded
// lecture whose every screen picture carries its time. While the reader waits for the network
// the position waits with the pictures: the control panel's time and slider never run ahead of
// the picture the Screen shows. The status line, too narrow at the window's first size for the
// sentence that tells of the slow link, ends in an ellipsis and shows the whole sentence in its
// tip.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/frame/NetLecture.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr int kPanelSlider = 2364;
constexpr int kPanelStatus = 1011;
constexpr int kSliderSteps = 240;  // the panel's slider, whatever the length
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
        // The slider stands where the time says, to one of its steps.
        EXPECT_NEAR(thumb * kLength / kSliderSteps, after, 2 * kLength / kSliderSteps)
            << "the slider at " << thumb << ", the time at " << after;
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

INSTANTIATE_TEST_SUITE_P(Peers, NetSlowLink, testing::ValuesIn(kSlowCases),
                         [](const testing::TestParamInfo<SlowCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
