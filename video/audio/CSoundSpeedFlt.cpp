// Sound-speed filter: type checks, buffer sizes, the PCM <-> float conversions around the
// time-stretch, output time stamps, and the reports of failures. End of stream always goes
// downstream so that playback ends, and after a flush the filter delivers again as soon as data
// arrives (the stretch restarts), without waiting for the graph to stop and start.
#include "video/audio/CSoundSpeedFlt.h"

#include "video/audio/FilterTrace.h"
#include "platform/base/TimeUnits.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Changes the speed of a PCM stream by pushing it through m_soundSpeed as floats and pulling the
// result out again. The type checks hold both pins to one PCM format, and DecideBufferSize must
// have sized m_floatBuffer before samples can be handled. Receive then hands the sample to
// ProcessSample, which fills the stretch, and calls ReceiveIfNeed, which empties it into output
// buffers. m_notDelivering is the gate: RestartStretch opens it, while stop, flush and end of
// stream close it.
constexpr int kOutputBuffers = 10;  // 10 x 100 ms keeps the renderer fed

const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type)
{
    // PCMWAVEFORMAT is two bytes shorter than WAVEFORMATEX, so cbSize may lie outside the format
    // block and must not be read through the returned pointer.
    if (type.formattype != FORMAT_WaveFormatEx || !type.pbFormat ||
        type.cbFormat < sizeof(PCMWAVEFORMAT)) {
        return nullptr;
    }
    return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

bool SameTypes(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b)
{
    // The format blocks are compared byte for byte, so the same PCM format held in 16 and in 18
    // bytes counts as different here. CheckInputType covers that case field by field.
    return a.majortype == b.majortype && a.subtype == b.subtype &&
           a.formattype == b.formattype && a.cbFormat == b.cbFormat &&
           (a.cbFormat == 0 || (a.pbFormat && b.pbFormat &&
                                std::memcmp(a.pbFormat, b.pbFormat, a.cbFormat) == 0));
}

}  // namespace

CSoundSpeedFlt* CSoundSpeedFlt::Create(double speed, const AM_MEDIA_TYPE& expectedType,
                                       IAudioFilterSink* sink, HRESULT* phr)
{
    HRESULT hr = S_OK;
    auto* filter = new (std::nothrow) CSoundSpeedFlt(speed, sink, &hr);
    if (!filter) {
        hr = E_OUTOFMEMORY;
    } else if (SUCCEEDED(hr)) {
        hr = filter->m_expectedType.Set(expectedType);
    }
    if (FAILED(hr)) {
        // The object is deleted directly because its reference count is still zero; nobody else
        // has seen it yet.
        delete filter;
        filter = nullptr;
    } else {
        filter->NonDelegatingAddRef();
    }
    if (phr) {
        *phr = hr;
    }
    return filter;
}

CSoundSpeedFlt::CSoundSpeedFlt(double speed, IAudioFilterSink* sink, HRESULT* phr)
    : CTransformFilter(nullptr, nullptr, CLSID_NULL), m_sink(sink), m_speed(speed)
{
    if (phr) {
        *phr = S_OK;
    }
}

CSoundSpeedFlt::~CSoundSpeedFlt()
{
    FreeFloatBuffer();
}

void CSoundSpeedFlt::FreeFloatBuffer()
{
    // Swapping with a temporary gives the memory back, which clear() would not promise. An empty
    // buffer also makes ProcessSample and ReceiveIfNeed return E_POINTER.
    std::vector<float>().swap(m_floatBuffer);
}

const WAVEFORMATEX* CSoundSpeedFlt::Format() const
{
    // The pointer leads into m_connectedType, so it holds only until the next SetMediaType for the
    // input. It is null before a wave format has been set.
    return WaveFormat(m_connectedType);
}

