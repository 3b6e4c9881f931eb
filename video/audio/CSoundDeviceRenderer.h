// The engine's sound renderer: writes the PCM it receives into a looping DirectSound buffer of
// the chosen device, only into room the device has played, and is the graph's reference clock.
// The clock runs on what the device has played, so that a device slower than real time (a
// loaded machine's sound server) slows the pictures with it instead of losing sound; it runs
// on system time before the first sound, while nothing plays and after the device failed. A
// device call failing while playing sends EC_SNDDEV_OUT_ERROR once; the sound is then dropped
// and the pictures play on. IBasicAudio sets the buffer's volume and balance.
#pragma once

#include "video/audio/PlayCursorRing.h"
#include "video/audio/SoundPlayClock.h"
#include "platform/dshow/streams.h"

#include <dsound.h>

#include <deque>
#include <memory>
#include <vector>

class CSoundDeviceInputPin;

// {0516AA49-EB73-400A-84DE-C3315D9DAED2}
inline constexpr GUID CLSID_SoundDeviceRenderer = {
    0x0516aa49, 0xeb73, 0x400a, {0x84, 0xde, 0xc3, 0x31, 0x5d, 0x9d, 0xae, 0xd2}};

class CSoundDeviceRenderer : public CBaseFilter,
                             public IReferenceClock,
                             public IBasicAudio,
                             public IAMFilterMiscFlags {
public:
    // A renderer on the DirectSound device of that GUID (null or GUID_NULL: the default
    // device), holding one reference; null with *phr set when the device cannot be opened.
    static CSoundDeviceRenderer* Create(const GUID* device, HRESULT* phr);
    // The same, added to the graph; *out holds a reference on success.
    static HRESULT AddTo(IGraphBuilder* graph, const GUID* device, IBaseFilter** out);
    // A renderer on the DirectSound device of a device of the system's audio renderer category
    // (its "DSGuid"); S_FALSE and no filter when the device names none (it is no DirectSound
    // device), a failure when the device cannot be opened.
    static HRESULT CreateForMoniker(IMoniker* device, IBaseFilter** out);
    // Whether the filter is one of these renderers (by its class).
    static bool IsOne(IBaseFilter* filter);
    // With such a renderer in the graph, its clock becomes the graph's (the graph may have
    // chosen the system's for pictures alone); other graphs keep theirs.
    static HRESULT PaceGraph(IGraphBuilder* graph, IBaseFilter* renderer);
    ~CSoundDeviceRenderer() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // A renderer: the graph waits for its EC_COMPLETE.
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override;

    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    // Its own clock is kept without a reference: the filter would otherwise hold itself.
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;

    // IReferenceClock
    STDMETHODIMP GetTime(REFERENCE_TIME* time) override;
    STDMETHODIMP AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                            DWORD_PTR* cookie) override;
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME periodTime,
                                HSEMAPHORE semaphore, DWORD_PTR* cookie) override;
    STDMETHODIMP Unadvise(DWORD_PTR cookie) override;

    // IDispatch: no type information.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;
    // IBasicAudio: hundredths of a decibel, -10000 to 0 and -10000 (left) to 10000 (right).
    STDMETHODIMP put_Volume(long volume) override;
    STDMETHODIMP get_Volume(long* volume) override;
    STDMETHODIMP put_Balance(long balance) override;
    STDMETHODIMP get_Balance(long* balance) override;

    // From the pin.
    HRESULT CheckFormat(const CMediaType* type) const;
    HRESULT OpenBuffer(const CMediaType& type);
    void CloseBuffer();
    // Takes the sample's sound, waiting while much is queued; S_FALSE when it was refused
    // (flushing or stopping).
    HRESULT Queue(IMediaSample* sample, const AM_SAMPLE2_PROPERTIES& props);
    void QueueEnd();
    void BeginFlush();
    void EndFlush();
    void SetRate(double rate);

    // Whether a device call failed since the renderer was made.
    bool DeviceFailed();
    // The device was seen lost elsewhere (its calls may go on succeeding while its position
    // stands): the renderer lets it go as after a failed call.
    void DeviceLost();

private:
    struct Chunk {
        std::vector<BYTE> data;
        size_t used = 0;
        REFERENCE_TIME start = 0;
        bool timed = false;
        bool placed = false;
    };
    struct Advise {
        DWORD_PTR cookie;
        REFERENCE_TIME at;
        REFERENCE_TIME period;  // 0: once
        HANDLE handle;
    };

    CSoundDeviceRenderer(IDirectSound8* sound, HRESULT* phr);

    static DWORD WINAPI PumpThread(void* self);
    void PumpLoop();
    // One round of the pump, under m_dataLock; the events to send come back.
    void Pump(bool* sendComplete, bool* sendError);
    void ReadCursor(REFERENCE_TIME systemNow);
    void WriteQueued(REFERENCE_TIME systemNow);
    bool WriteBytes(const BYTE* data, DWORD bytes);
    void PadSilence();
    void StartPlaying(REFERENCE_TIME systemNow);
    void StopPlaying(REFERENCE_TIME systemNow);
    void ApplyFrequency();
    // Drops everything queued and written; the next sound starts afresh.
    void Discard(REFERENCE_TIME systemNow);
    void DeviceFailure(HRESULT hr, int what);
    void FireAdvises(REFERENCE_TIME now);
    REFERENCE_TIME BytesToTime(ULONGLONG bytes) const;
    DWORD TimeToBytes(REFERENCE_TIME time) const;
    size_t QueuedBytes() const;

    CCritSec m_lock;      // the filter's state
    CCritSec m_dataLock;  // all below: queue, buffer, clock, advises
    std::unique_ptr<CSoundDeviceInputPin> m_pin;
    std::unique_ptr<CPosPassThru> m_seeking;
    CComPtr<IDirectSound8> m_sound;
    CComPtr<IDirectSoundBuffer> m_buffer;
    WAVEFORMATEX m_format{};
    PlayCursorRing m_ring{0};
    SoundPlayClock m_clock;
    std::deque<Chunk> m_queue;
    std::vector<Advise> m_advises;
    DWORD_PTR m_nextCookie = 1;
    bool m_ownClock = false;
    bool m_accepting = false;
    bool m_running = false;
    bool m_playing = false;     // the buffer holds placed sound (it moves while running)
    bool m_startPending = false;  // placed, the device starts once it is written
    REFERENCE_TIME m_startHold = 0;
    bool m_ended = false;
    bool m_completeSent = false;
    bool m_endKnown = false;
    ULONGLONG m_endAt = 0;
    ULONGLONG m_paddedTo = 0;
    bool m_failed = false;
    int m_failure = 0;
    HRESULT m_failureCode = S_OK;
    bool m_errorSent = false;
    double m_rate = 1.0;
    long m_volume = 0;
    long m_balance = 0;
    HANDLE m_thread = nullptr;
    CAMEvent m_wake;
    CAMEvent m_space;
    volatile LONG m_quit = 0;
};
