// The engine's sound renderer in a real graph under Wine, on the environment's sound device:
// our PCM source into it, its clock the graph's. It plays the whole sound and ends once the
// device has played it; a device a little slow or stalled a moment holds the clock back
// instead of losing sound, one stalled for seconds holds it no longer than the band allows, one
// that does not play in real time is let go and the clock keeps the wall's pace, one that does
// is never let go on a busy machine; a device that fails mid-play tells the graph once and the
// clock runs on; a pause and a seek leave the sound whole; the device buffer takes the volume
// and balance.
#include "video/audio/CSoundDeviceRenderer.h"
#include "tests/video/audio/SoundDeviceDouble.h"
#include "tests/video/audio/TestMediaTypes.h"
#include "tests/video/audio/TestPcmSource.h"
#include "tests/support/BusyLoops.h"

#include <windows.h>
#include <audevcod.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using audio_test::MakeFormat;
using audio_test::MakeType;
using audio_test::PcmFormat;

namespace {

constexpr double kUnitsPerSecond = 1e7;

bool WaitUntil(const std::function<bool()>& done, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= ms) {
            return false;
        }
        Sleep(10);
    }
    return true;
}

IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    CComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(&pins))) {
        return nullptr;
    }
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction;
        pin->QueryDirection(&direction);
        if (direction == wanted) {
            return pin;
        }
        pin->Release();
        pin = nullptr;
    }
    return nullptr;
}

// source -> sound renderer, the graph on the renderer's clock.
class RendererGraph {
public:
    RendererGraph(const PcmFormat& format, double seconds)
    {
        if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IGraphBuilder, reinterpret_cast<void**>(&graph)))) {
            return;
        }
        source.Attach(TestPcmSource::Create(MakeFormat(format), seconds));
        HRESULT hr = S_OK;
        renderer.Attach(CSoundDeviceRenderer::Create(nullptr, &hr));
        if (source == nullptr || renderer == nullptr) {
            return;
        }
        graph->AddFilter(source, L"Source");
        graph->AddFilter(renderer, L"Renderer");
        const CMediaType type = MakeType(format);
        CComPtr<IPin> out;
        out.Attach(FindPin(source, PINDIR_OUTPUT));
        CComPtr<IPin> in;
        in.Attach(FindPin(renderer, PINDIR_INPUT));
        connected = out != nullptr && in != nullptr &&
                    graph->ConnectDirect(out, in, &type) == S_OK;
        graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
        graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events));
        CComPtr<IMediaFilter> filter;
        graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter));
        if (filter != nullptr && SUCCEEDED(graph->SetDefaultSyncSource())) {
            filter->GetSyncSource(&clock);
        }
    }

    ~RendererGraph()
    {
        if (control != nullptr) {
            control->Stop();
        }
    }

    double ClockSeconds()
    {
        REFERENCE_TIME now = 0;
        return clock != nullptr && SUCCEEDED(clock->GetTime(&now)) ? now / kUnitsPerSecond
                                                                    : -1;
    }

    // Takes the graph's events until EC_COMPLETE or the time-out; the seconds from `since` to
    // the completion (negative without one), counting the sound device errors told.
    double WaitForCompletion(DWORD since, DWORD timeoutMs)
    {
        while (GetTickCount() - since < timeoutMs) {
            long code = 0;
            LONG_PTR first = 0;
            LONG_PTR second = 0;
            if (events->GetEvent(&code, &first, &second, 20) != S_OK) {
                continue;
            }
            events->FreeEventParams(code, first, second);
            if (code == EC_SNDDEV_OUT_ERROR) {
                ++deviceErrors;
            } else if (code == EC_SNDDEV_OFF_REAL_TIME) {
                ++offRealTime;
            } else if (code == EC_COMPLETE) {
                return (GetTickCount() - since) / 1000.0;
            }
        }
        return -1;
    }

    CComPtr<IGraphBuilder> graph;
    CComPtr<TestPcmSource> source;
    CComPtr<CSoundDeviceRenderer> renderer;
    CComPtr<IMediaControl> control;
    CComPtr<IMediaEventEx> events;
    CComPtr<IReferenceClock> clock;
    bool connected = false;
    int deviceErrors = 0;
    int offRealTime = 0;
};

