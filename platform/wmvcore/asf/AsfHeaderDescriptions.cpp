// The header's descriptive objects: content description, extended content description,
// metadata, markers, codec list and stream bit rates. Damage in one costs what it held from
// the damage on: the entries read before are kept, and the header reads on.
#include "platform/wmvcore/asf/AsfHeaderParser.h"

#include <algorithm>
#include <vector>

namespace orvane::asf {

namespace {

// Converts an ASF descriptor value (type numbering of the extended content description and
// metadata objects) into the runtime's layout. BOOLs become 4 bytes; strings get a terminator.
bool ConvertValue(uint16_t asfType, const uint8_t* p, size_t n, AsfAttribute* a)
{
    switch (asfType) {
    case 0:
        a->type = AsfAttrType::kString;
        a->value.assign(p, p + (n & ~size_t(1)));
        if (a->value.size() < 2 || a->value[a->value.size() - 1] != 0 ||
            a->value[a->value.size() - 2] != 0) {
            a->value.push_back(0);
            a->value.push_back(0);
        }
        return true;
    case 1:
        a->type = AsfAttrType::kBinary;
        a->value.assign(p, p + n);
        return true;
    case 2: {
        a->type = AsfAttrType::kBool;
        uint32_t v = 0;
        for (size_t i = 0; i < n && i < 4; ++i) {
            v |= p[i];
        }
        a->value = {uint8_t(v != 0), 0, 0, 0};
        return true;
    }
    case 3:
        if (n != 4) return false;
        a->type = AsfAttrType::kDword;
        a->value.assign(p, p + 4);
        return true;
    case 4:
        if (n != 8) return false;
        a->type = AsfAttrType::kQword;
        a->value.assign(p, p + 8);
        return true;
    case 5:
        if (n != 2) return false;
        a->type = AsfAttrType::kWord;
        a->value.assign(p, p + 2);
        return true;
    case 6:
        if (n != 16) return false;
        a->type = AsfAttrType::kGuid;
        a->value.assign(p, p + 16);
        return true;
    default:
        return false;
    }
}

// False once the cap is reached: the object's further entries are not kept.
bool AddAttribute(AsfHeader* out, AsfAttribute a)
{
    if (out->attributes.size() >= kMaxAttributes) {
        return false;
    }
    out->attributes.push_back(std::move(a));
    return true;
}

std::vector<uint8_t> StringValue(const std::u16string& s)
{
    std::vector<uint8_t> v;
    v.reserve((s.size() + 1) * 2);
    for (char16_t c : s) {
        v.push_back(uint8_t(c & 0xFF));
        v.push_back(uint8_t(c >> 8));
    }
    v.push_back(0);
    v.push_back(0);
    return v;
}

// The highest value type a descriptor may have; a higher one says the walk left its entries.
constexpr uint16_t kLastValueType = 6;

}  // namespace

AsfError AsfHeaderParser::Metadata(AsfByteReader& b, AsfHeader* out)
{
    const uint16_t count = b.U16();
    for (uint16_t i = 0; i < count; ++i) {
        AsfAttribute a;
        a.language = b.U16();
        a.stream = b.U16();
        const uint16_t nameLength = b.U16();
        const uint16_t type = b.U16();
        const uint32_t dataLength = b.U32();
        // Names are UTF-16: an odd length, like a length past the object or an unknown type,
        // says a field is damaged and the records from here on cannot be found.
        if (!b.Ok() || uint64_t(nameLength) + dataLength > b.Remaining() ||
            nameLength % 2 != 0 || type > kLastValueType) {
            break;
        }
        a.name = b.Utf16(nameLength);
        const uint8_t* data = b.Take(dataLength);
        // Metadata BOOLs are 2 bytes, extended content BOOLs 4: ConvertValue takes either.
        if (ConvertValue(type, data, dataLength, &a) && !AddAttribute(out, std::move(a))) {
            break;
        }
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::ContentDescription(AsfByteReader& b, AsfHeader* out)
{
    static const char16_t* const names[] = {u"Title", u"Author", u"Copyright", u"Description",
                                            u"Rating"};
    uint16_t lengths[5];
    uint64_t total = 0;
    for (uint16_t& l : lengths) {
        l = b.U16();
        total += l;
    }
    if (!b.Ok()) {
        return AsfError::kOk;
    }
    // Lengths that do not add up to the object: one is damaged, and the texts from it on lie
    // elsewhere. Those before it still end in their terminator where their length says.
    const bool inStep = total == b.Remaining();
    for (int i = 0; i < 5; ++i) {
        const uint16_t length = lengths[i];
        if (length > b.Remaining()) {
            break;
        }
        const uint8_t* text = b.Here();
        if (!inStep && length > 0 &&
            (length % 2 != 0 || text[length - 1] != 0 || text[length - 2] != 0)) {
            break;
        }
        const std::u16string value = b.Utf16(length);
        if (length == 0) {
            continue;
        }
        AsfAttribute a;
        a.name = names[i];
        a.type = AsfAttrType::kString;
        a.value = StringValue(value);
        if (!AddAttribute(out, std::move(a))) {
            break;
        }
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::ExtendedContentDescription(AsfByteReader& b, AsfHeader* out)
{
    const uint16_t count = b.U16();
    for (uint16_t i = 0; i < count; ++i) {
        // As in the metadata: a field that cannot be right ends the walk.
        const uint16_t nameLength = b.U16();
        if (!b.Ok() || nameLength > b.Remaining() || nameLength % 2 != 0) {
            break;
        }
        AsfAttribute a;
        a.name = b.Utf16(nameLength);
        const uint16_t type = b.U16();
        const uint16_t valueLength = b.U16();
        if (!b.Ok() || valueLength > b.Remaining() || type > kLastValueType) {
            break;
        }
        const uint8_t* value = b.Take(valueLength);
        if (type == kLastValueType) {
            continue;  // GUIDs are not defined here
        }
        if (ConvertValue(type, value, valueLength, &a) && !AddAttribute(out, std::move(a))) {
            break;
        }
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::Marker(AsfByteReader& b, AsfHeader* out)
{
    // A damaged marker list costs its bookmarks, never the presentation: the entries that can
    // be read are kept, the rest are counted as unreadable.
    b.ReadGuid();
    const uint32_t declared = b.U32();
    b.U16();
    const uint16_t nameLength = b.U16();
    if (!b.Ok()) {
        return AsfError::kOk;
    }
    const size_t limit = std::min<uint64_t>(declared, kMaxMarkers);
    auto unfound = [&] {
        out->markersUnfound = static_cast<uint32_t>(limit - std::min(limit, out->markers.size()));
        return AsfError::kOk;
    };
    if (nameLength > b.Remaining()) {
        return unfound();  // no entry can be located
    }
    b.Skip(nameLength);
    const uint64_t preroll = out->prerollMs * 10000;
    while (out->markers.size() < limit) {
        b.U64();
        const uint64_t time = b.U64();
        const uint16_t entryLength = b.U16();
        if (!b.Ok() || entryLength > b.Remaining()) {
            return unfound();  // the walk cannot find the entries after this one
        }
        AsfByteReader entry(b.Here(), entryLength);
        b.Skip(entryLength);
        entry.U32();
        entry.U32();
        const uint32_t chars = entry.U32();
        AsfMarker m;
        if (!entry.Ok() || uint64_t(chars) * 2 > entry.Remaining()) {
            m.readable = false;  // its name runs past its entry; the next entry is still found
        } else {
            m.name = entry.Utf16(uint64_t(chars) * 2);
            m.time = time > preroll ? time - preroll : 0;
        }
        out->markers.push_back(std::move(m));
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::CodecList(AsfByteReader& b, AsfHeader* out)
{
    b.ReadGuid();
    const uint32_t count = b.U32();
    for (uint32_t i = 0; i < count && out->codecs.size() < kMaxCodecs; ++i) {
        AsfCodec c;
        c.type = b.U16();
        const uint16_t nameChars = b.U16();
        c.name = b.Utf16(uint64_t(nameChars) * 2);
        const uint16_t descChars = b.U16();
        c.description = b.Utf16(uint64_t(descChars) * 2);
        const uint16_t infoLength = b.U16();
        const uint8_t* info = b.Take(infoLength);
        // Video, audio or unknown: another type says the entry's fields are damaged.
        if (!b.Ok() || (c.type != 1 && c.type != 2 && c.type != 0xFFFF)) {
            break;
        }
        c.info.assign(info, info + infoLength);
        out->codecs.push_back(std::move(c));
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::StreamBitrates(AsfByteReader& b, AsfHeader* out)
{
    // A count past the object gives the records the object holds; a header holds one record
    // per stream.
    const uint16_t declared = b.U16();
    const size_t room = kMaxStreams - std::min(kMaxStreams, out->declaredBitrates.size());
    const uint64_t count = std::min<uint64_t>({declared, b.Remaining() / 6, room});
    for (uint64_t i = 0; i < count; ++i) {
        const uint16_t number = b.U16() & 0x7F;
        const uint32_t bitrate = b.U32();
        out->declaredBitrates.emplace_back(number, bitrate);
    }
    return AsfError::kOk;
}

}  // namespace orvane::asf
