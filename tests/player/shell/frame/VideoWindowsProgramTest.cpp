// The program's video windows with the real engine and real input, as a user meets them: they
// come back to the front with the frame over another program, the frame takes the focus back
// when full screen ends, the frame's shortcuts work in full screen with its panel shown, an auto-hidden pane slides out over them whole and takes its clicks
// (its pin docks it back), and a paused or stopped picture is drawn again at the new size after
// a splitter drag and after the layout changes (the same picture, not black).
#include "player/core/program/PlayerResource.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

int ColourDistance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The share of grid points (at the same places relative to the windows' sizes) where two
// looks at a window show nearly the same colour.
double SameShare(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    if (a.empty() || a.size() != b.size()) {
        return 0;
    }
    int same = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        same += ColourDistance(a[i], b[i]) < 48 ? 1 : 0;
    }
    return static_cast<double>(same) / static_cast<double>(a.size());
}

// The picture the window shows is the test pattern (many colours), not an empty or covered
// place.
bool ShowsPattern(HWND window) { return window != nullptr && PictureColours(window) > 4; }

bool WaitPattern(HWND window)
{
    return WaitFor([&] { return ShowsPattern(window); }, kStepMs);
}

RECT Union(const RECT& a, const RECT& b)
{
    RECT u{};
    ::UnionRect(&u, &a, &b);
    return u;
}

// The top-level window of the process under a screen point (its root, so a child's point
// counts for the window that holds it).
HWND RootAt(POINT at)
{
    HWND window = ::WindowFromPoint(at);
    return window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void Command(const ProgramSession& s, UINT id) { ::PostMessageW(s.main, WM_COMMAND, id, 0); }

// A session playing the sample with the real engine, its frame in front and both videos shown.
struct Playing {
    explicit Playing(const wchar_t* name, const std::wstring& settings = L"")
        : s(name, Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P", Engine::Real, settings)
    {
    }
    bool Ready()
    {
        if (s.main == nullptr || !s.WaitOpened()) {
            return false;
        }
        s.Front();
        camera = ShownVideoWindow(s.main, L"Camera");
        screen = ShownVideoWindow(s.main, L"Screen");
        return camera != nullptr && screen != nullptr && WaitPattern(camera) &&
               WaitPattern(screen);
    }
    ProgramSession s;
    HWND camera = nullptr;
    HWND screen = nullptr;
};

// ---- another program in front ---------------------------------------------------------------

struct Notepad {
    Notepad()
    {
        STARTUPINFOW start{};
        start.cb = sizeof start;
        wchar_t command[] = L"notepad.exe";
        if (::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &start, &info)) {
            ::CloseHandle(info.hThread);
            WaitFor(
                [&] {
                    window = FirstWindow([&](HWND w) {
                        return ProcessOf(w) == info.dwProcessId && ClassOf(w) == L"Notepad" &&
                               ::IsWindowVisible(w);
                    });
                    return window != nullptr;
                },
                kStepMs);
        }
    }
    ~Notepad()
    {
        if (info.hProcess == nullptr) {
            return;
        }
        if (window != nullptr) {
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
        if (::WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) {
            ::TerminateProcess(info.hProcess, 1);
        }
        ::CloseHandle(info.hProcess);
    }
    PROCESS_INFORMATION info{};
    HWND window = nullptr;
};

// Notepad over both videos, then a click on the frame's caption: the frame comes to the front
// and its video windows with it, over notepad's page.
TEST(VideoWindows, FollowTheFrameToTheFrontOverAnotherProgram)
{
    ASSERT_TRUE(EngineLibraryThere());
    Playing p(L"video-front");
    ASSERT_TRUE(p.Ready());
    Notepad notepad;
    ASSERT_NE(notepad.window, nullptr) << "notepad did not start";
    const RECT videos = Union(Rect(p.camera), Rect(p.screen));
    const RECT frame = Rect(p.s.main);
    ::SetWindowPos(notepad.window, HWND_TOP, videos.left - 20, videos.top - 10,
                   videos.right - videos.left + 40, videos.bottom - videos.top + 20,
                   SWP_SHOWWINDOW);
    // The user brings notepad to the front by its caption.
    const RECT pad = Rect(notepad.window);
    Click(POINT{(pad.left + pad.right) / 2,
                pad.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2});
    const POINT cameraMiddle = Centre(p.camera);
    const POINT screenMiddle = Centre(p.screen);
    ASSERT_TRUE(WaitFor([&] {
        return RootAt(cameraMiddle) == notepad.window && !ShowsPattern(p.camera) &&
               RootAt(screenMiddle) == notepad.window;
    })) << "notepad lies over both videos; colours at the camera: " << PictureColours(p.camera)
        << ", there: " << Narrow(ClassOf(RootAt(cameraMiddle))) << ", at the screen: "
        << Narrow(ClassOf(RootAt(screenMiddle)));

    // The caption's middle, above notepad.
    const POINT caption{(frame.left + frame.right) / 2,
                        frame.top + ::GetSystemMetrics(SM_CYFRAME) +
                            ::GetSystemMetrics(SM_CYCAPTION) / 2};
    ASSERT_NE(RootAt(caption), notepad.window);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == notepad.window; }))
        << "notepad is the active program";
    Click(caption);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == p.s.main; }))
        << "the click brought the frame to the front; in front: "
        << Narrow(ClassOf(::GetForegroundWindow())) << ", under the point: "
        << Narrow(ClassOf(RootAt(caption)));
    EXPECT_TRUE(WaitFor([&] { return RootAt(cameraMiddle) == p.camera; }))
        << "the camera's window is over notepad again; there: "
        << Narrow(ClassOf(RootAt(cameraMiddle))) << " " << Narrow(Caption(RootAt(cameraMiddle)));
    EXPECT_TRUE(WaitFor([&] { return RootAt(screenMiddle) == p.screen; }))
        << "the screen's window is over notepad again";
    EXPECT_TRUE(WaitPattern(p.camera)) << "the camera video shows, not notepad's page";
    EXPECT_TRUE(WaitPattern(p.screen)) << "the screen video shows, not notepad's page";
    // On the screen only: a capture reaching past its edge comes out empty.
    RECT shown = Union(frame, Rect(notepad.window));
    const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&shown, &shown, &screen);
    Shot(ClassicRun() ? L"video-front-over-notepad-classic.bmp" : L"video-front-over-notepad.bmp",
         shown);
    EXPECT_EQ(0, p.s.Close());
}

