// Small presentations of several layouts damaged one byte at a time, to its complement, to 0
// and one up: every byte of the header, of the data object's preamble, and of the structure
// (everything but the media bytes) of the first, a middle and the last packet. Each copy is
// opened as the runtime stand-in opens a stream and judged by what a user gets of it:
//  - every stream whose own bytes are whole gives all its samples (the header's own fields and
//    the file properties are every stream's; a packet's bytes are the samples it carries);
//  - the length is where the whole file's samples end, within a second (the file properties
//    state it and are judged apart);
//  - nothing is told of a copy whose samples all come out; a copy that lost samples says so
//    (a packet passed over, a payload dropped, a stream left out, a cut, or the sample after
//    the loss marked so).
// Prints its figures per layout.
#include "platform/wmvcore/WmvMedia.h"
#include "platform/wmvcore/asf/AsfByteReader.h"
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfPacketParser.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvane::test {
namespace {

using namespace orvane::asf;

struct Sample {
    uint64_t time = 0;
    bool keyFrame = false;
    std::vector<uint8_t> data;
    bool operator==(const Sample&) const = default;
};
using Streams = std::map<uint16_t, std::vector<Sample>>;

// What a user gets of a copy.
struct Reading {
    HRESULT open = E_FAIL;
    Streams streams;
    double length = 0;  // seconds
    bool told = false;  // passed-over packets, dropped payloads, streams left out or a cut
    std::set<std::pair<uint16_t, uint64_t>> marked;  // samples marked as following a loss
};

Reading ReadCopy(const std::vector<uint8_t>& bytes)
{
    Reading r;
    IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
    if (stream == nullptr) {
        return r;
    }
    std::unique_ptr<wmv::WmvMedia> media;
    r.open = wmv::WmvMedia::OpenStream(stream, &media);
    stream->Release();
    if (FAILED(r.open)) {
        return r;
    }
    AsfDemuxer& demuxer = media->Demuxer();
    r.length = double(media->Header().Duration()) / 1e7;
    AsfSample s;
    AsfError e = AsfError::kOk;
    for (int steps = 0; steps < 100000 && (e = demuxer.Next(&s)) == AsfError::kOk; ++steps) {
        if (s.discontinuity) {
            r.marked.insert({s.stream, s.time});
        }
        r.streams[s.stream].push_back({s.time, s.keyFrame, std::move(s.data)});
    }
    r.told = demuxer.SkippedPackets() > 0 || demuxer.DroppedPayloads() > 0 ||
             !media->Header().damagedStreams.empty() || e != AsfError::kEndOfData;
    return r;
}

uint64_t Le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

bool GuidAt(const std::vector<uint8_t>& b, size_t at, const AsfGuid& g)
{
    return AsfByteReader(b.data() + at, 16).ReadGuid() == g;
}

constexpr int kEveryStream = -1;
constexpr int kNone = 0;

// A byte the sweep changes: whose it is (a stream's number, kEveryStream or kNone) and, in a
// packet, the samples that packet carries (stream and time), which its damage may cost.
struct Place {
    size_t at = 0;
    int owner = kNone;
    bool fileProperties = false;
    std::set<std::pair<uint16_t, uint64_t>> carried;
};

std::vector<Place> Places(const std::vector<uint8_t>& file, const AsfHeader& header)
{
    std::vector<Place> places;
    const size_t headerSize = Le(file, 16, 8);
    std::vector<int> owner(headerSize, kNone);
    std::vector<bool> props(headerSize, false);
    std::fill(owner.begin(), owner.begin() + 30, kEveryStream);
    for (size_t at = 30; at + 24 <= headerSize; at += Le(file, at + 16, 8)) {
        const size_t size = Le(file, at + 16, 8);
        int whose = kNone;
        if (GuidAt(file, at, guids::kFileProperties)) {
            whose = kEveryStream;
            std::fill(props.begin() + at, props.begin() + at + size, true);
        } else if (GuidAt(file, at, guids::kStreamProperties)) {
            whose = file[at + 72] & 0x7F;
        }
        std::fill(owner.begin() + at, owner.begin() + at + size, whose);
    }
    for (size_t at = 0; at < headerSize; ++at) {
        places.push_back({at, owner[at], props[at], {}});
    }
    // The data object's preamble: nobody's, the packets stand where they stand.
    for (size_t at = headerSize; at < header.dataOffset; ++at) {
        places.push_back({at, kNone, false, {}});
    }
    // The structure of the first, a middle and the last packet.
    const uint64_t packets = (header.dataEnd - header.dataOffset) / header.packetSize;
    for (const uint64_t index : {uint64_t(0), packets / 2, packets - 1}) {
        const size_t start = static_cast<size_t>(header.dataOffset + index * header.packetSize);
        AsfPacket packet;
        if (AsfPacketParser::Parse(file.data() + start, header.packetSize, &packet) !=
            AsfError::kOk) {
            continue;
        }
        std::vector<bool> media(header.packetSize, false);
        size_t last = 0;
        std::set<std::pair<uint16_t, uint64_t>> carried;
        for (const AsfPayload& p : packet.payloads) {
            const size_t from = static_cast<size_t>(p.data - (file.data() + start));
            std::fill(media.begin() + from, media.begin() + from + p.length, true);
            last = std::max(last, from + p.length);
            const uint64_t preroll = header.prerollMs;
            carried.insert({p.stream, p.timeMs > preroll ? (p.timeMs - preroll) * 10000 : 0});
        }
        for (size_t k = 0; k < last; ++k) {
            if (!media[k]) {
                places.push_back({start + k, kNone, false, carried});
            }
        }
    }
    return places;
}

struct Figures {
    int copies = 0;
    std::set<size_t> refused;        // a whole stream lost to a refusal
    std::set<size_t> silentLoss;     // samples lost and nothing told
    std::set<size_t> lost;           // samples lost that the damage did not carry
    std::set<size_t> toldNeedlessly; // every sample there and something told
    std::set<size_t> lengthOff;      // the length off the samples' end by more than a second
};

Figures Sweep(const wchar_t* name, std::string* found)
{
    Figures f;
    const std::string text = ReadMediaText(name);
    const std::vector<uint8_t> original(text.begin(), text.end());
    const Reading whole = ReadCopy(original);
    EXPECT_TRUE(SUCCEEDED(whole.open) && !whole.told && !whole.streams.empty())
        << "the whole file reads";
    if (FAILED(whole.open)) {
        return f;
    }
    AsfHeader header;
    {
        IStream* stream = SHCreateMemStream(original.data(), static_cast<UINT>(original.size()));
        std::unique_ptr<wmv::WmvMedia> media;
        EXPECT_TRUE(SUCCEEDED(wmv::WmvMedia::OpenStream(stream, &media)));
        stream->Release();
        header = media->Header();
    }
    uint64_t samplesEnd = 0;
    {
        IStream* stream = SHCreateMemStream(original.data(), static_cast<UINT>(original.size()));
        std::unique_ptr<wmv::WmvMedia> media;
        wmv::WmvMedia::OpenStream(stream, &media);
        stream->Release();
        media->Demuxer().DataEndTime(&samplesEnd);
    }
    const double dataLength = double(samplesEnd) / 1e7;
    EXPECT_NEAR(whole.length, dataLength, 1.0) << "the whole file's header and data agree";
    const auto note = [&](const char* what, size_t at, uint8_t value, const std::string& more) {
        if (found->size() < 3000) {
            char line[200];
            std::snprintf(line, sizeof line, "%ls offset %zu = 0x%02X: %s%s\n", name, at, value,
                          what, more.c_str());
            *found += line;
        }
    };
    for (const Place& place : Places(original, header)) {
        const uint8_t was = original[place.at];
        for (const uint8_t value : {uint8_t(~was), uint8_t(0), uint8_t(was + 1)}) {
            if (value == was) {
                continue;
            }
            ++f.copies;
            std::vector<uint8_t> damaged = original;
            damaged[place.at] = value;
            Reading read = ReadCopy(damaged);
            // A sample marked as following a loss where the whole file's is not tells it too.
            for (const auto& mark : read.marked) {
                read.told = read.told || whole.marked.count(mark) == 0;
            }
            if (place.owner == kEveryStream) {
                continue;
            }
            bool missing = false;  // a sample the damage did not carry is missing or changed
            bool short_ = false;   // the bytes of a sample of the whole file are missing
            bool others = false;   // the file has a stream the damage is not in
            for (const auto& [number, samples] : whole.streams) {
                if (place.owner == number) {
                    continue;
                }
                others = true;
                const auto it = read.streams.find(number);
                const std::vector<Sample> none;
                const std::vector<Sample>& got = it == read.streams.end() ? none : it->second;
                if (got == samples) {
                    continue;
                }
                std::set<uint64_t> gotTimes;
                std::set<std::vector<uint8_t>> gotBytes;
                for (const Sample& s : got) {
                    gotTimes.insert(s.time);
                    gotBytes.insert(s.data);
                }
                for (const Sample& s : samples) {
                    const bool carried = place.carried.count({number, s.time}) > 0;
                    if (!carried && gotTimes.count(s.time) == 0) {
                        missing = true;
                    }
                    short_ = short_ || gotBytes.count(s.data) == 0;
                }
                // A sample that came out changed is a fault where the damage carried none (a
                // packet's damaged time or key flag may pass for a sample's own).
                for (const Sample& s : place.carried.empty() ? got : none) {
                    bool same = false;
                    for (const Sample& w : samples) {
                        same = same || w == s;
                    }
                    missing = missing || !same;
                }
                if (missing) {
                    note("stream lost ", place.at, value,
                         std::to_string(number) + ": " + std::to_string(got.size()) + " of " +
                             std::to_string(samples.size()));
                }
            }
            if (FAILED(read.open)) {
                if (others) {
                    f.refused.insert(place.at);
                    note("refused", place.at, value, "");
                }
                continue;
            }
            if (missing) {
                f.lost.insert(place.at);
            }
            if (short_ && !read.told) {
                f.silentLoss.insert(place.at);
                note("samples lost, nothing told", place.at, value, "");
            }
            if (!short_ && read.told && place.owner == kNone && place.carried.empty()) {
                f.toldNeedlessly.insert(place.at);
                note("every sample there, damage told", place.at, value, "");
            }
            if (!place.fileProperties && (read.length > dataLength + 1.0 ||
                                          read.length < dataLength - 1.0)) {
                f.lengthOff.insert(place.at);
                note("length ", place.at, value,
                     std::to_string(read.length) + " s for " + std::to_string(dataLength));
            }
        }
    }
    std::printf("%ls: %d damaged copies: %zu offsets refuse, %zu lose samples the damage did "
                "not carry, %zu lose samples silently, %zu tell of damage that cost nothing, "
                "%zu give a length off the data by more than a second\n",
                name, f.copies, f.refused.size(), f.lost.size(), f.silentLoss.size(),
                f.toldNeedlessly.size(), f.lengthOff.size());
    return f;
}

TEST(AsfFileSweep, EachDamagedByteCostsOnlyWhatItCarriesAndIsTold)
{
    std::string found;
    for (const wchar_t* name : {L"small-lecture.wmv", L"small-languages.wmv",
                                L"small-camera-alone.wmv", L"small-sound-alone.wma"}) {
        const Figures f = Sweep(name, &found);
        EXPECT_GT(f.copies, 1000);
        EXPECT_TRUE(f.refused.empty() && f.lost.empty() && f.silentLoss.empty() &&
                    f.toldNeedlessly.empty() && f.lengthOff.empty())
            << found;
    }
}

}  // namespace
}  // namespace orvane::test
