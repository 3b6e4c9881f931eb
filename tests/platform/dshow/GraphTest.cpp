// Our filters in Wine's filter graph manager: push source -> in-place transform -> size
// changing transform -> sink. Connection, allocator pass-through, run/pause/stop, end of
// stream to EC_COMPLETE, a seek made on the graph reaching the source, stopping while the
// source is blocked, and nothing left alive after the graph is released.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/GraphDump.h"
#include "tests/platform/dshow/GraphEvents.h"
#include "tests/platform/dshow/TestDownmixFilter.h"
#include "tests/platform/dshow/TestInvertFilter.h"
#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSinkFilter.h"
#include "tests/platform/dshow/TestSourceFilter.h"
#include "tests/platform/dshow/TestSourcePin.h"
#include "tests/platform/dshow/TestWait.h"

#include <gtest/gtest.h>

namespace {

using dshowtest::MakePcmType;

// Twenty buffers of 100 ms make a stream of 2 s.
constexpr int kBuffers = 20;
constexpr LONG kBufferBytes = 3200;                   // 100 ms of 8 kHz 16-bit stereo
constexpr REFERENCE_TIME kBufferTime = 1000000;       // 100 ms
// A stereo 16-bit frame takes 4 bytes, so a buffer holds 800 frames.
constexpr LONG kFramesPerBuffer = kBufferBytes / 4;

// The caller owns the returned reference. A failed query is reported but doesn't end the test; the
// pointer is then null, which TearDown allows for.
template <typename T>
T* Query(IUnknown* unk, REFIID iid)
{
    T* out = nullptr;
    EXPECT_EQ(unk->QueryInterface(iid, reinterpret_cast<void**>(&out)), S_OK);
    return out;
}

// Builds the graph with four filters for each test, but leaves the connecting to the test. The
// fixture holds one reference on each filter and on the graph, so TearDown can prove that every
// count returns to zero.
class GraphTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the first filter exists, so TearDown can compare against it.
        m_before = CBaseObject::ObjectsActive();
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IGraphBuilder, reinterpret_cast<void**>(&m_graph)),
                  S_OK);
        m_source = new TestSourceFilter(MakePcmType(8000, 2, 16), kBufferBytes, kBuffers, 4);
        m_invert = new TestInvertFilter();
        m_downmix = new TestDownmixFilter();
        m_sink = new TestSinkFilter();
        // The casts give the list one element type; the four filters are different classes.
        for (CBaseFilter* filter : {static_cast<CBaseFilter*>(m_source),
                                    static_cast<CBaseFilter*>(m_invert),
                                    static_cast<CBaseFilter*>(m_downmix),
                                    static_cast<CBaseFilter*>(m_sink)}) {
            filter->NonDelegatingAddRef();
        }
        // Asks for 3 buffers aligned to 16 and leaves size and prefix at 0. NegotiatesAllocators
        // looks for these numbers in the allocator that was agreed on.
        m_sink->Pin()->SetRequirements(ALLOCATOR_PROPERTIES{3, 0, 16, 0});
        ASSERT_EQ(m_graph->AddFilter(m_source, L"Source"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_invert, L"Invert"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_downmix, L"Downmix"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_sink, L"Sink"), S_OK);
        m_control = Query<IMediaControl>(m_graph, IID_IMediaControl);
        m_events = Query<IMediaEvent>(m_graph, IID_IMediaEvent);
        m_seeking = Query<IMediaSeeking>(m_graph, IID_IMediaSeeking);
    }

    // Connects from the source down, because the downmix output offers no type until its input is
    // connected. It isn't part of SetUp, since some tests build a shorter chain or try connections
    // that must fail.
    void Connect()
    {
        ASSERT_EQ(m_graph->ConnectDirect(m_source->Pin(), m_invert->GetPin(0), nullptr), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_invert->GetPin(1), m_downmix->GetPin(0), nullptr),
                  S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_downmix->GetPin(1), m_sink->Pin(), nullptr), S_OK);
    }

    // The order matters: stop the stream, release the graph's interfaces, then the graph, and the
    // filters last. Only after the graph is gone can a filter's count of zero show that the graph
    // gave back its references.
    void TearDown() override
    {
        // The null checks are needed because TearDown also runs when an ASSERT ended SetUp early.
        if (m_control) {
            m_control->Stop();
            m_control->Release();
        }
        if (m_events) {
            m_events->Release();
        }
        if (m_seeking) {
            m_seeking->Release();
        }
        if (m_graph) {
            EXPECT_EQ(m_graph->Release(), 0u) << "the graph itself leaked";
        }
        for (CBaseFilter* filter : {static_cast<CBaseFilter*>(m_source),
                                    static_cast<CBaseFilter*>(m_invert),
                                    static_cast<CBaseFilter*>(m_downmix),
                                    static_cast<CBaseFilter*>(m_sink)}) {
            if (filter) {
                EXPECT_EQ(filter->NonDelegatingRelease(), 0u)
                    << "the graph kept a reference to a filter or pin";
            }
        }
        EXPECT_EQ(CBaseObject::ObjectsActive(), m_before) << "an object of ours leaked";
    }

    // True once samples have arrived and then stopped coming for 100 ms.
    bool WaitUntilStuck()
    {
        // Both variables live outside the lambda, so they keep their values from one poll to the
        // next.
        int seen = 0;
        DWORD since = GetTickCount();
        return dshowtest::WaitUntil(
            [&] {
                const int now = m_sink->Pin()->CountOf(SinkEvent::Sample);
                // Each new sample restarts the 100 ms clock. If the last one is seen at 250 ms,
                // the answer turns true at 350 ms at the earliest.
                if (now != seen) {
                    seen = now;
                    since = GetTickCount();
                }
                // Without the check for seen > 0, a graph that hasn't delivered anything yet would
                // count as stuck.
                return seen > 0 && GetTickCount() - since >= 100;
            },
            3000);
    }

    // Samples the sink received after its last flush (or all).
    std::vector<SinkEvent> SamplesSinceFlush()
    {
        std::vector<SinkEvent> samples;
        for (const SinkEvent& event : m_sink->Pin()->Events()) {
            // A flush makes the samples before it obsolete. Two samples, a flush and one more
            // sample give a list of one.
            if (event.kind == SinkEvent::BeginFlush) {
                samples.clear();
            } else if (event.kind == SinkEvent::Sample) {
                samples.push_back(event);
            }
        }
        return samples;
    }

    // The mono sample of output buffer i holds the inverted channel 0 of source frames.
    void ExpectSamples(const std::vector<SinkEvent>& samples, int firstBuffer)
    {
        // After a seek to buffer 10 the sink should get 20 - 10 = 10 samples. A wrong count ends
        // the check here, before values are compared.
        ASSERT_EQ(samples.size(), static_cast<size_t>(kBuffers - firstBuffer));
        for (size_t i = 0; i < samples.size(); ++i) {
            const SinkEvent& s = samples[i];
            // The frame counts from the start of the source, while the sample times below restart
            // at 0 after a seek. With firstBuffer 10 and i = 2 the frame is 12 * 800 = 9600 and
            // the start time is 2 * 1000000.
            const LONGLONG frame = (firstBuffer + static_cast<LONGLONG>(i)) * kFramesPerBuffer;
            EXPECT_TRUE(s.timeValid);
            EXPECT_EQ(s.start, static_cast<REFERENCE_TIME>(i) * kBufferTime) << "sample " << i;
            EXPECT_EQ(s.stop, static_cast<REFERENCE_TIME>(i + 1) * kBufferTime);
            EXPECT_EQ(s.length, kBufferBytes / 2) << "half the size after the downmix";
            // The ~ operator works on int, so the result is cast back to short before it is
            // compared with the 16-bit value.
            EXPECT_EQ(s.firstValue, static_cast<short>(~dshowtest::SourceValue(frame)));
            EXPECT_EQ(s.lastValue, static_cast<short>(
                                       ~dshowtest::SourceValue(frame + kFramesPerBuffer - 1)));
            EXPECT_EQ(s.mediaStart, frame) << "media times travel with the sample";
            // Only the first sample after a start or a flush is marked as a break in the stream.
            EXPECT_EQ(s.discontinuity, i == 0);
        }
    }

    // The object count before the test. The pointers below start as null so that TearDown can tell
    // what SetUp managed to create.
    LONG m_before = 0;
    IGraphBuilder* m_graph = nullptr;
    IMediaControl* m_control = nullptr;
    IMediaEvent* m_events = nullptr;
    IMediaSeeking* m_seeking = nullptr;
    TestSourceFilter* m_source = nullptr;
    TestInvertFilter* m_invert = nullptr;
    TestDownmixFilter* m_downmix = nullptr;
    TestSinkFilter* m_sink = nullptr;
};

