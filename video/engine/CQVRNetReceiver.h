// Plays the compressed samples that the player's network reader pushes: a playback graph whose
// source is the network splitter (its sound output, its video renderers placed by the view
// controller and the wait for its events are the graph's), the start that waits for its samples
// and the buffering, and a position timer. A push never holds the receiver's lock while it waits for a buffer, so Stop,
// Pause and Close are never held up by it.
#pragma once

#include "Common/QVRInterfaces.h"
#include "video/engine/ReceiverState.h"
#include "video/graph/PlaybackGraph.h"
#include "video/graph/SourcePins.h"

#include "platform/base/CComPtr.h"
#include "platform/dshow/CCritSec.h"

#include <control.h>
#include <strmif.h>

#include <atomic>
#include <source_location>
#include <string>

class CWMNetSplitterFlt;
class ViewController;

class CQVRNetReceiver final : public IQVRNetReceiver,
                              private IGraphEventSink,
                              private IPositionTimerOwner {
public:
    // view: where video renderers go (may be NULL: no video is shown).
    explicit CQVRNetReceiver(ViewController* view);
    ~CQVRNetReceiver();
    CQVRNetReceiver(const CQVRNetReceiver&) = delete;
    CQVRNetReceiver& operator=(const CQVRNetReceiver&) = delete;

    const wchar_t* BuildGraph(IWMReader* reader, WORD audioStream, WORD videoStream1,
                              WORD videoStream2) override;
    void Start(LONGLONG startTime, const QVRSoundOutput& output) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    HRESULT PushSample(WORD streamNumber, LONGLONG time, LONGLONG duration, DWORD flags,
                       INSSBuffer* sample) override;
    DWORD GraphEventLoop() override;
    void Cue(LONGLONG startTime) override;
    void EndOfStream(IQVRNetPlayedOut* told) override;
    void SetBuffering(BOOL buffering) override;

    void Close();
    IPin* GetVideoPin(int index) const;
    BOOL IsAudioOnly() const;
    void ApplyVolume(long volume, BOOL mute);
    IGraphBuilder* Graph() const { return m_playback.Builder(); }
    bool IsRunning() const { return m_state.Running(); }
    // A play stands paused while the reader buffers, to run again once it has its buffer.
    bool IsHeldForBuffering() const { return m_state.HeldForBuffering(); }
    // The stream number of a video pin, for sorting pins into camera (0) and screen (1): the
    // graph room's rule for every source.
    static int VideoIndexFor(WORD streamNumber, bool screenFree)
    {
        return SourcePins::VideoSlot(streamNumber, screenFree);
    }

private:
    // Stores a failure of one of the receiver's calls (at the caller's line) and returns it.
    std::wstring Fail(const wchar_t* function, HRESULT code, const std::wstring& detail,
                      std::source_location where = std::source_location::current());
    void ReportAsync(const std::wstring& text);
    std::wstring AddAudioRender(IBaseFilter* renderer);
    // Builds the chains afresh for a start at startTime (with the sound chain, or pictures
    // only) and pauses the graph; false when the graph cannot be paused. m_lock held.
    bool BeginPaused(LONGLONG startTime, bool sound, IBaseFilter* audioRenderer);
    // Stops a graph that holds pictures or plays and takes its video chains away; m_lock held.
    void StopGraph();
    // One tick of the position timer: runs a start whose samples have come, holds a running
    // graph while the reader buffers and runs it again after; false when there is nothing to
    // report (a start or a still whose pictures have not come: the position stays with the
    // pictures from before).
    bool OnPositionTick(double* seconds);
    void LockForTick() override { m_lock.Lock(); }
    void UnlockForTick() override { m_lock.Unlock(); }
    void OnSoundDeviceLost() override;
    bool PositionForTick(double* seconds) override { return OnPositionTick(seconds); }
    // The player hears that the graph has played out what the reader gave it, once.
    void TellPlayedOut(const wchar_t* how);
    // Pauses a running graph for the buffering, or runs one held for it; m_lock held.
    void FollowBuffering();
    // A start waiting to run may run: every renderer holds its first picture or sound of the
    // start (or the stream ended), or they have been given long enough.
    bool StartIsCued();
    void OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2) override;
    void OnEventLoopFailure(const std::wstring& text) override;
    void StartPositionTimer();
    void StopPositionTimer();

    CCritSec m_errorLock;
    std::wstring m_errorText;
    CCritSec m_lock;
    // Where the reading stands (ReceiverState.h): pushes and the reader's end read it unlocked.
    ReceiverState m_state;
    int m_cueTicks = 0;  // position ticks since the start's samples began to come
    // Set from the runtime's thread; the position timer holds or runs the graph by it.
    std::atomic<bool> m_buffering{false};
    // Who waits for the end the reader told to be played out: set by EndOfStream while
    // playing, taken by the graph's completion (or, should it never come, by the timer).
    std::atomic<IQVRNetPlayedOut*> m_playedOut{nullptr};
    // The graph, its events and its sound output (the sound's chain, device and what the
    // player is told of them, per stream).
    PlaybackGraph m_playback;
    CComPtr<IPin> m_videoPins[2];
    CComPtr<IPin> m_audioPin;
    CComPtr<CWMNetSplitterFlt> m_splitter;
    ViewController* m_view;
};
