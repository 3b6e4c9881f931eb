// The header's streams: their properties objects, the details the extension's extended stream
// properties give them, and the sorting out of two objects given one number. A stream whose
// properties cannot be read is left out and named; damage in its details costs the details.
#include "platform/wmvcore/asf/AsfHeaderParser.h"

#include "platform/wmvcore/asf/AsfObjectLayout.h"

#include <algorithm>
#include <vector>

namespace orvane::asf {

namespace {

// Objects claiming stream numbers, the damaged ones among them, before the rest are left out.
constexpr size_t kMaxStreamObjects = 2 * kMaxStreams;

AsfStreamKind KindOf(const AsfGuid& type)
{
    if (type == guids::kAudioMedia) {
        return AsfStreamKind::kAudio;
    }
    if (type == guids::kVideoMedia) {
        return AsfStreamKind::kVideo;
    }
    return type == guids::kCommandMedia ? AsfStreamKind::kCommand : AsfStreamKind::kOther;
}

// A stream whose properties do not hold together is left out; the header reads on.
AsfError LeaveOut(AsfHeader* out, uint16_t number, AsfStreamKind kind)
{
    if (out->damagedStreams.size() < kMaxStreams) {
        out->damagedStreams.push_back({number, kind});
    }
    return AsfError::kOk;
}

AsfStream* StreamByNumber(AsfHeader* h, uint16_t number)
{
    for (AsfStream& s : h->streams) {
        if (s.number == number) {
            return &s;
        }
    }
    return nullptr;
}

// Whether the streams but the one at `skip` (and those already found damaged) are numbered
// upwards in the order of their objects, and if so the numbers no stream has between the
// skipped one's neighbours, up to the highest number used: the numbers it may have had.
std::vector<uint16_t> FreeNumbersAt(const std::vector<AsfStream>& streams,
                                    const std::vector<bool>& damaged, size_t skip)
{
    bool used[kMaxStreams + 1] = {};
    uint16_t highest = 0;
    uint16_t last = 0;
    uint16_t before = 0;
    uint16_t after = 0;
    for (size_t i = 0; i < streams.size(); ++i) {
        if (damaged[i]) {
            continue;
        }
        const uint16_t n = streams[i].number;
        used[n] = true;
        highest = std::max(highest, n);
        if (i == skip) {
            continue;
        }
        if (n <= last) {
            return {};
        }
        last = n;
        if (i < skip) {
            before = n;
        } else if (after == 0) {
            after = n;
        }
    }
    if (after == 0) {
        after = kMaxStreams + 1;
    }
    std::vector<uint16_t> unused;
    for (uint16_t n = before + 1; n < after && n <= highest; ++n) {
        if (!used[n]) {
            unused.push_back(n);
        }
    }
    return unused;
}

}  // namespace

AsfError AsfHeaderParser::StreamProperties(AsfByteReader& b, AsfHeader* out)
{
    // Damage in one stream's properties costs that stream: it is left out, the rest plays.
    AsfStream s;
    s.typeGuid = b.ReadGuid();
    s.kind = KindOf(s.typeGuid);
    b.ReadGuid();
    s.timeOffset = b.U64();
    const uint32_t typeLength = b.U32();
    const uint32_t ecLength = b.U32();
    const uint16_t flags = b.U16();
    b.U32();
    s.number = flags & 0x7F;
    if (!b.Ok() || uint64_t(typeLength) + ecLength > b.Remaining() || s.number == 0) {
        return LeaveOut(out, s.number, s.kind);
    }
    const uint8_t* typeData = b.Take(typeLength);
    s.typeData.assign(typeData, typeData + typeLength);
    AsfByteReader t(s.typeData.data(), s.typeData.size());
    if (s.kind == AsfStreamKind::kAudio) {
        t.U16();
        t.U16();
        t.U32();
        s.averageBytesPerSecond = t.U32();
        t.U16();
        t.U16();
        uint16_t extra = t.U16();
        if (!t.Ok()) {
            return LeaveOut(out, s.number, s.kind);
        }
        // A size past the bytes present is damage in one field: the size is cut to them, and
        // whatever decodes the sound judges the format, as it does any other damaged one. The
        // videos do not depend on it.
        if (extra > t.Remaining()) {
            extra = static_cast<uint16_t>(t.Remaining());
            s.typeData[16] = static_cast<uint8_t>(extra & 0xFF);
            s.typeData[17] = static_cast<uint8_t>(extra >> 8);
        }
        // Keep exactly the wave format and its extra bytes.
        s.typeData.resize(18 + extra);
    } else if (s.kind == AsfStreamKind::kVideo) {
        s.width = t.U32();
        s.height = t.U32();
        t.U8();
        const uint16_t formatSize = t.U16();
        if (!t.Ok() || formatSize < 40 || formatSize > t.Remaining()) {
            return LeaveOut(out, s.number, s.kind);
        }
        const uint8_t* bi = t.Take(formatSize);
        s.bitmapInfo.assign(bi, bi + formatSize);
        // biSize must describe a header inside the format data.
        AsfByteReader bir(bi, formatSize);
        const uint32_t biSize = bir.U32();
        if (biSize < 40 || biSize > formatSize) {
            return LeaveOut(out, s.number, s.kind);
        }
    }
    // Two objects for one number are sorted out once every stream is known.
    if (out->streams.size() >= kMaxStreamObjects) {
        return LeaveOut(out, s.number, s.kind);
    }
    out->streams.push_back(std::move(s));
    return AsfError::kOk;
}

void AsfHeaderParser::ResolveStreamNumbers(AsfHeader* out)
{
    std::vector<AsfStream>& streams = out->streams;
    // Writers number the streams 1, 2, 3... in the order of their objects. Of two objects
    // given one number, the damaged one is the one whose place in that order leaves a number
    // free for it (and it is told by that number when only one is free); where the order
    // cannot tell, the first keeps the number.
    std::vector<bool> damaged(streams.size());
    std::vector<uint16_t> told(streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        std::vector<size_t> same;
        for (size_t j = i + 1; j < streams.size() && !damaged[i]; ++j) {
            if (!damaged[j] && streams[j].number == streams[i].number) {
                same.push_back(j);
            }
        }
        if (same.empty()) {
            continue;
        }
        if (same.size() == 1) {
            const std::vector<uint16_t> first = FreeNumbersAt(streams, damaged, i);
            const std::vector<uint16_t> second = FreeNumbersAt(streams, damaged, same.front());
            if (!first.empty() && second.empty()) {
                damaged[i] = true;
                told[i] = first.size() == 1 ? first.front() : streams[i].number;
                continue;
            }
            if (first.empty() && second.size() == 1) {
                told[same.front()] = second.front();
            }
        }
        for (const size_t j : same) {
            damaged[j] = true;
            told[j] = told[j] != 0 ? told[j] : streams[j].number;
        }
    }
    std::vector<AsfStream> kept;
    for (size_t i = 0; i < streams.size(); ++i) {
        if (damaged[i]) {
            LeaveOut(out, told[i], streams[i].kind);
        } else {
            kept.push_back(std::move(streams[i]));
        }
    }
    streams = std::move(kept);
}

AsfError AsfHeaderParser::ExtendedStreamProperties(AsfByteReader& b, AsfHeader* out)
{
    // Damage here costs the stream's details (name, rates, frame time), never the stream.
    b.U64();
    b.U64();
    const uint32_t bitrate = b.U32();
    const uint32_t bufferSize = b.U32();
    b.U32();
    b.U32();
    b.U32();
    b.U32();
    const uint32_t maxObject = b.U32();
    b.U32();
    const uint16_t number = b.U16() & 0x7F;
    b.U16();
    const uint64_t timePerFrame = b.U64();
    const uint16_t nameCount = b.U16();
    const uint16_t extensionCount = b.U16();
    if (!b.Ok()) {
        return AsfError::kOk;
    }
    AsfByteReader names(b.Here(), b.Remaining());
    std::u16string name;
    for (uint16_t i = 0; i < nameCount && names.Ok(); ++i) {
        names.U16();
        std::u16string n = names.Utf16(names.U16());
        if (name.empty()) {
            name = std::move(n);
        }
    }
    for (uint16_t i = 0; i < extensionCount && names.Ok(); ++i) {
        names.Skip(18);
        names.Skip(names.U32());
    }
    // A stream properties object may follow the names and payload extension systems; it
    // declares the stream itself. Where their lengths cannot be walked, the name is left out
    // and that object is found by its GUID.
    size_t at = names.Pos();
    if (!names.Ok()) {
        name.clear();
        for (at = 0; at + kObjectHeaderSize <= b.Remaining(); ++at) {
            AsfByteReader id(b.Here() + at, 16);
            if (id.ReadGuid() == guids::kStreamProperties) {
                break;
            }
        }
    }
    if (at + kObjectHeaderSize <= b.Remaining()) {
        const uint8_t* const embedded = b.Here() + at;
        const size_t room = b.Remaining() - at;
        AsfByteReader head(embedded, kObjectHeaderSize);
        if (head.ReadGuid() == guids::kStreamProperties) {
            uint64_t size = head.U64();
            if (size < kObjectHeaderSize + 54 || size > room) {
                size = AsfObjectLayout::StreamProperties(embedded, room);
            }
            if (size < kObjectHeaderSize) {
                size = room;
            }
            AsfByteReader properties(embedded + kObjectHeaderSize,
                                     static_cast<size_t>(size) - kObjectHeaderSize);
            const AsfError e = StreamProperties(properties, out);
            if (e != AsfError::kOk) {
                return e;
            }
        }
    }
    if (out->declaredExtended.size() >= kMaxStreams) {
        return AsfError::kOk;
    }
    AsfHeader::ExtendedProperties e;
    e.number = number;
    e.bitrate = bitrate;
    e.bufferWindow = bufferSize;
    e.maxObjectSize = std::min(maxObject, kMaxObjectSize);
    e.averageTimePerFrame = timePerFrame;
    e.name = std::move(name);
    out->declaredExtended.push_back(std::move(e));
    return AsfError::kOk;
}

void AsfHeaderParser::ApplyStreamDetails(AsfHeader* out)
{
    // Of two extended stream properties for one stream, the first describes it.
    bool described[kMaxStreams + 1] = {};
    for (const AsfHeader::ExtendedProperties& e : out->declaredExtended) {
        AsfStream* s = StreamByNumber(out, e.number);
        if (s != nullptr && !described[e.number]) {
            described[e.number] = true;
            s->bitrate = e.bitrate;
            s->bufferWindow = e.bufferWindow;
            s->maxObjectSize = e.maxObjectSize;
            s->averageTimePerFrame = e.averageTimePerFrame;
            s->name = e.name;
        }
    }
    // The bitrate object may come before the streams it describes.
    for (const auto& [number, bitrate] : out->declaredBitrates) {
        AsfStream* s = StreamByNumber(out, number);
        if (s != nullptr && s->bitrate == 0) {
            s->bitrate = bitrate;
        }
    }
}

}  // namespace orvane::asf
