// The playback graph: its manager, clock, state changes, event wait and chains.
#include "video/graph/PlaybackGraph.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "platform/framework/window/CWaitCursor.h"
#include "video/formats/DXVideoFunc.h"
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
    hr = m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control));
    if (FAILED(hr)) {
        return hr;
    }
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
    const HRESULT hr = DXVideoFunc::ReapplyGraphClock(m_graph);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"ReapplyGraphClock");
    }
}

std::wstring PlaybackGraph::Run()
{
    if (m_control == nullptr) {
        return std::wstring();
    }
    const HRESULT hr = m_control->Run();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaControl::Run", hr, L"");
    }
    return std::wstring();
}

std::wstring PlaybackGraph::Pause()
{
    if (m_control == nullptr) {
        return std::wstring();
    }
    const HRESULT hr = m_control->Pause();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaControl::Pause", hr, L"");
    }
    return hr == S_OK ? std::wstring() : WaitForStateChange();
}

std::wstring PlaybackGraph::Stop()
{
    if (m_control == nullptr) {
        return std::wstring();
    }
    HaltDelivery();
    const HRESULT hr = m_control->Stop();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaControl::Stop", hr, L"");
    }
    return WaitForStateChange();
}

std::wstring PlaybackGraph::WaitForStateChange()
{
    if (m_control == nullptr) {
        return std::wstring();
    }
    CWaitCursor wait;
    OAFilterState state = 0;
    HRESULT hr = E_FAIL;
    // The renderers take their first pictures meanwhile, seconds on a loaded machine.
    AnsweringWait::Run(
        [&] { hr = m_control->GetState(m_stateUnsettled ? 0 : kStateWaitMs, &state); });
    if (hr == VFW_S_STATE_INTERMEDIATE) {
        m_stateUnsettled = true;
        LOG_UNEXPECTED(L"WaitForStateChange: VFW_S_STATE_INTERMEDIATE");
        return std::wstring();
    }
    m_stateUnsettled = false;
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaControl::GetState", hr, L"");
    }
    return std::wstring();
}

HRESULT PlaybackGraph::RunNow()
{
    return m_control != nullptr ? m_control->Run() : E_POINTER;
}

HRESULT PlaybackGraph::PauseNow()
{
    return m_control != nullptr ? m_control->Pause() : E_POINTER;
}

HRESULT PlaybackGraph::StopNow()
{
    return m_control != nullptr ? m_control->Stop() : E_POINTER;
}

HRESULT PlaybackGraph::GetState(DWORD ms, OAFilterState* state)
{
    return m_control != nullptr ? m_control->GetState(ms, state) : E_POINTER;
}

void PlaybackGraph::LeaveRunning()
{
    OAFilterState state = State_Stopped;
    if (SUCCEEDED(m_control->GetState(0, &state)) && state == State_Running) {
        const HRESULT hr = m_control->Pause();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, L"IMediaControl::Pause");
        }
    }
}

void PlaybackGraph::HaltDelivery()
{
    if (m_source == nullptr || m_control == nullptr) {
        return;
    }
    LeaveRunning();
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
        if (eachTold ? DXVideoFunc::IsPinConnected(pin) : view.GetBoardWindow(i) == nullptr) {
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

GraphSoundOutput::Outcome PlaybackGraph::AddSoundChain(IPin* soundPin, const CMediaType& pcm,
                                                       IBaseFilter* renderer, double rate,
                                                       std::wstring* failure)
{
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

void PlaybackGraph::TakeOutChainAfter(IPin* pin)
{
    if (m_graph != nullptr && pin != nullptr && DXVideoFunc::IsPinConnected(pin)) {
        DXVideoFunc::RemoveDownstreamOfPin(m_graph, pin);
    }
}

void PlaybackGraph::Shut()
{
    StopEvents();
    if (m_control != nullptr) {
        // Wine leaves filters paused after a failed run; a graph released in that state cannot
        // take its filters out.
        HaltDelivery();
        m_control->Stop();  // also ends a push waiting for a buffer
    }
}

void PlaybackGraph::Release()
{
    m_source.Release();
    m_control.Release();
    m_seeking.Release();
    m_events.Release();
    // A network stream's graph whose clock was a filter's that went with it is kept too.
    FilterGraphPool::GiveBack(m_graph.Detach(), m_clockSetByHand);
    m_clockSetByHand = false;
    m_noClock = false;
    m_stateUnsettled = false;
}
