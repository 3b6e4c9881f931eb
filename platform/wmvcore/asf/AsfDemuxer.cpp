// Sample assembly and range handling for AsfDemuxer (see the header for the contract).
#include "platform/wmvcore/asf/AsfDemuxer.h"

#include "platform/wmvcore/asf/AsfByteReader.h"
#include "platform/wmvcore/asf/AsfHeaderParser.h"

#include <algorithm>

namespace orvane::asf {

namespace {

constexpr uint64_t kBlockBytes = 1u << 20;
// Send times lead presentation times by up to the preroll; this margin covers muxers that
// send a little earlier still.
constexpr uint64_t kSeekBackoffMs = 5000;
// The longest gap between key frames a seek looks back over for a video (screen recorders
// space them by seconds, rarely by more than half a minute).
constexpr uint64_t kMaxKeyFrameGapMs = 60000;
constexpr size_t kMaxPendingBytes = 32u << 20;  // all streams together
constexpr uint32_t kInitialReserve = 256u << 10;
constexpr size_t kMaxSpare = 64;
// How far a payload's time may lie outside what its packet's send time allows (writers send
// up to the preroll, and some their buffer window, ahead).
constexpr uint64_t kTimeSlackMs = 30000;
// Packets tried after a damaged one when seeking by send time.
constexpr uint64_t kSendTimeProbes = 8;
// Packets read lately and kept: a seek's stretch back to the key frames and on from there
// (a few seconds of a lecture's streams) is read from the source once.
constexpr size_t kCachedPacketBytes = 4u << 20;
// The end of the data read to find where its samples end: the last seconds of a lecture's
// streams, little to wait for on a slow link.
constexpr uint64_t kTailBytes = 64u << 10;

}  // namespace

AsfError AsfDemuxer::Open(AsfSource* src)
{
    const AsfError e = OpenHeader(src);
    if (e != AsfError::kOk) {
        return e;
    }
    EstimateFrameTimes();
    return SetRange(0, 0);
}

AsfError AsfDemuxer::OpenHeader(AsfSource* src)
{
    src_ = src;
    const AsfError e = AsfHeaderParser::Parse(*src, &header_);
    if (e != AsfError::kOk) {
        return e;
    }
    for (const AsfStream& s : header_.streams) {
        enabled_[s.number] = true;
        audio_[s.number] = s.kind == AsfStreamKind::kAudio;
        holdBack_[s.number] = s.kind == AsfStreamKind::kVideo && s.averageTimePerFrame == 0;
    }
    // The data object promised more than the file holds: read what is there, then say so.
    uint64_t known = 0;
    truncated_ = header_.declaredDataEnd != UINT64_MAX && src->KnownSize(&known) &&
                 known < header_.declaredDataEnd;
    cache_.Reset(src, header_.dataOffset, header_.packetSize, kCachedPacketBytes);
    // The packets are what the data object holds in the file; the counts the header states
    // are not needed to read them (a packet past the real ones is passed over as damaged).
    const uint64_t bytes = header_.dataEnd - header_.dataOffset;
    packetLimit_ = header_.dataEnd == UINT64_MAX ? UINT64_MAX : bytes / header_.packetSize;
    wholeLimit_ = header_.wholeDataEnd >= header_.dataEnd
                      ? packetLimit_
                      : (header_.wholeDataEnd - header_.dataOffset) / header_.packetSize;
    return SetRange(0, 0);
}

void AsfDemuxer::EstimateFrameTimes()
{
    // Files without extended stream properties do not state a frame rate: take the mean
    // spacing of the first frames of each such video stream. A stated one is weighed against
    // the same spacing: one damaged byte may make a frame last for years. Not for downloads:
    // opening must not wait for media data.
    constexpr unsigned kFrames = 17;
    constexpr int kMaxSamples = 2048;
    struct Probe {
        uint64_t first = 0;
        uint64_t last = 0;
        unsigned count = 0;
    };
    Probe probes[128];
    bool wantedStream[128] = {};
    size_t wanted = 0;
    for (const AsfStream& st : header_.streams) {
        if (st.kind == AsfStreamKind::kVideo && !wantedStream[st.number]) {
            wantedStream[st.number] = true;
            ++wanted;
        }
    }
    if (wanted == 0 || !src_->CanSeekCheaply() || SetRange(0, 0) != AsfError::kOk) {
        return;
    }
    AsfSample s;
    size_t done = 0;
    timing_ = true;
    for (int i = 0; i < kMaxSamples && done < wanted && Next(&s) == AsfError::kOk; ++i) {
        if (!wantedStream[s.stream]) {
            continue;
        }
        Probe& p = probes[s.stream];
        if (p.count == 0) {
            p.first = s.time;
        }
        p.last = s.time;
        if (++p.count == kFrames) {
            ++done;
        }
    }
    timing_ = false;
    for (AsfStream& st : header_.streams) {
        const Probe& p = probes[st.number];
        if (!wantedStream[st.number] || p.count < 2 || p.last <= p.first) {
            continue;
        }
        const uint64_t spacing = (p.last - p.first) / (p.count - 1);
        if (holdBack_[st.number] || FrameTimeContradicted(st.averageTimePerFrame, spacing)) {
            st.averageTimePerFrame = spacing;
        }
    }
}

bool AsfDemuxer::FrameTimeContradicted(uint64_t declared, uint64_t spacing)
{
    // Frames a few apart as the data shows them, a stated time per frame twice as long and a
    // second more: the statement is damaged. A variable rate stays within that.
    constexpr uint64_t kSecond = 10000000;
    return spacing > 0 && declared > kSecond && (declared - kSecond) / 2 > spacing;
}

void AsfDemuxer::SetStreamEnabled(uint16_t stream, bool enabled)
{
    if (stream < 128 && header_.FindStream(stream) != nullptr) {
        enabled_[stream] = enabled;
    }
}

uint64_t AsfDemuxer::PacketOffset(uint64_t index) const
{
    return header_.dataOffset + index * header_.packetSize;
}

AsfError AsfDemuxer::ReadPacket(const uint8_t** packet)
{
    if (nextPacket_ >= packetLimit_) {
        return truncated_ ? AsfError::kTruncated : AsfError::kEndOfData;
    }
    if (nextPacket_ < blockFirst_ || nextPacket_ >= blockFirst_ + blockCount_) {
        const uint64_t perBlock = std::max<uint64_t>(1, kBlockBytes / header_.packetSize);
        uint64_t count = perBlock;
        if (packetLimit_ != UINT64_MAX) {
            count = std::min(count, packetLimit_ - nextPacket_);
        }
        block_.resize(static_cast<size_t>(count * header_.packetSize));
        // Read what is there, at least one packet: a download hands out what has arrived. A
        // short read at the end leaves a partial packet, an error only when it was promised.
        size_t total = 0;
        // The first pictures read to time the videos are read again from the start.
        const AsfError e =
            cache_.Read(nextPacket_, count, block_.data(), &total,
                        timing_ ? AsfPacketCache::Use::kKeep : AsfPacketCache::Use::kOnward);
        if (e != AsfError::kOk) {
            return e;
        }
        blockFirst_ = nextPacket_;
        blockCount_ = total / header_.packetSize;
        if (blockCount_ == 0) {
            const bool promised = packetLimit_ != UINT64_MAX;
            return total == 0 && !promised ? AsfError::kEndOfData : AsfError::kTruncated;
        }
    }
    *packet = block_.data() + (nextPacket_ - blockFirst_) * header_.packetSize;
    ++nextPacket_;
    return AsfError::kOk;
}

uint64_t AsfDemuxer::ObjectDuration(uint16_t stream, uint64_t bytes) const
{
    const AsfStream* st = header_.FindStream(stream);
    if (st == nullptr) {
        return 0;
    }
    if (st->kind == AsfStreamKind::kAudio && st->averageBytesPerSecond > 0) {
        return bytes * 10000000 / st->averageBytesPerSecond;
    }
    return st->averageTimePerFrame;
}

AsfError AsfDemuxer::DataEndTime(uint64_t* end)
{
    *end = 0;
    SettleWholeEnd();
    if (packetLimit_ == UINT64_MAX || packetLimit_ == 0) {
        return AsfError::kEndOfData;
    }
    const uint64_t count =
        std::min(packetLimit_, std::max<uint64_t>(1, kTailBytes / header_.packetSize));
    std::vector<uint8_t> tail(static_cast<size_t>(count * header_.packetSize));
    // A download hands out what has arrived: read on until every packet of the tail is in.
    uint64_t done = 0;
    while (done < count) {
        size_t got = 0;
        const AsfError e = cache_.Read(packetLimit_ - count + done, count - done,
                                       tail.data() + done * header_.packetSize, &got);
        if (e != AsfError::kOk) {
            return e;
        }
        if (got < header_.packetSize) {
            break;
        }
        done += got / header_.packetSize;
    }
    // Per stream: the latest object's start and size, and the widest spacing of its objects
    // in the tail, which bounds the time the last one is said to last.
    struct Last {
        bool seen = false;
        uint64_t timeMs = 0;
        uint32_t size = 0;
        uint64_t widestMs = 0;
    };
    Last last[128];
    AsfPacket parsed;
    bool found = false;
    for (uint64_t k = 0; k < done; ++k) {
        if (AsfPacketParser::Parse(tail.data() + k * header_.packetSize, header_.packetSize,
                                   &parsed) != AsfError::kOk) {
            continue;
        }
        for (const AsfPayload& p : parsed.payloads) {
            if (header_.FindStream(p.stream) == nullptr || !PlausibleTime(p, parsed.sendTimeMs) ||
                p.objectSize > ObjectLimit(p.stream)) {
                continue;
            }
            const uint64_t timeMs = p.timeMs > header_.prerollMs ? p.timeMs - header_.prerollMs : 0;
            Last& l = last[p.stream];
            if (l.seen && timeMs > l.timeMs) {
                l.widestMs = std::max(l.widestMs, timeMs - l.timeMs);
            }
            if (!l.seen || timeMs >= l.timeMs) {
                l.timeMs = timeMs;
                l.size = p.objectSize;
            }
            l.seen = true;
            found = true;
        }
    }
    for (uint16_t stream = 0; stream < 128; ++stream) {
        const Last& l = last[stream];
        if (!l.seen) {
            continue;
        }
        // The last object lasts no longer than the objects before it are apart: a damaged
        // rate or size must not stretch the data.
        uint64_t duration = ObjectDuration(stream, l.size);
        if (l.widestMs > 0) {
            duration = std::min(duration, l.widestMs * 10000);
        }
        *end = std::max(*end, l.timeMs * 10000 + duration);
    }
    return found ? AsfError::kOk : AsfError::kEndOfData;
}

bool AsfDemuxer::Whole(const AsfPacket& packet) const
{
    for (const AsfPayload& p : packet.payloads) {
        if (PlausibleTime(p, packet.sendTimeMs)) {
            return true;
        }
    }
    return packet.payloads.empty();
}

void AsfDemuxer::EndDataAt(uint64_t packet)
{
    packetLimit_ = packet;
    wholeLimit_ = packet;
    truncated_ = false;
}

void AsfDemuxer::SettleWholeEnd()
{
    if (wholeLimit_ >= packetLimit_) {
        return;
    }
    std::vector<uint8_t> block;
    AsfPacket parsed;
    const uint64_t perBlock = std::max<uint64_t>(1, kBlockBytes / header_.packetSize);
    for (uint64_t at = wholeLimit_; at < packetLimit_;) {
        block.resize(static_cast<size_t>(std::min(perBlock, packetLimit_ - at) *
                                         header_.packetSize));
        size_t got = 0;
        if (cache_.Read(at, block.size() / header_.packetSize, block.data(), &got) !=
                AsfError::kOk ||
            got < header_.packetSize) {
            return;  // what has not arrived is judged as it is read
        }
        const uint64_t whole = got / header_.packetSize;
        for (uint64_t k = 0; k < whole; ++k) {
            if (AsfPacketParser::Parse(block.data() + k * header_.packetSize, header_.packetSize,
                                       &parsed) != AsfError::kOk ||
                !Whole(parsed)) {
                EndDataAt(at + k);
                return;
            }
        }
        at += whole;
    }
    wholeLimit_ = packetLimit_;
}

void AsfDemuxer::TakeDuration(uint64_t duration)
{
    header_.playDuration = duration + header_.prerollMs * 10000;
    for (AsfAttribute& a : header_.attributes) {
        if (a.stream == 0 && a.name == u"Duration") {
            const uint64_t value = header_.Duration();
            a.value.resize(sizeof value);
            for (size_t i = 0; i < sizeof value; ++i) {
                a.value[i] = uint8_t(value >> (8 * i));
            }
        }
    }
}

void AsfDemuxer::Complete(Assembly& a)
{
    a.active = false;
    AsfSample& s = a.sample;
    s.duration = ObjectDuration(s.stream, s.data.size());
    // A lost fragment before this object breaks the stream; so does the start of a range.
    s.discontinuity = a.discontinuity || !a.reached;
    a.discontinuity = false;
    if (s.time >= rangeEnd_) {
        spare_.push_back(std::move(s));
        return;
    }
    if (!a.reached && s.time < rangeStart_) {
        // Before the range: keep the group from the last key frame, so that a decoder
        // starting at the range start has what it needs.
        if (s.keyFrame) {
            for (AsfSample& old : a.pending) {
                spare_.push_back(std::move(old));
            }
            a.pending.clear();
            pendingTotal_ -= a.pendingBytes;
            a.pendingBytes = 0;
        }
        if (!a.pending.empty() || s.keyFrame) {
            if (pendingTotal_ + s.data.size() <= kMaxPendingBytes) {
                a.pendingBytes += s.data.size();
                pendingTotal_ += s.data.size();
                a.pending.push_back(std::move(s));
                return;
            }
        }
        spare_.push_back(std::move(s));
        return;
    }
    if (!a.reached) {
        // Only the first sample that goes out after the range start is marked; the pending
        // group's later samples and this one continue it.
        s.discontinuity = s.discontinuity && a.pending.empty();
    }
    EmitPending(a);
    Emit(a, std::move(s));
}

void AsfDemuxer::EmitPending(Assembly& a)
{
    a.reached = true;
    if (a.pending.empty()) {
        return;
    }
    for (AsfSample& old : a.pending) {
        old.discontinuity = false;
    }
    a.pending.front().discontinuity = true;
    for (AsfSample& old : a.pending) {
        Emit(a, std::move(old));
    }
    a.pending.clear();
    pendingTotal_ -= a.pendingBytes;
    a.pendingBytes = 0;
}

void AsfDemuxer::EmitEndedVideos()
{
    // A video whose last picture lies before the range start still shows that picture at
    // the start: its group from the key frame goes out.
    for (Assembly& a : assembly_) {
        if (!a.reached && !a.pending.empty() && !audio_[a.pending.front().stream]) {
            EmitPending(a);
            ReleaseHeld(a);  // no sample follows to time it
        }
    }
}

void AsfDemuxer::ReleaseHeld(Assembly& a)
{
    // The last frame of a held stream lasts as long as the one before it.
    if (a.hasHeld) {
        a.held.duration = a.lastDelta;
        ready_.push_back(std::move(a.held));
        a.hasHeld = false;
    }
}

void AsfDemuxer::Emit(Assembly& a, AsfSample&& s)
{
    if (!holdBack_[s.stream]) {
        ready_.push_back(std::move(s));
        return;
    }
    if (a.hasHeld) {
        if (s.time > a.held.time) {
            a.lastDelta = s.time - a.held.time;
        }
        a.held.duration = a.lastDelta;
        ready_.push_back(std::move(a.held));
    }
    a.held = std::move(s);
    a.hasHeld = true;
}

void AsfDemuxer::LoseUnfinished()
{
    for (Assembly& a : assembly_) {
        if (a.active) {
            ++droppedPayloads_;
            spare_.push_back(std::move(a.sample));
            a.active = false;
        }
    }
}

void AsfDemuxer::Finish(AsfError e)
{
    ended_ = true;
    endError_ = e;
    EmitEndedVideos();
    for (Assembly& a : assembly_) {
        ReleaseHeld(a);
    }
}

uint32_t AsfDemuxer::ObjectLimit(uint16_t stream) const
{
    const AsfStream* s = header_.FindStream(stream);
    uint64_t limit = kMaxObjectSize;
    if (s != nullptr && s->kind == AsfStreamKind::kVideo && s->width > 0 && s->height > 0) {
        limit = uint64_t(s->width) * s->height * 4 + (64u << 10);
    } else if (s != nullptr && s->kind == AsfStreamKind::kAudio &&
               s->averageBytesPerSecond > 0) {
        limit = std::max<uint64_t>(uint64_t(s->averageBytesPerSecond) * 10, 64u << 10);
    }
    return static_cast<uint32_t>(std::min<uint64_t>(limit, kMaxObjectSize));
}

bool AsfDemuxer::PlausibleTime(const AsfPayload& p, uint32_t sendTimeMs) const
{
    const uint64_t time = p.timeMs;
    const uint64_t preroll = std::min<uint64_t>(header_.prerollMs, UINT32_MAX);
    return time + kTimeSlackMs >= sendTimeMs && time <= sendTimeMs + preroll + kTimeSlackMs;
}

void AsfDemuxer::SkipPacket()
{
    ++skippedPackets_;
    lastSkipped_ = nextPacket_ - 1;
    // Whatever the packet carried is gone: every stream's next sample follows a gap.
    for (Assembly& a : assembly_) {
        a.discontinuity = true;
    }
}

bool AsfDemuxer::Declared(uint16_t stream) const
{
    if (stream == 0 || stream >= 128) {
        return false;
    }
    if (header_.FindStream(stream) != nullptr) {
        return true;
    }
    for (const AsfDamagedStream& d : header_.damagedStreams) {
        if (d.number == stream) {
            return true;
        }
    }
    return false;
}

void AsfDemuxer::DropPayload(const AsfPayload& p)
{
    if (p.stream == 0 || !enabled_[p.stream]) {
        return;
    }
    ++droppedPayloads_;
    Assembly& a = assembly_[p.stream];
    if (a.active) {
        spare_.push_back(std::move(a.sample));
        a.active = false;
    }
    a.discontinuity = true;
}

void AsfDemuxer::HandlePayload(const AsfPayload& p)
{
    if (!Declared(p.stream)) {
        // A number no stream has: the payload's own is damaged, and whose it was no one can
        // tell, so every stream's next sample follows a gap.
        ++droppedPayloads_;
        for (Assembly& a : assembly_) {
            a.discontinuity = true;
        }
        return;
    }
    if (!enabled_[p.stream]) {
        return;
    }
    Assembly& a = assembly_[p.stream];
    if (p.offset == 0) {
        // A stream's objects are numbered one after another (modulo 256): a number passed
        // over is an object lost, one whose payloads all went. A writer that numbers them
        // otherwise shows it by two such in a row, and its numbers are not believed after.
        const uint8_t number = uint8_t(p.objectNumber);
        if (a.numbered && number != a.lastNumber) {
            const bool next = number == uint8_t(a.lastNumber + 1);
            if (!next && a.jumped) {
                a.numbersBelieved = false;
            }
            a.discontinuity = a.discontinuity || (!next && a.numbersBelieved);
            a.jumped = !next;
        }
        a.numbered = true;
        a.lastNumber = number;
        if (a.active) {
            // The previous object never completed: a fragment was lost.
            spare_.push_back(std::move(a.sample));
            a.active = false;
            a.discontinuity = true;
        }
        if (p.objectSize > ObjectLimit(p.stream)) {
            // More than the stream can hold: the size is damaged, so is the object.
            DropPayload(p);
            return;
        }
        a.active = true;
        a.objectNumber = p.objectNumber;
        a.filled = 0;
        if (!spare_.empty()) {
            a.sample = std::move(spare_.back());
            spare_.pop_back();
        } else {
            a.sample = AsfSample();
        }
        a.sample.stream = p.stream;
        const uint64_t preroll = header_.prerollMs;
        a.sample.time = p.timeMs > preroll ? (p.timeMs - preroll) * 10000 : 0;
        // Every audio object decodes on its own, whatever the writer's key bit says.
        a.sample.keyFrame = p.keyFrame || audio_[p.stream];
        // Memory follows the bytes that actually arrive, not the size an object claims.
        a.objectSize = p.objectSize;
        a.sample.data.clear();
        a.sample.data.reserve(std::min<uint32_t>(p.objectSize, kInitialReserve));
    } else if (!a.active || a.objectNumber != p.objectNumber || a.filled != p.offset ||
               a.objectSize != p.objectSize) {
        // A fragment of an object whose start we did not see (after a seek) or that does not
        // continue the current one: drop it.
        if (a.active) {
            spare_.push_back(std::move(a.sample));
            a.active = false;
        }
        a.discontinuity = true;
        return;
    }
    a.sample.data.insert(a.sample.data.end(), p.data, p.data + p.length);
    a.filled += p.length;
    if (a.filled == a.objectSize) {
        Complete(a);
    }
}

AsfError AsfDemuxer::Next(AsfSample* out)
{
    while (ready_.empty()) {
        if (ended_) {
            return endError_;
        }
        const uint8_t* data = nullptr;
        const AsfError e = ReadPacket(&data);
        if (e != AsfError::kOk) {
            LoseUnfinished();
            Finish(e);
            continue;
        }
        // A packet none of whose payloads fits its send time is damaged (random bytes can
        // parse): neither its payloads nor its send time are used. Past where the data surely
        // ends, the first such packet ends the data instead.
        const bool parsed =
            AsfPacketParser::Parse(data, header_.packetSize, &packet_) == AsfError::kOk;
        if (!parsed || !Whole(packet_)) {
            if (nextPacket_ - 1 >= wholeLimit_) {
                EndDataAt(nextPacket_ - 1);
                LoseUnfinished();
                Finish(AsfError::kEndOfData);
            } else {
                SkipPacket();
            }
            continue;
        }
        if (packet_.payloads.empty()) {
            continue;
        }
        for (const AsfPayload& p : packet_.payloads) {
            if (PlausibleTime(p, packet_.sendTimeMs)) {
                HandlePayload(p);
            } else {
                DropPayload(p);
            }
        }
        // Past this send time no payload can still lie before the range start: a video
        // without a sample since has ended, and its last picture belongs at the start, not
        // at the end of the reading.
        if (!endedVideosOut_ &&
            uint64_t(packet_.sendTimeMs) > rangeStart_ / 10000 + header_.prerollMs + kTimeSlackMs) {
            endedVideosOut_ = true;
            EmitEndedVideos();
        }
        if (rangeEnd_ != UINT64_MAX &&
            uint64_t(packet_.sendTimeMs) > rangeEnd_ / 10000 + header_.prerollMs + kSeekBackoffMs) {
            Finish(AsfError::kEndOfData);
        }
    }
    if (out->data.capacity() > 0 && spare_.size() < kMaxSpare) {
        spare_.push_back(std::move(*out));
    }
    *out = std::move(ready_.front());
    ready_.pop_front();
    return AsfError::kOk;
}

void AsfDemuxer::LoadSimpleIndex()
{
    indexLoaded_ = true;
    uint64_t size = 0;
    if (!src_->CanSeekCheaply() || !src_->KnownSize(&size) || header_.dataEnd == UINT64_MAX) {
        return;
    }
    uint64_t pos = header_.dataEnd;
    // The index objects follow the data object; take the first simple index found.
    for (int objects = 0; objects < 8 && pos + 56 <= size; ++objects) {
        uint8_t head[56];
        if (src_->ReadFully(pos, head, sizeof(head)) != AsfError::kOk) {
            return;
        }
        AsfByteReader r(head, sizeof(head));
        const AsfGuid id = r.ReadGuid();
        const uint64_t objectSize = r.U64();
        if (objectSize < 24 || objectSize > size - pos) {
            return;
        }
        if (id == guids::kSimpleIndex) {
            r.ReadGuid();
            const uint64_t interval = r.U64();
            r.U32();
            const uint32_t count = r.U32();
            if (interval == 0 || count > kMaxIndexEntries ||
                56 + uint64_t(count) * 6 > objectSize) {
                return;
            }
            std::vector<uint8_t> entries(size_t(count) * 6);
            if (src_->ReadFully(pos + 56, entries.data(), entries.size()) != AsfError::kOk) {
                return;
            }
            AsfByteReader er(entries.data(), entries.size());
            indexPackets_.resize(count);
            for (uint32_t i = 0; i < count; ++i) {
                indexPackets_[i] = er.U32();
                er.U16();
            }
            indexInterval_ = interval;
            return;
        }
        pos += objectSize;
    }
}

AsfError AsfDemuxer::FindStartPacket(uint64_t start, uint64_t* packet)
{
    const AsfError e = FindNearStartPacket(start, packet);
    // A download that begins anywhere by a request looks back the same way, a request per
    // window; one that can only be read from its start has every key frame before it anyway.
    if (e == AsfError::kOk && *packet > 0 && packetLimit_ != UINT64_MAX &&
        (src_->CanSeekCheaply() || src_->CanJump())) {
        *packet = BackToKeyFrames(start, *packet);
    }
    return e;
}

AsfError AsfDemuxer::FindNearStartPacket(uint64_t start, uint64_t* packet)
{
    *packet = 0;
    if (start == 0) {
        return AsfError::kOk;
    }
    if (!indexLoaded_) {
        LoadSimpleIndex();
    }
    if (indexInterval_ > 0 && !indexPackets_.empty()) {
        // Index times include the preroll in some writers and not in others: take the earlier
        // entry, the key-frame groups before the start are dropped by the assembly anyway.
        uint64_t i = start / indexInterval_;
        i = i > 0 ? i - 1 : 0;
        i = std::min<uint64_t>(i, indexPackets_.size() - 1);
        *packet = std::min<uint64_t>(indexPackets_[i], packetLimit_);
        return AsfError::kOk;
    }
    const uint64_t targetMs = start / 10000 + header_.prerollMs;
    const uint64_t goal = targetMs > kSeekBackoffMs ? targetMs - kSeekBackoffMs : 0;
    if (packetLimit_ != UINT64_MAX && !src_->CanSeekCheaply() && src_->CanJump()) {
        return EstimateStartPacket(goal, packet);
    }
    if (packetLimit_ == UINT64_MAX || !src_->CanSeekCheaply()) {
        return AsfError::kOk;  // read from the start and drop what lies before
    }
    // Last packet whose send time is at or before the goal. Where the packets around the
    // middle are damaged, the search goes on in the earlier half: reading starts sooner.
    uint64_t lo = 0;
    uint64_t hi = packetLimit_;
    std::vector<uint8_t> buf(header_.packetSize);
    while (hi - lo > 1) {
        const uint64_t mid = lo + (hi - lo) / 2;
        uint32_t send = 0;
        if (SendTimeNear(mid, buf, &send) && send <= goal) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    *packet = lo;
    return AsfError::kOk;
}

uint64_t AsfDemuxer::BackToKeyFrames(uint64_t start, uint64_t packet)
{
    // The index and the send-time search land a little before the start, which serves a
    // stream with key frames every second or so. A stream with sparse ones (a screen
    // recording: one every few seconds) has its key frame further back, and a decoder fed
    // from after it makes pictures out of whatever it held. So the reading goes back in
    // widening windows until every enabled video stream has a key frame at or before the
    // start inside what will be read. A video that starts, or starts again, with a key frame
    // after the start needs nothing before it; one with no picture near the start (none at
    // all, or only long before) is looked for no further back than its longest plausible
    // key-frame gap, so that a seek never reads the file up to the position.
    constexpr uint16_t kStreams = 128;  // stream numbers are 1..127
    bool wanted[kStreams] = {};
    bool settled[kStreams] = {};
    bool seen[kStreams] = {};
    bool passed[kStreams] = {};
    size_t missing = 0;    // wanted streams not settled yet
    size_t undecided = 0;  // of those, the ones not yet seen after the start either
    for (const AsfStream& st : header_.streams) {
        if (st.number == 0 || st.number >= kStreams) {
            continue;
        }
        if (st.kind == AsfStreamKind::kVideo && enabled_[st.number] && !wanted[st.number]) {
            wanted[st.number] = true;
            ++missing;
            ++undecided;
        }
    }
    if (missing == 0) {
        return packet;
    }
    const uint64_t startMs = start / 10000;
    const uint64_t preroll = header_.prerollMs;
    // A key frame this far before the start is sent no earlier than this.
    const uint64_t floorMs =
        startMs > kMaxKeyFrameGapMs + kSeekBackoffMs ? startMs - kMaxKeyFrameGapMs - kSeekBackoffMs
                                                     : 0;
    std::vector<uint8_t> block;
    AsfPacket parsed;
    const uint64_t perBlock = std::max<uint64_t>(1, kBlockBytes / header_.packetSize);
    auto settle = [&](uint16_t stream) {
        settled[stream] = true;
        --missing;
        undecided -= passed[stream] ? 0 : 1;
    };
    // Reads [first, end) until every wanted stream is settled or, in the first window, until
    // each has been seen after the start too (its key frame would have come by then). Gives
    // the earliest send time read.
    auto scan = [&](uint64_t first, uint64_t end, bool firstWindow) {
        uint64_t earliest = UINT64_MAX;
        for (uint64_t at = first; at < end;) {
            block.resize(static_cast<size_t>(std::min(perBlock, end - at) * header_.packetSize));
            // What is there, at least one whole packet: a download hands out what has arrived.
            size_t got = 0;
            if (cache_.Read(at, block.size() / header_.packetSize, block.data(), &got) !=
                    AsfError::kOk ||
                got < header_.packetSize) {
                return earliest;
            }
            const uint64_t whole = got / header_.packetSize;
            for (uint64_t k = 0; k < whole; ++k) {
                if (AsfPacketParser::Parse(block.data() + k * header_.packetSize,
                                           header_.packetSize, &parsed) != AsfError::kOk) {
                    continue;
                }
                earliest = std::min<uint64_t>(earliest, parsed.sendTimeMs);
                for (const AsfPayload& p : parsed.payloads) {
                    if (p.stream >= kStreams || !wanted[p.stream] || p.offset != 0 ||
                        !PlausibleTime(p, parsed.sendTimeMs)) {
                        continue;
                    }
                    const uint64_t timeMs = p.timeMs > preroll ? p.timeMs - preroll : 0;
                    const bool first = firstWindow && !seen[p.stream];
                    seen[p.stream] = seen[p.stream] || firstWindow;
                    if (settled[p.stream]) {
                        continue;
                    }
                    if (p.keyFrame && (timeMs <= startMs || first)) {
                        settle(p.stream);
                    } else if (timeMs > startMs && !passed[p.stream]) {
                        passed[p.stream] = true;
                        --undecided;
                    }
                }
                if (missing == 0 || (firstWindow && undecided == 0) ||
                    uint64_t(parsed.sendTimeMs) > startMs + preroll + kTimeSlackMs) {
                    return earliest;
                }
            }
            at += whole;
        }
        return earliest;
    };
    scan(packet, packetLimit_, true);
    uint64_t first = packet;
    uint64_t step = 64;
    while (missing > 0 && first > 0) {
        const uint64_t end = first;
        first = first > step ? first - step : 0;
        step *= 2;
        if (scan(first, end, false) < floorMs) {
            break;
        }
    }
    return first;
}

bool AsfDemuxer::SendTimeNear(uint64_t index, std::vector<uint8_t>& buf, uint32_t* send)
{
    AsfPacket packet;
    for (uint64_t k = 0; k < kSendTimeProbes && index + k < packetLimit_; ++k) {
        size_t got = 0;
        if (cache_.Read(index + k, 1, buf.data(), &got) != AsfError::kOk ||
            got < header_.packetSize) {
            return false;
        }
        if (AsfPacketParser::Parse(buf.data(), header_.packetSize, &packet) != AsfError::kOk) {
            continue;
        }
        for (const AsfPayload& p : packet.payloads) {
            if (PlausibleTime(p, packet.sendTimeMs)) {
                *send = packet.sendTimeMs;
                return true;
            }
        }
    }
    return false;
}

AsfError AsfDemuxer::EstimateStartPacket(uint64_t goalMs, uint64_t* packet)
{
    // Every probe costs a request: guess from the send duration, then step back while the
    // packet found was sent after the goal.
    const uint64_t sendMs = header_.sendDuration / 10000;
    if (sendMs == 0 || packetLimit_ == 0) {
        return AsfError::kOk;
    }
    uint64_t guess = static_cast<uint64_t>(double(goalMs) / double(sendMs) * double(packetLimit_));
    guess = std::min(guess, packetLimit_ - 1);
    std::vector<uint8_t> buf(header_.packetSize);
    for (int probes = 0; probes < 4 && guess > 0; ++probes) {
        const AsfError e = src_->ReadFully(PacketOffset(guess), buf.data(), buf.size());
        if (e != AsfError::kOk) {
            return e;
        }
        uint32_t send = 0;
        if (AsfPacketParser::SendTime(buf.data(), header_.packetSize, &send) != AsfError::kOk ||
            send <= goalMs) {
            break;
        }
        // Back by the overshoot at the average rate, and a quarter more.
        const uint64_t back =
            static_cast<uint64_t>(double(send - goalMs) / double(sendMs) * 1.25 *
                                  double(packetLimit_)) + 1;
        guess = back < guess ? guess - back : 0;
    }
    *packet = guess;
    return AsfError::kOk;
}

AsfError AsfDemuxer::SetRange(uint64_t start, uint64_t duration)
{
    for (Assembly& a : assembly_) {
        if (a.active) {
            spare_.push_back(std::move(a.sample));
        }
        for (AsfSample& s : a.pending) {
            spare_.push_back(std::move(s));
        }
        a = Assembly();
    }
    while (!ready_.empty()) {
        spare_.push_back(std::move(ready_.front()));
        ready_.pop_front();
    }
    pendingTotal_ = 0;
    endedVideosOut_ = false;
    if (header_.live) {
        // A live stream has no positions: reading goes on where it stands.
        rangeStart_ = 0;
        rangeEnd_ = UINT64_MAX;
        ended_ = false;
        endError_ = AsfError::kEndOfData;
        return AsfError::kOk;
    }
    rangeStart_ = start;
    rangeEnd_ = duration == 0 || duration > UINT64_MAX - start ? UINT64_MAX : start + duration;
    ended_ = false;
    endError_ = AsfError::kEndOfData;
    uint64_t packet = 0;
    const AsfError e = FindStartPacket(start, &packet);
    nextPacket_ = packet;
    return e;
}

AsfError AsfDemuxer::MaxObjectSize(uint16_t stream, uint32_t* size)
{
    *size = 0;
    const AsfStream* s = header_.FindStream(stream);
    if (s == nullptr) {
        return AsfError::kBadHeader;
    }
    // A header figure above what the stream can hold is damaged. Without a sound figure the
    // largest object is what the stream can hold: a pass over the packets to learn the real
    // one would read the whole file before the first picture.
    if (s->maxObjectSize > 0 && s->maxObjectSize <= ObjectLimit(stream)) {
        *size = s->maxObjectSize;
        return AsfError::kOk;
    }
    *size = ObjectLimit(stream);
    return AsfError::kOk;
}

}  // namespace orvane::asf
