// COutputQueue against a recording sink pin: order of samples, segments and end of stream
// under load for each batching mode, flushing, error propagation and the destructor.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSinkFilter.h"
#include "tests/platform/dshow/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Buffers in the fixture's pool. Tests compare FreeCount with it to prove that the queue let go of
// each sample. It must stay at least as large as the biggest exact batch, or a producer would wait
// for a buffer while the queue waits for the batch to fill.
constexpr int kPool = 8;

// Gives each test an active sink and a committed pool. A test passes the reference it gets from
// Sample on to Receive and does not release it, so a sample the queue failed to release shows up
// as a missing free buffer.
class OutputQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Read before the fixture makes any object, so that TearDown can compare against it after
        // its own releases.
        m_before = CBaseObject::ObjectsActive();
        m_sink = new TestSinkFilter();
        m_sink->NonDelegatingAddRef();
        ASSERT_EQ(m_sink->Pause(), S_OK) << "the sink takes samples only while active";
        HRESULT hr = S_OK;
        auto* allocator = new CMemAllocator(L"queue test", nullptr, &hr);
        allocator->NonDelegatingQueryInterface(IID_IMemAllocator,
                                               reinterpret_cast<void**>(&m_allocator));
        ALLOCATOR_PROPERTIES request{kPool, 64, 1, 0};
        ALLOCATOR_PROPERTIES actual{};
        ASSERT_EQ(m_allocator->SetProperties(&request, &actual), S_OK);
        ASSERT_EQ(m_allocator->Commit(), S_OK);
    }

    void TearDown() override
    {
        m_allocator->Decommit();
        m_allocator->Release();
        m_sink->Stop();
        m_sink->NonDelegatingRelease();
        // This has to come last: the allocator and the sink count as active objects until their
        // final references are gone.
        EXPECT_EQ(CBaseObject::ObjectsActive(), m_before) << "something was left alive";
    }

    // A sample stamped with start = index, with the caller's reference.
    IMediaSample* Sample(REFERENCE_TIME index)
    {
        IMediaSample* sample = nullptr;
        // With no flags the call blocks until a buffer is free. A test that takes more than kPool
        // samples therefore relies on the queue sending or dropping some meanwhile.
        EXPECT_EQ(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
        REFERENCE_TIME stop = index + 1;
        sample->SetTime(&index, &stop);
        return sample;
    }

    IPin* SinkPin() { return m_sink->Pin(); }

    LONG m_before = 0;
    TestSinkFilter* m_sink = nullptr;
    IMemAllocator* m_allocator = nullptr;
};

// One way to construct the queue, with expectThread telling whether it must run a thread of its
// own. sinkCanBlock is set on the sink pin before the queue is constructed, since the automatic
// modes depend on it.
struct ModeCase {
    const char* name;
    BOOL bAuto;
    HRESULT sinkCanBlock;
    BOOL bQueue;
    LONG batch;
    BOOL exact;
    bool expectThread;
};

// With bAuto set, the sink's answer decides and bQueue is overridden: the row whose sink may block
// gets a thread despite FALSE, and the row whose sink never blocks gets none despite TRUE.
const ModeCase kModes[] = {
    {"queued, batch 1", FALSE, S_OK, TRUE, 1, FALSE, true},
    {"queued, batch 4 exact", FALSE, S_OK, TRUE, 4, TRUE, true},
    {"queued, batch 5 inexact", FALSE, S_OK, TRUE, 5, FALSE, true},
    {"auto, sink may block", TRUE, S_OK, FALSE, 1, FALSE, true},
    {"auto, sink never blocks", TRUE, S_FALSE, TRUE, 1, FALSE, false},
    {"direct", FALSE, S_OK, FALSE, 1, FALSE, false},
};

