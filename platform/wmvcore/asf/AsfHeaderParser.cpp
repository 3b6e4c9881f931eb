// ASF header parsing: the walk over the header's objects and those of its extension by table
// dispatch, the file properties, and the data object found after the header. Every length is
// checked against the object that holds it before anything is read or allocated, and the
// counts are capped (AsfHeader.h). The streams are read in AsfHeaderStreams.cpp, the
// descriptive objects in AsfHeaderDescriptions.cpp.
#include "platform/wmvcore/asf/AsfHeaderParser.h"

#include "platform/wmvcore/asf/AsfObjectLayout.h"
#include "platform/wmvcore/asf/AsfPacketParser.h"

#include <algorithm>
#include <vector>

namespace orvane::asf {

namespace {

constexpr size_t kDataPreambleSize = 50;
// Objects passed over between the header and the data before the file is taken for no ASF.
constexpr int kMaxObjectsBeforeData = 64;

template <typename T>
std::vector<uint8_t> PodValue(T value)
{
    std::vector<uint8_t> v(sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) {
        v[i] = uint8_t(uint64_t(value) >> (8 * i));
    }
    return v;
}

}  // namespace

AsfError AsfHeaderParser::Parse(AsfSource& src, AsfHeader* out)
{
    uint8_t pre[30];
    AsfError e = src.ReadFully(0, pre, sizeof(pre));
    if (e != AsfError::kOk) {
        return e == AsfError::kTruncated ? AsfError::kNotAsf : e;
    }
    AsfByteReader r(pre, sizeof(pre));
    if (!(r.ReadGuid() == guids::kHeader)) {
        return AsfError::kNotAsf;
    }
    const uint64_t size = r.U64();
    if (size < sizeof(pre)) {
        return AsfError::kBadObjectSize;
    }
    if (size > kMaxHeaderSize) {
        return AsfError::kTooLarge;
    }
    uint64_t known = 0;
    if (src.KnownSize(&known) && size > known) {
        return AsfError::kTruncated;
    }
    std::vector<uint8_t> header(static_cast<size_t>(size));
    e = src.ReadFully(0, header.data(), header.size());
    if (e != AsfError::kOk) {
        return e;
    }
    e = ParseHeaderObject(header.data(), header.size(), out);
    if (e != AsfError::kOk) {
        return e;
    }
    uint64_t dataAt = 0;
    uint64_t dataSize = 0;
    e = FindData(src, size, out->packetSize, &dataAt, &dataSize);
    if (e != AsfError::kOk) {
        return e;
    }
    out->headerSize = size;
    out->dataOffset = dataAt + kDataPreambleSize;
    // Broadcast files may leave the data size open (0); a live broadcast also states no
    // packets and a data object of its bare header (50): its packets run until the source
    // ends. Otherwise the size bounds the packets.
    out->live = (out->flags & 1) != 0 && out->packetCount == 0 && dataSize <= kDataPreambleSize;
    if (out->live) {
        out->playDuration = 0;
        out->sendDuration = 0;
        out->dataEnd = UINT64_MAX;
        out->wholeDataEnd = UINT64_MAX;
    } else {
        FindDataEnd(src, dataSize, out);
    }
    out->declaredDataEnd = out->dataEnd;
    if (src.KnownSize(&known)) {
        out->dataEnd = std::min(out->dataEnd, known);
        out->wholeDataEnd = std::min(out->wholeDataEnd, out->dataEnd);
    }
    AddDerivedAttributes(out);
    return AsfError::kOk;
}

AsfError AsfHeaderParser::FindData(AsfSource& src, uint64_t headerSize, uint32_t packetSize,
                                   uint64_t* dataAt, uint64_t* dataSize)
{
    uint64_t known = 0;
    const bool sized = src.KnownSize(&known);
    uint64_t at = headerSize;
    for (int passed = 0; passed <= kMaxObjectsBeforeData; ++passed) {
        uint8_t preamble[kDataPreambleSize];
        const AsfError e = src.ReadFully(at, preamble, sizeof(preamble));
        if (e != AsfError::kOk) {
            if (e != AsfError::kTruncated || at == headerSize) {
                return e;
            }
            break;
        }
        AsfByteReader r(preamble, sizeof(preamble));
        const AsfGuid id = r.ReadGuid();
        const uint64_t size = r.U64();
        // Packets that parse right after the preamble are the data, whatever its identifier
        // says (one damaged byte there must not cost every packet).
        if (id == guids::kData || (at == headerSize && PacketFollows(src, at, packetSize))) {
            *dataAt = at;
            *dataSize = size;
            return AsfError::kOk;
        }
        // An object a writer put between the header and the data is passed over by its size.
        if (size < kObjectHeaderSize || size > kMaxHeaderSize || (sized && size > known - at)) {
            break;
        }
        at += size;
    }
    // No data object anywhere after the header: the data object stands where the header ends,
    // its identifier damaged; what its packets hold is read from there.
    uint8_t preamble[kDataPreambleSize];
    const AsfError e = src.ReadFully(headerSize, preamble, sizeof(preamble));
    if (e != AsfError::kOk) {
        return e;
    }
    AsfByteReader r(preamble + 16, 8);
    *dataAt = headerSize;
    *dataSize = r.U64();
    return AsfError::kOk;
}

bool AsfHeaderParser::PacketFollows(AsfSource& src, uint64_t preambleAt, uint32_t packetSize)
{
    std::vector<uint8_t> packet(packetSize);
    AsfPacket parsed;
    return src.ReadFully(preambleAt + kDataPreambleSize, packet.data(), packet.size()) ==
               AsfError::kOk &&
           AsfPacketParser::Parse(packet.data(), packetSize, &parsed) == AsfError::kOk &&
           !parsed.payloads.empty();
}

void AsfHeaderParser::FindDataEnd(AsfSource& src, uint64_t dataSize, AsfHeader* out)
{
    // Two figures say where the packets end: the data object's size and the packet count of
    // the file properties. Where they agree, that is the end. Where they differ (one or both
    // damaged), the end is the first of them, or of the file's end, where an index or the
    // file's end stands; the packets past the nearer figure are read while they are whole.
    const uint64_t at = out->dataOffset;
    const uint64_t bySize = dataSize >= kDataPreambleSize &&
                                    dataSize - kDataPreambleSize <= UINT64_MAX - at
                                ? at + (dataSize - kDataPreambleSize)
                                : UINT64_MAX;
    const uint64_t byCount = out->packetCount > 0 &&
                                     out->packetCount <= (UINT64_MAX - at) / out->packetSize
                                 ? at + out->packetCount * out->packetSize
                                 : UINT64_MAX;
    const uint64_t nearer = std::min(bySize, byCount);
    out->dataEnd = nearer;
    out->wholeDataEnd = nearer;
    if (bySize == byCount || out->packetCount == 0) {
        out->dataEnd = out->wholeDataEnd = bySize;
        return;
    }
    uint64_t known = 0;
    const bool sized = src.KnownSize(&known);
    if (sized && nearer >= known) {
        return;  // both lie at or past the file's end: a file cut short
    }
    std::vector<uint64_t> ends = {bySize, byCount};
    if (sized) {
        ends.push_back(known);
    }
    std::sort(ends.begin(), ends.end());
    for (const uint64_t end : ends) {
        if (end == UINT64_MAX || (sized && end > known)) {
            break;
        }
        out->dataEnd = end;
        if (sized && end == known) {
            return;
        }
        uint8_t id[16];
        if (src.ReadFully(end, id, sizeof(id)) == AsfError::kOk) {
            const AsfGuid next = AsfByteReader(id, sizeof(id)).ReadGuid();
            if (next == guids::kSimpleIndex || next == guids::kIndex) {
                return;
            }
        }
    }
    out->dataEnd = std::max(bySize, byCount);
}

AsfError AsfHeaderParser::ParseHeaderObject(const uint8_t* data, size_t size, AsfHeader* out)
{
    *out = AsfHeader();
    AsfByteReader r(data, size);
    if (!(r.ReadGuid() == guids::kHeader)) {
        return AsfError::kNotAsf;
    }
    const uint64_t declared = r.U64();
    if (declared != size) {
        return AsfError::kBadObjectSize;
    }
    // The object count is only a hint; the header's size is what bounds the walk.
    r.U32();
    r.Skip(2);
    if (!r.Ok()) {
        return AsfError::kTruncated;
    }
    static const Entry table[] = {
        {&guids::kFileProperties, &FileProperties, 80, &AsfObjectLayout::FileProperties},
        {&guids::kStreamProperties, &StreamProperties, 54, &AsfObjectLayout::StreamProperties},
        {&guids::kHeaderExtension, &HeaderExtension, 22, &AsfObjectLayout::HeaderExtension},
        {&guids::kContentDescription, &ContentDescription, 10,
         &AsfObjectLayout::ContentDescription},
        {&guids::kExtendedContentDescription, &ExtendedContentDescription, 2,
         &AsfObjectLayout::ExtendedContentDescription},
        {&guids::kMarker, &Marker, 24, &AsfObjectLayout::Marker},
        {&guids::kCodecList, &CodecList, 20, &AsfObjectLayout::CodecList},
        {&guids::kStreamBitrateProperties, &StreamBitrates, 2, &AsfObjectLayout::StreamBitrates},
        {&guids::kPadding, nullptr, 0, nullptr},
    };
    AsfError e = ParseObjects(r, table, std::size(table), out);
    if (e != AsfError::kOk) {
        return e;
    }
    ResolveStreamNumbers(out);
    if (out->packetSize == 0 || out->streams.empty()) {
        return AsfError::kBadHeader;
    }
    ApplyStreamDetails(out);
    return AsfError::kOk;
}

AsfError AsfHeaderParser::ParseObjects(AsfByteReader& r, const Entry* table, size_t tableSize,
                                       AsfHeader* out)
{
    const uint8_t* const base = r.Here();
    const size_t size = r.Remaining();
    r.Skip(size);
    const auto entryAt = [&](size_t at) -> const Entry* {
        if (size - at < kObjectHeaderSize) {
            return nullptr;
        }
        AsfByteReader head(base + at, kObjectHeaderSize);
        const AsfGuid id = head.ReadGuid();
        for (size_t i = 0; i < tableSize; ++i) {
            if (*table[i].guid == id) {
                return &table[i];
            }
        }
        return nullptr;
    };
    // Whether a size can be that of the object at `at`: its fields fit in it, it in the
    // container.
    const auto fits = [&](size_t at, uint64_t objectSize) {
        const Entry* entry = entryAt(at);
        return objectSize >= kObjectHeaderSize + (entry != nullptr ? entry->minBody : 0) &&
               objectSize <= size - at;
    };
    // Where an object surely may end: where the container ends (a tail too short for another
    // object is passed over) or an object this level knows begins.
    const auto endsSurely = [&](size_t end) {
        return size - end < kObjectHeaderSize || entryAt(end) != nullptr;
    };
    // Where it may end: there, or where an object of a size that fits begins.
    const auto endsWell = [&](size_t end) {
        if (endsSurely(end)) {
            return true;
        }
        AsfByteReader head(base + end + 16, 8);
        return fits(end, head.U64());
    };
    size_t at = 0;
    while (size - at >= kObjectHeaderSize) {
        const Entry* entry = entryAt(at);
        AsfByteReader head(base + at + 16, 8);
        // The object's end by its size field and by its own fields' layout: the one that ends
        // surely where the next object begins; of two, the shorter, which swallows no object
        // (one byte off in a size may take in the next stream's whole object); else one that
        // ends well; else where the next object this level knows begins (or the container
        // ends).
        const uint64_t declared = head.U64();
        const uint64_t own = entry != nullptr && entry->ownSize != nullptr
                                 ? entry->ownSize(base + at, size - at)
                                 : 0;
        const bool declaredFits = fits(at, declared);
        const bool ownFits = own != declared && fits(at, own);
        const bool declaredSure = declaredFits && endsSurely(at + static_cast<size_t>(declared));
        const bool ownSure = ownFits && endsSurely(at + static_cast<size_t>(own));
        uint64_t objectSize = 0;
        if (declaredSure && ownSure) {
            objectSize = std::min(declared, own);
        } else if (declaredSure || ownSure) {
            objectSize = declaredSure ? declared : own;
        } else if (declaredFits && endsWell(at + static_cast<size_t>(declared))) {
            objectSize = declared;
        } else if (ownFits && endsWell(at + static_cast<size_t>(own))) {
            objectSize = own;
        } else {
            size_t next = at + kObjectHeaderSize;
            while (next < size && entryAt(next) == nullptr) {
                ++next;
            }
            objectSize = next - at;
        }
        if (entry != nullptr && entry->handler != nullptr) {
            AsfByteReader body(base + at + kObjectHeaderSize,
                               static_cast<size_t>(objectSize) - kObjectHeaderSize);
            const AsfError e = entry->handler(body, out);
            if (e != AsfError::kOk) {
                return e;
            }
        }
        at += static_cast<size_t>(objectSize);
    }
    return AsfError::kOk;
}

AsfError AsfHeaderParser::FileProperties(AsfByteReader& b, AsfHeader* out)
{
    b.ReadGuid();
    out->fileSize = b.U64();
    b.U64();
    out->packetCount = b.U64();
    out->playDuration = b.U64();
    out->sendDuration = b.U64();
    out->prerollMs = b.U64();
    out->flags = b.U32();
    const uint32_t minPacket = b.U32();
    const uint32_t maxPacket = b.U32();
    out->maxBitrate = b.U32();
    if (!b.Ok()) {
        return AsfError::kTruncated;
    }
    // Only fixed-size packets are defined for files; anything else cannot be walked.
    if (minPacket != maxPacket || minPacket < 16 || minPacket > kMaxPacketSize) {
        return AsfError::kBadHeader;
    }
    if (out->prerollMs > 3600ull * 1000) {
        return AsfError::kBadHeader;
    }
    out->packetSize = minPacket;
    return AsfError::kOk;
}

AsfError AsfHeaderParser::HeaderExtension(AsfByteReader& b, AsfHeader* out)
{
    b.ReadGuid();
    b.U16();
    b.U32();
    if (!b.Ok()) {
        return AsfError::kOk;
    }
    // The objects inside are what the extension's object holds: the size of them it states
    // once more was weighed against the object's own size by the walk, and if damaged it
    // shortens nothing.
    AsfByteReader inner(b.Here(), b.Remaining());
    static const Entry table[] = {
        {&guids::kExtendedStreamProperties, &ExtendedStreamProperties, 64,
         &AsfObjectLayout::ExtendedStreamProperties},
        {&guids::kMetadata, &Metadata, 2, &AsfObjectLayout::Metadata},
        {&guids::kMetadataLibrary, &Metadata, 2, &AsfObjectLayout::Metadata},
        {&guids::kPadding, nullptr, 0, nullptr},
    };
    return ParseObjects(inner, table, std::size(table), out);
}

void AsfHeaderParser::AddDerivedAttributes(AsfHeader* out)
{
    bool hasAudio = false;
    bool hasVideo = false;
    for (const AsfStream& s : out->streams) {
        hasAudio = hasAudio || s.kind == AsfStreamKind::kAudio;
        hasVideo = hasVideo || s.kind == AsfStreamKind::kVideo;
    }
    auto make = [](const char16_t* name, AsfAttrType type, std::vector<uint8_t> value) {
        AsfAttribute a;
        a.name = name;
        a.type = type;
        a.value = std::move(value);
        return a;
    };
    const AsfAttribute derived[] = {
        make(u"Duration", AsfAttrType::kQword, PodValue<uint64_t>(out->Duration())),
        make(u"Bitrate", AsfAttrType::kDword, PodValue<uint32_t>(out->maxBitrate)),
        make(u"Seekable", AsfAttrType::kBool, PodValue<uint32_t>((out->flags & 2) ? 1 : 0)),
        make(u"Broadcast", AsfAttrType::kBool, PodValue<uint32_t>(out->flags & 1)),
        make(u"FileSize", AsfAttrType::kQword, PodValue<uint64_t>(out->fileSize)),
        make(u"HasAudio", AsfAttrType::kBool, PodValue<uint32_t>(hasAudio)),
        make(u"HasVideo", AsfAttrType::kBool, PodValue<uint32_t>(hasVideo)),
    };
    // The runtime lists its own attributes first; a file's own copy of one is dropped.
    std::vector<AsfAttribute> merged(std::begin(derived), std::end(derived));
    if (!out->damagedStreams.empty()) {
        std::vector<uint8_t> value;
        for (const AsfDamagedStream& d : out->damagedStreams) {
            for (const uint16_t word : {d.number, static_cast<uint16_t>(d.kind)}) {
                value.push_back(uint8_t(word & 0xFF));
                value.push_back(uint8_t(word >> 8));
            }
        }
        merged.push_back(make(kDamagedStreamsAttribute, AsfAttrType::kBinary, std::move(value)));
    }
    for (AsfAttribute& a : out->attributes) {
        const bool shadowed =
            a.stream == 0 &&
            (a.name == kDamagedStreamsAttribute ||
             std::any_of(std::begin(derived), std::end(derived),
                         [&](const AsfAttribute& d) { return d.name == a.name; }));
        if (!shadowed) {
            merged.push_back(std::move(a));
        }
    }
    out->attributes = std::move(merged);
}

}  // namespace orvane::asf
