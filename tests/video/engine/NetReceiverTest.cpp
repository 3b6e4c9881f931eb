// The network receiver through the engine object, fed with the compressed samples of a
// generated presentation as the stand-in runtime gives them: the pins sorted into camera and
// screen, samples refused unless playing, positions reported while it plays and held while
// the reader buffers, the reader's end told on once what was given has played (never after a
// stop or for a still), a start that gets nothing before the end telling no time of it, a push
// that waits for a free buffer never holding up Stop, and a stop while sound read far ahead is
// still being pushed ending quickly without a failure for the player, and a graph built again
// and again keeping the process's handle count.
#include "tests/support/FilterDevice.h"
#include "tests/support/HandleCount.h"
#include "tests/support/TestEnv.h"
#include "tests/video/ReaderOpenWaiter.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "video/engine/CQVRNetReceiver.h"
#include "video/engine/IVideo.h"
#include "video/splitter/WmReaderFactory.h"

#include <dshow.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Sample {
    WORD stream = 0;
    QWORD time = 0;
    QWORD duration = 0;
    DWORD flags = 0;
    INSSBuffer* buffer = nullptr;
};

class NetReceiverTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_engine = IVideo::Create();
        ASSERT_NE(m_engine, nullptr);
        std::wstring error;
        ASSERT_EQ(WmReaderFactory::CreateReader(&m_reader, &error), S_OK) << error;
        const std::wstring path = orvane::test::MediaPath(L"sample-video1.wmv");
        ASSERT_EQ(m_reader->Open(path.c_str(), &m_waiter, nullptr), S_OK);
        ASSERT_EQ(WaitForSingleObject(m_waiter.opened, 20000), WAIT_OBJECT_0);
        ASSERT_EQ(m_waiter.result, S_OK);
        IWMProfile* profile = nullptr;
        ASSERT_EQ(m_reader->QueryInterface(IID_IWMProfile, reinterpret_cast<void**>(&profile)),
                  S_OK);
        DWORD count = 0;
        profile->GetStreamCount(&count);
        for (DWORD i = 0; i < count; ++i) {
            IWMStreamConfig* config = nullptr;
            profile->GetStream(i, &config);
            WORD number = 0;
            GUID major = GUID_NULL;
            config->GetStreamNumber(&number);
            config->GetStreamType(&major);
            (major == MEDIATYPE_Audio ? m_audio : m_video).push_back(number);
            config->Release();
        }
        profile->Release();
        ASSERT_EQ(m_audio.size(), 1u);
        ASSERT_EQ(m_video.size(), 2u);
        IWMSyncReader* sync = nullptr;
        ASSERT_EQ(WmReaderFactory::CreateSyncReader(&sync, &error), S_OK) << error;
        ASSERT_EQ(sync->Open(path.c_str()), S_OK);
        for (WORD n : {m_audio[0], m_video[0], m_video[1]}) {
            sync->SetReadStreamSamples(n, TRUE);
        }
        for (;;) {
            Sample s;
            DWORD output = 0;
            if (sync->GetNextSample(0, &s.buffer, &s.time, &s.duration, &s.flags, &output,
                                    &s.stream) != S_OK) {
                break;
            }
            m_samples.push_back(s);
        }
        sync->Close();
        sync->Release();
        ASSERT_GT(m_samples.size(), 100u);
        m_receiver = m_engine->CreateNetReceiver();
        ASSERT_NE(m_receiver, nullptr);
    }
    void TearDown() override
    {
        if (m_receiver != nullptr) {
            m_engine->ReleaseNetReceiver(m_receiver);
        }
        for (Sample& s : m_samples) {
            s.buffer->Release();
        }
        if (m_reader != nullptr) {
            // Closing is asynchronous: the waiter must outlive the reader's report of it.
            EXPECT_TRUE(m_waiter.CloseAndWait(m_reader));
            m_reader->Release();
        }
        if (m_engine != nullptr) {
            m_engine->Destroy();
        }
    }
    HRESULT Push(const Sample& s)
    {
        return m_receiver->PushSample(s.stream, static_cast<LONGLONG>(s.time),
                                      static_cast<LONGLONG>(s.duration), s.flags, s.buffer);
    }
    CQVRNetReceiver* Receiver() { return static_cast<CQVRNetReceiver*>(m_receiver); }

    ReaderTestInstance m_callback;
    IQVRVideo* m_engine = nullptr;
    ReaderOpenWaiter m_waiter;
    IWMReader* m_reader = nullptr;
    std::vector<WORD> m_audio;
    std::vector<WORD> m_video;
    std::vector<Sample> m_samples;
    IQVRNetReceiver* m_receiver = nullptr;
};

