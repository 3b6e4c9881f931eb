// The ASF objects' layouts walked over their length and count fields only; nothing is kept.
#include "platform/wmvcore/asf/AsfObjectLayout.h"

#include "platform/wmvcore/asf/AsfByteReader.h"

namespace orvane::asf {

namespace {

// Walks start at the object's first byte, so the position after the last field is the object's
// size. 0 is free to mean failure because a walk first skips the 24-byte header.
uint64_t EndOf(const AsfByteReader& r)
{
    return r.Ok() ? r.Pos() : 0;
}

}  // namespace

uint64_t AsfObjectLayout::FileProperties(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    // Nothing here varies in length: an object that fits ends at 24 + 80 = 104.
    r.Skip(kObjectHeaderSize + 80);
    return EndOf(r);
}

uint64_t AsfObjectLayout::StreamProperties(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize + 40);
    // Both lengths stand ahead of both blocks, so they are read before either is skipped. Held in
    // 64 bits, two large 32-bit lengths cannot wrap to a small sum. Lengths 18 and 0 give 64 + 8 +
    // 6 + 18 = 96.
    const uint64_t typeLength = r.U32();
    const uint64_t ecLength = r.U32();
    r.Skip(6);
    r.Skip(typeLength + ecLength);
    return EndOf(r);
}

uint64_t AsfObjectLayout::HeaderExtension(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize + 18);
    r.Skip(r.U32());
    return EndOf(r);
}

uint64_t AsfObjectLayout::ContentDescription(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize);
    // The five lengths come together, then the texts: 10, 0, 0, 0 and 4 end at 24 + 10 + 14 = 48.
    uint64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        total += r.U16();
    }
    r.Skip(total);
    return EndOf(r);
}

uint64_t AsfObjectLayout::ExtendedContentDescription(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize);
    const uint16_t count = r.U16();
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        r.Skip(r.U16());
        r.U16();
        r.Skip(r.U16());
    }
    return EndOf(r);
}

uint64_t AsfObjectLayout::Marker(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize + 16);
    const uint32_t count = r.U32();
    r.U16();
    r.Skip(r.U16());
    // Each entry takes 18 bytes at least: a count past the room ends the walk early.
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        r.Skip(16);
        r.Skip(r.U16());
    }
    return EndOf(r);
}

uint64_t AsfObjectLayout::CodecList(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize + 16);
    const uint32_t count = r.U32();
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        r.U16();
        // This length and the next count 16-bit characters, hence the doubling; the last one
        // counts bytes.
        r.Skip(uint64_t(r.U16()) * 2);
        r.Skip(uint64_t(r.U16()) * 2);
        r.Skip(r.U16());
    }
    return EndOf(r);
}

uint64_t AsfObjectLayout::StreamBitrates(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize);
    r.Skip(uint64_t(r.U16()) * 6);
    return EndOf(r);
}

uint64_t AsfObjectLayout::ExtendedStreamProperties(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize + 60);
    const uint16_t nameCount = r.U16();
    const uint16_t extensionCount = r.U16();
    for (uint16_t i = 0; i < nameCount && r.Ok(); ++i) {
        r.U16();
        r.Skip(r.U16());
    }
    for (uint16_t i = 0; i < extensionCount && r.Ok(); ++i) {
        r.Skip(18);
        r.Skip(r.U32());
    }
    if (!r.Ok()) {
        return 0;
    }
    if (r.Remaining() >= kObjectHeaderSize) {
        // A second reader looks at the GUID, so r stays at the inner object's start for the calls
        // below.
        AsfByteReader head(r.Here(), kObjectHeaderSize);
        if (head.ReadGuid() == guids::kStreamProperties) {
            const uint64_t stream = StreamProperties(r.Here(), r.Remaining());
            // The inner size counts from the inner object's start, so r.Pos() is added. A 0 is
            // passed on bare, or a cut-off inner object would look like a valid end.
            return stream == 0 ? 0 : r.Pos() + stream;
        }
    }
    return r.Pos();
}

uint64_t AsfObjectLayout::Metadata(const uint8_t* object, size_t room)
{
    AsfByteReader r(object, room);
    r.Skip(kObjectHeaderSize);
    const uint16_t count = r.U16();
    // An entry is 12 fixed bytes, then name and data: one with an 8-byte name and 2 data bytes
    // ends at 26 + 12 + 10 = 48.
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        r.Skip(4);
        const uint64_t nameLength = r.U16();
        r.U16();
        const uint64_t dataLength = r.U32();
        r.Skip(nameLength + dataLength);
    }
    return EndOf(r);
}

}  // namespace orvane::asf
