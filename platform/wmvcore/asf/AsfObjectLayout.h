// Where an ASF object ends by its own fields: the size its lengths and counts add up to, for
// the header walk to weigh against a size field that cannot be right. Each takes the object's
// bytes from its start to the end of its container and answers 0 when its fields run past them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::asf {

// The GUID and size every object begins with.
inline constexpr size_t kObjectHeaderSize = 24;

class AsfObjectLayout {
public:
    static uint64_t FileProperties(const uint8_t* object, size_t room);
    static uint64_t StreamProperties(const uint8_t* object, size_t room);
    static uint64_t HeaderExtension(const uint8_t* object, size_t room);
    static uint64_t ContentDescription(const uint8_t* object, size_t room);
    static uint64_t ExtendedContentDescription(const uint8_t* object, size_t room);
    static uint64_t Marker(const uint8_t* object, size_t room);
    static uint64_t CodecList(const uint8_t* object, size_t room);
    static uint64_t StreamBitrates(const uint8_t* object, size_t room);
    // With the stream properties object it may hold after its names and extension systems.
    static uint64_t ExtendedStreamProperties(const uint8_t* object, size_t room);
    static uint64_t Metadata(const uint8_t* object, size_t room);
};

}  // namespace orvane::asf