TEST_F(GraphTest, ConnectsWithTypeAgreement)
{
    Connect();
    const std::string dump = dshowtest::DumpGraph(m_graph);
    EXPECT_NE(dump.find("\"Source\".Out"), std::string::npos);
    EXPECT_NE(dump.find("out Output -> \"Sink\".In"), std::string::npos);

    AM_MEDIA_TYPE type{};
    // ConnectionMediaType fills in a copy with its own format block, so it has to be freed before
    // the struct is used again for the next pin.
    ASSERT_EQ(m_sink->Pin()->ConnectionMediaType(&type), S_OK);
    EXPECT_TRUE(CMediaType(type) == MakePcmType(8000, 1, 16)) << "the downmix's output type";
    FreeMediaType(type);
    ASSERT_EQ(m_invert->GetPin(1)->ConnectionMediaType(&type), S_OK);
    EXPECT_TRUE(CMediaType(type) == MakePcmType(8000, 2, 16)) << "in place keeps the type";
    FreeMediaType(type);
}

TEST_F(GraphTest, RefusesAWrongType)
{
    // Mono 8-bit sound, which the invert filter must turn down; it takes part in no other test.
    TestSourceFilter* wrong = new TestSourceFilter(MakePcmType(8000, 1, 8), 800, 4);
    wrong->NonDelegatingAddRef();
    ASSERT_EQ(m_graph->AddFilter(wrong, L"Wrong"), S_OK);
    // With no type given, the pins try what they can offer and find nothing in common. The second
    // attempt names a type, so the refusal is about that type and has another code.
    EXPECT_EQ(m_graph->ConnectDirect(wrong->Pin(), m_invert->GetPin(0), nullptr),
              VFW_E_NO_ACCEPTABLE_TYPES);
    CMediaType stereo = MakePcmType(8000, 2, 16);
    EXPECT_EQ(m_graph->ConnectDirect(wrong->Pin(), m_invert->GetPin(0), &stereo),
              VFW_E_TYPE_NOT_ACCEPTED);
    // A failed attempt must leave both ends free, or later connections to the invert filter would
    // be refused.
    EXPECT_FALSE(wrong->Pin()->IsConnected());
    EXPECT_FALSE(m_invert->GetPin(0)->IsConnected());
    // The downmix output offers nothing until its input is connected.
    EXPECT_NE(m_graph->ConnectDirect(m_downmix->GetPin(1), m_sink->Pin(), nullptr), S_OK);
    // The fixture doesn't know this filter, so the test has to remove and release it; otherwise
    // the object count in TearDown would be off.
    ASSERT_EQ(m_graph->RemoveFilter(wrong), S_OK);
    EXPECT_EQ(wrong->NonDelegatingRelease(), 0u);
}

