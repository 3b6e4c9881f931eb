// Parses the header object of an ASF file into an AsfHeader. Objects are dispatched by GUID
// through a table, each bounded by its declared size and realigned to its end; unknown objects
// are skipped. Required: file properties (fixed packet size) and at least one stream. Damage
// in any other object costs that object only (what it held before the damage is kept), and a
// stream whose properties cannot be read is left out and named.
#pragma once

#include "platform/wmvcore/asf/AsfByteReader.h"
#include "platform/wmvcore/asf/AsfError.h"
#include "platform/wmvcore/asf/AsfHeader.h"
#include "platform/wmvcore/asf/AsfSource.h"

#include <cstddef>
#include <cstdint>

namespace orvane::asf {

class AsfHeaderParser {
public:
    // Reads the header object and the data object's preamble from the start of src; objects
    // between the two are passed over.
    static AsfError Parse(AsfSource& src, AsfHeader* out);
    // Parses a complete header object held in memory (starting with its GUID).
    static AsfError ParseHeaderObject(const uint8_t* data, size_t size, AsfHeader* out);

private:
    using Handler = AsfError (*)(AsfByteReader& body, AsfHeader* out);
    // Where an object ends by its own fields (AsfObjectLayout), given the bytes from its start
    // to the end of its container; 0 when they cannot tell.
    using OwnSize = uint64_t (*)(const uint8_t* object, size_t room);
    struct Entry {
        const AsfGuid* guid;
        Handler handler;  // null: a known object the parser passes over
        size_t minBody;   // the bytes its fixed fields take after the object's header
        OwnSize ownSize;
    };

    // Walks the objects of a container. An object whose size cannot be right (below its own
    // fields, past the container, or ending where no object begins) costs that object only:
    // it ends where its own fields say, else where the next object this level knows begins.
    static AsfError ParseObjects(AsfByteReader& r, const Entry* table, size_t tableSize,
                                 AsfHeader* out);
    // Finds the data object after the header, passing over the objects between them; where
    // none is found, the one at the header's end is taken.
    static AsfError FindData(AsfSource& src, uint64_t headerSize, uint32_t packetSize,
                             uint64_t* dataAt, uint64_t* dataSize);
    // Whether a packet with payloads parses after a data object's preamble at preambleAt.
    static bool PacketFollows(AsfSource& src, uint64_t preambleAt, uint32_t packetSize);
    // Where the packets end (dataEnd, wholeDataEnd), by the data object's size and the packet
    // count, whichever the file bears out.
    static void FindDataEnd(AsfSource& src, uint64_t dataSize, AsfHeader* out);
    static AsfError FileProperties(AsfByteReader& body, AsfHeader* out);
    static AsfError StreamProperties(AsfByteReader& body, AsfHeader* out);
    // Of the streams given one number, keeps the one whose object is whole (see the .cpp).
    static void ResolveStreamNumbers(AsfHeader* out);
    // Gives the streams what the extended stream properties and the bit rate object say.
    static void ApplyStreamDetails(AsfHeader* out);
    static AsfError HeaderExtension(AsfByteReader& body, AsfHeader* out);
    static AsfError ExtendedStreamProperties(AsfByteReader& body, AsfHeader* out);
    // The descriptive objects (AsfHeaderDescriptions.cpp): each keeps what it read before
    // any damage and never fails the header.
    static AsfError Metadata(AsfByteReader& body, AsfHeader* out);
    static AsfError ContentDescription(AsfByteReader& body, AsfHeader* out);
    static AsfError ExtendedContentDescription(AsfByteReader& body, AsfHeader* out);
    static AsfError Marker(AsfByteReader& body, AsfHeader* out);
    static AsfError CodecList(AsfByteReader& body, AsfHeader* out);
    static AsfError StreamBitrates(AsfByteReader& body, AsfHeader* out);
    static void AddDerivedAttributes(AsfHeader* out);
};

}  // namespace orvane::asf
