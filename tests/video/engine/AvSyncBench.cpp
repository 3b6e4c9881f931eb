// Benchmark of picture against sound under Wine (figures only): the flash-and-click recording
// played at normal speed through the engine's graph, with the engine's sound renderer (or
// with ORVANE_BENCH_RENDERER=system the system's DirectSound renderer), into a window. For each flash and click:
// - the flash is drawn: a thread watches the window's middle on the screen and notes the
//   moment it turns light;
// - the click is played: the sound device's client, into which DirectSound mixes the renderer's
//   buffer, is watched (its GetBuffer and ReleaseBuffer, patched in this process only), and the
//   click's first sample goes to the device when the mixed part holding it is released;
//   "device output" adds what the device still held then (a real device plays that first).
// Both moments are read on the graph's clock. The file's own distance between the two (the
// encoders' delays, as ffmpeg decodes them: flash-click.times) is taken off, so 0 is a picture
// exactly with its sound and a positive offset a picture behind it. With each flash, the
// position the engine reports at that moment (what the player's counter shows) less the
// flash picture's time. Clicks the sound renderer skipped or played twice show as fewer or
// more clicks than flashes; a click of the file none of whose sound reached the device within
// half a second of its time is counted lost. The worst reading is the one furthest outside
// 45 ms behind to 125 ms ahead.
// Between the two, DirectSound's buffer (the renderer writes into it, the mixer reads it to the
// device): when each click is written, how far the buffer's play position moves a second, what
// DirectSound asked of the device, how often the device was found empty and the longest wait
// between two hand-overs; each lost click is told by where it was last seen.
// ORVANE_BENCH_NO_WATCH=1 leaves the screen alone and measures the sound only. Each play, once
// begun, leaves the file av-sync-playing in the current folder (a script stalls the sound
// server from that moment).
// The sound as the renderer gets it (its input watched the same way): each click's time stamp
// less its time in the file (0 when the chain before the renderer stamps it right), each click
// handed to the device less its time stamp on the stream's time (what the renderer adds), how
// long before its time stamp each sample arrives (the lead; samples that came after their time
// are counted), and the samples whose stamp does not start where the one before stopped.
//   av_sync_bench FILE [ROUNDS]
// scripts/bench.d/av-sync.sh runs it.
// The engine first: the framework's window headers go before dshow.h's windowsx.h macros.
#include "video/engine/IVideo.h"
#include "video/reader/IVideoReader.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "tests/support/FilterDevice.h"
#include "tests/video/audio/SoundBufferPatch.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"
#include "tests/video/splitter/TestFileCallbacks.h"

#include <audioclient.h>
#include <dsound.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
#include <ks.h>
#include <ksmedia.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using enginebench::NowMs;

// How far a picture may be drawn behind and ahead of its sound.
constexpr double kMostBehindMs = 45;
constexpr double kMostAheadMs = 125;

// ---- the graph's clock, read from any thread

std::mutex g_clockLock;
IReferenceClock* g_clock = nullptr;  // the running graph's, held

// The graph's clock in ms, and the counter's at the same moment when asked.
double GraphMs(double* counterMs = nullptr)
{
    // The clock is read outside the lock: a renderer's clock may be asked while the renderer
    // writes its buffer, whose watch reads the clock too.
    CComPtr<IReferenceClock> clock;
    {
        std::lock_guard<std::mutex> hold(g_clockLock);
        clock = g_clock;
    }
    REFERENCE_TIME now = 0;
    if (counterMs != nullptr) {
        *counterMs = NowMs();
    }
    if (clock == nullptr || FAILED(clock->GetTime(&now))) {
        return -1;
    }
    return static_cast<double>(now) / 10000.0;
}

// ---- the sound as the device gets it

// The process's sound device client, as DirectSound mixes into it: its format (from Initialize)
// and the buffer it is filling (from GetBuffer); every instance shares the driver's tables.
using InitializeFn = HRESULT(STDMETHODCALLTYPE*)(IAudioClient*, AUDCLNT_SHAREMODE, DWORD,
                                                 REFERENCE_TIME, REFERENCE_TIME,
                                                 const WAVEFORMATEX*, LPCGUID);
using GetBufferFn = HRESULT(STDMETHODCALLTYPE*)(IAudioRenderClient*, UINT32, BYTE**);
using ReleaseBufferFn = HRESULT(STDMETHODCALLTYPE*)(IAudioRenderClient*, UINT32, DWORD);
InitializeFn g_initialize = nullptr;
GetBufferFn g_getBuffer = nullptr;
ReleaseBufferFn g_releaseBuffer = nullptr;