TEST(SoundDeviceRenderer, IsTheGraphsClockAndEndsOnceTheDeviceHasPlayedTheSound)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    for (const PcmFormat& format : {PcmFormat{44100, 2, 16}, PcmFormat{22050, 1, 8}}) {
        SCOPED_TRACE(format.rate);
        RendererGraph g(format, 1.5);
        ASSERT_TRUE(g.connected);
        ASSERT_NE(g.clock, nullptr);
        CComPtr<IReferenceClock> own;
        g.renderer->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&own));
        EXPECT_EQ(g.clock.p, own.p) << "the graph takes the renderer's clock";
        const DWORD start = GetTickCount();
        const double clockStart = g.ClockSeconds();
        ASSERT_EQ(g.control->Run(), S_OK);
        const double seconds = g.WaitForCompletion(start, 10000);
        // Not before the device played 1.5 s of sound, and not long after on the device's
        // clock (the wall's time may run ahead of a loaded machine's device).
        EXPECT_GE(seconds, 1.45);
        EXPECT_LE(g.ClockSeconds() - clockStart, 2.1);
        EXPECT_EQ(g.deviceErrors, 0);
        EXPECT_FALSE(g.renderer->DeviceFailed());
    }
}

// The pace of a clock against the wall over `ms` of the wall.
double ClockPace(RendererGraph& g, DWORD ms)
{
    const double from = g.ClockSeconds();
    const DWORD start = GetTickCount();
    Sleep(ms);
    return (g.ClockSeconds() - from) * 1000.0 / static_cast<double>(GetTickCount() - start);
}

// A device that does not play in real time, far faster (ALSA's null device takes sound some
// 3.5 times as fast as it plays) or ever further behind (0.6 of real time), is let go on a busy
// machine as on an idle one: the clock keeps the wall's pace from there, the graph hears so
// once, and the stream still ends with its sound's time on the clock. (A device within the
// band: SoundPlayClock's sweep, the stalled device and the busy machine below.)
TEST(SoundDeviceRenderer, ADeviceOffRealTimeIsLetGoAndTheClockKeepsTheWallsPace)
{
    const struct {
        const char* name;
        double pace;
    } cases[] = {{"3.5 times as fast", 3.5}, {"0.6 of real time", 0.6}};
    const orvane::test::BusyLoops loops(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundDeviceDouble device;
        ASSERT_TRUE(device.Installed());
        RendererGraph g({44100, 2, 16}, 9.0);
        ASSERT_TRUE(g.connected);
        SoundDeviceDouble::SetPace(c.pace);
        const DWORD start = GetTickCount();
        const double clockStart = g.ClockSeconds();
        ASSERT_EQ(g.control->Run(), S_OK);
        EXPECT_TRUE(WaitUntil(
            [&] { return g.renderer->ClockMode() == SoundClockMode::kRanAway; }, 12000))
            << "let go";
        const double pace = ClockPace(g, 1000);
        EXPECT_GT(pace, 0.9) << "the clock keeps the wall's pace";
        EXPECT_LT(pace, 1.1);
        const double seconds = g.WaitForCompletion(start, 25000);
        EXPECT_GE(seconds, 0.0) << "no end";
        EXPECT_EQ(g.offRealTime, 1);
        // The end comes with the sound's time on the clock, give or take what was written
        // ahead and the few readings it took to leave the device.
        EXPECT_GT(g.ClockSeconds() - clockStart, 8.6);
        EXPECT_LT(g.ClockSeconds() - clockStart, 9.8);
        EXPECT_EQ(g.deviceErrors, 0);
        SoundDeviceDouble::SetPace(1.0);
    }
}

// A device that plays in real time on a machine eight busy loops load beside the test: the
// renderer's pump is held up now and then, and so is the device's position, as a starved sound
// server's is (up to half a second behind the sound played, then caught up). Twenty plays, four
// at a time, each long enough to be judged: the device is never let go, nor is the graph told.
TEST(SoundDeviceRenderer, ADeviceInRealTimeIsNeverLetGoOnABusyMachine)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    SoundDeviceDouble::SetHeldUp(0.5);
    const orvane::test::BusyLoops loops(8);
    ASSERT_EQ(loops.Running(), 8u);
    constexpr int kAtOnce = 4;
    int told = 0;
    int letGo = 0;
    for (int round = 0; round < 5; ++round) {
        std::vector<std::unique_ptr<RendererGraph>> graphs;
        for (int i = 0; i < kAtOnce; ++i) {
            graphs.push_back(std::make_unique<RendererGraph>(PcmFormat{44100, 2, 16}, 7.0));
            ASSERT_TRUE(graphs.back()->connected);
        }
        const DWORD start = GetTickCount();
        for (auto& g : graphs) {
            ASSERT_EQ(g->control->Run(), S_OK);
        }
        for (auto& g : graphs) {
            EXPECT_GE(g->WaitForCompletion(start, 30000), 0.0) << "no end";
            told += g->offRealTime;
            letGo += g->renderer->ClockMode() == SoundClockMode::kRanAway ? 1 : 0;
            EXPECT_EQ(g->deviceErrors, 0);
        }
    }
    SoundDeviceDouble::SetHeldUp(0);
    EXPECT_EQ(told, 0) << "of 20 plays";
    EXPECT_EQ(letGo, 0) << "of 20 plays";
}

