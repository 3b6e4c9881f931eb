// The presenter's smoothed enlargement against the pixel-doubled one: the same small pictures
// enlarged both ways, pixel by pixel.
#include "video/display/FrameSmoother.h"
#include "video/display/CVmrGdiPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// A 32-bit picture of grey levels, one row a vector, with a padded pitch.
struct Picture {
    long width;
    long height;
    // Row step in bytes; larger than width * 4 here, so both enlargers have to use it to reach the
    // second row.
    long pitch;
    std::vector<std::uint8_t> bytes;
};

// Takes the width from the first row, so the list must not be empty and the other rows must be no
// longer than that one.
Picture Greys(const std::vector<std::vector<int>>& rows)
{
    Picture picture{static_cast<long>(rows[0].size()), static_cast<long>(rows.size()), 0, {}};
    // For the 3 pixel wide dot picture this is 12 + 8 = 20 bytes a row.
    picture.pitch = picture.width * 4 + 8;
    // Filling everything first leaves 0xEE in the padding once the pixels are written, a value no
    // expected grey comes near.
    picture.bytes.assign(static_cast<size_t>(picture.pitch * picture.height), 0xEE);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            std::uint8_t* pixel = &picture.bytes[y * picture.pitch + x * 4];
            // Equal colour bytes let one table of greys serve for all three in the comparisons.
            pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(rows[y][x]);
            pixel[3] = 0;
        }
    }
    return picture;
}

TEST(FrameSmoother, EnlargedPicturesMixNeighboursWherePixelDoublingRepeatsThem)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> source;
        long outWidth, outHeight;
        std::vector<std::vector<int>> smoothed;  // the grey of every output pixel
        std::vector<std::vector<int>> doubled;   // the same by repeating pixels
    };
    // Each smoothed grey is a mix of the nearest source pixels, weighted by distance between
    // centres. In the 8 pixel row, output pixel 3 lies at 3.5 / 4 - 0.5 = 0.375, giving 255 *
    // 0.375 = 96, and pixel 4 at 0.625 gives 159. Beyond the outer centres the edge pixel goes on
    // unmixed, hence the two equal levels at each end. The dot's picture does the same in both
    // directions at once.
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
        SCOPED_TRACE(c.name);
        const Picture source = Greys(c.source);
        // The old contents must neither survive nor decide the size: the result has to be exactly
        // outWidth * outHeight * 4 bytes, whatever was there before.
        std::vector<std::uint8_t> smoothed(5, 0x55);  // left from a frame of another size
        FrameSmoother::Enlarge(source.bytes.data(), source.pitch, source.width, source.height,
                               c.outWidth, c.outHeight, &smoothed);
        // The call needs a header to write to; the test compares only the pixels.
        CVmrGdiPresenter::DibHeader info{};
        std::vector<std::uint8_t> doubled;
        // The presenter's own scaling supplies the pixel-doubled side, from the same source bytes
        // and pitch as the smoothed one.
        CVmrGdiPresenter::ScaleFrame(D3DFMT_X8R8G8B8, source.bytes.data(), source.pitch,
                                     source.height, source.width, source.height, c.outWidth,
                                     c.outHeight, &info, &doubled);
        // Stops the test on a wrong size, before the loops read by offsets worked out from the
        // output dimensions.
        ASSERT_EQ(smoothed.size(), static_cast<size_t>(c.outWidth * c.outHeight * 4));
        ASSERT_EQ(doubled.size(), smoothed.size());
        std::set<int> smoothedGreys;
        std::set<int> doubledGreys;
        for (long y = 0; y < c.outHeight; ++y) {
            for (long x = 0; x < c.outWidth; ++x) {
                // Rows follow each other without padding: in the 6 by 6 picture, pixel 2 of row 1
                // starts at (6 + 2) * 4 = 32.
                const size_t at = static_cast<size_t>((y * c.outWidth + x) * 4);
                // Only the three colour bytes are compared; the fourth carries no colour in
                // X8R8G8B8.
                for (int b = 0; b < 3; ++b) {
                    EXPECT_NEAR(smoothed[at + b], c.smoothed[y][x], 1)
                        << "smoothed " << x << "," << y << " byte " << b;
                    EXPECT_EQ(doubled[at + b], c.doubled[y][x])
                        << "doubled " << x << "," << y << " byte " << b;
                }
                // One byte a pixel is enough for counting, as the loop above has already held all
                // three to the same grey.
                smoothedGreys.insert(smoothed[at]);
                doubledGreys.insert(doubled[at]);
            }
        }
        // Doubling shows only the source's own greys; smoothing adds the steps between them.
        if (c.outWidth * c.outHeight > source.width * source.height) {
            // The dot gives 0, 16, 48 and 143 against 0 and 255, so 4 greys against 2. The
            // unchanged picture is left out because both ways show the same six greys, which would
            // fail a strict comparison.
            EXPECT_GT(smoothedGreys.size(), doubledGreys.size());
        }
    }
}

}  // namespace
