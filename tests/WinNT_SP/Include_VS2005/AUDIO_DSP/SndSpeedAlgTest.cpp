// Block time-stretch: sizes per rate, hops and start-up skips per speed, the start-up sequence,
// the cross-fade gain, channel handling and the lag choice on ties and NaN.
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/SndSpeedAlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <limits>
#include <vector>

namespace {

struct SpeedCase {
    double speed;
    int hopIn;
    int startSkipFrames;
};

// The skip is the silent blocks plus the initial zeros still ahead of the input in the first
// direct block. At speed 1.5, one silent block of 400 and 1648 - 2 * 600 = 448 zeros make 848. At
// 0.334, eleven silent blocks and 1648 - 12 * 134 = 40 zeros make 4440. Speeds 5.0 and 0.1 must
// match the rows for 3.0 and 0.3.
TEST(SndSpeedAlg, HopAndStartSkipPerSpeed)
{
    const SpeedCase cases[] = {
        {0.5, 200, 2848}, {1.0, 400, 1248}, {1.5, 600, 848},  {2.0, 800, 448},
        {3.0, 1200, 448}, {0.3, 120, 4888}, {5.0, 1200, 448}, {0.1, 120, 4888},
        {0.334, 134, 4440},
    };
    for (const SpeedCase& c : cases) {
        // The block sizes and the skip count single values, so they double for stereo, while the
        // hop stays in frames.
        for (int channels : {1, 2}) {
            SndSpeedAlg alg;
            ASSERT_TRUE(alg.Init(44100, channels, c.speed));
            EXPECT_EQ(alg.GetHopIn(), c.hopIn) << c.speed;
            EXPECT_EQ(alg.GetInputBlockSize(), c.hopIn * channels) << c.speed;
            EXPECT_EQ(alg.GetOutputBlockSize(), 400 * channels) << c.speed;
            EXPECT_EQ(alg.GetStartSkip(), c.startSkipFrames * channels) << c.speed;
        }
    }
}

TEST(SndSpeedAlg, SpeedIsClamped)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 1, 5.0));
    EXPECT_EQ(alg.GetSpeed(), 3.0);
    ASSERT_TRUE(alg.Init(44100, 1, 0.1));
    EXPECT_EQ(alg.GetSpeed(), 0.3);
    // NaN has to end at the lower limit, giving the hop 400 * 0.3 = 120.
    ASSERT_TRUE(alg.Init(44100, 1, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(alg.GetSpeed(), 0.3);
    EXPECT_EQ(alg.GetHopIn(), 120);
}

// The hop is a whole number of frames: 0.334 * 400 = 133.6 rounds to 134, so the speed really
// applied is 0.335.
TEST(SndSpeedAlg, RealisedSpeedIsQuantisedToTheOverlap)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 2, 0.334));
    EXPECT_DOUBLE_EQ(alg.GetRealisedSpeed(), 134.0 / 400.0);
}

struct RateCase {
    int rate;
    int fftSize;
    int overlap;
    int bufferLen;
};

// The pairs 22051/22050 and 11026/11025 pin the limits: a rate exactly on a limit gets the smaller
// sizes. The overlap and buffer length halve along with the transform size, and a rate of 0 falls
// into the smallest group.
TEST(SndSpeedAlg, SizesPerSampleRate)
{
    const RateCase cases[] = {
        {48000, 1024, 400, 1648}, {44100, 1024, 400, 1648}, {22051, 1024, 400, 1648},
        {22050, 512, 200, 824},   {11026, 512, 200, 824},   {11025, 256, 100, 412},
        {8000, 256, 100, 412},    {0, 256, 100, 412},
    };
    for (const RateCase& c : cases) {
        SndSpeedAlg alg;
        ASSERT_TRUE(alg.Init(c.rate, 1, 1.0));
        EXPECT_EQ(alg.GetFftSize(), c.fftSize) << c.rate;
        EXPECT_EQ(alg.GetOverlapLen(), c.overlap) << c.rate;
        EXPECT_EQ(alg.GetBufferLen(), c.bufferLen) << c.rate;
    }
}

TEST(SndSpeedAlg, RefusesUnsupportedChannelCounts)
{
    SndSpeedAlg alg;
    EXPECT_FALSE(alg.Init(44100, 0, 1.0));
    EXPECT_FALSE(alg.Init(44100, 3, 1.0));
    // The same object must still accept a valid Init after two refused ones.
    EXPECT_TRUE(alg.Init(44100, 2, 1.0));
}

