// The playback graph of one presentation or network stream, which the file reader and the
// network receiver each hold over their own source: the graph manager taken from the pool and
// given back, its clock choice, the control, seeking and event interfaces, the state changes
// with the bounded wait for them, the wait for the graph's events on the engine's service
// thread, a renderer for each video pin through the view, the sound output at the end of the
// sound pin, and the owner's position timer.
#pragma once

#include "platform/base/CComPtr.h"
#include "video/graph/GraphSoundOutput.h"
#include "video/graph/GraphVideoView.h"
#include "video/graph/GraphControl.h"
#include "video/graph/GraphEventWait.h"
#include "video/graph/PositionTimer.h"

#include <windows.h>

#include <control.h>
#include <strmif.h>

#include <functional>
#include <string>

class CWMSplitterBase;

class PlaybackGraph {
public:
    // How the video chains of a connect go: the file reader's connect shows a video only where
    // the view has a window and hands its caller the first failure, which ends it (the play
    // does not start); a network start keeps the chains it has, tries every pin and tells
    // each failure where a window waits for the picture (nothing waits for the start's end).
    enum class VideoChains { kFirstFailureEnds, kEachTold };

    PlaybackGraph();
    ~PlaybackGraph();
    PlaybackGraph(const PlaybackGraph&) = delete;
    PlaybackGraph& operator=(const PlaybackGraph&) = delete;

    // Takes a stopped, empty graph manager that chooses its clock itself.
    HRESULT Take();
    // Adds the source filter; its delivery is halted before each stop.
    HRESULT AddSource(CWMSplitterBase* source, const wchar_t* name);
    // Queries the control, seeking and event interfaces; a failure names the interface.
    HRESULT QueryControls(const wchar_t** failed);
    // The graph runs without a clock, as fast as it goes; it is not pooled again. A failure
    // names the call.
    HRESULT ChooseNoClock(const wchar_t** failed);
    bool NoClock() const { return m_noClock; }
    // Hands the graph's clock to every filter again after filters came or went: one added after
    // the graph chose its clock has none, and a video renderer without it shows each picture as
    // it arrives. A graph without a clock keeps none.
    void ReapplyClock();

    // The state changes, each failure a text (see GraphControl); empty when nothing is built.
    // A stop halts the source's delivery first.
    std::wstring Run() { return m_control.Run(); }
    std::wstring Pause(Settle settle = Settle::kWait) { return m_control.Pause(settle); }
    std::wstring Stop(Settle settle = Settle::kWait);
    std::wstring WaitForStateChange() { return m_control.WaitForStateChange(); }
    HRESULT GetState(DWORD ms, OAFilterState* state) { return m_control.GetState(ms, state); }
    // Pauses a running graph (a running audio renderer holds an end of stream until its sound
    // has played out, and only a state change frees it; the flush that halts delivery would
    // wait for it forever) and flushes the source's pins, before a stop.
    void HaltDelivery();

    // The graph's events go to the sink on the engine's service thread from the start until
    // the stop. Empty on success, else the failure text.
    std::wstring StartEvents(IGraphEventSink& sink);
    void StopEvents();
    // Waits up to ms for the stop request; true when the event wait is asked to stop.
    bool WaitForEventStop(DWORD ms) const;

    // A renderer for each video pin (camera, screen; NULL where there is none) through the
    // view, as `chains` says. kFirstFailureEnds returns the failure; kEachTold hands each to
    // `tell`.
    std::wstring ConnectVideoChains(GraphVideoView& view, IPin* const pins[2], VideoChains chains,
                                    const std::function<void(const std::wstring&)>& tell = {});

    // The sound chain of a play or a start, on the graph its owner stopped: the chain before
    // goes; none is built again while this open's track is refused or its device missing;
    // else one from the sound pin (its type made uncompressed) to `renderer` (NULL: the
    // default device) at `rate`. A graph with a clock is paced by the new chain's renderer; one
    // left without a chain is handed its clock again (the video renderers may have come after
    // the clock was chosen, and the renderer that went may have been it). `failure` gets the
    // text of a kFailed outcome.
    // `stop` is how the graph is stopped before its chain changes: the file source is halted
    // (and waited for); a network source is open for the start by then, and a halt would
    // refuse its samples.
    enum class ChainStop { kHaltSource, kSourceStays };
    GraphSoundOutput::Outcome BuildSoundChain(IPin* soundPin, IBaseFilter* renderer, double rate,
                                              ChainStop stop, std::wstring* failure);
    // Lets go of the sound chain and takes its filters out of the graph (stopped first, without
    // halting the source, when they are there); the graph's clock is handed round again.
    void TakeOutSoundChain(IPin* soundPin);
    // The device could not be started: the sound output notes it for this open (told once) and
    // the chain goes out of the graph; the pictures play on the graph's own clock.
    void DropSoundDevice(IPin* soundPin, const std::wstring& failure);
    GraphSoundOutput& Sound() { return m_sound; }
    // The owner's position timer, which reads the sound output's word with the position.
    PositionTimer& Positions() { return m_positions; }

    // Stops the event wait, halts the source's delivery and stops the graph.
    void Shut();
    // Lets go of the source and the interfaces and gives the graph manager back to the pool.
    void Release();

    bool Built() const { return m_control.Held(); }
    IGraphBuilder* Builder() const { return m_graph; }
    IMediaSeeking* Seeking() const { return m_seeking; }

private:
    GraphControl m_control;
    CComPtr<IGraphBuilder> m_graph;
    CComPtr<IMediaSeeking> m_seeking;
    CComPtr<IMediaEventEx> m_events;
    CComPtr<CWMSplitterBase> m_source;
    GraphEventWait m_eventWait;
    // The sound's chain, device and what the player is told of them.
    GraphSoundOutput m_sound;
    PositionTimer m_positions{m_sound};
    bool m_noClock = false;
    // A graph given a clock (or none) by hand keeps it: it is not used again for another open.
    bool m_clockSetByHand = false;
};
