// Our source and in-place transform feeding Wine's own DirectSound renderer on the null audio
// device: the renderer takes our allocator, plays in real time on its clock, reports
// EC_COMPLETE, and passes a graph seek back up through our transform to the source.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/GraphDump.h"
#include "tests/platform/dshow/GraphEvents.h"
#include "tests/platform/dshow/TestInvertFilter.h"
#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSourceFilter.h"
#include "tests/platform/dshow/TestSourcePin.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Ten buffers of 100 ms make the 1 s of sound that the timing check below relies on.
constexpr int kBuffers = 10;
constexpr LONG kBufferBytes = 17640;  // 100 ms of 44.1 kHz 16-bit stereo

TEST(DSoundGraph, PlaysOurSourceToTheNullDevice)
{
    const LONG before = CBaseObject::ObjectsActive();
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&graph)),
              S_OK);
    IBaseFilter* renderer = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                               reinterpret_cast<void**>(&renderer)),
              S_OK);
    auto* source = new TestSourceFilter(dshowtest::MakePcmType(44100, 2, 16), kBufferBytes,
                                        kBuffers, 4);
    // The test keeps a reference of its own on each filter. Without it the graph's final release
    // would delete them, and the counts at the end couldn't be checked.
    source->NonDelegatingAddRef();
    auto* invert = new TestInvertFilter();
    invert->NonDelegatingAddRef();
    ASSERT_EQ(graph->AddFilter(source, L"Source"), S_OK);
    ASSERT_EQ(graph->AddFilter(invert, L"Invert"), S_OK);
    ASSERT_EQ(graph->AddFilter(renderer, L"Wine DirectSound renderer"), S_OK);

    // Pin 0 of the transform is its input and pin 1 its output. The chain is connected from the
    // source down, so the transform knows its input type before its output is connected.
    ASSERT_EQ(graph->ConnectDirect(source->Pin(), invert->GetPin(0), nullptr), S_OK);
    IEnumPins* pins = nullptr;
    ASSERT_EQ(renderer->EnumPins(&pins), S_OK);
    IPin* rendererIn = nullptr;
    // The renderer isn't our class, so its pin is reached through the enumerator; the first pin is
    // taken as the input.
    ASSERT_EQ(pins->Next(1, &rendererIn, nullptr), S_OK);
    pins->Release();
    ASSERT_EQ(graph->ConnectDirect(invert->GetPin(1), rendererIn, nullptr), S_OK);
    rendererIn->Release();

    const std::string dump = dshowtest::DumpGraph(graph);
    EXPECT_NE(dump.find("class DSoundRender"), std::string::npos);
    EXPECT_NE(dump.find("-> \"Wine DirectSound renderer\""), std::string::npos);
    EXPECT_FALSE(invert->UsingDifferentAllocators())
        << "Wine's renderer took the source's allocator through the in-place filter";

    IMediaControl* control = nullptr;
    IMediaEvent* events = nullptr;
    IMediaSeeking* seeking = nullptr;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);

    const DWORD start = GetTickCount();
    // Run may answer S_FALSE while the graph is still changing state, so any success code is
    // accepted.
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_TRUE(dshowtest::WaitForEvent(events, EC_COMPLETE, 10000));
    const DWORD elapsed = GetTickCount() - start;
    std::printf("played 1 s of sound in %lu ms\n", static_cast<unsigned long>(elapsed));
    // The limit is 700 ms and not 1000 to leave slack for timing. A renderer that swallowed the
    // samples without a clock would finish far sooner.
    EXPECT_GE(elapsed, 700u) << "1 s of sound finished too early: not played on a clock?";
    EXPECT_EQ(invert->Transformed(), kBuffers);

    // The renderer passes the seek upstream: through our transform to the source.
    LONGLONG position = 5 * 1000000;
    // Positions are in units of 100 ns, so 5 * 1000000 is 0.5 s, the middle of the stream.
    EXPECT_EQ(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                    AM_SEEKING_NoPositioning),
              S_OK);
    EXPECT_GE(source->Pin()->SeekCount(), 1);
    const DWORD seekStart = GetTickCount();
    EXPECT_TRUE(dshowtest::WaitForEvent(events, EC_COMPLETE, 10000));
    std::printf("played the last 0.5 s after the seek in %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - seekStart));
    // The seek to the middle replays buffers 5 to 9, so 5 more transforms join the first 10 and
    // make 15.
    EXPECT_EQ(invert->Transformed(), kBuffers + kBuffers / 2);

    EXPECT_EQ(control->Stop(), S_OK);
    seeking->Release();
    events->Release();
    control->Release();
    renderer->Release();
    // The control, event and seeking interfaces belong to the graph object and hold references to
    // it. They are released first, so 0 here means nobody else keeps the graph.
    EXPECT_EQ(graph->Release(), 0u);
    // With the graph gone, the test's reference must be the last one on each filter.
    EXPECT_EQ(invert->NonDelegatingRelease(), 0u);
    EXPECT_EQ(source->NonDelegatingRelease(), 0u);
    EXPECT_EQ(CBaseObject::ObjectsActive(), before) << "an object of ours leaked";
}

}  // namespace
