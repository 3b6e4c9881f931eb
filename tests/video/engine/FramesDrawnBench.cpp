// Benchmark of pictures left out under Wine (figures only): a frame-numbers recording (25 or 30
// pictures a second, each carrying its number in ten blocks along its top, and a white flash
// one picture long at half past each second) played at normal speed through the engine's graph,
// with the engine's sound renderer as the player has it, into a window at the picture's own size
// at the screen's top left corner, the program waiting for the end as the player's window
// thread does. It prints the pictures the presenter was handed; what the X server showed is read
// from outside by the benchmark's script (scripts/screen-watch.c). With OWN_WATCH a thread of
// the program reads the window's top through Wine's screen too, every 2 ms (Wine reads it back
// from the X server), and notes each picture number it sees: the pictures drawn, against the
// file's, and the flashes among them. A picture missing while the watch looked at least every
// 10 ms between its neighbours was never shown; one missing while the watch itself was late may
// have been shown and gone unseen, and is counted apart.
//   frames_drawn_bench FILE FRAMES FPS [ROUNDS [OWN_WATCH]]   (OWN_WATCH 1: the program's
//   own reading too)
// scripts/bench.d/frames-drawn.sh runs it.
// The engine first: the framework's window headers go before dshow.h's windowsx.h macros.
#include "video/engine/IVideo.h"
#include "video/display/CVmrGdiPresenter.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/engine/BenchReader.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

using enginebench::NowMs;

constexpr int kWidth = 320;
constexpr int kBitRows = 40;
constexpr int kBits = 10;
constexpr DWORD kWatchMs = 2;
// A watch later than this between two looks may have missed a picture that was drawn.
constexpr double kMostWatchGapMs = 10;

// What the watch saw: when each picture number was first and last on the screen, and when it
// looked.
struct Sightings {
    std::mutex lock;
    std::vector<double> first;
    std::vector<double> last;
    std::vector<double> looks;
};

struct Watch {
    HWND window = nullptr;
    int frames = 0;
    Sightings* seen = nullptr;
    std::atomic<bool> stop{false};
};

