// The network splitter: pins from the reader's profile, pushed samples into grown buffers.
#include "video/splitter/CWMNetSplitterFlt.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "video/DXVideoFunc.h"
#include "video/EngineGlobals.h"
#include "video/EngineText.h"
#include "video/splitter/CWMNetOutputPin.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cstring>
#include <new>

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
        if (major != MEDIATYPE_Video && major != MEDIATYPE_Audio) {
            wchar_t guid[64];
            DXVideoFunc::GuidText(major, guid);
            LOG_INFO(FormatText(L"Un.WMStream[%i]: Majortype=%s", static_cast<int>(i), guid));
            continue;
        }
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
        CAutoLock hold(&m_filterLock);
        m_startTime = startTime;
        m_halted = false;
    }
    m_reachedStart = false;
    m_deliveredEnd = 0;
    ++m_generation;  // the groups kept for the last run are no use to this one
    CAutoLock hold(&m_errorLock);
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
    m_reachedStart = true;
    std::vector<CComPtr<CWMOutputPinBase>> pins;
    {
        CAutoLock hold(&m_filterLock);
        if (m_State == State_Stopped || m_halted) {
            return;
        }
        pins = m_pins;
    }
    for (CWMOutputPinBase* pin : pins) {
        if (pin->IsConnected()) {
            pin->DeliverEndOfStream();
        }
    }
}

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
    for (CWMOutputPinBase* pin : pins) {
        pin->DeliverEndFlush();
    }
}

void CWMNetSplitterFlt::ReportError(const wchar_t* function, HRESULT code,
                                    const std::wstring& detail, std::source_location where)
{
    const std::wstring text = FormatCallFailureAt(function, code, detail, where);
    CAutoLock hold(&m_errorLock);
    if (m_reportedSinceStart && text == m_lastErrorText) {
        // The same failure again (every sample of a stream, say): the player heard of it.
        const long n = ++m_repeats;
        if ((n & (n - 1)) == 0) {
            LOG_INFO(FormatText(L"Repeated push failure: %li", n));
        }
        return;
    }
    ReplaceErrorText(m_lastErrorText, text, __FILE__, __LINE__);
    m_reportedSinceStart = true;
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnAsyncError(1, m_lastErrorText.c_str());
    }
}

bool CWMNetSplitterFlt::GrownProperties(const ALLOCATOR_PROPERTIES& now, LONGLONG needed,
                                        ALLOCATOR_PROPERTIES* out)
{
    if (needed <= 0 || needed > kMaxSampleBytes) {
        return false;
    }
    *out = now;
    // One and a half times the sample, in 64-bit arithmetic; within the per-buffer limit.
    const LONGLONG size = std::min(needed * 3 / 2, kMaxSampleBytes);
    out->cbBuffer = static_cast<long>(size);
    const LONGLONG fit = kMaxPoolBytes / size;
    out->cBuffers = static_cast<long>(std::max<LONGLONG>(2, std::min<LONGLONG>(now.cBuffers, fit)));
    return true;
}

HRESULT CWMNetSplitterFlt::CheckBufferSize(IMediaSample** sample, long needed,
                                           CWMNetOutputPin* pin)
{
    const long size = (*sample)->GetSize();
    if (size >= needed) {
        return S_OK;
    }
    LOG_INFO(FormatText(L"CheckBufferSize(%i): [%i > %i]", static_cast<int>(pin->StreamNumber()),
                        static_cast<int>(needed), static_cast<int>(size)));
    (*sample)->Release();  // the caller's sample, given back before a larger one is asked for
    *sample = nullptr;
    const int stream = pin->StreamNumber();
    CComPtr<IMemAllocator> allocator;
    HRESULT hr = pin->GetConnectionAllocator(&allocator);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"GetConnectionAllocator");
        return hr;
    }
    ALLOCATOR_PROPERTIES now = {};
    hr = allocator->GetProperties(&now);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"GetProperties(%i)", stream));
        return hr;
    }
    ALLOCATOR_PROPERTIES wanted = {};
    if (!GrownProperties(now, needed, &wanted)) {
        return VFW_E_BUFFER_OVERFLOW;
    }
    if (now.cBuffers > 1) {
        // Downstream filters and the queue give their buffers back.
        hr = pin->DeliverBeginFlush();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"DeliverBeginFlush(%i)", stream));
            return hr;
        }
        hr = pin->DeliverEndFlush();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"DeliverEndFlush(%i)", stream));
            return hr;
        }
    }
    ALLOCATOR_PROPERTIES actual = {};
    hr = allocator->Decommit();
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"Decommit(%i)", stream));
        return hr;
    }
    hr = allocator->SetProperties(&wanted, &actual);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"SetProperties(%i)", stream));
        return hr;
    }
    hr = allocator->Commit();
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"Commit(%i)", stream));
        return hr;
    }
    hr = allocator->GetBuffer(sample, nullptr, nullptr, 0);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"GetBuffer(%i)", stream));
        return hr;
    }
    return S_OK;
}

HRESULT CWMNetSplitterFlt::OnWMStreamSample(WORD stream, INSSBuffer* sample, LONGLONG time,
                                            LONGLONG duration, DWORD flags)
{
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
    if (static_cast<LONGLONG>(length) > kMaxSampleBytes) {
        ReportError(L"GetSize", VFW_E_BUFFER_OVERFLOW, streamText);
        return VFW_E_BUFFER_OVERFLOW;
    }
    if (!pin->IsConnected()) {
        return S_FALSE;  // a stream the graph does not play (no renderer for it): dropped
    }
    const PushedSample pushed{data, length, time, duration, flags};
    hr = Send(pin, pushed);
    if (hr == S_OK && !pin->IsAudio()) {
        KeepForGroup(pin->StreamNumber(), pushed);
    }
    return hr;
}

