// CMemAllocator and CMediaSample: property negotiation, commit/decommit, the blocking
// GetBuffer, deferred freeing, lifetime while samples are out, and sample properties.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/HeldAllocator.h"
#include "tests/platform/dshow/TestMediaTypes.h"

#include <gtest/gtest.h>

namespace {

using Allocator = dshowtest::HeldAllocator<CMemAllocator>;

// A plain GetBuffer on a thread of its own.
struct GetBufferCall : dshowtest::BufferCall {
    // The lambda keeps the bare pointer, so the allocator must outlive the thread that runs the
    // call. Flags of 0 make GetBuffer wait for a free buffer instead of giving up with
    // VFW_E_TIMEOUT.
    explicit GetBufferCall(IMemAllocator* allocator)
    {
        get = [allocator](IMediaSample** out) {
            return allocator->GetBuffer(out, nullptr, nullptr, 0);
        };
    }
};

// One request and what SetProperties should answer. The actual field is compared only when hr is
// S_OK, so the failing rows leave it empty.
struct PropertiesCase {
    const char* name;
    ALLOCATOR_PROPERTIES request;
    HRESULT hr;
    ALLOCATOR_PROPERTIES actual;
};

// The braces hold cBuffers, cbBuffer, cbAlign and cbPrefix in that order. Prefix plus size is
// rounded up to the alignment and the prefix taken off again: 0 + 100 becomes 112 for an alignment
// of 16, while 8 + 100 = 108 becomes 112 and leaves 104 for the data.
const PropertiesCase kPropertiesCases[] = {
    {"plain", {4, 100, 1, 0}, S_OK, {4, 100, 1, 0}},
    {"alignment 0 means 1", {4, 100, 0, 0}, S_OK, {4, 100, 1, 0}},
    {"size rounded to alignment", {4, 100, 16, 0}, S_OK, {4, 112, 16, 0}},
    {"prefix counts in the rounding", {4, 100, 16, 8}, S_OK, {4, 104, 16, 8}},
    {"alignment not a power of two", {4, 100, 3, 0}, VFW_E_BADALIGN, {}},
    {"negative count", {-1, 100, 1, 0}, E_INVALIDARG, {}},
    {"negative prefix", {1, 100, 1, -4}, E_INVALIDARG, {}},
    {"absurd size", {1, 0x7FFFFFF0, 1, 0}, E_INVALIDARG, {}},
};

TEST(Allocator, SetPropertiesTable)
{
    for (const PropertiesCase& c : kPropertiesCases) {
        // A fresh allocator for each row keeps an earlier row's properties from hiding a failure.
        Allocator allocator;
        // SetProperties takes a pointer to non-const, and the table is const, so the request is
        // copied first.
        ALLOCATOR_PROPERTIES request = c.request;
        ALLOCATOR_PROPERTIES actual{};
        EXPECT_EQ(allocator.p->SetProperties(&request, &actual), c.hr) << c.name;
        if (c.hr == S_OK) {
            EXPECT_EQ(actual.cBuffers, c.actual.cBuffers) << c.name;
            EXPECT_EQ(actual.cbBuffer, c.actual.cbBuffer) << c.name;
            EXPECT_EQ(actual.cbAlign, c.actual.cbAlign) << c.name;
            EXPECT_EQ(actual.cbPrefix, c.actual.cbPrefix) << c.name;
        }
    }
}

// Walks one allocator through its states in order: no size, sized, committed, decommitted with a
// sample out, then sized and committed again. Each step depends on the state the previous one
// left.
TEST(Allocator, StateErrors)
{
    Allocator allocator;
    IMediaSample* sample = nullptr;
    EXPECT_EQ(allocator.p->Commit(), VFW_E_SIZENOTSET);
    EXPECT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
    EXPECT_EQ(sample, nullptr);
    ASSERT_EQ(allocator.Set(2, 64), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    EXPECT_EQ(allocator.Set(2, 128), VFW_E_ALREADY_COMMITTED);
    ASSERT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    // The decommit succeeds with a sample still out, but the old buffers can't be replaced yet,
    // which is why the next Set answers VFW_E_BUFFERS_OUTSTANDING.
    ASSERT_EQ(allocator.p->Decommit(), S_OK);
    EXPECT_EQ(allocator.Set(2, 128), VFW_E_BUFFERS_OUTSTANDING);
    // The last outstanding sample coming back ends the deferred decommit, and from here a new size
    // is accepted.
    sample->Release();
    EXPECT_EQ(allocator.Set(2, 128), S_OK);
    EXPECT_EQ(allocator.p->Commit(), S_OK);
    ASSERT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    // Reading 128 and not 64 shows that the second commit built new buffers and didn't reuse the
    // old ones.
    EXPECT_EQ(sample->GetSize(), 128);
    sample->Release();
}

TEST(Allocator, BuffersAreAlignedAndDistinct)
{
    Allocator allocator;
    ASSERT_EQ(allocator.Set(3, 100, 64, 16), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    IMediaSample* samples[3] = {};
    BYTE* pointers[3] = {};
    for (int i = 0; i < 3; ++i) {
        // All three samples are held at the same time; a released one could be handed out again
        // and make the pointers equal.
        ASSERT_EQ(allocator.p->GetBuffer(&samples[i], nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(samples[i]->GetPointer(&pointers[i]), S_OK);
        // GetPointer answers the address after the prefix. With 16 bytes of prefix and an
        // alignment of 64, a block at 0x1000 gives a pointer of 0x1010, and taking the 16 off
        // again lands on the boundary.
        EXPECT_EQ((reinterpret_cast<UINT_PTR>(pointers[i]) - 16) % 64, 0u)
            << "the prefix starts on the alignment";
        EXPECT_GE(samples[i]->GetSize(), 100);
        pointers[i][-16] = 1;  // the prefix is ours to write
    }
    EXPECT_NE(pointers[0], pointers[1]);
    EXPECT_NE(pointers[1], pointers[2]);
    for (IMediaSample* sample : samples) {
        sample->Release();
    }
}

TEST(Allocator, GetBufferBlocksUntilASampleReturns)
{
    Allocator allocator;
    ASSERT_EQ(allocator.Set(1, 16), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    IMediaSample* first = nullptr;
    ASSERT_EQ(allocator.p->GetBuffer(&first, nullptr, nullptr, 0), S_OK);

    IMediaSample* none = nullptr;
    // AM_GBF_NOWAIT turns the wait into an immediate VFW_E_TIMEOUT. This proves the pool is empty
    // before a thread is made to block on it.
    EXPECT_EQ(allocator.p->GetBuffer(&none, nullptr, nullptr, AM_GBF_NOWAIT), VFW_E_TIMEOUT);

    GetBufferCall call{allocator.p};
    call.Start();
    EXPECT_FALSE(call.FinishesWithin(100)) << "still blocked after 100 ms";
    // Releasing the only sample puts it back in the pool, and that must wake the thread waiting in
    // GetBuffer.
    first->Release();
    ASSERT_TRUE(call.FinishesWithin(1000)) << "finished within 1 s";
    EXPECT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.sample, first) << "the one buffer came back";
}

TEST(Allocator, DecommitWakesWaiters)
{
    Allocator allocator;
    ASSERT_EQ(allocator.Set(1, 16), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    IMediaSample* first = nullptr;
    ASSERT_EQ(allocator.p->GetBuffer(&first, nullptr, nullptr, 0), S_OK);
    // Two waiters on a pool of one buffer: the decommit has to wake both, and waking just one
    // would leave the other blocked for good.
    GetBufferCall a{allocator.p};
    GetBufferCall b{allocator.p};
    a.Start();
    b.Start();
    EXPECT_FALSE(a.FinishesWithin(100));
    ASSERT_EQ(allocator.p->Decommit(), S_OK);
    ASSERT_TRUE(a.FinishesWithin(1000));
    ASSERT_TRUE(b.FinishesWithin(1000));
    EXPECT_EQ(a.hr, VFW_E_NOT_COMMITTED);
    EXPECT_EQ(b.hr, VFW_E_NOT_COMMITTED);
    // The outstanding sample stays usable after the decommit.
    BYTE* data = nullptr;
    ASSERT_EQ(first->GetPointer(&data), S_OK);
    data[0] = 0x5A;
    first->Release();
}

TEST(Allocator, OutstandingSamplesKeepThePoolAlive)
{
    // The count is compared with this baseline and not with zero, so objects alive before the test
    // don't matter.
    const LONG before = CBaseObject::ObjectsActive();
    IMediaSample* sample = nullptr;
    {
        Allocator allocator;
        ASSERT_EQ(allocator.Set(2, 32), S_OK);
        ASSERT_EQ(allocator.p->Commit(), S_OK);
        ASSERT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
        // The sample is still out when the scope ends and the holder lets go of the allocator, so
        // the memory must stay until the sample is released.
        allocator.p->Decommit();
    }
    EXPECT_EQ(CBaseObject::ObjectsActive(), before + 1) << "the sample holds the allocator";
    BYTE* data = nullptr;
    ASSERT_EQ(sample->GetPointer(&data), S_OK);
    // Byte 31 is the last of the 32-byte buffer, so the whole buffer must still be there.
    data[31] = 1;
    // This drops the last reference to the sample and, through it, to the allocator; the object
    // count falls back to the baseline.
    EXPECT_EQ(sample->Release(), 0u);
    EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

// The start and stop fields are compared only when hr is a success code, which includes
// VFW_S_NO_STOP_TIME.
struct TimeCase {
    const char* name;
    bool setStart;
    bool setStop;
    HRESULT hr;
    REFERENCE_TIME start;
    REFERENCE_TIME stop;
};

// A sample with a start but no stop reads back a stop one unit after the start: 1000 gives 1001.
const TimeCase kTimeCases[] = {
    {"no times", false, false, VFW_E_SAMPLE_TIME_NOT_SET, 0, 0},
    {"start only", true, false, VFW_S_NO_STOP_TIME, 1000, 1001},
    {"start and stop", true, true, S_OK, 1000, 5000},
};

TEST(MediaSample, TimesTable)
{
    Allocator allocator;
    ASSERT_EQ(allocator.Set(1, 16), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    for (const TimeCase& c : kTimeCases) {
        IMediaSample* sample = nullptr;
        // The pool has one buffer, so each case gets the same one back. The Release at the end of
        // the loop is needed, or the next GetBuffer would wait forever.
        ASSERT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
        REFERENCE_TIME start = 1000;
        REFERENCE_TIME stop = 5000;
        if (c.setStart) {
            sample->SetTime(&start, c.setStop ? &stop : nullptr);
        }
        // The values start at -1, which no case expects, so a GetTime that writes nothing can't
        // pass.
        REFERENCE_TIME gotStart = -1;
        REFERENCE_TIME gotStop = -1;
        EXPECT_EQ(sample->GetTime(&gotStart, &gotStop), c.hr) << c.name;
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(gotStart, c.start) << c.name;
            EXPECT_EQ(gotStop, c.stop) << c.name;
        }
        sample->Release();
    }
}

TEST(MediaSample, PropertiesAndReuse)
{
    Allocator allocator;
    ASSERT_EQ(allocator.Set(1, 16), S_OK);
    ASSERT_EQ(allocator.p->Commit(), S_OK);
    REFERENCE_TIME start = 10;
    REFERENCE_TIME stop = 20;
    IMediaSample* sample = nullptr;
    ASSERT_EQ(allocator.p->GetBuffer(&sample, &start, &stop, 0), S_OK);
    REFERENCE_TIME a = 0;
    REFERENCE_TIME b = 0;
    EXPECT_EQ(sample->GetTime(&a, &b), S_OK) << "GetBuffer stamps the given times";
    EXPECT_EQ(a, 10);

    // The buffer holds 16 bytes: 17 is one too many, a negative length gets the same error, and 16
    // is the largest length allowed.
    EXPECT_EQ(sample->SetActualDataLength(17), VFW_E_BUFFER_OVERFLOW);
    EXPECT_EQ(sample->SetActualDataLength(-1), VFW_E_BUFFER_OVERFLOW);
    EXPECT_EQ(sample->SetActualDataLength(16), S_OK);
    LONGLONG m0 = 0;
    LONGLONG m1 = 0;
    EXPECT_EQ(sample->GetMediaTime(&m0, &m1), VFW_E_MEDIA_TIME_NOT_SET);
    m0 = 4000;
    m1 = 8000;
    EXPECT_EQ(sample->SetMediaTime(&m0, &m1), S_OK);
    EXPECT_EQ(sample->IsSyncPoint(), S_FALSE);
    sample->SetSyncPoint(TRUE);
    sample->SetPreroll(TRUE);
    sample->SetDiscontinuity(TRUE);
    EXPECT_EQ(sample->IsSyncPoint(), S_OK);
    EXPECT_EQ(sample->IsPreroll(), S_OK);
    EXPECT_EQ(sample->IsDiscontinuity(), S_OK);

    AM_MEDIA_TYPE* type = nullptr;
    // S_FALSE means the sample carries no type change, which is the usual state of a sample.
    EXPECT_EQ(sample->GetMediaType(&type), S_FALSE);
    CMediaType pcm = dshowtest::MakePcmType(8000, 1, 16);
    ASSERT_EQ(sample->SetMediaType(&pcm), S_OK);
    // GetMediaType hands out a copy that belongs to the caller, hence the DeleteMediaType after
    // the comparison.
    ASSERT_EQ(sample->GetMediaType(&type), S_OK);
    EXPECT_TRUE(CMediaType(*type) == pcm);
    DeleteMediaType(type);

    IMediaSample2* sample2 = nullptr;
    ASSERT_EQ(sample->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(&sample2)), S_OK);
    AM_SAMPLE2_PROPERTIES props{};
    ASSERT_EQ(sample2->GetProperties(sizeof(props), reinterpret_cast<BYTE*>(&props)), S_OK);
    EXPECT_EQ(props.lActual, 16);
    EXPECT_EQ(props.tStart, 10);
    EXPECT_EQ(props.tStop, 20);
    // The flags set through the single setters show up here as bits: the sync point as
    // AM_SAMPLE_SPLICEPOINT and the attached type as AM_SAMPLE_TYPECHANGED.
    EXPECT_TRUE(props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT);
    EXPECT_TRUE(props.dwSampleFlags & AM_SAMPLE_TYPECHANGED);
    // This pointer refers to the sample's own type and, unlike the copy from GetMediaType, must
    // not be freed.
    EXPECT_NE(props.pMediaType, nullptr);
    props.cbData = sizeof(props);
    // A length of 99 is over the 16-byte buffer, so the block setter must apply the same limit as
    // SetActualDataLength.
    props.lActual = 99;
    EXPECT_EQ(sample2->SetProperties(sizeof(props), reinterpret_cast<BYTE*>(&props)),
              VFW_E_BUFFER_OVERFLOW);
    // Both references have to go. While one is left the only buffer stays out, and the GetBuffer
    // below would block.
    sample2->Release();
    sample->Release();

    // The same buffer handed out again carries nothing of its last trip.
    ASSERT_EQ(allocator.p->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(sample->IsSyncPoint(), S_FALSE);
    EXPECT_EQ(sample->IsDiscontinuity(), S_FALSE);
    EXPECT_EQ(sample->GetTime(&a, &b), VFW_E_SAMPLE_TIME_NOT_SET);
    EXPECT_EQ(sample->GetMediaTime(&m0, &m1), VFW_E_MEDIA_TIME_NOT_SET);
    EXPECT_EQ(sample->GetMediaType(&type), S_FALSE);
    sample->Release();
}

}  // namespace