// The device stands for 3 s (its sound server paused) and then plays on in time. The pictures
// wait for it no longer than the band allows and then keep the wall's pace through the stall;
// the stream still ends.
TEST(SoundDeviceRenderer, ADeviceStalledForSecondsLeavesTheClockOnTheWallsPace)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    RendererGraph g({44100, 2, 16}, 8.0);
    ASSERT_TRUE(g.connected);
    const DWORD start = GetTickCount();
    ASSERT_EQ(g.control->Run(), S_OK);
    Sleep(1000);
    SoundDeviceDouble::SetPace(0.0);
    const double stalledAt = g.ClockSeconds();
    const DWORD stalledTick = GetTickCount();
    Sleep(3000);
    const double afterStall = g.ClockSeconds();
    const double wall = (GetTickCount() - stalledTick) / 1000.0;
    SoundDeviceDouble::SetPace(1.0);
    const double band = static_cast<double>(SoundPlayClock::kMostBehind) / kUnitsPerSecond /
                        (1 - SoundPlayClock::kForgivenPercent / 100.0);
    EXPECT_GT(afterStall - stalledAt, wall - band - 0.2) << "the pictures waited too long";
    EXPECT_LT(afterStall - stalledAt, wall + 0.1);
    const double seconds = g.WaitForCompletion(start, 20000);
    EXPECT_GE(seconds, 0.0) << "no end after the stall";
    EXPECT_EQ(g.deviceErrors, 0);
}

// A device that stands for 0.3 s (a sound server starved for a moment) and plays on from where it
// stood keeps to the band: the clock waits for it, so no sound is lost, and the graph hears
// nothing.
TEST(SoundDeviceRenderer, ADeviceStalledForAMomentIsFollowed)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    RendererGraph g({44100, 2, 16}, 2.0);
    ASSERT_TRUE(g.connected);
    const DWORD start = GetTickCount();
    const double clockStart = g.ClockSeconds();
    ASSERT_EQ(g.control->Run(), S_OK);
    Sleep(500);
    SoundDeviceDouble::SetPace(0.0);
    const double stalledAt = g.ClockSeconds();
    Sleep(300);
    const double afterStall = g.ClockSeconds();
    SoundDeviceDouble::SetPace(1.0);
    EXPECT_LT(afterStall - stalledAt, 0.1) << "the clock stood with the device";
    const double seconds = g.WaitForCompletion(start, 10000);
    EXPECT_GE(seconds, 2.2) << "the whole sound played after the stall";
    EXPECT_LE(g.ClockSeconds() - clockStart, 2.4);
    EXPECT_EQ(g.renderer->ClockMode(), SoundClockMode::kDevice);
    EXPECT_EQ(g.offRealTime, 0);
}

// Half a second in, the device goes: its buffer lost (its calls fail), or seen lost by the
// engine's watch while its calls go on succeeding. Either way one EC_SNDDEV_OUT_ERROR, the
// clock runs on from where it stood at the wall's pace, and the stream still ends.
TEST(SoundDeviceRenderer, ALostDeviceIsToldOnceAndTheClockRunsOn)
{
    for (const bool callsFail : {true, false}) {
        SCOPED_TRACE(callsFail ? "the device's calls fail" : "the device is told lost");
        SoundDeviceDouble device;
        ASSERT_TRUE(device.Installed());
        RendererGraph g({44100, 2, 16}, 2.0);
        ASSERT_TRUE(g.connected);
        const DWORD start = GetTickCount();
        ASSERT_EQ(g.control->Run(), S_OK);
        Sleep(500);
        const double before = g.ClockSeconds();
        const DWORD failedAt = GetTickCount();
        if (callsFail) {
            SoundDeviceDouble::SetFailing(true);
        } else {
            SoundDeviceDouble::SetPace(0.0);  // the position stands, as a gone device's may
            g.renderer->DeviceLost();
        }
        Sleep(400);
        const double after = g.ClockSeconds();
        const double wall = (GetTickCount() - failedAt) / 1000.0;
        // On system time from where it stood: the wall's pace, no jump.
        EXPECT_GE(after - before, wall - 0.1);
        EXPECT_LE(after - before, wall + 0.1);
        const double seconds = g.WaitForCompletion(start, 10000);
        SoundDeviceDouble::SetFailing(false);
        SoundDeviceDouble::SetPace(1.0);
        EXPECT_GE(seconds, 0.0) << "no end after the loss";
        EXPECT_EQ(g.deviceErrors, 1);
        EXPECT_TRUE(g.renderer->DeviceFailed());
        // The error is told once only, whatever else the renderer is asked.
        EXPECT_EQ(g.control->Stop(), S_OK);
        long code = 0;
        LONG_PTR first = 0;
        LONG_PTR second = 0;
        while (g.events->GetEvent(&code, &first, &second, 200) == S_OK) {
            g.events->FreeEventParams(code, first, second);
            EXPECT_NE(code, EC_SNDDEV_OUT_ERROR);
        }
    }
}