TEST_F(NetReceiverTest, VideoPinsSortIntoCameraAndScreen)
{
    // Stream 2 is the camera's wherever it is listed; the other takes the free screen slot.
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    ASSERT_NE(Receiver()->GetVideoPin(0), nullptr);
    ASSERT_NE(Receiver()->GetVideoPin(1), nullptr);
    EXPECT_EQ(Receiver()->GetVideoPin(2), nullptr);
    EXPECT_FALSE(Receiver()->IsAudioOnly());
    const struct {
        WORD number;
        bool screenFree;
        int index;
    } cases[] = {{2, true, 0}, {2, false, 0}, {3, true, 1}, {3, false, 0}, {1, true, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CQVRNetReceiver::VideoIndexFor(c.number, c.screenFree), c.index) << c.number;
    }
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], 0, 0), nullptr);
    EXPECT_TRUE(Receiver()->IsAudioOnly());
}

TEST_F(NetReceiverTest, AReaderWithoutTheNamedStreamsFailsToBuild)
{
    const wchar_t* error = m_receiver->BuildGraph(m_reader, 77, 78, 79);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::wstring(error).find(L"CountFilterPins"), std::wstring::npos) << error;
}

TEST_F(NetReceiverTest, SamplesAreTakenOnlyWhilePlaying)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    std::vector<const Sample*> sound;
    for (const Sample& s : m_samples) {
        if (s.stream == m_audio[0]) {
            sound.push_back(&s);
        }
    }
    ASSERT_GT(sound.size(), 60u);
    EXPECT_EQ(Push(*sound[0]), S_FALSE) << "before Start";
    m_receiver->Start(0, QVRSoundOutput{});
    ASSERT_TRUE(Receiver()->IsRunning());
    // Audio always plays (through the engine's decoder); video only where the player shows it,
    // and no windows are named here: those samples are dropped, not failures.
    for (size_t i = 0; i < 80; ++i) {
        const HRESULT hr = Push(m_samples[i]);
        EXPECT_EQ(hr, m_samples[i].stream == m_audio[0] ? S_OK : S_FALSE) << i;
    }
    ReaderTestInstance::Pump(500);
    {
        std::lock_guard<std::mutex> hold(m_callback.lock);
        EXPECT_FALSE(m_callback.positions.empty()) << "the position timer reports while playing";
    }
    m_receiver->Pause();
    EXPECT_EQ(Push(*sound[40]), S_FALSE) << "after Pause";
    m_receiver->Resume();
    EXPECT_EQ(Push(*sound[41]), S_OK) << "after Resume";
    m_receiver->Stop();
    EXPECT_EQ(Push(*sound[42]), S_FALSE) << "after Stop";
    // Played again from a later stream time.
    m_receiver->Start(static_cast<LONGLONG>(sound[50]->time), QVRSoundOutput{});
    EXPECT_EQ(Push(*sound[50]), S_OK);
    m_receiver->Stop();
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

