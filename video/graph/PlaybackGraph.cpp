// The playback graph: its manager, clock, state changes, event wait and chains.
#include "video/graph/PlaybackGraph.h"

#include "video/formats/DXVideoFunc.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/graph/FilterGraphPool.h"
#include "video/splitter/CWMSplitterBase.h"

#include <uuids.h>
#include <vfwmsgs.h>

PlaybackGraph::PlaybackGraph() = default;

PlaybackGraph::~PlaybackGraph()
{
    Shut();
    Release();
}

HRESULT PlaybackGraph::Take()
{
    return FilterGraphPool::Take(&m_graph);
}

HRESULT PlaybackGraph::AddSource(CWMSplitterBase* source, const wchar_t* name)
{
    if (m_graph == nullptr || source == nullptr) {
        return E_POINTER;
    }
    m_source = source;
    return m_graph->AddFilter(source, name);
}

HRESULT PlaybackGraph::QueryControls(const wchar_t** failed)
{
    *failed = L"IID_IMediaSeeking";
    HRESULT hr = m_graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_seeking));
    if (FAILED(hr)) {
        return hr;
    }
    *failed = L"IID_IMediaControl";
    CComPtr<IMediaControl> control;
    hr = m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    if (FAILED(hr)) {
        return hr;
    }
    m_control.Use(control);
    *failed = L"IID_IMediaEvent";
    return m_graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_events));
}

HRESULT PlaybackGraph::ChooseNoClock(const wchar_t** failed)
{
    m_noClock = true;
    CComPtr<IMediaFilter> filter;
    *failed = L"QueryInterface";
    HRESULT hr = m_graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter));
    if (FAILED(hr) || filter == nullptr) {
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    m_clockSetByHand = true;
    *failed = L"IMediaFilter::SetSyncSource";
    return filter->SetSyncSource(nullptr);
}

void PlaybackGraph::ReapplyClock()
{
    if (m_noClock) {
        return;
    }
    const HRESULT hr = GraphWiring::ReapplyGraphClock(m_graph);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"ReapplyGraphClock");
    }
}

std::wstring PlaybackGraph::Stop(Settle settle)
{
    if (!Built()) {
        return std::wstring();
    }
    HaltDelivery();
    return m_control.Stop(settle);
}

void PlaybackGraph::HaltDelivery()
{
    if (m_source == nullptr || !Built()) {
        return;
    }
    m_control.LeaveRunning();
    m_source->HaltDelivery();
}

std::wstring PlaybackGraph::StartEvents(IGraphEventSink& sink)
{
    return m_eventWait.Start(m_events, sink);
}

void PlaybackGraph::StopEvents()
{
    // A handler gives up waiting for its owner's lock once it is asked to stop, so this ends
    // even when the caller holds that lock.
    m_eventWait.Stop();
}

bool PlaybackGraph::WaitForEventStop(DWORD ms) const
{
    return m_eventWait.WaitForStop(ms);
}

std::wstring PlaybackGraph::ConnectVideoChains(GraphVideoView& view, IPin* const pins[2],
                                               VideoChains chains,
                                               const std::function<void(const std::wstring&)>& tell)
{
    const bool eachTold = chains == VideoChains::kEachTold;
    for (int i = 0; i < 2; ++i) {
        IPin* pin = pins[i];
        if (pin == nullptr) {
            continue;
        }
        // A network stream's renderers keep their pictures across a stop; the file reader's
        // connect comes only when its chains are gone.
        if (eachTold ? GraphWiring::IsPinConnected(pin) : view.GetBoardWindow(i) == nullptr) {
            continue;
        }
        const std::wstring error = view.InsertVideoRender(pin, m_graph, i);
        if (error.empty()) {
            continue;
        }
        if (!eachTold) {
            return error;
        }
        if (view.GetBoardWindow(i) != nullptr) {
            tell(error);
        } else {
            LOG_UNEXPECTED(error);  // the player shows no video there
        }
    }
    return std::wstring();
}

GraphSoundOutput::Outcome PlaybackGraph::BuildSoundChain(IPin* soundPin, IBaseFilter* renderer,
                                                         double rate, ChainStop stop,
                                                         std::wstring* failure)
{
    const bool builds = soundPin != nullptr && m_graph != nullptr && !m_sound.Refused() &&
                        !m_sound.NoDevice();
    if (stop == ChainStop::kHaltSource && soundPin != nullptr &&
        (builds || GraphWiring::IsPinConnected(soundPin))) {
        const std::wstring error = Stop(Settle::kWait);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    TakeOutSoundChain(soundPin);
    if (!builds) {
        return GraphSoundOutput::Outcome::kNone;
    }
    CMediaType compressed;
    HRESULT hr = GraphWiring::GetPreferredMediaType(soundPin, compressed);
    if (FAILED(hr)) {
        *failure = CALL_FAILURE(L"GetFirstMediaType", hr, L"");
        return GraphSoundOutput::Outcome::kFailed;
    }
    CMediaType pcm;
    hr = DXVideoFunc::SetAudioTypeToUncompressed(pcm, compressed);
    if (FAILED(hr)) {
        *failure = CALL_FAILURE(L"SetAudioTypeToUncompressed", hr, L"");
        return GraphSoundOutput::Outcome::kFailed;
    }
    const GraphSoundOutput::Outcome outcome =
        m_sound.Build(m_graph, soundPin, pcm, renderer, rate, failure);
    if (outcome == GraphSoundOutput::Outcome::kNone) {
        ReapplyClock();  // the renderer may have been the clock the graph chose
    } else if (outcome == GraphSoundOutput::Outcome::kPlays && !m_noClock) {
        // A graph without a clock keeps none: it would otherwise be paced in real time again.
        m_sound.PaceGraph(m_graph);
    }
    return outcome;
}

void PlaybackGraph::TakeOutSoundChain(IPin* soundPin)
{
    m_sound.Release();
    if (m_graph != nullptr && soundPin != nullptr && GraphWiring::IsPinConnected(soundPin)) {
        // No halt: a network source halted by its stop is open for the start that follows,
        // whose samples a halt here would refuse; the file reader halts before it comes here.
        const std::wstring error = m_control.Stop(Settle::kNoWait);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
        GraphWiring::RemoveDownstreamOfPin(m_graph, soundPin);
    }
    ReapplyClock();
}

void PlaybackGraph::DropSoundDevice(IPin* soundPin, const std::wstring& failure)
{
    m_sound.DropDevice(failure);
    TakeOutSoundChain(soundPin);
}

void PlaybackGraph::Shut()
{
    StopEvents();
    if (Built()) {
        // Wine leaves filters paused after a failed run; a graph released in that state cannot
        // take its filters out. The stop also ends a push waiting for a buffer; a closing
        // graph's failure to stop tells nobody anything.
        (void)Stop(Settle::kNoWait);
    }
}

void PlaybackGraph::Release()
{
    m_source.Release();
    m_control.Use(nullptr);
    m_seeking.Release();
    m_events.Release();
    // A network stream's graph whose clock was a filter's that went with it is kept too.
    FilterGraphPool::GiveBack(m_graph.Detach(), m_clockSetByHand);
    m_clockSetByHand = false;
    m_noClock = false;
}
