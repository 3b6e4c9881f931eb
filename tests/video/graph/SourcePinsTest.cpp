// The one rule that sorts a source's pins into the graph's slots, for the file and the network
// source alike: a sweep over the orders of up to four streams of each kind and number, judged
// against the rule stated on its own.
#include "video/graph/SourcePins.h"

#include "tests/video/TestInstance.h"
#include "tests/video/graph/StubPin.h"

#include <gtest/gtest.h>

#include <uuids.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Kind { kVideo, kSound, kOther };

struct Stream {
    Kind kind;
    WORD number;
};

CMediaType TypeOf(Kind kind)
{
    CMediaType type;
    type.majortype = kind == Kind::kVideo   ? MEDIATYPE_Video
                     : kind == Kind::kSound ? MEDIATYPE_Audio
                                            : MEDIATYPE_Text;
    return type;
}

}  // namespace

TEST(SourcePins, SortsEveryOrderOfStreamsByOneRule)
{
    ScopedCallback callback;  // the traced streams go to it
    const Stream kStreams[] = {{Kind::kVideo, 2}, {Kind::kVideo, 3}, {Kind::kVideo, 4},
                               {Kind::kSound, 1}, {Kind::kSound, 5}, {Kind::kOther, 6}};
    constexpr int kCount = static_cast<int>(std::size(kStreams));
    StubPin pins[kCount];
    // Every ordered choice of up to four streams.
    std::vector<std::vector<int>> orders{{}};
    for (size_t at = 0; at < orders.size(); ++at) {
        if (orders[at].size() == 4) {
            continue;
        }
        for (int s = 0; s < kCount; ++s) {
            if (std::find(orders[at].begin(), orders[at].end(), s) == orders[at].end()) {
                std::vector<int> longer = orders[at];
                longer.push_back(s);
                orders.push_back(longer);
            }
        }
    }
    for (const std::vector<int>& order : orders) {
        SourcePins sorted;
        for (int s : order) {
            sorted.Place(&pins[s], TypeOf(kStreams[s].kind), kStreams[s].number);
        }
        // The rule: the first two videos have slots, stream 2 the camera's, another the
        // screen's while it is free, else the camera's; the first sound has the sound slot.
        IPin* camera = nullptr;
        IPin* screen = nullptr;
        IPin* sound = nullptr;
        int videos = 0;
        int sounds = 0;
        for (int s : order) {
            if (kStreams[s].kind == Kind::kVideo && videos++ < 2) {
                (kStreams[s].number == 2 || screen != nullptr ? camera : screen) = &pins[s];
            } else if (kStreams[s].kind == Kind::kSound && sounds++ == 0) {
                sound = &pins[s];
            }
        }
        std::string name;
        for (int s : order) {
            name += std::to_string(kStreams[s].number) + " ";
        }
        EXPECT_EQ(sorted.Video(0).pin.p, camera) << name;
        EXPECT_EQ(sorted.Video(1).pin.p, screen) << name;
        EXPECT_EQ(sorted.Sound().pin.p, sound) << name;
        EXPECT_EQ(sorted.Videos(), videos) << name;
        EXPECT_EQ(sorted.Sounds(), sounds) << name;
        if (sound != nullptr) {
            EXPECT_EQ(sorted.Sound().type.majortype, MEDIATYPE_Audio) << name;
        }
    }
}