TEST_F(GraphTest, NegotiatesAllocators)
{
    Connect();
    // GetPin answers the common pin class, and PeekAllocator is reached through the input and
    // output classes, hence the casts.
    auto* invertIn = static_cast<CBaseInputPin*>(m_invert->GetPin(0));
    auto* invertOut = static_cast<CBaseOutputPin*>(m_invert->GetPin(1));
    auto* downmixIn = static_cast<CBaseInputPin*>(m_downmix->GetPin(0));
    auto* downmixOut = static_cast<CBaseOutputPin*>(m_downmix->GetPin(1));
    IMemAllocator* shared = m_source->Pin()->PeekAllocator();
    ASSERT_NE(shared, nullptr);
    // The same pointer on every pin from the source to the downmix input means the sound is
    // changed in the source's own buffers, with no copy.
    EXPECT_EQ(invertIn->PeekAllocator(), shared);
    EXPECT_EQ(invertOut->PeekAllocator(), shared) << "in place passes the allocator through";
    EXPECT_EQ(downmixIn->PeekAllocator(), shared);
    EXPECT_FALSE(m_invert->UsingDifferentAllocators());

    IMemAllocator* own = downmixOut->PeekAllocator();
    ASSERT_NE(own, nullptr);
    // The downmix writes a smaller sample to another buffer, so its output needs an allocator
    // apart from the one on its input.
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, m_sink->Pin()->PeekAllocator()) << "the sink's allocator was taken";
    ALLOCATOR_PROPERTIES props{};
    ASSERT_EQ(own->GetProperties(&props), S_OK);
    EXPECT_EQ(props.cbAlign, 16) << "the sink's requirements reached the allocator";
    // The allocator may give more buffers or larger ones than asked, so these are lower limits.
    // The size needed is 1600 bytes, half of the stereo buffer.
    EXPECT_GE(props.cBuffers, 3);
    EXPECT_GE(props.cbBuffer, kBufferBytes / 2);
}

