// The engine's sound renderer (see CSoundDeviceRenderer.h): its making, its face to the graph
// (state changes, the connection, the samples taken, the clock, the volume). The pump that
// moves the sound into the device buffer is in CSoundDeviceRendererPump.cpp.
#include "video/audio/CSoundDeviceRenderer.h"

#include "video/audio/CSoundRendererClock.h"
#include "video/audio/SoundRendererUnits.h"

#include <audevcod.h>
#include <audioclient.h>

#include <algorithm>
#include <cstring>
#include <new>

using soundrenderer::kUnitsPerSecond;
using soundrenderer::SystemNow;

namespace {

// The device buffer: long enough that two cursor readings never lie a whole loop apart.
constexpr REFERENCE_TIME kBufferLength = 4 * kUnitsPerSecond;

// The result points into the type's own format block, so it lasts no longer than the type. Null
// means the sound is not whole 8 or 16 bit PCM.
const WAVEFORMATEX* PcmFormat(const CMediaType* type)
{
    // A PCM format may come as the shorter PCMWAVEFORMAT, which has no cbSize; a caller must not
    // read that field through the returned pointer.
    if (type == nullptr || *type->Type() != MEDIATYPE_Audio ||
        *type->FormatType() != FORMAT_WaveFormatEx || type->Format() == nullptr ||
        type->FormatLength() < sizeof(PCMWAVEFORMAT)) {
        return nullptr;
    }
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->Format());
    bool pcm = wave->wFormatTag == WAVE_FORMAT_PCM;
    // SubFormat is read only when the block is long enough to hold it. A shorter extensible block
    // leaves pcm false and is refused.
    if (wave->wFormatTag == WAVE_FORMAT_EXTENSIBLE &&
        type->FormatLength() >= sizeof(WAVEFORMATEXTENSIBLE)) {
        // The extensible format's PCM subtype is the same GUID as the media subtype's.
        pcm = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(wave)->SubFormat ==
              MEDIASUBTYPE_PCM;
    }
    // The block size is a divisor later on, and the byte rate turns bytes into time, so both must
    // be sound here. For 48000 Hz, 16 bit stereo the block is 4 bytes and the rate must be 192000.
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
        // The constructor reports through hr, so an object can exist and still have failed. It is
        // then deleted directly, and the destructor has to cope with a missing clock or thread.
        renderer = new (std::nothrow) CSoundDeviceRenderer(sound, &hr);
        if (renderer == nullptr) {
            hr = E_OUTOFMEMORY;
        } else if (FAILED(hr)) {
            delete renderer;
            renderer = nullptr;
        } else {
            // This is the caller's one reference. AddTo takes it over with Attach, which adds no
            // second one.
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
        // Having no filter is never reported as success, whatever hr says.
        return FAILED(hr) ? hr : E_FAIL;
    }
    // If the graph refuses the filter, the smart pointer drops the reference from Create and the
    // renderer goes with it.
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
        // S_FALSE passes a SUCCEEDED test, so a caller has to look at *out, which is still null,
        // to know that no renderer was made.
        return S_FALSE;
    }
    VARIANT value;
    VariantInit(&value);
    GUID guid = GUID_NULL;
    hr = bag->Read(L"DSGuid", &value, nullptr);
    // The variant's type is checked before its string is touched, and the string is parsed before
    // VariantClear frees it; guid holds its own copy of the value.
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
    : CBaseRenderer(CLSID_SoundDeviceRenderer, L"CSoundDeviceRenderer", nullptr, phr),
      m_sound(sound),
      m_clock(SystemNow())
{
    HRESULT hr = *phr;
    if (SUCCEEDED(hr)) {
        m_ownClock = std::make_unique<CSoundRendererClock>(this, m_wake, &hr);
    }
    if (SUCCEEDED(hr)) {
        // The thread comes last because it may run before this constructor returns, and PumpLoop
        // uses m_ownClock without testing it.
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
    // The pump serves the clock's advises: it ends first.
    if (m_thread != nullptr) {
        // The flag is set before the wake, so that the woken pump finds it at the head of its
        // loop. In the other order it could go round again and sleep once more.
        InterlockedExchange(&m_quit, 1);
        m_wake.Set();
        // The wait has no limit, so the data lock must not be held here: the pump takes that lock
        // in each round and could not finish.
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    m_ownClock.reset();
    CloseBuffer();
}

STDMETHODIMP CSoundDeviceRenderer::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // The clock is an object of its own, so it answers for its interface; the filter itself does
    // not implement IReferenceClock.
    if (riid == IID_IReferenceClock && m_ownClock != nullptr) {
        return m_ownClock->NonDelegatingQueryInterface(riid, ppv);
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
    return CBaseRenderer::NonDelegatingQueryInterface(riid, ppv);
}

// ---- the state

STDMETHODIMP CSoundDeviceRenderer::SetSyncSource(IReferenceClock* clock)
{
    CAutoLock lock(&m_InterfaceLock);
    const bool own = clock != nullptr && m_ownClock != nullptr &&
                     clock == static_cast<IReferenceClock*>(m_ownClock.get());
    // The base is given null for the own clock and so takes no reference to it. Any other clock
    // clears m_uncountedClock and goes to the base, so just one of the two places holds the sync
    // source.
    m_uncountedClock = own ? clock : nullptr;
    return CBaseFilter::SetSyncSource(own ? nullptr : clock);
}

STDMETHODIMP CSoundDeviceRenderer::GetSyncSource(IReferenceClock** clock)
{
    if (clock == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_InterfaceLock);
    // The filter keeps this pointer uncounted, but the caller will release what it gets, so a
    // reference is added for it.
    if (m_uncountedClock != nullptr) {
        *clock = m_uncountedClock;
        (*clock)->AddRef();
        return S_OK;
    }
    return CBaseFilter::GetSyncSource(clock);
}

void CSoundDeviceRenderer::OnStartStreaming()
{
    {
        CAutoLock hold(&m_dataLock);
        // Sound already placed at a start was left by a pause, and the device resumes with it.
        // With nothing placed, the pump places the first sound and starts the device itself.
        if (Placed()) {
            StartPlaying();
        }
    }
    m_wake.Set();
}

void CSoundDeviceRenderer::OnStopStreaming()
{
    CAutoLock hold(&m_dataLock);
    // The queue and the placed sound are kept, unlike in OnStopped, so a run after a pause goes on
    // where the device stood.
    StopPlaying(SystemNow());
}

void CSoundDeviceRenderer::OnStopped()
{
    {
        CAutoLock hold(&m_dataLock);
        Discard(SystemNow());
    }
    // A DoRenderSample waiting for room is let go at once and tests again whether it is still
    // streaming.
    m_space.Set();
}

// ---- the connection

HRESULT CSoundDeviceRenderer::CheckMediaType(const CMediaType* type)
{
    // OpenBuffer applies the same test, so a type accepted here is not refused there for its
    // format.
    return PcmFormat(type) != nullptr ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CSoundDeviceRenderer::CompleteConnect(IPin*, const CMediaType& type)
{
    return OpenBuffer(type);
}

HRESULT CSoundDeviceRenderer::BreakConnect()
{
    CloseBuffer();
    return S_OK;
}

HRESULT CSoundDeviceRenderer::OpenBuffer(const CMediaType& type)
{
    const WAVEFORMATEX* wave = PcmFormat(&type);
    if (wave == nullptr) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // The old buffer goes first. If making the new one fails, the renderer is left with none, and
    // DoRenderSample then takes samples and drops them.
    CloseBuffer();
    WAVEFORMATEX format{};
    // Only the part that PcmFormat has proved present is copied. An extensible format becomes
    // plain PCM here, with no extra bytes behind it.
    std::memcpy(&format, wave, sizeof(PCMWAVEFORMAT));
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.cbSize = 0;
    // At 192000 bytes per second the four seconds make 768000 bytes. The size is kept to whole
    // blocks so that the loop's seam never splits one.
    DWORD bytes = static_cast<DWORD>(format.nAvgBytesPerSec * (kBufferLength / kUnitsPerSecond));
    bytes -= bytes % format.nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    // The three control flags are needed for SetVolume, SetPan and SetFrequency to work on this
    // buffer. Global focus keeps the sound audible when another window is in front.
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &format;
    // Made and let go outside the data lock: DirectSound's mixer holds its device's buffer list
    // while it hands sound to the device, and whoever watches that may ask this clock the time.
    CComPtr<IDirectSoundBuffer> buffer;
    HRESULT hr = m_sound->CreateSoundBuffer(&desc, &buffer, nullptr);
    if (SUCCEEDED(hr) && buffer == nullptr) {
        hr = E_FAIL;
    }
    if (FAILED(hr)) {
        return hr;
    }
    CAutoLock hold(&m_dataLock);
    // Format, buffer and ring change under one hold of the lock, so the pump cannot count a new
    // buffer's bytes by the old format or size.
    m_format = format;
    m_buffer = buffer;
    m_ring = PlayCursorRing(bytes);
    // A volume or balance set before the connection was only stored, and reaches the device here.
    m_buffer->SetVolume(m_volume);
    m_buffer->SetPan(m_balance);
    // This is the one place that leaves kFailed: a new buffer gives the sound another chance.
    m_output = SoundOutput::kIdle;
    m_paddedTo = 0;
    return S_OK;
}

void CSoundDeviceRenderer::CloseBuffer()
{
    // Declared outside the locked block, so that the last release also happens after the lock is
    // let go. Once m_buffer is null the pump leaves the device alone.
    CComPtr<IDirectSoundBuffer> buffer;
    {
        CAutoLock hold(&m_dataLock);
        buffer = std::move(m_buffer);
        m_queue.clear();
        // A failure outlives the buffer, so that DeviceFailed still reports it after a
        // disconnection.
        if (m_output != SoundOutput::kFailed) {
            m_output = SoundOutput::kIdle;
        }
        m_clock.FollowSystem(SystemNow());
    }
    if (buffer != nullptr) {
        buffer->Stop();
    }
}

// ---- the stream

HRESULT CSoundDeviceRenderer::DoRenderSample(IMediaSample* sample,
                                             const AM_SAMPLE2_PROPERTIES& props)
{
    for (;;) {
        // Asked again after each wait, since the state may have changed while the thread slept
        // without the lock.
        if (!IsStreaming()) {
            return S_FALSE;
        }
        {
            CAutoLock hold(&m_dataLock);
            if (m_output == SoundOutput::kFailed || m_buffer == nullptr) {
                return S_OK;  // the device is gone: the pictures play on without the sound
            }
            // The limit is tested before the sample is added, so the queue may pass it by one
            // sample. A sample longer than the limit is therefore still taken, instead of waiting
            // for ever.
            if (QueuedBytes() < TimeToBytes(soundrenderer::kQueueLength)) {
                Chunk chunk;
                const long length = std::max<long>(0, props.lActual);
                BYTE* data = props.pbBuffer;
                if (data == nullptr) {
                    sample->GetPointer(&data);
                }
                if (data != nullptr && length > 0) {
                    // A broken block would shift the channels of all sound after it. With 4 byte
                    // blocks, 1003 bytes are taken as 1000. The bytes are copied, so the queue
                    // does not depend on the sample's buffer.
                    const long whole = length - length % m_format.nBlockAlign;
                    chunk.data.assign(data, data + whole);
                }
                chunk.timed = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
                chunk.start = props.tStart;
                // An empty chunk must not be queued: WriteChunk returns false for it without
                // removing it, and the sound behind it would never be reached.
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

void CSoundDeviceRenderer::OnEndOfStream()
{
    // The pump tells the end once the device has played the sound up to it.
    m_wake.Set();
}

void CSoundDeviceRenderer::OnBeginFlush()
{
    {
        CAutoLock hold(&m_dataLock);
        Discard(SystemNow());
    }
    m_space.Set();
}

void CSoundDeviceRenderer::OnNewSegment(REFERENCE_TIME, REFERENCE_TIME, double rate)
{
    CAutoLock hold(&m_dataLock);
    // The rate enters both conversions between bytes and time: at rate 2, 192000 bytes of a 192000
    // bytes per second format count as half a second. A rate of zero or less is taken as 1.
    m_rate = rate > 0 ? rate : 1.0;
    // Without a buffer this does nothing; StartPlaying applies the rate again before the device
    // plays.
    ApplyFrequency();
}

bool CSoundDeviceRenderer::DeviceFailed()
{
    CAutoLock hold(&m_dataLock);
    return m_output == SoundOutput::kFailed;
}

void CSoundDeviceRenderer::DeviceLost()
{
    {
        CAutoLock hold(&m_dataLock);
        // No call has failed here, so a fitting code is supplied for the event. DeviceFailure only
        // records it, and does nothing if the device had failed already; the pump, woken below,
        // tells the graph.
        DeviceFailure(AUDCLNT_E_DEVICE_INVALIDATED, SNDDEV_ERROR_GetPosition);
    }
    m_wake.Set();
}

void CSoundDeviceRenderer::KeepRealTime()
{
    CAutoLock hold(&m_dataLock);
    // The event's parameter m_offRealTime is left alone, so this call gives the pump nothing to
    // tell.
    m_clock.LetDeviceGo(SystemNow());
}

SoundClockMode CSoundDeviceRenderer::ClockMode()
{
    CAutoLock hold(&m_dataLock);
    return m_clock.Mode();
}

REFERENCE_TIME CSoundDeviceRenderer::ClockTime()
{
    CAutoLock hold(&m_dataLock);
    // The cursor is read afresh, so the answer does not lag by a round of the pump. If the reading
    // fails, DeviceFailure has put the clock on system time and the call below still gives a time.
    if (Placed() && IsRunning() && m_buffer != nullptr) {
        ReadCursor();
    }
    return m_clock.Time(SystemNow());
}

// ---- volume

STDMETHODIMP CSoundDeviceRenderer::put_Volume(long volume)
{
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
        return E_INVALIDARG;
    }
    CAutoLock hold(&m_dataLock);
    // Stored before the device is asked, so the value is kept for the next buffer even when there
    // is none now or SetVolume fails.
    m_volume = volume;
    if (m_buffer != nullptr && m_output != SoundOutput::kFailed) {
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
    // After a failure the device is not called any more; the balance is stored and the call
    // succeeds.
    if (m_buffer != nullptr && m_output != SoundOutput::kFailed) {
        return m_buffer->SetPan(balance);
    }
    return S_OK;
}

STDMETHODIMP CSoundDeviceRenderer::get_Balance(long* balance)
{
    if (balance == nullptr) {
        return E_POINTER;
    }
    // The answer is the value last accepted by put_Balance, or zero before that; the device is not
    // asked.
    CAutoLock hold(&m_dataLock);
    *balance = m_balance;
    return S_OK;
}
