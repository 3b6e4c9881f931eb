// The ASF parser on its own, over the fixtures and over hostile input: truncations, bit flips,
// wrong object sizes, packet and payload lengths past their container, absurd counts and sizes.
// Every case must end in a clear error or a clean end, never a crash, hang or huge allocation.
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvcore/AsfWriter.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orvane::test {
namespace {

using namespace orvane::asf;

std::vector<uint8_t> Fixture(const wchar_t* name)
{
    const std::string text = ReadMediaText(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Reads everything; returns the final error and counts samples. Bounded by a step cap so that
// a parser that stopped making progress fails instead of hanging.
AsfError ReadAll(std::vector<uint8_t> bytes, size_t* samples, size_t maxRead = 0)
{
    AsfMemorySource src(std::move(bytes), maxRead);
    AsfDemuxer demuxer;
    *samples = 0;
    AsfError e = demuxer.Open(&src);
    if (e != AsfError::kOk) {
        return e;
    }
    AsfSample s;
    for (int steps = 0; steps < 1000000; ++steps) {
        e = demuxer.Next(&s);
        if (e != AsfError::kOk) {
            return e;
        }
        ++*samples;
    }
    ADD_FAILURE() << "no end after a million samples";
    return AsfError::kOk;
}

// A source that counts the bytes read from it.
class CountingSource final : public AsfSource {
public:
    explicit CountingSource(std::vector<uint8_t> bytes) : inner_(std::move(bytes)) {}
    AsfError ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override
    {
        const AsfError e = inner_.ReadAt(offset, buffer, size, got);
        read += *got;
        farthest = std::max<uint64_t>(farthest, offset + *got);
        return e;
    }
    bool KnownSize(uint64_t* size) const override { return inner_.KnownSize(size); }
    uint64_t read = 0;
    uint64_t farthest = 0;  // the end of the farthest range read

private:
    AsfMemorySource inner_;
};

TEST(AsfParser, FixturesReadToTheEnd)
{
    for (const wchar_t* name : {L"sample.wmv", L"one-video.wmv", L"audio-only.wma"}) {
        size_t samples = 0;
        size_t shortReads = 0;
        EXPECT_EQ(ReadAll(Fixture(name), &samples), AsfError::kEndOfData);
        EXPECT_GT(samples, 100u);
        // Short reads from the source change nothing.
        EXPECT_EQ(ReadAll(Fixture(name), &shortReads, 7), AsfError::kEndOfData);
        EXPECT_EQ(shortReads, samples);
    }
}

// Sound (stream 1) every 100 ms up to `endMs` beside a video (stream 2) with a picture every
// 500 ms from `videoFromMs` up to, not including, `videoToMs`.
std::vector<uint8_t> SoundBesideVideo(uint32_t endMs, uint32_t videoFromMs, uint32_t videoToMs)
{
    std::vector<std::vector<uint8_t>> packets;
    for (uint32_t ms = 0; ms < endMs; ms += 100) {
        packets.push_back(Packet(1, 100, 0, 100, ms));
        if (ms % 500 == 0 && ms >= videoFromMs && ms < videoToMs) {
            packets.push_back(Packet(2, 100, 0, 100, ms));
        }
    }
    return File({ObjectBytes(guids::kFileProperties, FileProps()),
                 ObjectBytes(guids::kStreamProperties, AudioStream(1)),
                 ObjectBytes(guids::kStreamProperties, VideoStream(2))},
                packets);
}

TEST(AsfParser, LargestObjectsAreBoundedWithoutReadingThePackets)
{
    // Neither header gives a largest object: the bound is what each stream can hold, never
    // below its largest object in the file (ffprobe's largest packet for the sample), and
    // asking for it reads nothing past the open, however long the file.
    std::vector<uint32_t> sampleLargest(4, 0);
    for (const SampleRow& r : ExpectedSamples(L"sample.wmv", {1, 2, 3})) {
        sampleLargest[r.stream] = std::max(sampleLargest[r.stream], r.size);
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<uint32_t> largest;  // by stream number, from 1
    };
    const Case cases[] = {
        {"the sample", Fixture(L"sample.wmv"), sampleLargest},
        {"an hour of sound beside a video", SoundBesideVideo(3600000, 0, 3600000), {0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSource src(c.file);
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        src.read = 0;
        for (uint16_t stream = 1; stream < c.largest.size(); ++stream) {
            uint32_t max = 0;
            ASSERT_EQ(demuxer.MaxObjectSize(stream, &max), AsfError::kOk);
            EXPECT_EQ(max, demuxer.ObjectLimit(stream)) << "stream " << stream;
            EXPECT_GE(max, c.largest[stream]) << "stream " << stream;
        }
        EXPECT_EQ(src.read, 0u) << "of " << c.file.size();
    }
}

TEST(AsfParser, TheHeaderAloneReadsNoPacket)
{
    // The sample's videos state no frame rate: a whole open times them by their first frames,
    // an open of the header alone (the metadata editor's) reads up to the first packet only.
    CountingSource whole(Fixture(L"sample.wmv"));
    AsfDemuxer reading;
    ASSERT_EQ(reading.Open(&whole), AsfError::kOk);
    EXPECT_GT(whole.farthest, reading.Header().dataOffset);
    EXPECT_GT(reading.Header().FindStream(2)->averageTimePerFrame, 0u);
    CountingSource header(Fixture(L"sample.wmv"));
    AsfDemuxer editing;
    ASSERT_EQ(editing.OpenHeader(&header), AsfError::kOk);
    EXPECT_LE(header.farthest, editing.Header().dataOffset);
    EXPECT_EQ(editing.Header().FindStream(2)->averageTimePerFrame, 0u);
    EXPECT_EQ(editing.Header().markers.size(), reading.Header().markers.size());
}

TEST(AsfParser, CraftedFileReadsItsObject)
{
    size_t samples = 0;
    EXPECT_EQ(ReadAll(GoodFile({Packet(1, 100, 0, 100, 10), Packet(1, 50, 0, 50, 20)}), &samples),
              AsfError::kEndOfData);
    EXPECT_EQ(samples, 2u);
    // An object in two fragments is one sample.
    EXPECT_EQ(ReadAll(GoodFile({Packet(1, 300, 0, 200, 10), Packet(1, 300, 200, 100, 10)}),
                      &samples),
              AsfError::kEndOfData);
    EXPECT_EQ(samples, 1u);
}

// Reads every sample of bytes (which must be valid) as (stream, ms, size, key) rows.
std::vector<SampleRow> Rows(std::vector<uint8_t> bytes, uint64_t start = 0)
{
    AsfMemorySource src(std::move(bytes));
    AsfDemuxer demuxer;
    std::vector<SampleRow> rows;
    EXPECT_EQ(demuxer.Open(&src), AsfError::kOk);
    EXPECT_EQ(demuxer.SetRange(start, 0), AsfError::kOk);
    AsfSample s;
    AsfError e;
    while ((e = demuxer.Next(&s)) == AsfError::kOk) {
        rows.push_back({s.stream, s.time / 10000, unsigned(s.data.size()), s.keyFrame});
    }
    EXPECT_EQ(e, AsfError::kEndOfData);
    return rows;
}

std::vector<uint8_t> PacketFrom(AsfWriter w)
{
    w.b.resize(kPacket);
    return w.b;
}

TEST(AsfParserLayouts, EachPacketLayoutGivesItsSamples)
{
    struct Layout {
        const char* what;
        std::vector<uint8_t> packet;
        std::vector<SampleRow> expected;
    };
    std::vector<Layout> layouts;
    {
        // Compressed payload: three whole objects of 4, 2 and 3 bytes, 40 ms apart from 100 ms.
        AsfWriter w;
        w.U8(0x10).U8(0x5D).U16(0).U32(100).U16(0);  // padding length as a word
        w.U8(0x81).U8(7).U32(100).U8(1).U8(40);
        w.U8(4).U32(0xAAAAAAAA).U8(2).U16(0xBBBB).U8(3).U8(1).U8(2).U8(3);
        const uint16_t padding = uint16_t(kPacket - w.b.size());
        w.b[2] = uint8_t(padding);
        w.b[3] = uint8_t(padding >> 8);
        layouts.push_back({"compressed payload", PacketFrom(w),
                           {{1, 100, 4, true}, {1, 140, 2, true}, {1, 180, 3, true}}});
    }
    {
        // Multiple payloads (byte lengths), error correction data in front, and a packet
        // length below the packet size that implies the padding.
        AsfWriter w;
        w.U8(0x82).U8(0).U8(0);                      // error correction: two bytes
        w.U8(0x21).U8(0x5D).U8(120).U32(50).U16(0);  // packet length 120 as a byte, multiple
        w.U8(0x40 | 2);                              // two payloads, lengths as bytes
        w.U8(0x81).U8(1).U32(0).U8(8).U32(10).U32(60).U8(10);
        for (int i = 0; i < 10; ++i) w.U8(uint8_t(i));
        w.U8(0x01).U8(2).U32(0).U8(8).U32(20).U32(70).U8(20);
        for (int i = 0; i < 20; ++i) w.U8(uint8_t(i));
        layouts.push_back({"multiple payloads", PacketFrom(w),
                           {{1, 60, 10, true}, {1, 70, 20, true}}});
    }
    for (const Layout& l : layouts) {
        EXPECT_EQ(Rows(GoodFile({l.packet})), l.expected) << l.what;
    }
}

TEST(AsfParserLayouts, StreamBitratesApplyToStreamsDeclaredLater)
{
    AsfWriter rates;
    rates.U16(2).U16(2).U32(250000).U16(1).U32(64000);
    const std::vector<uint8_t> file =
        File({ObjectBytes(guids::kStreamBitrateProperties, rates.b),
              ObjectBytes(guids::kFileProperties, FileProps()),
              ObjectBytes(guids::kStreamProperties, AudioStream(1)),
              ObjectBytes(guids::kStreamProperties, AudioStream(2))},
             {});
    AsfMemorySource src(file);
    AsfDemuxer demuxer;
    ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
    EXPECT_EQ(demuxer.Header().FindStream(1)->bitrate, 64000u);
    EXPECT_EQ(demuxer.Header().FindStream(2)->bitrate, 250000u);
    // A count past the object gives the records the object holds.
    AsfWriter lying;
    lying.U16(100).U16(1).U32(1);
    AsfMemorySource lyingSrc(File({ObjectBytes(guids::kStreamBitrateProperties, lying.b),
                                   ObjectBytes(guids::kFileProperties, FileProps()),
                                   ObjectBytes(guids::kStreamProperties, AudioStream(1))},
                                  {}));
    AsfDemuxer lyingDemuxer;
    ASSERT_EQ(lyingDemuxer.Open(&lyingSrc), AsfError::kOk);
    EXPECT_EQ(lyingDemuxer.Header().FindStream(1)->bitrate, 1u);
}

TEST(AsfParserLayouts, SoundExtraSizePastItsBytesIsCutToThem)
{
    // A WMA-like wave format with 10 bytes of the codec's own data, its size field damaged.
    const struct {
        uint16_t declared;
        uint16_t kept;
    } cases[] = {{10, 10}, {11, 10}, {255, 10}, {0xFFFF, 10}, {4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        AsfWriter w;
        w.G(guids::kAudioMedia).G(AsfGuid{}).U64(0).U32(28).U32(0).U16(1).U32(0);
        w.U16(0x161).U16(2).U32(44100).U32(8000).U16(64).U16(16).U16(c.declared);
        w.U32(0x01020304).U32(0x05060708).U16(0x090A);
        AsfMemorySource src(
            File({ObjectBytes(guids::kFileProperties, FileProps()),
                  ObjectBytes(guids::kStreamProperties, w.b),
                  ObjectBytes(guids::kStreamProperties, VideoStream(2))},
                 {}));
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        const AsfStream* sound = demuxer.Header().FindStream(1);
        ASSERT_NE(sound, nullptr);
        ASSERT_EQ(sound->typeData.size(), 18u + c.kept);
        uint16_t size = 0;
        std::memcpy(&size, sound->typeData.data() + 16, 2);
        EXPECT_EQ(size, c.kept);
        EXPECT_EQ(sound->typeData[18], 0x04);
        EXPECT_NE(demuxer.Header().FindStream(2), nullptr);
    }
}

TEST(AsfParserLayouts, HeaderExtensionGivesStreamDetailsAndMetadata)
{
    // Extended stream properties for stream 1: name, largest object, time per frame.
    AsfWriter esp;
    esp.U64(0).U64(0).U32(128000).U32(3000).U32(0).U32(0).U32(0).U32(0);
    esp.U32(4321).U32(0).U16(1).U16(0).U64(400000);
    const std::vector<uint8_t> name = Utf16("Speaker");
    esp.U16(1).U16(0);  // one name, no payload extension systems
    esp.U16(0).U16(uint16_t(name.size())).Bytes(name);
    // Metadata: a stream-level DWORD and a file-level string.
    AsfWriter meta;
    const std::vector<uint8_t> key1 = Utf16("WM/Level");
    const std::vector<uint8_t> key2 = Utf16("WM/Composer");
    const std::vector<uint8_t> value2 = Utf16("Ada");
    meta.U16(2);
    meta.U16(0).U16(1).U16(uint16_t(key1.size())).U16(3).U32(4).Bytes(key1).U32(7);
    meta.U16(0).U16(0).U16(uint16_t(key2.size())).U16(0).U32(uint32_t(value2.size()));
    meta.Bytes(key2).Bytes(value2);
    AsfWriter inner;
    inner.Obj(guids::kExtendedStreamProperties, esp.b).Obj(guids::kMetadata, meta.b);
    AsfWriter ext;
    ext.G(AsfGuid{}).U16(6).U32(uint32_t(inner.b.size())).Bytes(inner.b);
    const std::vector<uint8_t> file =
        File({ObjectBytes(guids::kFileProperties, FileProps()),
              ObjectBytes(guids::kHeaderExtension, ext.b),
              ObjectBytes(guids::kStreamProperties, AudioStream(1))},
             {Packet(1, 100, 0, 100, 10)});
    AsfMemorySource src(file);
    AsfDemuxer demuxer;
    ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
    const AsfHeader& h = demuxer.Header();
    const AsfStream* s = h.FindStream(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, u"Speaker");
    EXPECT_EQ(s->maxObjectSize, 4321u);
    EXPECT_EQ(s->averageTimePerFrame, 400000u);
    EXPECT_EQ(s->bitrate, 128000u);
    EXPECT_EQ(s->bufferWindow, 3000u);
    uint32_t max = 0;
    EXPECT_EQ(demuxer.MaxObjectSize(1, &max), AsfError::kOk);
    EXPECT_EQ(max, 4321u) << "the header's figure needs no scan";
    bool level = false;
    bool composer = false;
    for (const AsfAttribute& a : h.attributes) {
        if (a.name == u"WM/Level") {
            level = true;
            EXPECT_EQ(a.stream, 1);
            EXPECT_EQ(a.type, AsfAttrType::kDword);
            EXPECT_EQ(a.value, (std::vector<uint8_t>{7, 0, 0, 0}));
        }
        if (a.name == u"WM/Composer") {
            composer = true;
            EXPECT_EQ(a.stream, 0);
            EXPECT_EQ(a.value, value2);
        }
    }
    EXPECT_TRUE(level);
    EXPECT_TRUE(composer);
    // A data size past the extension is bounded by it: what the extension holds is read.
    for (const uint32_t declared : {uint32_t(inner.b.size() + 1), 0xFFFFFFFFu}) {
        SCOPED_TRACE(declared);
        AsfWriter badExt;
        badExt.G(AsfGuid{}).U16(6).U32(declared).Bytes(inner.b);
        AsfMemorySource bad(File({ObjectBytes(guids::kFileProperties, FileProps()),
                                  ObjectBytes(guids::kHeaderExtension, badExt.b),
                                  ObjectBytes(guids::kStreamProperties, AudioStream(1))},
                                 {}));
        AsfDemuxer reader;
        ASSERT_EQ(reader.Open(&bad), AsfError::kOk);
        ASSERT_NE(reader.Header().FindStream(1), nullptr);
        EXPECT_EQ(reader.Header().FindStream(1)->name, u"Speaker");
    }
}

TEST(AsfParserLayouts, RangeWithoutAnIndexSeeksBySendTime)
{
    std::vector<uint8_t> file = Fixture(L"sample.wmv");
    ASSERT_FALSE(file.empty());
    const std::vector<SampleRow> indexed = Rows(file, 10 * 10000000ull);
    // Cut the simple index off: the data object ends the file.
    AsfMemorySource probe(file);
    AsfDemuxer demuxer;
    ASSERT_EQ(demuxer.Open(&probe), AsfError::kOk);
    file.resize(static_cast<size_t>(demuxer.Header().dataEnd));
    const std::vector<SampleRow> searched = Rows(file, 10 * 10000000ull);
    ASSERT_FALSE(searched.empty());
    // Both start each stream at its key frame before 10 s and deliver the same samples.
    std::vector<SampleRow> a = indexed;
    std::vector<SampleRow> b = searched;
    std::stable_sort(a.begin(), a.end());
    std::stable_sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    for (WORD stream : {WORD(1), WORD(2)}) {
        const auto first = std::find_if(b.begin(), b.end(),
                                        [&](const SampleRow& r) { return r.stream == stream; });
        ASSERT_NE(first, b.end());
        EXPECT_TRUE(first->key);
        EXPECT_LE(first->ms, 10000u);
    }
}

// A screen recorded twice a second has a key frame only every 6 s (13 s in MS Video 1), the
// camera beside it one every 0.8 s: wherever a range starts, with the index or by send time,
// each video begins at its own key frame at or before the start, also past the screen's last
// picture.
TEST(AsfParserLayouts, RangeStartsEachVideoAtItsOwnKeyFrame)
{
    for (const wchar_t* name : {L"screen-recording.wmv", L"screen-recording-video1.wmv"}) {
        std::vector<uint8_t> file = Fixture(name);
        ASSERT_FALSE(file.empty());
        AsfMemorySource probe(file);
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&probe), AsfError::kOk);
        std::vector<uint8_t> unindexed(file.begin(),
                                       file.begin() + static_cast<ptrdiff_t>(
                                                          demuxer.Header().dataEnd));
        for (const bool indexed : {true, false}) {
            for (const uint64_t startMs : {5200, 9800, 20200, 30000, 39900}) {
                SCOPED_TRACE(testing::Message() << (indexed ? "indexed " : "searched ")
                                                << startMs << " ms");
                const std::vector<SampleRow> rows =
                    Rows(indexed ? file : unindexed, startMs * 10000ull);
                for (WORD stream : {WORD(2), WORD(3)}) {
                    const auto first =
                        std::find_if(rows.begin(), rows.end(),
                                     [&](const SampleRow& r) { return r.stream == stream; });
                    ASSERT_NE(first, rows.end()) << "stream " << stream;
                    EXPECT_TRUE(first->key) << "stream " << stream << " at " << first->ms;
                    EXPECT_LE(first->ms, startMs) << "stream " << stream;
                }
            }
        }
    }
}

// The key-frame scanner asks about the end of a presentation several times as it opens: a
// second seek to the stretch just read takes nothing more from the source, and reads the same.
TEST(AsfParserLayouts, ASecondSeekToTheSameStretchReadsNothingAgain)
{
    CountingSource src(SoundBesideVideo(3600000, 0, 3600000));
    AsfDemuxer demuxer;
    ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
    std::vector<std::pair<uint16_t, uint64_t>> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        src.read = 0;
        ASSERT_EQ(demuxer.SetRange(3590ull * 10000000, 0), AsfError::kOk);
        std::vector<std::pair<uint16_t, uint64_t>> samples;
        AsfSample s;
        while (demuxer.Next(&s) == AsfError::kOk) {
            samples.emplace_back(s.stream, s.time);
        }
        EXPECT_GT(samples.size(), 100u);
        if (round == 0) {
            EXPECT_GT(src.read, 0u);
            first = samples;
        } else {
            EXPECT_EQ(src.read, 0u);
            EXPECT_EQ(samples, first);
        }
    }
}

// An hour of sound beside a video that has no picture near the position sought (none at all,
// only from a little after it on, or only in the first minute): the search for the video's
// key frame reads a bounded stretch before the position, not the file up to it, and the
// reading still starts the video at its first picture after the position.
TEST(AsfParserLayouts, KeyFrameSearchForAVideoWithoutPicturesBeforeTheStartIsBounded)
{
    struct Case {
        const char* what;
        uint32_t videoFromMs;
        uint32_t videoToMs;  // exclusive; equal to videoFromMs for none
    };
    const Case cases[] = {
        {"no pictures", 0, 0},
        {"pictures from 10 s after it", 3510000, 3600000},
        {"pictures in the first minute only", 0, 60000},
    };
    constexpr uint32_t kEndMs = 3600000;
    constexpr uint64_t kStartMs = 3500000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = SoundBesideVideo(kEndMs, c.videoFromMs, c.videoToMs);
        const size_t fileBytes = file.size();
        CountingSource src(std::move(file));
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        src.read = 0;
        ASSERT_EQ(demuxer.SetRange(kStartMs * 10000, 0), AsfError::kOk);
        // One block read ahead (a megabyte) and three minutes of packets at most; the hour is
        // over nine megabytes.
        EXPECT_LT(src.read, (1u << 20) + uint64_t(1800) * kPacket) << "of " << fileBytes;
        AsfSample s;
        bool audio = false;
        bool video = false;
        while (demuxer.Next(&s) == AsfError::kOk && !(audio && video)) {
            if (s.stream == 1 && !audio) {
                audio = true;
                EXPECT_LE(s.time / 10000, kStartMs);
            }
            if (s.stream == 2 && !video) {
                video = true;
                EXPECT_TRUE(s.keyFrame);
                if (c.videoFromMs > kStartMs) {
                    EXPECT_EQ(s.time / 10000, c.videoFromMs);
                }
            }
        }
        EXPECT_TRUE(audio);
        EXPECT_TRUE(video || c.videoToMs <= kStartMs);
    }
}

// A video that ended at 10 s, beside two minutes of sound, read from 60 s: its last picture
// belongs at the start, so it comes out with the sound of the start, not after all of it.
TEST(AsfParserLayouts, LastPictureOfAnEndedVideoComesOutNearTheStart)
{
    const std::vector<SampleRow> rows = Rows(SoundBesideVideo(120000, 0, 10000), 60 * 10000000ull);
    const auto video = std::find_if(rows.begin(), rows.end(),
                                    [](const SampleRow& r) { return r.stream == 2; });
    ASSERT_NE(video, rows.end());
    EXPECT_EQ(video->ms, 9500u);
    EXPECT_TRUE(video->key);
    // The sound of the start comes before it, not the sound of the last half minute.
    const auto late = std::find_if(rows.begin(), rows.end(), [](const SampleRow& r) {
        return r.stream == 1 && r.ms >= 100000;
    });
    EXPECT_LT(video - rows.begin(), late - rows.begin());
}

struct BadCase {
    const char* what;
    std::vector<uint8_t> file;
    AsfError expected;
};

class AsfParserBadInput : public testing::TestWithParam<int> {};

std::vector<BadCase> BadCases()
{
    std::vector<BadCase> cases;
    const auto fp = ObjectBytes(guids::kFileProperties, FileProps());
    const auto sp = ObjectBytes(guids::kStreamProperties, AudioStream(1));
    cases.push_back({"empty file", {}, AsfError::kNotAsf});
    cases.push_back({"no header guid", std::vector<uint8_t>(100, 0x41), AsfError::kNotAsf});
    {
        auto f = GoodFile({});
        const uint64_t beyond = f.size() + 1000;  // header size beyond the file
        for (int i = 0; i < 8; ++i) f[16 + i] = uint8_t(beyond >> (8 * i));
        cases.push_back({"header larger than file", f, AsfError::kTruncated});
    }
    {
        auto f = GoodFile({});
        f[16] = 10;  // smaller than its own fixed part
        for (int i = 17; i < 24; ++i) f[i] = 0;
        cases.push_back({"header smaller than its fields", f, AsfError::kBadObjectSize});
    }
    {
        auto f = GoodFile({});
        f[16] = 0xFF;
        f[17] = 0xFF;
        f[18] = 0xFF;
        f[19] = 0xFF;  // 4 GB header
        cases.push_back({"absurd header size", f, AsfError::kTooLarge});
    }
    // A size that cannot be the object's is bounded by the header: the stream is read.
    cases.push_back({"stream object past the header",
                     File({fp, ObjectBytes(guids::kStreamProperties, AudioStream(1), 5000)}, {}),
                     AsfError::kEndOfData});
    cases.push_back({"object size below 24",
                     File({fp, ObjectBytes(guids::kStreamProperties, AudioStream(1), 8)}, {}),
                     AsfError::kEndOfData});
    cases.push_back({"no streams", File({fp}, {}), AsfError::kBadHeader});
    cases.push_back({"no file properties", File({sp}, {}), AsfError::kBadHeader});
    cases.push_back({"absurd object count is only a hint", File({fp, sp}, {}, 0xFFFFFFFF),
                     AsfError::kEndOfData});
    // The second stream given the first one's number is left out; the first plays.
    cases.push_back({"duplicate stream numbers", File({fp, sp, sp}, {}), AsfError::kEndOfData});
    cases.push_back({"only stream numbered 0",
                     File({fp, ObjectBytes(guids::kStreamProperties, AudioStream(0))}, {}),
                     AsfError::kBadHeader});
    {
        std::vector<std::vector<uint8_t>> objects{fp};
        for (uint16_t n = 1; n <= 127; ++n) {
            objects.push_back(ObjectBytes(guids::kStreamProperties, AudioStream(n)));
        }
        cases.push_back({"every stream number", File(objects, {}), AsfError::kEndOfData});
    }
    cases.push_back({"packet size zero",
                     File({ObjectBytes(guids::kFileProperties, FileProps(0)), sp}, {}),
                     AsfError::kBadHeader});
    cases.push_back({"packet size absurd",
                     File({ObjectBytes(guids::kFileProperties, FileProps(0x7FFFFFFF)), sp}, {}),
                     AsfError::kBadHeader});
    {
        AsfWriter c;
        c.U16(2).U16(0xFFFF).U8('a');
        // A damaged description costs only itself: the presentation reads.
        cases.push_back({"descriptor name past its object",
                         File({fp, sp, ObjectBytes(guids::kExtendedContentDescription, c.b)}, {}),
                         AsfError::kEndOfData});
        AsfWriter t;
        t.U16(1000).U16(0).U16(0).U16(0).U16(0);
        cases.push_back({"title longer than its object",
                         File({fp, sp, ObjectBytes(guids::kContentDescription, t.b)}, {}),
                         AsfError::kEndOfData});
    }
    {
        auto f = GoodFile({Packet(1, 100, 0, 100, 10), Packet(1, 100, 0, 100, 20)});
        f.resize(f.size() - 100);
        cases.push_back({"data cut inside a packet", f, AsfError::kTruncated});
    }
    return cases;
}

TEST(AsfParserMarkers, ADamagedListKeepsItsReadableMarkersAndCountsTheRest)
{
    const struct {
        const char* what;
        MarkerList list;
        const char* readable;  // the names read, in order; '-' for an unreadable entry
        uint32_t unfound;
    } cases[] = {
        {"whole", {}, "a bb ccc", 0},
        {"count 0xFFFFFFFF", {.count = 0xFFFFFFFF}, "a bb ccc", 65535 - 3},
        {"count above the entries", {.count = 5}, "a bb ccc", 2},
        {"name length past the object", {.nameLength = 0xFFFF}, "", 3},
        {"second entry's length past the object", {.entry = 1, .entryLength = 0xFFFF}, "a", 2},
        {"second entry's name past its entry", {.entry = 1, .chars = 1000}, "a - ccc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file =
            File({ObjectBytes(guids::kFileProperties, FileProps()),
                  ObjectBytes(guids::kStreamProperties, AudioStream(1)), MarkerObject(c.list)},
                 {Packet(1, 100, 0, 100, 10)});
        AsfMemorySource src(file);
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        std::string names;
        for (const AsfMarker& m : demuxer.Header().markers) {
            names += names.empty() ? "" : " ";
            names += m.readable ? std::string(m.name.begin(), m.name.end()) : "-";
            if (m.readable) {
                EXPECT_EQ(m.time, uint64_t(m.name.size()) * 10000000);
            }
        }
        EXPECT_EQ(names, c.readable);
        EXPECT_EQ(demuxer.Header().markersUnfound, c.unfound);
        // The presentation itself reads on.
        AsfSample sample;
        EXPECT_EQ(demuxer.Next(&sample), AsfError::kOk);
    }
}

// A packet damaged in one way or another, between two good ones.
struct DamagedPacket {
    const char* what;
    std::vector<uint8_t> packet;
    bool skipped;  // the whole packet passed over, else one payload dropped
};

std::vector<DamagedPacket> DamagedPackets()
{
    std::vector<DamagedPacket> cases;
    {
        AsfWriter w;
        w.U8(0x08 | 0x40).U8(0x5D).U16(0xFFFF).U8(0).U32(20).U16(0);  // packet length 65535
        w.U8(0x81).U8(1).U32(0).U8(8).U32(10).U32(20);
        w.b.resize(kPacket);
        cases.push_back({"packet length past the packet", w.b, true});
    }
    cases.push_back({"payload larger than the object", Packet(1, 10, 0, 100, 20), true});
    cases.push_back({"fragment offset past the object", Packet(1, 10, 20, 100, 20), true});
    {
        auto p = Packet(1, 100, 0, 100, 20);
        p[2] = 250;  // padding longer than what is left
        cases.push_back({"padding past the packet", p, true});
    }
    {
        // Multiple payloads whose lengths run past the packet.
        AsfWriter w;
        w.U8(0x09).U8(0x5D).U8(0).U32(20).U16(0);
        w.U8(0x80 | 2);  // two payloads, lengths as words
        w.U8(0x81).U8(1).U32(0).U8(8).U32(100).U32(20).U16(5000);
        w.b.resize(kPacket);
        cases.push_back({"payload length past the packet", w.b, true});
    }
    {
        // Compressed payload whose sub-payload runs past its payload.
        AsfWriter w;
        w.U8(0x08).U8(0x5D).U8(0).U32(20).U16(0);
        w.U8(0x81).U8(1).U32(20).U8(1).U8(5);  // replicated length 1: compressed
        w.U8(200);                             // sub-payload longer than the rest
        const size_t used = w.b.size();
        w.b[2] = uint8_t(kPacket - used - 10);
        w.b.resize(kPacket);
        cases.push_back({"compressed sub-payload past its payload", w.b, true});
    }
    {
        // A payload 100 s after its packet's send time: a damaged time (or send time).
        AsfWriter w;
        w.U8(0x08).U8(0x5D).U8(0).U32(20).U16(0);
        w.U8(0x81).U8(1).U32(0).U8(8).U32(100).U32(100020);
        for (int i = 0; i < 100; ++i) {
            w.U8(uint8_t(i));
        }
        w.b[2] = uint8_t(kPacket - w.b.size());
        w.b.resize(kPacket);
        cases.push_back({"payload time far from its send time", w.b, true});
    }
    {
        // Bytes from nowhere.
        std::vector<uint8_t> noise(kPacket);
        uint32_t seed = 68;
        for (uint8_t& b : noise) {
            seed = seed * 1103515245u + 12345u;
            b = uint8_t(seed >> 16);
        }
        cases.push_back({"random bytes", noise, true});
    }
    // The object sizes: above the allocation cap, and above what the stream can hold (ten
    // seconds of its 8000 bytes a second) for a 100-byte object.
    cases.push_back({"object above the allocation cap", Packet(1, 0x7FFFFFFF, 0, 100, 20), false});
    cases.push_back({"object above the stream's limit", Packet(1, 7144398, 0, 100, 20), false});
    return cases;
}

TEST(AsfParserDamagedPackets, EachIsPassedOverAndTheNextOnesRead)
{
    for (const DamagedPacket& c : DamagedPackets()) {
        SCOPED_TRACE(c.what);
        AsfMemorySource src(GoodFile({Packet(1, 100, 0, 100, 10), c.packet,
                                      Packet(1, 50, 0, 50, 30), Packet(1, 60, 0, 60, 40)}));
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        std::vector<AsfSample> samples;
        AsfSample s;
        AsfError e;
        while ((e = demuxer.Next(&s)) == AsfError::kOk) {
            samples.push_back(s);
        }
        EXPECT_EQ(e, AsfError::kEndOfData) << AsfErrorText(e);
        ASSERT_EQ(samples.size(), 3u);
        EXPECT_EQ(samples[1].time, 300000u);
        EXPECT_EQ(samples[1].data.size(), 50u);
        // What follows the lost data is marked, what follows that is not.
        EXPECT_TRUE(samples[1].discontinuity);
        EXPECT_FALSE(samples[2].discontinuity);
        EXPECT_EQ(demuxer.SkippedPackets(), c.skipped ? 1u : 0u);
        EXPECT_EQ(demuxer.DroppedPayloads(), c.skipped ? 0u : 1u);
        if (c.skipped) {
            EXPECT_EQ(demuxer.LastSkippedPacket(), 1u);
        }
        // A claimed size never sizes the buffers: they hold what the stream can hold.
        uint32_t max = 0;
        ASSERT_EQ(demuxer.MaxObjectSize(1, &max), AsfError::kOk);
        EXPECT_EQ(max, demuxer.ObjectLimit(1));
    }
}

TEST(AsfParserDamagedPackets, SeekingOverDamagedPacketsStillFindsItsStart)
{
    // 40 s of packets 100 ms apart whose middle (15 s to 25 s) cannot be read: the search by
    // send time passes over them instead of failing the range.
    std::vector<std::vector<uint8_t>> packets;
    for (uint32_t i = 0; i < 400; ++i) {
        auto p = Packet(1, 40, 0, 40, i * 100);
        if (i >= 150 && i < 250) {
            p[0] = 0xE0;  // error correction flagged with a length type: no packet head
        }
        packets.push_back(p);
    }
    const struct {
        uint64_t startMs;
        uint64_t firstMs;  // the first sample at or after the start
        size_t count;      // samples at or after the start
    } cases[] = {{30000, 30000, 100}, {20000, 25000, 150}, {5000, 5000, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMs);
        AsfMemorySource src(GoodFile(packets));
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        ASSERT_EQ(demuxer.SetRange(c.startMs * 10000, 0), AsfError::kOk);
        std::vector<uint64_t> times;
        AsfSample s;
        while (demuxer.Next(&s) == AsfError::kOk) {
            if (s.time >= c.startMs * 10000) {
                times.push_back(s.time);
            }
        }
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(times.front(), c.firstMs * 10000);
        EXPECT_EQ(times.size(), c.count);
    }
}

TEST(AsfParserBadInputTable, EachGivesItsError)
{
    for (const BadCase& c : BadCases()) {
        size_t samples = 0;
        EXPECT_EQ(ReadAll(c.file, &samples), c.expected)
            << c.what << ": got " << AsfErrorText(ReadAll(c.file, &samples));
    }
}

TEST(AsfParserMutations, TruncationsAndBitFlipsEndCleanly)
{
    const std::vector<uint8_t> original = Fixture(L"sample.wmv");
    ASSERT_FALSE(original.empty());
    size_t samples = 0;
    // Every cut inside the header, then a few in the data.
    for (size_t cut = 0; cut < 2200; cut += 13) {
        ReadAll(std::vector<uint8_t>(original.begin(), original.begin() + cut), &samples);
    }
    for (size_t cut = 2200; cut < original.size(); cut += original.size() / 17) {
        EXPECT_NE(ReadAll(std::vector<uint8_t>(original.begin(), original.begin() + cut),
                          &samples),
                  AsfError::kOk);
    }
    // Deterministic flips: mostly in the header, some in packets.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> mutated = original;
        const int flips = 1 + next() % 8;
        for (int i = 0; i < flips; ++i) {
            const size_t span = round % 3 == 0 ? mutated.size() : 2000;
            mutated[next() % span] ^= uint8_t(1 + next() % 255);
        }
        ReadAll(std::move(mutated), &samples);
    }
}

}  // namespace
}  // namespace orvane::test
