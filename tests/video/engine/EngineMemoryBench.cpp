// Memory benchmark of playing a long presentation under Wine (figures only): private bytes
// (committed private memory, walked, as Wine leaves the counter at 0) and working set of this
// process, sampled while a presentation plays with the clock off (as fast as it decodes; the
// sound into a null renderer, both videos shown).
//   video_memory_bench engine FILE [SECONDS]  through the engine's graph, two windows
//   video_memory_bench graph FILE [SECONDS]   a bare filter graph: RenderFile, the sound
//                                             renderer swapped for a null one, Run
//   video_memory_bench cycles FILE [CYCLES]   through the engine's graph in real time, the sound
//                                             into the engine's own renderer: CYCLES times open,
//                                             play 10 s, close; then what the heaps hold
// SECONDS limits the media played (0 or none: all of it). Prints the figures after opening and
// at each tenth of the run's time (with the clock off the media goes by at an even pace), then
// the growth from the first tenth to the end. scripts/bench.d/video-memory.sh runs both modes.
// The cycles print the private bytes and the heaps after each close against before the first
// open, and the heap blocks the closes after the first left behind by size and by the module
// their first word points into (an object's class table names its code).
#include "tests/support/FilterDevice.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/engine/BenchFileCallbacks.h"
#include "tests/video/engine/EngineCycles.h"
#include "tests/video/engine/HeapWalk.h"
#include "tests/video/engine/QuietCallback.h"
#include "video/report/EngineGlobals.h"
#include "video/engine/IVideo.h"
#include "video/reader/IVideoReader.h"

#include <psapi.h>
#include <uuids.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The editing services' Null Renderer (qedit), which mingw's headers do not name.
const CLSID kNullRenderer = {
    0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

using enginebench::CpuMs;
using enginebench::NowMs;
using enginebench::QuietCallback;

struct Memory {
    double privateMB = 0;
    double workingSetMB = 0;
};

Memory Measure()
{
    Memory memory;
    memory.privateMB = enginebench::PrivateMB();
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        memory.workingSetMB = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
    }
    return memory;
}

void Pump(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Samples the memory until the process goes idle (next to no processor time for 3 s: the end
// of the media with the clock off) and prints them at each tenth of the busy time, and, given
// the media's seconds, the pace: near 1x, something paced the graph in real time after all.
void SampleUntilIdle(const Memory& opened, double mediaSeconds)
{
    struct Sample {
        double ms;
        Memory memory;
    };
    std::vector<Sample> samples;
    samples.reserve(4096);
    const double start = NowMs();
    double lastBusy = start;
    double lastCpu = CpuMs();
    while (NowMs() - lastBusy < 3000) {
        Pump(100);
        const double cpu = CpuMs();
        if (cpu - lastCpu > 16) {
            lastBusy = NowMs();
        }
        lastCpu = cpu;
        samples.push_back({NowMs() - start, Measure()});
    }
    const double busy = lastBusy - start;
    std::printf("opened: private %.1f MB, working set %.1f MB\n", opened.privateMB,
                opened.workingSetMB);
    Memory first{};
    Memory last{};
    Memory peak{};
    size_t next = 0;
    for (int tenth = 1; tenth <= 10; ++tenth) {
        const double at = busy * tenth / 10.0;
        while (next + 1 < samples.size() && samples[next].ms < at) {
            ++next;
        }
        if (samples.empty()) {
            break;
        }
        const Memory& m = samples[next].memory;
        std::printf("%3d%% of the run (%6.1f s): private %.1f MB, working set %.1f MB\n",
                    tenth * 10, samples[next].ms / 1000.0, m.privateMB, m.workingSetMB);
        if (tenth == 1) {
            first = m;
        }
        last = m;
    }
    for (const Sample& s : samples) {
        if (s.ms <= busy) {
            peak.privateMB = std::max(peak.privateMB, s.memory.privateMB);
            peak.workingSetMB = std::max(peak.workingSetMB, s.memory.workingSetMB);
        }
    }
    std::printf("run_s=%.1f\n", busy / 1000.0);
    if (mediaSeconds > 0 && busy > 0) {
        std::printf("pace=%.1fx real time\n", mediaSeconds * 1000.0 / busy);
    }
    std::printf("private_after_open_mb=%.1f\n", opened.privateMB);
    std::printf("private_first_tenth_mb=%.1f\n", first.privateMB);
    std::printf("private_end_mb=%.1f\n", last.privateMB);
    std::printf("private_peak_mb=%.1f\n", peak.privateMB);
    std::printf("working_set_end_mb=%.1f\n", last.workingSetMB);
    std::printf("private_growth_after_first_tenth_mb=%.1f\n", last.privateMB - first.privateMB);
}

int RunEngine(const std::wstring& path, double seconds)
{
    QuietCallback callback;
    SetEngineCallback(&callback);
    IQVRVideo* engine = IVideo::Create();
    HWND camera = enginebench::MakeVideoWindow(0);
    HWND screen = enginebench::MakeVideoWindow(340);
    engine->SetVideoWindows(camera, screen);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    main.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
    scan.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
    if (main.file == INVALID_HANDLE_VALUE || scan.file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open %ls\n", path.c_str());
        return 1;
    }
    IQVRVideoReader* reader = engine->CreateReader();
    const wchar_t* error =
        reader->Open(TRUE, path.c_str(), BenchRead, BenchSeek, &main, &scan, nullptr);
    if (error == nullptr) {
        error = reader->ShowVideo(TRUE);
    }
    if (error == nullptr) {
        error = reader->SetReadRange(0, static_cast<LONGLONG>(seconds * 10000000.0));
    }
    IBaseFilter* sound = nullptr;
    if (FAILED(CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&sound)))) {
        std::printf("no null renderer for the sound\n");
        return 1;
    }
    Pump(500);
    const Memory opened = Measure();
    const LONGLONG readAtOpen = main.bytes;
    if (error == nullptr) {
        error = reader->Play(1.0, FALSE,
                             QVRSoundOutput{.device = orvane::test::FilterDevice(sound), .volume = -10000, .mute = TRUE});
    }
    if (error != nullptr) {
        std::printf("engine play failed: %ls\n", error);
        return 1;
    }
    SampleUntilIdle(opened, seconds);
    LARGE_INTEGER size{};
    GetFileSizeEx(main.file, &size);
    const double fileBytes = size.QuadPart > 0 ? static_cast<double>(size.QuadPart) : 1.0;
    std::printf("read %.1f%% of the file's bytes (%.1f%% while opening)\n",
                100.0 * static_cast<double>(main.bytes) / fileBytes,
                100.0 * static_cast<double>(readAtOpen) / fileBytes);
    double at = 0;
    reader->Stop(FALSE, &at);
    engine->ReleaseReader(reader);
    sound->Release();
    engine->Destroy();
    SetEngineCallback(nullptr);
    CloseHandle(main.file);
    CloseHandle(scan.file);
    return 0;
}