TEST_F(GraphTest, RunsToCompletion)
{
    Connect();
    ASSERT_EQ(m_control->Pause(), S_OK);
    OAFilterState state = State_Stopped;
    // A pause may still be in progress when Pause returns, so GetState waits up to 1 s for it to
    // finish.
    EXPECT_EQ(m_control->GetState(1000, &state), S_OK);
    EXPECT_EQ(state, State_Paused);
    // Streaming starts on the way from stopped to paused, before the graph runs.
    EXPECT_EQ(m_downmix->StartCount(), 1);

    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));
    FILTER_STATE filterState = State_Stopped;
    EXPECT_EQ(m_sink->GetState(0, &filterState), S_OK);
    // Reaching the end doesn't stop the filters; they stay running until Stop is called.
    EXPECT_EQ(filterState, State_Running);

    ExpectSamples(SamplesSinceFlush(), 0);
    EXPECT_EQ(m_invert->Transformed(), kBuffers);
    // No copies were needed, because both sides of the in-place filter share one allocator.
    EXPECT_EQ(m_invert->Copied(), 0);
    const std::vector<SinkEvent> events = m_sink->Pin()->Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, SinkEvent::NewSegment);
    EXPECT_EQ(events.back().kind, SinkEvent::EndOfStream);

    ASSERT_EQ(m_control->Stop(), S_OK);
    EXPECT_EQ(m_downmix->StopCount(), 1);
    EXPECT_EQ(m_source->GetState(0, &filterState), S_OK);
    EXPECT_EQ(filterState, State_Stopped);

    // A second run from stopped starts again at the beginning.
    dshowtest::DrainEvents(m_events);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));
    // The sink's log goes on across the stop, so the two runs together give 40 samples.
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::Sample), 2 * kBuffers);
}

TEST_F(GraphTest, SeekOnTheGraphReachesTheSource)
{
    Connect();
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));

    DWORD caps = 0;
    EXPECT_EQ(m_seeking->GetCapabilities(&caps), S_OK);
    EXPECT_TRUE(caps & AM_SEEKING_CanSeekAbsolute) << "the source's capabilities came through";
    LONGLONG duration = 0;
    EXPECT_EQ(m_seeking->GetDuration(&duration), S_OK);
    // 20 buffers of 1000000 units make 20000000, or 2 s; the seek below goes to the middle.
    EXPECT_EQ(duration, kBuffers * kBufferTime);

    LONGLONG position = 10 * kBufferTime;
    ASSERT_EQ(m_seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                      AM_SEEKING_NoPositioning),
              S_OK);
    EXPECT_GE(m_source->Pin()->SeekCount(), 1);
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));

    // After the first end of stream: the flush, then the new segment, then the samples.
    const std::vector<SinkEvent> events = m_sink->Pin()->Events();
    size_t i = 0;
    // Skips everything from the first playthrough. The loop below steps past the end of stream
    // itself before it starts collecting.
    while (i < events.size() && events[i].kind != SinkEvent::EndOfStream) {
        ++i;
    }
    std::vector<SinkEvent::Kind> after;
    for (++i; i < events.size(); ++i) {
        // Repeated events of one kind are stored once, so the ten samples after the seek become a
        // single entry and the order can be compared as a short list.
        if (after.empty() || after.back() != events[i].kind) {
            after.push_back(events[i].kind);
        }
    }
    const std::vector<SinkEvent::Kind> expected = {
        SinkEvent::BeginFlush, SinkEvent::EndFlush, SinkEvent::NewSegment, SinkEvent::Sample,
        SinkEvent::EndOfStream};
    EXPECT_EQ(after, expected);
    for (const SinkEvent& event : events) {
        // The first event is the segment of the original run, which doesn't start at the seek
        // position. It is told apart by its address, which works because the loop refers to the
        // elements in place.
        if (event.kind == SinkEvent::NewSegment && &event != &events.front()) {
            EXPECT_EQ(event.start, 10 * kBufferTime) << "the segment starts at the seek";
        }
    }
    ExpectSamples(SamplesSinceFlush(), 10);
}

