// The program's pane sizes: the second video's first size (10/16 of the view, at the first
// start and when a layout first docks it on a side), the stored size on the default panes, the
// stored sizes that a layout change applies exactly, the pane limits back in force afterwards,
// splitter drags by the real mouse with the video windows staying over their targets, and the
// opening progress message in the title.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;
constexpr int kViewId = 0xE900;  // the frame's view, the first pane of its client area

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The client rectangle of a window in screen coordinates.
RECT ClientOnScreen(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// Presses the left button at the point, moves by (dx, dy) in ten steps and releases it.
void Drag(POINT from, int dx, int dy)
{
    MoveTo(from);
    ::Sleep(200);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= 10; ++i) {
        MoveTo(POINT{from.x + dx * i / 10, from.y + dy * i / 10});
    }
    ::Sleep(100);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ::Sleep(800);
}

// The number the trace line that starts with the text carries right after it, or -1.
int TracedNumber(const std::wstring& trace, const std::wstring& text)
{
    const size_t at = trace.find(text);
    if (at == std::wstring::npos) {
        return -1;
    }
    return _wtoi(trace.c_str() + at + text.size());
}

struct DefaultSizeCase {
    const char* name;
    int layout;
    bool byHeight;   // layout 2 sizes the pane's height, layout 3 its width
};

const DefaultSizeCase kDefaultSizes[] = {
    {"CameraLeftByWidth", 3, false},
    {"CameraUpByHeight", 2, true},
};

class DefaultSecondVideoSize : public testing::TestWithParam<DefaultSizeCase> {};

// Without a stored window placement the second video takes 10/16 of the view's extent, and the
// camera keeps the rest: at least 6/10 of the second video, never a sliver.
TEST_P(DefaultSecondVideoSize, TakesTenSixteenthsOfTheView)
{
    const DefaultSizeCase& c = GetParam();
    ProgramSession s(L"pane-default", L"", Engine::Fake,
                     L"<VideoViewMode>" + std::to_wstring(c.layout) + L"</VideoViewMode>");
    ASSERT_NE(s.main, nullptr);
    const std::wstring trace = s.Trace();
    const int side = TracedNumber(trace, L"Video pane ");
    const int extent = TracedNumber(trace, L"10/16 of the view's ");
    ASSERT_GT(extent, 0) << "the placement traces the view's extent";
    EXPECT_EQ(side, extent * 10 / 16);

    HWND camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    const RECT cam = Rect(camera);
    const RECT scr = Rect(screen);
    if (c.byHeight) {
        // Docked at the bottom the pane comes out 2 pixels taller than asked (the toolkit's
        // vertical split); the width is exact.
        EXPECT_NEAR(Height(scr), side, 2);
        EXPECT_GE(Height(cam) * 10, Height(scr) * 6) << Height(cam) << " " << Height(scr);
        EXPECT_GE(scr.top, cam.bottom) << "the screen lies below the camera";
    } else {
        EXPECT_EQ(Width(scr), side);
        EXPECT_GE(Width(cam) * 10, Width(scr) * 6) << Width(cam) << " " << Width(scr);
        EXPECT_GE(scr.left, cam.right) << "the screen lies right of the camera";
    }
    // The camera's video window lies exactly over the view.
    HWND view = ::GetDlgItem(s.main, kViewId);
    ASSERT_NE(view, nullptr);
    const RECT target = ClientOnScreen(view);
    EXPECT_TRUE(::EqualRect(&target, &cam));
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Layouts, DefaultSecondVideoSize, testing::ValuesIn(kDefaultSizes),
                         [](const testing::TestParamInfo<DefaultSizeCase>& info) {
                             return std::string(info.param.name);
                         });

