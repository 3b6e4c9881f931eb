// CBaseRenderer in Wine's filter graph, fed by the test source: paused from stopped it cues
// until its first sample; the stream's end reaches the graph as one EC_COMPLETE, only once the
// renderer has rendered it and only while running, again after a stop; a flush drops an end not
// yet told; a sample after the end is refused; a stop lets go of a streaming thread that waits
// inside the renderer.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/GraphEvents.h"
#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSourceFilter.h"
#include "tests/platform/dshow/TestSourcePin.h"
#include "tests/platform/dshow/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using dshowtest::MakePcmType;

constexpr int kBuffers = 10;
constexpr LONG kBufferBytes = 3200;              // 100 ms of 8 kHz 16-bit stereo
constexpr REFERENCE_TIME kBufferTime = 1000000;  // 100 ms

// {5A8E2F61-3C11-4D8B-9D0E-7A1B2C3D4E07}
constexpr GUID CLSID_CountingRenderer = {
    0x5a8e2f61, 0x3c11, 0x4d8b, {0x9d, 0x0e, 0x7a, 0x1b, 0x2c, 0x3d, 0x4e, 0x07}};

// Counts what it renders; it may hold its end (as a sound renderer does while its device plays
// the rest) or wait in DoRenderSample until it is stopped or flushed.
class CountingRenderer : public CBaseRenderer, public IAMFilterMiscFlags {
public:
    CountingRenderer() : CBaseRenderer(CLSID_CountingRenderer, L"CountingRenderer", nullptr, &hr)
    {
    }

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IAMFilterMiscFlags) {
            return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
        }
        return CBaseRenderer::NonDelegatingQueryInterface(riid, ppv);
    }
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    HRESULT CheckMediaType(const CMediaType* type) override
    {
        return *type->Type() == MEDIATYPE_Audio ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
    }
    HRESULT DoRenderSample(IMediaSample*, const AM_SAMPLE2_PROPERTIES&) override
    {
        ++rendered;
        while (waitInRender && IsStreaming()) {
            waiting = true;
            release.Wait(10);
        }
        waiting = false;
        return S_OK;
    }
    void OnEndOfStream() override
    {
        ++ends;
        if (!holdEnd) {
            EndOfStreamRendered();
        }
    }
    void OnStopped() override { release.Set(); }
    void OnBeginFlush() override { release.Set(); }

    HRESULT hr = S_OK;
    std::atomic<int> rendered{0};
    std::atomic<int> ends{0};
    std::atomic<bool> holdEnd{false};
    std::atomic<bool> waitInRender{false};
    std::atomic<bool> waiting{false};
    CAMEvent release;
};

class RendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IGraphBuilder, reinterpret_cast<void**>(&graph)),
                  S_OK);
        source = new TestSourceFilter(MakePcmType(8000, 2, 16), kBufferBytes, kBuffers, 4);
        source->NonDelegatingAddRef();
        renderer = new CountingRenderer();
        renderer->NonDelegatingAddRef();
        ASSERT_EQ(renderer->hr, S_OK);
        ASSERT_EQ(graph->AddFilter(source, L"Source"), S_OK);
        ASSERT_EQ(graph->AddFilter(renderer, L"Renderer"), S_OK);
        ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)),
                  S_OK);
        ASSERT_EQ(graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)),
                  S_OK);
        // Each renderer's EC_COMPLETE comes through as it is sent.
        ASSERT_EQ(events->CancelDefaultHandling(EC_COMPLETE), S_OK);
    }

    void TearDown() override
    {
        if (control != nullptr) {
            control->Stop();
            control->Release();
        }
        if (events != nullptr) {
            events->Release();
        }
        if (graph != nullptr) {
            graph->Release();
        }
        if (renderer != nullptr) {
            EXPECT_EQ(renderer->NonDelegatingRelease(), 0u);
        }
        if (source != nullptr) {
            source->NonDelegatingRelease();
        }
    }

    void Connect()
    {
        ASSERT_EQ(graph->ConnectDirect(source->Pin(), renderer->GetPin(0), nullptr), S_OK);
    }

    // The EC_COMPLETE events that come within ms.
    int Completions(DWORD ms)
    {
        int count = 0;
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD spent = GetTickCount() - start;
            if (spent >= ms) {
                return count;
            }
            long code = 0;
            LONG_PTR p1 = 0;
            LONG_PTR p2 = 0;
            if (events->GetEvent(&code, &p1, &p2, static_cast<long>(ms - spent)) != S_OK) {
                continue;
            }
            events->FreeEventParams(code, p1, p2);
            count += code == EC_COMPLETE ? 1 : 0;
        }
    }

    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    TestSourceFilter* source = nullptr;
    CountingRenderer* renderer = nullptr;
};