// Calls Stop on a thread of its own, so a deadlock shows up as a timeout in the test and doesn't
// hang it. hr stays E_PENDING until the call returns and should be read only after the thread has
// ended.
struct StopCall {
    IMediaControl* control;
    HRESULT hr = E_PENDING;
    HANDLE thread = nullptr;
    static DWORD WINAPI Run(LPVOID pv)
    {
        // COM has to be set up on each thread that uses it; the new thread joins the multithreaded
        // apartment.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        auto* call = static_cast<StopCall*>(pv);
        call->hr = call->control->Stop();
        CoUninitialize();
        return 0;
    }
    // The thread works on this very object, so it must stay where it is until the thread is done.
    void Start() { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    // Waits up to 10 s, because the thread still writes its result into this object. As a local of
    // the test it is destroyed before TearDown releases the control interface.
    ~StopCall()
    {
        if (thread) {
            WaitForSingleObject(thread, 10000);
            CloseHandle(thread);
        }
    }
};

TEST_F(GraphTest, StopsWhileTheSourceIsBlocked)
{
    Connect();
    // The sink keeps every sample, like a renderer waiting to run: the downmix runs out of
    // buffers, and with it the source.
    m_sink->Pin()->HoldSamples(1000);
    ASSERT_TRUE(SUCCEEDED(m_control->Pause()));
    ASSERT_TRUE(WaitUntilStuck());
    const int held = m_sink->Pin()->CountOf(SinkEvent::Sample);
    EXPECT_GT(held, 0);
    // Fewer than all 20 samples means the source is still waiting for a buffer, which is the state
    // Stop has to break.
    EXPECT_LT(held, kBuffers) << "the stream is stuck, not finished";

    StopCall stop{m_control};
    stop.Start();
    ASSERT_EQ(WaitForSingleObject(stop.thread, 2000), WAIT_OBJECT_0) << "Stop finished within 2 s";
    EXPECT_EQ(stop.hr, S_OK);
    // Starts as running, so a GetState that writes nothing can't pass for a stopped filter.
    FILTER_STATE state = State_Running;
    m_source->GetState(0, &state);
    EXPECT_EQ(state, State_Stopped);
}

// The same pattern as StopCall, for a seek. The position is a member because SetPositions takes a
// pointer to it, and it must stay valid for as long as the call runs.
struct SeekCall {
    IMediaSeeking* seeking;
    LONGLONG position;
    HRESULT hr = E_PENDING;
    HANDLE thread = nullptr;
    static DWORD WINAPI Run(LPVOID pv)
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        auto* call = static_cast<SeekCall*>(pv);
        call->hr = call->seeking->SetPositions(&call->position, AM_SEEKING_AbsolutePositioning,
                                               nullptr, AM_SEEKING_NoPositioning);
        CoUninitialize();
        return 0;
    }
    void Start() { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    ~SeekCall()
    {
        if (thread) {
            WaitForSingleObject(thread, 10000);
            CloseHandle(thread);
        }
    }
};

TEST_F(GraphTest, SeekWhileBlockedFlushesThroughTheChain)
{
    Connect();
    // A limit of 1000 is far above the 20 samples of the stream, so the sink never lets one go by
    // itself.
    m_sink->Pin()->HoldSamples(1000);
    ASSERT_TRUE(SUCCEEDED(m_control->Pause()));
    ASSERT_TRUE(WaitUntilStuck());
    const int before = m_sink->Pin()->CountOf(SinkEvent::Sample);
    ASSERT_GT(before, 0);
    ASSERT_LT(before, kBuffers) << "the source is blocked behind the held samples";

    // The flush releases the held samples, which frees the downmix and the source thread.
    SeekCall seek{m_seeking, 15 * kBufferTime};
    seek.Start();
    ASSERT_EQ(WaitForSingleObject(seek.thread, 1000), WAIT_OBJECT_0) << "seek finished within 1 s";
    EXPECT_EQ(seek.hr, S_OK);
    // The seek can return before the source thread has delivered its first new sample, so the test
    // polls for it.
    EXPECT_TRUE(dshowtest::WaitUntil([this] { return !SamplesSinceFlush().empty(); }, 2000));

    const std::vector<SinkEvent> after = SamplesSinceFlush();
    ASSERT_FALSE(after.empty()) << "the source started again from the new position";
    // Buffer 15 begins at frame 15 * 800 = 12000, and its stream time starts again at 0.
    EXPECT_EQ(after.front().firstValue,
              static_cast<short>(~dshowtest::SourceValue(15 * kFramesPerBuffer)));
    EXPECT_EQ(after.front().start, 0);
    EXPECT_TRUE(after.front().discontinuity);
    // One seek must arrive at the sink as exactly one flush, begun and ended once.
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::BeginFlush), 1);
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::EndFlush), 1);

    // Running now plays the rest from the seek position to the end.
    m_sink->Pin()->ReleaseHeld();
    // Holding is switched off as well as the held samples released; otherwise the rest of the
    // stream would get stuck again.
    m_sink->Pin()->HoldSamples(0);
    dshowtest::DrainEvents(m_events);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));
    // The log since the flush covers buffers 15 to 19, the samples that came while paused as well
    // as those after Run.
    ExpectSamples(SamplesSinceFlush(), 15);
}

