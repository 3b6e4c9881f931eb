// Benchmark: from the open request to the first audio block at the engine's level tap, for the
// same presentation from disk (the file reader), from nginx and live from ffmpeg (the network
// reader); prints the median of a few runs each and the ratios to the disk figure, and the
// same to the sound's start (the graph running with its first sound). The tap counts a block
// only while the graph runs, and a network start waits paused for its first samples: when they
// have passed the tap by then, its first block is the next one the reader delivers on time.
//   net_open_bench.exe DISK_PATH NGINX_URL LIVE_URL [RUNS]
#include "player/core/network/InetWMAAsyncReader.h"
#include "player/core/playback/ProgramReaderNeeds.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/playback/VideoReader.h"
#include "player/core/presentation/QVRFile.h"
#include "tests/support/CallbackDouble.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

class TapCallback : public orvane::test::CallbackDouble {
public:
    void OnAudioData(int, const WAVEFORMATEX*, const BYTE*, long) override
    {
        SetEvent(firstAudio);
    }
    // The network graph's run, from the engine's trace.
    void Log(int, const wchar_t* format, ...) override
    {
        if (format == nullptr) {
            return;
        }
        wchar_t text[1000];
        va_list args;
        va_start(args, format);
        _vsnwprintf(text, 999, format, args);
        va_end(args);
        text[999] = L'\0';
        if (std::wcsstr(text, L"NetReceiver: the start plays") != nullptr &&
            startPlays.load() < 0) {
            startPlays = Now();
        }
    }
    CHandle firstAudio{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<double> startPlays{-1};
};

TapCallback g_callback;

// Waits for the event while this thread's messages are dispatched; false at the limit.
bool Pump(HANDLE event, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) {
            return false;
        }
        if (MsgWaitForMultipleObjects(1, &event, FALSE, ms - elapsed, QS_ALLINPUT) ==
            WAIT_OBJECT_0) {
            return true;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
}

// Where an open's time went: to the presentation opened (header read, graph built), to the
// play asked for, and on to the first audio block.
struct Steps {
    double opened = 0;
    double started = 0;
    double sounds = -1;  // the graph runs with its first sound
};

// Milliseconds to the first audio block, or a negative value when it failed.
double FromDisk(const std::wstring& path, Steps* steps)
{
    ResetEvent(g_callback.firstAudio);
    const double start = Now();
    QVRFile file(ProgramReaderNeeds());
    file.SetReaderMode(0);
    if (!file.Open(path.c_str()).empty() || !file.Seek(0).empty()) {
        return -1;
    }
    steps->opened = Now() - start;
    if (!file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0).empty()) {
        return -1;
    }
    steps->started = Now() - start;
    steps->sounds = steps->started;  // the file reader's play runs the graph
    const bool arrived = Pump(g_callback.firstAudio, 30000);
    const double took = Now() - start;
    double position = 0;
    (void)file.Reader()->Stop(&position);
    return arrived ? took : -1;
}

double FromUrl(const std::wstring& url, Steps* steps)
{
    ResetEvent(g_callback.firstAudio);
    g_callback.startPlays = -1;
    const double start = Now();
    auto* reader = new InetWMAAsyncReader(ProgramReaderNeeds());
    double took = -1;
    const INET_NOTIFY_MSG notify{nullptr, 0, 0, 0};
    if (reader->OpenInetURL(url, notify).empty()) {
        const DWORD begin = GetTickCount();
        while (reader->GetThreadState() == kInetThreadRunning && GetTickCount() - begin < 30000) {
            Sleep(5);
        }
        steps->opened = Now() - start;
        const bool fine =
            reader->GetThreadErrorText().empty() && reader->Start(QVRSoundOutput{}, 0.0).empty();
        steps->started = Now() - start;
        if (fine && Pump(g_callback.firstAudio, 30000)) {
            took = Now() - start;
        }
        if (g_callback.startPlays.load() >= 0) {
            steps->sounds = g_callback.startPlays.load() - start;
        }
    }
    (void)reader->Stop();
    reader->Discard();
    return took;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: net_open_bench DISK_PATH NGINX_URL LIVE_URL [RUNS]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::max(1, _wtoi(argv[4])) : 3;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    g_callback.videoSettings = L"";
    SetVideoCallback(&g_callback);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dir(exe);
    dir.erase(dir.rfind(L'\\'));
    const std::wstring error = LoadVideoLibraryFrom(dir + L"\\..\\..\\bin\\QVPVideo.dll");
    if (!error.empty()) {
        std::fwprintf(stderr, L"engine: %ls\n", error.c_str());
        return 1;
    }
    struct Source {
        const wchar_t* name;
        std::wstring where;
        bool disk;
        std::vector<double> ms;
        std::vector<double> opened;
        std::vector<double> started;
        std::vector<double> sounds;
    } sources[] = {{L"disk", argv[1], true, {}},
                   {L"nginx", argv[2], false, {}},
                   {L"ffmpeg live", argv[3], false, {}}};
    for (int run = 0; run < runs; ++run) {
        for (Source& source : sources) {
            Steps steps;
            const double ms =
                source.disk ? FromDisk(source.where, &steps) : FromUrl(source.where, &steps);
            if (ms >= 0) {
                source.ms.push_back(ms);
                source.opened.push_back(steps.opened);
                source.started.push_back(steps.started);
            }
            if (steps.sounds >= 0) {
                source.sounds.push_back(steps.sounds);
            }
            // The live sender restarts after each disconnect.
            Sleep(source.disk ? 0 : 800);
        }
    }
    std::wprintf(L"open to first audio block (median of %i runs):\n", runs);
    const double disk = Median(sources[0].ms);
    for (const Source& source : sources) {
        const double median = Median(source.ms);
        std::wprintf(L"  %-12ls %8.1f ms  (%zu ok)", source.name, median, source.ms.size());
        if (disk > 0 && median > 0 && !source.disk) {
            std::wprintf(L"  x%.2f of disk", median / disk);
        }
        std::wprintf(L"\n      opened at %.1f ms, played from %.1f ms\n",
                     Median(source.opened), Median(source.started));
    }
    std::wprintf(L"open to the sound's start, the graph running (median of %i runs):\n", runs);
    const double diskSounds = Median(sources[0].sounds);
    for (const Source& source : sources) {
        const double median = Median(source.sounds);
        std::wprintf(L"  %-12ls %8.1f ms", source.name, median);
        if (diskSounds > 0 && median > 0 && !source.disk) {
            std::wprintf(L"  x%.2f of disk", median / diskSounds);
        }
        std::wprintf(L"\n");
    }
    UnloadVideoLibrary();
    SetVideoCallback(nullptr);
    CoUninitialize();
    return 0;
}
