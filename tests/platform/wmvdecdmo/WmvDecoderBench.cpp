// Benchmark of the WMV decoder DMO alone (figures only): every video picture of the 10-minute
// two-video presentation decoded to I420 as the wrapper filter drives it, with no graph,
// renderer or clock. scripts/bench.d/video-decode.sh sets it against native ffmpeg decoding
// the same video streams.
#include "platform/framework/CComPtr.h"
#include "platform/wmvcore/asf/AsfDemuxer.h"
#include "platform/wmvcore/asf/AsfMemorySource.h"
#include "tests/platform/wmvdecdmo/DecoderDmoAccess.h"
#include "tests/platform/wmvdecdmo/TestMediaBuffer.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <mediaobj.h>
#include <uuids.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using orvane::asf::AsfDemuxer;
using orvane::asf::AsfError;
using orvane::asf::AsfMemorySource;
using orvane::asf::AsfSample;

// Scales the performance counter to milliseconds in floating point, so fractions survive:
// 25,000,000 ticks at 10,000,000 a second give 2500.0. Only differences between two calls mean
// anything.
double NowMs()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// One decoder per video stream, with a single output buffer sized for its pictures and a count
// that runs on over all calls of Drain.
struct Stream {
    CComPtr<IMediaObject> dmo;
    CComPtr<TestMediaBuffer> picture;
    long pictures = 0;
};

// Pulls every picture the decoder holds into the stream's one reused buffer.
void Drain(Stream* s)
{
    for (;;) {
        // The buffer still has the last picture's length; without this reset a call that writes
        // nothing would be counted as another picture.
        s->picture->SetLength(0);
        DMO_OUTPUT_DATA_BUFFER data{};
        data.pBuffer = s->picture;
        DWORD status = 0;
        // S_FALSE, the answer when there is nothing to give out, ends the loop just as a failure
        // does.
        if (s->dmo->ProcessOutput(0, 1, &data, &status) != S_OK) {
            return;
        }
        s->pictures += s->picture->Length() > 0 ? 1 : 0;
        // The incomplete flag says more output is waiting, so only then is the decoder asked
        // again.
        if ((data.dwStatus & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE) == 0) {
            return;
        }
    }
}

}  // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    AsfMemorySource source(ReadBytes(orvane::test::MediaPath(L"long-two-video.wmv")));
    AsfDemuxer demuxer;
    if (demuxer.Open(&source) != AsfError::kOk) {
        std::printf("cannot read long-two-video.wmv (make bench writes it)\n");
        return 1;
    }
    std::map<int, std::unique_ptr<Stream>> streams;
    for (const auto& s : demuxer.Header().streams) {
        const bool video = !s.bitmapInfo.empty();
        demuxer.SetStreamEnabled(s.number, video);
        if (!video) {
            continue;
        }
        auto stream = std::make_unique<Stream>();
        stream->dmo = NewDecoder();
        InputType input(s.bitmapInfo);
        DWORD size = 0;
        DWORD alignment = 0;
        // The order matters: the output type is chosen against the input type, and the picture
        // size is known only once both are set.
        if (!stream->dmo || stream->dmo->SetInputType(0, &input.type, 0) != S_OK ||
            SetOutput(stream->dmo, MEDIASUBTYPE_IYUV) != S_OK ||
            stream->dmo->GetOutputSizeInfo(0, &size, &alignment) != S_OK) {
            std::printf("the decoder refuses video stream %d\n", s.number);
            return 1;
        }
        stream->picture.Attach(TestMediaBuffer::Create(size));
        streams[s.number] = std::move(stream);
    }
    // The clock starts after the file is in memory and the decoders are set up, but demuxing and
    // filling the input buffers count towards the time.
    const double start = NowMs();
    AsfSample sample;
    while (demuxer.Next(&sample) == AsfError::kOk) {
        auto found = streams.find(sample.stream);
        if (found == streams.end()) {
            continue;
        }
        Stream* s = found->second.get();
        CComPtr<TestMediaBuffer> buffer;
        buffer.Attach(TestMediaBuffer::Create(sample.data));
        // Each accepted input is drained at once, since a decoder with a picture waiting may
        // refuse the next one. Refused input is passed over and shows only as a lower picture
        // count.
        if (SUCCEEDED(s->dmo->ProcessInput(
                0, buffer,
                DMO_INPUT_DATA_BUFFERF_TIME |
                    (sample.keyFrame ? DMO_INPUT_DATA_BUFFERF_SYNCPOINT : 0),
                static_cast<REFERENCE_TIME>(sample.time), 0))) {
            Drain(s);
        }
    }
    long pictures = 0;
    for (auto& [number, s] : streams) {
        // The discontinuity marks the end of input, so pictures held back for reordering come out
        // before the count and the time are taken.
        s->dmo->Discontinuity(0);
        Drain(s.get());
        pictures += s->pictures;
    }
    const double seconds = (NowMs() - start) / 1000.0;
    std::printf("dmo_pictures=%ld\ndmo_decode_s=%.3f\n", pictures, seconds);
    CoUninitialize();
    return 0;
}