// ---- full screen ------------------------------------------------------------------------------

// Full screen left by Escape: the frame is the active window again, its caption active and the
// focus inside it, so its keys work at once.
TEST(VideoWindows, LeavingFullScreenGivesTheFrameTheFocusBack)
{
    ASSERT_TRUE(EngineLibraryThere());
    Playing p(L"video-fullscreen");
    ASSERT_TRUE(p.Ready());
    const DWORD process = p.s.ProcessId();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const size_t done = p.s.CommandsDone();
        Command(p.s, ID_VIEW_FULLSCREEN);
        ASSERT_TRUE(p.s.WaitCommandAfter(done));
        HWND full = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (full = FullScreenWindow(process)) != nullptr; }));
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() != p.s.main; }))
            << "the full-screen video takes the front";
        ::Sleep(500);
        Press(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return FullScreenWindow(process) == nullptr; }))
            << "Escape ends full screen";
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == p.s.main; }))
            << "the frame is active again";
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(p.s.main, nullptr), &gui));
        EXPECT_EQ(gui.hwndActive, p.s.main);
        HWND focus = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            focus = FocusIn(p.s.main);
            return focus == p.s.main || ::IsChild(p.s.main, focus);
        })) << "the focus is in the frame, not in a video window; it is in "
            << Narrow(ClassOf(focus)) << " " << Narrow(Caption(focus));
    }
    EXPECT_EQ(0, p.s.Close());
}

