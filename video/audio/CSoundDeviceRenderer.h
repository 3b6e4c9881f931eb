// The engine's sound renderer: writes the PCM it receives into a looping DirectSound buffer of
// the chosen device, only into room the device has played, and is the graph's reference clock
// (CSoundRendererClock). The clock (SoundPlayClock) follows what the device has played while
// the device keeps to real time within a band, so that a device briefly slowed holds the
// pictures back instead of losing sound; it runs on system time before the first sound, while
// nothing plays, after the device failed, while the device is out of the band (until it plays
// in time again) and for good once the device was judged off real time. While the clock keeps
// system time the device is still fed: sound is written to be heard at its time on the clock,
// behind what the device still holds, and the sound the device cannot take in time is dropped;
// the graph hears EC_SNDDEV_OFF_REAL_TIME once, when the device is judged off real time. A
// device call failing while playing sends EC_SNDDEV_OUT_ERROR once; the sound is then
// dropped and the pictures play on. IBasicAudio sets the buffer's volume and balance. The
// filter's state changes, flushes and end of stream are CBaseRenderer's.
#pragma once

#include "platform/dshow/CBaseRenderer.h"
#include "platform/dshow/CBasicAudio.h"
#include "platform/dshow/streams.h"
#include "video/audio/PlayCursorRing.h"
#include "video/audio/SoundPlayClock.h"

#include <dsound.h>

#include <deque>
#include <memory>
#include <vector>

class CSoundRendererClock;

// {0516AA49-EB73-400A-84DE-C3315D9DAED2}
inline constexpr GUID CLSID_SoundDeviceRenderer = {
    0x0516aa49, 0xeb73, 0x400a, {0x84, 0xde, 0xc3, 0x31, 0x5d, 0x9d, 0xae, 0xd2}};

// The graph's event when the device was judged off real time and the clock left it for good:
// the presentation keeps its pace and the sound breaks up. Parameter 1: faster (1) or slower
// (0) than real time.
constexpr long EC_SNDDEV_OFF_REAL_TIME = EC_USER + 0x0C1;

// Where the sound stands in the device buffer; one value, under the data lock:
//   Idle --first sound placed--> Starting --written--> Playing --end written--> Draining
//   Starting/Playing/Draining --stop, flush, buffer closed--> Idle
//   any --a device call failed--> Failed (until the buffer is opened again)
enum class SoundOutput : int {
    kIdle,      // nothing placed: the next sound starts afresh where the device stands
    kStarting,  // the first sound placed; the device starts once it is written
    kPlaying,   // the buffer holds placed sound (the device moves while the filter runs)
    kDraining,  // the stream's end is written; the end is told once the device played it
    kFailed,    // a device call failed: sound is dropped, the clock on system time
};

class CSoundDeviceRenderer : public CBaseRenderer,
                             public CBasicAudio,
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

    // Its own clock is kept without a reference: the filter would otherwise hold itself.
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;

    // IBasicAudio: hundredths of a decibel, -10000 to 0 and -10000 (left) to 10000 (right).
    STDMETHODIMP put_Volume(long volume) override;
    STDMETHODIMP get_Volume(long* volume) override;
    STDMETHODIMP put_Balance(long balance) override;
    STDMETHODIMP get_Balance(long* balance) override;

    // Whether a device call failed since the renderer was made.
    bool DeviceFailed();
    // The device was seen lost elsewhere (its calls may go on succeeding while its position
    // stands): the renderer lets it go as after a failed call.
    void DeviceLost();
    // The device was found off real time before (an earlier play of the same presentation):
    // the clock keeps system time from the start, and the graph is not told again.
    void KeepRealTime();
    // What the clock follows (for the tests).
    SoundClockMode ClockMode();
    // The clock's private time: the sound the device has played while it is followed.
    REFERENCE_TIME ClockTime();