// A layout change applies the stored width exactly; the pane limits are back afterwards, so the
// splitter moves freely by the real mouse down to the second video's minimum of 90, with the
// video windows staying over their targets; bookmarks shown at the top take their stored height.
TEST(PaneSizes, StoredSizeExactThenSplitterDragsWithinTheLimits)
{
    ASSERT_TRUE(EngineLibraryThere());
    const std::wstring args = Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P";
    ProgramSession s(L"pane-stored", args, Engine::Real,
                     L"<VideoViewMode>2</VideoViewMode><BMViewMode>0</BMViewMode>"
                     L"<PaneVideoCX>333</PaneVideoCX><PaneBMCY>140</PaneBMCY>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    // Bookmarks hidden, then camera left: the second video docks right at the stored width.
    s.ViewMenu('B', 'H');
    ASSERT_EQ(PaneFrame(s.main, 1002) != nullptr && Shown(PaneFrame(s.main, 1002)), false);
    s.ViewMenu('V', 'L');
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Width(Rect(screen)), 333);

    // The splitter between the camera and the second video, by the real mouse: 100 pixels
    // left widens the second video by as much.
    const RECT cam = Rect(camera);
    const RECT scr = Rect(screen);
    const int gap = scr.left - cam.right;
    ASSERT_GT(gap, 0) << "a splitter lies between the videos";
    Drag(POINT{(cam.right + scr.left) / 2, (scr.top + scr.bottom) / 2}, -100, 0);
    const RECT cam2 = Rect(camera);
    const RECT scr2 = Rect(screen);
    EXPECT_EQ(Width(scr2), Width(scr) + 100);
    EXPECT_EQ(scr2.right, scr.right) << "the frame's right edge holds the second video";
    EXPECT_EQ(scr2.left - cam2.right, gap);
    EXPECT_EQ(cam2.top, cam.top);
    EXPECT_EQ(scr2.top, scr.top);
    RECT target = ClientOnScreen(::GetDlgItem(s.main, kViewId));
    EXPECT_TRUE(::EqualRect(&target, &cam2)) << "the camera's window stays over the view";

    // Far to the right: the second video stops at its minimum width.
    Drag(POINT{(cam2.right + scr2.left) / 2, (scr2.top + scr2.bottom) / 2}, 700, 0);
    const RECT cam3 = Rect(camera);
    const RECT scr3 = Rect(screen);
    EXPECT_EQ(Width(scr3), 90) << "the minimum track size is back in force";
    EXPECT_EQ(scr3.right, scr.right);
    EXPECT_EQ(scr3.left - cam3.right, gap);
    target = ClientOnScreen(::GetDlgItem(s.main, kViewId));
    EXPECT_TRUE(::EqualRect(&target, &cam3));

    // Bookmarks at the top: their stored height, above the videos.
    s.ViewMenu('B', 'T');
    HWND bookmarks = PaneFrame(s.main, 1002);
    ASSERT_NE(bookmarks, nullptr);
    EXPECT_EQ(Height(Rect(bookmarks)), 140);
    EXPECT_LE(Rect(bookmarks).bottom, Rect(camera).top);
    target = ClientOnScreen(::GetDlgItem(s.main, kViewId));
    const RECT cam4 = Rect(camera);
    EXPECT_TRUE(::EqualRect(&target, &cam4));
    EXPECT_EQ(0, s.Close());
    // The relayout stored the dragged width first.
    EXPECT_EQ(s.Setting("PaneVideoCX"), "90");
    EXPECT_EQ(s.Setting("PaneBMCY"), "140");
}

// The second video's size moved by its splitter is stored, with no relayout after it: the
// height in camera up as "PaneVideoCY", the width in camera left as "PaneVideoCX".
struct SplitterCase {
    const char* name;
    int layout;
    bool byHeight;
    const char* setting;
};

const SplitterCase kSplitterCases[] = {
    {"CameraUpHeight", 2, true, "PaneVideoCY"},
    {"CameraLeftWidth", 3, false, "PaneVideoCX"},
};

class SplitterSize : public testing::TestWithParam<SplitterCase> {};