std::mutex g_soundLock;
bool g_floatSamples = false;
int g_bits = 16;
int g_channels = 2;
double g_rate = 44100;
thread_local BYTE* t_filling = nullptr;
IAudioClient* g_client = nullptr;  // DirectSound's, not held: it lives while the device plays
std::vector<double> g_heard;  // the same moments plus what the device still held before them
std::vector<double> g_clicks;  // graph ms at which each click's first sample went to the device
// Frames handed to the device while the graph's clock ran, and the clock's first and last
// readings at a hand-over: a device that takes sound faster than real time (ALSA's null
// device) shows a pace above 1, and then every other figure is meaningless.
double g_framesHanded = 0;
double g_firstHandMs = -1;
double g_lastHandMs = -1;
double g_firstHandRealMs = -1;  // the same on the wall clock
double g_lastHandRealMs = -1;
// What DirectSound asked of the device (its buffer and period), and how the device fared:
// hand-overs that found it holding nothing (it had run dry and played silence), the sound it
// lacked by the clock, and the longest wait between two hand-overs (the mixer's wake-ups).
double g_askedBufferMs = -1;
double g_askedPeriodMs = -1;
int g_handOvers = 0;
int g_dryHandOvers = 0;
double g_dryMs = 0;
double g_longestGapMs = 0;
double g_lastReleaseMs = -1;
double g_heldAfterMs = 0;  // what the device held after the last hand-over
bool g_inClick = false;  // the last samples handed over were loud
int g_quietRun = 0;  // quiet samples since the last loud one

HRESULT STDMETHODCALLTYPE HookInitialize(IAudioClient* client, AUDCLNT_SHAREMODE mode,
                                         DWORD flags, REFERENCE_TIME duration,
                                         REFERENCE_TIME period, const WAVEFORMATEX* format,
                                         LPCGUID session)
{
    const HRESULT hr = g_initialize(client, mode, flags, duration, period, format, session);
    if (SUCCEEDED(hr) && format != nullptr) {
        std::lock_guard<std::mutex> hold(g_soundLock);
        bool isFloat = format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
        if (format->wFormatTag == WAVE_FORMAT_EXTENSIBLE && format->cbSize >= 22) {
            const auto* extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(format);
            isFloat = extensible->SubFormat == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT;
        }
        g_floatSamples = isFloat;
        g_bits = format->wBitsPerSample;
        g_channels = format->nChannels;
        g_rate = format->nSamplesPerSec;
        g_client = client;
        g_askedBufferMs = static_cast<double>(duration) / 10000.0;
        g_askedPeriodMs = static_cast<double>(period) / 10000.0;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE HookGetBuffer(IAudioRenderClient* client, UINT32 frames, BYTE** data)
{
    const HRESULT hr = g_getBuffer(client, frames, data);
    t_filling = SUCCEEDED(hr) && data != nullptr ? *data : nullptr;
    return hr;
}

// A click begins where a loud sample follows a quiet stretch (a tone crosses zero now and then).
HRESULT STDMETHODCALLTYPE HookReleaseBuffer(IAudioRenderClient* client, UINT32 frames,
                                            DWORD flags)
{
    if (t_filling != nullptr && frames > 0) {
        const double clock = GraphMs();
        const double real = NowMs();
        std::lock_guard<std::mutex> hold(g_soundLock);
        UINT32 queued = 0;
        if (g_client != nullptr) {
            g_client->GetCurrentPadding(&queued);
        }
        const bool silent = (flags & AUDCLNT_BUFFERFLAGS_SILENT) != 0;
        if (clock >= 0 && g_lastReleaseMs >= 0) {
            const double gap = clock - g_lastReleaseMs;
            g_longestGapMs = std::max(g_longestGapMs, gap);
            g_dryHandOvers += queued == 0 ? 1 : 0;
            g_dryMs += std::max(0.0, gap - g_heldAfterMs);
        }
        if (clock >= 0) {
            ++g_handOvers;
            g_lastReleaseMs = clock;
            g_heldAfterMs = 1000.0 * (queued + frames) / g_rate;
            g_framesHanded += frames;
            g_firstHandMs = g_firstHandMs < 0 ? clock : g_firstHandMs;
            g_lastHandMs = clock;
            g_firstHandRealMs = g_firstHandRealMs < 0 ? real : g_firstHandRealMs;
            g_lastHandRealMs = real;
        }
        for (UINT32 f = 0; f < frames; ++f) {
            double value = 0;
            if (!silent && g_floatSamples && g_bits == 32) {
                value = reinterpret_cast<const float*>(t_filling)[f * g_channels];
            } else if (!silent && g_bits == 16) {
                value = reinterpret_cast<const short*>(t_filling)[f * g_channels] / 32768.0;
            } else if (!silent && g_bits == 32) {
                value = reinterpret_cast<const int*>(t_filling)[f * g_channels] / 2147483648.0;
            }
            const bool loud = std::fabs(value) > 0.1;
            if (loud && !g_inClick && clock >= 0) {
                g_clicks.push_back(clock + 1000.0 * f / g_rate);
                g_heard.push_back(clock + 1000.0 * (f + queued) / g_rate);
            }
            g_quietRun = loud ? 0 : g_quietRun + 1;
            g_inClick = loud || (g_inClick && g_quietRun < 64);
        }
    }
    t_filling = nullptr;
    return g_releaseBuffer(client, frames, flags);
}

// Hooks the device client's Initialize, GetBuffer and ReleaseBuffer for the whole process,
// through a client of our own on the default output.
bool HookSoundDevice()
{
    CComPtr<IMMDeviceEnumerator> devices;
    CComPtr<IMMDevice> device;
    CComPtr<IAudioClient> client;
    CComPtr<IAudioRenderClient> render;
    WAVEFORMATEX* format = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&devices))) ||
        FAILED(devices->GetDefaultAudioEndpoint(eRender, eMultimedia, &device)) ||
        FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_INPROC_SERVER, nullptr,
                                reinterpret_cast<void**>(&client))) ||
        FAILED(client->GetMixFormat(&format))) {
        return false;
    }
    const HRESULT hr = client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, 1000000, 0, format,
                                          nullptr);
    CoTaskMemFree(format);
    if (FAILED(hr) || FAILED(client->GetService(__uuidof(IAudioRenderClient),
                                                reinterpret_cast<void**>(&render)))) {
        return false;
    }
    // IAudioClient: Initialize is the 4th entry; IAudioRenderClient: GetBuffer the 4th,
    // ReleaseBuffer the 5th.
    return soundtest::PatchEntry(client.p, 3, &HookInitialize, &g_initialize) &&
           soundtest::PatchEntry(render.p, 3, &HookGetBuffer, &g_getBuffer) &&
           soundtest::PatchEntry(render.p, 4, &HookReleaseBuffer, &g_releaseBuffer);
}

