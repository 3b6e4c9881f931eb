// The time-stretch block step: history shift, start-up, correlation search by FFT and the
// cross-faded output. All arithmetic is in doubles; samples enter and leave as floats.
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/SndSpeedAlg.h"

#include "WinNT_SP/Include_VS2005/AUDIO_DSP/CorrelationFft.h"
#include "WinNT_SP/Include_VS2005/AUDIO_DSP/FourierTransform.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Sizes per sample-rate row. N = W + S: the correlation is circular over N, so lags above S
// let the template's end meet the buffer's start; kept because the results depend on it.
struct SizeRow {
    int fftSize;
    int windowLen;
    int searchHalf;
};

// The bounds are exclusive, so 22050 Hz takes the middle row and 11025 Hz the smallest one. Each
// row must keep N = W + S, as in 800 + 224 = 1024.
SizeRow RowForRate(int rate)
{
    if (rate > 22050) {
        return {1024, 800, 224};
    }
    if (rate > 11025) {
        return {512, 400, 112};
    }
    return {256, 200, 56};
}

// History array length in multiples of B: larger means fewer compactions, more memory.
constexpr int kHistoryBlocks = 8;

// Also the mark for "no usable value": SearchBestLag compares against it after the scan.
constexpr double kMostNegative = -1.79769e308;

template <typename T>
void FreeArray(std::vector<T>& v)
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<T>().swap(v);
}

}  // namespace

SndSpeedAlg::~SndSpeedAlg()
{
    Release();
}

void SndSpeedAlg::Release()
{
    FreeArray(history);
    FreeArray(tail);
    FreeArray(ramp);
    FreeArray(templ);
    correlator.Release();
    historyCap = 0;
    historyPos = 0;
}