TEST_P(SplitterSize, StoredAfterTheDragWithoutARelayout)
{
    const SplitterCase& c = GetParam();
    ProgramSession s(L"pane-splitter", L"", Engine::Fake,
                     L"<VideoViewMode>" + std::to_wstring(c.layout) + L"</VideoViewMode>");
    ASSERT_NE(s.main, nullptr);
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    const RECT cam = Rect(camera);
    const RECT scr = Rect(screen);
    const int before = c.byHeight ? Height(scr) : Width(scr);
    if (c.byHeight) {
        ASSERT_GT(scr.top, cam.bottom) << "a splitter lies between the videos";
        Drag(POINT{(scr.left + scr.right) / 2, (cam.bottom + scr.top) / 2}, 0, -60);
    } else {
        ASSERT_GT(scr.left, cam.right) << "a splitter lies between the videos";
        Drag(POINT{(cam.right + scr.left) / 2, (scr.top + scr.bottom) / 2}, -60, 0);
    }
    const RECT dragged = Rect(screen);
    const int after = c.byHeight ? Height(dragged) : Width(dragged);
    ASSERT_EQ(after, before + 60) << "the splitter moved";
    EXPECT_EQ(0, s.Close());
    const std::string stored = s.Setting(c.setting);
    ASSERT_NE(stored, "") << c.setting << " stored";
    std::printf("%s: %d pixels after the drag, stored <%s>%s</%s>\n", c.name, after, c.setting,
                stored.c_str(), c.setting);
    EXPECT_NEAR(std::atoi(stored.c_str()), after, 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SplitterSize, testing::ValuesIn(kSplitterCases),
                         [](const testing::TestParamInfo<SplitterCase>& info) {
                             return std::string(info.param.name);
                         });

// Camera up chosen by the View menu the first time (nothing stored for that side): the screen
// takes 10/16 of the height the camera had, as the first start splits, not a 90-pixel strip
// under it; a pane shown later leaves it so, and the height goes to the settings.
TEST(PaneSizes, CameraUpTheFirstTimeTakesTenSixteenthsOfTheView)
{
    ProgramSession s(L"pane-first-up", L"", Engine::Fake,
                     L"<WndStates><MainWnd><WndPls>1280,1024,m,0,0,960,768</WndPls></MainWnd>"
                     L"<BMWnd><Cols>30,69,60</Cols></BMWnd></WndStates>");
    ASSERT_NE(s.main, nullptr);
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    const int viewHeight = Height(Rect(camera));
    s.ViewMenu('V', 'U');
    camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    const RECT cam = Rect(camera);
    const RECT scr = Rect(screen);
    std::printf("camera up the first time: camera %d, screen %d of the view's %d\n", Height(cam),
                Height(scr), viewHeight);
    EXPECT_GE(scr.top, cam.bottom) << "the screen lies below the camera";
    // Docked at the bottom the pane comes out 2 pixels taller than asked.
    EXPECT_NEAR(Height(scr), viewHeight * 10 / 16, 2);
    EXPECT_GE(Height(cam) * 10, Height(scr) * 5) << "the camera keeps the rest";

    // The bookmarks hidden and shown again: the split stays.
    const int split = Height(scr);
    s.ViewMenu('B', 'H');
    s.ViewMenu('B', 'R');
    EXPECT_NEAR(Height(Rect(ShownVideoWindow(s.main, L"Screen"))), split, 2);
    EXPECT_EQ(0, s.Close());
    const std::string stored = s.Setting("PaneVideoCY");
    std::printf("stored <PaneVideoCY>%s</PaneVideoCY>\n", stored.c_str());
    EXPECT_NEAR(std::atoi(stored.c_str()), split, 2);
    const std::string text = s.SettingsText();
    const size_t record = text.find("<BMWnd>");
    const size_t at = record == std::string::npos ? record : text.find("<Cols>", record);
    const std::string columns =
        at == std::string::npos ? "" : text.substr(at + 6, text.find('<', at + 6) - at - 6);
    std::printf("stored bookmark <Cols>%s</Cols>\n", columns.c_str());
    EXPECT_EQ(columns, "30,69,60") << "the layout changes set no column width";
}

// No docking layout stored, or a damaged one refused: the panes are the default ones, and the
// stored size of the second video's side is given to them, not the size they were made with.
struct DefaultPanesCase {
    const char* name;
    const wchar_t* layout;  // the "CQ_DockingLayouts" member, or none
};

const DefaultPanesCase kDefaultPanes[] = {
    {"NoneStored", L""},
    // Read, then refused whole: more objects than a layout may hold.
    {"Refused",
     L"<CQ_DockingLayouts><el><Name>Main</Name><Descr><layout><Summary><Panes>99999</Panes>"
     L"<TopContainer>4</TopContainer><Client>7</Client></Summary></layout></Descr></el>"
     L"</CQ_DockingLayouts>"},
};

class DefaultPanes : public testing::TestWithParam<DefaultPanesCase> {};

TEST_P(DefaultPanes, TakeTheStoredSecondVideoSize)
{
    const DefaultPanesCase& c = GetParam();
    ProgramSession s(L"pane-default-stored", L"", Engine::Fake,
                     std::wstring(L"<VideoViewMode>2</VideoViewMode><PaneVideoCY>250</PaneVideoCY>"
                                  L"<WndStates><MainWnd><WndPls>1280,1024,m,0,0,960,768</WndPls>"
                                  L"</MainWnd></WndStates>") +
                         c.layout);
    ASSERT_NE(s.main, nullptr);
    EXPECT_NE(s.Trace().find(L"Docking layout: none stored or refused"), std::wstring::npos);
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    const RECT cam = Rect(camera);
    const RECT scr = Rect(screen);
    std::printf("%s: camera %dx%d, screen %dx%d\n", c.name, Width(cam), Height(cam), Width(scr),
                Height(scr));
    EXPECT_NEAR(Height(scr), 250, 2);
    EXPECT_GE(scr.top, cam.bottom);
    EXPECT_NEAR(Width(scr), Width(cam), 6) << "the screen spans the camera's width";
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("PaneVideoCY"), "250");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DefaultPanes, testing::ValuesIn(kDefaultPanes),
                         [](const testing::TestParamInfo<DefaultPanesCase>& info) {
                             return std::string(info.param.name);
                         });

