// The time-stretch's cross-correlation of a template against its history buffer, computed as
// the forward complex transform of (template, buffer) pairs, the packed product spectrum and
// the inverse real transform. Same result as running FourierTransform's two routines and the
// combining step between them, but planned once: decimation in frequency forward and in time
// backward, so neither transform needs a bit-reversal pass, with per-pass twiddle tables.
#pragma once

#include <vector>

class CorrelationFft {
public:
    CorrelationFft() = default;
    ~CorrelationFft();
    CorrelationFft(const CorrelationFft&) = delete;
    CorrelationFft& operator=(const CorrelationFft&) = delete;

    // points: N, a power of two >= 16; lags: how many leading correlation values are needed
    // (1 .. N). False when memory ran out.
    [[nodiscard]] bool Init(int points, int lags);
    void Release();

    // work: 2N doubles, pair k = (t[k], x[k]) with t zero beyond the template. Overwritten.
    // Returns c[0 .. lags-1], c[m] = N * sum_j t[j] x[(j+m) mod N] - (T0 X0 + (-1)^m T_{N/2}
    // X_{N/2}) / 2; valid until the next call.
    const double* Correlate(double* work);
    // The same from the two rows apart: t holds tLen template values (0 <= tLen <= N, zero
    // beyond), x holds N values; neither is changed. The pairs are made inside, by the wide
    // passes as their first pass reads them.
    const double* Correlate(const double* t, int tLen, const double* x);

    // The transforms run four doubles wide where the processor has AVX (chosen at Init); the
    // results are the same either way. Off turns the two-wide passes back on; on is taken only
    // where the processor has it. Returns whether the wide passes are now used.
    bool UseWideVectors(bool on);
    static bool WideVectorsAvailable();

private:
    void Forward(double* work) const;
    void Fold(const double* work);
    void Inverse();

    struct Twiddle {
        double re[2];  // (c, c)
        double im[2];  // (-s, s)
    };

    int points = 0;            // N
    int half = 0;              // M = N/2, the inverse real transform's complex length
    int lags = 0;
    std::vector<Twiddle> forwardTw;  // per radix-4 forward pass: w^j, w^2j, w^3j per index
    std::vector<Twiddle> inverseTw;  // the same per radix-4 inverse pass, then the last
                                     // radix-2 pass when log2(M) is odd
    std::vector<Twiddle> unpackTw;   // exp(2*pi*i*k/N), k < M/2: real-transform unpacking
    std::vector<int> pairIndex;      // per k <= M/2: 6 positions in bit-reversed storage
    std::vector<double> scratch;     // 2M doubles: the inverse transform's data
    std::vector<double> pairs;       // 2N doubles: the forward transform's data when the
                                     // rows come apart
    // The same twiddles for the wide passes, neighbouring indices side by side; empty where
    // the processor has no AVX.
    std::vector<double> forwardWide;
    std::vector<double> inverseWide;
    std::vector<double> unpackWide;
    bool wide = false;
};