// Runs whole blocks of the given mono/stereo input and returns all output values.
std::vector<float> RunBlocks(SndSpeedAlg& alg, const std::vector<float>& in)
{
    const size_t inBlock = alg.GetInputBlockSize();
    const size_t outBlock = alg.GetOutputBlockSize();
    std::vector<float> out;
    std::vector<float> block(outBlock);
    // Only whole blocks are run; a shorter rest is ignored. The stretch keeps its state between
    // calls, so a second call continues the stream unless the caller resets it.
    for (size_t pos = 0; pos + inBlock <= in.size(); pos += inBlock) {
        alg.ProcessBlock(in.data() + pos, block.data());
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

TEST(SndSpeedAlg, StartUpIsSilentThenDirect)
{
    // Speed 0.5: B = 1648, hopIn = 200: 7 silent steps, then one direct step.
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 1, 0.5));
    std::vector<float> in(200 * 10);
    for (size_t i = 0; i < in.size(); ++i) {
        // Every sample is different, not zero and exact in float, so the checks below can compare
        // for equality and a shift by one frame would show.
        in[i] = static_cast<float>(i + 1) / 4096.0f;
    }
    const std::vector<float> out = RunBlocks(alg, in);
    for (int i = 0; i < 7 * 400; ++i) {
        ASSERT_EQ(out[i], 0.0f) << i;
    }
    // The direct step outputs buffer[0 .. L-1] unwindowed: 1648 - 1600 = 48 frames of the
    // initial zeros, then the input from its first frame. The start skip ends exactly there.
    EXPECT_EQ(alg.GetStartSkip(), 7 * 400 + 48);
    for (int j = 0; j < 48; ++j) {
        EXPECT_EQ(out[7 * 400 + j], 0.0f) << j;
    }
    // The direct block holds the first 400 - 48 = 352 input frames unchanged.
    for (int j = 48; j < 400; ++j) {
        EXPECT_EQ(out[7 * 400 + j], in[j - 48]) << j;
    }
}

// The phase is read before each block and tells how that block will be handled. At speed 0.3 the
// hop is 120 and 1648 / 120 gives 13, so twelve silent steps; at 3.0 the very first block is
// already direct.
TEST(SndSpeedAlg, PhasesFollowTheWarmUp)
{
    struct PhaseCase {
        double speed;
        int silentSteps;  // floor(B / hopIn) - 1
    };
    const PhaseCase cases[] = {{0.5, 7}, {1.0, 3}, {1.5, 1}, {2.0, 1}, {3.0, 0}, {0.3, 12}};
    for (const PhaseCase& c : cases) {
        SndSpeedAlg alg;
        ASSERT_TRUE(alg.Init(44100, 1, c.speed));
        std::vector<float> in(alg.GetInputBlockSize(), 0.1f);
        std::vector<float> out(alg.GetOutputBlockSize());
        for (int step = 0; step < c.silentSteps; ++step) {
            ASSERT_EQ(alg.GetPhase(), SndSpeedAlg::Phase::Silent) << c.speed << " " << step;
            alg.ProcessBlock(in.data(), out.data());
        }
        EXPECT_EQ(alg.GetPhase(), SndSpeedAlg::Phase::Direct) << c.speed;
        alg.ProcessBlock(in.data(), out.data());
        EXPECT_EQ(alg.GetPhase(), SndSpeedAlg::Phase::Search) << c.speed;
        // One more block shows that the search phase lasts.
        alg.ProcessBlock(in.data(), out.data());
        EXPECT_EQ(alg.GetPhase(), SndSpeedAlg::Phase::Search) << c.speed;
    }
}

// With all-zero input no lag scores better than another, so the first one tried must win. Of the
// twelve blocks, three are silent and one is direct, which leaves eight that search.
TEST(SndSpeedAlg, SilenceTiesPickTheSmallestLag)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 1, 1.0));
    const std::vector<float> out = RunBlocks(alg, std::vector<float>(400 * 12, 0.0f));
    EXPECT_EQ(alg.GetBestLag(), 0);
    for (float v : out) {
        ASSERT_EQ(v, 0.0f);
    }
}

