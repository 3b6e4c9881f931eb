// The engine's sound renderer (see CSoundDeviceRenderer.h). A pump thread moves the queued
// sound into the device buffer as the device plays, places each sample by its time stamp
// (silence before a sample that is early, a held clock for one that is late) and fires the
// clock's advises.
#include "video/audio/CSoundDeviceRenderer.h"

#include "video/audio/CSoundDeviceInputPin.h"

#include <audevcod.h>
#include <audioclient.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
// The device buffer: long enough that two cursor readings never lie a whole loop apart.
constexpr REFERENCE_TIME kBufferLength = 4 * kUnitsPerSecond;
// How far ahead of the device sound is written, and silence beyond it (should the pump be
// late, the device plays silence rather than an old loop).
constexpr REFERENCE_TIME kWriteAhead = 3000000;
constexpr REFERENCE_TIME kSilenceAhead = 2000000;
// How much sound may wait in the queue before Receive waits.
constexpr REFERENCE_TIME kQueueLength = 5000000;
// A sample this far from where the sound before it ends is placed by its time stamp.
constexpr REFERENCE_TIME kPlaceTolerance = 200000;
constexpr DWORD kPumpMs = 5;

REFERENCE_TIME SystemNow()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const LONGLONG seconds = now.QuadPart / frequency;
    const LONGLONG rest = now.QuadPart % frequency;
    return seconds * kUnitsPerSecond + rest * kUnitsPerSecond / frequency;
}

const WAVEFORMATEX* PcmFormat(const CMediaType* type)
{
    if (type == nullptr || *type->Type() != MEDIATYPE_Audio ||
        *type->FormatType() != FORMAT_WaveFormatEx || type->Format() == nullptr ||
        type->FormatLength() < sizeof(PCMWAVEFORMAT)) {
        return nullptr;
    }
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->Format());
    bool pcm = wave->wFormatTag == WAVE_FORMAT_PCM;
    if (wave->wFormatTag == WAVE_FORMAT_EXTENSIBLE &&
        type->FormatLength() >= sizeof(WAVEFORMATEXTENSIBLE)) {
        // The extensible format's PCM subtype is the same GUID as the media subtype's.
        pcm = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(wave)->SubFormat ==
              MEDIASUBTYPE_PCM;
    }
    if (!pcm || wave->nChannels == 0 || wave->nSamplesPerSec == 0 || wave->nBlockAlign == 0 ||
        wave->nAvgBytesPerSec != wave->nSamplesPerSec * wave->nBlockAlign ||
        (wave->wBitsPerSample != 8 && wave->wBitsPerSample != 16)) {
        return nullptr;
    }
    return wave;
}

}  // namespace

CSoundDeviceRenderer* CSoundDeviceRenderer::Create(const GUID* device, HRESULT* phr)
{
    const GUID* chosen = device != nullptr && !IsEqualGUID(*device, GUID_NULL) ? device : nullptr;
    CComPtr<IDirectSound8> sound;
    HRESULT hr = DirectSoundCreate8(chosen, &sound, nullptr);
    if (SUCCEEDED(hr) && sound == nullptr) {
        hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
        hr = sound->SetCooperativeLevel(GetDesktopWindow(), DSSCL_PRIORITY);
    }
    CSoundDeviceRenderer* renderer = nullptr;
    if (SUCCEEDED(hr)) {
        renderer = new (std::nothrow) CSoundDeviceRenderer(sound, &hr);
        if (renderer == nullptr) {
            hr = E_OUTOFMEMORY;
        } else if (FAILED(hr)) {
            delete renderer;
            renderer = nullptr;
        } else {
            renderer->NonDelegatingAddRef();
        }
    }
    if (phr != nullptr) {
        *phr = hr;
    }
    return renderer;
}

