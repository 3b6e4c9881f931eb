// Planned correlation transforms. Forward: radix-4 decimation in frequency with its outputs in
// bit-reversed slot order (natural order in, bit-reversed out). The product spectrum and the
// real transform's unpacking read and write through index tables, so the inverse, a radix-4
// decimation in time, starts from bit-reversed order and ends natural.
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/CorrelationFft.h"

#include "WinNT_SP/Include_VS2005/AUDIO_DSP/CorrelationFftAvx.h"

#include <emmintrin.h>

#include <cmath>
#include <new>

namespace {

// Correlates a real sequence t with a real window x through one complex transform of the pairs t +
// ix. Init plans a length: twiddles in the order the passes read them, bit-reversed positions and,
// where the processor has AVX, wide copies of the tables. Correlate then runs the forward
// transform, Fold, which separates the two spectra, multiplies them and packs the product into
// half as many complex values, and the inverse, which leaves lag l in scratch[l]. Each run
// overwrites scratch, so one object serves one correlation at a time.
constexpr double kTwoPi = 6.283185307179586476925286766559;

inline __m128d Load(const double* p)
{
    return _mm_loadu_pd(p);
}

inline void Store(double* p, __m128d v)
{
    _mm_storeu_pd(p, v);
}

// Complex product a(c + is) with re = (c, c) and im = (-s, s): (x, y) gives (xc - ys, yc + xs).
// The sign already sits in the table, so nothing is negated here. For a = (1, 2) and a quarter
// turn, c = 0 and s = 1, the result is (-2, 1).
inline __m128d Mul(__m128d a, const double* re, const double* im)
{
    const __m128d swapped = _mm_shuffle_pd(a, a, 1);
    return _mm_add_pd(_mm_mul_pd(a, _mm_loadu_pd(re)), _mm_mul_pd(swapped, _mm_loadu_pd(im)));
}

// (x, y) becomes (-y, x). _mm_set_pd lists the high lane first, so the -0.0 flips the sign of the
// low lane, the real part.
inline __m128d TimesI(__m128d a)
{
    const __m128d swapped = _mm_shuffle_pd(a, a, 1);
    return _mm_xor_pd(swapped, _mm_set_pd(0.0, -0.0));
}

// The width matters: 6 becomes 3 in three bits (110 to 011) but stays 6 in four (0110).
int ReverseBits(int value, int bits)
{
    int r = 0;
    for (int i = 0; i < bits; ++i) {
        r = (r << 1) | ((value >> i) & 1);
    }
    return r;
}

// Rounds up, so it is exact only for a power of two, which the planned lengths must be.
int Log2(int n)
{
    int bits = 0;
    while ((1 << bits) < n) {
        ++bits;
    }
    return bits;
}

// Lays `count` twiddles of each of indices j and j+1 side by side, as the wide passes read
// them: per pair and twiddle, (c, c, c', c') then (-s, s, -s', s'). src holds the twiddles
// `count` per index; returns the end of what was written.
template <typename Twiddle>
double* WidenPairs(const Twiddle* src, int indices, int count, double* out)
{
    // indices must be even, since each step reads two of them; the callers pass powers of two from
    // 2 up. For indices = 4 and count = 3 this writes 2 x 3 x 8 = 48 doubles.
    for (int j = 0; j < indices; j += 2) {
        const Twiddle* a = src + count * j;
        const Twiddle* b = a + count;
        for (int w = 0; w < count; ++w) {
            *out++ = a[w].re[0];
            *out++ = a[w].re[1];
            *out++ = b[w].re[0];
            *out++ = b[w].re[1];
            *out++ = a[w].im[0];
            *out++ = a[w].im[1];
            *out++ = b[w].im[0];
            *out++ = b[w].im[1];
        }
    }
    return out;
}

}  // namespace

