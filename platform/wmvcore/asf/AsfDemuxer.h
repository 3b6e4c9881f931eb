// Reads the samples (whole media objects) of an ASF file in file order: packets are read in
// large blocks, split into payloads and reassembled per stream. A range start seeks by the
// simple index or by send time and begins each stream at the key frame before the start.
// Damage inside the data does not end the reading: a packet that does not parse, or whose
// payloads claim times its send time cannot have, is passed over; a payload whose object is
// larger than its stream can hold is dropped; the streams go on, marked discontinuous.
#pragma once

#include "platform/wmvcore/asf/AsfError.h"
#include "platform/wmvcore/asf/AsfHeader.h"
#include "platform/wmvcore/asf/AsfPacketCache.h"
#include "platform/wmvcore/asf/AsfPacketParser.h"
#include "platform/wmvcore/asf/AsfSource.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace orvane::asf {

struct AsfSample {
    uint16_t stream = 0;
    uint64_t time = 0;      // 100 ns, preroll removed
    uint64_t duration = 0;  // 100 ns, estimated from the stream's rate; 0 when unknown
    bool keyFrame = false;
    bool discontinuity = false;
    std::vector<uint8_t> data;
};

class AsfDemuxer {
public:
    // Parses the header and times the videos whose header gives no frame rate by their first
    // frames; src must outlive the demuxer.
    AsfError Open(AsfSource* src);
    // The header alone (for what reads no samples): frame rates stay as the header gives them.
    AsfError OpenHeader(AsfSource* src);
    const AsfHeader& Header() const { return header_; }

    void SetStreamEnabled(uint16_t stream, bool enabled);
    bool StreamEnabled(uint16_t stream) const { return stream < 128 && enabled_[stream]; }

    // Restarts reading for [start, start + duration) in 100 ns; duration 0 = to the end.
    AsfError SetRange(uint64_t start, uint64_t duration);
    // The next sample of an enabled stream; kEndOfData at the end of the range.
    AsfError Next(AsfSample* out);
    // Largest media object of a stream, read from the header alone: the header's figure, or
    // the stream's limit where the header gives none (or one above it).
    AsfError MaxObjectSize(uint16_t stream, uint32_t* size);
    // The largest object a stream can hold: an uncompressed picture of its size for video,
    // ten seconds of its data for audio, the allocation cap otherwise.
    uint32_t ObjectLimit(uint16_t stream) const;

    // Where the samples of the data's last packets end (100 ns, preroll removed): the latest
    // time a payload of a declared stream carries, with its object's duration. kEndOfData when
    // none can be read there or the data's size is not known.
    AsfError DataEndTime(uint64_t* end);
    // The presentation lasts `duration` (100 ns, preroll removed): the header and its
    // "Duration" attribute say so from now on.
    void TakeDuration(uint64_t duration);

    // Damaged packets passed over and payloads dropped since the open.
    uint64_t SkippedPackets() const { return skippedPackets_; }
    uint64_t DroppedPayloads() const { return droppedPayloads_; }
    // The index of the last packet passed over; UINT64_MAX when none was.
    uint64_t LastSkippedPacket() const { return lastSkipped_; }

private:
    struct Assembly {
        bool active = false;
        uint32_t objectNumber = 0;
        bool numbered = false;    // an object's start was seen: lastNumber is its number
        uint8_t lastNumber = 0;
        bool jumped = false;  // the last object's number did not follow the one before
        bool numbersBelieved = true;
        uint32_t filled = 0;
        uint32_t objectSize = 0;
        AsfSample sample;
        bool discontinuity = true;
        bool reached = false;              // a sample at or after the range start went out
        std::vector<AsfSample> pending;    // key frame group before the range start
        size_t pendingBytes = 0;
        // Video without a frame duration in the header waits for the stream's next sample,
        // whose time gives its duration.
        bool hasHeld = false;
        AsfSample held;
        uint64_t lastDelta = 0;
    };