HRESULT CSoundDeviceRenderer::AddTo(IGraphBuilder* graph, const GUID* device, IBaseFilter** out)
{
    if (graph == nullptr || out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    HRESULT hr = S_OK;
    CComPtr<IBaseFilter> filter;
    filter.Attach(static_cast<IBaseFilter*>(Create(device, &hr)));
    if (filter == nullptr) {
        return FAILED(hr) ? hr : E_FAIL;
    }
    hr = graph->AddFilter(filter, L"Sound Device Renderer");
    if (FAILED(hr)) {
        return hr;
    }
    *out = filter.Detach();
    return S_OK;
}

HRESULT CSoundDeviceRenderer::CreateForMoniker(IMoniker* device, IBaseFilter** out)
{
    if (device == nullptr || out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    CComPtr<IPropertyBag> bag;
    HRESULT hr = device->BindToStorage(nullptr, nullptr, IID_IPropertyBag,
                                       reinterpret_cast<void**>(&bag));
    if (FAILED(hr) || bag == nullptr) {
        (void)bag.Detach();  // a failed call may leave anything there
        return S_FALSE;
    }
    VARIANT value;
    VariantInit(&value);
    GUID guid = GUID_NULL;
    hr = bag->Read(L"DSGuid", &value, nullptr);
    const bool named = SUCCEEDED(hr) && value.vt == VT_BSTR && value.bstrVal != nullptr &&
                       SUCCEEDED(CLSIDFromString(value.bstrVal, &guid));
    VariantClear(&value);
    if (!named) {
        return S_FALSE;
    }
    hr = S_OK;
    CSoundDeviceRenderer* renderer = Create(&guid, &hr);
    if (renderer == nullptr) {
        return FAILED(hr) ? hr : E_FAIL;
    }
    *out = static_cast<IBaseFilter*>(renderer);
    return S_OK;
}

bool CSoundDeviceRenderer::IsOne(IBaseFilter* filter)
{
    CLSID id = GUID_NULL;
    return filter != nullptr && SUCCEEDED(filter->GetClassID(&id)) &&
           IsEqualGUID(id, CLSID_SoundDeviceRenderer);
}

HRESULT CSoundDeviceRenderer::PaceGraph(IGraphBuilder* graph, IBaseFilter* renderer)
{
    if (graph == nullptr || !IsOne(renderer)) {
        return S_FALSE;
    }
    // The graph's own choice prefers a filter's clock, and forgets it with the filter.
    return graph->SetDefaultSyncSource();
}

CSoundDeviceRenderer::CSoundDeviceRenderer(IDirectSound8* sound, HRESULT* phr)
    : CBaseFilter(L"CSoundDeviceRenderer", nullptr, &m_lock, CLSID_SoundDeviceRenderer),
      m_sound(sound),
      m_clock(SystemNow())
{
    HRESULT hr = S_OK;
    m_pin = std::make_unique<CSoundDeviceInputPin>(this, &m_lock, &hr);
    if (SUCCEEDED(hr)) {
        m_seeking = std::make_unique<CPosPassThru>(L"CSoundDeviceRenderer seeking", GetOwner(),
                                                   &hr, m_pin.get());
    }
    if (SUCCEEDED(hr)) {
        m_thread = CreateThread(nullptr, 0, &CSoundDeviceRenderer::PumpThread, this, 0, nullptr);
        if (m_thread == nullptr) {
            hr = HRESULT_FROM_WIN32(GetLastError());
        } else {
            // The sound must keep coming on a loaded machine.
            SetThreadPriority(m_thread, THREAD_PRIORITY_TIME_CRITICAL);
        }
    }
    *phr = hr;
}

CSoundDeviceRenderer::~CSoundDeviceRenderer()
{
    if (m_thread != nullptr) {
        InterlockedExchange(&m_quit, 1);
        m_wake.Set();
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    CloseBuffer();
    m_seeking.reset();
    m_pin.reset();
}

STDMETHODIMP CSoundDeviceRenderer::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IReferenceClock) {
        return GetInterface(static_cast<IReferenceClock*>(this), ppv);
    }
    if (riid == IID_IBasicAudio) {
        return GetInterface(static_cast<IBasicAudio*>(this), ppv);
    }
    if (riid == IID_IAMFilterMiscFlags) {
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    }
    if (riid == IID_IDispatch) {
        return GetInterface(static_cast<IDispatch*>(this), ppv);
    }
    if (riid == IID_IMediaSeeking && m_seeking != nullptr) {
        return m_seeking->NonDelegatingQueryInterface(riid, ppv);
    }
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

CBasePin* CSoundDeviceRenderer::GetPin(int n)
{
    return n == 0 ? m_pin.get() : nullptr;
}

// ---- states

STDMETHODIMP CSoundDeviceRenderer::Stop()
{
    CAutoLock lock(&m_lock);
    {
        CAutoLock hold(&m_dataLock);
        m_accepting = false;
        m_running = false;
        m_ended = false;
        Discard(SystemNow());
    }
    m_space.Set();
    return CBaseFilter::Stop();
}

STDMETHODIMP CSoundDeviceRenderer::Pause()
{
    CAutoLock lock(&m_lock);
    const FILTER_STATE before = m_State;
    const HRESULT hr = CBaseFilter::Pause();
    if (FAILED(hr)) {
        return hr;
    }
    CAutoLock hold(&m_dataLock);
    if (before == State_Stopped) {
        m_accepting = !m_pin->IsFlushing();
    }
    if (m_running) {
        m_running = false;
        StopPlaying(SystemNow());
    }
    return hr;
}

STDMETHODIMP CSoundDeviceRenderer::Run(REFERENCE_TIME start)
{
    CAutoLock lock(&m_lock);
    const HRESULT hr = CBaseFilter::Run(start);
    if (FAILED(hr)) {
        return hr;
    }
    {
        CAutoLock hold(&m_dataLock);
        m_running = true;
        if (m_playing) {
            StartPlaying(SystemNow());
        }
    }
    m_wake.Set();
    return hr;
}

STDMETHODIMP CSoundDeviceRenderer::SetSyncSource(IReferenceClock* clock)
{
    CAutoLock lock(&m_lock);
    m_ownClock = clock != nullptr && clock == static_cast<IReferenceClock*>(this);
    return CBaseFilter::SetSyncSource(m_ownClock ? nullptr : clock);
}

STDMETHODIMP CSoundDeviceRenderer::GetSyncSource(IReferenceClock** clock)
{
    if (clock == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    if (m_ownClock) {
        *clock = static_cast<IReferenceClock*>(this);
        (*clock)->AddRef();
        return S_OK;
    }
    return CBaseFilter::GetSyncSource(clock);
}

// ---- the connection

HRESULT CSoundDeviceRenderer::CheckFormat(const CMediaType* type) const
{
    return PcmFormat(type) != nullptr ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CSoundDeviceRenderer::OpenBuffer(const CMediaType& type)
{
    const WAVEFORMATEX* wave = PcmFormat(&type);
    if (wave == nullptr) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    CAutoLock hold(&m_dataLock);
    m_buffer.Release();
    m_format = WAVEFORMATEX{};
    std::memcpy(&m_format, wave, sizeof(PCMWAVEFORMAT));
    m_format.wFormatTag = WAVE_FORMAT_PCM;
    m_format.cbSize = 0;
    DWORD bytes = static_cast<DWORD>(m_format.nAvgBytesPerSec * (kBufferLength / kUnitsPerSecond));
    bytes -= bytes % m_format.nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &m_format;
    CComPtr<IDirectSoundBuffer> buffer;
    HRESULT hr = m_sound->CreateSoundBuffer(&desc, &buffer, nullptr);
    if (SUCCEEDED(hr) && buffer == nullptr) {
        hr = E_FAIL;
    }
    if (FAILED(hr)) {
        return hr;
    }
    m_buffer = buffer;
    m_ring = PlayCursorRing(bytes);
    m_buffer->SetVolume(m_volume);
    m_buffer->SetPan(m_balance);
    m_playing = false;
    m_paddedTo = 0;
    m_failed = false;
    return S_OK;
}

void CSoundDeviceRenderer::CloseBuffer()
{
    CAutoLock hold(&m_dataLock);
    if (m_buffer != nullptr) {
        m_buffer->Stop();
        m_buffer.Release();
    }
    m_queue.clear();
    m_playing = false;
    m_clock.FollowSystem(SystemNow());
}

// ---- the stream

HRESULT CSoundDeviceRenderer::Queue(IMediaSample* sample, const AM_SAMPLE2_PROPERTIES& props)
{
    for (;;) {
        {
            CAutoLock hold(&m_dataLock);
            if (!m_accepting) {
                return S_FALSE;
            }
            if (m_failed || m_buffer == nullptr) {
                return S_OK;  // the device is gone: the pictures play on without the sound
            }
            if (QueuedBytes() < TimeToBytes(kQueueLength)) {
                Chunk chunk;
                const long length = std::max<long>(0, props.lActual);
                BYTE* data = props.pbBuffer;
                if (data == nullptr) {
                    sample->GetPointer(&data);
                }
                if (data != nullptr && length > 0) {
                    const long whole = length - length % m_format.nBlockAlign;
                    chunk.data.assign(data, data + whole);
                }
                chunk.timed = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
                chunk.start = props.tStart;
                if (!chunk.data.empty()) {
                    m_queue.push_back(std::move(chunk));
                }
                break;
            }
        }
        // Woken by the pump as the device plays, and by a flush or stop.
        m_space.Wait(50);
    }
    m_wake.Set();
    return S_OK;
}

void CSoundDeviceRenderer::QueueEnd()
{
    {
        CAutoLock hold(&m_dataLock);
        m_ended = true;
    }
    m_wake.Set();
}

void CSoundDeviceRenderer::BeginFlush()
{
    {
        CAutoLock hold(&m_dataLock);
        m_accepting = false;
        m_ended = false;
        Discard(SystemNow());
    }
    m_space.Set();
}

void CSoundDeviceRenderer::EndFlush()
{
    CAutoLock hold(&m_dataLock);
    m_accepting = !IsStopped();
}

void CSoundDeviceRenderer::SetRate(double rate)
{
    CAutoLock hold(&m_dataLock);
    m_rate = rate > 0 ? rate : 1.0;
    ApplyFrequency();
}

bool CSoundDeviceRenderer::DeviceFailed()
{
    CAutoLock hold(&m_dataLock);
    return m_failed;
}

void CSoundDeviceRenderer::DeviceLost()
{
    {
        CAutoLock hold(&m_dataLock);
        DeviceFailure(AUDCLNT_E_DEVICE_INVALIDATED, SNDDEV_ERROR_GetPosition);
    }
    m_wake.Set();
}

// ---- the pump

DWORD WINAPI CSoundDeviceRenderer::PumpThread(void* self)
{
    static_cast<CSoundDeviceRenderer*>(self)->PumpLoop();
    return 0;
}

void CSoundDeviceRenderer::PumpLoop()
{
    while (InterlockedCompareExchange(&m_quit, 0, 0) == 0) {
        bool sendComplete = false;
        bool sendError = false;
        DWORD wait = kPumpMs;
        int failure = 0;
        HRESULT code = S_OK;
        {
            CAutoLock hold(&m_dataLock);
            Pump(&sendComplete, &sendError);
            failure = m_failure;
            code = m_failureCode;
            // An advise due sooner is fired nearer its time.
            const REFERENCE_TIME now = m_clock.Time(SystemNow());
            for (const Advise& advise : m_advises) {
                const REFERENCE_TIME left = std::max<REFERENCE_TIME>(0, advise.at - now);
                wait = std::min<DWORD>(wait, static_cast<DWORD>(std::max<REFERENCE_TIME>(
                                                 1, left / 10000)));
            }
        }
        m_space.Set();
        if (sendError) {
            NotifyEvent(EC_SNDDEV_OUT_ERROR, failure, code);
        }
        if (sendComplete) {
            NotifyEvent(EC_COMPLETE, S_OK, 0);
        }
        m_wake.Wait(wait);
    }
}

void CSoundDeviceRenderer::Pump(bool* sendComplete, bool* sendError)
{
    const REFERENCE_TIME now = SystemNow();
    if (m_running && !m_failed && m_buffer != nullptr) {
        if (m_playing) {
            ReadCursor(now);
        }
        WriteQueued(now);
        if (m_playing) {
            PadSilence();
        }
    }
    if (m_running && m_ended && !m_completeSent) {
        if (m_failed || m_buffer == nullptr || !m_playing) {
            m_queue.clear();
            m_completeSent = true;
            *sendComplete = true;
        } else if (m_queue.empty()) {
            if (!m_endKnown) {
                m_endKnown = true;
                m_endAt = m_ring.TotalWritten();
            }
            if (m_ring.TotalPlayed() >= m_endAt) {
                m_completeSent = true;
                *sendComplete = true;
            }
        }
    }
    if (m_failed && !m_errorSent) {
        m_errorSent = true;
        *sendError = true;
    }
    FireAdvises(m_clock.Time(SystemNow()));
}

void CSoundDeviceRenderer::ReadCursor(REFERENCE_TIME systemNow)
{
    DWORD play = 0;
    DWORD write = 0;
    const HRESULT hr = m_buffer->GetCurrentPosition(&play, &write);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_GetPosition);
        return;
    }
    const DWORD played = m_ring.Played(play);
    if (m_running) {
        m_clock.DevicePlayed(BytesToTime(played), systemNow);
    }
    // Past the end of what was written the device plays silence: later sound goes after
    // what it has already taken.
    if (!m_endKnown) {
        m_ring.SkipCommitted(play, write);
    }
}

void CSoundDeviceRenderer::WriteQueued(REFERENCE_TIME systemNow)
{
    const DWORD block = m_format.nBlockAlign;
    const ULONGLONG ahead = TimeToBytes(kWriteAhead);
    while (!m_queue.empty() && !m_failed) {
        Chunk& chunk = m_queue.front();
        if (!chunk.placed) {
            chunk.placed = true;
            REFERENCE_TIME early = 0;
            if (!m_playing) {
                // The first sound: counting starts where the device stands, and the device
                // starts once the sound is written.
                DWORD origin = 0;
                DWORD write = 0;
                const HRESULT hr = m_buffer->GetCurrentPosition(&origin, &write);
                if (FAILED(hr)) {
                    DeviceFailure(hr, SNDDEV_ERROR_GetPosition);
                    return;
                }
                m_ring.Reset(origin);
                m_paddedTo = 0;
                m_playing = true;
                m_startPending = true;
                m_startHold = 0;
                if (chunk.timed) {
                    early = m_tStart + chunk.start - m_clock.Time(systemNow);
                }
            } else if (chunk.timed) {
                const REFERENCE_TIME heard =
                    m_clock.DeviceTime() + BytesToTime(m_ring.Unplayed());
                early = m_tStart + chunk.start - heard;
            }
            if (early > kPlaceTolerance) {
                // Silence until its time.
                Chunk silence;
                const DWORD bytes = TimeToBytes(std::min(early, kQueueLength));
                silence.data.assign(bytes - bytes % block,
                                    m_format.wBitsPerSample == 8 ? 0x80 : 0);
                silence.placed = true;
                if (!silence.data.empty()) {
                    m_queue.push_front(std::move(silence));
                    continue;
                }
            } else if (early < -kPlaceTolerance) {
                // Late: it is not dropped, the clock waits for it.
                if (m_startPending) {
                    m_startHold = -early;
                } else {
                    m_clock.Hold(-early);
                }
            }
        }
        if (m_ring.Unplayed() >= ahead) {
            break;
        }
        DWORD room =
            static_cast<DWORD>(std::min<ULONGLONG>(m_ring.Free(), ahead - m_ring.Unplayed()));
        room -= room % block;
        const DWORD bytes =
            static_cast<DWORD>(std::min<size_t>(room, chunk.data.size() - chunk.used));
        if (bytes == 0) {
            break;
        }
        if (!WriteBytes(chunk.data.data() + chunk.used, bytes)) {
            return;
        }
        m_ring.Wrote(bytes);
        chunk.used += bytes;
        if (chunk.used >= chunk.data.size()) {
            m_queue.pop_front();
        }
        if (m_startPending) {
            m_startPending = false;
            StartPlaying(systemNow);
            m_clock.Hold(m_startHold);
        }
    }
}

bool CSoundDeviceRenderer::WriteBytes(const BYTE* data, DWORD bytes)
{
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    HRESULT hr = m_buffer->Lock(m_ring.WriteOffset(), bytes, &first, &firstBytes, &second,
                                &secondBytes, 0);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return false;
    }
    const BYTE silence = m_format.wBitsPerSample == 8 ? 0x80 : 0;
    if (first != nullptr) {
        if (data != nullptr) {
            std::memcpy(first, data, firstBytes);
        } else {
            std::memset(first, silence, firstBytes);
        }
    }
    if (second != nullptr) {
        if (data != nullptr) {
            std::memcpy(second, data + firstBytes, secondBytes);
        } else {
            std::memset(second, silence, secondBytes);
        }
    }
    hr = m_buffer->Unlock(first, firstBytes, second, secondBytes);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return false;
    }
    return true;
}

