// Frame steps in the program with the real engine and real input (Play > Go > Right by one
// frame and Left by one frame, by the keyboard), as a user sees them: each step shows a new
// picture in the camera's window (compared pixel by pixel with the one before), the screen's
// 5 pictures a second change with every third, a step back shows again the picture of two steps
// forward, and a paused presentation stays paused (a stopped one stopped), in both codecs.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;
constexpr int kStatus = 1011;  // the control panel's state text

// How many pixels of two looks differ: the test pattern's neighbouring pictures differ mostly in
// the colours of its moving gradient, by a few tens in a channel.
int DifferingPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    return shelltest::DifferingPixels(a, b, 12);
}

std::vector<DWORD> Picture(HWND window) { return ClientPixels(window); }

// A new picture differs in the moving parts of the test pattern: thousands of pixels at the
// size the window shows it. Two looks at one picture agree to the pixel.
constexpr int kNewPicture = 500;
constexpr int kSamePicture = 20;

std::vector<DWORD> SettledPicture(HWND window)
{
    return SettledPixels(window, 12, kSamePicture);
}

struct StepCase {
    const char* name;
    const wchar_t* file;
    bool paused;  // played a moment and paused; else stopped where it opened
};

const StepCase kStepCases[] = {
    {"PausedWmv2", L"sample.wmv", true},
    {"StoppedWmv2", L"sample.wmv", false},
    {"PausedMsVideo1", L"sample-video1.wmv", true},
    {"StoppedMsVideo1", L"sample-video1.wmv", false},
};

class FrameSteps : public testing::TestWithParam<StepCase> {};

TEST_P(FrameSteps, EachStepShowsTheNeighbouringPictureAndKeepsTheState)
{
    const StepCase& c = GetParam();
    ProgramSession s((std::wstring(L"frame-step-") +
                      std::wstring(c.name, c.name + std::string(c.name).size()))
                         .c_str(),
                     Quoted(orvane::test::MediaPath(c.file)), Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened()) << "the presentation opens";
    s.Front();
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    HWND status = ::GetDlgItem(ControlPanel(s.main), kStatus);
    ASSERT_NE(status, nullptr);
    if (c.paused) {
        Press('P', {VK_CONTROL});
        ASSERT_TRUE(WaitTrace(s.run, L"Play from", kStepMs));
        ::Sleep(1500);
        s.Front();
        Press('U', {VK_CONTROL});
        ASSERT_TRUE(WaitTrace(s.run, L"Paused", kStepMs));
        // The trace line is written as the pause is marked; the panel's text follows once the
        // frame's thread has refreshed it, which may answer other messages first.
        WaitFor([&] { return Text(status) == L"Paused playing"; }, kStepMs);
    }
    const std::wstring stateText = Text(status);
    if (c.paused) {
        EXPECT_EQ(stateText, L"Paused playing");
    }
    std::vector<DWORD> cameraBefore = SettledPicture(camera);
    std::vector<DWORD> screenBefore = SettledPicture(screen);
    std::vector<std::vector<DWORD>> cameraAfter;
    std::vector<std::vector<DWORD>> screenAfter;
    int screenChanges = 0;
    // Right, right, right, left: the Go submenu opens on its first item, "To Start"; "Left by
    // one frame" is the third and "Right by one frame" the fourth.
    const int downs[] = {3, 3, 3, 2};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        const size_t done = s.CommandsDone();
        s.MenuKeys('P', {'G'});
        for (int i = 0; i < downs[step]; ++i) {
            ::Sleep(100);
            Press(VK_DOWN);
        }
        Press(VK_RETURN);
        ASSERT_TRUE(s.WaitCommandAfter(done)) << "the step is carried out";
        ASSERT_TRUE(WaitFor([&] { return DifferingPixels(Picture(camera), cameraBefore) >
                                         kNewPicture; },
                            kStepMs))
            << "the camera shows a new picture";
        cameraAfter.push_back(SettledPicture(camera));
        screenAfter.push_back(SettledPicture(screen));
        const int cameraDiffering = DifferingPixels(cameraAfter.back(), cameraBefore);
        EXPECT_GT(cameraDiffering, kNewPicture);
        const int screenDiffering = DifferingPixels(screenAfter.back(), screenBefore);
        std::printf("%s step %d: camera %d pixels differ, screen %d\n", c.name, step + 1,
                    cameraDiffering, screenDiffering);
        EXPECT_TRUE(screenDiffering <= kSamePicture || screenDiffering > kNewPicture)
            << "the screen shows one whole picture: " << screenDiffering;
        screenChanges += screenDiffering > kNewPicture && step < 3 ? 1 : 0;
        EXPECT_EQ(Text(status), stateText) << "the state stays as it was";
        const RECT both = {Rect(camera).left, Rect(camera).top, Rect(screen).right,
                           Rect(screen).bottom};
        Shot((std::wstring(L"frame-step-") +
              std::wstring(c.name, c.name + std::string(c.name).size()) + L"-" +
              std::to_wstring(step + 1) + L".bmp")
                 .c_str(),
             both);
        cameraBefore = cameraAfter.back();
        screenBefore = screenAfter.back();
    }
    // Three steps of a 15-a-second camera from a stopped position pass at least one of the
    // screen's pictures. Paused from playing, the screen may already show the picture after the
    // position (the renderer shows the one it held for its time), and the steps may all lie
    // in that picture's span.
    if (!c.paused) {
        EXPECT_GE(screenChanges, 1);
    }
    // The step back shows the picture of the second step forward again, in both videos.
    const int cameraBack = DifferingPixels(cameraAfter[3], cameraAfter[1]);
    const int screenBack = DifferingPixels(screenAfter[3], screenAfter[1]);
    std::printf("%s step back against step 2: camera %d pixels differ, screen %d\n", c.name,
                cameraBack, screenBack);
    EXPECT_LE(cameraBack, kSamePicture);
    EXPECT_LE(screenBack, kSamePicture);
    if (c.paused) {
        // Playing goes on from the last step.
        s.Front();
        Press('U', {VK_CONTROL});
        EXPECT_TRUE(WaitTrace(s.run, L"Continued", kStepMs));
    }
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    EXPECT_EQ(4u, CountOf(trace, L"Frame step to ")) << "each step moves the presentation";
    const size_t stepsBegin = trace.find(L"PLAY_GO_TORIGHT_FRAME bgn");
    ASSERT_NE(stepsBegin, std::wstring::npos);
    // Up to the end of the steps (the continue, or the close) nothing stops or starts.
    const std::wstring steps =
        trace.substr(stepsBegin, c.paused ? trace.find(L"Continued", stepsBegin) - stepsBegin
                                          : std::wstring::npos);
    EXPECT_EQ(std::wstring::npos, steps.find(L"Stop at")) << "the state is kept";
    EXPECT_EQ(std::wstring::npos, steps.find(L"Play from"));
}

INSTANTIATE_TEST_SUITE_P(Presentations, FrameSteps, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
