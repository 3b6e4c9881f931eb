// Parses the header object of an ASF file into an AsfHeader. Objects are dispatched by GUID
// through a table, each bounded by its declared size and realigned to its end; unknown objects
// are skipped. Required: file properties (fixed packet size) and at least one stream.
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
    // Reads the header object and the data object's preamble from the start of src.
    static AsfError Parse(AsfSource& src, AsfHeader* out);
    // Parses a complete header object held in memory (starting with its GUID).
    static AsfError ParseHeaderObject(const uint8_t* data, size_t size, AsfHeader* out);

private:
    using Handler = AsfError (*)(AsfByteReader& body, AsfHeader* out);
    // Where an object whose declared size cannot be right ends by its own fields (0: they
    // cannot tell), given the bytes from its start to the end of its container.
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
    static AsfError ParseObjects(AsfByteReader& r, uint32_t count, const Entry* table,
                                 size_t tableSize, AsfHeader* out);
    static AsfError FileProperties(AsfByteReader& body, AsfHeader* out);
    static AsfError StreamProperties(AsfByteReader& body, AsfHeader* out);
    static AsfError HeaderExtension(AsfByteReader& body, AsfHeader* out);
    static AsfError ExtendedStreamProperties(AsfByteReader& body, AsfHeader* out);
    static AsfError Metadata(AsfByteReader& body, AsfHeader* out);
    static AsfError ContentDescription(AsfByteReader& body, AsfHeader* out);
    static AsfError ExtendedContentDescription(AsfByteReader& body, AsfHeader* out);
    static AsfError Marker(AsfByteReader& body, AsfHeader* out);
    static AsfError CodecList(AsfByteReader& body, AsfHeader* out);
    static AsfError StreamBitrates(AsfByteReader& body, AsfHeader* out);
    static uint64_t HeaderExtensionSize(const uint8_t* object, size_t room);
    static void AddDerivedAttributes(AsfHeader* out);
};

}  // namespace orvane::asf
