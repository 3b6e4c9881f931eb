// The ASF parser on presentations whose data object or stated figures are damaged while every
// packet is whole: the data object's identifier, its size lowered or raised, the packet count of
// the file properties, a video's stated time per frame. Each costs nothing: every sample comes
// out, nothing is passed over or said to be cut, and the samples end where the whole file's do.
// Both sides: a file really cut short is still told.
#include "platform/wmvcore/asf/AsfByteReader.h"
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvane::test {
namespace {

using namespace orvane::asf;

// Damages copies of whole sample files in memory and compares what the demuxer gives for them with
// what it gives for the original. LayoutOf finds the byte offsets of the fields to damage,
// DataDamages lists the edits as closures, and ReadCopy turns a file's bytes into the record
// below, which ExpectAllOfIt checks against the whole file's. Offsets are taken from the undamaged
// file, so they stay right for a copy whose own identifiers no longer match. Two further tests cut
// the file short and overwrite a stream's time per frame.
struct Read {
    AsfError open = AsfError::kOk;
    AsfError end = AsfError::kOk;
    std::map<uint16_t, std::vector<std::pair<uint64_t, size_t>>> samples;  // time, size
    uint64_t skipped = 0;
    uint64_t dataEnd = 0;  // 100 ns
};

// Opens the bytes and drains every sample. If opening fails, it returns early with no samples and
// with end still kOk, so callers must look at open first.
Read ReadCopy(std::vector<uint8_t> bytes)
{
    Read r;
    AsfMemorySource src(std::move(bytes));
    AsfDemuxer demuxer;
    r.open = demuxer.Open(&src);
    if (r.open != AsfError::kOk) {
        return r;
    }
    demuxer.DataEndTime(&r.dataEnd);
    demuxer.SetRange(0, 0);
    AsfSample s;
    // The first result other than kOk stops the loop and stays in r.end, which tells a normal end
    // (kEndOfData) from a cut (kTruncated).
    while ((r.end = demuxer.Next(&s)) == AsfError::kOk) {
        r.samples[s.stream].push_back({s.time, s.data.size()});
    }
    r.skipped = demuxer.SkippedPackets();
    return r;
}

std::vector<uint8_t> Fixture(const wchar_t* name)
{
    const std::string text = ReadMediaText(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Reads eight bytes, lowest first, by starting at the top one: 01 02 followed by six zeros gives
// 0x0201. The caller ensures that at + 8 lies within the vector.
uint64_t Le(const std::vector<uint8_t>& b, size_t at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

void PutLe(std::vector<uint8_t>& b, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

// Where the objects the cases damage stand.
struct Layout {
    size_t data = 0;            // the data object
    size_t packetCount = 0;     // the file properties' packet count
    size_t packetSize = 0;
    size_t cameraDetails = 0;   // stream 2's extended stream properties; 0 without
};

Layout LayoutOf(const std::vector<uint8_t>& f)
{
    Layout l;
    // The header object's 64-bit size follows its 16-byte identifier, and the data object starts
    // where the header ends, so the size is also the offset.
    l.data = static_cast<size_t>(Le(f, 16));
    auto guidAt = [&](size_t at, const AsfGuid& g) {
        return AsfByteReader(f.data() + at, 16).ReadGuid() == g;
    };
    // Starts after the header object's 30 fixed bytes and moves one byte at a time rather than
    // object by object, so it also finds objects nested in the header extension.
    for (size_t at = 30; at + 24 <= l.data; ++at) {
        if (guidAt(at, guids::kFileProperties)) {
            l.packetCount = at + 56;
            l.packetSize = static_cast<size_t>(f[at + 92] | f[at + 93] << 8 | f[at + 94] << 16);
        } else if (guidAt(at, guids::kExtendedStreamProperties) && f[at + 72] == 2) {
            l.cameraDetails = at;
        }
    }
    return l;
}

struct Damage {
    std::string what;
    std::function<void(std::vector<uint8_t>&, const Layout&)> apply;
};

std::vector<Damage> DataDamages()
{
    std::vector<Damage> cases;
    for (size_t k = 0; k < 16; ++k) {
        // Flipping all eight bits guarantees that the byte changes, whatever its value. The index
        // is captured by value because the closure runs after the loop has ended.
        cases.push_back({"data identifier byte " + std::to_string(k),
                         [k](std::vector<uint8_t>& f, const Layout& l) { f[l.data + k] ^= 0xFF; }});
    }
    const struct {
        const char* what;
        std::function<uint64_t(uint64_t, const Layout&)> size;
    } sizes[] = {
        {"data size's third byte 0", [](uint64_t s, const Layout&) { return s & ~0xFF0000ull; }},
        {"data size's low bytes 0", [](uint64_t s, const Layout&) { return s & ~0xFFFFull; }},
        {"data size 1 less", [](uint64_t s, const Layout&) { return s - 1; }},
        {"data size 16 less", [](uint64_t s, const Layout&) { return s - 16; }},
        {"data size a packet less",
         [](uint64_t s, const Layout& l) { return s - l.packetSize; }},
        {"data size 0", [](uint64_t, const Layout&) { return 0; }},
        {"data size past the file", [](uint64_t s, const Layout&) { return s + (1u << 20); }},
    };
    for (const auto& c : sizes) {
        // Copies the function into the closure, since the sizes array is gone once DataDamages
        // returns.
        cases.push_back({c.what, [size = c.size](std::vector<uint8_t>& f, const Layout& l) {
                             PutLe(f, l.data + 16, size(Le(f, l.data + 16), l));
                         }});
    }
    for (const int64_t delta : {-3, -1, 1, 1000000}) {
        cases.push_back({"packet count " + std::to_string(delta),
                         [delta](std::vector<uint8_t>& f, const Layout& l) {
                             // A negative delta wraps to a large unsigned number, and the addition
                             // wraps back: 40 + uint64_t(-3) is 37.
                             PutLe(f, l.packetCount, Le(f, l.packetCount) + uint64_t(delta));
                         }});
    }
    cases.push_back({"data size 16 less and packet count 3 less",
                     [](std::vector<uint8_t>& f, const Layout& l) {
                         // Lowers both figures together, so neither one still states the full
                         // extent.
                         PutLe(f, l.data + 16, Le(f, l.data + 16) - 16);
                         PutLe(f, l.packetCount, Le(f, l.packetCount) - 3);
                     }});
    return cases;
}

void ExpectAllOfIt(const Read& whole, const Read& read)
{
    EXPECT_EQ(read.open, AsfError::kOk) << AsfErrorText(read.open);
    EXPECT_EQ(read.end, AsfError::kEndOfData) << AsfErrorText(read.end);
    EXPECT_EQ(read.skipped, 0u);
    EXPECT_EQ(read.dataEnd, whole.dataEnd);
    for (const auto& [stream, samples] : whole.samples) {
        const auto it = read.samples.find(stream);
        // Samples must match in number, order, time and size; their bytes are not compared here.
        EXPECT_TRUE(it != read.samples.end() && it->second == samples)
            << "stream " << stream << ": " << (it == read.samples.end() ? 0 : it->second.size())
            << " of " << samples.size() << " samples";
    }
}

TEST(AsfParserDataDamage, EveryPacketIsReadWhateverTheDataObjectAndTheCountSay)
{
    for (const wchar_t* name : {L"small-lecture.wmv", L"small-sound-alone.wma",
                                L"small-camera-alone.wmv"}) {
        const std::vector<uint8_t> original = Fixture(name);
        const Layout layout = LayoutOf(original);
        // Zero would mean the file properties were not found, and the packet count cases would
        // then write over the start of the file.
        ASSERT_GT(layout.packetCount, 0u);
        const Read whole = ReadCopy(original);
        ASSERT_EQ(whole.open, AsfError::kOk);
        // Two seconds in 100 ns units; this keeps the later comparison of end times from passing
        // with zero on both sides.
        ASSERT_GT(whole.dataEnd, 20000000u);
        for (const Damage& c : DataDamages()) {
            SCOPED_TRACE(std::string(name, name + wcslen(name)) + ": " + c.what);
            std::vector<uint8_t> damaged = original;
            c.apply(damaged, layout);
            ExpectAllOfIt(whole, ReadCopy(damaged));
        }
    }
}

TEST(AsfParserDataDamage, AFileCutShortIsStillToldWhateverItsDataObjectSays)
{
    const std::vector<uint8_t> original = Fixture(L"small-lecture.wmv");
    const Layout layout = LayoutOf(original);
    const Read whole = ReadCopy(original);
    // Skips the data object's 50-byte preamble and 20 whole packets, then ends 100 bytes into the
    // next: with 1000-byte packets, 20150 bytes after the data object's start.
    const size_t cut = layout.data + 50 + 20 * layout.packetSize + 100;
    for (const bool sizeToo : {false, true}) {
        SCOPED_TRACE(sizeToo ? "and its data size's low bytes 0" : "as it is");
        std::vector<uint8_t> damaged(original.begin(), original.begin() + cut);
        if (sizeToo) {
            PutLe(damaged, layout.data + 16, Le(damaged, layout.data + 16) & ~0xFFFFull);
        }
        const Read read = ReadCopy(damaged);
        ASSERT_EQ(read.open, AsfError::kOk);
        EXPECT_EQ(read.end, AsfError::kTruncated) << AsfErrorText(read.end);
        size_t samples = 0;
        for (const auto& [stream, list] : read.samples) {
            samples += list.size();
        }
        // Packets ahead of the cut must still deliver their samples.
        EXPECT_GT(samples, 10u);
    }
    // Bytes after the header that hold no packet give no sample.
    std::vector<uint8_t> noise(original.begin(), original.begin() + layout.data);
    // Keeps the header alone and fills the room of a preamble and four packets with one repeated
    // byte. Either a refusal or an empty read passes.
    noise.resize(noise.size() + 50 + 4 * layout.packetSize, 0xE7);
    const Read read = ReadCopy(noise);
    EXPECT_TRUE(read.open != AsfError::kOk || read.samples.empty());
}

TEST(AsfParserDataDamage, AStatedTimePerFrameTheFramesContradictIsNotBelieved)
{
    const std::vector<uint8_t> original = Fixture(L"small-languages.wmv");
    const Layout layout = LayoutOf(original);
    ASSERT_GT(layout.cameraDetails, 0u) << "the camera has its extended properties";
    const Read whole = ReadCopy(original);
    const struct {
        const char* what;
        // One second is 10000000 units, so a day is 86400 times that, 864000000000.
        uint64_t perFrame;  // 100 ns
        bool believed;
    } cases[] = {
        {"its high byte damaged", 0x40ull << 56, false},
        {"a day", 864000000000ull, false},
        {"ten seconds", 100000000ull, false},
        {"the frames' own 0.2 s", 2000000ull, true},
        {"a little longer, 0.5 s", 5000000ull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = original;
        // The time per frame is a 64-bit field 76 bytes into the extended stream properties, just
        // after the stream number and language index.
        PutLe(damaged, layout.cameraDetails + 76, c.perFrame);
        AsfMemorySource src(damaged);
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        const AsfStream* camera = demuxer.Header().FindStream(2);
        ASSERT_NE(camera, nullptr);
        // A believed figure must come through unchanged, and a disbelieved one must have been
        // replaced by something else.
        EXPECT_EQ(camera->averageTimePerFrame == c.perFrame, c.believed)
            << camera->averageTimePerFrame;
        // Holds for every case: whatever replaces a disbelieved figure may not exceed 0.5 s, the
        // longest one believed.
        EXPECT_LE(camera->averageTimePerFrame, 5000000u);
        uint64_t end = 0;
        ASSERT_EQ(demuxer.DataEndTime(&end), AsfError::kOk);
        // Allows the end to move by at most 0.5 s, so a stated day per frame cannot stretch the
        // length.
        EXPECT_NEAR(double(end), double(whole.dataEnd), 5000000.0);
    }
}

}  // namespace
}  // namespace orvane::test
