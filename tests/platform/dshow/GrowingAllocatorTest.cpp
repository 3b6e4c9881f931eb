// CGrowingAllocator: buffers made only as they are asked for, the smallest free buffer that
// holds a sample handed out, one buffer grown alone while the others stay downstream, the
// pool's bound kept by waiting for buffers to come back, sizes no buffer takes refused, and
// the buffers' memory in a heap of the pool's own that goes with it.
#include "platform/dshow/streams.h"
#include "tests/platform/dshow/HeldAllocator.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Pool : dshowtest::HeldAllocator<CGrowingAllocator> {
    IMediaSample* Take(LONG size)
    {
        IMediaSample* sample = nullptr;
        EXPECT_EQ(object->GetBufferOfSize(&sample, size, 0), S_OK) << size;
        return sample;
    }
};

BYTE* PointerOf(IMediaSample* sample)
{
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    return data;
}

// A sized GetBuffer on a thread of its own.
struct SizedCall : dshowtest::BufferCall {
    SizedCall(CGrowingAllocator* pool, LONG size)
    {
        get = [pool, size](IMediaSample** out) { return pool->GetBufferOfSize(out, size, 0); };
    }
};

constexpr LONG kMB = 1024 * 1024;

TEST(GrowingAllocator, GrownSizeTable)
{
    const struct {
        LONG needed;
        LONG size;
    } cases[] = {
        {0, 0},
        {1, 4096},
        {2000, 4096},
        {4096, 8192},             // 6144 in whole pages
        {614400, 921600},         // 640x480 at 16 bits
        {10 * kMB, 15 * kMB},
        {12 * kMB, 16 * kMB},     // within the largest buffer
        {16 * kMB, 16 * kMB},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGrowingAllocator::GrownSize(c.needed), c.size) << c.needed;
        EXPECT_GE(CGrowingAllocator::GrownSize(c.needed), c.needed);
    }
}