// ---- the sound as DirectSound's buffer gets it

// The renderer writes the sound into a DirectSound buffer; every secondary buffer shares one
// table, so Unlock is watched through a buffer of our own, and each click's first sample is
// noted on the graph's clock as it is written.
using UnlockFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, void*, DWORD, void*, DWORD);
UnlockFn g_unlock = nullptr;
std::mutex g_bufferLock;
std::vector<double> g_written;  // graph ms at which each click was written into the buffer
bool g_writtenLoud = false;
int g_writtenQuiet = 0;
// How far the buffer's play position moved (it may wrap once between two writes) against the
// wall clock: DirectSound moves it as it mixes, so it moving faster than the sound handed to
// the device means sound passed over unmixed.
double g_bufferMs = 0;
DWORD g_lastPlay = 0;
double g_playMovedMs = 0;
double g_firstWriteRealMs = -1;
double g_lastWriteRealMs = -1;

void ScanWritten(const void* data, DWORD bytes, int channels, double clock)
{
    const auto* samples = static_cast<const short*>(data);
    const DWORD frames = data != nullptr ? bytes / (2 * channels) : 0;
    for (DWORD f = 0; f < frames; ++f) {
        const bool loud = std::abs(samples[f * channels]) > 3276;
        if (loud && !g_writtenLoud) {
            g_written.push_back(clock);
        }
        g_writtenQuiet = loud ? 0 : g_writtenQuiet + 1;
        g_writtenLoud = loud || (g_writtenLoud && g_writtenQuiet < 64);
    }
}

HRESULT STDMETHODCALLTYPE HookUnlock(IDirectSoundBuffer* buffer, void* first, DWORD firstBytes,
                                     void* second, DWORD secondBytes)
{
    WAVEFORMATEX format{};
    DWORD size = 0;
    if (SUCCEEDED(buffer->GetFormat(&format, sizeof(format), &size)) &&
        format.wBitsPerSample == 16 && format.nChannels > 0) {
        const double clock = GraphMs();
        const double real = NowMs();
        DSBCAPS caps{};
        caps.dwSize = sizeof(caps);
        DWORD play = 0;
        DWORD write = 0;
        std::lock_guard<std::mutex> hold(g_bufferLock);
        if (clock >= 0 && SUCCEEDED(buffer->GetCaps(&caps)) && caps.dwBufferBytes > 0 &&
            SUCCEEDED(buffer->GetCurrentPosition(&play, &write))) {
            const double bytesPerMs = format.nAvgBytesPerSec / 1000.0;
            g_bufferMs = caps.dwBufferBytes / bytesPerMs;
            if (g_firstWriteRealMs >= 0) {
                g_playMovedMs += ((play + caps.dwBufferBytes - g_lastPlay) % caps.dwBufferBytes) /
                                 bytesPerMs;
            } else {
                g_firstWriteRealMs = real;
            }
            g_lastWriteRealMs = real;
            g_lastPlay = play;
        }
        if (clock >= 0) {
            ScanWritten(first, firstBytes, format.nChannels, clock);
            ScanWritten(second, secondBytes, format.nChannels, clock);
        }
    }
    return g_unlock(buffer, first, firstBytes, second, secondBytes);
}

