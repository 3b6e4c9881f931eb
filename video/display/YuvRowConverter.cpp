// The YUV row converter: the same sums in 32 bits whether eight pixels or one are done.
#include "video/display/YuvRowConverter.h"

#include <cstring>

#include <emmintrin.h>

namespace {

// Turns Y, U and V bytes into four-byte pixels: blue, green, red, then zero. The two row methods
// hand each full block of eight pixels to Eight and the remaining pixels to Pixel, differing only
// in how they step through the chroma. Pixel clamps through Clamp, Eight through saturating packs,
// and both shift right by 8 with the sign kept. A change to a factor or to the rounding must be
// made in both, or the pixels at a row's end would differ from the rest.
inline std::uint8_t Clamp(int value)
{
    value >>= 8;
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// Eight pixels from eight Y, U and V bytes (each in the low half of its register).
inline void Eight(__m128i y8, __m128i u8, __m128i v8, std::uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_sub_epi16(_mm_unpacklo_epi8(y8, zero), _mm_set1_epi16(16));
    const __m128i u = _mm_sub_epi16(_mm_unpacklo_epi8(u8, zero), _mm_set1_epi16(128));
    const __m128i v = _mm_sub_epi16(_mm_unpacklo_epi8(v8, zero), _mm_set1_epi16(128));
    // Pairs multiplied and added in 32 bits: (y, 1) by (298, 128), (u, v) by each colour's
    // two factors.
    const __m128i ones = _mm_set1_epi16(1);
    // _mm_set_epi16 lists the highest lane first, so 298 falls on y and 128 on the one beside it.
    // White shows why 32 bits are needed: 298 * (235 - 16) + 128 = 65390, too large for a signed
    // 16-bit lane.
    const __m128i lumaFactors = _mm_set_epi16(128, 298, 128, 298, 128, 298, 128, 298);
    const __m128i blueFactors = _mm_set_epi16(0, 516, 0, 516, 0, 516, 0, 516);
    const __m128i greenFactors = _mm_set_epi16(-208, -100, -208, -100, -208, -100, -208, -100);
    const __m128i redFactors = _mm_set_epi16(409, 0, 409, 0, 409, 0, 409, 0);
    __m128i colours[3][2];
    for (int half = 0; half < 2; ++half) {
        const __m128i yOne = half == 0 ? _mm_unpacklo_epi16(y, ones) : _mm_unpackhi_epi16(y, ones);
        const __m128i uv = half == 0 ? _mm_unpacklo_epi16(u, v) : _mm_unpackhi_epi16(u, v);
        const __m128i luma = _mm_madd_epi16(yOne, lumaFactors);
        colours[0][half] = _mm_srai_epi32(_mm_add_epi32(luma, _mm_madd_epi16(uv, blueFactors)), 8);
        colours[1][half] =
            _mm_srai_epi32(_mm_add_epi32(luma, _mm_madd_epi16(uv, greenFactors)), 8);
        colours[2][half] = _mm_srai_epi32(_mm_add_epi32(luma, _mm_madd_epi16(uv, redFactors)), 8);
    }
    // Saturating packs clamp to 0..255 as Clamp does.
    const __m128i blue = _mm_packus_epi16(_mm_packs_epi32(colours[0][0], colours[0][1]), zero);
    const __m128i green = _mm_packus_epi16(_mm_packs_epi32(colours[1][0], colours[1][1]), zero);
    const __m128i red = _mm_packus_epi16(_mm_packs_epi32(colours[2][0], colours[2][1]), zero);
    // Interleaving bytes gives B G pairs and R 0 pairs; interleaving those as 16-bit units gives B
    // G R 0, four pixels to each store.
    const __m128i blueGreen = _mm_unpacklo_epi8(blue, green);
    const __m128i redZero = _mm_unpacklo_epi8(red, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(blueGreen, redZero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(blueGreen, redZero));
}

__m128i LoadFour(const std::uint8_t* bytes)
{
    // Reads exactly four bytes at any alignment, so the last chroma block is not read past its
    // end.
    int value = 0;
    std::memcpy(&value, bytes, 4);
    return _mm_cvtsi32_si128(value);
}

}  // namespace

void YuvRowConverter::Pixel(int y, int u, int v, std::uint8_t* out)
{
    // The 128 is half of the 256 that Clamp divides by. With u and v at 128, y = 235 gives 65390
    // >> 8 = 255 and y = 16 gives 128 >> 8 = 0.
    const int luma = 298 * (y - 16) + 128;
    out[0] = Clamp(luma + 516 * (u - 128));
    out[1] = Clamp(luma - 100 * (u - 128) - 208 * (v - 128));
    out[2] = Clamp(luma + 409 * (v - 128));
    out[3] = 0;
}

void YuvRowConverter::SharedChroma(const std::uint8_t* y, const std::uint8_t* u,
                                   const std::uint8_t* v, long width, std::uint8_t* out)
{
    long x = 0;
    for (; x + 8 <= width; x += 8) {
        // Four U and four V, each doubled for its two pixels.
        const __m128i u4 = LoadFour(u + x / 2);
        const __m128i v4 = LoadFour(v + x / 2);
        Eight(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + x)),
              _mm_unpacklo_epi8(u4, u4), _mm_unpacklo_epi8(v4, v4), out + x * 4);
    }
    // Here x is a multiple of 8, so the chroma pairs stay aligned. At width 11, pixels 8 and 9
    // share u[4] and pixel 10 uses u[5]: an odd width needs (width + 1) / 2 chroma bytes.
    for (; x < width; ++x) {
        Pixel(y[x], u[x / 2], v[x / 2], out + x * 4);
    }
}

void YuvRowConverter::OwnChroma(const std::uint8_t* y, const std::uint8_t* u,
                                const std::uint8_t* v, long width, std::uint8_t* out)
{
    long x = 0;
    for (; x + 8 <= width; x += 8) {
        Eight(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + x)),
              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x)),
              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x)), out + x * 4);
    }
    for (; x < width; ++x) {
        Pixel(y[x], u[x], v[x], out + x * 4);
    }
}