TEST_F(OutputQueueTest, KeepsOrderUnderLoad)
{
    constexpr int kSamples = 120;
    for (const ModeCase& mode : kModes) {
        // Each mode has its own sink, so its event list starts empty, while the samples still come
        // from the fixture's pool.
        TestSinkFilter* sink = new TestSinkFilter();
        sink->NonDelegatingAddRef();
        ASSERT_EQ(sink->Pause(), S_OK);
        sink->Pin()->SetQueueMode(mode.sinkCanBlock);
        sink->Pin()->SetDelay(1);
        HRESULT hr = S_OK;
        {
            // The queue lives in an inner scope because its destructor delivers what is left and
            // ends its thread; only then is the event list complete to read.
            COutputQueue queue(sink->Pin(), &hr, mode.bAuto, mode.bQueue, mode.batch, mode.exact,
                               DEFAULTCACHE, THREAD_PRIORITY_ABOVE_NORMAL);
            ASSERT_EQ(hr, S_OK) << mode.name;
            EXPECT_EQ(queue.IsQueued() != FALSE, mode.expectThread) << mode.name;
            for (int i = 0; i < kSamples; ++i) {
                // Segments start before samples 0, 25, 50, 75 and 100, which mixes five of them
                // into the 120 samples.
                if (i % 25 == 0) {
                    queue.NewSegment(i, kSamples, 1.0);
                }
                // More samples than the pool: the producer waits for the queue to send.
                EXPECT_EQ(queue.Receive(Sample(i)), S_OK) << mode.name;
            }
            queue.EOS();
        }
        const std::vector<SinkEvent> events = sink->Pin()->Events();
        int next = 0;
        size_t e = 0;
        for (; e < events.size() && next < kSamples; ++e) {
            // A segment is accepted only where the next sample due is a multiple of 25, and it
            // does not advance next. After the segment stamped 50, for example, sample 50 is still
            // the one expected.
            if (next % 25 == 0 && events[e].kind == SinkEvent::NewSegment) {
                EXPECT_EQ(events[e].start, next) << mode.name;
                continue;
            }
            ASSERT_EQ(events[e].kind, SinkEvent::Sample) << mode.name << " at event " << e;
            EXPECT_EQ(events[e].start, next) << mode.name;
            ++next;
        }
        EXPECT_EQ(next, kSamples) << mode.name;
        // The loop stops just past the last sample, so exactly one event may remain. With 5
        // segments and 120 samples before it, e is 125 and the list holds 126. The check also
        // guards the index used next.
        ASSERT_EQ(e + 1, events.size()) << mode.name;
        EXPECT_EQ(events[e].kind, SinkEvent::EndOfStream) << mode.name;
        sink->Stop();
        sink->NonDelegatingRelease();
        EXPECT_EQ(static_cast<CBaseAllocator*>(m_allocator)->FreeCount(), kPool) << mode.name;
    }
}

TEST_F(OutputQueueTest, ExactBatchWaitsUntilFullOrSent)
{
    HRESULT hr = S_OK;
    COutputQueue queue(SinkPin(), &hr, FALSE, TRUE, 3, TRUE);
    ASSERT_EQ(hr, S_OK);
    queue.Receive(Sample(0));
    queue.Receive(Sample(1));
    // Gives the queue's thread time to send the two samples if it wrongly did not wait for the
    // third.
    Sleep(100);
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::Sample), 0) << "a part batch waits";
    queue.SendAnyway();
    // The thread sends on its own time, so the test polls for up to about a second instead of
    // expecting the samples at once.
    for (int i = 0; i < 100 && !queue.IsIdle(); ++i) {
        Sleep(10);
    }
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::Sample), 2);
}