// The pin an input pin is fed by (one reference), or null.
IPin* Upstream(IBaseFilter* filter)
{
    IEnumPins* pins = nullptr;
    if (FAILED(filter->EnumPins(&pins))) {
        return nullptr;
    }
    IPin* pin = nullptr;
    IPin* peer = nullptr;
    while (peer == nullptr && pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            FAILED(pin->ConnectedTo(&peer))) {
            peer = nullptr;
        }
        pin->Release();
    }
    pins->Release();
    return peer;
}

int RunGraph(const std::wstring& path, double seconds)
{
    IGraphBuilder* graph = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IGraphBuilder, reinterpret_cast<void**>(&graph)))) {
        std::printf("no filter graph\n");
        return 1;
    }
    HRESULT hr = graph->RenderFile(path.c_str(), nullptr);
    if (FAILED(hr)) {
        std::printf("RenderFile failed: 0x%08lx\n", static_cast<unsigned long>(hr));
        return 1;
    }
    // The sound renderer would pace the graph in real time: a null renderer takes its place.
    IEnumFilters* filters = nullptr;
    graph->EnumFilters(&filters);
    std::vector<IBaseFilter*> sound;
    IBaseFilter* filter = nullptr;
    while (filters->Next(1, &filter, nullptr) == S_OK) {
        IBasicAudio* audio = nullptr;
        if (SUCCEEDED(filter->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio)))) {
            audio->Release();
            sound.push_back(filter);
        } else {
            filter->Release();
        }
    }
    filters->Release();
    for (IBaseFilter* renderer : sound) {
        IPin* feed = Upstream(renderer);
        graph->RemoveFilter(renderer);
        renderer->Release();
        IBaseFilter* null = nullptr;
        if (feed != nullptr &&
            SUCCEEDED(CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IBaseFilter, reinterpret_cast<void**>(&null))) &&
            SUCCEEDED(graph->AddFilter(null, L"Null sound"))) {
            IEnumPins* pins = nullptr;
            IPin* input = nullptr;
            null->EnumPins(&pins);
            pins->Next(1, &input, nullptr);
            pins->Release();
            hr = graph->ConnectDirect(feed, input, nullptr);
            input->Release();
            if (FAILED(hr)) {
                std::printf("cannot connect the null sound renderer: 0x%08lx\n",
                            static_cast<unsigned long>(hr));
            }
        }
        if (null != nullptr) {
            null->Release();
        }
        if (feed != nullptr) {
            feed->Release();
        }
    }
    IMediaFilter* media = nullptr;
    graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&media));
    media->SetSyncSource(nullptr);
    media->Release();
    if (seconds > 0) {
        IMediaSeeking* seeking = nullptr;
        graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
        LONGLONG startAt = 0;
        LONGLONG stopAt = static_cast<LONGLONG>(seconds * 10000000.0);
        seeking->SetPositions(&startAt, AM_SEEKING_AbsolutePositioning, &stopAt,
                              AM_SEEKING_AbsolutePositioning);
        seeking->Release();
    }
    IMediaControl* control = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    control->Pause();
    Pump(500);
    const Memory opened = Measure();
    hr = control->Run();
    if (FAILED(hr)) {
        std::printf("Run failed: 0x%08lx\n", static_cast<unsigned long>(hr));
        return 1;
    }
    SampleUntilIdle(opened, seconds);
    control->Stop();
    control->Release();
    graph->Release();
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::printf("video_memory_bench engine|graph FILE [SECONDS] | cycles FILE [CYCLES]\n");
        return 2;
    }
    const std::wstring mode = argv[1];
    const std::wstring path = argv[2];
    const double seconds = argc > 3 ? _wtof(argv[3]) : 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int rc = 2;
    if (mode == L"engine") {
        rc = RunEngine(path, seconds);
    } else if (mode == L"graph") {
        rc = RunGraph(path, seconds);
    } else if (mode == L"cycles") {
        rc = enginebench::RunCycles(path, argc > 3 ? std::max(1, _wtoi(argv[3])) : 5);
    }
    CoUninitialize();
    return rc;
}
