// The planned correlation against the reference road through the two documented transforms
// and the combining step, and against the closed form of the circular cross-correlation.
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/CorrelationFft.h"
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/FourierTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// (t, x) pairs with t zero beyond `window`.
std::vector<double> PairInput(int n, int window, unsigned seed)
{
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> z(2 * n);
    for (int k = 0; k < n; ++k) {
        // Past the window no number is drawn for t, so the window also changes which x values
        // follow, not only where t ends.
        z[2 * k] = k < window ? dist(gen) : 0.0;
        z[2 * k + 1] = dist(gen);
    }
    return z;
}

// Works on its own copy of the pairs. One complex transform of t + i*x carries both real spectra,
// the loop separates and multiplies them, and the inverse leaves the correlation in the first n
// values.
std::vector<double> ReferenceCorrelation(std::vector<double> z)
{
    const int n = static_cast<int>(z.size()) / 2;
    std::vector<int> ip(64, 0);
    std::vector<double> w(n, 0.0);
    ComplexDftForward(2 * n, z.data(), ip.data(), w.data());
    // Bin 0 and bin n/2 are real for real rows, so there the real part belongs to t and the
    // imaginary part to x, and one product each is enough.
    const double p0 = z[0] * z[1];
    const double p1 = z[n] * z[n + 1];
    for (int k = 1; k < n / 2; ++k) {
        // For real rows, bin n-k mirrors bin k, which separates the two: a and b are twice the
        // real and imaginary parts of t's bin, c and d the same for x.
        const double a = z[2 * k] + z[2 * (n - k)];
        const double b = z[2 * k + 1] - z[2 * (n - k) + 1];
        const double c = z[2 * k + 1] + z[2 * (n - k) + 1];
        const double d = z[2 * (n - k)] - z[2 * k];
        // This is twice the conjugate of t's bin times x's bin. Writing in place is possible
        // because the loop stores only below index n and reads the mirrored bins above it.
        z[2 * k] = 0.5 * (a * c + b * d);
        z[2 * k + 1] = 0.5 * (a * d - b * c);
    }
    // The real inverse takes bin 0 in the first place and bin n/2 in the second. Both products
    // were formed earlier because these writes destroy their factors.
    z[0] = p0;
    z[1] = p1;
    RealDftInverse(n, z.data(), ip.data(), w.data());
    z.resize(n);
    return z;
}

// The number of pairs, the length of the template that is not zero, and how many lags to compare;
// lags may not exceed points.
struct SizeCase {
    int points;
    int window;
    int lags;
};

TEST(CorrelationFft, MatchesTheReferenceTransforms)
{
    const SizeCase cases[] = {
        {1024, 800, 448}, {512, 400, 224}, {256, 200, 112}, {1024, 800, 1024}, {512, 400, 512},
        {256, 200, 256},  {16, 10, 16},    {32, 20, 32},
    };
    for (const SizeCase& c : cases) {
        CorrelationFft fft;
        ASSERT_TRUE(fft.Init(c.points, c.lags));
        for (unsigned round = 0; round < 3; ++round) {
            std::vector<double> z = PairInput(c.points, c.window, 100 * round + c.points);
            const std::vector<double> want = ReferenceCorrelation(z);
            const double* got = fft.Correlate(z.data());
            // The tolerance grows with the size: about 1e-6 for 1024 points and 1.6e-8 for 16.
            for (int m = 0; m < c.lags; ++m) {
                ASSERT_NEAR(got[m], want[m], 1e-9 * c.points) << c.points << " lag " << m;
            }
        }
    }
}