TEST_F(OutputQueueTest, FlushDropsQueuedSamples)
{
    // The sink has to be slow: the test counts on samples still being queued when the flush
    // begins, and a quick sink could take all eight first.
    m_sink->Pin()->SetDelay(20);
    HRESULT hr = S_OK;
    COutputQueue queue(SinkPin(), &hr, FALSE, TRUE, 1, FALSE);
    ASSERT_EQ(hr, S_OK);
    for (int i = 0; i < kPool; ++i) {
        ASSERT_EQ(queue.Receive(Sample(i)), S_OK);
    }
    queue.BeginFlush();
    // A refused sample must be released by the queue as well, or the free count below would be one
    // short. Getting this buffer at all depends on the pool having one back, since the loop above
    // took as many as it holds.
    EXPECT_EQ(queue.Receive(Sample(100)), S_FALSE) << "refused while flushing";
    queue.EndFlush();
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_EQ(static_cast<CBaseAllocator*>(m_allocator)->FreeCount(), kPool)
        << "every queued sample was released";

    const std::vector<SinkEvent> events = m_sink->Pin()->Events();
    bool flushing = false;
    int delivered = 0;
    for (const SinkEvent& event : events) {
        if (event.kind == SinkEvent::BeginFlush) {
            flushing = true;
        } else if (event.kind == SinkEvent::EndFlush) {
            flushing = false;
        } else if (event.kind == SinkEvent::Sample) {
            EXPECT_FALSE(flushing) << "a sample reached the sink during the flush";
            ++delivered;
        }
    }
    EXPECT_LT(delivered, kPool) << "the flush dropped samples still queued";
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::EndFlush), 1);

    ASSERT_EQ(queue.Receive(Sample(200)), S_OK) << "the queue works again after the flush";
    queue.EOS();
    for (int i = 0; i < 100 && !queue.IsIdle(); ++i) {
        Sleep(10);
    }
    EXPECT_EQ(m_sink->Pin()->Events().back().kind, SinkEvent::EndOfStream);
}

TEST_F(OutputQueueTest, FlushDoesNotWaitForAnEndOfStreamTheSinkHoldsAndEndsAfterIt)
{
    // A running renderer holds the end of stream until its sound has played; stopping the
    // graph frees it, and the stop comes after the flush, so the flush must not wait for it.
    // Nor may the end of the flush reach the renderer during that call: a video renderer that
    // locks in the other order for the two then deadlocks with the seeking thread. Two seeks
    // meanwhile give one flush downstream.
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The event is manual-reset, so once set it stays set and releases any later wait on it too.
    ASSERT_NE(release, nullptr);
    m_sink->Pin()->HoldEndOfStream(release);
    HRESULT hr = S_OK;
    {
        COutputQueue queue(SinkPin(), &hr, FALSE, TRUE, 1, FALSE);
        ASSERT_EQ(hr, S_OK);
        queue.EOS();
        // The sink must already be inside its end of stream call before the flush starts,
        // otherwise the two would not overlap. The sink records the event before it starts to
        // hold, which makes this wait possible.
        ASSERT_TRUE(dshowtest::WaitUntil(
            [&] { return m_sink->Pin()->CountOf(SinkEvent::EndOfStream) == 1; }, 5000));
        std::atomic<bool> flushed{false};
        // Flushing on a separate thread turns a flush that blocks into a timed-out wait and a
        // failed expectation, where on this thread it would hang the test.
        std::thread flusher([&] {
            for (int seek = 0; seek < 2; ++seek) {
                queue.BeginFlush();
                queue.EndFlush();
            }
            flushed = true;
        });
        const bool returned = dshowtest::WaitUntil([&] { return flushed.load(); }, 5000);
        // Counted before the release, because the end of the flush is allowed, and expected, to
        // reach the sink right after it.
        const int endsDuringHold = m_sink->Pin()->CountOf(SinkEvent::EndFlush);
        ASSERT_EQ(queue.Receive(Sample(7)), S_OK) << "the queue takes samples after the flush";
        SetEvent(release);  // frees the flush too when it did wait, so the test can end
        flusher.join();
        EXPECT_TRUE(returned) << "the flush waited for the held end of stream";
        EXPECT_EQ(endsDuringHold, 0) << "the end of the flush came during the end of stream";

        ASSERT_TRUE(dshowtest::WaitUntil([&] { return queue.IsIdle() != FALSE; }, 5000));
        std::vector<SinkEvent::Kind> kinds;
        for (const SinkEvent& event : m_sink->Pin()->Events()) {
            kinds.push_back(event.kind);
        }
        // BeginFlush goes through while the end of stream is held, EndFlush only after it, and the
        // second seek adds no pair of its own. The sample was queued during the hold, so it must
        // follow EndFlush or it would be lost to the flush.
        const std::vector<SinkEvent::Kind> expected = {SinkEvent::EndOfStream, SinkEvent::BeginFlush,
                                                       SinkEvent::EndFlush, SinkEvent::Sample};
        EXPECT_EQ(kinds, expected)
            << "one flush, ended after the end of stream, then the sample queued after it";
    }
    // The queue is destroyed by now, so its thread can no longer be waiting on the handle that is
    // about to be closed.
    m_sink->Pin()->HoldEndOfStream(nullptr);
    CloseHandle(release);
}

