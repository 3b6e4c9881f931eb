// The ASF parser on headers damaged in one field of one object: a stream whose own properties
// cannot be read is left out and named with its kind, any other damaged object costs only
// what it held (a description, the metadata, a codec list, the stream details), an object
// whose size cannot be its own swallows none of the next, and every other stream plays.
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvcore/AsfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace orvane::test {
namespace {

using namespace orvane::asf;
using K = AsfStreamKind;

std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& parts)
{
    AsfWriter w;
    for (const auto& p : parts) {
        w.Bytes(p);
    }
    return w.b;
}

// Extended stream properties for a stream: its name and one payload extension system (with
// no info), and the stream's own properties object after them when given.
std::vector<uint8_t> StreamDetails(uint16_t number, const char* name,
                                   const std::vector<uint8_t>& embedded = {})
{
    AsfWriter esp;
    esp.U64(0).U64(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    esp.U16(number).U16(0).U64(0).U16(1).U16(1);
    const std::vector<uint8_t> text = Utf16(name);
    esp.U16(0).U16(uint16_t(text.size())).Bytes(text);
    esp.G(AsfGuid{}).U16(2).U32(0);
    esp.Bytes(embedded);
    return ObjectBytes(guids::kExtendedStreamProperties, esp.b);
}

std::vector<uint8_t> Extension(const std::vector<uint8_t>& inner, uint32_t dataSize)
{
    AsfWriter body;
    body.G(AsfGuid{}).U16(6).U32(dataSize).Bytes(inner);
    return ObjectBytes(guids::kHeaderExtension, body.b);
}

// A lecture's header, part by part: sound (1), camera (2), screen (3) and everything that
// describes them. Offsets the cases change are given from each object's start.
struct Lecture {
    std::vector<uint8_t> sound = ObjectBytes(guids::kStreamProperties, AudioStream(1));
    std::vector<uint8_t> camera = ObjectBytes(guids::kStreamProperties, VideoStream(2));
    std::vector<uint8_t> screen = ObjectBytes(guids::kStreamProperties, VideoStream(3));
    std::vector<uint8_t> markers = MarkerObject({});
    // The title's five lengths from 24: "Lecture" and "Ada".
    std::vector<uint8_t> description = [] {
        const std::vector<uint8_t> title = Utf16("Lecture");
        const std::vector<uint8_t> author = Utf16("Ada");
        AsfWriter w;
        w.U16(uint16_t(title.size())).U16(uint16_t(author.size())).U16(0).U16(0).U16(0);
        return ObjectBytes(guids::kContentDescription, w.Bytes(title).Bytes(author).b);
    }();
    // Two descriptors: the count at 24, the first's name length at 26 and value length at 48,
    // the second's name length at 60.
    std::vector<uint8_t> extendedDescription = [] {
        AsfWriter w;
        w.U16(2);
        for (const auto& [name, value] : {std::pair{"WM/Genre", "Talk"}, {"WM/Year", "2026"}}) {
            const std::vector<uint8_t> n = Utf16(name);
            const std::vector<uint8_t> v = Utf16(value);
            w.U16(uint16_t(n.size())).Bytes(n).U16(0).U16(uint16_t(v.size())).Bytes(v);
        }
        return ObjectBytes(guids::kExtendedContentDescription, w.b);
    }();
    // The screen's details: name count at 84, the payload extension's info length at 124.
    std::vector<uint8_t> details = StreamDetails(3, "Slides");
    std::vector<uint8_t> moreDetails;
    // One file-level record: the count at 24, its data length at 34.
    std::vector<uint8_t> metadata = [] {
        const std::vector<uint8_t> key = Utf16("WM/Composer");
        const std::vector<uint8_t> value = Utf16("Ada");
        AsfWriter w;
        w.U16(1).U16(0).U16(0).U16(uint16_t(key.size())).U16(0).U32(uint32_t(value.size()));
        return ObjectBytes(guids::kMetadata, w.Bytes(key).Bytes(value).b);
    }();
    // The extension's size of what it holds (at 42 of its object), when not the right one.
    std::optional<uint32_t> extensionDataSize;
    // Two codecs: the count at 40, the first's name length at 46, the second's info length at
    // 76.
    std::vector<uint8_t> codecs = [] {
        AsfWriter w;
        w.G(AsfGuid{}).U32(2);
        const std::vector<uint8_t> wma = Utf16("WMA");
        const std::vector<uint8_t> wmv = Utf16("WMV");
        w.U16(2).U16(uint16_t(wma.size() / 2)).Bytes(wma).U16(0).U16(2).U16(0x0161);
        w.U16(1).U16(uint16_t(wmv.size() / 2)).Bytes(wmv).U16(0).U16(4).U32(0x32564D57);
        return ObjectBytes(guids::kCodecList, w.b);
    }();
    // The sound's and the camera's bit rates: the count at 24.
    std::vector<uint8_t> bitrates = [] {
        AsfWriter w;
        w.U16(2).U16(1).U32(64000).U16(2).U32(250000);
        return ObjectBytes(guids::kStreamBitrateProperties, w.b);
    }();
    // An object of its own between the header and the data object.
    std::vector<uint8_t> between;

    std::vector<uint8_t> Extension() const
    {
        const std::vector<uint8_t> inner = Join({details, moreDetails, metadata});
        return orvane::test::Extension(inner,
                                       extensionDataSize.value_or(uint32_t(inner.size())));
    }
    std::vector<uint8_t> Bytes(std::vector<uint8_t> extension = {}) const
    {
        if (extension.empty()) {
            extension = Extension();
        }
        std::vector<uint8_t> file =
            File({ObjectBytes(guids::kFileProperties, FileProps()), extension, description,
                  extendedDescription, markers, bitrates, sound, camera, screen, codecs},
                 {Packet(1, 100, 0, 100, 10), Packet(2, 100, 0, 100, 20),
                  Packet(3, 100, 0, 100, 30)});
        const size_t headerSize = file[16] | file[17] << 8 | file[18] << 16;
        file.insert(file.begin() + static_cast<std::ptrdiff_t>(headerSize), between.begin(),
                    between.end());
        return file;
    }
};

// What the header tells of each describing item: whole as written, absent (or, for a list,
// a part of it), or wrong. Damage may cost an item; it never makes one up.
enum class Item { kWhole, kAbsent, kWrong };

std::u16string AttributeText(const AsfHeader& h, const char16_t* name, bool* found)
{
    *found = false;
    for (const AsfAttribute& a : h.attributes) {
        if (a.stream == 0 && a.name == name && a.type == AsfAttrType::kString) {
            *found = true;
            std::u16string text;
            for (size_t i = 0; i + 1 < a.value.size(); i += 2) {
                const char16_t c = char16_t(a.value[i] | a.value[i + 1] << 8);
                if (c == 0) {
                    break;
                }
                text.push_back(c);
            }
            return text;
        }
    }
    return {};
}

std::map<std::string, Item> Items(const AsfHeader& h)
{
    std::map<std::string, Item> items;
    const auto text = [&](const char* item, const char16_t* name, const char16_t* value) {
        bool found = false;
        const std::u16string got = AttributeText(h, name, &found);
        items[item] = !found ? Item::kAbsent : got == value ? Item::kWhole : Item::kWrong;
    };
    text("title", u"Title", u"Lecture");
    text("author", u"Author", u"Ada");
    text("genre", u"WM/Genre", u"Talk");
    text("year", u"WM/Year", u"2026");
    text("composer", u"WM/Composer", u"Ada");
    if (const AsfStream* screen = h.FindStream(3)) {
        items["slides"] = screen->name == u"Slides" ? Item::kWhole
                          : screen->name.empty()    ? Item::kAbsent
                                                    : Item::kWrong;
    }
    std::string markers;
    for (const AsfMarker& m : h.markers) {
        markers += (markers.empty() ? "" : " ") + std::string(m.name.begin(), m.name.end());
    }
    items["markers"] = markers == "a bb ccc" && h.markersUnfound == 0 ? Item::kWhole
                       : markers.empty()                              ? Item::kAbsent
                                                                      : Item::kWrong;
    const std::vector<std::u16string> codecs = {u"WMA", u"WMV"};
    std::vector<std::u16string> names;
    for (const AsfCodec& c : h.codecs) {
        names.push_back(c.name);
    }
    items["codecs"] = names == codecs ? Item::kWhole
                      : names.size() < codecs.size() &&
                              std::equal(names.begin(), names.end(), codecs.begin())
                          ? Item::kAbsent
                          : Item::kWrong;
    const AsfStream* sound = h.FindStream(1);
    const AsfStream* camera = h.FindStream(2);
    if (sound != nullptr && camera != nullptr) {
        items["rates"] = sound->bitrate == 64000 && camera->bitrate == 250000 ? Item::kWhole
                         : sound->bitrate == 0 && camera->bitrate == 0       ? Item::kAbsent
                                                                             : Item::kWrong;
    }
    return items;
}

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