// Hooks IDirectSoundBuffer::Unlock (20th entry) through a buffer of our own, kept until the
// end so that the library stays loaded.
IDirectSound8* g_ownSound = nullptr;
IDirectSoundBuffer* g_ownBuffer = nullptr;

bool HookSoundBuffer(HWND window)
{
    if (!soundtest::MakeProbeBuffer(window, &g_ownSound, &g_ownBuffer)) {
        return false;
    }
    return soundtest::PatchEntry(g_ownBuffer, 19, &HookUnlock, &g_unlock);
}

// ---- the sound as the renderer gets it

// The system's filters share one table per interface: the sound renderer's input and its
// filter are watched through the entries a renderer made at start-up has, and only audio
// samples are kept.
using ReceiveFn = HRESULT(STDMETHODCALLTYPE*)(IMemInputPin*, IMediaSample*);
using RunFn = HRESULT(STDMETHODCALLTYPE*)(IBaseFilter*, REFERENCE_TIME);
ReceiveFn g_receive = nullptr;
RunFn g_run = nullptr;

struct Arrival {
    double startMs;  // the sample's stamp
    double stopMs;
    double streamMs;  // the stream time as it arrived
    double clickMs;  // the stamp of a click's first sample in it, or -1
};

std::mutex g_arrivalLock;
std::vector<Arrival> g_arrivals;
double g_runStartMs = -1;  // the start the graph gave its filters, on its clock
double g_runCallMs = -1;  // when it gave it
bool g_arrivalLoud = false;
int g_arrivalQuiet = 0;

HRESULT STDMETHODCALLTYPE HookRun(IBaseFilter* filter, REFERENCE_TIME start)
{
    const double now = GraphMs();
    {
        std::lock_guard<std::mutex> hold(g_arrivalLock);
        g_runStartMs = static_cast<double>(start) / 10000.0;
        g_runCallMs = now;
    }
    return g_run(filter, start);
}

HRESULT STDMETHODCALLTYPE HookReceive(IMemInputPin* input, IMediaSample* sample)
{
    CComPtr<IPin> pin;
    AM_MEDIA_TYPE type{};
    bool audio = false;
    int channels = 2;
    double rate = 44100;
    if (SUCCEEDED(input->QueryInterface(IID_IPin, reinterpret_cast<void**>(&pin))) &&
        SUCCEEDED(pin->ConnectionMediaType(&type))) {
        audio = type.majortype == MEDIATYPE_Audio && type.pbFormat != nullptr &&
                type.cbFormat >= sizeof(WAVEFORMATEX);
        if (audio) {
            const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
            audio = wave->wBitsPerSample == 16;
            channels = wave->nChannels;
            rate = wave->nSamplesPerSec;
        }
        CoTaskMemFree(type.pbFormat);
        if (type.pUnk != nullptr) {
            type.pUnk->Release();
        }
    }
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    BYTE* data = nullptr;
    if (audio && SUCCEEDED(sample->GetTime(&start, &stop)) &&
        SUCCEEDED(sample->GetPointer(&data))) {
        const double clock = GraphMs();
        std::lock_guard<std::mutex> hold(g_arrivalLock);
        Arrival arrival{start / 10000.0, stop / 10000.0,
                        clock >= 0 && g_runStartMs >= 0 ? clock - g_runStartMs : -1, -1};
        const long frames = sample->GetActualDataLength() / (2 * channels);
        for (long f = 0; f < frames; ++f) {
            const bool loud = std::abs(reinterpret_cast<const short*>(data)[f * channels]) > 3276;
            if (loud && !g_arrivalLoud && arrival.clickMs < 0) {
                arrival.clickMs = arrival.startMs + 1000.0 * f / rate;
            }
            g_arrivalQuiet = loud ? 0 : g_arrivalQuiet + 1;
            g_arrivalLoud = loud || (g_arrivalLoud && g_arrivalQuiet < 64);
        }
        g_arrivals.push_back(arrival);
    }
    return g_receive(input, sample);
}

