// The demuxer's cache of packets read lately: packets read again come from it, only the
// packets it lacks are read from the source, the oldest go first when it is full, a partial
// packet at the end is handed out but not kept, a download is read as it comes, never kept, and
// a run reading on through the data keeps its packets only while they fit.
#include "platform/wmvcore/asf/AsfPacketCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvane::test {
namespace {

using namespace orvane::asf;

constexpr uint32_t kSize = 100;      // packet size
constexpr uint64_t kDataOffset = 50;  // where the packets begin

// Bytes i % 251 from the start of the file, counting what is read and in how many reads.
class PatternSource final : public AsfSource {
public:
    PatternSource(uint64_t size, bool download, size_t maxRead)
        : size_(size), download_(download), maxRead_(maxRead)
    {
    }
    AsfError ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override
    {
        *got = 0;
        if (offset >= size_) {
            return AsfError::kOk;
        }
        size_t n = static_cast<size_t>(std::min<uint64_t>(size, size_ - offset));
        if (maxRead_ > 0) {
            n = std::min(n, maxRead_);
        }
        auto* out = static_cast<uint8_t*>(buffer);
        for (size_t i = 0; i < n; ++i) {
            out[i] = static_cast<uint8_t>((offset + i) % 251);
        }
        *got = n;
        bytes += n;
        ++reads;
        return AsfError::kOk;
    }
    bool KnownSize(uint64_t* size) const override
    {
        *size = size_;
        return true;
    }
    bool CanSeekCheaply() const override { return !download_; }
    uint64_t bytes = 0;
    int reads = 0;

private:
    uint64_t size_;
    bool download_;
    size_t maxRead_;
};

struct Step {
    uint64_t first;
    uint64_t count;
    uint64_t sourceBytes;  // what the step may take from the source
    size_t handedOut;      // the bytes the step places
};

struct Case {
    const char* what;
    double packetsInFile;
    size_t capacityPackets;
    bool download;
    size_t maxRead;
    std::vector<Step> steps;
};

TEST(AsfPacketCache, ReadsFromTheSourceOnlyWhatItDoesNotHold)
{
    const Case cases[] = {
        {"the same packets again", 100, 40, false, 0,
         {{10, 10, 10 * kSize, 10 * kSize}, {10, 10, 0, 10 * kSize}, {12, 3, 0, 3 * kSize}}},
        {"an overlap", 100, 40, false, 0,
         {{10, 10, 10 * kSize, 10 * kSize}, {15, 15, 10 * kSize, 15 * kSize}}},
        {"both sides of what is held", 100, 40, false, 0,
         {{10, 10, 10 * kSize, 10 * kSize}, {5, 20, 10 * kSize, 20 * kSize}}},
        {"the oldest leave a full cache", 100, 8, false, 0,
         {{0, 8, 8 * kSize, 8 * kSize},
          {8, 8, 8 * kSize, 8 * kSize},
          {8, 8, 0, 8 * kSize},
          {0, 8, 8 * kSize, 8 * kSize}}},
        {"more than it holds at once", 100, 8, false, 0,
         {{0, 20, 20 * kSize, 20 * kSize}, {0, 20, 20 * kSize, 20 * kSize}}},
        {"a partial packet at the end", 20.5, 40, false, 0,
         {{18, 7, 2 * kSize + kSize / 2, 2 * kSize + kSize / 2},
          {18, 2, 0, 2 * kSize},
          {18, 7, kSize / 2, 2 * kSize + kSize / 2}}},
        {"short reads of a file", 100, 40, false, 70,
         {{3, 4, 4 * kSize, 4 * kSize}, {3, 4, 0, 4 * kSize}}},
        {"a download hands out what has arrived", 100, 40, true, 250,
         {{0, 4, 250, 250}, {0, 4, 250, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatternSource src(kDataOffset + static_cast<uint64_t>(c.packetsInFile * kSize),
                          c.download, c.maxRead);
        AsfPacketCache cache;
        cache.Reset(&src, kDataOffset, kSize, c.capacityPackets * kSize);
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(n++);
            std::vector<uint8_t> out(step.count * kSize, 0xEE);
            const uint64_t before = src.bytes;
            size_t got = 0;
            ASSERT_EQ(cache.Read(step.first, step.count, out.data(), &got), AsfError::kOk);
            EXPECT_EQ(src.bytes - before, step.sourceBytes);
            ASSERT_EQ(got, step.handedOut);
            for (size_t i = 0; i < got; ++i) {
                const uint64_t offset = kDataOffset + step.first * kSize + i;
                ASSERT_EQ(out[i], static_cast<uint8_t>(offset % 251)) << "byte " << i;
            }
        }
    }
}

// Reading on through the data takes what is kept and keeps nothing; the first packet it must
// take from the source empties the cache (nothing kept is asked for again), and a look back
// keeps its packets as before.
TEST(AsfPacketCache, ReadingOnKeepsNothingAndGivesTheMemoryUp)
{
    PatternSource src(kDataOffset + 100 * kSize, false, 0);
    AsfPacketCache cache;
    cache.Reset(&src, kDataOffset, kSize, 8 * kSize);
    using Use = AsfPacketCache::Use;
    const struct {
        const char* what;
        uint64_t first;
        Use use;
        uint64_t sourceBytes;
        size_t keptAfter;
    } steps[] = {
        {"a look back", 10, Use::kKeep, 4 * kSize, 4 * kSize},
        {"reading on from it", 10, Use::kOnward, 0, 4 * kSize},
        {"past it", 14, Use::kOnward, 4 * kSize, 0},
        {"on again", 18, Use::kOnward, 4 * kSize, 0},
        {"the first read again", 10, Use::kOnward, 4 * kSize, 0},
        {"the next look back", 40, Use::kKeep, 4 * kSize, 4 * kSize},
        {"half of it and on", 42, Use::kOnward, 2 * kSize, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<uint8_t> out(4 * kSize, 0xEE);
        const uint64_t before = src.bytes;
        size_t got = 0;
        ASSERT_EQ(cache.Read(step.first, 4, out.data(), &got, step.use), AsfError::kOk);
        EXPECT_EQ(src.bytes - before, step.sourceBytes);
        ASSERT_EQ(got, 4 * kSize);
        for (size_t i = 0; i < got; ++i) {
            const uint64_t offset = kDataOffset + step.first * kSize + i;
            ASSERT_EQ(out[i], static_cast<uint8_t>(offset % 251)) << "byte " << i;
        }
        EXPECT_EQ(cache.KeptBytes(), step.keptAfter);
    }
}

}  // namespace
}  // namespace orvane::test
