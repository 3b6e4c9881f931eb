// The data packets a demuxer read lately, kept so that reading them again costs no read from
// the source. A seek reads the same stretch more than once (looking back for key frames, then
// reading on from where it settled), the open reads the first pictures twice (timing the videos,
// then from the start), and the key-frame scanner's questions about the end of a presentation
// each seek there again. The reading on through the data keeps nothing: what it reads no later
// read asks for again, and copying every block into fresh memory cost more than the read itself
// (Wine hands out large blocks as new pages); once it reads past what the cache holds, the cache
// gives its memory up. Only sources that can be read anywhere cheaply keep packets: a download
// hands out what has arrived, and that is read as it comes.
#pragma once

#include "platform/wmvcore/asf/AsfError.h"
#include "platform/wmvcore/asf/AsfSource.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace orvane::asf {

class AsfPacketCache {
public:
    // Packets of packetSize bytes from dataOffset on; at most capacity bytes are kept.
    void Reset(AsfSource* src, uint64_t dataOffset, uint32_t packetSize, size_t capacity);

    // What a read is: one whose packets are read again (kept, the oldest going when the cache
    // is full), or the reading on through the data (not kept; reading from the source empties
    // the cache).
    enum class Use { kKeep, kOnward };

    // Reads up to count packets from packet first into out (count * packet size bytes): all of
    // them where the source has them, at least one where it has any (a download gives what
    // has arrived). *bytes receives the bytes placed, a partial packet at the end included.
    AsfError Read(uint64_t first, uint64_t count, uint8_t* out, size_t* bytes,
                  Use use = Use::kKeep);
    // The bytes of packets kept now.
    size_t KeptBytes() const { return kept_; }

private:
    struct Block {
        uint64_t first = 0;
        std::vector<uint8_t> packets;  // whole packets only
        uint64_t Count(uint32_t packetSize) const { return packets.size() / packetSize; }
    };
    // Reads [first, first + count) from the source in one stretch; *bytes as in Read.
    // all: until every byte asked for or the end; else until a whole packet or the end.
    AsfError ReadSource(uint64_t first, uint64_t count, uint8_t* out, size_t* bytes, bool all);
    void Keep(uint64_t first, const uint8_t* packets, uint64_t count);

    AsfSource* src_ = nullptr;
    uint64_t dataOffset_ = 0;
    uint32_t packetSize_ = 0;
    size_t capacity_ = 0;
    size_t kept_ = 0;
    std::deque<Block> blocks_;  // oldest first; no two hold the same packet
};

}  // namespace orvane::asf