// The player adds the reported time to where it started the reading: the receiver counts from
// each start, not on from where the last play stopped, and not before the samples of the
// start have come (a network read comes late, and the clock would run ahead of every picture
// and sound by that much).
TEST_F(NetReceiverTest, PositionCountsFromEachStartOnceItsSamplesCome)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    auto last = [&] {
        std::lock_guard<std::mutex> hold(m_callback.lock);
        return m_callback.positions.empty() ? -1.0 : m_callback.positions.back();
    };
    auto clear = [&] {
        std::lock_guard<std::mutex> hold(m_callback.lock);
        m_callback.positions.clear();
    };
    // Sound from `from` on, pushed at once on a thread of its own (as the runtime's delivery
    // thread does); the push that waits for a free buffer ends with the stop.
    auto pushFrom = [&](LONGLONG from) {
        return std::thread([this, from] {
            for (const Sample& s : m_samples) {
                if (s.stream == m_audio[0] && static_cast<LONGLONG>(s.time) >= from &&
                    Push(s) == S_FALSE && !Receiver()->IsRunning()) {
                    break;
                }
            }
        });
    };
    for (const LONGLONG start : {LONGLONG(0), LONGLONG(100000000)}) {
        SCOPED_TRACE(testing::Message() << "started at " << start / 10000000 << " s");
        clear();
        m_receiver->Start(start, QVRSoundOutput{});
        // Nothing pushed yet: no time is told, so the position stays with the pictures from
        // before.
        ReaderTestInstance::Pump(700);
        EXPECT_EQ(last(), -1.0);
        std::thread pusher = pushFrom(start);
        for (int i = 0; i < 60 && last() < 1.0; ++i) {
            ReaderTestInstance::Pump(50);
        }
        const double played = last();
        EXPECT_GE(played, 1.0);
        EXPECT_LT(played, 1.6) << "counted from this start";
        m_receiver->Stop();
        pusher.join();
    }
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

// While the reader buffers the graph stands, and the position with it: a start does not run
// before the buffering ends, a running graph is held, and samples are taken meanwhile (they
// are what ends the buffering); afterwards it runs on from where it stood.
TEST_F(NetReceiverTest, BufferingHoldsTheGraphAndItsPosition)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    auto last = [&] {
        std::lock_guard<std::mutex> hold(m_callback.lock);
        return m_callback.positions.empty() ? -1.0 : m_callback.positions.back();
    };
    m_receiver->Start(0, QVRSoundOutput{});
    m_receiver->SetBuffering(TRUE);
    std::atomic<int> taken{0};
    std::thread pusher([&] {
        for (const Sample& s : m_samples) {
            if (s.stream != m_audio[0]) {
                continue;
            }
            if (Push(s) == S_OK) {
                ++taken;
            } else if (!Receiver()->IsRunning()) {
                break;
            }
        }
    });
    ReaderTestInstance::Pump(1500);
    EXPECT_EQ(last(), -1.0) << "the start waits for the buffering";
    EXPECT_GT(taken.load(), 0) << "samples are taken meanwhile";
    m_receiver->SetBuffering(FALSE);
    for (int i = 0; i < 60 && last() < 1.0; ++i) {
        ReaderTestInstance::Pump(50);
    }
    EXPECT_GE(last(), 1.0) << "it runs once the buffering ends";
    m_receiver->SetBuffering(TRUE);
    for (int i = 0; i < 40 && !Receiver()->IsHeldForBuffering(); ++i) {
        ReaderTestInstance::Pump(50);
    }
    EXPECT_TRUE(Receiver()->IsHeldForBuffering());
    ReaderTestInstance::Pump(200);
    const double held = last();
    ReaderTestInstance::Pump(1000);
    EXPECT_NEAR(last(), held, 0.05) << "the position stands while the reader buffers";
    m_receiver->SetBuffering(FALSE);
    for (int i = 0; i < 60 && last() < held + 0.5; ++i) {
        ReaderTestInstance::Pump(50);
    }
    EXPECT_GE(last(), held + 0.5) << "it runs on after the buffering";
    EXPECT_LT(last(), held + 1.5) << "from where it stood";
    EXPECT_FALSE(Receiver()->IsHeldForBuffering());
    m_receiver->Stop();
    pusher.join();
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

