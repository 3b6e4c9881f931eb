// The told-once value of what a play goes without, headless: each step from each state of
// each thing as a table, and the device's word that holds back the off-real-time one.
#include "video/graph/SoundLacks.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using L = LackState;

const SoundLack kLacks[] = {SoundLack::kRefusedTrack, SoundLack::kNoDevice,
                            SoundLack::kOffRealTime};

// Brings one thing of a fresh value to `to` by its own steps.
void Reach(SoundLacks* lacks, SoundLack lack, L to)
{
    if (to != L::kUnfound) {
        lacks->Find(lack);
    }
    if (to == L::kTold) {
        ASSERT_TRUE(lacks->Tell(lack));
    }
    ASSERT_EQ(lacks->State(lack), to);
}

}  // namespace

TEST(SoundLacks, EachStepFromEachState)
{
    const struct {
        const char* name;
        bool (*step)(SoundLacks&, SoundLack);  // what the step answers (only Tell says true)
        L after[3];                            // from Unfound, Found, Told
        bool answers[3];
    } cases[] = {
        {"Find", [](SoundLacks& l, SoundLack k) { l.Find(k); return false; },
         {L::kFound, L::kFound, L::kTold}, {false, false, false}},
        {"Tell", [](SoundLacks& l, SoundLack k) { return l.Tell(k); },
         {L::kUnfound, L::kTold, L::kTold}, {false, true, false}},
        {"Reset", [](SoundLacks& l, SoundLack) { l.Reset(); return false; },
         {L::kUnfound, L::kUnfound, L::kUnfound}, {false, false, false}},
    };
    const L kFrom[] = {L::kUnfound, L::kFound, L::kTold};
    for (const auto& c : cases) {
        for (SoundLack lack : kLacks) {
            for (size_t i = 0; i < std::size(kFrom); ++i) {
                SCOPED_TRACE(testing::Message() << c.name << ", lack " << static_cast<int>(lack)
                                                << ", from " << i);
                SoundLacks lacks;
                Reach(&lacks, lack, kFrom[i]);
                EXPECT_EQ(c.step(lacks, lack), c.answers[i]);
                EXPECT_EQ(lacks.State(lack), c.after[i]);
                // The others stay as they were.
                for (SoundLack other : kLacks) {
                    if (other != lack) {
                        EXPECT_EQ(lacks.State(other), L::kUnfound);
                    }
                }
            }
        }
    }
}

// A missing device holds the off-real-time word back, found or told, for as long as the open
// lasts; the word is told once the device is no longer missing, i.e. after a new open finds it
// again. The refused track is held back by nothing.
TEST(SoundLacks, AMissingDeviceIsNotAlsoSaidToRunOffRealTime)
{
    for (const L device : {L::kUnfound, L::kFound, L::kTold}) {
        SCOPED_TRACE(static_cast<int>(device));
        SoundLacks lacks;
        Reach(&lacks, SoundLack::kNoDevice, device);
        lacks.Find(SoundLack::kOffRealTime);
        lacks.Find(SoundLack::kRefusedTrack);
        const bool told = device == L::kUnfound;
        EXPECT_EQ(lacks.Tell(SoundLack::kOffRealTime), told);
        EXPECT_EQ(lacks.State(SoundLack::kOffRealTime), told ? L::kTold : L::kFound);
        EXPECT_FALSE(lacks.Tell(SoundLack::kOffRealTime));
        EXPECT_TRUE(lacks.Tell(SoundLack::kRefusedTrack));
    }
}