TEST_F(OutputQueueTest, DownstreamFailureIsReturnedToLaterCalls)
{
    // Without a thread the failure comes back from the very call that delivered the sample. With
    // one, the first Receive may return before the sink has answered, so only later calls are sure
    // to see the error.
    for (BOOL queued : {FALSE, TRUE}) {
        m_sink->Stop();  // the sink now answers VFW_E_WRONG_STATE
        HRESULT hr = S_OK;
        COutputQueue queue(SinkPin(), &hr, FALSE, queued, 1, FALSE);
        ASSERT_EQ(hr, S_OK);
        const HRESULT first = queue.Receive(Sample(0));
        for (int i = 0; i < 100 && !queue.IsIdle(); ++i) {
            Sleep(10);
        }
        EXPECT_EQ(queue.LastResult(), VFW_E_WRONG_STATE);
        EXPECT_EQ(queue.Receive(Sample(1)), VFW_E_WRONG_STATE);
        if (!queued) {
            EXPECT_EQ(first, VFW_E_WRONG_STATE);
        }
        queue.BeginFlush();
        queue.EndFlush();
        EXPECT_EQ(queue.LastResult(), S_OK) << "a flush clears the error";
        // Both samples are back, the one the sink refused and the one the queue turned away
        // because of the stored error.
        EXPECT_EQ(static_cast<CBaseAllocator*>(m_allocator)->FreeCount(), kPool);
        m_sink->Pause();
    }
}

TEST_F(OutputQueueTest, DestructorDeliversAndJoins)
{
    m_sink->Pin()->SetDelay(5);
    {
        HRESULT hr = S_OK;
        // Five samples in exact batches of two leave one over, which would go on waiting for a
        // partner; the destructor has to send it. Leaving the scope destroys the queue before the
        // counts are read.
        auto queue = std::make_unique<COutputQueue>(SinkPin(), &hr, FALSE, TRUE, 2, TRUE);
        ASSERT_EQ(hr, S_OK);
        for (int i = 0; i < 5; ++i) {
            queue->Receive(Sample(i));
        }
    }
    // The part batch went out too, and nothing is left on the queue's thread.
    EXPECT_EQ(m_sink->Pin()->CountOf(SinkEvent::Sample), 5);
    EXPECT_EQ(static_cast<CBaseAllocator*>(m_allocator)->FreeCount(), kPool);
}

TEST_F(OutputQueueTest, RefusesAPinWithoutMemInput)
{
    HRESULT hr = S_OK;
    // A constructor cannot return a result, so the failure arrives through hr and the object still
    // exists. Receive must then answer with an error instead of using a pin it does not have.
    COutputQueue queue(nullptr, &hr);
    EXPECT_EQ(hr, E_POINTER);
    EXPECT_EQ(queue.Receive(Sample(0)), E_UNEXPECTED);
}

}  // namespace
