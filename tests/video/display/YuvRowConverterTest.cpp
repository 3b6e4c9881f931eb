// The presenter's YUV rows: eight-at-a-time and one-at-a-time give the same pixels for every
// row length, and the known colours come out as they should.
#include "video/display/YuvRowConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Samples over the whole byte range, the extremes among them (Clamp's both ends).
Bytes Samples(size_t count, unsigned seed)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(i % 7 == 0 ? (i % 2 ? 255 : 0) : seed >> 16);
    }
    return bytes;
}

Bytes OnePixelAtATime(const Bytes& y, const Bytes& u, const Bytes& v, long width, bool shared)
{
    Bytes out(static_cast<size_t>(width) * 4, 0xEE);
    for (long x = 0; x < width; ++x) {
        const long c = shared ? x / 2 : x;
        YuvRowConverter::Pixel(y[x], u[c], v[c], out.data() + x * 4);
    }
    return out;
}

TEST(YuvRowConverter, RowsOfEveryLengthMatchThePixelByPixelSums)
{
    for (long width = 1; width <= 41; ++width) {
        const Bytes y = Samples(static_cast<size_t>(width), 7u * width);
        const Bytes u = Samples(static_cast<size_t>(width), 11u * width + 1);
        const Bytes v = Samples(static_cast<size_t>(width), 13u * width + 2);
        // One byte past the row shows a write beyond it.
        Bytes shared(static_cast<size_t>(width) * 4 + 1, 0xEE);
        YuvRowConverter::SharedChroma(y.data(), u.data(), v.data(), width, shared.data());
        Bytes own(static_cast<size_t>(width) * 4 + 1, 0xEE);
        YuvRowConverter::OwnChroma(y.data(), u.data(), v.data(), width, own.data());
        EXPECT_EQ(shared.back(), 0xEE) << width;
        EXPECT_EQ(own.back(), 0xEE) << width;
        shared.pop_back();
        own.pop_back();
        EXPECT_EQ(shared, OnePixelAtATime(y, u, v, width, true)) << "shared chroma, " << width;
        EXPECT_EQ(own, OnePixelAtATime(y, u, v, width, false)) << "own chroma, " << width;
    }
}

TEST(YuvRowConverter, KnownColours)
{
    struct Case {
        int y, u, v;
        std::uint8_t blue, green, red;
    } const cases[] = {
        {16, 128, 128, 0, 0, 0},        // video black
        {235, 128, 128, 255, 255, 255},  // video white
        {0, 128, 128, 0, 0, 0},         // below black: clamped
        {255, 128, 128, 255, 255, 255},  // above white: clamped
        {81, 90, 240, 0, 0, 255},       // red
        {145, 54, 34, 0, 255, 0},       // green
        {41, 240, 110, 255, 0, 0},      // blue
        {126, 128, 128, 128, 128, 128},  // grey
    };
    for (const Case& c : cases) {
        // Eight alike, so that the eight-at-a-time sums give them too.
        const Bytes y(8, static_cast<std::uint8_t>(c.y));
        const Bytes u(8, static_cast<std::uint8_t>(c.u));
        const Bytes v(8, static_cast<std::uint8_t>(c.v));
        Bytes out(32, 0xEE);
        YuvRowConverter::OwnChroma(y.data(), u.data(), v.data(), 8, out.data());
        for (int x = 0; x < 8; ++x) {
            EXPECT_NEAR(out[x * 4], c.blue, 2) << c.y << "," << c.u << "," << c.v;
            EXPECT_NEAR(out[x * 4 + 1], c.green, 2) << c.y << "," << c.u << "," << c.v;
            EXPECT_NEAR(out[x * 4 + 2], c.red, 2) << c.y << "," << c.u << "," << c.v;
            EXPECT_EQ(out[x * 4 + 3], 0);
        }
    }
}

}  // namespace
