// The network receiver: its graph over the network splitter, the start that waits for its
// samples, the pushes and the graph's events. Its sound chain and its position timer (the
// start's cue and the buffering) are in the files of the same name beside it.
#include "video/engine/CQVRNetReceiver.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "video/formats/DXVideoFunc.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/display/ViewController.h"
#include "video/graph/SourcePins.h"
#include "video/splitter/CWMNetSplitterFlt.h"
#include "video/splitter/QvrGraphEvent.h"

#include <audevcod.h>
#include <evcode.h>
#include <uuids.h>

#include <algorithm>
#include <new>

CQVRNetReceiver::CQVRNetReceiver(ViewController* view)
    : m_view(view)
{
}

CQVRNetReceiver::~CQVRNetReceiver()
{
    Close();
}

std::wstring CQVRNetReceiver::Fail(const wchar_t* function, HRESULT code,
                                   const std::wstring& detail, std::source_location where)
{
    const std::wstring text = FormatCallFailureAt(function, code, detail, where);
    CAutoLock hold(&m_errorLock);
    ReplaceErrorText(m_errorText, text, where.file_name(), where.line());
    return m_errorText;
}

void CQVRNetReceiver::ReportAsync(const std::wstring& text)
{
    CAutoLock hold(&m_errorLock);
    ReplaceErrorText(m_errorText, text, __FILE__, __LINE__);
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnAsyncError(1, m_errorText.c_str());
    }
}

void CQVRNetReceiver::Close()
{
    CAutoLock hold(&m_lock);
    m_state.Take(ReceiverStep::kStop);
    m_playedOut = nullptr;
    StopPositionTimer();
    m_playback.Sound().Reset();
    m_playback.Shut();
    if (m_view != nullptr && m_playback.Builder() != nullptr) {
        m_view->RemoveAllRenderers();
    }
    m_splitter.Release();
    m_playback.Release();
    m_videoPins[0].Release();
    m_videoPins[1].Release();
    m_audioPin.Release();
    CAutoLock error(&m_errorLock);
    m_errorText.clear();
}

const wchar_t* CQVRNetReceiver::BuildGraph(IWMReader* reader, WORD audioStream,
                                           WORD videoStream1, WORD videoStream2)
{
    Close();
    CAutoLock hold(&m_lock);
    auto failed = [&](const std::wstring&) -> const wchar_t* { return m_errorText.c_str(); };
    HRESULT hr = m_playback.Take();
    if (FAILED(hr)) {
        return failed(Fail(L"CoCreateInstance", hr, L"CLSID_FilterGraph"));
    }
    std::wstring error;
    // The new filter holds one reference, the creator's: this one.
    m_splitter.Attach(new (std::nothrow)
                          CWMNetSplitterFlt(reader, audioStream, videoStream1, videoStream2, &error));
    if (!error.empty()) {
        return failed(Fail(L"CWMNetSplitterFlt", E_FAIL, error));
    }
    hr = m_splitter != nullptr ? m_playback.AddSource(m_splitter, L"WMNetSplitter") : E_OUTOFMEMORY;
    if (FAILED(hr)) {
        return failed(Fail(L"IGraphBuilder::AddFilter", hr, L"WMNetSplitter"));
    }
    SourcePins pins;
    SourcePins::Failure sortFailed;
    if (!pins.Sort(m_splitter, &sortFailed)) {
        return failed(Fail(sortFailed.call, sortFailed.code, sortFailed.detail));
    }
    if (pins.Videos() == 0 && pins.Sounds() == 0) {
        return failed(Fail(L"CountFilterPins", E_FAIL, L""));
    }
    m_videoPins[0] = pins.Video(0).pin;
    m_videoPins[1] = pins.Video(1).pin;
    m_audioPin = pins.Sound().pin;
    const wchar_t* missing = L"";
    hr = m_playback.QueryControls(&missing);
    if (FAILED(hr)) {
        return failed(Fail(L"QueryInterface", hr, missing));
    }
    const std::wstring thread = m_playback.StartEvents(*this);
    if (!thread.empty()) {
        CAutoLock error(&m_errorLock);
        ReplaceErrorText(m_errorText, thread, __FILE__, __LINE__);
        return m_errorText.c_str();
    }
    return nullptr;
}

void CQVRNetReceiver::Start(LONGLONG startTime, const QVRSoundOutput& output)
{
    CAutoLock hold(&m_lock);
    // Paused until the samples of the start have come: a graph run before them would run its
    // clock, and the position, ahead of every picture by the time the network took.
    if (!BeginPaused(startTime, true, GraphSoundOutput::RendererFor(output))) {
        return;
    }
    m_cueTicks = 0;
    m_state.Take(ReceiverStep::kStartPlay);
    StartPositionTimer();
}

