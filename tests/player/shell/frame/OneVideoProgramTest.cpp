// Presentations with one video, as users record them (the camera alone, the screen alone), in the
// program with the real engine: the one video fills the whole video area in every layout and in
// full screen (the picture's pixels on the screen, not only the windows' places), in the window
// named for its stream with the control panel's label to match, and the next presentation with
// two videos comes back in the layout the user chose meanwhile.
#include "player/core/program/PlayerResource.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

RECT Union(const RECT& a, const RECT& b)
{
    RECT u{};
    ::UnionRect(&u, &a, &b);
    return u;
}

// The frame's video windows that show now, by name ("Camera", "Screen").
std::vector<HWND> ShownVideos(HWND main)
{
    std::vector<HWND> shown;
    for (const wchar_t* name : {L"Camera", L"Screen"}) {
        HWND window = VideoWindow(main, name);
        if (Shown(window)) {
            shown.push_back(window);
        }
    }
    return shown;
}

// Where the picture lies in a rectangle of the screen: the box around every pixel that is not
// black (the letter-box bands and an empty window are black).
RECT PictureBox(const RECT& area)
{
    const std::vector<DWORD> pixels = ScreenPixels(area);
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x];
            const int brightest =
                std::max({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                          static_cast<int>(p & 0xFF)});
            if (brightest > 40) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    if (box.right <= box.left) {
        return RECT{};
    }
    ::OffsetRect(&box, area.left, area.top);
    return box;
}

// The 4:3 picture fills the area as a letter-boxed picture does: as wide or as high as the area,
// centred, within a few pixels (the picture's own dark edges may lie inside its box).
bool FillsArea(const RECT& picture, const RECT& area, std::string* why)
{
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    const int fitW = std::min(w, h * 4 / 3);
    const int fitH = std::min(h, w * 3 / 4);
    const int pw = picture.right - picture.left;
    const int ph = picture.bottom - picture.top;
    const int dx = (picture.left + picture.right) / 2 - (area.left + area.right) / 2;
    const int dy = (picture.top + picture.bottom) / 2 - (area.top + area.bottom) / 2;
    *why = "picture " + std::to_string(pw) + "x" + std::to_string(ph) + " off the centre by " +
           std::to_string(dx) + "," + std::to_string(dy) + " in an area of " + std::to_string(w) +
           "x" + std::to_string(h) + " (a picture of " + std::to_string(fitW) + "x" +
           std::to_string(fitH) + " fits it)";
    return pw >= fitW * 9 / 10 && ph >= fitH * 9 / 10 && std::abs(dx) <= w / 20 &&
           std::abs(dy) <= h / 20;
}

struct OneVideoCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* label;  // the control panel's video formats
    const wchar_t* shot;
};

void PrintTo(const OneVideoCase& c, std::ostream* out) { *out << c.name; }

class OneVideo : public testing::TestWithParam<OneVideoCase> {};

// The picture of the one video fills the whole video area, in its window (named by its stream),
// and no other video window shows; the label names it.
void ExpectFilled(const ProgramSession& s, const OneVideoCase& c, const std::wstring& shot)
{
    HWND shown = nullptr;
    std::vector<HWND> windows;
    // The area is every video window that shows: the view, and the second pane if it opened.
    RECT area{};
    RECT picture{};
    std::string why;
    const bool filled = WaitFor(
        [&] {
            windows = ShownVideos(s.main);
            if (windows.empty()) {
                return false;
            }
            area = Rect(windows[0]);
            for (HWND window : windows) {
                area = Union(area, Rect(window));
            }
            picture = PictureBox(area);
            return FillsArea(picture, area, &why);
        },
        kStepMs);
    Shot((shot + L".bmp").c_str(), Rect(s.main));
    EXPECT_TRUE(filled) << why;
    ASSERT_EQ(windows.size(), 1u) << "one video window shows, not an empty one beside it";
    shown = windows[0];
    EXPECT_EQ(Caption(shown), L"Camera") << "the video numbered 2 is the camera";
    EXPECT_EQ(Text(::GetDlgItem(ControlPanel(s.main), 1010)), c.label);
}

