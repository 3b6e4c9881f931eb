// The contrast of two colours and the text colour moved until it reads: the guidelines' figures
// for known pairs (against the tests' own luminance, tests/toolkit/common/ContrastRatio.h), and
// a sweep over random text, theme and background colours holding the rule: a colour that reads
// stays, else the result reads and is no further along its way than it must be, or, where
// nothing reads, it is black or white.
#include "toolkit/common/TextContrast.h"

#include "tests/toolkit/common/ContrastRatio.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr double kRatio = kUTKReadableContrast;

COLORREF RandomColour(std::mt19937& random)
{
    return static_cast<COLORREF>(random() & 0xFFFFFFu);
}

// How far b lies from a: its largest channel difference.
int Distance(COLORREF a, COLORREF b)
{
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

// The colour w of the way from a to b (0 to 1), each channel rounded.
COLORREF Between(COLORREF a, COLORREF b, double w)
{
    const auto channel = [&](int shift) {
        const double from = (a >> shift) & 0xFF;
        const double to = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(from + (to - from) * w));
    };
    return RGB(channel(0), channel(8), channel(16));
}

}  // namespace

TEST(TextContrast, RatiosOfKnownPairs)
{
    const struct {
        COLORREF a;
        COLORREF b;
        double ratio;
    } cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
        {RGB(200, 200, 200), RGB(128, 128, 128), 2.36},
        {RGB(0x7D, 0x8C, 0xA0), RGB(0xD8, 0xDF, 0xEA), 2.55},
        {RGB(0, 0, 0), RGB(128, 128, 128), 5.32},
        {RGB(90, 90, 90), RGB(90, 90, 90), 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UTKContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(UTKContrastRatio(c.b, c.a), c.ratio, 0.01);
        EXPECT_NEAR(UTKContrastRatio(c.a, c.b), orvane::test::ContrastRatio(c.a, c.b), 0.01);
    }
}

TEST(TextContrast, ReadableColourSweep)
{
    std::mt19937 random(20261216);
    int moved = 0;
    int extremes = 0;
    for (int i = 0; i < 4000; ++i) {
        const COLORREF text = RandomColour(random);
        const COLORREF towards = RandomColour(random);
        COLORREF backgrounds[3];
        const size_t count = 1 + random() % 3;
        for (size_t k = 0; k < count; ++k) {
            backgrounds[k] = RandomColour(random);
        }
        const COLORREF shown = UTKReadableTextColour(text, towards, backgrounds, count, kRatio);
        const double least = UTKLeastContrast(shown, backgrounds, count);
        SCOPED_TRACE(testing::Message() << std::hex << "text " << text << " towards " << towards
                                        << " shown " << shown);
        if (UTKLeastContrast(text, backgrounds, count) >= kRatio) {
            EXPECT_EQ(shown, text) << "a colour that reads stays";
            continue;
        }
        ++moved;
        const bool black = shown == RGB(0, 0, 0);
        const bool white = shown == RGB(255, 255, 255);
        if (least < kRatio) {
            // Nothing along the way reads: all the way to black or white, the better of them.
            ++extremes;
            EXPECT_TRUE(black || white);
            EXPECT_GE(least + 1e-9, UTKLeastContrast(black ? RGB(255, 255, 255) : RGB(0, 0, 0),
                                                     backgrounds, count));
            continue;
        }
        // It reads, and a step less along its way would not: the least change that reads.
        const COLORREF target = UTKLeastContrast(towards, backgrounds, count) >= kRatio
                                    ? towards
                                    : (UTKLeastContrast(RGB(0, 0, 0), backgrounds, count) >=
                                               UTKLeastContrast(RGB(255, 255, 255), backgrounds,
                                                                count)
                                           ? RGB(0, 0, 0)
                                           : RGB(255, 255, 255));
        // On the way from the text colour to it, and every colour of that way two levels
        // or more short of it falls short of the ratio.
        EXPECT_LE(Distance(text, shown), Distance(text, target));
        EXPECT_LE(Distance(shown, target), Distance(text, target));
        for (int step = 0; step <= 512; ++step) {
            const COLORREF on = Between(text, target, step / 512.0);
            if (Distance(text, on) + 2 <= Distance(text, shown)) {
                ASSERT_LT(UTKLeastContrast(on, backgrounds, count), kRatio)
                    << "a colour nearer the text's reads: " << std::hex << on;
            }
        }
    }
    EXPECT_GT(moved, 500);
    EXPECT_GT(extremes, 0);
}

TEST(TextContrast, NothingBehindLeavesTheColour)
{
    EXPECT_EQ(UTKReadableTextColour(RGB(200, 200, 200), RGB(0, 0, 0), nullptr, 0, kRatio),
              RGB(200, 200, 200));
}
