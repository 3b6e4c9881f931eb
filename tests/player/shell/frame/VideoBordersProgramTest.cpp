// The video windows' borders in the program with the real engine: the picture keeps its
// proportions inside its window, and the bands beside it show the border colour (black), not
// an older picture: while playing, while paused, after another window covered them and after
// the frame changed size.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include "player/core/program/PlayerResource.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

struct VideoSize {
    const wchar_t* window;
    int width;
    int height;
};

// The sample's videos: the camera 320x240 in the view, the screen 640x480 in its pane.
const VideoSize kVideos[] = {{L"Camera", 320, 240}, {L"Screen", 640, 480}};

// The bands of the window's client area (screen coordinates) beside the letter-boxed picture,
// two pixels off the picture's edges, which rounding may place either way.
std::vector<RECT> BorderBands(HWND window, int videoWidth, int videoHeight)
{
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    const int cw = client.right;
    const int ch = client.bottom;
    std::vector<RECT> bands;
    if (static_cast<long long>(cw) * videoHeight > static_cast<long long>(ch) * videoWidth) {
        const int pw = static_cast<int>(static_cast<long long>(ch) * videoWidth / videoHeight);
        const int x = (cw - pw) / 2;
        bands.push_back(RECT{0, 0, x - 2, ch});
        bands.push_back(RECT{x + pw + 2, 0, cw, ch});
    } else {
        const int ph = static_cast<int>(static_cast<long long>(cw) * videoHeight / videoWidth);
        const int y = (ch - ph) / 2;
        bands.push_back(RECT{0, 0, cw, y - 2});
        bands.push_back(RECT{0, y + ph + 2, cw, ch});
    }
    std::vector<RECT> shown;
    for (RECT band : bands) {
        if (band.right > band.left && band.bottom > band.top) {
            ::OffsetRect(&band, origin.x, origin.y);
            shown.push_back(band);
        }
    }
    return shown;
}

// The widest of the bands (how much border there is to look at).
int BandWidth(const std::vector<RECT>& bands)
{
    int widest = 0;
    for (const RECT& band : bands) {
        widest = std::max<int>(widest, std::min(band.right - band.left, band.bottom - band.top));
    }
    return widest;
}

// Pixels in the bands that are not the border colour.
int PictureInBands(const std::vector<RECT>& bands)
{
    int count = 0;
    for (const RECT& band : bands) {
        for (DWORD pixel : ScreenPixels(band)) {
            count += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    return count;
}

// A plain window of the test's own over a rectangle of the screen, in a colour no border has.
class Cover {
public:
    explicit Cover(const RECT& area)
    {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = L"BorderTestCover";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        m_window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"BorderTestCover", L"",
                                     WS_POPUP | WS_VISIBLE, area.left, area.top,
                                     area.right - area.left, area.bottom - area.top, nullptr,
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::UpdateWindow(m_window);
    }
    ~Cover() { ::DestroyWindow(m_window); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    HWND Window() const { return m_window; }

private:
    HWND m_window = nullptr;
};

void Pump(DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (::GetTickCount64() < end) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        ::Sleep(20);
    }
}

// Both video windows with their bands; the test looks at the ones with a border to look at.
struct Watched {
    HWND window;
    VideoSize video;
};

std::vector<Watched> WindowsWithBorders(HWND main)
{
    std::vector<Watched> watched;
    for (const VideoSize& video : kVideos) {
        HWND window = ShownVideoWindow(main, video.window);
        if (window != nullptr &&
            BandWidth(BorderBands(window, video.width, video.height)) >= 6) {
            watched.push_back(Watched{window, video});
        }
    }
    return watched;
}

// Waits (bounded) until no band of the windows shows picture; the pixels left otherwise.
int WaitBordersClean(const std::vector<Watched>& watched)
{
    int left = 0;
    WaitFor(
        [&] {
            left = 0;
            for (const Watched& w : watched) {
                left += PictureInBands(BorderBands(w.window, w.video.width, w.video.height));
            }
            return left == 0;
        },
        5000);
    return left;
}

TEST(VideoBorders, BandsBesideThePictureShowTheBorderColourOnly)
{
    ASSERT_TRUE(EngineLibraryThere());
    ProgramSession s(L"video-borders", Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P",
                     Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    // A wide frame: the camera's picture in the view gets bands on its sides, the screen's in
    // its pane bands above and below.
    ::SetWindowPos(s.main, nullptr, 0, 0, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(1500);
    HWND camera = ShownVideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PictureColours(camera) > 4; }, 10000));
    const std::vector<Watched> watched = WindowsWithBorders(s.main);
    ASSERT_FALSE(watched.empty()) << "no video window with room for a border";

    // Playing: the picture changes, the bands stay black.
    EXPECT_EQ(WaitBordersClean(watched), 0) << "playing";
    Shot(L"video-borders-playing.bmp", Rect(s.main));

    // Covered and uncovered while playing, then while paused (no new frame repaints then).
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        if (paused) {
            const size_t done = s.CommandsDone();
            ::PostMessageW(s.main, WM_COMMAND, ID_PLAY_PAUSE, 0);
            s.WaitCommandAfter(done);
            Pump(500);
        }
        {
            const Cover cover(Rect(s.main));
            Pump(700);
        }
        Pump(300);
        EXPECT_EQ(WaitBordersClean(watched), 0) << "after a cover";
    }
    Shot(L"video-borders-paused-uncovered.bmp", Rect(s.main));

    // Another size: the bands move with the picture.
    ::SetWindowPos(s.main, nullptr, 0, 0, 760, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(1500);
    const std::vector<Watched> resized = WindowsWithBorders(s.main);
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(WaitBordersClean(resized), 0) << "after a resize";
    Shot(L"video-borders-resized.bmp", Rect(s.main));
    EXPECT_EQ(0, s.Close());
}

}  // namespace