TEST_F(GraphTest, InPlaceCopiesWhenTheAllocatorIsRefused)
{
    // Source -> invert -> sink, with a sink that accepts only its own allocator.
    ASSERT_EQ(m_graph->RemoveFilter(m_downmix), S_OK);
    // With the sink insisting on its own allocator, the invert filter can't pass the source's
    // through. It has to copy each sample into a buffer of the sink's.
    m_sink->Pin()->InsistOnOwnAllocator(true);
    // Without the downmix the sink receives stereo.
    m_sink->Pin()->AcceptChannels(2);
    ASSERT_EQ(m_graph->ConnectDirect(m_source->Pin(), m_invert->GetPin(0), nullptr), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(m_invert->GetPin(1), m_sink->Pin(), nullptr), S_OK);
    EXPECT_TRUE(m_invert->UsingDifferentAllocators());
    dshowtest::DumpGraph(m_graph);

    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));
    EXPECT_EQ(m_invert->Copied(), kBuffers);
    const std::vector<SinkEvent> samples = SamplesSinceFlush();
    ASSERT_EQ(samples.size(), static_cast<size_t>(kBuffers));
    // ExpectSamples doesn't fit here, since it expects the half-size mono samples of the downmix;
    // these keep the full 3200 bytes.
    for (size_t i = 0; i < samples.size(); ++i) {
        const LONGLONG frame = static_cast<LONGLONG>(i) * kFramesPerBuffer;
        EXPECT_EQ(samples[i].length, kBufferBytes);
        EXPECT_EQ(samples[i].firstValue, static_cast<short>(~dshowtest::SourceValue(frame)));
        EXPECT_EQ(samples[i].start, static_cast<REFERENCE_TIME>(i) * kBufferTime);
        EXPECT_EQ(samples[i].mediaStart, frame);
    }
}

TEST_F(GraphTest, InPlaceReconnectsItsOutputForANewInputType)
{
    ASSERT_EQ(m_graph->RemoveFilter(m_downmix), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(m_source->Pin(), m_invert->GetPin(0), nullptr), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(m_invert->GetPin(1), m_sink->Pin(), nullptr), S_OK);

    // Another source with another rate takes the in-place filter's input.
    auto* other = new TestSourceFilter(MakePcmType(11025, 2, 16), 4410, 5);
    // At 11025 Hz in 16-bit stereo, 4410 bytes are 100 ms, so this source delivers five buffers of
    // the same duration as the first one's.
    other->NonDelegatingAddRef();
    ASSERT_EQ(m_graph->AddFilter(other, L"Other source"), S_OK);
    // Disconnect frees only the pin it is given, so both ends need a call. The invert output stays
    // connected to the sink with the old type.
    ASSERT_EQ(m_graph->Disconnect(m_source->Pin()), S_OK);
    ASSERT_EQ(m_graph->Disconnect(m_invert->GetPin(0)), S_OK);
    // Connecting the input with another rate must make the filter reconnect its output, or the
    // sink would go on with 8000 Hz.
    ASSERT_EQ(m_graph->ConnectDirect(other->Pin(), m_invert->GetPin(0), nullptr), S_OK);
    dshowtest::DumpGraph(m_graph);

    AM_MEDIA_TYPE type{};
    ASSERT_EQ(m_sink->Pin()->ConnectionMediaType(&type), S_OK);
    EXPECT_TRUE(CMediaType(type) == MakePcmType(11025, 2, 16))
        << "the output was reconnected with the new input type";
    FreeMediaType(type);
    // The new connection also has to agree on one allocator again, as it did for the first source.
    EXPECT_FALSE(m_invert->UsingDifferentAllocators());

    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(dshowtest::WaitForEvent(m_events, EC_COMPLETE, 5000));
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::Sample), 5);
    // The graph is stopped before the filter is taken out. Like the extra source in
    // RefusesAWrongType, this one is unknown to TearDown and is released here.
    ASSERT_EQ(m_control->Stop(), S_OK);
    ASSERT_EQ(m_graph->RemoveFilter(other), S_OK);
    EXPECT_EQ(other->NonDelegatingRelease(), 0u);
}

}  // namespace