TEST_P(OneVideo, FillsTheVideoAreaInEveryLayoutAndTheNextTwoComeInTheLayoutChosen)
{
    ASSERT_TRUE(EngineLibraryThere());
    const OneVideoCase& c = GetParam();
    ProgramSession s(c.shot, Quoted(orvane::test::MediaPath(c.file)), Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    s.Front();
    const std::wstring shot = c.shot;

    // A new user's layout, camera left and screen right, then the others; camera up last.
    ExpectFilled(s, c, shot + L"-camera-left");
    const struct {
        UINT command;
        const wchar_t* slug;
    } layouts[] = {
        {ID_VIEW_VIDEO_ONLY_SCREEN, L"-screen-only"},
        {ID_VIEW_VIDEO_ONLY_CAMERA, L"-camera-only"},
        {ID_VIEW_VIDEO_CAMERA_UP, L"-camera-up"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(Narrow(layout.slug));
        const size_t done = s.CommandsDone();
        ::PostMessageW(s.main, WM_COMMAND, layout.command, 0);
        ASSERT_TRUE(s.WaitCommandAfter(done));
        ExpectFilled(s, c, shot + layout.slug);
    }

    // Full screen: the one picture over the whole screen; Escape brings the frame back alike.
    const DWORD process = s.ProcessId();
    size_t done = s.CommandsDone();
    ::PostMessageW(s.main, WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
    ASSERT_TRUE(s.WaitCommandAfter(done));
    HWND full = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (full = FullScreenWindow(process)) != nullptr; }));
    const RECT screen = Rect(full);
    std::string why;
    EXPECT_TRUE(WaitFor([&] { return FillsArea(PictureBox(screen), screen, &why); }, kStepMs))
        << why;
    Shot((shot + L"-full-screen.bmp").c_str(), screen);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == full; }));
    ::Sleep(500);
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return FullScreenWindow(process) == nullptr; }));
    ExpectFilled(s, c, shot + L"-after-full-screen");

    // The sample, two videos, handed over as a second copy started from the shell would: both
    // show in the layout chosen last, the camera above the screen.
    const PlayerRun second = PrepareRun((shot + L"-handover").c_str(), Engine::Fake);
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    EXPECT_EQ(WaitPlayer(StartPlayer(second, L"/InPlayer " + Quoted(sample)), kProgramStartMs),
              0);
    ASSERT_TRUE(WaitCount(s.run, L"File chars:", 2, kProgramStartMs));
    HWND camera = nullptr;
    HWND screenVideo = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            camera = VideoWindow(s.main, L"Camera");
            screenVideo = VideoWindow(s.main, L"Screen");
            return Shown(camera) && Shown(screenVideo) && PictureColours(camera) > 4 &&
                   PictureColours(screenVideo) > 4;
        },
        kStepMs))
        << "both videos of the sample show";
    EXPECT_GE(Rect(screenVideo).top, Rect(camera).bottom) << "the camera above the screen";
    Shot((shot + L"-then-two-videos.bmp").c_str(), Rect(s.main));
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("VideoViewMode"), "2") << "the layout chosen is kept";
}

const OneVideoCase kOneVideoCases[] = {
    {"CameraOnly", L"one-video.wmv", L"Camera: 320x240, 15 fps; Screen: -", L"one-video-camera"},
    {"ScreenOnly", L"screen-only.wmv", L"Camera: 1024x768, 2 fps; Screen: -",
     L"one-video-screen"},
};

INSTANTIATE_TEST_SUITE_P(Recordings, OneVideo, testing::ValuesIn(kOneVideoCases),
                         [](const testing::TestParamInfo<OneVideoCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