bool CSoundSpeedFlt::IsSupportedPcm(const AM_MEDIA_TYPE& type)
{
    const WAVEFORMATEX* f = WaveFormat(type);
    if (type.majortype != MEDIATYPE_Audio || !f || f->wFormatTag != WAVE_FORMAT_PCM) {
        return false;
    }
    if (f->nChannels < 1 || f->nChannels > 2 || (f->wBitsPerSample != 8 &&
                                                  f->wBitsPerSample != 16)) {
        return false;
    }
    if (f->nSamplesPerSec < 4000 || f->nSamplesPerSec > 192000) {
        return false;
    }
    // For example, 2 channels of 16 bits give 4 bytes, and at 44100 Hz the byte rate must be
    // 176400. Later code divides by the sample bits and the byte rate without checking them again,
    // so inconsistent values must stop here.
    const unsigned align = f->nChannels * f->wBitsPerSample / 8u;
    return f->nBlockAlign == align && f->nAvgBytesPerSec == align * f->nSamplesPerSec;
}

BYTE CSoundSpeedFlt::FloatToPcm8(float v)
{
    const float h = v > 0.0f ? 0.499999f : -0.499999f;
    // The upper limit is 127/128, the largest value a byte can hold: 1.0 becomes 127 and, with the
    // offset of 128, 255. Silence becomes 128 and -1.0 becomes 0. Without the limit, 1.0 would
    // give 256 and wrap to 0.
    v = v < -1.0f ? -1.0f : (v > 0.9921875f ? 0.9921875f : v);
    return static_cast<BYTE>(static_cast<int>(v * 128.0f + h) + 128);
}

int16_t CSoundSpeedFlt::FloatToPcm16(float v)
{
    const float h = v > 0.0f ? 0.499999f : -0.499999f;
    // The upper limit is 32767/32768, so 1.0 gives 32767; unclamped it would give 32768, which
    // does not fit in 16 bits.
    v = v < -1.0f ? -1.0f : (v > 0.999969482421875f ? 0.999969482421875f : v);
    return static_cast<int16_t>(static_cast<int>(v * 32768.0f + h));
}

HRESULT CSoundSpeedFlt::Transform(IMediaSample*, IMediaSample*)
{
    // Nothing is converted here: Receive is overridden and does the work itself, since one input
    // sample may yield no output buffer or several.
    return S_OK;
}