DWORD WINAPI WatchThread(void* param)
{
    auto* watch = static_cast<Watch*>(param);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kBitRows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    POINT origin{0, 0};
    ClientToScreen(watch->window, &origin);
    while (!watch->stop) {
        BitBlt(memory, 0, 0, kWidth, kBitRows, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const double now = NowMs();
        const auto* pixels = static_cast<const DWORD*>(bits);
        // A block's upper half is white for a set bit, its lower half the opposite.
        const auto light = [pixels](int row, int bit) {
            const DWORD p = pixels[row * kWidth + bit * 32 + 16];
            return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) > 3 * 128;
        };
        int number = 0;
        for (int bit = 0; bit < kBits && number >= 0; ++bit) {
            const bool upper = light(kBitRows / 4, bit);
            number = upper == light(kBitRows * 3 / 4, bit) ? -1 : number | (upper ? 1 << bit : 0);
        }
        {
            std::lock_guard<std::mutex> hold(watch->seen->lock);
            watch->seen->looks.push_back(now);
            if (number >= 0 && number < watch->frames) {
                if (watch->seen->first[number] < 0) {
                    watch->seen->first[number] = now;
                }
                watch->seen->last[number] = now;
            }
        }
        Sleep(kWatchMs);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}

// Whether the watch looked at least every kMostWatchGapMs from `from` to `to`.
bool WatchedThrough(const std::vector<double>& looks, double from, double to)
{
    auto at = std::lower_bound(looks.begin(), looks.end(), from);
    double previous = from;
    for (; at != looks.end() && *at <= to; ++at) {
        if (*at - previous > kMostWatchGapMs) {
            return false;
        }
        previous = *at;
    }
    return to - previous <= kMostWatchGapMs;
}

HWND MakeWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"FramesDrawnBenchWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_TOPMOST, L"FramesDrawnBenchWindow", L"video",
                           WS_POPUP | WS_VISIBLE, 0, 0, kWidth, 240, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Waits for the end of the play as the player's window thread does: woken only by its messages
// (the engine's 100 ms position timer among them), never on a short poll of its own. Under Wine
// a thread that waits for messages sends the process's window drawing to the X server, so a
// poll every few milliseconds would show the pictures more promptly than the player does.
bool WaitPlayEndAsPlayer(ReaderTestInstance& callback, DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(callback.lock);
            if (!callback.playEnds.empty()) {
                return true;
            }
        }
        if (static_cast<LONG>(until - GetTickCount()) <= 0) {
            return false;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
}

// One play from the start to the end; false when it could not play. With ownWatch the
// program reads its window through Wine's screen as well.
bool Round(IQVRVideo* engine, const std::wstring& name, const std::wstring& path, HWND window,
           int frames, int fps, bool ownWatch, ReaderTestInstance& callback)
{
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader =
        enginebench::OpenShown(engine, name, path, main, scan, "frames drawn bench");
    if (reader == nullptr) {
        return false;
    }
    Sightings seen;
    seen.first.assign(static_cast<size_t>(frames), -1);
    seen.last.assign(static_cast<size_t>(frames), -1);
    Watch watch;
    watch.window = window;
    watch.frames = frames;
    watch.seen = &seen;
    HANDLE thread =
        ownWatch ? CreateThread(nullptr, 0, WatchThread, &watch, 0, nullptr) : nullptr;
    callback.Clear();
    CVmrGdiPresenter::TakePresentTimes();
    const double start = NowMs();
    // As the player plays: the engine's own sound renderer (the pitch kept), silent.
    const wchar_t* error = reader->Play(1.0, TRUE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
    if (error != nullptr) {
        std::printf("frames drawn bench: %ls\n", error);
    } else if (!WaitPlayEndAsPlayer(callback, 60000)) {
        std::printf("frames drawn bench: the play did not end\n");
    }
    const double wall = (NowMs() - start) / 1000.0;
    const CVmrGdiPresenter::PresentTimes presented = CVmrGdiPresenter::TakePresentTimes();
    ReaderTestInstance::Pump(200);
    watch.stop = true;
    if (thread != nullptr) {
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
    }
    double at = 0;
    reader->Stop(FALSE, &at);
    engine->ReleaseReader(reader);
    if (error != nullptr) {
        return false;
    }

    int drawn = 0;
    int flashes = 0;
    int flashesDrawn = 0;
    std::vector<int> notDrawn;
    std::vector<int> unseen;  // missing while the watch was late
    double longestGap = 0;
    for (size_t i = 1; i < seen.looks.size(); ++i) {
        longestGap = std::max(longestGap, seen.looks[i] - seen.looks[i - 1]);
    }
    for (int n = 0; n < frames; ++n) {
        const bool flash = n % fps == fps / 2;
        flashes += flash ? 1 : 0;
        if (seen.first[static_cast<size_t>(n)] >= 0) {
            ++drawn;
            flashesDrawn += flash ? 1 : 0;
            continue;
        }
        // Between the last sight of a picture before it and the first of one after it.
        double from = start;
        for (int m = n - 1; m >= 0; --m) {
            if (seen.last[static_cast<size_t>(m)] >= 0) {
                from = seen.last[static_cast<size_t>(m)];
                break;
            }
        }
        double to = NowMs();
        for (int m = n + 1; m < frames; ++m) {
            if (seen.first[static_cast<size_t>(m)] >= 0) {
                to = seen.first[static_cast<size_t>(m)];
                break;
            }
        }
        (WatchedThrough(seen.looks, from, to) ? notDrawn : unseen).push_back(n);
    }
    std::printf("frames_in_file=%d\n", frames);
    std::printf("frames_presented=%lld\n", static_cast<long long>(presented.frames));
    std::printf("play_seconds=%.2f\n", wall);
    if (!ownWatch) {
        return true;
    }
    std::printf("frames_drawn=%d\n", drawn);
    std::printf("flashes_drawn=%d of %d\n", flashesDrawn, flashes);
    std::printf("frames_never_drawn=%zu:", notDrawn.size());
    for (size_t i = 0; i < notDrawn.size() && i < 40; ++i) {
        std::printf(" %d%s", notDrawn[i], notDrawn[i] % fps == fps / 2 ? "(flash)" : "");
    }
    std::printf("\nframes_unseen_by_a_late_watch=%zu\n", unseen.size());
    std::printf("watch_looks_per_second=%.0f longest_gap_ms=%.1f\n",
                static_cast<double>(seen.looks.size()) / wall, longestGap);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("frames_drawn_bench FILE FRAMES FPS [ROUNDS [OWN_WATCH]]\n");
        return 2;
    }
    const std::string file = argv[1];
    const int frames = std::atoi(argv[2]);
    const int fps = std::atoi(argv[3]);
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
    const bool ownWatch = argc > 5 && std::atoi(argv[5]) != 0;
    if (frames <= 0 || frames > (1 << kBits) || fps <= 0 || fps > 120) {
        std::printf("frames drawn bench: FRAMES must lie in 1..%d and FPS in 1..120\n",
                    1 << kBits);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring name(file.begin(), file.end());
    const std::wstring path = orvane::test::MediaPath(name.c_str());
    ReaderTestInstance callback;
    IQVRVideo* engine = IVideo::Create();
    HWND window = MakeWindow();
    engine->SetVideoWindows(window, nullptr);
    int result = 0;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round=%d\n", round);
        if (!Round(engine, name, path, window, frames, fps, ownWatch, callback)) {
            result = 1;
            break;
        }
    }
    engine->Destroy();
    DestroyWindow(window);
    CoUninitialize();
    return result;
}