TEST(GrowingAllocator, BuffersAreMadeAsTheyAreAskedFor)
{
    Pool pool;
    ASSERT_EQ(pool.Set(450, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    EXPECT_EQ(pool.object->BufferBytes(), 0) << "nothing made before a buffer is asked for";
    IMediaSample* sample = pool.Take(50000);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetSize(), CGrowingAllocator::GrownSize(50000));
    EXPECT_EQ(pool.object->BufferBytes(), CGrowingAllocator::GrownSize(50000));
    PointerOf(sample)[49999] = 1;
    sample->Release();
    // A plain GetBuffer takes the same one back: it holds the properties' size.
    IMediaSample* plain = nullptr;
    ASSERT_EQ(pool.p->GetBuffer(&plain, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(plain, sample);
    plain->Release();
    ASSERT_EQ(pool.p->Decommit(), S_OK);
    EXPECT_EQ(pool.object->BufferBytes(), 0) << "given back at the decommit";
}

TEST(GrowingAllocator, TheSmallestFreeBufferThatHoldsTheSampleIsTaken)
{
    Pool pool;
    ASSERT_EQ(pool.Set(4, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    IMediaSample* small = pool.Take(3000);
    IMediaSample* middle = pool.Take(60000);
    IMediaSample* large = pool.Take(900000);
    ASSERT_TRUE(small && middle && large);
    small->Release();
    middle->Release();
    large->Release();
    const LONGLONG bytes = pool.object->BufferBytes();
    const struct {
        LONG size;
        IMediaSample* expected;
    } cases[] = {{100, small}, {3000, small}, {10000, middle}, {100000, large}};
    for (const auto& c : cases) {
        IMediaSample* got = pool.Take(c.size);
        EXPECT_EQ(got, c.expected) << c.size;
        got->Release();
    }
    EXPECT_EQ(pool.object->BufferBytes(), bytes) << "no buffer grew";
}

TEST(GrowingAllocator, ABufferGrowsAloneWhileTheOthersAreOut)
{
    Pool pool;
    ASSERT_EQ(pool.Set(3, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    // Held downstream, as a decoder holds the pictures its next ones are made from.
    IMediaSample* held = pool.Take(20000);
    BYTE* heldData = PointerOf(held);
    memset(heldData, 0x5A, 20000);
    IMediaSample* small = pool.Take(2000);
    small->Release();
    IMediaSample* big = pool.Take(400000);  // a key frame larger than every buffer
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big, small) << "the free buffer grew";
    EXPECT_GE(big->GetSize(), 400000);
    PointerOf(big)[399999] = 1;
    EXPECT_EQ(PointerOf(held), heldData);
    EXPECT_EQ(held->GetSize(), CGrowingAllocator::GrownSize(20000));
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(heldData[i], 0x5A) << "the buffer out kept its data, byte " << i;
    }
    big->Release();
    held->Release();
}

TEST(GrowingAllocator, ThePoolStaysWithinItsBoundByWaitingForBuffersOut)
{
    Pool pool;
    ASSERT_EQ(pool.Set(8, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    // Four buffers of 15 MB out, one small one free: 60 MB of the 64.
    IMediaSample* out[4] = {};
    for (IMediaSample*& sample : out) {
        sample = pool.Take(10 * kMB);
        ASSERT_NE(sample, nullptr);
    }
    IMediaSample* small = pool.Take(100000);
    small->Release();
    ASSERT_EQ(pool.object->BufferBytes(),
              4LL * CGrowingAllocator::GrownSize(10 * kMB) + CGrowingAllocator::GrownSize(100000));
    // Another 10 MB does not fit beside them: it waits, the small free buffer's memory given up.
    IMediaSample* none = nullptr;
    EXPECT_EQ(pool.object->GetBufferOfSize(&none, 10 * kMB, AM_GBF_NOWAIT), VFW_E_TIMEOUT);
    SizedCall call{pool.object, 10 * kMB};
    call.Start();
    EXPECT_FALSE(call.FinishesWithin(100)) << "still waiting after 100 ms";
    EXPECT_LE(pool.object->BufferBytes(), CGrowingAllocator::kMaxPoolBytes);
    out[0]->Release();
    ASSERT_TRUE(call.FinishesWithin(1000)) << "went on once a buffer came back";
    EXPECT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.sample, out[0]) << "the buffer that came back holds it";
    EXPECT_LE(pool.object->BufferBytes(), CGrowingAllocator::kMaxPoolBytes);
    for (int i = 1; i < 4; ++i) {
        out[i]->Release();
    }
}

TEST(GrowingAllocator, FreeBuffersGiveTheirMemoryUpForOneThatMustGrow)
{
    Pool pool;
    ASSERT_EQ(pool.Set(16, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    // Thirteen buffers of 4.5 MB, all back: 58.5 MB of the 64.
    std::vector<IMediaSample*> taken;
    for (int i = 0; i < 13; ++i) {
        taken.push_back(pool.Take(3 * kMB));
        ASSERT_NE(taken.back(), nullptr);
    }
    for (IMediaSample* sample : taken) {
        sample->Release();
    }
    ASSERT_EQ(pool.object->BufferBytes(), 13LL * CGrowingAllocator::GrownSize(3 * kMB));
    // None out to wait for: the free ones give their memory up as far as the growth needs.
    IMediaSample* big = pool.Take(10 * kMB);
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->GetSize(), 10 * kMB);
    EXPECT_LE(pool.object->BufferBytes(), CGrowingAllocator::kMaxPoolBytes);
    EXPECT_GE(pool.object->BufferBytes(), CGrowingAllocator::kMaxPoolBytes - 5 * kMB)
        << "no more given up than the growth needed";
    big->Release();
}

TEST(GrowingAllocator, SizesNoBufferTakesAreRefused)
{
    Pool pool;
    ASSERT_EQ(pool.Set(2, 1024), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    for (LONG size : {-1L, CGrowingAllocator::kMaxBufferBytes + 1, 0x7FFFFFFFL}) {
        IMediaSample* sample = nullptr;
        EXPECT_EQ(pool.object->GetBufferOfSize(&sample, size, 0), VFW_E_BUFFER_OVERFLOW) << size;
        EXPECT_EQ(sample, nullptr);
    }
    EXPECT_EQ(pool.object->BufferBytes(), 0);
    ASSERT_EQ(pool.p->Decommit(), S_OK);
    EXPECT_EQ(pool.Set(2, CGrowingAllocator::kMaxBufferBytes + 1), E_INVALIDARG);
    EXPECT_EQ(pool.Set(2, 100, 3), VFW_E_BADALIGN);
}

TEST(GrowingAllocator, BuffersKeepTheAlignmentAndPrefixAsTheyGrow)
{
    Pool pool;
    ASSERT_EQ(pool.Set(2, 100, 64, 16), S_OK);
    ASSERT_EQ(pool.p->Commit(), S_OK);
    for (LONG size : {100L, 5000L, 300000L}) {
        IMediaSample* sample = pool.Take(size);
        ASSERT_NE(sample, nullptr);
        BYTE* data = PointerOf(sample);
        EXPECT_EQ((reinterpret_cast<UINT_PTR>(data) - 16) % 64, 0u) << size;
        data[-16] = 1;  // the prefix is ours to write
        data[size - 1] = 1;
        sample->Release();
    }
}

// The process's heaps now.
std::vector<HANDLE> Heaps()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    return heaps;
}

// A presentation's pools make thousands of small buffers; a heap keeps the pages they grew it to
// (Wine gives none back), so they come from a heap of the pool's own, which goes with the pool,
// and none from the process's heap, which would keep them after the presentation is closed.
TEST(GrowingAllocator, BuffersComeFromAHeapOfThePoolsOwnThatGoesWithIt)
{
    const size_t before = Heaps().size();
    {
        Pool pool;
        ASSERT_EQ(pool.Set(300, 4096), S_OK);
        ASSERT_EQ(pool.p->Commit(), S_OK);
        EXPECT_EQ(Heaps().size(), before + 1) << "the pool's heap";
        std::vector<IMediaSample*> taken;
        for (LONG size : {100L, 5000L, 20000L, 300000L}) {
            taken.push_back(pool.Take(size));
            ASSERT_NE(taken.back(), nullptr);
            EXPECT_FALSE(HeapValidate(GetProcessHeap(), 0, PointerOf(taken.back())))
                << size << " bytes from the process's heap";
        }
        for (IMediaSample* sample : taken) {
            sample->Release();
        }
        ASSERT_EQ(pool.p->Decommit(), S_OK);
    }
    EXPECT_EQ(Heaps().size(), before) << "the pool's heap went with it";
}

}  // namespace
