// Benchmark of the presentation reader under Wine (figures only): open-to-running (open the
// sample, set the range, play, graph running) and seek-to-resumed (stop, new range, play,
// graph running) on the sample presentation, each the median of 20 runs.
#include "video/reader/IVideoReader.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"
#include "tests/video/splitter/TestFileCallbacks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the performance counter; only the difference of two calls means anything.
double Now()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// GetState waits up to 5 s for a pending state change. A graph still in transition then answers
// with a success code other than S_OK, so the exact comparison counts it as not running.
bool WaitRunning(IVideoReader& reader)
{
    IMediaControl* control = nullptr;
    if (FAILED(reader.Graph()->QueryInterface(IID_IMediaControl,
                                              reinterpret_cast<void**>(&control)))) {
        return false;
    }
    OAFilterState state = State_Stopped;
    const HRESULT hr = control->GetState(5000, &state);
    control->Release();
    return hr == S_OK && state == State_Running;
}

// Works on a copy, so the caller's order stays. An even count takes the upper middle value: of 20,
// index 10, the eleventh smallest.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    ReaderTestInstance callback;
    std::vector<double> open;
    std::vector<double> seek;
    for (int run = 0; run < 20; ++run) {
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        if (!main.OpenFile(path) || !scan.OpenFile(path)) {
            std::printf("cannot open %ls\n", path.c_str());
            return 1;
        }
        // Declared after the two file contexts it is given, so it is destroyed before them at the
        // end of each run.
        IVideoReader reader;
        double t0 = Now();
        // Each reader call returns null on success, so the chain stops at the first error text and
        // waits for the graph only after Play succeeded.
        if (reader.Open(FALSE, L"sample.wmv", TestRead, TestSeek, &main, &scan, nullptr) ||
            reader.SetReadRange(0, 0) || reader.Play(1.0, TRUE, QVRSoundOutput{}) ||
            !WaitRunning(reader)) {
            std::printf("open-to-running failed in run %d\n", run);
            return 1;
        }
        open.push_back(Now() - t0);
        // Lets the play run for a moment, outside both timed spans.
        ReaderTestInstance::Pump(200);
        // In 100 ns units: run 0 seeks to 5 s, run 9 to 14 s, run 10 to 5 s again.
        const LONGLONG target = (5 + run % 10) * 10000000LL;
        double at = 0;
        t0 = Now();
        if (reader.Stop(FALSE, &at) || reader.SetReadRange(target, 0) ||
            reader.Play(1.0, TRUE, QVRSoundOutput{}) || !WaitRunning(reader)) {
            std::printf("seek-to-resumed failed in run %d\n", run);
            return 1;
        }
        seek.push_back(Now() - t0);
    }
    // The target is only printed; a slower median does not change the exit code.
    std::printf("reader open-to-running: median %.1f ms (min %.1f, max %.1f; target <= 300)\n",
                Median(open), *std::min_element(open.begin(), open.end()),
                *std::max_element(open.begin(), open.end()));
    std::printf("reader seek-to-resumed: median %.1f ms (min %.1f, max %.1f; target <= 150)\n",
                Median(seek), *std::min_element(seek.begin(), seek.end()),
                *std::max_element(seek.begin(), seek.end()));
    CoUninitialize();
    return 0;
}