TEST(SndSpeedAlg, NaNInputKeepsThePreviousLag)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 1, 1.0));
    std::vector<float> tone(400 * 12);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 220.0 * i / 44100.0));
    }
    RunBlocks(alg, tone);
    const int lag = alg.GetBestLag();
    // At speed 1 the hop is 400, so this is exactly one more block, and the lag is compared right
    // after that single step.
    RunBlocks(alg, std::vector<float>(400, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(alg.GetBestLag(), lag);
}

struct GainCase {
    int rate;
    double low;
    double high;
};

// For an overlap of 400 the weights add up to about 0.99803 in the middle of the block (j = 199
// and 200) and to about 0.999996 at its ends. The shorter overlap of 100 at 8000 Hz dips further,
// to about 0.9921. With constant input the chosen lag does not matter, because every segment of
// the history is the same.
TEST(SndSpeedAlg, ConstantInputComesOutSlightlyLower)
{
    // The cross-fade weights ramp[j] + ramp[L-1-j] never sum to exactly 1.
    const GainCase cases[] = {{44100, 0.99803, 0.999997}, {8000, 0.99211, 0.99999}};
    for (const GainCase& c : cases) {
        SndSpeedAlg alg;
        ASSERT_TRUE(alg.Init(c.rate, 1, 1.5));
        const int hop = alg.GetHopIn();
        const std::vector<float> out = RunBlocks(alg, std::vector<float>(hop * 40, 0.5f));
        const int outLen = alg.GetOutputBlockSize();
        double lowest = 1.0;
        double highest = 0.0;
        // Looks at the last ten blocks only, long after the initial zeros have left the history.
        for (size_t i = out.size() - 10 * outLen; i < out.size(); ++i) {
            lowest = std::min(lowest, out[i] / 0.5);
            highest = std::max(highest, out[i] / 0.5);
        }
        // The 1e-5 leaves room for the rounded limits and for float output; the check against 1.0
        // has no such margin.
        EXPECT_GE(lowest, c.low - 1e-5) << c.rate;
        EXPECT_LE(highest, c.high + 1e-5) << c.rate;
        EXPECT_LT(highest, 1.0) << c.rate;
    }
}

// The channels carry different signals, a sine on the left and a constant on the right, so passing
// either one through unmixed would fail.
TEST(SndSpeedAlg, StereoOutputIsTheMeanOnBothChannels)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 2, 1.0));
    std::vector<float> in(2 * 400 * 8);
    for (size_t f = 0; f < in.size() / 2; ++f) {
        in[2 * f] = static_cast<float>(0.6 * std::sin(2 * std::numbers::pi * 300.0 * f / 44100.0));
        in[2 * f + 1] = 0.2f;
    }
    const std::vector<float> out = RunBlocks(alg, in);
    // At speed 1 the direct step (the fourth) copies the mono mix of the first input frames.
    const int skipFrames = alg.GetStartSkip() / 2;
    // The skip is 1248 frames and the direct block ends at 1600, so 352 frames can be compared
    // with the input mix. Later blocks are cross-faded, so the loop after this one checks only
    // that both channels agree.
    for (int f = 0; f < 400 * 4 - skipFrames; ++f) {
        const float left = out[2 * (skipFrames + f)];
        const float right = out[2 * (skipFrames + f) + 1];
        ASSERT_EQ(left, right) << f;
        ASSERT_FLOAT_EQ(left, static_cast<float>((static_cast<double>(in[2 * f]) + 0.2f) * 0.5))
            << f;
    }
    for (size_t i = 0; i < out.size(); i += 2) {
        ASSERT_EQ(out[i], out[i + 1]) << i;
    }
}

// The first eight blocks take the stretch past its warm-up. After Reset, three blocks must be
// silent again; a fourth would be the direct one and would carry input. Without the restart the
// output would stay near 0.25.
TEST(SndSpeedAlg, ResetRestartsTheWarmUp)
{
    SndSpeedAlg alg;
    ASSERT_TRUE(alg.Init(44100, 1, 1.0));
    std::vector<float> in(400 * 8, 0.25f);
    RunBlocks(alg, in);
    alg.Reset();
    const std::vector<float> out = RunBlocks(alg, std::vector<float>(400 * 3, 0.25f));
    for (float v : out) {
        ASSERT_EQ(v, 0.0f);
    }
}

}  // namespace