HRESULT CSoundSpeedFlt::CheckInputType(const CMediaType* mtIn)
{
    if (!mtIn) {
        return E_POINTER;
    }
    // Even the very type the filter was made for is refused when the conversion cannot
    // handle it: accepting it would play noise or read past the samples.
    if (!IsSupportedPcm(*mtIn)) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    if (SameTypes(*mtIn, m_expectedType)) {
        return S_OK;
    }
    const WAVEFORMATEX* in = WaveFormat(*mtIn);
    const WAVEFORMATEX* want = WaveFormat(m_expectedType);
    if (mtIn->subtype != m_expectedType.subtype || !want) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // The formats may agree although their blocks differ in length or in trailing bytes, so the
    // fields that matter are compared one by one. IsSupportedPcm has already made sure that `in`
    // is not null.
    const bool same = in->wFormatTag == want->wFormatTag &&
                      in->wBitsPerSample == want->wBitsPerSample &&
                      in->nChannels == want->nChannels &&
                      in->nSamplesPerSec == want->nSamplesPerSec &&
                      in->nAvgBytesPerSec == want->nAvgBytesPerSec &&
                      in->nBlockAlign == want->nBlockAlign;
    return same ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CSoundSpeedFlt::CheckTransform(const CMediaType* mtIn, const CMediaType* mtOut)
{
    if (mtIn) {
        const HRESULT hr = CheckInputType(mtIn);
        if (hr != S_OK) {
            return hr;
        }
    }
    // The output is held to the same format as the input: the stretch changes how many samples
    // there are, not what they look like. A null type is skipped.
    return mtOut ? CheckInputType(mtOut) : S_OK;
}

HRESULT CSoundSpeedFlt::SetMediaType(PIN_DIRECTION direction, const CMediaType* pmt)
{
    if (!pmt) {
        return E_POINTER;
    }
    if (direction == PINDIR_INPUT) {
        // Only the input's type is kept. GetMediaType offers it for the output, and Format reads
        // it for the conversions.
        return m_connectedType.Set(*pmt);
    }
    return direction == PINDIR_OUTPUT ? S_OK : E_FAIL;
}

HRESULT CSoundSpeedFlt::GetMediaType(int iPosition, CMediaType* pMediaType)
{
    if (!pMediaType) {
        return E_POINTER;
    }
    if (!m_pInput || !m_pInput->IsConnected()) {
        return VFW_E_NOT_CONNECTED;
    }
    if (iPosition < 0) {
        return E_INVALIDARG;
    }
    if (iPosition > 0) {
        return VFW_S_NO_MORE_ITEMS;
    }
    return pMediaType->Set(m_connectedType);
}

HRESULT CSoundSpeedFlt::DecideBufferSize(IMemAllocator* pAllocator, ALLOCATOR_PROPERTIES* pprop)
{
    // The old buffer goes first, so a negotiation that fails on the way leaves no buffer sized for
    // an earlier connection.
    FreeFloatBuffer();
    if (!m_pInput || !m_pInput->IsConnected()) {
        return VFW_E_NOT_CONNECTED;
    }
    if (!pAllocator || !pprop) {
        return E_POINTER;
    }
    const WAVEFORMATEX* f = Format();
    if (!f || f->nBlockAlign == 0 || f->wBitsPerSample == 0) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    const unsigned block = f->nBlockAlign;
    // A tenth of a second, cut to whole blocks: 22050 bytes per second with 2-byte blocks give
    // 2205, then 2204. A partial block would split a sample or a channel pair between buffers.
    unsigned size = static_cast<unsigned>(f->nAvgBytesPerSec) / 10u;
    size -= size % block;
    if (size < block) {
        size = block;
    }
    pprop->cBuffers = kOutputBuffers;
    pprop->cbBuffer = static_cast<long>(size);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = pAllocator->SetProperties(pprop, &actual);
    if (FAILED(hr)) {
        return hr;
    }
    // SetProperties may succeed and still grant something other than was asked. More is fine, less
    // is refused.
    if (actual.cBuffers < pprop->cBuffers || actual.cbBuffer < pprop->cbBuffer) {
        filter_trace::UnexpectedText(
            m_sink, __FILE__, __LINE__,
            L"DecideBufferSize: " + std::to_wstring(actual.cBuffers) + L"<" +
                std::to_wstring(pprop->cBuffers) + L", " + std::to_wstring(actual.cbBuffer) +
                L"<" + std::to_wstring(pprop->cbBuffer));
        return E_FAIL;
    }
    // Sized from what was granted, not from what was asked: 17640 bytes of 16-bit sound make 8820
    // values.
    const unsigned len = static_cast<unsigned>(actual.cbBuffer) * 8u / f->wBitsPerSample;
    try {
        m_floatBuffer.assign(len, 0.0f);
    } catch (const std::bad_alloc&) {
        FreeFloatBuffer();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CSoundSpeedFlt::RestartStretch()
{
    const WAVEFORMATEX* f = Format();
    if (!f || !m_soundSpeed.Init(static_cast<int>(f->nSamplesPerSec), f->nChannels, m_speed)) {
        // m_restartOnData is left as it is on failure, so after a flush the next sample tries the
        // restart again.
        InterlockedExchange(&m_notDelivering, 1);
        return E_OUTOFMEMORY;
    }
    m_takeStartTime = 1;
    m_nextOutputTime = 0;
    InterlockedExchange(&m_restartOnData, 0);
    // The gate opens last, once the stretch and the time stamps have been reset.
    InterlockedExchange(&m_notDelivering, 0);
    return S_OK;
}

HRESULT CSoundSpeedFlt::StartStreaming()
{
    if (!m_pOutput) {
        return E_POINTER;
    }
    // The base class calls this on the way out of the stopped state, before samples flow, so the
    // first sample finds the stretch ready.
    const HRESULT hr = RestartStretch();
    if (FAILED(hr)) {
        ReportFailure(L"StartStreaming", hr, __LINE__);
    }
    return hr;
}

HRESULT CSoundSpeedFlt::StopStreaming()
{
    if (!m_pOutput) {
        return E_POINTER;
    }
    InterlockedExchange(&m_notDelivering, 1);
    // A restart still pending from a flush is dropped, as the next StartStreaming restarts the
    // stretch anyway.
    InterlockedExchange(&m_restartOnData, 0);
    return S_OK;
}

HRESULT CSoundSpeedFlt::BeginFlush()
{
    if (!m_pOutput) {
        return E_POINTER;
    }
    // The gate closes before the flush travels downstream, so samples arriving from here on get
    // S_FALSE. ReceiveIfNeed reads the flag only on entry; a loop already running ends when
    // downstream refuses a buffer.
    InterlockedExchange(&m_notDelivering, 1);
    InterlockedExchange(&m_restartOnData, 0);
    return CTransformFilter::BeginFlush();
}

HRESULT CSoundSpeedFlt::EndFlush()
{
    if (!m_pOutput) {
        return E_POINTER;
    }
    // A flush is a seek: the data after it belongs to a new position, so the stretch starts
    // again from scratch with the first sample that arrives (on the streaming thread).
    if (m_State != State_Stopped) {
        InterlockedExchange(&m_restartOnData, 1);
    }
    // The base call comes after the flag is set, so the first sample let through already finds the
    // restart request. m_notDelivering stays 1 until that sample calls RestartStretch.
    return CTransformFilter::EndFlush();
}

HRESULT CSoundSpeedFlt::Receive(IMediaSample* pSample)
{
    if (!m_pOutput || !pSample) {
        return E_POINTER;
    }
    // This must come before the gate check: after a flush m_notDelivering is still 1, and only the
    // restart clears it. In the other order each sample would be turned away.
    if (m_restartOnData && m_State != State_Stopped) {
        const HRESULT hr = RestartStretch();
        if (FAILED(hr)) {
            ReportFailure(L"ReceiveIfNeed", hr, __LINE__);
            return hr;
        }
    }
    // S_FALSE tells the upstream filter to stop sending, without counting as an error.
    if (m_notDelivering || m_State == State_Stopped) {
        return S_FALSE;
    }
    if (!m_pOutput->IsConnected()) {
        return E_POINTER;
    }
    // Samples that are not media data, such as stream control data, hold no PCM and are passed on
    // unchanged.
    if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) {
        IMemInputPin* downstream = m_pOutput->ConnectedIMemInputPin();
        return downstream ? downstream->Receive(pSample) : E_POINTER;
    }
    HRESULT hr = ProcessSample(pSample);
    if (FAILED(hr)) {
        ReportFailure(L"ProcessSample", hr, __LINE__);
        return hr;
    }
    hr = ReceiveIfNeed();
    if (FAILED(hr)) {
        ReportFailure(L"ReceiveIfNeed", hr, __LINE__);
    }
    return hr;
}

HRESULT CSoundSpeedFlt::ProcessSample(IMediaSample* pSample)
{
    if (m_floatBuffer.empty() || !pSample) {
        return E_POINTER;
    }
    const long length = pSample->GetActualDataLength();
    // An empty sample is done before its time is looked at, so it does not use up m_takeStartTime.
    if (length <= 0) {
        return S_OK;
    }
    BYTE* data = nullptr;
    pSample->GetPointer(&data);
    if (!data) {
        filter_trace::Unexpected(m_sink, __FILE__, __LINE__, E_POINTER, L"GetPointer");
        return E_POINTER;
    }
    // Only the first sample with data after a restart sets the output time; later input times are
    // ignored, because stretched sound no longer lines up with them. If GetTime fails, the flag
    // stays set and the next sample supplies the time.
    if (m_takeStartTime) {
        REFERENCE_TIME start = 0;
        REFERENCE_TIME stop = 0;
        const HRESULT hr = pSample->GetTime(&start, &stop);
        if (FAILED(hr)) {
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr, L"GetTime");
            return hr;
        }
        m_nextOutputTime = start;
        m_takeStartTime = 0;
    }
    const WAVEFORMATEX* f = Format();
    const unsigned bits = f->wBitsPerSample;
    // Counts single values, not channel pairs: 17640 bytes of 16-bit stereo are 8820 values.
    const unsigned count = static_cast<unsigned>(length) * 8u / bits;
    unsigned filled = 0;
    bool ok = true;
    for (unsigned i = 0; i < count; ++i) {
        if (bits == 8) {
            // 8-bit PCM is unsigned with silence at 128, so 0 becomes -1.0, 128 becomes 0.0 and
            // 255 becomes 0.9921875.
            m_floatBuffer[filled] = (static_cast<int>(data[i]) - 128) * 0.0078125f;
        } else {
            int16_t v;
            // Copied bytewise because the sample's data pointer need not be aligned for 16-bit
            // reads.
            std::memcpy(&v, data + 2 * i, 2);
            m_floatBuffer[filled] = v * 0.000030517578125f;
        }
        // Input may be longer than the buffer and is then passed on in pieces: 20000 values with
        // room for 8820 go as 8820, 8820 and 2360.
        if (++filled == m_floatBuffer.size()) {
            // Process stands left of && so that it still runs after an earlier piece has failed;
            // the failure is remembered in ok.
            ok = m_soundSpeed.Process(m_floatBuffer.data(), filled) && ok;
            filled = 0;
        }
    }
    if (filled > 0) {
        ok = m_soundSpeed.Process(m_floatBuffer.data(), filled) && ok;
    }
    return ok ? S_OK : E_OUTOFMEMORY;
}

HRESULT CSoundSpeedFlt::ReceiveIfNeed()
{
    if (!m_pOutput || m_floatBuffer.empty()) {
        return E_POINTER;
    }
    if (m_notDelivering || m_State == State_Stopped) {
        return S_FALSE;
    }
    const WAVEFORMATEX* f = Format();
    const unsigned bits = f->wBitsPerSample;
    const unsigned bytesPerValue = bits / 8u;
    // Runs until the stretch has nothing ready, so the last buffer of a call may be only partly
    // filled. m_floatBuffer can be reused here because ProcessSample has already handed its
    // contents over.
    while (m_soundSpeed.GetQueuedCount() > 0) {
        CComPtr<IMediaSample> out;
        // This may wait until downstream returns a buffer, which is what holds the input to the
        // pace of playback.
        HRESULT hr = m_pOutput->GetDeliveryBuffer(&out, nullptr, nullptr, 0);
        if (FAILED(hr) || !out) {
            hr = FAILED(hr) ? hr : E_POINTER;
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr, L"GetDeliveryBuffer");
            return hr;
        }
        const unsigned capacity = static_cast<unsigned>(out->GetSize()) * 8u / bits;
        BYTE* dest = nullptr;
        out->GetPointer(&dest);
        if (!dest) {
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, E_POINTER, L"GetPointer");
            return E_POINTER;
        }
        const unsigned bufferLen = static_cast<unsigned>(m_floatBuffer.size());
        // The smaller of the two sizes is read, so neither the float buffer nor the media sample
        // can be overrun.
        const unsigned n = m_soundSpeed.Read(capacity < bufferLen ? capacity : bufferLen,
                                             m_floatBuffer.data());
        if (bits == 8) {
            for (unsigned i = 0; i < n; ++i) {
                dest[i] = FloatToPcm8(m_floatBuffer[i]);
            }
        } else {
            for (unsigned i = 0; i < n; ++i) {
                const int16_t v = FloatToPcm16(m_floatBuffer[i]);
                std::memcpy(dest + 2 * i, &v, 2);
            }
        }
        const long bytes = static_cast<long>(n * bytesPerValue);
        hr = out->SetActualDataLength(bytes);
        if (FAILED(hr)) {
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr,
                                     L"SetActualDataLength " + std::to_wstring(bytes));
            return hr;
        }
        hr = out->SetSyncPoint(TRUE);
        if (FAILED(hr)) {
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr, L"SetSyncPoint");
            return hr;
        }
        // Taken from the bytes actually written: 17640 bytes at 176400 per second last 0.1 s,
        // which is 1000000 units of 100 ns.
        const double seconds = static_cast<double>(bytes) /
                               static_cast<double>(static_cast<unsigned>(f->nAvgBytesPerSec));
        const REFERENCE_TIME duration = SecondsToRefTime(seconds);
        REFERENCE_TIME start = m_nextOutputTime;
        REFERENCE_TIME stop = start + duration;
        hr = out->SetTime(&start, &stop);
        if (FAILED(hr)) {
            filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr, L"SetTime");
            return hr;
        }
        hr = m_pOutput->Deliver(out);
        out.Release();
        // Anything but S_OK ends the loop. Errors are logged here and turned into S_FALSE, so the
        // callers stop without reporting them a second time.
        if (hr != S_OK) {
            if (FAILED(hr)) {
                filter_trace::Unexpected(m_sink, __FILE__, __LINE__, hr, L"Deliver");
            }
            return S_FALSE;
        }
        // Moves on only after an accepted delivery; the next buffer starts exactly where this one
        // stopped, leaving no gap or overlap in the stamps.
        m_nextOutputTime = stop;
    }
    return S_OK;
}