private:
    struct Chunk {
        std::vector<BYTE> data;
        size_t used = 0;
        REFERENCE_TIME start = 0;
        bool timed = false;
        bool placed = false;
    };
    // A failure of the device not yet told to the graph (what 0: none).
    struct UntoldFailure {
        int what = 0;
        HRESULT code = S_OK;
    };

    CSoundDeviceRenderer(IDirectSound8* sound, HRESULT* phr);

    // CBaseRenderer
    // Paused, it takes its sound as it comes and holds it for the run; the pictures' renderers
    // cue the graph (a pause or a run waits for no sound).
    bool CueComplete() override { return true; }
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT CompleteConnect(IPin* receivePin, const CMediaType& type) override;
    HRESULT BreakConnect() override;
    // Takes the sample's sound, waiting while much is queued; S_FALSE when it was refused
    // (flushing or stopping).
    HRESULT DoRenderSample(IMediaSample* sample, const AM_SAMPLE2_PROPERTIES& props) override;
    void OnStartStreaming() override;
    void OnStopStreaming() override;
    void OnStopped() override;
    void OnBeginFlush() override;
    void OnEndOfStream() override;
    void OnNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    HRESULT OpenBuffer(const CMediaType& type);
    void CloseBuffer();

    // The pump (CSoundDeviceRendererPump.cpp), which also serves the clock's advises.
    static DWORD WINAPI PumpThread(void* self);
    void PumpLoop();
    // One round of the pump, under m_dataLock: whether the stream's end has been played.
    bool Pump();
    // Reads the device's play position and counts it on the clock.
    void ReadCursor();
    void WriteQueued(REFERENCE_TIME systemNow);
    // The clock on system time: sound is written to be heard at its time on the clock, after
    // what the device still holds, silence before what is early, and dropped once late.
    void WriteOnTheClock(REFERENCE_TIME systemNow);
    // The first sound of a start is placed: false when the device failed.
    bool PlaceFirstSound();
    // Writes what room allows of the chunk, up to `ahead` bytes unplayed; false when nothing
    // could be written.
    bool WriteChunk(Chunk& chunk, ULONGLONG ahead);
    bool WriteBytes(const BYTE* data, DWORD bytes);
    void PadSilence();
    void StartPlaying();
    void StopPlaying(REFERENCE_TIME systemNow);
    void ApplyFrequency();
    // Drops everything queued and written; the next sound starts afresh.
    void Discard(REFERENCE_TIME systemNow);
    void DeviceFailure(HRESULT hr, int what);
    bool Placed() const;
    REFERENCE_TIME BytesToTime(ULONGLONG bytes) const;
    DWORD TimeToBytes(REFERENCE_TIME time) const;
    size_t QueuedBytes() const;

    // All below. Inside the filter lock; the renderer lock may be taken inside it (the base
    // holds that one only briefly, never around this filter's code).
    CCritSec m_dataLock;
    std::unique_ptr<CSoundRendererClock> m_ownClock;
    IReferenceClock* m_uncountedClock = nullptr;  // the sync source when it is the own clock
    CComPtr<IDirectSound8> m_sound;
    CComPtr<IDirectSoundBuffer> m_buffer;
    WAVEFORMATEX m_format{};
    PlayCursorRing m_ring{0};
    SoundPlayClock m_clock;
    std::deque<Chunk> m_queue;
    SoundOutput m_output = SoundOutput::kIdle;
    REFERENCE_TIME m_startHold = 0;  // a hold for the first sound, once the device starts
    ULONGLONG m_endAt = 0;           // draining: the bytes written up to the end
    REFERENCE_TIME m_writtenUntil = 0;  // stream time of the end of the sound written last
    ULONGLONG m_paddedTo = 0;
    UntoldFailure m_untoldFailure;
    long m_offRealTime = -1;  // the event's parameter while untold; -1: nothing to tell
    double m_rate = 1.0;
    long m_volume = 0;
    long m_balance = 0;
    HANDLE m_thread = nullptr;
    CAMEvent m_wake;
    CAMEvent m_space;
    volatile LONG m_quit = 0;
};