void CSoundDeviceRenderer::PadSilence()
{
    // Silence after the written end, in room the device has played; the written end stays.
    const ULONGLONG end = m_ring.TotalWritten();
    const ULONGLONG from = std::max(m_paddedTo, end);
    if (from >= end + TimeToBytes(kSilenceAhead) / 2) {
        return;  // enough silence stands there still
    }
    const ULONGLONG to = std::min<ULONGLONG>(end + TimeToBytes(kSilenceAhead),
                                             m_ring.TotalPlayed() + m_ring.Size());
    if (to <= from) {
        return;
    }
    DWORD bytes = static_cast<DWORD>(to - from);
    bytes -= bytes % m_format.nBlockAlign;
    if (bytes == 0) {
        return;
    }
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    const DWORD offset = static_cast<DWORD>((m_ring.WriteOffset() + (from - end)) % m_ring.Size());
    HRESULT hr = m_buffer->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, 0);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return;
    }
    const int silence = m_format.wBitsPerSample == 8 ? 0x80 : 0;
    if (first != nullptr) {
        std::memset(first, silence, firstBytes);
    }
    if (second != nullptr) {
        std::memset(second, silence, secondBytes);
    }
    hr = m_buffer->Unlock(first, firstBytes, second, secondBytes);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return;
    }
    m_paddedTo = from + bytes;
}