HRESULT CSoundSpeedFlt::EndOfStream()
{
    if (!m_pOutput) {
        return E_POINTER;
    }
    // The stretch still holds the last part of the sound: it is heard before the end.
    if (!m_notDelivering && m_State != State_Stopped && !m_soundSpeed.Drain()) {
        // The failure is only reported: whatever the stretch has already queued is still delivered
        // below.
        ReportFailure(L"Drain", E_OUTOFMEMORY, __LINE__);
    }
    const HRESULT hr = ReceiveIfNeed();
    if (FAILED(hr)) {
        ReportFailure(L"ReceiveIfNeed", hr, __LINE__);
    }
    // Whatever happened to the last data, the renderer must hear of the end, or playback
    // would never complete.
    InterlockedExchange(&m_notDelivering, 1);
    // The base class passes the end downstream. An earlier delivery error takes precedence in the
    // result but does not hold this call back.
    const HRESULT eos = CTransformFilter::EndOfStream();
    return FAILED(hr) ? hr : eos;
}

void CSoundSpeedFlt::ReportFailure(const wchar_t* step, HRESULT hr, unsigned line)
{
    std::wstring text;
    if (m_sink) {
        text = m_sink->FormatCallFailure(step, hr, L"", __FILE__, line);
    } else {
        text = std::wstring(step) + L" failed: HR=0x" +
               filter_trace::Hex(static_cast<unsigned>(hr));
    }
    // The lock is held through the callback too, so a sink must not wait inside OnAsyncError for
    // another thread that may be reporting a failure.
    CAutoLock lock(&m_errorLock);
    // Only a text that differs from the previous one is logged; the first failure and direct
    // repeats are not. OnAsyncError below is called for each of them.
    if (!m_lastErrorText.empty() && m_lastErrorText != text) {
        filter_trace::LocalError(m_sink, __FILE__, line, text);
    }
    m_lastErrorText = text;
    if (m_sink) {
        m_sink->OnAsyncError(1, m_lastErrorText);
    }
}
