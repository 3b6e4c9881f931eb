// Bilinear enlargement in two passes: each source row used is mixed across once into a row of
// the output's width (two such rows are kept, as neighbouring output rows share them), then
// every output row is mixed down from the two around it.
#include "video/display/FrameSmoother.h"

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

// a and b mixed as a * (256 - w) + b * w, all four bytes at once: two bytes a lane, each lane's
// sum at most 255 * 256, so the lanes do not spill into each other.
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

}  // namespace

void FrameSmoother::Enlarge(const std::uint8_t* source, long pitch, long width, long height,
                            long outWidth, long outHeight, std::vector<std::uint8_t>* out)
{
    out->resize(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
    if (width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) {
        std::fill(out->begin(), out->end(), std::uint8_t{0});
        return;
    }
    const std::vector<Tap> across = Taps(width, outWidth);
    const std::vector<Tap> down = Taps(height, outHeight);
    const std::size_t rowPixels = static_cast<std::size_t>(outWidth);
    // Two source rows mixed across, and which source rows they are (-1: none yet).
    std::vector<std::uint32_t> rows(rowPixels * 2);
    std::uint32_t* mixed[2] = {rows.data(), rows.data() + rowPixels};
    long held[2] = {-1, -1};
    auto sourceRow = [&](long y) {
        // The rows are 32-bit pixels on a pitch that keeps them aligned to four bytes.
        return reinterpret_cast<const std::uint32_t*>(source + static_cast<std::size_t>(y) * pitch);
    };
    auto* target = reinterpret_cast<std::uint32_t*>(out->data());
    for (long y = 0; y < outHeight; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        if (held[0] != tap.first) {
            if (held[1] == tap.first) {
                std::swap(mixed[0], mixed[1]);
                std::swap(held[0], held[1]);
            } else {
                MixAcross(sourceRow(tap.first), across, mixed[0]);
                held[0] = tap.first;
            }
        }
        std::uint32_t* row = target + static_cast<std::size_t>(y) * rowPixels;
        if (tap.weight == 0) {
            std::memcpy(row, mixed[0], rowPixels * 4);
            continue;
        }
        if (held[1] != tap.second) {
            MixAcross(sourceRow(tap.second), across, mixed[1]);
            held[1] = tap.second;
        }
        const std::uint32_t* top = mixed[0];
        const std::uint32_t* bottom = mixed[1];
        for (std::size_t x = 0; x < rowPixels; ++x) {
            row[x] = Mix(top[x], bottom[x], tap.weight);
        }
    }
}
