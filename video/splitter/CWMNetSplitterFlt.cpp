// The network splitter: pins from the reader's profile, pushed samples into their buffers.
#include "video/splitter/CWMNetSplitterFlt.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CGrowingAllocator.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/CWMNetOutputPin.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cstring>
#include <new>

// Makes a pin for each selected stream of the reader's profile and passes pushed samples on
// through them. OnWMStreamSample checks a sample, then Send copies it into a pool buffer, stamps
// it relative to the start time and delivers it. OnStart has to precede the samples of a new
// start, because it sets that time base and lifts the halt left by HaltDelivery. The push lock
// keeps samples and the end of stream in order; the filter lock guards the pins, the start time
// and the halt flag, and is not held during the wait for a buffer.
CWMNetSplitterFlt::CWMNetSplitterFlt(IWMReader* reader, WORD audioStream, WORD videoStream1,
                                     WORD videoStream2, std::wstring* errorText)
    : m_reader(reader)
{
    *errorText = CreatePins(audioStream, videoStream1, videoStream2);
}

CWMNetSplitterFlt::~CWMNetSplitterFlt()
{
    ReleasePins();
}

int CWMNetSplitterFlt::GetPinCount()
{
    CAutoLock hold(&m_filterLock);
    return CWMSplitterBase::GetPinCount();
}

CBasePin* CWMNetSplitterFlt::GetPin(int n)
{
    CAutoLock hold(&m_filterLock);
    return PinAt(n);
}

CWMNetOutputPin* CWMNetSplitterFlt::FindPinByStream(WORD stream)
{
    CAutoLock hold(&m_filterLock);
    return static_cast<CWMNetOutputPin*>(PinOfStream(stream));
}

CWMOutputPinBase* CWMNetSplitterFlt::NewPin(const wchar_t* name)
{
    return new (std::nothrow) CWMNetOutputPin(&m_filterLock, this, name);
}

std::wstring CWMNetSplitterFlt::CreatePins(WORD audio, WORD video1, WORD video2)
{
    m_pins.clear();
    m_lastErrorText.clear();
    m_startTime = 0;
    CComPtr<IWMProfile> profile;
    if (m_reader == nullptr ||
        FAILED(m_reader->QueryInterface(IID_IWMProfile, reinterpret_cast<void**>(&profile))) ||
        profile == nullptr) {
        return CALL_FAILURE(L"QueryInterface", E_NOINTERFACE, L"IID_IWMProfile");
    }
    DWORD count = 0;
    HRESULT hr = profile->GetStreamCount(&count);
    if (FAILED(hr) || count == 0) {
        return CALL_FAILURE(L"GetStreamCount", E_INVALIDARG,
                            FormatText(L"%i", static_cast<int>(count)).c_str());
    }
    for (DWORD i = 0; i < count; ++i) {
        const std::wstring index = FormatText(L"%i", static_cast<int>(i));
        CComPtr<IWMStreamConfig> config;
        hr = profile->GetStream(i, &config);
        if (FAILED(hr) || config == nullptr) {
            return CALL_FAILURE(L"IWMProfile::GetStream", E_INVALIDARG, index.c_str());
        }
        WORD number = 0;
        hr = config->GetStreamNumber(&number);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"IWMStreamConfig::GetStreamNumber", hr, index.c_str());
        }
        GUID major = GUID_NULL;
        hr = config->GetStreamType(&major);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"IWMStreamConfig::GetStreamType", hr, index.c_str());
        }
        // Other stream types are logged and skipped, so a script stream, say, does not make the
        // open fail.
        if (major != MEDIATYPE_Video && major != MEDIATYPE_Audio) {
            wchar_t guid[64];
            DXVideoFunc::GuidText(major, guid);
            LOG_INFO(FormatText(L"Un.WMStream[%i]: Majortype=%s", static_cast<int>(i), guid));
            continue;
        }
        // A video argument of 0 selects nothing: with video1 = 2 and video2 = 0 only video stream
        // 2 gets a pin.
        const bool wanted = major == MEDIATYPE_Audio
                                ? number == audio
                                : number != 0 && (number == video1 || number == video2);
        if (!wanted) {
            continue;
        }
        const std::wstring text = CreatePin(config, number);
        if (!text.empty()) {
            return text;
        }
    }
    // Empty text means success, even if no stream matched and no pin was made.
    return std::wstring();
}

std::wstring CWMNetSplitterFlt::CreatePin(IWMStreamConfig* config, WORD streamNumber)
{
    CWMOutputPinBase* pin = nullptr;
    const std::wstring error = AddStreamPin(config, streamNumber, &pin);
    if (!error.empty()) {
        return error;
    }
    LOG_INFO(FormatText(L"OUT: WMFStream=[%i]", static_cast<int>(streamNumber)));
    LOG_INFO(DXVideoFunc::MediaTypeToText(pin->StreamType()));
    return std::wstring();
}

