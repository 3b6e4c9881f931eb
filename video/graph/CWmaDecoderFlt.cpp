// The WMA decoder filter over the system's decoder transform. Output samples are cut to at
// most 100 ms and stamped from the input's start time on by their byte count.
#include "video/graph/CWmaDecoderFlt.h"

#include "platform/base/TimeUnits.h"

#include <mfapi.h>
#include <mferror.h>

#include <atomic>
#include <new>

namespace {

// The system's WMA decoder; its class id as documented for the decoder object.
const CLSID kWmaDecoderClsid = {
    0x2eeb4adf, 0x4578, 0x4d10, {0xbc, 0xa7, 0xbb, 0x95, 0x5f, 0x56, 0x32, 0x0a}};

// Media Foundation started for as long as this lives: its platform keeps a worker thread
// while it is started, so it is shut down again when the last filter goes (the system counts
// the starts).
class MediaFoundationUse {
public:
    // Remembers whether the start succeeded, because a failed MFStartup must not be paired with an
    // MFShutdown.
    MediaFoundationUse() : m_started(SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_NOSOCKET))) {}
    ~MediaFoundationUse()
    {
        if (m_started) {
            MFShutdown();
        }
    }
    // A copy would shut down a second time for a single start and upset the system's count.
    MediaFoundationUse(const MediaFoundationUse&) = delete;
    MediaFoundationUse& operator=(const MediaFoundationUse&) = delete;
    bool Started() const { return m_started; }

private:
    const bool m_started;
};

// Gate for the functions that cast pbFormat to WAVEFORMATEX: the size is tested before the
// structure is read, so they need no checks of their own.
bool IsWmaType(const AM_MEDIA_TYPE& type)
{
    if (type.majortype != MEDIATYPE_Audio || type.formattype != FORMAT_WaveFormatEx ||
        type.pbFormat == nullptr || type.cbFormat < sizeof(WAVEFORMATEX)) {
        return false;
    }
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    // The extra bytes that cbSize announces must lie inside the block, as MfTypeFromWave hands
    // them on: with cbSize 10, cbFormat must be at least 18 + 10 = 28. The nonzero channel count
    // and rate keep the PCM block size and byte rate derived from them above zero.
    return (w->wFormatTag == 0x160 || w->wFormatTag == 0x161 || w->wFormatTag == 0x162) &&
           sizeof(WAVEFORMATEX) + w->cbSize <= type.cbFormat && w->nChannels >= 1 &&
           w->nChannels <= 2 && w->nSamplesPerSec > 0;
}

// Expects a wave format whose size has been checked already. The out pointer is written on success
// alone and then carries one reference for the caller.
HRESULT MfTypeFromWave(const AM_MEDIA_TYPE& type, IMFMediaType** out)
{
    CComPtr<IMFMediaType> created;
    HRESULT hr = MFCreateMediaType(&created);
    if (FAILED(hr)) {
        return hr;
    }
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    hr = MFInitMediaTypeFromWaveFormatEx(created, w, sizeof(WAVEFORMATEX) + w->cbSize);
    if (SUCCEEDED(hr)) {
        *out = created.Detach();
    }
    return hr;
}

// The system's decoder has been loaded once in this process.
std::atomic<bool> g_prepared{false};

}  // namespace

CWmaDecoderFlt::CWmaDecoderFlt() : CTransformFilter(nullptr, nullptr, CLSID_NULL) {}

CWmaDecoderFlt::~CWmaDecoderFlt()
{
    // Released by hand because the member's own destructor would run after this body, when Media
    // Foundation may already be shut down.
    m_transform.Release();
    if (m_mediaFoundation) {
        MFShutdown();
    }
}

// Media Foundation is started before the filter exists, since CheckInputType already builds a
// transform while pins connect. A failed allocation gives the start back.
CWmaDecoderFlt* CWmaDecoderFlt::Create()
{
    if (FAILED(MFStartup(MF_VERSION, MFSTARTUP_NOSOCKET))) {
        return nullptr;
    }
    CWmaDecoderFlt* filter = new (std::nothrow) CWmaDecoderFlt();
    if (filter == nullptr) {
        MFShutdown();
        return nullptr;
    }
    // Shut down with the filter.
    filter->m_mediaFoundation = true;
    filter->AddRef();
    return filter;
}

