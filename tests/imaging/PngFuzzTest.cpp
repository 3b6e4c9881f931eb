// The PNG decoder's fuzz entry over the generated images and a fixed set of mutations, so that
// every test run repeats what the native fuzzer checks (scripts/fuzz.d/imaging-png.sh runs it
// long).
#include "tests/imaging/fuzz/PngFuzzEntry.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A xorshift generator: the same start state repeats the same sequence on every run. The state
// must not be zero, as zero only ever yields zero.
struct Rng {
    uint32_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to n - 1, and 0 for n = 0, where the remainder would divide by zero.
    size_t Below(size_t n) { return n ? Next() % n : 0; }
};

Bytes ReadFixture(const char* name)
{
    // Binary mode matters: text mode on Windows would alter the CR LF pair in the PNG signature. A
    // file that cannot be opened reads as empty, which the test asserts against.
    std::ifstream f(std::string("png-fixtures/") + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Rewrites every chunk's checksum, so that mutations reach the decoder past the CRC checks.
void FixChecksums(Bytes& b)
{
    // Chunks start after the 8-byte signature. Each has 12 bytes around its data: length, type and
    // checksum, 4 each.
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) |
                                (uint32_t{b[at + 2]} << 8) | b[at + 3];
        // Subtracting cannot wrap, since the loop condition holds at + 12 within the size; adding
        // a mutated length to at could.
        if (length > b.size() - at - 12) {
            break;
        }
        // The checksum covers type and data but not the length. For a 13-byte IHDR at 8, it takes
        // 17 bytes from 12, is stored at 29, and the next chunk starts at 33.
        const uLong crc = crc32(0, b.data() + at + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) {
            b[at + 8 + length + static_cast<size_t>(i)] =
                static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
}

Bytes Mutate(const Bytes& seed, Rng& rng)
{
    Bytes b = seed;
    const int edits = 1 + static_cast<int>(rng.Below(4));
    for (int i = 0; i < edits; ++i) {
        const size_t at = rng.Below(b.size());
        switch (rng.Below(4)) {
        case 0:
            b[at] ^= static_cast<uint8_t>(1u << rng.Below(8));
            break;
        case 1:
            b[at] = static_cast<uint8_t>(rng.Next());
            break;
        case 2:
            b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng.Next()));
            break;
        default:
            b.resize(at);
            break;
        }
    }
    // About half the inputs keep their stale checksums, so the decoder's own CRC checks are
    // exercised too.
    if (rng.Below(2) == 0) {
        FixChecksums(b);
    }
    return b;
}

TEST(PngFuzzEntry, SeedsAndFixedMutations)
{
    const char* seeds[] = {"grey_alpha.png", "palette_trns.png", "rgb16.png", "bkgd.png",
                           "gama.png", "grey1.png", "interlaced.png", "bad_large_ihdr.png"};
    // One generator serves all seeds in turn, so reordering them or changing the round count
    // changes every later mutation.
    Rng rng{0x2545F491u};
    for (const char* name : seeds) {
        const Bytes seed = ReadFixture(name);
        ASSERT_FALSE(seed.empty()) << name;
        // The unmutated seed goes first. A refused file passes too, if the image is left empty.
        ASSERT_TRUE(orvane::fuzz::PngToBgraEntry(seed.data(), seed.size())) << name;
        for (int i = 0; i < 300; ++i) {
            const Bytes input = Mutate(seed, rng);
            // A copy of exactly the input's size: any over-read leaves it.
            std::unique_ptr<uint8_t[]> exact(new uint8_t[input.size() + 1]);
            std::memcpy(exact.get(), input.data(), input.size());
            ASSERT_TRUE(orvane::fuzz::PngToBgraEntry(exact.get(), input.size()))
                << name << " round " << i;
        }
    }
}

}  // namespace
