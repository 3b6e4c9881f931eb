// Benchmark of the engine's video presenter under Wine (figures only): a presentation played
// at normal speed through the engine's graph into one window of a chosen size, the presenter's
// time per frame (converting, scaling and drawing) and the process's processor time a second.
// Then the colours of the last picture in the window: a picture scaled without smoothing
// shows only the pattern's own colours, a smoothed one thousands more along its edges; a blank
// window gives no figures.
//   video_presenter_bench FILE WIDTH HEIGHT [SECONDS]
// scripts/bench.d/video-presenter.sh runs it on the 720p clip and on the sample's camera.
// The engine first: the framework's window headers go before dshow.h's windowsx.h macros.
#include "video/engine/IVideo.h"
#include "video/display/CVmrGdiPresenter.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/engine/BenchReader.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using enginebench::CpuMs;
using enginebench::NowMs;

HWND MakeWindow(int width, int height)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"PresenterBenchWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"PresenterBenchWindow", L"video", WS_POPUP | WS_VISIBLE, 0, 0,
                           width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The distinct colours of the window's client area on the screen.
size_t Colours(HWND window)
{
    RECT rc{};
    GetClientRect(window, &rc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rc.right;
    info.bmiHeader.biHeight = -rc.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        BitBlt(memory, 0, 0, rc.right, rc.bottom, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + static_cast<size_t>(rc.right) * rc.bottom);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (DWORD& p : pixels) {
        p &= 0xFFFFFF;
    }
    std::sort(pixels.begin(), pixels.end());
    return static_cast<size_t>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("video_presenter_bench FILE WIDTH HEIGHT [SECONDS]\n");
        return 2;
    }
    const std::string file = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const double seconds = argc > 4 ? std::atof(argv[4]) : 10.0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring name(file.begin(), file.end());
    const std::wstring path = orvane::test::MediaPath(name.c_str());
    ReaderTestInstance callback;
    IQVRVideo* engine = IVideo::Create();
    HWND window = MakeWindow(width, height);
    // The camera in the window; a screen video, when there is one, in the engine's hidden one.
    engine->SetVideoWindows(window, nullptr);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader =
        enginebench::OpenShown(engine, name, path, main, scan, "presenter bench");
    if (reader == nullptr) {
        return 1;
    }
    const wchar_t* error = reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
    if (error != nullptr) {
        std::printf("presenter bench: %ls\n", error);
        return 1;
    }
    // The first second starts the graph and fills the buffers: measured from then on.
    ReaderTestInstance::Pump(1000);
    CVmrGdiPresenter::TakePresentTimes();
    const double cpuStart = CpuMs();
    const double start = NowMs();
    ReaderTestInstance::Pump(static_cast<DWORD>(seconds * 1000));
    const CVmrGdiPresenter::PresentTimes times = CVmrGdiPresenter::TakePresentTimes();
    const double cpu = CpuMs() - cpuStart;
    const double wall = NowMs() - start;
    reader->Pause();
    ReaderTestInstance::Pump(300);
    const size_t colours = Colours(window);
    double at = 0;
    reader->Stop(FALSE, &at);
    engine->ReleaseReader(reader);
    engine->Destroy();
    DestroyWindow(window);
    CoUninitialize();
    if (times.frames == 0) {
        std::printf("presenter bench: no frame presented\n");
        return 1;
    }
    // A window left blank (off the screen, or nothing drawn) timed nothing worth a figure.
    if (colours < 2) {
        std::printf("presenter bench: the window shows no picture (%zu colours)\n", colours);
        return 1;
    }
    std::printf("presenter_frames=%lld\n", static_cast<long long>(times.frames));
    std::printf("presenter_enlarged=%lld\n", static_cast<long long>(times.enlarged));
    std::printf("presenter_smoothed=%lld\n", static_cast<long long>(times.smoothed));
    std::printf("presenter_ms_per_frame=%.3f\n", times.ms / static_cast<double>(times.frames));
    if (times.enlarged > 0) {
        std::printf("presenter_ms_per_enlarged_frame=%.3f\n",
                    times.enlargedMs / static_cast<double>(times.enlarged));
    }
    std::printf("process_cpu_per_second=%.3f\n", cpu / wall);
    std::printf("window_colours=%zu\n", colours);
    return 0;
}