void CWMNetSplitterFlt::OnStart(LONGLONG startTime)
{
    LOG_INFO(FormatText(L"OnStart: %g sec", RefTimeToSeconds(startTime)));
    {
        // Send reads both values under this lock, so it cannot see the halt lifted with the old
        // start time still in place.
        CAutoLock hold(&m_filterLock);
        m_startTime = startTime;
        m_halted = false;
    }
    m_reachedStart = false;
    m_sentSinceStart = false;
    m_deliveredEnd = 0;
    CAutoLock hold(&m_errorLock);
    // The last text stays, but with this flag cleared the same failure is told to the player again
    // after a new start.
    m_reportedSinceStart = false;
    m_repeats = 0;
}

STDMETHODIMP CWMNetSplitterFlt::Stop()
{
    m_streamClock.Stop();
    return CWMSplitterBase::Stop();
}

STDMETHODIMP CWMNetSplitterFlt::Pause()
{
    m_streamClock.Pause();
    return CWMSplitterBase::Pause();
}

STDMETHODIMP CWMNetSplitterFlt::Run(REFERENCE_TIME tStart)
{
    const HRESULT hr = CWMSplitterBase::Run(tStart);
    if (SUCCEEDED(hr)) {
        // The stream clock starts only after the base class has accepted the run, so the position
        // does not advance when the run failed.
        m_streamClock.Run(m_pClock, tStart);
    }
    return hr;
}

LONGLONG CWMNetSplitterFlt::StreamPosition()
{
    return m_streamClock.Time();
}

void CWMNetSplitterFlt::DeliverEndOfStream()
{
    // After the pushes: the reader tells its end on the thread that pushes.
    CAutoLock pushing(&m_pushLock);
    // Set even if no sample got as far as the start position, and before the halt check, so a
    // start behind the last sample still counts as reached.
    m_reachedStart = true;
    std::vector<CComPtr<CWMOutputPinBase>> pins;
    {
        CAutoLock hold(&m_filterLock);
        if (m_State == State_Stopped || m_halted) {
            return;
        }
        // The copy holds a reference to each pin, so the downstream calls can run without the
        // filter lock, which HaltDelivery needs.
        pins = m_pins;
    }
    for (CWMOutputPinBase* pin : pins) {
        if (pin->IsConnected()) {
            pin->DeliverEndOfStream();
        }
    }
}

// Must not take the push lock: a push waiting for a buffer holds it, and only the decommit below
// ends that wait. The halt lasts until the next OnStart.
void CWMNetSplitterFlt::HaltDelivery()
{
    std::vector<CComPtr<CWMOutputPinBase>> pins;
    {
        CAutoLock hold(&m_filterLock);
        m_halted = true;
        pins = m_pins;
    }
    // A push that has its buffer already is refused at delivery; one waiting for a buffer
    // fails once the pool is decommitted.
    for (CWMOutputPinBase* pin : pins) {
        pin->DeliverBeginFlush();
        if (IMemAllocator* allocator = pin->PeekAllocator()) {
            allocator->Decommit();
        }
    }
    // The flushes end only after every pin has begun its own and every pool is decommitted.
    for (CWMOutputPinBase* pin : pins) {
        pin->DeliverEndFlush();
    }
}

void CWMNetSplitterFlt::ReportError(const wchar_t* function, HRESULT code,
                                    const std::wstring& detail, std::source_location where)
{
    const std::wstring text = FormatCallFailureAt(function, code, detail, where);
    CAutoLock hold(&m_errorLock);
    // Only the latest text is compared, so two failures that alternate are each reported every
    // time.
    if (m_reportedSinceStart && text == m_lastErrorText) {
        // The same failure again (every sample of a stream, say): the player heard of it.
        const long n = ++m_repeats;
        // True for powers of two: repeats 1, 2, 4 and 8 are logged, 3 and 5 to 7 are not, and 1000
        // repeats make ten lines. The count runs on across different texts until the next start.
        if ((n & (n - 1)) == 0) {
            LOG_INFO(FormatText(L"Repeated push failure: %li", n));
        }
        return;
    }
    ReplaceErrorText(m_lastErrorText, text, __FILE__, __LINE__);
    m_reportedSinceStart = true;
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        // The error lock is still held here, which keeps the text unchanged during the call but
        // makes a failure reported from another thread wait until the player returns.
        callback->OnAsyncError(1, m_lastErrorText.c_str());
    }
}

