// The AVX passes of the correlation transforms. One register holds two complex values (re, im,
// re, im); the butterflies of neighbouring indices j and j+1 share their instructions, with
// the twiddles of both laid side by side in the wide tables. Every value goes through the same
// multiplications and additions as in the two-wide passes (no fused multiply-add), so the
// results are bit for bit the same.
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/CorrelationFftAvx.h"

#include <immintrin.h>

namespace {

inline __m256d Load(const double* p)
{
    return _mm256_loadu_pd(p);
}

inline void Store(double* p, __m256d v)
{
    _mm256_storeu_pd(p, v);
}

// a * w for two complex values, w given as (c, c, c', c') and (-s, s, -s', s').
inline __m256d Mul(__m256d a, const double* re, const double* im)
{
    const __m256d swapped = _mm256_permute_pd(a, 0x5);
    return _mm256_add_pd(_mm256_mul_pd(a, _mm256_loadu_pd(re)),
                         _mm256_mul_pd(swapped, _mm256_loadu_pd(im)));
}

inline __m256d TimesI(__m256d a)
{
    const __m256d swapped = _mm256_permute_pd(a, 0x5);
    return _mm256_xor_pd(swapped, _mm256_set_pd(0.0, -0.0, 0.0, -0.0));
}

// Low complex values of a and b, and their high ones.
inline __m256d Lows(__m256d a, __m256d b)
{
    return _mm256_permute2f128_pd(a, b, 0x20);
}

inline __m256d Highs(__m256d a, __m256d b)
{
    return _mm256_permute2f128_pd(a, b, 0x31);
}

}  // namespace