// Unconnected it pauses at once; connected, it is between states until a sample comes.
TEST_F(RendererTest, PausedFromStoppedItCuesUntilItsFirstSample)
{
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(renderer->Pause(), S_OK) << "nothing to wait for unconnected";
    EXPECT_EQ(renderer->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Paused);
    ASSERT_EQ(renderer->Stop(), S_OK);

    Connect();
    // The source stays stopped: no sample can come.
    EXPECT_EQ(renderer->Pause(), S_FALSE);
    EXPECT_EQ(renderer->GetState(100, &state), VFW_S_STATE_INTERMEDIATE);
    EXPECT_EQ(state, State_Paused);
    ASSERT_EQ(source->Pause(), S_OK);
    EXPECT_EQ(renderer->GetState(2000, &state), S_OK) << "cued by the first sample";
    EXPECT_TRUE(dshowtest::WaitUntil([&] { return renderer->rendered.load() >= 1; }, 2000))
        << "a paused renderer takes its samples";
    EXPECT_EQ(renderer->GetState(0, nullptr), E_POINTER);
    ASSERT_EQ(source->Stop(), S_OK);
    ASSERT_EQ(renderer->Stop(), S_OK);
    EXPECT_EQ(renderer->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Stopped);
}

// The end comes while the graph is paused: EC_COMPLETE waits for the run; the pin's end told
// twice still makes one.
TEST_F(RendererTest, TellsTheEndOnceAndOnlyWhileRunning)
{
    Connect();
    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    ASSERT_TRUE(dshowtest::WaitUntil([&] { return renderer->ends.load() == 1; }, 5000));
    EXPECT_EQ(renderer->rendered.load(), kBuffers);
    EXPECT_EQ(renderer->Stream(), RendererStream::kEndRendered);
    EXPECT_EQ(Completions(300), 0) << "paused: not yet";
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(Completions(1000), 1);
    EXPECT_EQ(renderer->GetPin(0)->EndOfStream(), S_OK);
    EXPECT_EQ(Completions(300), 0) << "once a stream";
    EXPECT_EQ(renderer->ends.load(), 1);
    EXPECT_EQ(renderer->Stream(), RendererStream::kEndDelivered);

    // Stopped and run again: the stream's end is told again, once.
    ASSERT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(renderer->Stream(), RendererStream::kEmpty);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(Completions(2000), 1);
    EXPECT_EQ(renderer->rendered.load(), 2 * kBuffers);
}

// A renderer that has not yet rendered its end (a sound device still playing) holds EC_COMPLETE
// back until it has; a flush before that drops the end, so the stale word sends nothing.
TEST_F(RendererTest, HoldsTheEndUntilRenderedAndAFlushDropsIt)
{
    renderer->holdEnd = true;
    Connect();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(dshowtest::WaitUntil([&] { return renderer->ends.load() == 1; }, 5000));
    EXPECT_EQ(Completions(300), 0) << "held by the renderer";
    EXPECT_EQ(renderer->Stream(), RendererStream::kEnded);

    // A flush (the graph seeks): the end is dropped with the stream.
    CComPtr<IMediaSeeking> seeking;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
    ASSERT_TRUE(dshowtest::WaitUntil(
        [&] {
            // The seek waits for the source's thread; the source may still be at its end.
            LONGLONG position = 5 * kBufferTime;
            return SUCCEEDED(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning,
                                                   nullptr, AM_SEEKING_NoPositioning));
        },
        2000));
    ASSERT_TRUE(dshowtest::WaitUntil([&] { return renderer->ends.load() == 2; }, 5000))
        << "the stream from the new place ended too";
    renderer->EndOfStreamRendered();
    EXPECT_EQ(Completions(1000), 1) << "the new stream's end, once";
    renderer->EndOfStreamRendered();
    EXPECT_EQ(Completions(300), 0);
}

TEST_F(RendererTest, RefusesASampleAfterTheEnd)
{
    Connect();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_EQ(Completions(3000), 1);
    HRESULT hr = S_OK;
    CComPtr<IMemAllocator> allocator(new CMemAllocator(L"RendererTest", nullptr, &hr));
    ASSERT_EQ(hr, S_OK);
    ALLOCATOR_PROPERTIES wanted{1, 64, 1, 0};
    ALLOCATOR_PROPERTIES actual{};
    ASSERT_EQ(allocator->SetProperties(&wanted, &actual), S_OK);
    ASSERT_EQ(allocator->Commit(), S_OK);
    CComPtr<IMediaSample> sample;
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    const int before = renderer->rendered.load();
    EXPECT_EQ(static_cast<CBaseInputPin*>(renderer->GetPin(0))->Receive(sample),
              VFW_E_SAMPLE_REJECTED_EOS);
    EXPECT_EQ(renderer->rendered.load(), before);
    sample.Release();
    allocator->Decommit();
}

// The streaming thread waits inside DoRenderSample (holding none of the renderer's locks): a
// stop, which holds the filter lock, lets it go and ends.
TEST_F(RendererTest, AStopLetsGoOfAThreadWaitingInTheRenderer)
{
    renderer->waitInRender = true;
    Connect();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(dshowtest::WaitUntil([&] { return renderer->waiting.load(); }, 3000));
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(renderer->GetState(0, &state), S_OK) << "its state is read meanwhile";
    EXPECT_EQ(renderer->Stream(), RendererStream::kCued);
    const DWORD start = GetTickCount();
    ASSERT_EQ(control->Stop(), S_OK);
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_TRUE(dshowtest::WaitUntil([&] { return !renderer->waiting.load(); }, 2000));
}

}  // namespace
