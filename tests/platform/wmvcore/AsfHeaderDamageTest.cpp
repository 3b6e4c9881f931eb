// The ASF parser on headers damaged in one field of one object: a stream whose own properties
// cannot be read is left out and named with its kind, any other damaged object costs only
// what it held (a description, the metadata, a codec list, the stream details), an object
// whose size cannot be its own swallows none of the next, and every other stream plays.
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvcore/AsfLecture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvane::test {
namespace {

using namespace orvane::asf;
using K = AsfStreamKind;

struct HeaderDamage {
    const char* what;
    std::function<void(Lecture&)> damage;
    std::vector<uint16_t> streams = {1, 2, 3};             // the streams read
    std::vector<std::pair<uint16_t, K>> left = {};         // the streams left out, as told
    std::set<std::string> lost = {};                       // the items it may cost
};

void Set(std::vector<uint8_t>& object, size_t at, uint64_t value, int bytes)
{
    object = WithField(std::move(object), at, value, bytes);
}

// Checks what the header read from the bytes of a case and that the streams read give their
// samples.
void ExpectCostsOnly(const std::vector<uint8_t>& bytes, const HeaderDamage& c)
{
    AsfMemorySource src(bytes);
    AsfDemuxer demuxer;
    ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
    const AsfHeader& h = demuxer.Header();
    std::vector<uint16_t> read;
    for (const AsfStream& stream : h.streams) {
        read.push_back(stream.number);
    }
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, c.streams);
    std::vector<std::pair<uint16_t, K>> left;
    for (const AsfDamagedStream& d : h.damagedStreams) {
        left.emplace_back(d.number, d.kind);
    }
    EXPECT_EQ(left, c.left);
    // The streams left out are told in the header's attributes: number and kind.
    const AsfAttribute* told = nullptr;
    for (const AsfAttribute& a : h.attributes) {
        if (a.stream == 0 && a.name == kDamagedStreamsAttribute) {
            told = &a;
        }
    }
    ASSERT_EQ(told != nullptr, !c.left.empty());
    if (told != nullptr) {
        std::vector<uint8_t> expected;
        for (const auto& [number, kind] : c.left) {
            for (const uint16_t word : {number, uint16_t(kind)}) {
                expected.push_back(uint8_t(word));
                expected.push_back(uint8_t(word >> 8));
            }
        }
        EXPECT_EQ(told->value, expected);
    }
    for (const auto& [item, state] : Items(h)) {
        EXPECT_NE(state, Item::kWrong) << item;
        if (c.lost.count(item) == 0) {
            EXPECT_EQ(state, Item::kWhole) << item;
        }
    }
    // The packets of the streams read come out; those of a stream left out do not.
    std::vector<uint16_t> delivered;
    AsfSample sample;
    while (demuxer.Next(&sample) == AsfError::kOk) {
        delivered.push_back(sample.stream);
    }
    EXPECT_EQ(delivered, c.streams);
}

TEST(AsfParserHeaderDamage, EachCostsWhatIsDamagedOnly)
{
    // Offsets in a stream properties object: its size 16, type-specific length 64,
    // error-correction length 68, flags (the number) 72; in a video's type data (from 78):
    // the format data size 87, the bitmap header's size 89.
    const std::vector<HeaderDamage> cases = {
        {"whole", [](Lecture&) {}},
        // A stream's own properties damaged: that stream is left out.
        {"camera's type-specific length 2^31", [](Lecture& l) { Set(l.camera, 64, 1u << 31, 4); },
         {1, 3}, {{2, K::kVideo}}},
        {"sound's error-correction length 2^32 - 1",
         [](Lecture& l) { Set(l.sound, 68, 0xFFFFFFFF, 4); }, {2, 3}, {{1, K::kAudio}},
         {"rates"}},
        {"screen's format data size 0", [](Lecture& l) { Set(l.screen, 87, 0, 2); }, {1, 2},
         {{3, K::kVideo}}},
        {"screen's format data size 65535", [](Lecture& l) { Set(l.screen, 87, 0xFFFF, 2); },
         {1, 2}, {{3, K::kVideo}}},
        {"screen's bitmap header size 2^31", [](Lecture& l) { Set(l.screen, 89, 1u << 31, 4); },
         {1, 2}, {{3, K::kVideo}}},
        {"screen numbered 0", [](Lecture& l) { Set(l.screen, 72, 0, 2); }, {1, 2},
         {{0, K::kVideo}}},
        // Two objects given one number: the one whose place leaves a number free for it is
        // the damaged one, told by that number; where none does, the first keeps it.
        {"screen given the camera's number", [](Lecture& l) { Set(l.screen, 72, 2, 2); },
         {1, 2}, {{2, K::kVideo}}},
        {"camera given the screen's number", [](Lecture& l) { Set(l.camera, 72, 3, 2); },
         {1, 3}, {{2, K::kVideo}}, {"rates"}},
        {"camera given the sound's number", [](Lecture& l) { Set(l.camera, 72, 1, 2); },
         {1, 3}, {{2, K::kVideo}}, {"rates"}},
        {"sound given the camera's number", [](Lecture& l) { Set(l.sound, 72, 2, 2); },
         {2, 3}, {{1, K::kAudio}}, {"rates"}},
        {"sound given the screen's number", [](Lecture& l) { Set(l.sound, 72, 3, 2); },
         {2, 3}, {{1, K::kAudio}}, {"rates"}},
        // A stream's size one byte off would take in the next stream's whole object: 87 more
        // ends where the screen's bitmap header reads as an object's size (its bit count, 24,
        // and the compression, 0).
        {"camera's size 87 more", [](Lecture& l) { Set(l.camera, 16, l.camera.size() + 87, 8); }},
        {"camera's size 256 more", [](Lecture& l) { Set(l.camera, 16, l.camera.size() + 256, 8); }},
        {"sound's size 256 more", [](Lecture& l) { Set(l.sound, 16, l.sound.size() + 256, 8); }},
        {"camera's size 1 short", [](Lecture& l) { Set(l.camera, 16, l.camera.size() - 1, 8); }},
        // The sizes of the other objects, which the header's size still bounds.
        {"marker list's size 30", [](Lecture& l) { Set(l.markers, 16, 30, 8); }},
        {"marker list's size 2^40", [](Lecture& l) { Set(l.markers, 16, 1ull << 40, 8); }},
        {"marker list's size 8 short",
         [](Lecture& l) { Set(l.markers, 16, l.markers.size() - 8, 8); }},
        {"extension's data size 0", [](Lecture& l) { l.extensionDataSize = 0; }},
        {"extension's data size 2^32 - 1", [](Lecture& l) { l.extensionDataSize = 0xFFFFFFFF; }},
        {"extension's data size one short",
         [](Lecture& l) {
             l.extensionDataSize = uint32_t(l.details.size() + l.metadata.size() - 1);
         }},
        {"description's size 256 more",
         [](Lecture& l) { Set(l.description, 16, l.description.size() + 256, 8); }},
        // The description: its lengths.
        {"title's length past the object", [](Lecture& l) { Set(l.description, 24, 0xFFFF, 2); },
         {1, 2, 3}, {}, {"title", "author"}},
        {"title's length one more", [](Lecture& l) { Set(l.description, 24, 17, 2); },
         {1, 2, 3}, {}, {"title", "author"}},
        {"author's length one more", [](Lecture& l) { Set(l.description, 26, 9, 2); },
         {1, 2, 3}, {}, {"author"}},
        {"rating's length 1000", [](Lecture& l) { Set(l.description, 32, 1000, 2); }},
        {"every length all ones", [](Lecture& l) {
             for (size_t at = 24; at < 34; ++at) {
                 l.description[at] = 0xFF;
             }
         }, {1, 2, 3}, {}, {"title", "author"}},
        // The extended description: its count, name and value lengths.
        {"descriptor count 65535", [](Lecture& l) { Set(l.extendedDescription, 24, 0xFFFF, 2); }},
        {"first value's length past the object",
         [](Lecture& l) { Set(l.extendedDescription, 48, 0xFFFF, 2); }, {1, 2, 3}, {},
         {"genre", "year"}},
        {"second name's length past the object",
         [](Lecture& l) { Set(l.extendedDescription, 60, 0xFFFF, 2); }, {1, 2, 3}, {},
         {"year"}},
        {"first name's length one more",
         [](Lecture& l) { Set(l.extendedDescription, 26, 19, 2); }, {1, 2, 3}, {},
         {"genre", "year"}},
        // The metadata in the extension: its record count and a data length.
        {"metadata record count 65535", [](Lecture& l) { Set(l.metadata, 24, 0xFFFF, 2); }},
        {"metadata data length 2^32 - 1",
         [](Lecture& l) { Set(l.metadata, 34, 0xFFFFFFFF, 4); }, {1, 2, 3}, {}, {"composer"}},
        // The codec list: its count, a name and an info length.
        {"codec count 2^32 - 1", [](Lecture& l) { Set(l.codecs, 40, 0xFFFFFFFF, 4); }},
        {"first codec's name length 65535", [](Lecture& l) { Set(l.codecs, 46, 0xFFFF, 2); },
         {1, 2, 3}, {}, {"codecs"}},
        {"second codec's info length 65535", [](Lecture& l) { Set(l.codecs, 76, 0xFFFF, 2); },
         {1, 2, 3}, {}, {"codecs"}},
        // The bit rates: a count past the object.
        {"bit rate count 65535", [](Lecture& l) { Set(l.bitrates, 24, 0xFFFF, 2); }},
        // The screen's details: its name count and its payload extension's length; details
        // given twice (the first describes it).
        {"details' name count 65535", [](Lecture& l) { Set(l.details, 84, 0xFFFF, 2); },
         {1, 2, 3}, {}, {"slides"}},
        {"details' payload extension length 2^32 - 1",
         [](Lecture& l) { Set(l.details, 124, 0xFFFFFFFF, 4); }, {1, 2, 3}, {}, {"slides"}},
        {"details given twice", [](Lecture& l) { l.moreDetails = StreamDetails(3, "Other"); }},
        // An object between the header and the data is passed over.
        {"an object between the header and the data",
         [](Lecture& l) {
             l.between = ObjectBytes(AsfGuid{0x12345678}, std::vector<uint8_t>(40, 7));
         }},
    };
    for (const HeaderDamage& c : cases) {
        SCOPED_TRACE(c.what);
        Lecture lecture;
        c.damage(lecture);
        ExpectCostsOnly(lecture.Bytes(), c);
    }
    // The extension's own size, which the size of what it holds says once more.
    const struct {
        const char* what;
        std::function<uint64_t(size_t size)> size;
    } extensionSizes[] = {
        {"extension's size 0", [](size_t) { return uint64_t(0); }},
        {"extension's size 2^40", [](size_t) { return 1ull << 40; }},
        {"extension's size one too many", [](size_t size) { return uint64_t(size + 1); }},
        {"extension's size 256 more", [](size_t size) { return uint64_t(size + 256); }},
    };
    for (const auto& c : extensionSizes) {
        SCOPED_TRACE(c.what);
        const Lecture lecture;
        const std::vector<uint8_t> extension = lecture.Extension();
        ExpectCostsOnly(lecture.Bytes(WithField(extension, 16, c.size(extension.size()), 8)),
                        {c.what, nullptr});
    }
}

TEST(AsfParserHeaderDamage, AStreamInItsDetailsIsFoundPastDamagedNames)
{
    // The camera declared inside its extended stream properties, as writers declare streams
    // the top of the header does not list: damage in the names or payload extension systems
    // before its object costs the name, not the camera. Offsets as in StreamDetails.
    const struct {
        const char* what;
        size_t at;
        uint64_t value;
        int bytes;
    } cases[] = {
        {"whole", 0, 0, 0},
        {"name count 65535", 84, 0xFFFF, 2},
        {"name length 65535", 90, 0xFFFF, 2},
        {"payload extension count 65535", 86, 0xFFFF, 2},
        {"payload extension length 2^32 - 1", 124, 0xFFFFFFFF, 4},
        {"its properties' size 2^32", 128 + 16, 1ull << 32, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lecture lecture;
        std::vector<uint8_t> details = StreamDetails(2, "Camera", lecture.camera);
        if (c.bytes != 0) {
            Set(details, c.at, c.value, c.bytes);
        }
        lecture.moreDetails = details;
        lecture.camera.clear();
        AsfMemorySource src(lecture.Bytes());
        AsfDemuxer demuxer;
        ASSERT_EQ(demuxer.Open(&src), AsfError::kOk);
        const AsfStream* camera = demuxer.Header().FindStream(2);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->name == u"Camera" || (c.bytes != 0 && camera->name.empty()))
            << std::string(camera->name.begin(), camera->name.end());
        EXPECT_TRUE(demuxer.Header().damagedStreams.empty());
        std::vector<uint16_t> delivered;
        AsfSample sample;
        while (demuxer.Next(&sample) == AsfError::kOk) {
            delivered.push_back(sample.stream);
        }
        EXPECT_EQ(delivered, (std::vector<uint16_t>{1, 2, 3}));
    }
}

}  // namespace
}  // namespace orvane::test