void CSoundDeviceRenderer::StartPlaying(REFERENCE_TIME systemNow)
{
    m_playing = true;
    if (!m_running || m_failed) {
        return;
    }
    ApplyFrequency();
    PadSilence();
    const HRESULT hr = m_buffer->Play(0, 0, DSBPLAY_LOOPING);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Restart);
        return;
    }
    m_clock.FollowDevice(systemNow);
}

void CSoundDeviceRenderer::StopPlaying(REFERENCE_TIME systemNow)
{
    m_clock.FollowSystem(systemNow);
    if (m_buffer != nullptr && !m_failed && m_playing) {
        // What the device played up to the stop still counts.
        DWORD play = 0;
        DWORD write = 0;
        if (SUCCEEDED(m_buffer->GetCurrentPosition(&play, &write))) {
            m_ring.Played(play);
        }
        const HRESULT hr = m_buffer->Stop();
        if (FAILED(hr)) {
            DeviceFailure(hr, SNDDEV_ERROR_Pause);
        }
    }
}

void CSoundDeviceRenderer::ApplyFrequency()
{
    if (m_buffer == nullptr || m_failed || m_format.nSamplesPerSec == 0) {
        return;
    }
    const double wanted = m_format.nSamplesPerSec * m_rate;
    const DWORD frequency = wanted >= DSBFREQUENCY_MIN && wanted <= DSBFREQUENCY_MAX
                                ? static_cast<DWORD>(wanted + 0.5)
                                : m_format.nSamplesPerSec;
    m_buffer->SetFrequency(frequency);
}