    AsfError ReadPacket(const uint8_t** packet);
    // A payload's presentation time fits the send time of its packet.
    bool PlausibleTime(const AsfPayload& p, uint32_t sendTimeMs) const;
    // Passes over the packet just read: what it held is lost to every stream.
    void SkipPacket();
    void DropPayload(const AsfPayload& p);
    // Whether a stream number is one the header declares (read or left out as damaged).
    bool Declared(uint16_t stream) const;
    void HandlePayload(const AsfPayload& p);
    void EstimateFrameTimes();
    // Whether a stated time per frame (100 ns) is far longer than the frames' spacing in the
    // data shows.
    static bool FrameTimeContradicted(uint64_t declared, uint64_t spacing);
    // Whether a parsed packet holds a payload that fits its send time, or none at all.
    bool Whole(const AsfPacket& packet) const;
    // The data ends before this packet: it and what follows are no packets of it.
    void EndDataAt(uint64_t packet);
    // Reads the packets the data is unsure of, up to the first that is not whole.
    void SettleWholeEnd();
    void Complete(Assembly& a);
    void Emit(Assembly& a, AsfSample&& s);
    // Sends a stream's group from before the range start, its first sample marked.
    void EmitPending(Assembly& a);
    // Sends the groups of the videos that have no sample at or after the range start.
    void EmitEndedVideos();
    // Sends the sample a stream holds back for its duration.
    void ReleaseHeld(Assembly& a);
    // The objects whose end the data does not hold are lost: counted as dropped.
    void LoseUnfinished();
    // Ends reading with e (kEndOfData or an error); samples already assembled still go out.
    void Finish(AsfError e);
    uint64_t PacketOffset(uint64_t index) const;
    // The packet to read a range starting at start from: near the start by the index or
    // the send times, then back far enough for every enabled video stream's key frame.
    AsfError FindStartPacket(uint64_t start, uint64_t* packet);
    AsfError FindNearStartPacket(uint64_t start, uint64_t* packet);
    uint64_t BackToKeyFrames(uint64_t start, uint64_t packet);
    // The send time of the packet at index or, when that one is damaged, of one of the few
    // after it (false when none of them can be read).
    bool SendTimeNear(uint64_t index, std::vector<uint8_t>& buf, uint32_t* send);
    AsfError EstimateStartPacket(uint64_t goalMs, uint64_t* packet);
    void LoadSimpleIndex();
    // A media object's duration estimated from its stream's rate; 0 when unknown.
    uint64_t ObjectDuration(uint16_t stream, uint64_t bytes) const;

    AsfSource* src_ = nullptr;
    AsfHeader header_;
    bool enabled_[128] = {};
    bool audio_[128] = {};
    bool truncated_ = false;
    bool holdBack_[128] = {};
    Assembly assembly_[128];
    std::deque<AsfSample> ready_;
    std::vector<AsfSample> spare_;  // sample buffers kept for reuse

    size_t pendingTotal_ = 0;  // bytes in all streams' pending groups
    bool endedVideosOut_ = false;
    uint64_t nextPacket_ = 0;
    uint64_t packetLimit_ = UINT64_MAX;
    uint64_t wholeLimit_ = UINT64_MAX;  // from this packet on, only whole ones are the data's
    uint64_t rangeStart_ = 0;
    uint64_t rangeEnd_ = UINT64_MAX;
    bool ended_ = false;
    AsfError endError_ = AsfError::kEndOfData;

    AsfPacketCache cache_;        // every packet read goes through it
    bool timing_ = false;         // reading the first pictures to time the videos
    std::vector<uint8_t> block_;  // packets read ahead
    uint64_t blockFirst_ = 0;
    uint64_t blockCount_ = 0;
    AsfPacket packet_;

    uint64_t skippedPackets_ = 0;
    uint64_t droppedPayloads_ = 0;
    uint64_t lastSkipped_ = UINT64_MAX;

    bool indexLoaded_ = false;
    uint64_t indexInterval_ = 0;
    std::vector<uint32_t> indexPackets_;
};

}  // namespace orvane::asf
