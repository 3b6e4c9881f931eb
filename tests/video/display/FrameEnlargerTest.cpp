// The presenter's smoothed enlargement against the pixel-doubled one: the same small pictures
// enlarged both ways, pixel by pixel.
#include "video/display/FrameEnlarger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// A 32-bit picture with a padded pitch, its levels in one colour byte, the others fixed.
struct Picture {
    long width;
    long height;
    // Bytes from the start of one row to the start of the next, padding included, so a pixel is
    // found at y * pitch + x * 4.
    long pitch;
    std::vector<std::uint8_t> bytes;
};

// Four different values, so a byte that moved to another place or mixed with its neighbour shows
// up as a wrong number.
constexpr std::uint8_t kOthers[4] = {17, 200, 90, 0};

// Builds the picture from rows of levels. There must be at least one row, and no row may be longer
// than the first: the width comes from rows[0], and extra levels would be written into the
// padding.
Picture Levels(const std::vector<std::vector<int>>& rows, int channel)
{
    Picture picture{static_cast<long>(rows[0].size()), static_cast<long>(rows.size()), 0, {}};
    // Eight bytes of padding a row: a picture 2 pixels wide gets a pitch of 16 + 8 = 24. Code that
    // steps by width * 4 would read the second row from the wrong place.
    picture.pitch = picture.width * 4 + 8;
    // The filler stays in the padding only. It is 238, more than 1 away from every level expected
    // below, so padding that gets into a result fails the comparison.
    picture.bytes.assign(static_cast<size_t>(picture.pitch * picture.height), 0xEE);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            std::uint8_t* pixel = &picture.bytes[y * picture.pitch + x * 4];
            // The fixed bytes go in first, since the copy covers all four; the tested level then
            // replaces one of them.
            std::copy(kOthers, kOthers + 4, pixel);
            pixel[channel] = static_cast<std::uint8_t>(rows[y][x]);
        }
    }
    return picture;
}

TEST(FrameEnlarger, SmoothingMixesNeighboursWherePixelDoublingRepeatsThem)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> source;
        long outWidth, outHeight;
        std::vector<std::vector<int>> smoothed;  // the level of every output pixel
        std::vector<std::vector<int>> doubled;   // the same by repeating pixels
    };
    // The smoothed levels follow from pixel centres. Enlarging 2 pixels to 8, output pixel 2 lies
    // at 2.5 / 4 - 0.5 = 0.125 between the sources: 255 * 0.125 = 32. Pixels 0 and 1 fall before
    // the first centre and keep its level. For the dot the weights multiply: 0.75 * 0.75 * 255 =
    // 143, 0.75 * 0.25 * 255 = 48 and 0.25 * 0.25 * 255 = 16.
    const Case cases[] = {
        {"black to white across, four times",
         {{0, 255}},
         8,
         1,
         {{0, 0, 32, 96, 159, 223, 255, 255}},
         {{0, 0, 0, 0, 255, 255, 255, 255}}},
        {"white to black down, four times",
         {{255}, {0}},
         1,
         8,
         {{255}, {255}, {223}, {159}, {96}, {32}, {0}, {0}},
         {{255}, {255}, {255}, {255}, {0}, {0}, {0}, {0}}},
        {"a white dot in black, twice",
         {{0, 0, 0}, {0, 255, 0}, {0, 0, 0}},
         6,
         6,
         {{0, 0, 0, 0, 0, 0},
          {0, 16, 48, 48, 16, 0},
          {0, 48, 143, 143, 48, 0},
          {0, 48, 143, 143, 48, 0},
          {0, 16, 48, 48, 16, 0},
          {0, 0, 0, 0, 0, 0}},
         {{0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0},
          {0, 0, 255, 255, 0, 0},
          {0, 0, 255, 255, 0, 0},
          {0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0}}},
        {"at its own size, unchanged",
         {{10, 200, 30}, {40, 50, 250}},
         3,
         2,
         {{10, 200, 30}, {40, 50, 250}},
         {{10, 200, 30}, {40, 50, 250}}},
    };
    for (const Case& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE(std::string(c.name) + ", byte " + std::to_string(channel));
            const Picture source = Levels(c.source, channel);
            // Five bytes fit no case (the smallest needs 24), so the size check below holds only
            // if the call resizes the buffer.
            PageBytes smoothed(5, 0x55);  // left from a frame of another size
            FrameEnlarger::Smooth(source.bytes.data(), source.pitch, source.width,
                                  source.height, c.outWidth, c.outHeight, &smoothed);
            PageBytes doubled(7, 0x55);
            FrameEnlarger::Repeat(source.bytes.data(), source.pitch, source.width,
                                  source.height, c.outWidth, c.outHeight, &doubled);
            // The output has no padding: 8 by 1 pixels make 32 bytes. A wrong size must end the
            // test here, because the loops index the buffer by these dimensions.
            ASSERT_EQ(smoothed.size(), static_cast<size_t>(c.outWidth * c.outHeight * 4));
            ASSERT_EQ(doubled.size(), smoothed.size());
            std::set<int> smoothedLevels;
            std::set<int> doubledLevels;
            for (long y = 0; y < c.outHeight; ++y) {
                for (long x = 0; x < c.outWidth; ++x) {
                    const size_t at = static_cast<size_t>((y * c.outWidth + x) * 4);
                    // One level of tolerance leaves the rounding of the weights open; repeated
                    // pixels are copies and must match exactly.
                    EXPECT_NEAR(smoothed[at + channel], c.smoothed[y][x], 1)
                        << "smoothed " << x << "," << y;
                    EXPECT_EQ(doubled[at + channel], c.doubled[y][x])
                        << "doubled " << x << "," << y;
                    // The other bytes keep their values: no byte leaks into its neighbour.
                    for (int other = 0; other < 4; ++other) {
                        if (other != channel) {
                            // Exact even when smoothed: every source pixel has the same value
                            // here, and a mix of equal values is that value.
                            EXPECT_EQ(smoothed[at + other], kOthers[other])
                                << "smoothed " << x << "," << y << " byte " << other;
                            EXPECT_EQ(doubled[at + other], kOthers[other])
                                << "doubled " << x << "," << y << " byte " << other;
                        }
                    }
                    smoothedLevels.insert(smoothed[at + channel]);
                    doubledLevels.insert(doubled[at + channel]);
                }
            }
            // Doubling shows only the source's own levels; smoothing adds steps between them.
            if (c.outWidth * c.outHeight > source.width * source.height) {
                // Four times across gives 6 smoothed levels against 2. At its own size a picture
                // shows the same levels both ways, so this strict comparison is made only for
                // enlargements.
                EXPECT_GT(smoothedLevels.size(), doubledLevels.size());
            }
        }
    }
}

}  // namespace