bool CorrelationFft::WideVectorsAvailable()
{
    // Asked here, in a file built without AVX: the answer must not itself need it.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}

bool CorrelationFft::UseWideVectors(bool on)
{
    // The wide passes cannot run without their tables, so the result tells what is really in use,
    // not what was asked. A later Init chooses anew.
    wide = on && !forwardWide.empty();
    return wide;
}

CorrelationFft::~CorrelationFft()
{
    Release();
}

// Swapping with an empty vector gives the memory back, which clear() need not do. The empty
// forwardWide also keeps UseWideVectors from turning the wide passes on.
void CorrelationFft::Release()
{
    std::vector<Twiddle>().swap(forwardTw);
    std::vector<Twiddle>().swap(inverseTw);
    std::vector<Twiddle>().swap(unpackTw);
    std::vector<int>().swap(pairIndex);
    std::vector<double>().swap(scratch);
    std::vector<double>().swap(pairs);
    std::vector<double>().swap(forwardWide);
    std::vector<double>().swap(inverseWide);
    std::vector<double>().swap(unpackWide);
    wide = false;
    points = half = lags = 0;
}

// n must be a power of two and at least 8, because the inverse's first pass takes the n / 2 values
// in groups of four. After FALSE the object is empty and cannot correlate. lagCount does not
// change the tables; it limits the work of the inverse's last pass.
bool CorrelationFft::Init(int n, int lagCount)
{
    Release();
    points = n;
    half = n / 2;
    lags = lagCount;
    try {
        // 3n entries are an upper bound. For n = 64 the forward passes with q = 16 and 4 take 3 x
        // 20 = 60 twiddles, the inverse 3 x 4 + 16 = 28.
        forwardTw.assign(static_cast<size_t>(3 * n), Twiddle{});
        inverseTw.assign(static_cast<size_t>(3 * n), Twiddle{});
        unpackTw.assign(static_cast<size_t>(half / 2 + 1), Twiddle{});
        pairIndex.assign(static_cast<size_t>(6 * (half / 2 + 1)), 0);
        scratch.assign(static_cast<size_t>(2 * half), 0.0);
        pairs.assign(static_cast<size_t>(2 * n), 0.0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    // Both directions turn by positive angles; Fold makes up for it by unpacking the conjugate of
    // the product.
    auto set = [](Twiddle& t, double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        t.re[0] = t.re[1] = c;
        t.im[0] = -s;
        t.im[1] = s;
    };
    Twiddle* tw = forwardTw.data();
    // Same passes and same order as in Forward, which reads this table with one running pointer. A
    // change to either loop must be made in both, and in the wide copy below.
    for (int q = n / 4; q >= 2; q /= 4) {
        for (int j = 0; j < q; ++j) {
            set(*tw++, kTwoPi * j / (4 * q));
            set(*tw++, kTwoPi * 2 * j / (4 * q));
            set(*tw++, kTwoPi * 3 * j / (4 * q));
        }
    }
    tw = inverseTw.data();
    int h = 4;
    for (; 4 * h <= half; h *= 4) {
        for (int j = 0; j < h; ++j) {
            set(*tw++, kTwoPi * j / (4 * h));
            set(*tw++, kTwoPi * 2 * j / (4 * h));
            set(*tw++, kTwoPi * 3 * j / (4 * h));
        }
    }
    // When half is an odd power of two, one radix-2 pass remains: half = 32 takes h = 4, then 16,
    // and ends here, while half = 64 leaves the loop at h = 64 with nothing to add.
    if (2 * h == half) {
        for (int j = 0; j < h; ++j) {
            set(*tw++, kTwoPi * j / (2 * h));
        }
    }
    for (int k = 0; k <= half / 2; ++k) {
        set(unpackTw[k], kTwoPi * k / n);
    }
    const int bitsN = Log2(n);
    const int bitsM = Log2(half);
    // Per k, with M = half: the slots of Z at k, N-k, M-k and M+k, then the slots of the
    // half-length input at k and M-k. For n = 32 and k = 1 these are 16, 31, 30, 17 and 8, 15.
    for (int k = 1; k < half / 2; ++k) {
        int* idx = pairIndex.data() + 6 * k;
        idx[0] = ReverseBits(k, bitsN);
        idx[1] = ReverseBits(n - k, bitsN);
        idx[2] = ReverseBits(half - k, bitsN);
        idx[3] = ReverseBits(half + k, bitsN);
        idx[4] = ReverseBits(k, bitsM);
        idx[5] = ReverseBits(half - k, bitsM);
    }
    // Bin M/2 is its own partner, so it is handled apart; its slots take the places of k = 0,
    // which the loop above leaves free.
    int* mid = pairIndex.data();
    mid[0] = ReverseBits(half / 2, bitsN);
    mid[1] = ReverseBits(n - half / 2, bitsN);
    mid[2] = ReverseBits(half / 2, bitsM);

    if (WideVectorsAvailable()) {
        try {
            forwardWide.assign(static_cast<size_t>(correlation_avx::ForwardTableSize(n)), 0.0);
            inverseWide.assign(static_cast<size_t>(correlation_avx::InverseTableSize(n)), 0.0);
            unpackWide.assign(static_cast<size_t>(correlation_avx::UnpackTableSize(n)), 0.0);
        } catch (const std::bad_alloc&) {
            // The two-wide passes need nothing more.
            std::vector<double>().swap(forwardWide);
            std::vector<double>().swap(inverseWide);
            std::vector<double>().swap(unpackWide);
            // wide is still false from Release, so the object is complete for the two-wide passes.
            return true;
        }
        // Eight doubles for each four k: the cosines, then the sines, in the lane order k, k+2,
        // k+1, k+3. The first group holds k = 1, 3, 2, 4.
        for (size_t g = 0; 8 * g < unpackWide.size(); ++g) {
            const int k = 1 + 4 * static_cast<int>(g);
            const int order[4] = {k, k + 2, k + 1, k + 3};
            for (int lane = 0; lane < 4; ++lane) {
                unpackWide[8 * g + lane] = unpackTw[order[lane]].re[0];
                unpackWide[8 * g + 4 + lane] = unpackTw[order[lane]].im[1];
            }
        }
        const Twiddle* src = forwardTw.data();
        double* out = forwardWide.data();
        for (int q = n / 4; q >= 2; q /= 4) {
            out = WidenPairs(src, q, 3, out);
            src += 3 * q;
        }
        src = inverseTw.data();
        out = inverseWide.data();
        int hw = 4;
        for (; 4 * hw <= half; hw *= 4) {
            out = WidenPairs(src, hw, 3, out);
            src += 3 * hw;
        }
        if (2 * hw == half) {
            WidenPairs(src, hw, 1, out);
        }
        wide = true;
    }
    return true;
}

// work holds `points` complex values, t in the real and x in the imaginary parts; it is
// transformed in place, so its contents are lost. The result lies in scratch and lasts until the
// next run, Init or Release.
const double* CorrelationFft::Correlate(double* work)
{
    if (wide) {
        correlation_avx::Forward(work, points, forwardWide.data());
        Fold(work);
        // Lags 2j and 2j + 1 share complex output j, so rounding up covers an odd count too: 7
        // lags need 4 outputs.
        correlation_avx::Inverse(scratch.data(), half, (lags + 1) / 2, inverseWide.data());
    } else {
        Forward(work);
        Fold(work);
        Inverse();
    }
    return scratch.data();
}

// x must hold `points` values and t tLen of them, at most `points`; t is extended with zeros. Lag
// l sets t[i] against x[i + l], with the index wrapping at `points`: for 1024 points and tLen =
// 300, lags 0 to 724 stay clear of the wrap, since 299 + 724 = 1023.
const double* CorrelationFft::Correlate(const double* t, int tLen, const double* x)
{
    double* z = pairs.data();
    // The wide transform takes t and x themselves and leaves the spectrum in z, so the pairing
    // loops below serve the two-wide path alone.
    if (wide) {
        correlation_avx::Forward(t, tLen, x, z, points, forwardWide.data());
        Fold(z);
        correlation_avx::Inverse(scratch.data(), half, (lags + 1) / 2, inverseWide.data());
        return scratch.data();
    }
    int k = 0;
    // (t0, t1) and (x0, x1) interleave into (t0, x0) and (t1, x1). An odd tLen leaves one pair to
    // the scalar loop.
    for (; k + 2 <= tLen; k += 2) {
        const __m128d tv = Load(t + k);
        const __m128d xv = Load(x + k);
        Store(z + 2 * k, _mm_unpacklo_pd(tv, xv));
        Store(z + 2 * k + 2, _mm_unpackhi_pd(tv, xv));
    }
    for (; k < tLen; ++k) {
        z[2 * k] = t[k];
        z[2 * k + 1] = x[k];
    }
    for (; k < points; ++k) {
        z[2 * k] = 0.0;
        z[2 * k + 1] = x[k];
    }
    return Correlate(z);
}

void CorrelationFft::Forward(double* work) const
{
    const int n = points;
    // Forward transform, decimation in frequency, radix 4 (radix 2 last when log2 N is odd).
    const Twiddle* tw = forwardTw.data();
    int q = n / 4;
    // Each pass splits blocks of 4q values into four transforms of length q. j is the outer loop,
    // so three twiddles serve all blocks before tw moves on. For n = 32 the passes are q = 8 and
    // 2; q then becomes 0, which leaves blocks of two.
    for (; q >= 2; q /= 4) {
        for (int j = 0; j < q; ++j, tw += 3) {
            const Twiddle& w1 = tw[0];
            const Twiddle& w2 = tw[1];
            const Twiddle& w3 = tw[2];
            for (int b = 0; b < n; b += 4 * q) {
                double* p0 = work + 2 * (b + j);
                double* p1 = p0 + 2 * q;
                double* p2 = p1 + 2 * q;
                double* p3 = p2 + 2 * q;
                const __m128d a0 = Load(p0);
                const __m128d a1 = Load(p1);
                const __m128d a2 = Load(p2);
                const __m128d a3 = Load(p3);
                const __m128d s0 = _mm_add_pd(a0, a2);
                const __m128d s1 = _mm_add_pd(a1, a3);
                const __m128d d0 = _mm_sub_pd(a0, a2);
                const __m128d d1 = TimesI(_mm_sub_pd(a1, a3));
                // Outputs in bit-reversed slot order: residues 0, 2, 1, 3.
                Store(p0, _mm_add_pd(s0, s1));
                Store(p1, Mul(_mm_sub_pd(s0, s1), w2.re, w2.im));
                Store(p2, Mul(_mm_add_pd(d0, d1), w1.re, w1.im));
                Store(p3, Mul(_mm_sub_pd(d0, d1), w3.re, w3.im));
            }
        }
    }
    // q ends at 1 when n is a power of four. The last butterflies have j = 0 alone, where each
    // twiddle is 1, so no products are needed.
    if (q == 1) {
        for (int b = 0; b < n; b += 4) {
            double* p = work + 2 * b;
            const __m128d a0 = Load(p);
            const __m128d a1 = Load(p + 2);
            const __m128d a2 = Load(p + 4);
            const __m128d a3 = Load(p + 6);
            const __m128d s0 = _mm_add_pd(a0, a2);
            const __m128d s1 = _mm_add_pd(a1, a3);
            const __m128d s2 = _mm_sub_pd(a0, a2);
            const __m128d s3 = TimesI(_mm_sub_pd(a1, a3));
            Store(p, _mm_add_pd(s0, s1));
            Store(p + 2, _mm_sub_pd(s0, s1));
            Store(p + 4, _mm_add_pd(s2, s3));
            Store(p + 6, _mm_sub_pd(s2, s3));
        }
    } else {
        for (int b = 0; b < n; b += 2) {
            double* p = work + 2 * b;
            const __m128d a0 = Load(p);
            const __m128d a1 = Load(p + 2);
            Store(p, _mm_add_pd(a0, a1));
            Store(p + 2, _mm_sub_pd(a0, a1));
        }
    }

}

void CorrelationFft::Fold(const double* work)
{
    // Product spectrum P[k] = 2 conj(T[k]) X[k] (T X at the ends) from the pair spectrum Z,
    // folded at once into the half-length complex input of the inverse real transform.
    const int m = half;
    // The spectra of real inputs are conjugate-symmetric, so bin k and its partner N-k separate
    // them: a and b are twice the real and imaginary parts of T[k], c and d twice those of X[k].
    auto product = [work](int posK, int posNk, double& re, double& im) {
        const double reK = work[2 * posK];
        const double imK = work[2 * posK + 1];
        const double reN = work[2 * posNk];
        const double imN = work[2 * posNk + 1];
        const double a = reK + reN;
        const double b = imK - imN;
        const double c = imK + imN;
        const double d = reN - reK;
        re = 0.5 * (a * c + b * d);
        im = 0.5 * (a * d - b * c);
    };
    {
        // Z[0] sits at 0 and Z[N/2] at 1 in bit-reversed order.
        const double p0 = work[0] * work[1];
        const double p1 = work[2] * work[3];
        scratch[0] = 0.5 * (p0 + p1);
        scratch[1] = 0.5 * (p0 - p1);
        double re;
        double im;
        // At M/2 the unpacking has cosine 0 and sine 1 and reduces to P itself, so the product is
        // stored as it is.
        product(pairIndex[0], pairIndex[1], re, im);
        scratch[2 * pairIndex[2]] = re;
        scratch[2 * pairIndex[2] + 1] = im;
    }
    const __m128d halfv = _mm_set1_pd(0.5);
    // The products of bins k and M-k side by side: lane 0 for k, lane 1 for M-k. With sum =
    // Z[k] + Z[N-k] = (A, C) and dif = Z[k] - Z[N-k] = (-D, B), P = 0.5 (AC + BD, AD - BC),
    // rounded exactly as the scalar form; the imaginary parts come negated.
    auto products = [work, halfv](const int* idx, __m128d& re, __m128d& imNeg) {
        const __m128d zk = Load(work + 2 * idx[0]);
        const __m128d zn = Load(work + 2 * idx[1]);
        const __m128d zm = Load(work + 2 * idx[2]);
        const __m128d zmn = Load(work + 2 * idx[3]);
        const __m128d sumK = _mm_add_pd(zk, zn);
        const __m128d difK = _mm_sub_pd(zk, zn);
        const __m128d sumM = _mm_add_pd(zm, zmn);
        const __m128d difM = _mm_sub_pd(zm, zmn);
        // Regrouped by part instead of by bin: sx and sy hold the real and the imaginary sums of
        // both bins, so each multiplication serves k and M-k together.
        const __m128d sx = _mm_unpacklo_pd(sumK, sumM);
        const __m128d sy = _mm_unpackhi_pd(sumK, sumM);
        const __m128d dx = _mm_unpacklo_pd(difK, difM);
        const __m128d dy = _mm_unpackhi_pd(difK, difM);
        re = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(sx, sy), _mm_mul_pd(dx, dy)), halfv);
        imNeg = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(sx, dx), _mm_mul_pd(sy, dy)), halfv);
    };
    // The wide version returns the k at which the loops below go on. Without it they begin at 1,
    // because bins 0 and M/2 are already done.
    int k = wide ? correlation_avx::Fold(work, scratch.data(), m, pairIndex.data(),
                                         unpackWide.data())
                 : 1;
    // Two k at a time: the unpacking's lanes hold k and k+1. Its terms are those of the
    // scalar form below with the negations moved (si = -imNeg[M-k] ... written as
    // imNeg[k] - imNeg[M-k]), which round the same.
    for (; k + 1 < m / 2; k += 2) {
        const int* idx = pairIndex.data() + 6 * k;
        const int* idx1 = idx + 6;
        __m128d re0;
        __m128d in0;
        __m128d re1;
        __m128d in1;
        products(idx, re0, in0);
        products(idx1, re1, in1);
        // The products come with lanes k and M-k; these unpacks turn them into lanes k and k+1, to
        // match the twiddles.
        const __m128d rk = _mm_unpacklo_pd(re0, re1);
        const __m128d rm = _mm_unpackhi_pd(re0, re1);
        const __m128d nk = _mm_unpacklo_pd(in0, in1);
        const __m128d nm = _mm_unpackhi_pd(in0, in1);
        const __m128d c = _mm_set_pd(unpackTw[k + 1].re[0], unpackTw[k].re[0]);
        const __m128d sn = _mm_set_pd(unpackTw[k + 1].im[1], unpackTw[k].im[1]);
        const __m128d sr = _mm_add_pd(rk, rm);
        const __m128d si = _mm_sub_pd(nk, nm);
        const __m128d dr = _mm_sub_pd(rk, rm);
        const __m128d di = _mm_add_pd(nk, nm);
        const __m128d ur = _mm_sub_pd(_mm_mul_pd(c, dr), _mm_mul_pd(sn, di));
        const __m128d ui = _mm_add_pd(_mm_mul_pd(c, di), _mm_mul_pd(sn, dr));
        // The twiddle of M-k has the negated cosine and the same sine as that of k, so both
        // outputs come from the same four terms with signs changed: low goes to slot k, high to
        // slot M-k.
        const __m128d lowRe = _mm_mul_pd(halfv, _mm_sub_pd(sr, ui));
        const __m128d lowIm = _mm_mul_pd(halfv, _mm_add_pd(si, ur));
        const __m128d highRe = _mm_mul_pd(halfv, _mm_add_pd(sr, ui));
        const __m128d highIm = _mm_mul_pd(halfv, _mm_sub_pd(ur, si));
        double* out = scratch.data();
        Store(out + 2 * idx[4], _mm_unpacklo_pd(lowRe, lowIm));
        Store(out + 2 * idx[5], _mm_unpacklo_pd(highRe, highIm));
        Store(out + 2 * idx1[4], _mm_unpackhi_pd(lowRe, lowIm));
        Store(out + 2 * idx1[5], _mm_unpackhi_pd(highRe, highIm));
    }
    // Takes what the pair loop leaves: for m = 8, starting at 1, that loop does k = 1 and 2, and
    // this one k = 3.
    for (; k < m / 2; ++k) {
        const int* idx = pairIndex.data() + 6 * k;
        __m128d re;
        __m128d imNeg;
        products(idx, re, imNeg);
        const double rk = _mm_cvtsd_f64(re);
        const double rm = _mm_cvtsd_f64(_mm_unpackhi_pd(re, re));
        const double ik = -_mm_cvtsd_f64(imNeg);
        const double im = -_mm_cvtsd_f64(_mm_unpackhi_pd(imNeg, imNeg));
        const double c = unpackTw[k].re[0];
        const double s = unpackTw[k].im[1];
        const double sr = rk + rm;
        // Here and in di the imaginary parts enter negated: this unpacks conj(P), because the
        // inverse turns in the same direction as the forward transform. With P itself the lags
        // would run backwards, t[i] against x[i - l].
        const double si = im - ik;
        const double dr = rk - rm;
        const double di = -ik - im;
        const double ur = c * dr - s * di;
        const double ui = c * di + s * dr;
        scratch[2 * idx[4]] = 0.5 * (sr - ui);
        scratch[2 * idx[4] + 1] = 0.5 * (si + ur);
        scratch[2 * idx[5]] = 0.5 * (sr + ui);
        scratch[2 * idx[5] + 1] = 0.5 * (ur - si);
    }
}

