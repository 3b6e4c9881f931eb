// Benchmark of video decoding through the engine's graph under Wine (figures only): the
// 10-minute two-video presentation played with the clock off into two windows, its sound
// into a null renderer (a sound device would pace the graph), from Play to the end-of-play
// notice. scripts/bench.d/video-decode.sh sets it against native ffmpeg.
// The first argument takes stages out to break the time down (a bench option only):
//   shown        the engine's graph as it plays (the default)
//   null         each video renderer replaced by a null sink on the same link type
//   null-planar  the same, the decoder's link made again with its first (planar) type
#include "video/engine/IVideo.h"
#include "video/reader/IVideoReader.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "platform/base/CComPtr.h"
#include "tests/support/FilterDevice.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"
#include "tests/video/splitter/TestFileCallbacks.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

// The editing services' Null Renderer (qedit), which mingw's headers do not name.
const CLSID kNullRenderer = {
    0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

using enginebench::CpuMs;
using enginebench::NowMs;

// The filter a pin belongs to (one reference), or null.
IBaseFilter* OwnerOf(IPin* pin)
{
    PIN_INFO info{};
    if (pin == nullptr || FAILED(pin->QueryPinInfo(&info))) {
        return nullptr;
    }
    return info.pFilter;
}

// The filter's first pin of the direction (one reference), or null.
IPin* PinOf(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    CComPtr<IEnumPins> pins;
    if (filter == nullptr || FAILED(filter->EnumPins(&pins))) {
        return nullptr;
    }
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_INPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) {
            return pin.Detach();
        }
        pin.Release();
    }
    return nullptr;
}

IPin* PeerOf(IPin* pin)
{
    IPin* peer = nullptr;
    return pin != nullptr && SUCCEEDED(pin->ConnectedTo(&peer)) ? peer : nullptr;
}

