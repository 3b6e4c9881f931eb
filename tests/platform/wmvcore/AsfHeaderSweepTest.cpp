// Every byte of a small lecture's header changed alone, to its complement, to 0 and one up:
// every stream whose own bytes are whole still gives all its samples. A stream's own bytes
// are its stream properties object; the header's own fields and the file properties (the
// packet size, the preroll) are every stream's. Prints its figures.
#include "platform/wmvcore/asf/AsfByteReader.h"
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvane::test {
namespace {

using namespace orvane::asf;

struct Sample {
    uint64_t time = 0;
    bool keyFrame = false;
    std::vector<uint8_t> data;
    bool operator==(const Sample&) const = default;
};
using Streams = std::map<uint16_t, std::vector<Sample>>;

AsfError ReadStreams(std::vector<uint8_t> bytes, Streams* out)
{
    AsfMemorySource src(std::move(bytes));
    AsfDemuxer demuxer;
    const AsfError e = demuxer.Open(&src);
    if (e != AsfError::kOk) {
        return e;
    }
    AsfSample s;
    for (int steps = 0; steps < 100000 && demuxer.Next(&s) == AsfError::kOk; ++steps) {
        (*out)[s.stream].push_back({s.time, s.keyFrame, std::move(s.data)});
    }
    return AsfError::kOk;
}

uint64_t Le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

bool GuidAt(const std::vector<uint8_t>& b, size_t at, const AsfGuid& g)
{
    return AsfByteReader(b.data() + at, 16).ReadGuid() == g;
}

constexpr int kEveryStream = -1;

// Whose each byte of a whole header is: a stream's number, kEveryStream, or 0 for none.
std::vector<int> Owners(const std::vector<uint8_t>& file)
{
    std::vector<int> owner(Le(file, 16, 8), 0);
    std::fill(owner.begin(), owner.begin() + 30, kEveryStream);
    for (size_t at = 30; at + 24 <= owner.size(); at += Le(file, at + 16, 8)) {
        int whose = 0;
        if (GuidAt(file, at, guids::kFileProperties)) {
            whose = kEveryStream;
        } else if (GuidAt(file, at, guids::kStreamProperties)) {
            whose = file[at + 72] & 0x7F;
        }
        std::fill(owner.begin() + at, owner.begin() + at + Le(file, at + 16, 8), whose);
    }
    return owner;
}

TEST(AsfHeaderSweep, EveryStreamWhoseBytesAreWholeGivesAllItsSamples)
{
    const std::string text = ReadMediaText(L"small-lecture.wmv");
    const std::vector<uint8_t> original(text.begin(), text.end());
    Streams whole;
    ASSERT_EQ(ReadStreams(original, &whole), AsfError::kOk);
    ASSERT_EQ(whole.size(), 3u);
    const std::vector<int> owners = Owners(original);
    int variants = 0;
    std::set<size_t> refused;  // offsets where a stream of its own bytes was lost to a refusal
    std::set<size_t> lost;     // offsets where one was lost while others read
    std::string found;
    for (size_t at = 0; at < owners.size(); ++at) {
        const uint8_t was = original[at];
        for (const uint8_t value : {uint8_t(~was), uint8_t(0), uint8_t(was + 1)}) {
            if (value == was) {
                continue;
            }
            ++variants;
            std::vector<uint8_t> damaged = original;
            damaged[at] = value;
            Streams read;
            const AsfError e = ReadStreams(std::move(damaged), &read);
            if (owners[at] == kEveryStream) {
                continue;
            }
            for (const auto& [number, samples] : whole) {
                if (owners[at] == number || read[number] == samples) {
                    continue;
                }
                (e == AsfError::kOk ? lost : refused).insert(at);
                if (found.size() < 2000) {
                    char line[160];
                    std::snprintf(line, sizeof line,
                                  "offset %zu = 0x%02X: stream %u gives %zu of %zu samples (%s)\n",
                                  at, value, unsigned(number), read[number].size(),
                                  samples.size(), AsfErrorText(e));
                    found += line;
                }
            }
        }
    }
    std::printf("header of %zu bytes, %d damaged copies: %zu offsets refuse a whole stream, %zu "
                "lose one\n",
                owners.size(), variants, refused.size(), lost.size());
    EXPECT_TRUE(refused.empty() && lost.empty()) << found;
}

}  // namespace
}  // namespace orvane::test