void CSoundDeviceRenderer::Discard(REFERENCE_TIME systemNow)
{
    m_queue.clear();
    if (m_playing) {
        StopPlaying(systemNow);
    }
    m_clock.FollowSystem(systemNow);
    m_playing = false;
    m_startPending = false;
    m_completeSent = false;
    m_endKnown = false;
    m_endAt = 0;
    m_paddedTo = 0;
}

void CSoundDeviceRenderer::DeviceFailure(HRESULT hr, int what)
{
    if (m_failed) {
        return;
    }
    // The clock runs on from where it stands; the sound is let go.
    m_failed = true;
    m_failure = what;
    m_failureCode = hr;
    m_clock.FollowSystem(SystemNow());
    m_queue.clear();
    if (m_buffer != nullptr) {
        m_buffer->Stop();
    }
}

// ---- the clock

STDMETHODIMP CSoundDeviceRenderer::GetTime(REFERENCE_TIME* time)
{
    if (time == nullptr) {
        return E_POINTER;
    }
    CAutoLock hold(&m_dataLock);
    const REFERENCE_TIME now = SystemNow();
    if (m_playing && m_running && !m_failed && m_buffer != nullptr) {
        ReadCursor(now);
    }
    *time = m_clock.Time(now);
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime,
                                              HEVENT event, DWORD_PTR* cookie)
{
    if (cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    if (event == 0 || baseTime + streamTime < 0) {
        return E_INVALIDARG;
    }
    {
        CAutoLock hold(&m_dataLock);
        *cookie = m_nextCookie++;
        m_advises.push_back(
            Advise{*cookie, baseTime + streamTime, 0, reinterpret_cast<HANDLE>(event)});
    }
    m_wake.Set();
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::AdvisePeriodic(REFERENCE_TIME startTime,
                                                  REFERENCE_TIME periodTime,
                                                  HSEMAPHORE semaphore, DWORD_PTR* cookie)
{
    if (cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    if (semaphore == 0 || startTime < 0 || periodTime <= 0) {
        return E_INVALIDARG;
    }
    {
        CAutoLock hold(&m_dataLock);
        *cookie = m_nextCookie++;
        m_advises.push_back(
            Advise{*cookie, startTime, periodTime, reinterpret_cast<HANDLE>(semaphore)});
    }
    m_wake.Set();
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::Unadvise(DWORD_PTR cookie)
{
    CAutoLock hold(&m_dataLock);
    const auto found = std::find_if(m_advises.begin(), m_advises.end(),
                                    [cookie](const Advise& a) { return a.cookie == cookie; });
    if (found == m_advises.end()) {
        return S_FALSE;
    }
    m_advises.erase(found);
    return S_OK;
}

void CSoundDeviceRenderer::FireAdvises(REFERENCE_TIME now)
{
    for (size_t i = 0; i < m_advises.size();) {
        Advise& advise = m_advises[i];
        if (advise.at > now) {
            ++i;
            continue;
        }
        if (advise.period == 0) {
            SetEvent(advise.handle);
            m_advises.erase(m_advises.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ReleaseSemaphore(advise.handle, 1, nullptr);
        // A late period is given once, not in a burst.
        advise.at += advise.period * ((now - advise.at) / advise.period + 1);
        ++i;
    }
}

// ---- volume

STDMETHODIMP CSoundDeviceRenderer::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CSoundDeviceRenderer::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CSoundDeviceRenderer::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                          EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CSoundDeviceRenderer::put_Volume(long volume)
{
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
        return E_INVALIDARG;
    }
    CAutoLock hold(&m_dataLock);
    m_volume = volume;
    if (m_buffer != nullptr && !m_failed) {
        return m_buffer->SetVolume(volume);
    }
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::get_Volume(long* volume)
{
    if (volume == nullptr) {
        return E_POINTER;
    }
    CAutoLock hold(&m_dataLock);
    *volume = m_volume;
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::put_Balance(long balance)
{
    if (balance < DSBPAN_LEFT || balance > DSBPAN_RIGHT) {
        return E_INVALIDARG;
    }
    CAutoLock hold(&m_dataLock);
    m_balance = balance;
    if (m_buffer != nullptr && !m_failed) {
        return m_buffer->SetPan(balance);
    }
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::get_Balance(long* balance)
{
    if (balance == nullptr) {
        return E_POINTER;
    }
    CAutoLock hold(&m_dataLock);
    *balance = m_balance;
    return S_OK;
}

// ---- units

REFERENCE_TIME CSoundDeviceRenderer::BytesToTime(ULONGLONG bytes) const
{
    const double perSecond = m_format.nAvgBytesPerSec * m_rate;
    return perSecond > 0 ? static_cast<REFERENCE_TIME>(static_cast<double>(bytes) *
                                                        kUnitsPerSecond / perSecond)
                         : 0;
}

DWORD CSoundDeviceRenderer::TimeToBytes(REFERENCE_TIME time) const
{
    if (time <= 0) {
        return 0;
    }
    const double perSecond = m_format.nAvgBytesPerSec * m_rate;
    return static_cast<DWORD>(static_cast<double>(time) * perSecond / kUnitsPerSecond);
}

size_t CSoundDeviceRenderer::QueuedBytes() const
{
    size_t bytes = 0;
    for (const Chunk& chunk : m_queue) {
        bytes += chunk.data.size() - chunk.used;
    }
    return bytes;
}