// The frame's shortcuts work in full screen, with its control panel hidden and shown (a move
// of the pointer shows it and gives it the keyboard): Ctrl+U pauses and goes on.
TEST(VideoWindows, ShortcutsWorkInFullScreen)
{
    ASSERT_TRUE(EngineLibraryThere());
    Playing p(L"video-fullscreen-keys");
    ASSERT_TRUE(p.Ready());
    const DWORD process = p.s.ProcessId();
    const struct {
        const char* name;
        bool panelShown;
    } cases[] = {{"panel hidden", false}, {"panel shown", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t done = p.s.CommandsDone();
        Command(p.s, ID_VIEW_FULLSCREEN);
        ASSERT_TRUE(p.s.WaitCommandAfter(done));
        HWND full = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (full = FullScreenWindow(process)) != nullptr; }));
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == full; }))
            << "the full-screen video takes the front";
        ASSERT_TRUE(WaitFor([&] {
            const HWND focus = FocusIn(full);
            return focus == full || ::IsChild(full, focus);
        })) << "the full-screen video has the keyboard";
        HWND panel = nullptr;
        if (c.panelShown) {
            // The pointer keeps moving, as a user's hand does: the window takes its first
            // move for the one a new window gets, and a loaded machine can hand it two quick
            // moves as one.
            const RECT screen = Rect(full);
            int step = 0;
            ASSERT_TRUE(WaitFor([&] {
                const int offset = (step++ % 2) * 20;
                MoveTo(POINT{screen.right / 2 + offset, screen.bottom / 2 + offset});
                return (panel = ShownFullScreenPanel(full)) != nullptr;
            })) << "the move shows the panel";
            ASSERT_TRUE(WaitFor([&] {
                const HWND focus = FocusIn(full);
                return focus == panel || ::IsChild(panel, focus);
            })) << "the panel has the keyboard";
        } else {
            ASSERT_EQ(nullptr, ShownFullScreenPanel(full))
                << "the panel stays hidden without a move";
        }
        SettleFocus(c.panelShown ? panel : full);
        const std::wstring trace = p.s.Trace();
        const size_t paused = CountOf(trace, L"Paused");
        const size_t continued = CountOf(trace, L"Continued");
        Press('U', {VK_CONTROL});
        EXPECT_TRUE(WaitCount(p.s.run, L"Paused", paused + 1, kStepMs)) << "Ctrl+U pauses";
        Press('U', {VK_CONTROL});
        EXPECT_TRUE(WaitCount(p.s.run, L"Continued", continued + 1, kStepMs))
            << "Ctrl+U goes on";
        Press(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return FullScreenWindow(process) == nullptr; }));
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == p.s.main; }));
        SettleFocus(p.s.main);
    }
    EXPECT_EQ(0, p.s.Close());
}

// ---- an auto-hidden pane over the videos ----------------------------------------------------

// The caption buttons of a docking container, found by their ink on the caption row between
// the container's top and its pane's window: the rightmost is "close", the next the pin.
std::vector<RECT> CaptionButtons(HWND container, HWND pane)
{
    const RECT box = Rect(container);
    const RECT inner = Rect(pane);
    std::vector<RECT> buttons;
    if (inner.top - box.top < 8) {
        return buttons;
    }
    const RECT row{box.left + (box.right - box.left) / 2, box.top, box.right, inner.top};
    const std::vector<DWORD> pixels = ScreenPixels(row);
    const int w = row.right - row.left;
    const int h = row.bottom - row.top;
    // The caption's own colour: the most common one on the row.
    std::vector<std::pair<DWORD, int>> counts;
    for (DWORD p : pixels) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [p](const auto& c) { return c.first == p; });
        if (it == counts.end()) {
            counts.emplace_back(p, 1);
        } else {
            ++it->second;
        }
    }
    const DWORD back =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    auto inked = [&](int x) {
        for (int y = h / 4; y < h - h / 4; ++y) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x];
            if (ColourDistance(RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF),
                               RGB(back >> 16, (back >> 8) & 0xFF, back & 0xFF)) > 32) {
                return true;
            }
        }
        return false;
    };
    // Glyphs from the right edge leftwards, apart by at least two clean columns.
    int x = w - 3;
    while (x > 0 && buttons.size() < 2) {
        while (x > 0 && !inked(x)) {
            --x;
        }
        const int right = x;
        int clean = 0;
        int left = x;
        while (x > 0 && clean < 3) {
            clean = inked(x) ? 0 : clean + 1;
            if (clean == 0) {
                left = x;
            }
            --x;
        }
        if (right > 0) {
            buttons.push_back(RECT{row.left + left, row.top, row.left + right + 1, row.bottom});
        }
    }
    return buttons;
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The thin strip of the frame's auto-hide panel on its right edge that holds the tabs of the
// panes pinned away there (null when none shows).
HWND AutoHideStrip(HWND main, const RECT& view)
{
    return FirstWindow(
        [&](HWND window) {
            const RECT r = Rect(window);
            const int width = r.right - r.left;
            return ::IsWindowVisible(window) && ::GetParent(window) == main && width > 10 &&
                   width < 40 && r.left >= view.right - 2 && r.bottom - r.top > 100;
        },
        main);
}

