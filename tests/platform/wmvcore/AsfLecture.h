// A lecture's ASF header written part by part, for tests that damage one field of one object,
// and what a parsed header tells of each item that describes it.
#pragma once

#include "platform/wmvcore/asf/AsfHeader.h"
#include "tests/platform/wmvcore/AsfWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::test {

using asf::AsfAttribute;
using asf::AsfAttrType;
using asf::AsfCodec;
using asf::AsfHeader;
using asf::AsfMarker;
using asf::AsfStream;

inline std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& parts)
{
    AsfWriter w;
    for (const auto& p : parts) {
        w.Bytes(p);
    }
    return w.b;
}

// Extended stream properties for a stream: its name and one payload extension system (with
// no info), and the stream's own properties object after them when given.
inline std::vector<uint8_t> StreamDetails(uint16_t number, const char* name,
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

inline std::vector<uint8_t> Extension(const std::vector<uint8_t>& inner, uint32_t dataSize)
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

inline std::u16string AttributeText(const AsfHeader& h, const char16_t* name, bool* found)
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

inline std::map<std::string, Item> Items(const AsfHeader& h)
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

}  // namespace orvane::test
