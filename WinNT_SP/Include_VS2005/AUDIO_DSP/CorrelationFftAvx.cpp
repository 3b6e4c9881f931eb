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

// The pairs (t[e], x[e]) and (t[e+1], x[e+1]), t zero from tLen on.
inline __m256d LoadPairs(const double* t, int tLen, const double* x, int e)
{
    __m128d tv;
    if (e + 2 <= tLen) {
        tv = _mm_loadu_pd(t + e);
    } else if (e + 1 == tLen) {
        tv = _mm_set_pd(0.0, t[e]);
    } else {
        tv = _mm_setzero_pd();
    }
    const __m128d xv = _mm_loadu_pd(x + e);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpacklo_pd(tv, xv)),
                                _mm_unpackhi_pd(tv, xv), 1);
}

// One radix-4 decimation-in-frequency butterfly pair; outputs in bit-reversed slot order.
inline void ForwardButterfly(__m256d a0, __m256d a1, __m256d a2, __m256d a3, double* p0,
                             double* p1, double* p2, double* p3, const double* tw)
{
    const __m256d s0 = _mm256_add_pd(a0, a2);
    const __m256d s1 = _mm256_add_pd(a1, a3);
    const __m256d d0 = _mm256_sub_pd(a0, a2);
    const __m256d d1 = TimesI(_mm256_sub_pd(a1, a3));
    Store(p0, _mm256_add_pd(s0, s1));
    Store(p1, Mul(_mm256_sub_pd(s0, s1), tw + 8, tw + 12));
    Store(p2, Mul(_mm256_add_pd(d0, d1), tw, tw + 4));
    Store(p3, Mul(_mm256_sub_pd(d0, d1), tw + 16, tw + 20));
}

// The passes from quarter span q down, in place; the last is radix 2 when q reaches 0.
void ForwardFrom(double* work, int n, int q, const double* tw)
{
    for (; q >= 2; q /= 4) {
        for (int j = 0; j < q; j += 2, tw += 24) {
            for (int b = 0; b < n; b += 4 * q) {
                double* p0 = work + 2 * (b + j);
                double* p1 = p0 + 2 * q;
                double* p2 = p1 + 2 * q;
                double* p3 = p2 + 2 * q;
                ForwardButterfly(Load(p0), Load(p1), Load(p2), Load(p3), p0, p1, p2, p3, tw);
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
    ForwardFrom(work, n, n / 4, tw);
}

void Forward(const double* t, int tLen, const double* x, double* work, int n, const double* tw)
{
    // The first pass (one block of span n) reads the rows and writes the pairs.
    const int q = n / 4;
    for (int j = 0; j < q; j += 2, tw += 24) {
        double* p0 = work + 2 * j;
        ForwardButterfly(LoadPairs(t, tLen, x, j), LoadPairs(t, tLen, x, j + q),
                         LoadPairs(t, tLen, x, j + 2 * q), LoadPairs(t, tLen, x, j + 3 * q), p0,
                         p0 + 2 * q, p0 + 4 * q, p0 + 6 * q, tw);
    }
    ForwardFrom(work, n, q / 4, tw);
}

int UnpackTableSize(int n)
{
    return (n / 4 - 1) / 4 * 8;
}

int Fold(const double* work, double* scratch, int m, const int* pairIndex, const double* table)
{
    const __m256d halfv = _mm256_set1_pd(0.5);
    // Z at the positions of k (low half) and k+1 (high half).
    auto load2 = [work](int a, int b) {
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(work + 2 * a)),
                                    _mm_loadu_pd(work + 2 * b), 1);
    };
    // Products of bins k, M-k | k+1, M-k-1: real parts and negated imaginary parts, each
    // value by the operations of the two-wide form.
    auto products = [&](const int* i0, const int* i1, __m256d& re, __m256d& imNeg) {
        const __m256d zk = load2(i0[0], i1[0]);
        const __m256d zn = load2(i0[1], i1[1]);
        const __m256d zm = load2(i0[2], i1[2]);
        const __m256d zmn = load2(i0[3], i1[3]);
        const __m256d sumK = _mm256_add_pd(zk, zn);
        const __m256d difK = _mm256_sub_pd(zk, zn);
        const __m256d sumM = _mm256_add_pd(zm, zmn);
        const __m256d difM = _mm256_sub_pd(zm, zmn);
        const __m256d sx = _mm256_unpacklo_pd(sumK, sumM);
        const __m256d sy = _mm256_unpackhi_pd(sumK, sumM);
        const __m256d dx = _mm256_unpacklo_pd(difK, difM);
        const __m256d dy = _mm256_unpackhi_pd(difK, difM);
        re = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(sx, sy), _mm256_mul_pd(dx, dy)), halfv);
        imNeg = _mm256_mul_pd(
            _mm256_add_pd(_mm256_mul_pd(sx, dx), _mm256_mul_pd(sy, dy)), halfv);
    };
    auto store2 = [scratch](int a, int b, __m256d v) {
        _mm_storeu_pd(scratch + 2 * a, _mm256_castpd256_pd128(v));
        _mm_storeu_pd(scratch + 2 * b, _mm256_extractf128_pd(v, 1));
    };
    // Lanes (k, k+2 | k+1, k+3): the order the in-lane unpacking leaves.
    int k = 1;
    for (; k + 3 < m / 2; k += 4, table += 8) {
        const int* i0 = pairIndex + 6 * k;
        const int* i1 = i0 + 6;
        const int* i2 = i1 + 6;
        const int* i3 = i2 + 6;
        __m256d re01;
        __m256d in01;
        __m256d re23;
        __m256d in23;
        products(i0, i1, re01, in01);
        products(i2, i3, re23, in23);
        const __m256d rk = _mm256_unpacklo_pd(re01, re23);  // k, k+2 | k+1, k+3
        const __m256d rm = _mm256_unpackhi_pd(re01, re23);
        const __m256d nk = _mm256_unpacklo_pd(in01, in23);
        const __m256d nm = _mm256_unpackhi_pd(in01, in23);
        const __m256d c = _mm256_loadu_pd(table);
        const __m256d sn = _mm256_loadu_pd(table + 4);
        const __m256d sr = _mm256_add_pd(rk, rm);
        const __m256d si = _mm256_sub_pd(nk, nm);
        const __m256d dr = _mm256_sub_pd(rk, rm);
        const __m256d di = _mm256_add_pd(nk, nm);
        const __m256d ur = _mm256_sub_pd(_mm256_mul_pd(c, dr), _mm256_mul_pd(sn, di));
        const __m256d ui = _mm256_add_pd(_mm256_mul_pd(c, di), _mm256_mul_pd(sn, dr));
        const __m256d lowRe = _mm256_mul_pd(halfv, _mm256_sub_pd(sr, ui));
        const __m256d lowIm = _mm256_mul_pd(halfv, _mm256_add_pd(si, ur));
        const __m256d highRe = _mm256_mul_pd(halfv, _mm256_add_pd(sr, ui));
        const __m256d highIm = _mm256_mul_pd(halfv, _mm256_sub_pd(ur, si));
        // unpacklo gives (re, im) of k | k+1, unpackhi of k+2 | k+3.
        store2(i0[4], i1[4], _mm256_unpacklo_pd(lowRe, lowIm));
        store2(i2[4], i3[4], _mm256_unpackhi_pd(lowRe, lowIm));
        store2(i0[5], i1[5], _mm256_unpacklo_pd(highRe, highIm));
        store2(i2[5], i3[5], _mm256_unpackhi_pd(highRe, highIm));
    }
    return k;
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