// Which renderer plays the sound: the engine's own (the default), or with
// ORVANE_BENCH_RENDERER=system the system's DirectSound renderer, as the engine had before.
bool SystemRenderer()
{
    const char* chosen = std::getenv("ORVANE_BENCH_RENDERER");
    return chosen != nullptr && std::string(chosen) == "system";
}

// A renderer of the kind chosen; null when none can be made.
IBaseFilter* MakeRenderer()
{
    IBaseFilter* renderer = nullptr;
    if (SystemRenderer()) {
        if (FAILED(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IBaseFilter, reinterpret_cast<void**>(&renderer)))) {
            return nullptr;
        }
        return renderer;
    }
    HRESULT hr = S_OK;
    return static_cast<IBaseFilter*>(CSoundDeviceRenderer::Create(nullptr, &hr));
}

// Hooks IMemInputPin::Receive (7th entry) and IMediaFilter::Run (7th) through a renderer of
// the chosen kind.
bool HookSoundRenderer()
{
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(MakeRenderer());
    CComPtr<IEnumPins> pins;
    CComPtr<IPin> pin;
    CComPtr<IMemInputPin> input;
    if (renderer == nullptr || FAILED(renderer->EnumPins(&pins)) ||
        pins->Next(1, &pin, nullptr) != S_OK ||
        FAILED(pin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input)))) {
        return false;
    }
    return soundtest::PatchEntry(input.p, 6, &HookReceive, &g_receive) &&
           soundtest::PatchEntry(renderer.p, 6, &HookRun, &g_run);
}

// ---- the flash on the screen

struct Flash {
    double graphMs;
    double position;  // the engine's position at that moment, seconds
};

std::atomic<bool> g_watching{false};
std::mutex g_flashLock;
std::vector<Flash> g_flashes;

struct WatchArgs {
    POINT point;
    IVideoReader* reader;
};