// The AVX passes must not change a single bit: the stretch's choice of lag, and so its output,
// would differ between machines. Lag counts cover the last pass's cut at every place: whole
// pairs, an odd index left over, and the second half's outputs wanted or not.
TEST(CorrelationFft, WidePassesGiveTheSameBits)
{
    if (!CorrelationFft::WideVectorsAvailable()) {
        GTEST_SKIP() << "this processor has no AVX";
    }
    for (int points : {16, 32, 64, 128, 256, 512, 1024, 2048}) {
        for (int lags : {1, 2, 3, 7, 445, 447, 448, 513, 515, 1024, 2048}) {
            // A correlation has only as many lags as points, so 16 points run with 1, 2, 3 and 7
            // lags only.
            if (lags > points) {
                continue;
            }
            CorrelationFft narrow;
            CorrelationFft wide;
            ASSERT_TRUE(narrow.Init(points, lags));
            ASSERT_TRUE(wide.Init(points, lags));
            EXPECT_FALSE(narrow.UseWideVectors(false));
            // The answer tells which road is in use. Without this check, two narrow runs could be
            // compared and pass.
            ASSERT_TRUE(wide.UseWideVectors(true));
            for (unsigned round = 0; round < 2; ++round) {
                std::vector<double> a =
                    PairInput(points, points * 3 / 4, 7 * round + points + lags);
                std::vector<double> b = a;
                const double* want = narrow.Correlate(a.data());
                const double* got = wide.Correlate(b.data());
                // Comparing bytes also tells 0.0 from -0.0, which == would take as equal.
                EXPECT_EQ(std::memcmp(want, got, sizeof(double) * lags), 0)
                    << points << " points, " << lags << " lags";
            }
        }
    }
}

// The rows handed apart give the pairs' result exactly, on both roads; the template's length
// takes every form the first pass meets (none, odd, ending inside a quarter, whole).
TEST(CorrelationFft, RowsApartGiveThePairsResult)
{
    for (int points : {16, 32, 256, 512, 1024}) {
        // For 1024 points these are 0, 1, 7, 257, 800, 1023 and 1024.
        for (int window : {0, 1, 7, points / 4 + 1, points * 25 / 32, points - 1, points}) {
            std::vector<double> z = PairInput(points, window, 31 * points + window);
            // Holds the window alone, without the zeros after it. At window 0 the vector is empty
            // and its data pointer may be null.
            std::vector<double> t(window);
            std::vector<double> x(points);
            for (int k = 0; k < points; ++k) {
                if (k < window) {
                    t[k] = z[2 * k];
                }
                x[k] = z[2 * k + 1];
            }
            CorrelationFft pairsFft;
            ASSERT_TRUE(pairsFft.Init(points, points));
            EXPECT_FALSE(pairsFft.UseWideVectors(false));
            // Kept to show that the call with separate rows leaves x as it was, which also lets
            // both roads use the same x.
            const std::vector<double> before = x;
            const double* want = pairsFft.Correlate(z.data());
            for (bool wide : {false, true}) {
                CorrelationFft rowsFft;
                ASSERT_TRUE(rowsFft.Init(points, points));
                if (rowsFft.UseWideVectors(wide) != wide) {
                    continue;  // no AVX here
                }
                const double* got = rowsFft.Correlate(t.data(), window, x.data());
                EXPECT_EQ(std::memcmp(want, got, sizeof(double) * points), 0)
                    << points << " points, window " << window << (wide ? ", wide" : "");
                EXPECT_EQ(x, before);
            }
        }
    }
}

TEST(CorrelationFft, IsTheCircularCrossCorrelation)
{
    const int n = 1024;
    const int window = 800;
    std::vector<double> z = PairInput(n, window, 42);
    std::vector<double> t(n);
    std::vector<double> x(n);
    for (int k = 0; k < n; ++k) {
        t[k] = z[2 * k];
        x[k] = z[2 * k + 1];
    }
    double t0 = 0;
    double x0 = 0;
    double tHalf = 0;
    double xHalf = 0;
    for (int k = 0; k < n; ++k) {
        t0 += t[k];
        x0 += x[k];
        // Alternating signs give the bin at n/2, as the plain sums give bin 0.
        tHalf += (k % 2 ? -1 : 1) * t[k];
        xHalf += (k % 2 ? -1 : 1) * x[k];
    }
    CorrelationFft fft;
    ASSERT_TRUE(fft.Init(n, 448));
    const double* got = fft.Correlate(z.data());
    for (int m = 0; m < 448; ++m) {
        double sum = 0;
        for (int j = 0; j < window; ++j) {
            // The index wraps round: j = 799 at lag 447 gives 1246, which reads x[222].
            sum += t[j] * x[(j + m) % n];
        }
        // The inverse is not scaled, hence the factor n. It also takes bins 0 and n/2 at half
        // weight, so half of their two products is subtracted; the second changes sign with each
        // lag.
        const double want = n * sum - (t0 * x0 + (m % 2 ? -1 : 1) * tHalf * xHalf) / 2;
        ASSERT_NEAR(got[m], want, 1e-8 * n) << m;
    }
}

}  // namespace