// Channels and rate are taken over and the sample width is fixed at 16 bits, so the result follows
// from the input type alone, without asking the decoder.
bool CWmaDecoderFlt::PcmTypeFor(const AM_MEDIA_TYPE& input, CMediaType& pcm)
{
    if (!IsWmaType(input)) {
        return false;
    }
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(input.pbFormat);
    pcm.InitMediaType();
    pcm.majortype = MEDIATYPE_Audio;
    pcm.subtype = MEDIASUBTYPE_PCM;
    pcm.formattype = FORMAT_WaveFormatEx;
    pcm.bFixedSizeSamples = TRUE;
    if (pcm.AllocFormatBuffer(sizeof(WAVEFORMATEX)) == nullptr) {
        return false;
    }
    WAVEFORMATEX* out = reinterpret_cast<WAVEFORMATEX*>(pcm.pbFormat);
    out->wFormatTag = WAVE_FORMAT_PCM;
    out->nChannels = w->nChannels;
    out->nSamplesPerSec = w->nSamplesPerSec;
    out->wBitsPerSample = 16;
    // Two bytes per channel: stereo at 44100 Hz gives blocks of 4 bytes and 176400 bytes per
    // second.
    out->nBlockAlign = static_cast<WORD>(w->nChannels * 2);
    out->nAvgBytesPerSec = w->nSamplesPerSec * out->nBlockAlign;
    out->cbSize = 0;
    pcm.SetSampleSize(out->nBlockAlign);
    return true;
}

// The caller owns the returned reference and has to attach it, not copy it into a smart pointer.
// On failure the local pointers release whatever was set up so far.
IMFTransform* CWmaDecoderFlt::CreateTransform(const AM_MEDIA_TYPE& input)
{
    CMediaType pcm;
    if (!PcmTypeFor(input, pcm)) {
        return nullptr;
    }
    CComPtr<IMFTransform> transform;
    if (FAILED(CoCreateInstance(kWmaDecoderClsid, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IMFTransform, reinterpret_cast<void**>(&transform))) ||
        transform == nullptr) {
        return nullptr;
    }
    CComPtr<IMFMediaType> in;
    CComPtr<IMFMediaType> out;
    HRESULT hr = MfTypeFromWave(input, &in);
    if (SUCCEEDED(hr)) {
        // The input type goes first, as the decoder judges an output type against the input it has
        // been given.
        hr = transform->SetInputType(0, in, 0);
    }
    if (SUCCEEDED(hr)) {
        hr = MfTypeFromWave(pcm, &out);
    }
    if (SUCCEEDED(hr)) {
        hr = transform->SetOutputType(0, out, 0);
    }
    if (FAILED(hr)) {
        return nullptr;
    }
    return transform.Detach();
}

bool CWmaDecoderFlt::NeedsPrepare(const AM_MEDIA_TYPE& input)
{
    return IsWmaType(input) && !g_prepared;
}

void CWmaDecoderFlt::Prepare(const AM_MEDIA_TYPE& input)
{
    // The type is tested before the exchange, so another kind of audio does not use up the one
    // preparation. Of several threads arriving together, the exchange lets a single one go on.
    if (!IsWmaType(input) || g_prepared.exchange(true)) {
        return;
    }
    // Declared outside the transform's block, so the transform is released before this object
    // shuts Media Foundation down.
    const MediaFoundationUse use;
    if (use.Started()) {
        CComPtr<IMFTransform> transform;
        transform.Attach(CreateTransform(input));
    }
}

