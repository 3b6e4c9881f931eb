// Writes small ASF files byte by byte for tests that need input ffmpeg would not produce:
// objects with chosen sizes and counts, packets with chosen layouts. All packets are kPacket
// bytes; the one stream is a WMA audio stream unless a test adds others.
#pragma once

#include "platform/wmvcore/asf/AsfGuid.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace orvane::test {

using asf::AsfGuid;
namespace guids = asf::guids;

struct AsfWriter {
    std::vector<uint8_t> b;
    AsfWriter& U8(uint8_t v) { b.push_back(v); return *this; }
    AsfWriter& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    AsfWriter& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    AsfWriter& U64(uint64_t v) { return U32(uint32_t(v)).U32(uint32_t(v >> 32)); }
    AsfWriter& G(const AsfGuid& g)
    {
        U32(g.data1).U16(g.data2).U16(g.data3);
        b.insert(b.end(), g.data4, g.data4 + 8);
        return *this;
    }
    AsfWriter& Bytes(const std::vector<uint8_t>& v)
    {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
    // An object: GUID, size (body + 24 unless given), body.
    AsfWriter& Obj(const AsfGuid& g, const std::vector<uint8_t>& body, uint64_t size = 0)
    {
        return G(g).U64(size ? size : body.size() + 24).Bytes(body);
    }
};

inline constexpr uint32_t kPacket = 256;

inline std::vector<uint8_t> FileProps(uint32_t packetSize = kPacket)
{
    AsfWriter w;
    w.G(AsfGuid{}).U64(0).U64(0).U64(0).U64(50000000).U64(0).U64(0).U32(2);
    w.U32(packetSize).U32(packetSize).U32(64000);
    return w.b;
}

inline std::vector<uint8_t> AudioStream(uint16_t number)
{
    AsfWriter w;
    w.G(guids::kAudioMedia).G(AsfGuid{}).U64(0).U32(18).U32(0).U16(number).U32(0);
    w.U16(0x161).U16(2).U32(44100).U32(8000).U16(64).U16(16).U16(0);
    return w.b;
}

// An uncompressed 64x48 video stream of 24-bit pictures.
inline std::vector<uint8_t> VideoStream(uint16_t number)
{
    AsfWriter bi;
    bi.U32(40).U32(64).U32(48).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    AsfWriter type;
    type.U32(64).U32(48).U8(2).U16(uint16_t(bi.b.size())).Bytes(bi.b);
    AsfWriter w;
    w.G(guids::kVideoMedia).G(AsfGuid{}).U64(0).U32(uint32_t(type.b.size())).U32(0);
    w.U16(number).U32(0).Bytes(type.b);
    return w.b;
}

// One packet with one payload of a whole object (or what the arguments make of it).
inline std::vector<uint8_t> Packet(uint8_t stream, uint32_t objectSize, uint32_t offset,
                            uint32_t dataLength, uint32_t timeMs)
{
    AsfWriter w;
    w.U8(0x08).U8(0x5D);  // padding length as a byte; stream/object/offset/replicated fields
    const size_t paddingAt = w.b.size();
    w.U8(0).U32(timeMs).U16(0);
    w.U8(uint8_t(0x80 | stream)).U8(1).U32(offset).U8(8).U32(objectSize).U32(timeMs);
    for (uint32_t i = 0; i < dataLength && w.b.size() < kPacket; ++i) {
        w.U8(uint8_t(i));
    }
    const size_t used = w.b.size();
    w.b[paddingAt] = used < kPacket ? uint8_t(kPacket - used) : 0;
    w.b.resize(kPacket);
    return w.b;
}

inline std::vector<uint8_t> File(const std::vector<std::vector<uint8_t>>& headerObjects,
                          const std::vector<std::vector<uint8_t>>& packets,
                          uint32_t declaredObjects = 0)
{
    AsfWriter objects;
    for (const auto& o : headerObjects) {
        objects.Bytes(o);
    }
    AsfWriter w;
    w.G(guids::kHeader).U64(30 + objects.b.size());
    w.U32(declaredObjects ? declaredObjects : uint32_t(headerObjects.size())).U8(1).U8(2);
    w.Bytes(objects.b);
    w.G(guids::kData)
        .U64(50 + packets.size() * kPacket)
        .G(AsfGuid{})
        .U64(packets.size())
        .U16(0x101);
    for (const auto& p : packets) {
        w.Bytes(p);
    }
    return w.b;
}

inline std::vector<uint8_t> ObjectBytes(const AsfGuid& g, const std::vector<uint8_t>& body,
                                 uint64_t size = 0)
{
    return AsfWriter().Obj(g, body, size).b;
}

inline std::vector<uint8_t> GoodFile(const std::vector<std::vector<uint8_t>>& packets)
{
    return File({ObjectBytes(guids::kFileProperties, FileProps()),
                 ObjectBytes(guids::kStreamProperties, AudioStream(1))},
                packets);
}

// Text as UTF-16LE with its terminator, as ASF stores names.
inline std::vector<uint8_t> Utf16(const char* text)
{
    std::vector<uint8_t> v;
    for (; *text; ++text) {
        v.push_back(uint8_t(*text));
        v.push_back(0);
    }
    v.push_back(0);
    v.push_back(0);
    return v;
}

// A marker list of three entries ("a" at 1 s, "bb" at 2 s, "ccc" at 3 s), with one of its
// fields given another value.
struct MarkerList {
    uint32_t count = 3;
    uint16_t nameLength = 0;
    int entry = -1;           // the entry whose field below is changed
    uint16_t entryLength = 0;
    uint32_t chars = 0;
};

inline std::vector<uint8_t> MarkerObject(const MarkerList& list)
{
    AsfWriter w;
    w.G(AsfGuid{}).U32(list.count).U16(0).U16(list.nameLength);
    const char* names[] = {"a", "bb", "ccc"};
    for (int i = 0; i < 3; ++i) {
        const uint32_t chars = static_cast<uint32_t>(std::strlen(names[i]));
        uint16_t length = static_cast<uint16_t>(12 + chars * 2);
        uint32_t declaredChars = chars;
        if (i == list.entry) {
            length = list.entryLength ? list.entryLength : length;
            declaredChars = list.chars ? list.chars : chars;
        }
        w.U64(0).U64(uint64_t(i + 1) * 10000000).U16(length).U32(0).U32(0).U32(declaredChars);
        for (uint32_t c = 0; c < chars; ++c) {
            w.U16(static_cast<uint16_t>(names[i][c]));
        }
    }
    return ObjectBytes(guids::kMarker, w.b);
}

// A copy of an object with the little-endian field of `bytes` bytes at `at` set to value.
inline std::vector<uint8_t> WithField(std::vector<uint8_t> object, size_t at, uint64_t value,
                                      int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        object[at + i] = uint8_t(value >> (8 * i));
    }
    return object;
}

}  // namespace orvane::test
