// Enlargement in two passes: each source row used is first spread across to the output's width
// (two such rows are kept, as neighbouring output rows share them), then every output row is
// mixed down from the two around it, or copied where it repeats the one before.
#include "video/display/FrameEnlarger.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace {

// Where an output pixel's centre falls among the source pixels: the one before it, the one
// after, and the weight of the one after in 256ths.
struct Tap {
    long first;
    long second;
    std::uint32_t weight;
};

std::vector<Tap> Taps(long size, long outSize)
{
    std::vector<Tap> taps(static_cast<std::size_t>(outSize));
    // 16.16 fixed point: (i + 0.5) * size / outSize - 0.5, kept inside the picture.
    const long long step = (static_cast<long long>(size) << 16) / outSize;
    long long at = step / 2 - (1 << 15);
    for (long i = 0; i < outSize; ++i, at += step) {
        const long long clamped = std::max<long long>(at, 0);
        long first = static_cast<long>(clamped >> 16);
        std::uint32_t weight = static_cast<std::uint32_t>((clamped >> 8) & 0xFF);
        if (first >= size - 1) {
            first = size - 1;
            weight = 0;
        }
        taps[static_cast<std::size_t>(i)] = Tap{first, std::min(first + 1, size - 1), weight};
    }
    return taps;
}

// The source pixel each output pixel's centre falls on, in 16.16 fixed point.
std::vector<long> Nearest(long size, long outSize)
{
    std::vector<long> index(static_cast<std::size_t>(outSize));
    const long long step = (static_cast<long long>(size) << 16) / outSize;
    long long at = step / 2;
    for (long i = 0; i < outSize; ++i, at += step) {
        index[static_cast<std::size_t>(i)] = std::min(static_cast<long>(at >> 16), size - 1);
    }
    return index;
}

// a and b mixed as (a * (256 - w) + b * w + 128) / 256 per byte, all four bytes at once: two
// bytes a lane, each lane's sum at most 255 * 256 + 128, so the lanes do not spill.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    const std::uint32_t keep = 256 - w;
    const std::uint32_t low =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t high =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) &
        0xFF00FF00u;
    return low | high;
}

void MixAcross(const std::uint32_t* in, const std::vector<Tap>& taps, std::uint32_t* out)
{
    const std::size_t count = taps.size();
    for (std::size_t x = 0; x < count; ++x) {
        const Tap& tap = taps[x];
        out[x] = Mix(in[tap.first], in[tap.second], tap.weight);
    }
}

// Every output pixel of a row is mixed down: four pixels at a time in 16-bit lanes, the same
// sums as Mix.
void MixDown(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t weight,
             std::uint32_t* out, std::size_t count)
{
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        // Each 16-bit sum is at most 65,408: read as unsigned, shifted logically.
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w)),
                          half),
            8);
        const __m128i high = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w)),
                          half),
            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    for (; x < count; ++x) {
        out[x] = Mix(top[x], bottom[x], weight);
    }
}

const std::uint32_t* SourceRow(const std::uint8_t* source, long pitch, long y)
{
    return reinterpret_cast<const std::uint32_t*>(source + static_cast<std::size_t>(y) * pitch);
}

bool Empty(long width, long height, long outWidth, long outHeight,
           PageBytes* out)
{
    out->resize(static_cast<std::size_t>(std::max(outWidth, 0L)) *
                static_cast<std::size_t>(std::max(outHeight, 0L)) * 4);
    if (width > 0 && height > 0 && outWidth > 0 && outHeight > 0) {
        return false;
    }
    std::fill(out->begin(), out->end(), std::uint8_t{0});
    return true;
}

}  // namespace

void FrameEnlarger::Smooth(const std::uint8_t* source, long pitch, long width, long height,
                           long outWidth, long outHeight, PageBytes* out)
{
    if (Empty(width, height, outWidth, outHeight, out)) {
        return;
    }
    const std::vector<Tap> across = Taps(width, outWidth);
    const std::vector<Tap> down = Taps(height, outHeight);
    const std::size_t rowPixels = static_cast<std::size_t>(outWidth);
    // Two source rows mixed across, and which source rows they are (-1: none yet).
    std::vector<std::uint32_t> rows(rowPixels * 2);
    std::uint32_t* mixed[2] = {rows.data(), rows.data() + rowPixels};
    long held[2] = {-1, -1};
    auto* target = reinterpret_cast<std::uint32_t*>(out->data());
    for (long y = 0; y < outHeight; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        if (held[0] != tap.first) {
            if (held[1] == tap.first) {
                std::swap(mixed[0], mixed[1]);
                std::swap(held[0], held[1]);
            } else {
                MixAcross(SourceRow(source, pitch, tap.first), across, mixed[0]);
                held[0] = tap.first;
            }
        }
        std::uint32_t* row = target + static_cast<std::size_t>(y) * rowPixels;
        if (tap.weight == 0) {
            std::memcpy(row, mixed[0], rowPixels * 4);
            continue;
        }
        if (held[1] != tap.second) {
            MixAcross(SourceRow(source, pitch, tap.second), across, mixed[1]);
            held[1] = tap.second;
        }
        MixDown(mixed[0], mixed[1], tap.weight, row, rowPixels);
    }
}

void FrameEnlarger::Repeat(const std::uint8_t* source, long pitch, long width, long height,
                           long outWidth, long outHeight, PageBytes* out)
{
    if (Empty(width, height, outWidth, outHeight, out)) {
        return;
    }
    const std::vector<long> across = Nearest(width, outWidth);
    const std::vector<long> down = Nearest(height, outHeight);
    const std::size_t rowPixels = static_cast<std::size_t>(outWidth);
    auto* target = reinterpret_cast<std::uint32_t*>(out->data());
    for (long y = 0; y < outHeight; ++y) {
        std::uint32_t* row = target + static_cast<std::size_t>(y) * rowPixels;
        if (y > 0 && down[static_cast<std::size_t>(y)] == down[static_cast<std::size_t>(y) - 1]) {
            std::memcpy(row, row - rowPixels, rowPixels * 4);
            continue;
        }
        const std::uint32_t* in = SourceRow(source, pitch, down[static_cast<std::size_t>(y)]);
        for (std::size_t x = 0; x < rowPixels; ++x) {
            row[x] = in[across[x]];
        }
    }
}