void CQVRNetReceiver::Cue(LONGLONG startTime)
{
    CAutoLock hold(&m_lock);
    // A paused renderer shows the first picture it is given, which the gate before it makes
    // the one covering the start. The position is told once they all hold theirs.
    if (BeginPaused(startTime, false, nullptr)) {
        m_cueTicks = 0;
        m_state.Take(ReceiverStep::kStartStill);
        StartPositionTimer();
    }
}

bool CQVRNetReceiver::BeginPaused(LONGLONG startTime, bool sound, IBaseFilter* audioRenderer)
{
    if (!m_playback.Built()) {
        return false;
    }
    m_state.Take(ReceiverStep::kStop);
    // A still, or a start that no stop went before: the graph begins afresh.
    StopGraph();
    m_splitter->OnStart(startTime);
    // A step that fails does not stop the others, but the player hears of it: the stream
    // would otherwise play without its sound or picture and nobody would know why. The sound
    // chain comes last: the graph's clock is handed to every filter once it is there.
    if (m_view != nullptr) {
        IPin* const pins[2] = {m_videoPins[0], m_videoPins[1]};
        m_playback.ConnectVideoChains(*m_view, pins, PlaybackGraph::VideoChains::kEachTold,
                                      [this](const std::wstring& error) { ReportAsync(error); });
    }
    if (sound) {
        const std::wstring error = AddAudioRender(audioRenderer);
        if (!error.empty()) {
            m_playback.ReapplyClock();  // the pictures keep their times without the sound
            ReportAsync(error);
        }
        if (m_playback.Sound().Refused()) {
            if (m_videoPins[0] == nullptr && m_videoPins[1] == nullptr) {
                ReportAsync(EngineString(217));  // nothing can play
            } else {
                m_playback.Sound().TellRefusal(EngineString(216));
            }
        }
        m_playback.Sound().TellNoDevice();
        m_playback.Sound().ApplyVolume(m_playback.Sound().Volume(), m_playback.Sound().Mute());
    } else {
        // Pictures only: a sound pin left unconnected drops its samples.
        m_playback.TakeOutSoundChain(m_audioPin);
    }
    const std::wstring paused = m_playback.Pause(Settle::kNoWait);
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(m_playback.Sound().Renderer());
    if (sound && renderer != nullptr && (!paused.empty() || GraphWiring::StayedStopped(renderer))) {
        // A sound device can also fail only once it is to play: the pictures play without it.
        m_playback.DropSoundDevice(
            m_audioPin, !paused.empty()
                            ? paused
                            : FormatCallFailureAt(L"IBaseFilter::GetState", VFW_E_WRONG_STATE,
                                                  L"Renderer", std::source_location::current()));
        return BeginPaused(startTime, sound, nullptr);
    }
    if (!paused.empty()) {
        // Samples are refused until a start works; the player hears why.
        ReportAsync(paused);
        return false;
    }
    return true;
}

void CQVRNetReceiver::EndOfStream(IQVRNetPlayedOut* told)
{
    CComPtr<CWMNetSplitterFlt> splitter;
    {
        CAutoLock hold(&m_lock);
        if (!m_state.Running() || m_splitter == nullptr) {
            return;
        }
        splitter = m_splitter;
        // The renderers hold what they were given until its time: the play ends when they
        // have shown it, not when the reader has read it.
        if (m_state.Playing()) {
            m_playedOut = told;
        }
    }
    splitter->DeliverEndOfStream();
}

void CQVRNetReceiver::TellPlayedOut(const wchar_t* how)
{
    if (IQVRNetPlayedOut* told = m_playedOut.exchange(nullptr)) {
        LOG_INFO(FormatText(L"NetReceiver: played out (%s)", how));
        told->OnPlayedOut();
    }
}

void CQVRNetReceiver::SetBuffering(BOOL buffering)
{
    // The runtime's thread: only noted here; the position timer pauses or runs the graph.
    m_buffering = buffering != FALSE;
}

void CQVRNetReceiver::Stop()
{
    // Refuse pushes first: a push waiting for a buffer ends when the graph stops below.
    m_state.Take(ReceiverStep::kStop);
    m_playedOut = nullptr;
    // A stopped reader buffers no more; the next start hears of its own buffering.
    m_buffering = false;
    CAutoLock hold(&m_lock);
    StopGraph();
}