// The opening progress (WM_APP+9, tenths of a percent, all ones for none) in the title.
struct ProgressCase {
    WPARAM value;
    const wchar_t* shown;   // in the title; null: no percentage at all
};

const ProgressCase kProgress[] = {
    {1234, L"123.4%"},
    {0, L"0.0%"},
    {5, L"0.5%"},
    {1000, L"100.0%"},
    {0xFFFFFFFEu, L"429496729.4%"},  // read unsigned, never negative
    {0xFFFFFFFFu, nullptr},
    {static_cast<WPARAM>(-1), nullptr},  // the 32 bits the sender posts are all that count
};

TEST(PostedMessages, OpeningProgressValuesInTheTitle)
{
    ProgramSession s(L"progress", L"", Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    wchar_t first[256] = {};
    ::GetWindowTextW(s.main, first, 256);
    const std::wstring plain = first;
    ASSERT_FALSE(plain.empty());
    for (const ProgressCase& c : kProgress) {
        SCOPED_TRACE(c.value);
        ::SendMessageW(s.main, WM_APP + 9, c.value, 0);
        // The frame takes the document's new title when it next goes idle.
        std::wstring text;
        for (int i = 0; i < 40; ++i) {
            wchar_t title[256] = {};
            ::GetWindowTextW(s.main, title, 256);
            text = title;
            const bool percent = text.find(L'%') != std::wstring::npos;
            if (c.shown != nullptr ? text.find(c.shown) != std::wstring::npos
                                   : !percent && text == plain) {
                break;
            }
            ::Sleep(50);
        }
        const std::string shown(text.begin(), text.end());
        if (c.shown != nullptr) {
            EXPECT_NE(text.find(c.shown), std::wstring::npos) << shown;
        } else {
            EXPECT_EQ(text, plain) << shown << " (no progress: the document's own title)";
        }
    }
    EXPECT_EQ(0, s.Close());
}

}  // namespace