HRESULT CWMNetSplitterFlt::OnWMStreamSample(WORD stream, INSSBuffer* sample, LONGLONG time,
                                            LONGLONG duration, DWORD flags)
{
    // Held through Send, including its wait for a buffer, so samples go out in the order they were
    // pushed.
    CAutoLock pushing(&m_pushLock);
    const std::wstring streamText = FormatText(L"%i", static_cast<int>(stream));
    if (stream == 0) {
        ReportError(L"OnWMStreamSample", E_INVALIDARG, L"");
        return E_INVALIDARG;
    }
    CWMNetOutputPin* pin = FindPinByStream(stream);
    if (pin == nullptr || sample == nullptr) {
        ReportError(L"OnWMStreamSample", E_POINTER, streamText);
        return E_POINTER;
    }
    BYTE* data = nullptr;
    DWORD length = 0;
    HRESULT hr = sample->GetBufferAndLength(&data, &length);
    if (FAILED(hr)) {
        ReportError(L"GetBufferAndLength", hr, streamText);
        return hr;
    }
    if (data == nullptr || length == 0) {
        LOG_UNEXPECTED_HR(E_POINTER, FormatText(L"GetBufferAndLength: %i", stream));
        return S_FALSE;
    }
    // Checked before Send, which casts the length to long for the buffer calls.
    if (length > static_cast<DWORD>(CGrowingAllocator::kMaxBufferBytes)) {
        ReportError(L"GetSize", VFW_E_BUFFER_OVERFLOW, streamText);
        return VFW_E_BUFFER_OVERFLOW;
    }
    if (!pin->IsConnected()) {
        return S_FALSE;  // a stream the graph does not play (no renderer for it): dropped
    }
    return Send(pin, PushedSample{data, length, time, duration, flags});
}

HRESULT CWMNetSplitterFlt::Send(CWMNetOutputPin* pin, const PushedSample& pushed)
{
    const int stream = pin->StreamNumber();
    const std::wstring streamText = FormatText(L"%i", stream);
    // Waits for a free buffer without the filter lock: a stopping graph decommits the
    // allocator, which ends the wait with a failure. A sample larger than every free buffer
    // grows one of them alone: what downstream holds (the decoder's pictures to come, a paused
    // renderer's picture) stays where it is.
    IMediaSample* media = nullptr;
    HRESULT hr = pin->GetBufferFor(static_cast<long>(pushed.length), &media);
    if (FAILED(hr) || media == nullptr) {
        if (hr == VFW_E_NOT_COMMITTED || hr == VFW_E_NOT_CONNECTED) {
            return S_FALSE;  // stopped meanwhile, or not playing this stream: dropped
        }
        ReportError(L"GetBufferFor", FAILED(hr) ? hr : E_POINTER, streamText);
        return FAILED(hr) ? hr : E_POINTER;
    }
    CComPtr<IMediaSample> hold;
    // Takes over the reference that came with the buffer, so each return below gives it back.
    hold.Attach(media);
    BYTE* target = nullptr;
    if (FAILED(hold->GetPointer(&target)) || target == nullptr) {
        ReportError(L"GetPointer", E_POINTER, streamText);
        return E_POINTER;
    }
    std::memcpy(target, pushed.data, pushed.length);
    hold->SetActualDataLength(static_cast<long>(pushed.length));
    LONGLONG t0 = 0;
    {
        CAutoLock filter(&m_filterLock);
        // With a start of 50,000,000 (5 s), a sample at 52,000,000 is stamped 2,000,000 (0.2 s),
        // and one at 49,000,000 gets -1,000,000, as it lies before the start.
        t0 = pushed.time - m_startTime;
    }
    LONGLONG t1 = t0 + pushed.duration;
    const std::wstring where =
        FormatText(L"[%g, %g, %i]", RefTimeToSeconds(t0), RefTimeToSeconds(t1), stream);
    hr = hold->SetTime(&t0, &t1);
    if (FAILED(hr)) {
        ReportError(L"SetTime", hr, where);
        return hr;
    }
    {
        CAutoLock filter(&m_filterLock);
        // The graph may have stopped or been halted during the wait and the copy. Delivering under
        // the same lock keeps HaltDelivery from setting its flag between this check and the
        // delivery.
        if (m_State == State_Stopped || m_halted) {
            return S_FALSE;
        }
        hr = pin->DeliverSample(pushed.flags, hold.p, t0);
    }
    if (SUCCEEDED(hr)) {
        m_sentSinceStart = true;
    }
    // Samples stamped before the start are delivered and count as sent, but they neither mark the
    // start as reached nor move the delivered end.
    if (SUCCEEDED(hr) && t0 >= 0) {
        m_reachedStart = true;
        // Streams interleave, so the largest end is kept: after audio up to 3.0 s, a video frame
        // ending at 2.9 s does not pull it back.
        if (t1 > m_deliveredEnd) {
            m_deliveredEnd = t1;
        }
    }
    if (FAILED(hr)) {
        ReportError(L"Send", hr, where);
    }
    return hr;
}