// The reader's end is passed on once the graph has played what it was given, not when the last
// sample is pushed: the renderers hold what is read ahead of them, and the player would stop
// them before it showed. A stop first, or the end of a still's reading, is no end of playing.
TEST_F(NetReceiverTest, TheEndIsToldOnceWhatWasGivenHasPlayed)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    struct Told final : IQVRNetPlayedOut {
        std::atomic<int> count{0};
        void OnPlayedOut() override { ++count; }
    };
    auto last = [&] {
        std::lock_guard<std::mutex> hold(m_callback.lock);
        return m_callback.positions.empty() ? -1.0 : m_callback.positions.back();
    };
    LONGLONG end = 0;
    for (const Sample& s : m_samples) {
        if (s.stream == m_audio[0]) {
            end = std::max(end, static_cast<LONGLONG>(s.time + s.duration));
        }
    }
    // The sound of the last three seconds, pushed as fast as it is taken, then the end.
    const LONGLONG from = end - 30000000;
    auto pushToTheEnd = [&](Told* told) {
        return std::thread([this, from, told] {
            for (const Sample& s : m_samples) {
                if (s.stream == m_audio[0] && static_cast<LONGLONG>(s.time) >= from &&
                    Push(s) == S_FALSE && !Receiver()->IsRunning()) {
                    return;
                }
            }
            m_receiver->EndOfStream(told);
        });
    };
    const struct {
        const char* name;
        bool still;
        bool stopped;
    } cases[] = {{"played out", false, false}, {"stopped first", false, true},
                 {"a still", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> hold(m_callback.lock);
            m_callback.positions.clear();
        }
        Told told;
        if (c.still) {
            m_receiver->Cue(from);
        } else {
            m_receiver->Start(from, QVRSoundOutput{});
        }
        std::thread pusher = pushToTheEnd(&told);
        if (!c.still && !c.stopped) {
            for (int i = 0; i < 200 && told.count == 0; ++i) {
                ReaderTestInstance::Pump(50);
            }
            EXPECT_EQ(told.count.load(), 1);
            // The three seconds had played: told by the graph's completion, not by the
            // receiver's own bound two seconds past the last sample.
            EXPECT_GE(last(), 2.5) << "told before the renderers had played what they held";
            EXPECT_LT(last(), 4.5) << "the graph never told its completion";
        } else {
            if (c.stopped) {
                ReaderTestInstance::Pump(700);
                m_receiver->Stop();
            }
            ReaderTestInstance::Pump(4500);
            EXPECT_EQ(told.count.load(), 0);
        }
        m_receiver->Stop();
        pusher.join();
        ReaderTestInstance::Pump(300);
        EXPECT_LE(told.count.load(), 1) << "told once";
    }
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

// A reading that ends before anything of its start came (the network failed on a move): the
// renderers keep the pictures from before, so no time of the start is told, playing or for a
// still, and a play's end is told at once, with nothing to play out.
TEST_F(NetReceiverTest, AStartThatGetsNothingTellsNoTimeOfIt)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    struct Told final : IQVRNetPlayedOut {
        std::atomic<int> count{0};
        void OnPlayedOut() override { ++count; }
    };
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "a still" : "a play");
        {
            std::lock_guard<std::mutex> hold(m_callback.lock);
            m_callback.positions.clear();
        }
        Told told;
        if (still) {
            m_receiver->Cue(100000000);
        } else {
            m_receiver->Start(100000000, QVRSoundOutput{});
        }
        ReaderTestInstance::Pump(300);
        m_receiver->EndOfStream(&told);
        for (int i = 0; i < 40 && told.count == 0; ++i) {
            ReaderTestInstance::Pump(50);
        }
        ReaderTestInstance::Pump(1000);
        EXPECT_EQ(told.count.load(), still ? 0 : 1);
        {
            std::lock_guard<std::mutex> hold(m_callback.lock);
            EXPECT_TRUE(m_callback.positions.empty())
                << "told " << m_callback.positions.back() << " s of a start that showed nothing";
        }
        m_receiver->Stop();
    }
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