namespace correlation_avx {

int ForwardTableSize(int n)
{
    int size = 0;
    for (int q = n / 4; q >= 2; q /= 4) {
        size += q / 2 * 24;
    }
    return size;
}

int InverseTableSize(int n)
{
    const int m = n / 2;
    int size = 0;
    int h = 4;
    for (; 4 * h <= m; h *= 4) {
        size += h / 2 * 24;
    }
    if (2 * h == m) {
        size += h / 2 * 8;
    }
    return size;
}

void Forward(double* work, int n, const double* tw)
{
    int q = n / 4;
    for (; q >= 2; q /= 4) {
        for (int j = 0; j < q; j += 2, tw += 24) {
            for (int b = 0; b < n; b += 4 * q) {
                double* p0 = work + 2 * (b + j);
                double* p1 = p0 + 2 * q;
                double* p2 = p1 + 2 * q;
                double* p3 = p2 + 2 * q;
                const __m256d a0 = Load(p0);
                const __m256d a1 = Load(p1);
                const __m256d a2 = Load(p2);
                const __m256d a3 = Load(p3);
                const __m256d s0 = _mm256_add_pd(a0, a2);
                const __m256d s1 = _mm256_add_pd(a1, a3);
                const __m256d d0 = _mm256_sub_pd(a0, a2);
                const __m256d d1 = TimesI(_mm256_sub_pd(a1, a3));
                Store(p0, _mm256_add_pd(s0, s1));
                Store(p1, Mul(_mm256_sub_pd(s0, s1), tw + 8, tw + 12));
                Store(p2, Mul(_mm256_add_pd(d0, d1), tw, tw + 4));
                Store(p3, Mul(_mm256_sub_pd(d0, d1), tw + 16, tw + 20));
            }
        }
    }
    if (q == 1) {
        // Four-point butterflies on neighbours: (a0, a1) and (a2, a3) in two registers.
        for (int b = 0; b < n; b += 4) {
            double* p = work + 2 * b;
            const __m256d x = Load(p);
            const __m256d y = Load(p + 4);
            const __m256d s = _mm256_add_pd(x, y);  // s0, s1
            const __m256d d = _mm256_sub_pd(x, y);  // s2, a1 - a3
            const __m256d dm = _mm256_blend_pd(d, TimesI(d), 0xC);  // s2, s3
            const __m256d lo = Lows(s, dm);                          // s0, s2
            const __m256d hi = Highs(s, dm);                         // s1, s3
            const __m256d sum = _mm256_add_pd(lo, hi);
            const __m256d dif = _mm256_sub_pd(lo, hi);
            Store(p, Lows(sum, dif));
            Store(p + 4, Highs(sum, dif));
        }
    } else {
        for (int b = 0; b < n; b += 4) {
            double* p = work + 2 * b;
            const __m256d x = Load(p);
            const __m256d y = Load(p + 4);
            const __m256d lo = Lows(x, y);
            const __m256d hi = Highs(x, y);
            const __m256d sum = _mm256_add_pd(lo, hi);
            const __m256d dif = _mm256_sub_pd(lo, hi);
            Store(p, Lows(sum, dif));
            Store(p + 4, Highs(sum, dif));
        }
    }
}

void Inverse(double* z, int m, int need, const double* tw)
{
    // Spans 1 and 2 together: their twiddles are 1 and i.
    for (int b = 0; b < m; b += 4) {
        double* p = z + 2 * b;
        const __m256d x = Load(p);
        const __m256d y = Load(p + 4);
        const __m256d lo = Lows(x, y);   // x0, x2
        const __m256d hi = Highs(x, y);  // x1, x3
        const __m256d sum = _mm256_add_pd(lo, hi);                     // b0, b2
        const __m256d dif = _mm256_sub_pd(lo, hi);                     // b1, x2 - x3
        const __m256d difI = _mm256_blend_pd(dif, TimesI(dif), 0xC);  // b1, b3
        const __m256d l = Lows(sum, difI);                             // b0, b1
        const __m256d h = Highs(sum, difI);                            // b2, b3
        Store(p, _mm256_add_pd(l, h));
        Store(p + 4, _mm256_sub_pd(l, h));
    }
    int h = 4;
    for (; 4 * h <= m; h *= 4) {
        for (int j = 0; j < h; j += 2, tw += 24) {
            for (int b = 0; b < m; b += 4 * h) {
                double* p0 = z + 2 * (b + j);
                double* p1 = p0 + 2 * h;
                double* p2 = p1 + 2 * h;
                double* p3 = p2 + 2 * h;
                const __m256d a0 = Load(p0);
                const __m256d u1 = Mul(Load(p1), tw + 8, tw + 12);
                const __m256d u2 = Mul(Load(p2), tw, tw + 4);
                const __m256d u3 = Mul(Load(p3), tw + 16, tw + 20);
                const __m256d s0 = _mm256_add_pd(a0, u1);
                const __m256d s1 = _mm256_sub_pd(a0, u1);
                const __m256d s2 = _mm256_add_pd(u2, u3);
                const __m256d d2 = TimesI(_mm256_sub_pd(u2, u3));
                Store(p0, _mm256_add_pd(s0, s2));
                Store(p2, _mm256_sub_pd(s0, s2));
                Store(p1, _mm256_add_pd(s1, d2));
                Store(p3, _mm256_sub_pd(s1, d2));
            }
        }
    }
    if (2 * h == m) {
        // Last radix-2 pass: only the outputs that hold the wanted lags are computed.
        const int limit = h < need ? h : need;
        for (int j = 0; j < limit; j += 2, tw += 8) {
            double* p0 = z + 2 * j;
            double* p1 = p0 + 2 * h;
            if (j + 1 == limit) {
                // One index left: the low halves alone.
                const __m128d u = _mm_loadu_pd(p0);
                const __m128d a = _mm_loadu_pd(p1);
                const __m128d swapped = _mm_shuffle_pd(a, a, 1);
                const __m128d v = _mm_add_pd(_mm_mul_pd(a, _mm_loadu_pd(tw)),
                                             _mm_mul_pd(swapped, _mm_loadu_pd(tw + 4)));
                _mm_storeu_pd(p0, _mm_add_pd(u, v));
                if (j + h < need) {
                    _mm_storeu_pd(p1, _mm_sub_pd(u, v));
                }
                break;
            }
            const __m256d u = Load(p0);
            const __m256d v = Mul(Load(p1), tw, tw + 4);
            Store(p0, _mm256_add_pd(u, v));
            if (j + 1 + h < need) {
                Store(p1, _mm256_sub_pd(u, v));
            } else if (j + h < need) {
                _mm_storeu_pd(p1, _mm256_castpd256_pd128(_mm256_sub_pd(u, v)));
            }
        }
    }
}

}  // namespace correlation_avx