// A fitting format is not enough: a transform is really set up and dropped again, so a connection
// is refused here when the system cannot decode the type. StartStreaming makes its own.
HRESULT CWmaDecoderFlt::CheckInputType(const CMediaType* mtIn)
{
    if (mtIn == nullptr || !IsWmaType(*mtIn)) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    CComPtr<IMFTransform> transform;
    transform.Attach(CreateTransform(*mtIn));
    return transform ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CWmaDecoderFlt::CheckTransform(const CMediaType* mtIn, const CMediaType* mtOut)
{
    CMediaType pcm;
    if (mtIn == nullptr || mtOut == nullptr || !PcmTypeFor(*mtIn, pcm)) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    const bool same = mtOut->majortype == pcm.majortype && mtOut->subtype == pcm.subtype &&
                      mtOut->formattype == pcm.formattype && mtOut->pbFormat != nullptr &&
                      mtOut->cbFormat >= sizeof(PCMWAVEFORMAT) &&
                      memcmp(mtOut->pbFormat, pcm.pbFormat, sizeof(PCMWAVEFORMAT)) == 0;
    return same ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// One type is offered, at position 0. It is derived from the connected input, so there is nothing
// to offer before that connection.
HRESULT CWmaDecoderFlt::GetMediaType(int position, CMediaType* type)
{
    if (position < 0) {
        return E_INVALIDARG;
    }
    if (position > 0) {
        return VFW_S_NO_MORE_ITEMS;
    }
    if (!m_pInput->IsConnected()) {
        return E_UNEXPECTED;
    }
    CMediaType pcm;
    if (!PcmTypeFor(m_pInput->CurrentMediaType(), pcm)) {
        return E_UNEXPECTED;
    }
    return type->Set(pcm);
}

HRESULT CWmaDecoderFlt::DecideBufferSize(IMemAllocator* allocator,
                                         ALLOCATOR_PROPERTIES* request)
{
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(m_outputType.pbFormat);
    if (w == nullptr || w->nBlockAlign == 0) {
        return E_UNEXPECTED;
    }
    // A tenth of a second, cut down to whole blocks so that no buffer ends inside a sample: 11025
    // Hz mono has 22050 bytes per second, and 2205 becomes 2204. Should nothing remain, one block
    // is used.
    DWORD size = w->nAvgBytesPerSec / 10;
    size -= size % w->nBlockAlign;
    m_outputBufferSize = size > 0 ? size : w->nBlockAlign;
    ALLOCATOR_PROPERTIES wanted = *request;
    wanted.cbBuffer = static_cast<long>(m_outputBufferSize);
    wanted.cBuffers = request->cBuffers > 10 ? request->cBuffers : 10;
    if (wanted.cbAlign <= 0) {
        wanted.cbAlign = 1;
    }
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(&wanted, &actual);
    // The allocator may grant something other than the request; a buffer that cannot hold one
    // block is useless.
    if (SUCCEEDED(hr) && actual.cbBuffer < static_cast<long>(w->nBlockAlign)) {
        hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
        // From here on the granted size counts, again in whole blocks: 4411 bytes with 4-byte
        // blocks give 4408. DeliverBytes cuts its pieces by this value.
        m_outputBufferSize = static_cast<DWORD>(actual.cbBuffer) -
                             static_cast<DWORD>(actual.cbBuffer) % w->nBlockAlign;
    }
    return hr;
}

// The input type kept here is what StartStreaming builds the transform from; the output type gives
// DecideBufferSize and DeliverBytes their block size and byte rate.
HRESULT CWmaDecoderFlt::SetMediaType(PIN_DIRECTION direction, const CMediaType* type)
{
    return direction == PINDIR_INPUT ? m_inputType.Set(*type) : m_outputType.Set(*type);
}

HRESULT CWmaDecoderFlt::StartStreaming()
{
    // Each run gets a new transform, so nothing decoded in an earlier run can carry over.
    m_transform.Attach(CreateTransform(m_inputType));
    if (m_transform == nullptr) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    MFT_OUTPUT_STREAM_INFO info = {};
    m_transform->GetOutputStreamInfo(0, &info);
    // Decides who supplies the output samples: if the transform can, DeliverOutput passes none in.
    m_providesSamples = (info.dwFlags & (MFT_OUTPUT_STREAM_PROVIDES_SAMPLES |
                                         MFT_OUTPUT_STREAM_CAN_PROVIDE_SAMPLES)) != 0;
    m_anchorPending = true;
    m_discontinuity = true;
    return S_OK;
}

HRESULT CWmaDecoderFlt::StopStreaming()
{
    m_transform.Release();
    return S_OK;
}

// Copies the input into a Media Foundation sample, feeds it to the transform and delivers what
// comes out before returning. Without StartStreaming there is no transform and the call fails.
HRESULT CWmaDecoderFlt::Receive(IMediaSample* sample)
{
    if (m_transform == nullptr || sample == nullptr) {
        return E_UNEXPECTED;
    }
    // Samples of another stream id are not audio to decode and go downstream unchanged.
    if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) {
        IMemInputPin* downstream = m_pOutput->ConnectedIMemInputPin();
        return downstream != nullptr ? downstream->Receive(sample) : E_POINTER;
    }
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    const bool timed = SUCCEEDED(sample->GetTime(&start, &stop));
    if (sample->IsDiscontinuity() == S_OK) {
        m_anchorPending = true;
    }
    // Only an anchor takes over the input's time; later stamps are ignored and the times run on by
    // byte count. If the sample has no time, the anchor waits for the next that has.
    if (m_anchorPending && timed) {
        m_nextTime = start;
        m_anchorPending = false;
    }
    BYTE* data = nullptr;
    const long length = sample->GetActualDataLength();
    if (FAILED(sample->GetPointer(&data)) || length <= 0) {
        return S_OK;
    }
    CComPtr<IMFMediaBuffer> buffer;
    CComPtr<IMFSample> input;
    HRESULT hr = MFCreateMemoryBuffer(static_cast<DWORD>(length), &buffer);
    if (SUCCEEDED(hr)) {
        BYTE* target = nullptr;
        hr = buffer->Lock(&target, nullptr, nullptr);
        if (SUCCEEDED(hr)) {
            // Copied because the transform may hold its input after this call, while the incoming
            // sample's memory goes back to its allocator.
            memcpy(target, data, static_cast<size_t>(length));
            buffer->Unlock();
            // A new memory buffer reports a length of zero; without this the decoder would see no
            // data.
            hr = buffer->SetCurrentLength(static_cast<DWORD>(length));
        }
    }
    if (SUCCEEDED(hr)) {
        hr = MFCreateSample(&input);
    }
    if (SUCCEEDED(hr)) {
        hr = input->AddBuffer(buffer);
    }
    if (SUCCEEDED(hr) && timed) {
        input->SetSampleTime(start);
        input->SetSampleDuration(stop - start);
    }
    if (SUCCEEDED(hr)) {
        hr = m_transform->ProcessInput(0, input, 0);
        // The decoder is full and has not taken the input: its output is fetched to make room,
        // then the same input is offered once more.
        if (hr == MF_E_NOTACCEPTING) {
            hr = DeliverOutput();
            if (SUCCEEDED(hr)) {
                hr = m_transform->ProcessInput(0, input, 0);
            }
        }
    }
    input.Release();
    buffer.Release();
    if (FAILED(hr)) {
        return hr;
    }
    return DeliverOutput();
}

HRESULT CWmaDecoderFlt::DeliverOutput()
{
    for (;;) {
        CComPtr<IMFSample> output;
        if (!m_providesSamples) {
            MFT_OUTPUT_STREAM_INFO info = {};
            m_transform->GetOutputStreamInfo(0, &info);
            // Fallback for a transform that names no size.
            const DWORD size = info.cbSize > 0 ? info.cbSize : 65536;
            CComPtr<IMFMediaBuffer> buffer;
            if (FAILED(MFCreateSample(&output)) || FAILED(MFCreateMemoryBuffer(size, &buffer)) ||
                FAILED(output->AddBuffer(buffer))) {
                return E_OUTOFMEMORY;
            }
        }
        // Our sample's reference travels in the structure and comes back in pSample (or the
        // transform's own sample does); the events are the caller's to release.
        MFT_OUTPUT_DATA_BUFFER data = {0, output.Detach(), 0, nullptr};
        DWORD status = 0;
        HRESULT hr = m_transform->ProcessOutput(0, 1, &data, &status);
        CComPtr<IMFCollection> events;
        // Attached without a further reference, so events and sample are released on every way out
        // of this turn.
        events.Attach(data.pEvents);
        CComPtr<IMFSample> produced;
        produced.Attach(data.pSample);
        // The normal end of the loop. It is a failure code, so it has to be tested before FAILED.
        if (hr == MF_E_TRANSFORM_NEED_MORE_INPUT) {
            return S_OK;
        }
        if (FAILED(hr) || produced == nullptr) {
            return FAILED(hr) ? hr : E_UNEXPECTED;
        }
        CComPtr<IMFMediaBuffer> contiguous;
        // The output may be spread over several buffers, while DeliverBytes needs one run of
        // bytes.
        hr = produced->ConvertToContiguousBuffer(&contiguous);
        if (SUCCEEDED(hr)) {
            BYTE* bytes = nullptr;
            DWORD length = 0;
            hr = contiguous->Lock(&bytes, nullptr, &length);
            if (SUCCEEDED(hr)) {
                hr = DeliverBytes(bytes, length);
                contiguous->Unlock();
            }
        }
        // Also stops on S_FALSE, with which downstream says that it wants no more data.
        if (hr != S_OK) {
            return hr;
        }
    }
}

// Splits the decoded bytes over as many samples as needed: 40000 bytes with a piece size of 17640
// go out as 17640, 17640 and 4720.
HRESULT CWmaDecoderFlt::DeliverBytes(const BYTE* data, DWORD length)
{
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(m_outputType.pbFormat);
    while (length > 0) {
        CComPtr<IMediaSample> out;
        HRESULT hr = m_pOutput->GetDeliveryBuffer(&out, nullptr, nullptr, 0);
        if (FAILED(hr) || out == nullptr) {
            return FAILED(hr) ? hr : E_POINTER;
        }
        BYTE* target = nullptr;
        out->GetPointer(&target);
        const DWORD room = static_cast<DWORD>(out->GetSize());
        DWORD part = length < room ? length : room;
        // A piece is limited by the bytes left, the buffer's room and the agreed size; an agreed
        // size of zero sets no limit.
        part = part < m_outputBufferSize || m_outputBufferSize == 0 ? part : m_outputBufferSize;
        memcpy(target, data, part);
        out->SetActualDataLength(static_cast<long>(part));
        REFERENCE_TIME start = m_nextTime;
        // Worked out in floating point, as bytes times units per second soon exceeds 32 bits.
        // 17640 bytes at 176400 per second last 0.1 s, or 1000000 units of 100 ns.
        REFERENCE_TIME stop = start + static_cast<REFERENCE_TIME>(static_cast<double>(part) *
                                                                  kRefTimePerSecond /
                                                                  w->nAvgBytesPerSec);
        out->SetTime(&start, &stop);
        out->SetSyncPoint(TRUE);
        out->SetDiscontinuity(m_discontinuity ? TRUE : FALSE);
        m_discontinuity = false;
        // The next piece starts exactly where this one stops, leaving no gap or overlap between
        // stamps.
        m_nextTime = stop;
        hr = m_pOutput->Deliver(out);
        out.Release();
        if (hr != S_OK) {
            return hr;
        }
        data += part;
        length -= part;
    }
    return S_OK;
}

HRESULT CWmaDecoderFlt::EndOfStream()
{
    if (m_transform != nullptr) {
        // Makes the decoder give out what it still holds. This has to reach downstream before the
        // base class passes the end of the stream on.
        m_transform->ProcessMessage(MFT_MESSAGE_COMMAND_DRAIN, 0);
        DeliverOutput();
    }
    return CTransformFilter::EndOfStream();
}

HRESULT CWmaDecoderFlt::EndFlush()
{
    if (m_transform != nullptr) {
        // Drops input and output still inside the decoder, so that no sound from before the flush
        // follows it. The next timed input then sets the clock anew.
        m_transform->ProcessMessage(MFT_MESSAGE_COMMAND_FLUSH, 0);
    }
    m_anchorPending = true;
    m_discontinuity = true;
    return CTransformFilter::EndFlush();
}