TEST_F(NetReceiverTest, StopIsNotHeldUpByAPushWaitingForABuffer)
{
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    m_receiver->Start(0, QVRSoundOutput{});
    // Twenty seconds pushed at once: the renderers take them in real time, so the pins'
    // buffers run out and a push waits.
    std::atomic<size_t> pushed{0};
    std::atomic<bool> finished{false};
    std::atomic<HRESULT> last{S_OK};
    std::thread pusher([&] {
        for (const Sample& s : m_samples) {
            last = Push(s);
            ++pushed;
            if (last == S_FALSE && !Receiver()->IsRunning()) {
                break;
            }
        }
        finished = true;
    });
    size_t seen = SIZE_MAX;
    for (int i = 0; i < 100 && seen != pushed && !finished; ++i) {
        seen = pushed;
        ReaderTestInstance::Pump(150);
    }
    ASSERT_FALSE(finished) << "pushing never had to wait";
    m_receiver->Stop();  // returns: the waiting push does not hold the receiver's lock
    for (int i = 0; i < 500 && !finished; ++i) {
        Sleep(10);
    }
    EXPECT_TRUE(finished) << "the waiting push did not end with the stop";
    pusher.join();
    EXPECT_EQ(last.load(), S_FALSE);
    EXPECT_LT(pushed.load(), m_samples.size());
}

// Sound read well ahead of playback: pushed at once from 12 s on while playback starts at 0,
// through a real sound renderer. Stop halts the pushes first: it neither waits for the samples'
// time nor lets a push that was under way fail into an error for the player (a refused
// delivery to a stopping graph is no failure).
TEST_F(NetReceiverTest, StopWhileSoundIsPushedAheadEndsQuietly)
{
    CComPtr<IBaseFilter> sound;
    if (FAILED(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IBaseFilter, reinterpret_cast<void**>(&sound)))) {
        GTEST_SKIP() << "no DirectSound renderer";
    }
    ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
    m_receiver->Start(0, QVRSoundOutput{.device = orvane::test::FilterDevice(sound)});
    ASSERT_TRUE(Receiver()->IsRunning());
    std::atomic<size_t> pushed{0};
    std::atomic<bool> finished{false};
    std::thread pusher([&] {
        for (const Sample& s : m_samples) {
            if (s.stream != m_audio[0] || s.time < 120000000) {
                continue;
            }
            const HRESULT hr = Push(s);
            ++pushed;
            if (hr == S_FALSE && !Receiver()->IsRunning()) {
                break;
            }
        }
        finished = true;
    });
    // The pushes come to a halt: the renderer waits for the first sample's time.
    size_t seen = SIZE_MAX;
    for (int i = 0; i < 100 && seen != pushed && !finished; ++i) {
        seen = pushed;
        ReaderTestInstance::Pump(200);
    }
    ASSERT_FALSE(finished) << "the renderer took every sample at once";
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        m_receiver->Stop();
        stopped = true;
    });
    // Bounded well below the 12 s the renderer would wait for.
    for (int i = 0; i < 600 && !(stopped && finished); ++i) {
        Sleep(10);
    }
    EXPECT_TRUE(stopped) << "Stop waited for the samples' time";
    EXPECT_TRUE(finished) << "the held push did not end with the stop";
    stopper.join();
    pusher.join();
    std::lock_guard<std::mutex> hold(m_callback.lock);
    EXPECT_TRUE(m_callback.errors.empty()) << m_callback.errors.front();
}

}  // namespace

namespace {

// Stream after stream in one process: each graph's handles go with it.
TEST_F(NetReceiverTest, BuildingTheGraphAgainAndAgainKeepsHandles)
{
    std::vector<const Sample*> sound;
    for (const Sample& s : m_samples) {
        if (s.stream == m_audio[0]) {
            sound.push_back(&s);
        }
    }
    ASSERT_GT(sound.size(), 10u);
    auto once = [&] {
        ASSERT_EQ(m_receiver->BuildGraph(m_reader, m_audio[0], m_video[0], m_video[1]), nullptr);
        m_receiver->Start(0, QVRSoundOutput{});
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(Push(*sound[i]), S_OK) << i;
        }
        ReaderTestInstance::Pump(50);
        m_receiver->Stop();
    };
    once();
    once();
    const int handles = orvane::test::ProcessHandleCount();
    const int times = 20;
    for (int i = 0; i < times; ++i) {
        once();
    }
    EXPECT_LE(orvane::test::ProcessHandleCount(), handles + 4) << times << " graphs";
}

}  // namespace