// A pause stops the sound and the stream's time with it; the sound goes on after it. A seek
// (a flush) drops what was queued and plays from the new place. Either way the end comes when
// the sound left to play has played.
TEST(SoundDeviceRenderer, PauseAndSeekKeepTheSoundWhole)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    {
        RendererGraph g({44100, 2, 16}, 1.0);
        ASSERT_TRUE(g.connected);
        const DWORD start = GetTickCount();
        const double clockStart = g.ClockSeconds();
        ASSERT_EQ(g.control->Run(), S_OK);
        Sleep(300);
        ASSERT_EQ(g.control->Pause(), S_OK);
        const DWORD pausedAt = GetTickCount();
        Sleep(700);
        const double paused = (GetTickCount() - pausedAt) / 1000.0;
        ASSERT_EQ(g.control->Run(), S_OK);
        const double seconds = g.WaitForCompletion(start, 10000);
        EXPECT_GE(seconds, 1.6) << "sound was lost over the pause";
        // The clock runs on system time while paused; beside that, the second of sound.
        EXPECT_LE(g.ClockSeconds() - clockStart - paused, 1.6);
    }
    {
        RendererGraph g({44100, 2, 16}, 3.0);
        ASSERT_TRUE(g.connected);
        const DWORD start = GetTickCount();
        const double clockStart = g.ClockSeconds();
        ASSERT_EQ(g.control->Run(), S_OK);
        Sleep(400);
        g.source->Pin()->Seek(2.0);  // 1 s left
        const double seconds = g.WaitForCompletion(start, 10000);
        EXPECT_GE(seconds, 1.3);
        // What the seek passed over was not played: well short of the whole 3 s.
        EXPECT_LE(g.ClockSeconds() - clockStart, 2.4);
    }
}

// What the renderer is given reaches the device buffer: before it is connected (the buffer
// takes it when it is made) and while it plays; a value out of range is refused and changes
// nothing.
TEST(SoundDeviceRenderer, TheDeviceBufferTakesTheVolumeAndBalanceItIsGiven)
{
    SoundDeviceDouble device;
    ASSERT_TRUE(device.Installed());
    HRESULT hr = S_OK;
    CComPtr<CSoundDeviceRenderer> renderer;
    renderer.Attach(CSoundDeviceRenderer::Create(nullptr, &hr));
    ASSERT_NE(renderer, nullptr);
    CComPtr<IBasicAudio> audio;
    ASSERT_EQ(renderer->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio)), S_OK);
    EXPECT_EQ(audio->put_Volume(-2500), S_OK);
    EXPECT_EQ(audio->put_Balance(1200), S_OK);
    EXPECT_EQ(SoundDeviceDouble::LastVolume(), SoundDeviceDouble::kNotTold) << "no buffer yet";
    audio.Release();
    renderer.Release();

    RendererGraph g({44100, 2, 16}, 1.0);
    ASSERT_TRUE(g.connected);
    ASSERT_EQ(g.renderer->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio)),
              S_OK);
    EXPECT_EQ(SoundDeviceDouble::LastVolume(), 0) << "a new buffer at full volume";
    EXPECT_EQ(SoundDeviceDouble::LastPan(), 0);
    EXPECT_EQ(audio->put_Volume(-2500), S_OK);
    EXPECT_EQ(audio->put_Balance(1200), S_OK);
    EXPECT_EQ(SoundDeviceDouble::LastVolume(), -2500);
    EXPECT_EQ(SoundDeviceDouble::LastPan(), 1200);
    const DWORD start = GetTickCount();
    ASSERT_EQ(g.control->Run(), S_OK);
    Sleep(200);
    EXPECT_EQ(audio->put_Volume(-600), S_OK);
    EXPECT_EQ(audio->put_Balance(-3000), S_OK);
    EXPECT_EQ(SoundDeviceDouble::LastVolume(), -600) << "while playing";
    EXPECT_EQ(SoundDeviceDouble::LastPan(), -3000);
    EXPECT_EQ(audio->put_Volume(1), E_INVALIDARG);
    EXPECT_EQ(audio->put_Balance(-10001), E_INVALIDARG);
    EXPECT_EQ(SoundDeviceDouble::LastVolume(), -600);
    EXPECT_EQ(SoundDeviceDouble::LastPan(), -3000);
    long volume = 0;
    long balance = 0;
    EXPECT_EQ(audio->get_Volume(&volume), S_OK);
    EXPECT_EQ(audio->get_Balance(&balance), S_OK);
    EXPECT_EQ(volume, -600);
    EXPECT_EQ(balance, -3000);
    EXPECT_GE(g.WaitForCompletion(start, 10000), 0.95);
}

}  // namespace