// The Bookmarks pane pinned away, then slid out over the videos by a click on its tab: it shows
// whole over the camera video (its list, not the video, at its places), a click on its list
// reaches the list, and its pin docks it back.
TEST(VideoWindows, AutoHiddenPaneSlidesOutOverTheVideosWholeAndPinsBack)
{
    ASSERT_TRUE(EngineLibraryThere());
    Playing p(L"video-autohide");
    ASSERT_TRUE(p.Ready());
    // Paused: the pictures stand still.
    Command(p.s, ID_PLAY_PAUSE);
    ASSERT_TRUE(WaitTrace(p.s.run, L"PLAY_PAUSE end", kStepMs));
    HWND pane = PaneFrame(p.s.main, 1002);
    ASSERT_TRUE(Shown(pane));
    HWND container = ::GetParent(pane);
    std::vector<RECT> buttons = CaptionButtons(container, pane);
    ASSERT_EQ(buttons.size(), 2u) << "close and pin on the pane's caption";
    Click(Middle(buttons[1]));
    ASSERT_TRUE(WaitFor([&] { return !Shown(PaneFrame(p.s.main, 1002)); }))
        << "the pin put the pane away";
    // The videos take the room.
    const RECT view = Rect(p.camera);
    HWND strip = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (strip = AutoHideStrip(p.s.main, Rect(p.screen))) != nullptr; }))
        << "the pane's tab on the frame's right edge";
    ::Sleep(500);

    // Its tab, near the strip's top: the pane slides out over the screen and camera videos.
    const RECT tabs = Rect(strip);
    Click(POINT{(tabs.left + tabs.right) / 2, tabs.top + 40});
    ASSERT_TRUE(WaitFor([&] {
        pane = PaneFrame(p.s.main, 1002);
        return Shown(pane) && Rect(pane).left < Rect(p.screen).right - 40;
    })) << "the pane slid out";
    ::Sleep(800);
    const RECT out = Rect(pane);
    HWND list = BookmarkList(p.s.main);
    ASSERT_NE(list, nullptr);
    Shot(ClassicRun() ? L"video-autohide-out-classic.bmp" : L"video-autohide-out.bmp",
         Rect(p.s.main));
    // A place of the list below its five rows, over a video: the list's own background.
    const RECT listRect = Rect(list);
    RECT videos = Union(Rect(p.camera), Rect(p.screen));
    const POINT empty{(listRect.left + listRect.right) / 2,
                      std::min(listRect.bottom, videos.bottom) - 12};
    ASSERT_TRUE(::PtInRect(&videos, empty)) << "the slid-out list lies over a video";
    ASSERT_GT(empty.y, ListRowRect(list, 4).bottom + 4) << "below the list's rows";
    EXPECT_EQ(::WindowFromPoint(empty), list) << "the list, not a video window, is there";
    HDC screenDc = ::GetDC(nullptr);
    const COLORREF shown = ::GetPixel(screenDc, empty.x, empty.y);
    ::ReleaseDC(nullptr, screenDc);
    EXPECT_LT(ColourDistance(shown, ::GetSysColor(COLOR_WINDOW)), 24)
        << "the list's background shows there, not the video";

    // A click on the second bookmark selects it (the click reaches the list).
    Click(ListRowPoint(list, 1));
    EXPECT_TRUE(WaitFor([&] {
        return ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 1;
    })) << "the click on the list selected its row";

    // Its pin, on the slid-out caption, docks it back.
    container = ::GetParent(pane);
    buttons = CaptionButtons(container, pane);
    ASSERT_EQ(buttons.size(), 2u) << "close and pin on the slid-out caption";
    ASSERT_EQ(RootAt(Middle(buttons[1])), p.s.main) << "the pin is the frame's, not a video's";
    Click(Middle(buttons[1]));
    EXPECT_TRUE(WaitFor([&] {
        pane = PaneFrame(p.s.main, 1002);
        return Shown(pane) && AutoHideStrip(p.s.main, Rect(p.screen)) == nullptr &&
               Rect(pane).left >= Rect(p.screen).right;
    })) << "the pin docked the pane back beside the videos";
    EXPECT_TRUE(WaitPattern(p.camera));
    EXPECT_TRUE(WaitPattern(p.screen));
    (void)view;
    (void)out;
    EXPECT_EQ(0, p.s.Close());
}

// ---- still pictures -------------------------------------------------------------------------

// The grid of the picture a window shows once it stands still (two looks a moment apart agree).
std::vector<COLORREF> StillGrid(HWND window)
{
    std::vector<COLORREF> last;
    std::vector<COLORREF> now;
    WaitFor(
        [&] {
            last = now;
            ::Sleep(150);
            now = PictureGrid(window, 16);
            return ShowsPattern(window) && SameShare(last, now) > 0.98;
        },
        kStepMs);
    return now;
}

// The picture the window shows is the one of the reference grid, whole at the window's size.
bool WaitSamePicture(HWND window, const std::vector<COLORREF>& reference)
{
    return WaitFor([&] { return Shown(window) && SameShare(reference, PictureGrid(window, 16)) > 0.8; },
                   kStepMs);
}