HRESULT CWMNetSplitterFlt::Send(CWMNetOutputPin* pin, const PushedSample& pushed,
                                std::optional<LONGLONG> againAt)
{
    const int stream = pin->StreamNumber();
    const std::wstring streamText = FormatText(L"%i", stream);
    // Waits for a free buffer without the filter lock: a stopping graph decommits the
    // allocator, which ends the wait with a failure.
    IMediaSample* media = nullptr;
    HRESULT hr = pin->GetDeliveryBuffer(&media, nullptr, nullptr, 0);
    if (FAILED(hr) || media == nullptr) {
        if (hr == VFW_E_NOT_COMMITTED || hr == VFW_E_NOT_CONNECTED) {
            return S_FALSE;  // stopped meanwhile, or not playing this stream: dropped
        }
        ReportError(L"GetDeliveryBuffer", FAILED(hr) ? hr : E_POINTER, streamText);
        return FAILED(hr) ? hr : E_POINTER;
    }
    CComPtr<IMediaSample> hold;
    hold.Attach(media);
    const bool fits = hold->GetSize() >= static_cast<long>(pushed.length);
    hr = CheckBufferSize(&hold.p, static_cast<long>(pushed.length), pin);
    if (FAILED(hr)) {
        if (hr == VFW_E_NOT_COMMITTED) {
            return S_FALSE;
        }
        ReportError(L"CheckBufferSize", hr, streamText);
        return hr;
    }
    if (!fits && !pin->IsAudio()) {
        // Growing took every buffer back from downstream: the decoder lost the pictures its
        // next ones are made from, and a paused renderer the one it showed. They are made
        // again from the video's last key frame before this sample goes.
        hr = SendGroupAgain(pin);
        if (hr != S_OK) {
            return hr;
        }
    }
    BYTE* target = nullptr;
    if (FAILED(hold->GetPointer(&target)) || target == nullptr) {
        ReportError(L"GetPointer", E_POINTER, streamText);
        return E_POINTER;
    }
    if (hold->GetSize() < static_cast<long>(pushed.length)) {
        ReportError(L"GetSize", VFW_E_BUFFER_OVERFLOW, streamText);
        return VFW_E_BUFFER_OVERFLOW;
    }
    std::memcpy(target, pushed.data, pushed.length);
    hold->SetActualDataLength(static_cast<long>(pushed.length));
    LONGLONG t0 = 0;
    {
        CAutoLock filter(&m_filterLock);
        t0 = pushed.time - m_startTime;
    }
    if (againAt && t0 < *againAt) {
        // Its picture was on the screen already: now it is one the decoder makes its way
        // through, as after a seek, and the renderer's gate lets only the last of these through.
        t0 -= *againAt + 1;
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
        if (m_State == State_Stopped || m_halted) {
            return S_FALSE;
        }
        hr = pin->DeliverSample(pushed.flags, hold.p, t0);
    }
    if (SUCCEEDED(hr) && t0 >= 0) {
        m_reachedStart = true;
        if (t1 > m_deliveredEnd) {
            m_deliveredEnd = t1;
        }
    }
    if (FAILED(hr)) {
        ReportError(L"Send", hr, where);
    }
    return hr;
}

void CWMNetSplitterFlt::KeepForGroup(WORD stream, const PushedSample& pushed)
{
    KeptGroup& group = m_groups[stream];
    if (group.generation != m_generation) {
        group = KeptGroup{};
        group.generation = m_generation;
    }
    if (pushed.flags & WM_SF_CLEANPOINT) {
        group.samples.clear();
        group.bytes = 0;
        group.whole = true;
    }
    if (!group.whole) {
        return;  // no key frame seen yet in this run, or the group grew past its bound
    }
    if (group.bytes + pushed.length > kMaxGroupBytes) {
        group.samples.clear();
        group.bytes = 0;
        group.whole = false;
        return;
    }
    try {
        group.samples.push_back(KeptSample{
            std::vector<BYTE>(pushed.data, pushed.data + pushed.length), pushed.time,
            pushed.duration, pushed.flags});
        group.bytes += pushed.length;
    } catch (const std::bad_alloc&) {
        group.samples.clear();
        group.bytes = 0;
        group.whole = false;
    }
}

HRESULT CWMNetSplitterFlt::SendGroupAgain(CWMNetOutputPin* pin)
{
    const auto found = m_groups.find(pin->StreamNumber());
    if (found == m_groups.end() || found->second.generation != m_generation ||
        !found->second.whole) {
        return S_OK;
    }
    // Moved out: sending may grow the buffers again, which must not send these twice.
    const std::vector<KeptSample> samples = std::move(found->second.samples);
    found->second = KeptGroup{};
    LOG_INFO(FormatText(L"Sent again(%i): %i", static_cast<int>(pin->StreamNumber()),
                        static_cast<int>(samples.size())));
    // Those whose time has passed would all be drawn at once, late, the last seconds running
    // back over the screen: only the one the stream stands in is shown again.
    const LONGLONG now = StreamPosition();
    for (const KeptSample& kept : samples) {
        const PushedSample pushed{kept.bytes.data(), static_cast<DWORD>(kept.bytes.size()),
                                  kept.time, kept.duration, kept.flags};
        const HRESULT hr = Send(pin, pushed, now);
        if (hr != S_OK) {
            return hr;
        }
        KeepForGroup(pin->StreamNumber(), pushed);
    }
    return S_OK;
}
