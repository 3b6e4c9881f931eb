// The playback graph of one presentation or network stream, which the file reader and the
// network receiver each hold and which differ only in their source: the graph manager taken
// from the pool and given back, its clock choice, the control, seeking and event interfaces,
// the state changes with the bounded wait for them, the wait for the graph's events on the
// engine's service thread, a renderer for each video pin through the view, and the sound
// output at the end of the sound pin.
#pragma once

#include "platform/base/CComPtr.h"
#include "video/graph/GraphSoundOutput.h"
#include "video/graph/GraphVideoView.h"
#include "video/graph/GraphEventWait.h"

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

    // The state changes, for a caller that hears a failure as a text: empty when it worked or
    // when nothing is built. A pause and a stop wait a short time for the graph's state; a
    // graph still changing after that is not waited for again until it has settled (the caller
    // is the user's thread).
    std::wstring Run();
    std::wstring Pause();
    std::wstring Stop();
    std::wstring WaitForStateChange();
    static constexpr DWORD kStateWaitMs = 1500;
    // The same changes for a caller that tells its failures itself; E_POINTER when nothing is
    // built.
    HRESULT RunNow();
    HRESULT PauseNow();
    HRESULT StopNow();
    HRESULT GetState(DWORD ms, OAFilterState* state);
    // Pauses a running graph: a running audio renderer holds an end of stream until its sound
    // has played out, and only a state change frees it; the flush that halts delivery would
    // wait for it forever.
    void LeaveRunning();
    // Leaves running and flushes the source's pins, before a stop.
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

    // Builds the sound chain on the stopped graph from the sound pin (see GraphSoundOutput::
    // Build); a graph with a clock is paced by the chain's renderer, and one that got no chain
    // chooses its clock again, as the renderer may have been it.
    GraphSoundOutput::Outcome AddSoundChain(IPin* soundPin, const CMediaType& pcm,
                                            IBaseFilter* renderer, double rate,
                                            std::wstring* failure);
    // Takes the filters after the pin out of the graph (the graph stopped).
    void TakeOutChainAfter(IPin* pin);
    GraphSoundOutput& Sound() { return m_sound; }

    // Stops the event wait, halts the source's delivery and stops the graph.
    void Shut();
    // Lets go of the source and the interfaces and gives the graph manager back to the pool.
    void Release();

    bool Built() const { return m_control != nullptr; }
    IGraphBuilder* Builder() const { return m_graph; }
    IMediaSeeking* Seeking() const { return m_seeking; }

protected:
    CComPtr<IMediaControl> m_control;

private:
    CComPtr<IGraphBuilder> m_graph;
    CComPtr<IMediaSeeking> m_seeking;
    CComPtr<IMediaEventEx> m_events;
    CComPtr<CWMSplitterBase> m_source;
    GraphEventWait m_eventWait;
    // The sound's chain, device and what the player is told of them.
    GraphSoundOutput m_sound;
    bool m_noClock = false;
    // A graph given a clock (or none) by hand keeps it: it is not used again for another open.
    bool m_clockSetByHand = false;
    bool m_stateUnsettled = false;  // the last wait ended before the graph's state did
};
