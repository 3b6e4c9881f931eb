// Recently read data packets (see the header).
#include "platform/wmvcore/asf/AsfPacketCache.h"

#include <algorithm>
#include <cstring>

namespace orvane::asf {

// The source is borrowed and must outlive its use here. Kept blocks are numbered by the old offset
// and packet size, so they go whenever these change.
void AsfPacketCache::Reset(AsfSource* src, uint64_t dataOffset, uint32_t packetSize,
                           size_t capacity)
{
    src_ = src;
    dataOffset_ = dataOffset;
    packetSize_ = packetSize;
    capacity_ = src != nullptr && src->CanSeekCheaply() ? capacity : 0;
    kept_ = 0;
    blocks_.clear();
}

AsfError AsfPacketCache::ReadSource(uint64_t first, uint64_t count, uint8_t* out,
                                    size_t* bytes, bool all)
{
    const size_t size = static_cast<size_t>(count * packetSize_);
    // With 100-byte packets and a count of 4, all waits for 400 bytes; otherwise 100 are enough,
    // though each read still asks for the whole rest.
    const size_t enough = all ? size : std::min<size_t>(size, packetSize_);
    size_t total = 0;
    while (total < enough) {
        size_t got = 0;
        const AsfError e = src_->ReadAt(dataOffset_ + first * packetSize_ + total, out + total,
                                        size - total, &got);
        if (e != AsfError::kOk) {
            return e;
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    *bytes = total;
    return AsfError::kOk;
}

void AsfPacketCache::Keep(uint64_t first, const uint8_t* packets, uint64_t count)
{
    const size_t size = static_cast<size_t>(count * packetSize_);
    if (count == 0 || size > capacity_) {
        return;
    }
    // Blocks go whole, oldest first. With 1000 bytes allowed and three blocks of 300 kept, another
    // 300 pushes out one. The size check above ensures that this loop can make room.
    while (!blocks_.empty() && kept_ + size > capacity_) {
        kept_ -= blocks_.front().packets.size();
        blocks_.pop_front();
    }
    blocks_.push_back(Block{first, std::vector<uint8_t>(packets, packets + size)});
    kept_ += size;
}

AsfError AsfPacketCache::Read(uint64_t first, uint64_t count, uint8_t* out, size_t* bytes,
                              Use use)
{
    *bytes = 0;
    if (capacity_ == 0) {
        return ReadSource(first, count, out, bytes, false);
    }
    uint64_t done = 0;
    while (done < count) {
        const uint64_t at = first + done;
        uint8_t* to = out + done * packetSize_;
        const Block* holding = nullptr;
        // A source read stops short of the next kept packet, which keeps blocks from overlapping.
        // With 10 to 12 kept, reading 6 packets from 8 takes 8 and 9 from the source, 10 to 12
        // from the block, then 13 from the source.
        uint64_t nextKept = first + count;  // where the next kept packet after `at` lies
        for (const Block& b : blocks_) {
            if (at >= b.first && at < b.first + b.Count(packetSize_)) {
                holding = &b;
                break;
            }
            if (b.first > at) {
                nextKept = std::min(nextKept, b.first);
            }
        }
        if (holding != nullptr) {
            const uint64_t n = std::min(holding->first + holding->Count(packetSize_) - at,
                                        count - done);
            std::memcpy(to, holding->packets.data() + (at - holding->first) * packetSize_,
                        static_cast<size_t>(n * packetSize_));
            done += n;
            *bytes += static_cast<size_t>(n * packetSize_);
            continue;
        }
        const uint64_t run = nextKept - at;
        size_t got = 0;
        // Asks for the whole run, because a short result is taken below as the end of the source.
        const AsfError e = ReadSource(at, run, to, &got, true);
        if (e != AsfError::kOk) {
            return e;
        }
        const uint64_t whole = got / packetSize_;
        if (use == Use::kKeep) {
            Keep(at, to, whole);
        } else if (!blocks_.empty()) {
            // Read on past what is kept: nothing kept is asked for again.
            blocks_ = std::deque<Block>();
            // The run may have been cut short for a block now dropped; the next round finds no
            // blocks and reads the rest from the source.
            kept_ = 0;
        }
        *bytes += got;
        // Only whole packets advance the position, while *bytes also counts a partial tail: 250
        // bytes of a 3-packet run at 100 each add 250 to *bytes but 2 to done, and the loop ends.
        done += whole;
        if (whole < run) {
            break;  // the end of the source
        }
    }
    return AsfError::kOk;
}

}  // namespace orvane::asf