// Replaces the renderer at the end of the stream's chain (pin -> decoder -> gate -> renderer)
// by a null sink. With `planar` the decoder's output is connected afresh, so that it takes its
// first type instead of the one the renderer chose.
bool ReplaceRenderer(IGraphBuilder* graph, IPin* streamPin, bool planar)
{
    CComPtr<IPin> decoderIn;
    decoderIn.Attach(PeerOf(streamPin));
    CComPtr<IBaseFilter> decoder;
    decoder.Attach(OwnerOf(decoderIn));
    CComPtr<IPin> decoderOut;
    decoderOut.Attach(PinOf(decoder, PINDIR_OUTPUT));
    CComPtr<IPin> gateIn;
    gateIn.Attach(PeerOf(decoderOut));
    CComPtr<IBaseFilter> gate;
    gate.Attach(OwnerOf(gateIn));
    CComPtr<IPin> gateOut;
    gateOut.Attach(PinOf(gate, PINDIR_OUTPUT));
    if (!gateOut) {
        return false;
    }
    CComPtr<IPin> rendererIn;
    rendererIn.Attach(PeerOf(gateOut));
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(OwnerOf(rendererIn));
    if (!renderer) {
        return false;
    }
    graph->Disconnect(gateOut);
    graph->Disconnect(rendererIn);
    graph->RemoveFilter(renderer);
    if (planar) {
        graph->Disconnect(decoderOut);
        graph->Disconnect(gateIn);
        if (FAILED(graph->ConnectDirect(decoderOut, gateIn, nullptr))) {
            return false;
        }
    }
    CComPtr<IBaseFilter> sink;
    if (FAILED(CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&sink))) ||
        FAILED(graph->AddFilter(sink, L"Null video sink"))) {
        return false;
    }
    CComPtr<IPin> sinkIn;
    sinkIn.Attach(PinOf(sink, PINDIR_INPUT));
    if (!sinkIn || FAILED(graph->ConnectDirect(gateOut, sinkIn, nullptr))) {
        return false;
    }
    AM_MEDIA_TYPE type{};
    if (SUCCEEDED(sinkIn->ConnectionMediaType(&type))) {
        const BITMAPINFOHEADER* header = DXVideoFunc::BitmapHeaderOf(type);
        std::printf("null sink: %ldx%ld, compression 0x%08lx, %u bits\n",
                    header ? header->biWidth : 0L, header ? header->biHeight : 0L,
                    header ? static_cast<unsigned long>(header->biCompression) : 0UL,
                    header ? header->biBitCount : 0U);
        FreeMediaType(type);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string stage = argc > 1 ? argv[1] : "shown";
    if (stage != "shown" && stage != "null" && stage != "null-planar") {
        std::printf("stages: shown, null, null-planar\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const wchar_t name[] = L"long-two-video.wmv";
    const std::wstring path = orvane::test::MediaPath(name);
    ReaderTestInstance callback;
    IQVRVideo* engine = IVideo::Create();
    HWND camera = enginebench::MakeVideoWindow(0);
    HWND screen = enginebench::MakeVideoWindow(340);
    engine->SetVideoWindows(camera, screen);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    if (!main.OpenFile(path) || !scan.OpenFile(path)) {
        std::printf("cannot open %ls (make bench writes it)\n", path.c_str());
        return 1;
    }
    IQVRVideoReader* reader = engine->CreateReader();
    // noClock: every sample is rendered as soon as it is decoded.
    const wchar_t* error = reader->Open(TRUE, name, TestRead, TestSeek, &main, &scan, nullptr);
    if (error == nullptr) {
        error = reader->ShowVideo(TRUE);
    }
    if (error == nullptr) {
        error = reader->SetReadRange(0, 0);
    }
    IBaseFilter* sound = nullptr;
    if (FAILED(CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IBaseFilter, reinterpret_cast<void**>(&sound)))) {
        std::printf("no null renderer for the sound\n");
        return 1;
    }
    if (error == nullptr && stage != "shown") {
        auto* video = static_cast<IVideoReader*>(reader);
        IGraphBuilder* graph = video->Graph();
        CComPtr<IMediaControl> control;
        graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
        control->Stop();
        for (int slot = 0; slot < 2; ++slot) {
            if (!ReplaceRenderer(graph, video->VideoStream(slot).pin, stage == "null-planar")) {
                std::printf("cannot replace the renderer of video %d\n", slot + 1);
                return 1;
            }
        }
    }
    const bool showLog = argc > 2 && std::string(argv[2]) == "log";
    if (showLog) {
        std::printf("%ls\n%ls\n", callback.All().c_str(), StoredGraphText().c_str());
    }
    const double start = NowMs();
    const double cpuStart = CpuMs();
    if (error == nullptr) {
        error = reader->Play(1.0, FALSE,
                             QVRSoundOutput{.device = orvane::test::FilterDevice(sound), .volume = -10000, .mute = TRUE});
    }
    if (error != nullptr) {
        std::printf("engine decode failed: %ls\n", error);
        return 1;
    }
    // Without a clock the engine sends no end-of-play notice: the run ends when the graph
    // goes idle (the process uses next to no processor time for 3 s), at its last busy moment.
    bool ended = false;
    double lastBusy = NowMs();
    double lastCpu = CpuMs();
    double lastCpuBusy = lastCpu;
    while (!ended) {
        ReaderTestInstance::Pump(250);
        const double cpu = CpuMs();
        if (cpu - lastCpu > 40) {
            lastBusy = NowMs();
            lastCpuBusy = cpu;
        } else if (NowMs() - lastBusy > 3000) {
            ended = true;
        }
        lastCpu = cpu;
        ended = ended || callback.WaitPlayEnd(0) || (showLog && NowMs() - start > 20000);
    }
    const double seconds = (lastBusy - start) / 1000.0;
    double at = 0;
    reader->Stop(FALSE, &at);
    engine->ReleaseReader(reader);
    sound->Release();
    engine->Destroy();
    DestroyWindow(camera);
    DestroyWindow(screen);
    if (!ended) {
        std::printf("engine decode: no end after %.1f s\n", seconds);
        return 1;
    }
    if (showLog) {
        std::printf("%ls\n", callback.All().c_str());
    }
    std::printf("engine_decode_s=%.3f\n", seconds);
    std::printf("engine_cpu_s=%.3f\n", (lastCpuBusy - cpuStart) / 1000.0);
    CoUninitialize();
    return 0;
}