DWORD WINAPI WatchFlashes(void* parameter)
{
    const auto* args = static_cast<const WatchArgs*>(parameter);
    HDC screen = GetDC(nullptr);
    bool light = false;
    // Without the watch (ORVANE_BENCH_NO_WATCH=1) only the sound is measured: its screen reads
    // do not load the machine then.
    const bool unwatched = std::getenv("ORVANE_BENCH_NO_WATCH") != nullptr;
    while (g_watching) {
        if (unwatched) {
            Sleep(10);
            continue;
        }
        const COLORREF colour = GetPixel(screen, args->point.x, args->point.y);
        const bool now = colour != CLR_INVALID && GetGValue(colour) > 128;
        if (now && !light) {
            double counter = 0;
            const double clock = GraphMs(&counter);
            double position = -1;
            args->reader->GetPositionSeconds(&position);
            std::lock_guard<std::mutex> hold(g_flashLock);
            g_flashes.push_back(Flash{clock, position});

        }
        light = now;
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    return 0;
}

// ---- figures

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Print(const char* name, const std::vector<double>& values)
{
    if (values.empty()) {
        std::printf("%s=none\n", name);
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%s_median_ms=%.1f\n%s_min_ms=%.1f\n%s_max_ms=%.1f\n%s_count=%zu\n", name,
                Median(values), name, *low, name, *high, name, values.size());
}

// How far a flash drawn at graph ms `drawn` lies behind the click of its period (the nearest
// once the file's own gap is added); none when no click lies within half a period.
void PairWithClick(double drawn, const std::vector<double>& clicks, double gap, double period,
                   std::vector<double>* offsets)
{
    double best = 1e18;
    for (double click : clicks) {
        const double offset = drawn - (click + gap);
        if (std::fabs(offset) < std::fabs(best)) {
            best = offset;
        }
    }
    if (std::fabs(best) < period * 500.0) {
        offsets->push_back(best);
    }
}

// Where a click due at `due` ms of the stream went: into the renderer (its samples' stamp and
// how long before their time they came) and into DirectSound's buffer (how long before its
// time it was written). The caller holds the sound's lock.
std::string WhereLost(double due, double period)
{
    char text[200];
    std::string where;
    {
        std::lock_guard<std::mutex> hold(g_arrivalLock);
        const Arrival* found = nullptr;
        for (const Arrival& a : g_arrivals) {
            if (a.clickMs >= 0 && std::fabs(a.clickMs - due) < period * 500.0) {
                found = &a;
            }
        }
        if (found == nullptr) {
            where = "never reached the renderer";
        } else {
            std::snprintf(text, sizeof(text), "reached the renderer %.0f ms before its time",
                          found->startMs - found->streamMs);
            where = text;
        }
    }
    std::lock_guard<std::mutex> hold(g_bufferLock);
    double best = 1e18;
    for (double w : g_written) {
        const double stream = w - g_runStartMs;
        if (stream > due - 2 * period * 1000.0 && stream < due + period * 500.0 &&
            std::fabs(stream - due) < std::fabs(best - due)) {
            best = stream;
        }
    }
    if (best > 1e17) {
        where += ", never written into DirectSound's buffer";
    } else {
        std::snprintf(text, sizeof(text), ", written into DirectSound's buffer %.0f ms before",
                      due - best);
        where += text;
    }
    return where;
}

HWND MakeWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"AvSyncBenchWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_TOPMOST, L"AvSyncBenchWindow", L"video", WS_POPUP | WS_VISIBLE,
                           0, 0, 320, 240, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// The first flash's and click's times in the file, as ffmpeg decodes them, and their period.
struct FileTimes {
    double flash = -1;
    double click = -1;
    double period = 1;
};

FileTimes ReadTimes(const std::wstring& media)
{
    FileTimes times;
    std::ifstream in(std::string(media.begin(), media.end()));
    std::string word;
    double value = 0;
    while (in >> word >> value) {
        if (word == "flash") {
            times.flash = value;
        } else if (word == "click") {
            times.click = value;
        } else if (word == "period") {
            times.period = value;
        }
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("av_sync_bench FILE [ROUNDS]\n");
        return 2;
    }
    const std::string file = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring name(file.begin(), file.end());
    const std::wstring path = orvane::test::MediaPath(name.c_str());
    std::wstring timesName = name.substr(0, name.rfind(L'.')) + L".times";
    std::string timesUnix = std::getenv("ORVANE_MEDIA") ? std::getenv("ORVANE_MEDIA") : ".";
    timesUnix += "/" + std::string(timesName.begin(), timesName.end());
    const FileTimes times = ReadTimes(std::wstring(timesUnix.begin(), timesUnix.end()));
    if (times.flash < 0 || times.click < 0) {
        std::printf("av sync bench: no flash and click times beside %s\n", file.c_str());
        return 1;
    }
    HWND window = MakeWindow();
    std::printf("sound renderer: %s\n", SystemRenderer() ? "the system's DirectSound renderer"
                                                           : "the engine's own");
    if (!HookSoundDevice() || !HookSoundRenderer() || !HookSoundBuffer(window)) {
        std::printf("av sync bench: no sound device to watch\n");
        return 1;
    }
    ReaderTestInstance callback;
    IQVRVideo* engine = IVideo::Create();
    engine->SetVideoWindows(window, nullptr);
    std::vector<double> offsets;  // picture behind sound, ms
    std::vector<double> heardOffsets;  // the same against the device's output
    std::vector<double> counters;  // counter ahead of the picture, ms
    std::vector<double> stampOffsets;  // a click's stamp less its time in the file, ms
    std::vector<double> handoverOffsets;  // a click handed over less its stamp, stream ms
    std::vector<double> leads;  // how long before its stamp a sound sample arrived, ms
    int clicksExpected = 0;
    int clicksLost = 0;  // clicks of the file that never reached the device
    for (int round = 0; round < rounds; ++round) {
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        if (!main.OpenFile(path) || !scan.OpenFile(path)) {
            std::printf("cannot open %ls (make bench writes it)\n", path.c_str());
            return 1;
        }
        IQVRVideoReader* reader = engine->CreateReader();
        const wchar_t* error = reader->Open(FALSE, name.c_str(), TestRead, TestSeek, &main,
                                            &scan, nullptr);
        if (error == nullptr) {
            error = reader->ShowVideo(TRUE);
        }
        if (error == nullptr) {
            error = reader->SetReadRange(0, 0);
        }
        auto* inside = static_cast<IVideoReader*>(reader);
        {
            CComPtr<IMediaFilter> filter;
            std::lock_guard<std::mutex> hold(g_clockLock);
            if (error == nullptr && inside->Graph() != nullptr &&
                SUCCEEDED(inside->Graph()->QueryInterface(
                    IID_IMediaFilter, reinterpret_cast<void**>(&filter)))) {
                filter->GetSyncSource(&g_clock);
            }
        }
        {
            std::lock_guard<std::mutex> hold(g_soundLock);
            g_clicks.clear();
            g_heard.clear();
            g_inClick = false;
            g_quietRun = 0;
            g_framesHanded = 0;
            g_firstHandMs = -1;
            g_lastHandMs = -1;
            g_firstHandRealMs = -1;
            g_lastHandRealMs = -1;
            g_handOvers = 0;
            g_dryHandOvers = 0;
            g_dryMs = 0;
            g_longestGapMs = 0;
            g_lastReleaseMs = -1;
            g_heldAfterMs = 0;
        }
        {
            std::lock_guard<std::mutex> hold(g_bufferLock);
            g_written.clear();
            g_writtenLoud = false;
            g_writtenQuiet = 0;
            g_playMovedMs = 0;
            g_firstWriteRealMs = -1;
            g_lastWriteRealMs = -1;
        }
        {
            std::lock_guard<std::mutex> hold(g_flashLock);
            g_flashes.clear();
        }
        {
            std::lock_guard<std::mutex> hold(g_arrivalLock);
            g_arrivals.clear();
            g_runStartMs = -1;
            g_arrivalLoud = false;
            g_arrivalQuiet = 0;
        }
        WatchArgs args{{160, 120}, inside};
        ClientToScreen(window, &args.point);
        g_watching = true;
        HANDLE watcher = CreateThread(nullptr, 0, WatchFlashes, &args, 0, nullptr);
        if (error == nullptr) {
            // The engine makes its own renderer when given none.
            CComPtr<IBaseFilter> renderer;
            if (SystemRenderer()) {
                renderer.Attach(MakeRenderer());
            }
            error = reader->Play(1.0, FALSE, QVRSoundOutput{.device = orvane::test::FilterDevice(renderer)});
        }
        if (error != nullptr) {
            std::printf("av sync bench: %ls\n", error);
            return 1;
        }
        // The play has begun: a script that stalls the sound server waits for this mark.
        std::ofstream("av-sync-playing") << round + 1 << "\n";
        // The clock is the sound renderer's, chosen as the graph started.
        {
            CComPtr<IMediaFilter> filter;
            std::lock_guard<std::mutex> hold(g_clockLock);
            if (g_clock != nullptr) {
                g_clock->Release();
                g_clock = nullptr;
            }
            if (SUCCEEDED(inside->Graph()->QueryInterface(IID_IMediaFilter,
                                                          reinterpret_cast<void**>(&filter)))) {
                filter->GetSyncSource(&g_clock);
            }
        }
        callback.WaitPlayEnd(60000);
        double playEnd = 0;
        {
            std::lock_guard<std::mutex> hold(callback.lock);
            playEnd = callback.playEnds.empty() ? 0 : callback.playEnds.back();
        }
        callback.Clear();
        g_watching = false;
        WaitForSingleObject(watcher, INFINITE);
        CloseHandle(watcher);
        double at = 0;
        reader->Stop(FALSE, &at);
        engine->ReleaseReader(reader);
        {
            std::lock_guard<std::mutex> hold(g_clockLock);
            if (g_clock != nullptr) {
                g_clock->Release();
                g_clock = nullptr;
            }
        }
        // Pair each flash with the click of the same period: flash k is at flash + k periods.
        std::lock_guard<std::mutex> holdSound(g_soundLock);
        std::lock_guard<std::mutex> holdFlash(g_flashLock);
        if (g_clicks.empty() || g_flashes.empty()) {
            std::printf("av sync bench: round %d saw %zu clicks and %zu flashes\n", round + 1,
                        g_clicks.size(), g_flashes.size());
        }
        const double gap = (times.flash - times.click) * 1000.0;
        const size_t offsetsBefore = offsets.size();
        for (const Flash& flash : g_flashes) {
            PairWithClick(flash.graphMs, g_clicks, gap, times.period, &offsets);
            PairWithClick(flash.graphMs, g_heard, gap, times.period, &heardOffsets);
            if (flash.position >= 0) {
                // The flash shown is the one whose time is nearest below the position.
                const double k = std::round((flash.position - times.flash) / times.period);
                const double shown = times.flash + k * times.period;
                counters.push_back((flash.position - shown) * 1000.0);
            }
        }
        // Every click of the file played to its end should reach the device once, within half a
        // period of its stamp on the stream's time.
        int expected = 0;
        int lost = 0;
        for (int k = 0; (times.click + k * times.period) < playEnd; ++k) {
            ++expected;
            const double due = (times.click + k * times.period) * 1000.0;
            const bool handed = std::any_of(g_clicks.begin(), g_clicks.end(), [&](double c) {
                return std::fabs(c - g_runStartMs - due) < times.period * 500.0;
            });
            if (!handed) {
                ++lost;
                std::printf("  click lost: due at %.0f ms of the stream; %s\n", due,
                            WhereLost(due, times.period).c_str());
            }
        }
        clicksExpected += expected;
        clicksLost += lost;
        std::printf("round %d: %zu flashes, %zu clicks, %d of the file's %d clicks lost\n",
                    round + 1, g_flashes.size(), g_clicks.size(), lost, expected);
        std::printf("  picture behind sound, flash by flash:");
        for (size_t i = offsetsBefore; i < offsets.size(); ++i) {
            std::printf(" %.0f", offsets[i]);
        }
        std::printf("\n");
        {
            std::lock_guard<std::mutex> holdBuffer(g_bufferLock);
            std::printf("  %zu clicks written into DirectSound's buffer; DirectSound asked the "
                        "device for %.0f ms (period %.0f ms); the device ran dry before %d of %d "
                        "hand-overs and lacked about %.0f ms of sound; longest wait between two "
                        "hand-overs %.0f ms\n",
                        g_written.size(), g_askedBufferMs, g_askedPeriodMs, g_dryHandOvers,
                        g_handOvers, g_dryMs, g_longestGapMs);
            if (g_lastWriteRealMs > g_firstWriteRealMs) {
                std::printf("  DirectSound's play position in the renderer's %.0f ms buffer moved "
                            "%.2f s a second\n",
                            g_bufferMs, g_playMovedMs / (g_lastWriteRealMs - g_firstWriteRealMs));
            }
        }
        if (g_lastHandMs > g_firstHandMs) {
            std::printf("  the device took %.2f s of sound a second of the clock\n",
                        g_framesHanded / g_rate / ((g_lastHandMs - g_firstHandMs) / 1000.0));
            std::printf("  the graph's clock ran %.2f s a second of the wall clock\n",
                        (g_lastHandMs - g_firstHandMs) / (g_lastHandRealMs - g_firstHandRealMs));
        }
        std::lock_guard<std::mutex> holdArrivals(g_arrivalLock);
        double previousStop = -1;
        int breaks = 0;
        int late = 0;  // sound samples that reached the renderer after their time
        for (const Arrival& a : g_arrivals) {
            if (a.clickMs >= 0) {
                const double k = std::round((a.clickMs / 1000.0 - times.click) / times.period);
                stampOffsets.push_back(a.clickMs - (times.click + k * times.period) * 1000.0);
            }
            if (a.streamMs >= 0) {
                leads.push_back(a.startMs - a.streamMs);
                late += a.startMs < a.streamMs ? 1 : 0;
            }
            if (previousStop >= 0 && std::fabs(a.startMs - previousStop) > 0.05) {
                ++breaks;
                if (breaks <= 5) {
                    std::printf("  stamp break: %.3f after %.3f ms\n", a.startMs, previousStop);
                }
            }
            previousStop = a.stopMs;
        }
        std::printf("  %zu sound samples, %d breaks, %d after their time; the run given a start "
                    "%.1f ms ahead\n",
                    g_arrivals.size(), breaks, late, g_runStartMs - g_runCallMs);
        std::printf("  handover less stamp:");
        for (double handed : g_clicks) {
            const double stream = handed - g_runStartMs;
            double best = 1e18;
            for (const Arrival& a : g_arrivals) {
                if (a.clickMs >= 0 && std::fabs(stream - a.clickMs) < std::fabs(best)) {
                    best = stream - a.clickMs;
                }
            }
            if (std::fabs(best) < times.period * 500.0) {
                handoverOffsets.push_back(best);
                std::printf(" %.1f", best);
            }
        }
        std::printf("\n");
    }
    engine->Destroy();
    g_ownBuffer->Release();
    g_ownSound->Release();
    DestroyWindow(window);
    CoUninitialize();
    Print("picture_behind_sound", offsets);
    Print("picture_behind_device_output", heardOffsets);
    Print("counter_ahead_of_picture", counters);
    Print("sound_stamp_behind_file", stampOffsets);
    Print("handover_behind_stamp", handoverOffsets);
    Print("sound_lead", leads);
    // The target: a picture at most 45 ms behind its sound and 125 ms ahead of it.
    int outside = 0;
    double worst = 0;
    double worstExcess = -1e18;
    for (double v : offsets) {
        const double excess = v > 0 ? v - kMostBehindMs : -v - kMostAheadMs;
        outside += excess > 0 ? 1 : 0;
        if (excess > worstExcess) {
            worstExcess = excess;
            worst = v;
        }
    }
    std::printf("picture_worst_ms=%.1f\npicture_outside_target=%d of %zu (%.0f ms behind to %.0f "
                "ms ahead)\nclicks_lost=%d of %d\n",
                worst, outside, offsets.size(), kMostBehindMs, kMostAheadMs, clicksLost,
                clicksExpected);
    std::printf("picture_behind_sound_all_ms=");
    for (double v : offsets) {
        std::printf(" %.1f", v);
    }
    std::printf("\ncounter_ahead_of_picture_all_ms=");
    for (double v : counters) {
        std::printf(" %.1f", v);
    }
    std::printf("\n");
    return 0;
}