void CorrelationFft::Inverse()
{
    const int m = half;
    // Inverse, decimation in time from bit-reversed order; spans 1 and 2 need no twiddles.
    double* z = scratch.data();
    // Neighbouring slots hold residues that differ by two, so they are paired first. The results
    // are written in the order 0, 2, 1, 3 but land in natural order, as the passes below expect.
    for (int b = 0; b < m; b += 4) {
        double* p = z + 2 * b;
        const __m128d x0 = Load(p);
        const __m128d x1 = Load(p + 2);
        const __m128d x2 = Load(p + 4);
        const __m128d x3 = Load(p + 6);
        const __m128d b0 = _mm_add_pd(x0, x1);
        const __m128d b1 = _mm_sub_pd(x0, x1);
        const __m128d b2 = _mm_add_pd(x2, x3);
        const __m128d b3 = TimesI(_mm_sub_pd(x2, x3));
        Store(p, _mm_add_pd(b0, b2));
        Store(p + 4, _mm_sub_pd(b0, b2));
        Store(p + 2, _mm_add_pd(b1, b3));
        Store(p + 6, _mm_sub_pd(b1, b3));
    }
    const Twiddle* tw = inverseTw.data();
    int h = 4;
    // Each pass joins four transforms of length h into one of 4h, reading inverseTw in the order
    // in which Init wrote it; tw must arrive at the radix-2 twiddles when the loop ends.
    for (; 4 * h <= m; h *= 4) {
        for (int j = 0; j < h; ++j, tw += 3) {
            const Twiddle& w1 = tw[0];
            const Twiddle& w2 = tw[1];
            const Twiddle& w3 = tw[2];
            for (int b = 0; b < m; b += 4 * h) {
                double* p0 = z + 2 * (b + j);
                double* p1 = p0 + 2 * h;
                double* p2 = p1 + 2 * h;
                double* p3 = p2 + 2 * h;
                // Inputs in bit-reversed slot order: sub-transforms of residues 0, 2, 1, 3.
                const __m128d a0 = Load(p0);
                const __m128d u1 = Mul(Load(p1), w2.re, w2.im);
                const __m128d u2 = Mul(Load(p2), w1.re, w1.im);
                const __m128d u3 = Mul(Load(p3), w3.re, w3.im);
                const __m128d s0 = _mm_add_pd(a0, u1);
                const __m128d s1 = _mm_sub_pd(a0, u1);
                const __m128d s2 = _mm_add_pd(u2, u3);
                const __m128d d2 = TimesI(_mm_sub_pd(u2, u3));
                Store(p0, _mm_add_pd(s0, s2));
                Store(p2, _mm_sub_pd(s0, s2));
                Store(p1, _mm_add_pd(s1, d2));
                Store(p3, _mm_sub_pd(s1, d2));
            }
        }
    }
    // Runs when m is an odd power of two. For a power of four, the radix-4 loop has already
    // finished the whole transform and computed every output.
    if (2 * h == m) {
        // Last radix-2 pass: only the outputs that hold the wanted lags are computed.
        const int need = (lags + 1) / 2;
        for (int j = 0; j < h && j < need; ++j, ++tw) {
            double* p0 = z + 2 * j;
            double* p1 = p0 + 2 * h;
            const __m128d u = Load(p0);
            const __m128d v = Mul(Load(p1), tw->re, tw->im);
            Store(p0, _mm_add_pd(u, v));
            // For m = 32, h = 16 and 41 lags, need is 21: j = 0 to 4 store both outputs, j = 5 to
            // 15 only the first. What lies beyond the wanted lags is left from the pass before and
            // must not be read as a result.
            if (j + h < need) {
                Store(p1, _mm_sub_pd(u, v));
            }
        }
    }
}