// Releases first, so a repeated call starts clean and a refused channel count leaves no buffers
// behind. SetSpeed needs the sizes and the channel count set above it, and Reset needs the keepLen
// that SetSpeed derives, so this order matters.
bool SndSpeedAlg::Init(int rate, int channelCount, double newSpeed)
{
    Release();
    if (channelCount < 1 || channelCount > 2) {
        return false;
    }
    channels = channelCount;
    const SizeRow row = RowForRate(rate);
    fftSize = row.fftSize;
    windowLen = row.windowLen;
    overlapLen = windowLen / 2;
    searchHalf = row.searchHalf;
    searchLen = 2 * searchHalf;
    // Covers the furthest read of a search step: from lag 2S-1, L frames are output and the W = 2L
    // after them become the template, ending before 2S-1 + 3L. For the top row B = 448 + 1200 =
    // 1648.
    bufferLen = searchLen + 3 * overlapLen;
    outBlockValues = overlapLen * channels;

    historyCap = kHistoryBlocks * bufferLen;
    try {
        history.assign(static_cast<size_t>(historyCap), 0.0);
        tail.assign(static_cast<size_t>(overlapLen), 0.0);
        ramp.assign(static_cast<size_t>(overlapLen), 0.0);
        templ.assign(static_cast<size_t>(windowLen), 0.0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    if (!correlator.Init(fftSize, searchLen)) {
        Release();
        return false;
    }
    const double twoPi = 8.0 * std::atan(1.0);
    for (int i = 0; i < overlapLen; ++i) {
        // Rises from 0 to almost 1; read backwards as ramp[L-1-j] it gives the matching fade-out,
        // and the two add up to about 1.
        ramp[i] = 0.5 - 0.5 * std::cos(twoPi * i / (windowLen - 1));
    }
    SetSpeed(newSpeed);
    Reset();
    return true;
}

void SndSpeedAlg::SetSpeed(double newSpeed)
{
    speed = newSpeed;
    if (speed > kMaxStretchSpeed) {
        speed = kMaxStretchSpeed;
    }
    // Written as a negation because every comparison with NaN is false.
    if (!(speed >= kMinStretchSpeed)) {
        speed = kMinStretchSpeed;  // also catches NaN
    }
    hopIn = RoundHalfToZero(overlapLen * speed);
    inBlockValues = hopIn * channels;
    keepLen = bufferLen - hopIn;
    // The output position of the first input frame: k = keepLen / hopIn silent blocks of L frames,
    // then its offset keepLen - k * hopIn in the history view. With L = 400, B = 1648 and speed
    // 1.5, hopIn is 600, keepLen 1048 and k 1, which gives 1048 - 200 = 848 frames.
    startSkip = (keepLen + (keepLen / hopIn) * (overlapLen - hopIn)) * channels;
}

void SndSpeedAlg::Reset()
{
    std::fill(history.begin(), history.end(), 0.0);
    std::fill(tail.begin(), tail.end(), 0.0);
    std::fill(templ.begin(), templ.end(), 0.0);
    historyPos = 0;
    warmup = keepLen;
    bestLag = bufferLen - overlapLen;
}

double SndSpeedAlg::GetRealisedSpeed() const
{
    return overlapLen > 0 ? static_cast<double>(hopIn) / overlapLen : 0.0;
}

// The value of warmup falls by hopIn per start-up step, so exactly one Direct step follows the
// silent ones. With keepLen 1248 and hopIn 400 it runs 1248, 848, 448 (silent), 48 (direct), then
// -352 (search).
SndSpeedAlg::Phase SndSpeedAlg::GetPhase() const
{
    if (warmup >= hopIn) {
        return Phase::Silent;
    }
    return warmup >= 0 ? Phase::Direct : Phase::Search;
}

// Moves the view on by hopIn frames and writes the new ones, mixed down to mono, behind the
// keepLen frames that stay.
void SndSpeedAlg::AppendFrames(const float* in)
{
    // When the next view would pass the array end, its kept part is copied to the front. Testing
    // before the move keeps historyPos + B within historyCap.
    if (historyPos + hopIn + bufferLen > historyCap) {
        std::memmove(history.data(), history.data() + historyPos + hopIn,
                     sizeof(double) * keepLen);
        historyPos = 0;
    } else {
        historyPos += hopIn;
    }
    double* dest = history.data() + historyPos + keepLen;
    if (channels == 1) {
        for (int i = 0; i < hopIn; ++i) {
            dest[i] = in[i];
        }
    } else {
        for (int i = 0; i < hopIn; ++i) {
            dest[i] = (static_cast<double>(in[2 * i]) + in[2 * i + 1]) * 0.5;
        }
    }
}

int SndSpeedAlg::SearchBestLag()
{
    const double* x = history.data() + historyPos;
    const double* c = correlator.Correlate(templ.data(), windowLen, x);

    // First maximum over the lags, starting below every finite value; NaN never wins (maxpd
    // returns its second operand when the first is NaN). Ties go to the smallest lag.
    __m128d top = _mm_set1_pd(kMostNegative);
    int m = 0;
    for (; m + 2 <= searchLen; m += 2) {
        top = _mm_max_pd(_mm_loadu_pd(c + m), top);
    }
    double best = std::max(_mm_cvtsd_f64(top), _mm_cvtsd_f64(_mm_unpackhi_pd(top, top)));
    for (; m < searchLen; ++m) {
        if (c[m] > best) {
            best = c[m];
        }
    }
    // Nothing usable was found, so the previous lag stands. It is a valid one: the start-up steps
    // set bestLag to 0 before the first search can run.
    if (!(best > kMostNegative)) {
        return bestLag;
    }
    int lag = 0;
    // Ends without a bound check because best was taken from these same values.
    while (!(c[lag] == best)) {
        ++lag;
    }
    return lag;
}

// The phase is read before warmup is lowered. Direct and Search both leave two things for the next
// step: tail, the faded continuation of the segment, and templ, the same continuation unfaded,
// which the search matches against.
void SndSpeedAlg::ProcessBlock(const float* in, float* out)
{
    AppendFrames(in);
    const double* x = history.data() + historyPos;
    const int len = overlapLen;

    const Phase phase = GetPhase();
    if (phase == Phase::Silent) {
        std::memset(out, 0, sizeof(float) * outBlockValues);
        warmup -= hopIn;
        bestLag = 0;
        return;
    }

    if (phase == Phase::Direct) {
        warmup -= hopIn;
        bestLag = 0;
        for (int j = 0; j < len; ++j) {
            const double y = x[j];
            // The first segment has nothing to fade in over, so only its continuation is weighted.
            tail[j] = x[len + j] * ramp[len - 1 - j];
            if (channels == 1) {
                out[j] = static_cast<float>(y);
            } else {
                out[2 * j] = out[2 * j + 1] = static_cast<float>(y);
            }
        }
        std::memcpy(templ.data(), x + len, sizeof(double) * windowLen);
        return;
    }

    const int m = SearchBestLag();
    const double* seg = x + m;
    for (int j = 0; j < len; ++j) {
        // The old tail must be added before the next line overwrites it with the new one.
        const double y = seg[j] * ramp[j] + tail[j];
        tail[j] = seg[len + j] * ramp[len - 1 - j];
        if (channels == 1) {
            out[j] = static_cast<float>(y);
        } else {
            out[2 * j] = out[2 * j + 1] = static_cast<float>(y);
        }
    }
    std::memcpy(templ.data(), seg + len, sizeof(double) * windowLen);
    bestLag = m;
}