// The same for a video by its name: the window is looked up at each look, the shown one of
// that name (a layout change may show the video in a window made for it).
bool WaitSamePicture(HWND main, const wchar_t* title, const std::vector<COLORREF>& reference)
{
    return WaitFor(
        [&] {
            HWND window = FirstWindow([&](HWND w) {
                return ::GetWindow(w, GW_OWNER) == main && Caption(w) == title && Shown(w);
            });
            return window != nullptr && SameShare(reference, PictureGrid(window, 16)) > 0.8;
        },
        kStepMs);
}

struct StillCase {
    const char* name;
    UINT command;          // what makes the picture stand still
    const wchar_t* shot;   // the pictures' names begin so (-classic in that run)
};

class StillPicture : public testing::TestWithParam<StillCase> {};

// Paused or stopped, the splitter between the videos dragged by the real mouse: both windows
// show their picture again at the new size (what lay at a place relative to the picture lies
// there again, at a grid of points), not the old picture cut off or black; then the screen-only
// and the other layouts show every picture they hold, the camera's enlarged in two of them.
// The grid does not see a picture stretched along the test pattern's bars.
TEST_P(StillPicture, IsDrawnAgainAtEachNewSize)
{
    ASSERT_TRUE(EngineLibraryThere());
    const StillCase& c = GetParam();
    Playing p(c.command == ID_PLAY_PAUSE ? L"video-still-paused" : L"video-still-stopped");
    ASSERT_TRUE(p.Ready());
    size_t done = p.s.CommandsDone();
    Command(p.s, c.command);
    ASSERT_TRUE(p.s.WaitCommandAfter(done));
    const std::vector<COLORREF> camera = StillGrid(p.camera);
    const std::vector<COLORREF> screen = StillGrid(p.screen);
    ASSERT_TRUE(ShowsPattern(p.camera) && ShowsPattern(p.screen)) << "both pictures stay";
    const RECT cam = Rect(p.camera);
    const RECT scr = Rect(p.screen);
    ASSERT_GT(scr.left, cam.right) << "a splitter lies between the videos";
    MoveTo(POINT{(cam.right + scr.left) / 2, (scr.top + scr.bottom) / 2});
    ::Sleep(200);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= 10; ++i) {
        MoveTo(POINT{(cam.right + scr.left) / 2 - 12 * i, (scr.top + scr.bottom) / 2});
    }
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return Rect(p.camera).right <= cam.right - 100; }))
        << "the drag narrowed the camera's window";
    EXPECT_TRUE(WaitSamePicture(p.camera, camera)) << "the camera's picture is scaled, not cut off";
    EXPECT_TRUE(WaitSamePicture(p.screen, screen)) << "the screen's picture is scaled";
    Shot((std::wstring(c.shot) + (ClassicRun() ? L"-drag-classic.bmp" : L"-drag.bmp")).c_str(),
         Rect(p.s.main));

    const struct {
        UINT command;
        bool camera;
        bool screen;
        const wchar_t* name;
        const wchar_t* slug;
    } layouts[] = {
        {ID_VIEW_VIDEO_ONLY_SCREEN, false, true, L"screen only", L"screen-only"},
        {ID_VIEW_VIDEO_CAMERA_LEFT, true, true, L"camera left", L"camera-left"},
        {ID_VIEW_VIDEO_CAMERA_UP, true, true, L"camera up", L"camera-up"},
        {ID_VIEW_VIDEO_ONLY_CAMERA, true, false, L"camera only", L"camera-only"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(Narrow(layout.name));
        done = p.s.CommandsDone();
        Command(p.s, layout.command);
        ASSERT_TRUE(p.s.WaitCommandAfter(done));
        if (layout.camera) {
            EXPECT_TRUE(WaitSamePicture(p.s.main, L"Camera", camera))
                << "the camera's picture, whole";
        }
        if (layout.screen) {
            EXPECT_TRUE(WaitSamePicture(p.s.main, L"Screen", screen))
                << "the screen's picture, whole";
        }
        const std::wstring shot = std::wstring(c.shot) + L"-" + layout.slug;
        Shot((shot + (ClassicRun() ? L"-classic.bmp" : L".bmp")).c_str(), Rect(p.s.main));
    }
    EXPECT_EQ(0, p.s.Close());
}

const StillCase kStillCases[] = {
    {"Paused", ID_PLAY_PAUSE, L"video-still-paused"},
    {"Stopped", ID_PLAY_STOP, L"video-still-stopped"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StillPicture, testing::ValuesIn(kStillCases),
                         [](const testing::TestParamInfo<StillCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