void CQVRNetReceiver::StopGraph()
{
    StopPositionTimer();
    m_state.Take(ReceiverStep::kStop);
    m_playedOut = nullptr;
    if (!m_playback.Built()) {
        return;
    }
    OAFilterState state = State_Stopped;
    if (SUCCEEDED(m_playback.GetState(0, &state)) && state == State_Stopped) {
        return;
    }
    const std::wstring error = m_playback.Stop(Settle::kNoWait);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
    // The video chains stay: each renderer keeps its last picture on the screen until the
    // next reading gives it a new one, as a file's do across a move.
}

void CQVRNetReceiver::Pause()
{
    // Pushes are refused from here on; the user's pause holds a graph held for the buffering
    // now, and going on asks about the buffering again.
    m_state.Take(ReceiverStep::kPause);
    CAutoLock hold(&m_lock);
    if (!m_playback.Built()) {
        return;
    }
    const std::wstring error = m_playback.Pause(Settle::kNoWait);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
}

void CQVRNetReceiver::Resume()
{
    CAutoLock hold(&m_lock);
    if (!m_playback.Built()) {
        return;
    }
    switch (m_state.Get()) {
    case Receiving::kPausedStarting:
        // A start still waiting for its samples goes on waiting: they come again now.
        m_state.Take(ReceiverStep::kResume);
        break;
    case Receiving::kPaused:
        // Going on while the reader still buffers, the graph is held until it delivers again.
        if (m_buffering) {
            m_state.Take(ReceiverStep::kResumeHeld);
            break;
        }
        if (const std::wstring error = m_playback.Run(); !error.empty()) {
            ReportAsync(error);
            return;
        }
        m_state.Take(ReceiverStep::kResume);
        break;
    default:
        break;  // nothing paused; a still has nothing to go on with
    }
}

HRESULT CQVRNetReceiver::PushSample(WORD streamNumber, LONGLONG time, LONGLONG duration,
                                    DWORD flags, INSSBuffer* sample)
{
    CComPtr<CWMNetSplitterFlt> splitter;  // alive through the push, which runs without the lock
    {
        CAutoLock hold(&m_lock);
        if (!m_state.Running() || m_splitter == nullptr) {
            return S_FALSE;
        }
        splitter = m_splitter;
    }
    const HRESULT hr = splitter->OnWMStreamSample(streamNumber, sample, time, duration, flags);
    return m_state.Running() ? hr : S_FALSE;
}

IPin* CQVRNetReceiver::GetVideoPin(int index) const
{
    return index == 0 || index == 1 ? m_videoPins[index] : nullptr;
}

BOOL CQVRNetReceiver::IsAudioOnly() const
{
    return m_audioPin != nullptr && m_videoPins[0] == nullptr && m_videoPins[1] == nullptr;
}

DWORD CQVRNetReceiver::GraphEventLoop()
{
    // The graph's events are handed on from the engine's service thread (BuildGraph starts
    // that wait): there is no loop for a caller's thread to run.
    return 0;
}

void CQVRNetReceiver::OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2)
{
    if (code == EC_COMPLETE) {
        LOG_INFO(L"NetReceiver: EC_COMPLETE");
        TellPlayedOut(L"EC_COMPLETE");
    } else if (code == EC_USERABORT) {
        LOG_INFO(L"NetReceiver: EC_USERABORT");
    } else if (code == EC_ERRORABORT) {
        ReportAsync(Fail(L"NetReceiver: EC_ERRORABORT", static_cast<HRESULT>(param1), L""));
    } else if (code == EC_SNDDEV_OFF_REAL_TIME) {
        // The position timer tells the player.
        m_playback.Sound().RendererOffRealTime();
    } else if (code == EC_SNDDEV_OUT_ERROR) {
        // The renderer's device failed while playing: the position timer tells the player.
        LOG_UNEXPECTED(FormatText(L"NetReceiver: EC_SNDDEV_OUT_ERROR %u, 0x%x",
                                  static_cast<unsigned>(param1), static_cast<unsigned>(param2)));
        m_playback.Sound().RendererFailed();
    } else if (code == QVR_ERROR_DS_EVENT) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(param2);
        ReportAsync(text != nullptr && *text != 0 ? std::wstring(text)
                                                  : L"NetReceiver: QVR_ERROR_DS_EVENT");
    }
}

void CQVRNetReceiver::OnEventLoopFailure(const std::wstring& text)
{
    ReportAsync(text);
}
