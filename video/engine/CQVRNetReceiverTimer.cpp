// The network receiver's position timer: it runs a start once its samples have come and every
// renderer holds its own, holds a running graph while the reader buffers, tells the position,
// the device's word and the notice of what the stream plays without.
#include "video/engine/CQVRNetReceiver.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/CWMNetSplitterFlt.h"

#include <vfwmsgs.h>

#include <atomic>

namespace {

// The receiver whose position timer reports (at most one at a time).
std::atomic<CQVRNetReceiver*> g_currentReceiver{nullptr};

// The position is told every tick while playing; a start waiting for its samples is looked at
// more often, as the sound begins only when the graph runs.
constexpr UINT kPositionTickMs = 100;
constexpr UINT kAwaitTickMs = 10;
// A renderer that never cues does not hold the start longer than this.
constexpr int kMostCueMs = 5000;

}  // namespace

void CQVRNetReceiver::StartPositionTimer()
{
    const UINT interval = m_awaitingRun ? kAwaitTickMs : kPositionTickMs;
    if (m_timerId != 0 && g_currentReceiver == this && m_timerInterval == interval) {
        return;
    }
    StopPositionTimer();
    g_currentReceiver = this;
    m_timerInterval = interval;
    m_timerId = SetTimer(nullptr, 0, interval, TimerProc);
    if (m_timerId == 0) {
        LOG_UNEXPECTED(L"SetTimer err");
    }
}

void CQVRNetReceiver::StopPositionTimer()
{
    if (m_timerId != 0 && !KillTimer(nullptr, m_timerId) && GetLastError() != 0) {
        LOG_UNEXPECTED(FormatText(L"KillTimer err: %i", static_cast<int>(GetLastError())));
    }
    m_timerId = 0;
    CQVRNetReceiver* self = this;
    g_currentReceiver.compare_exchange_strong(self, nullptr);
}

void CALLBACK CQVRNetReceiver::TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    CQVRNetReceiver* receiver = g_currentReceiver;
    if (receiver == nullptr) {
        return;
    }
    if (receiver->m_playback.Sound().TakeLoss()) {
        // The renderer plays on into nothing on its clock; the next start builds no chain.
        CAutoLock hold(&receiver->m_lock);
        receiver->m_playback.Sound().LoseDevice();
    }
    if (receiver->m_playback.Sound().TakeOffRealTime()) {
        CAutoLock hold(&receiver->m_lock);
        receiver->m_playback.Sound().OffRealTime();
    }
    // What the stream plays without is told a moment after its start, outside the receiver's
    // lock and the player's command; taken first, since the receiver may be closed while it
    // is shown.
    const std::wstring notice = receiver->m_playback.Sound().TakeNotice();
    double seconds = 0;
    if (receiver->OnPositionTick(&seconds)) {
        if (QVRInstance* callback = GetEngineCallback()) {
            callback->OnPosition(seconds);
        }
    }
    GraphSoundOutput::Show(notice);
}

bool CQVRNetReceiver::OnPositionTick(double* seconds)
{
    CAutoLock hold(&m_lock);
    if (m_splitter == nullptr || !m_playback.Built()) {
        return false;
    }
    if (m_awaitingRun) {
        // The pictures of the start show once its samples have come and every renderer holds
        // its own; a start that plays runs then, when the reader has its buffer. Until then
        // the pictures from before stay on the screen, and the position with them.
        if (!m_running || (m_playing && m_buffering) || !m_splitter->ReachedStart() ||
            !StartIsCued()) {
            return false;
        }
        m_awaitingRun = false;
        if (!m_splitter->SentSinceStart()) {
            // The reading ended before anything of the start came (its network failed): the
            // renderers keep the pictures from before, so no time of the start is told, and a
            // play that waits for its end has nothing to play out.
            LOG_INFO(L"NetReceiver: the start ended with nothing of it");
            StopPositionTimer();
            TellPlayedOut(L"nothing of the start came");
            return false;
        }
        if (!m_playing) {
            // A still is told once.
            LOG_INFO(L"NetReceiver: the still of the start is shown");
            StopPositionTimer();
            *seconds = 0;
            return true;
        }
        const HRESULT hr = m_playback.RunNow();
        if (FAILED(hr)) {
            ReportAsync(Fail(L"IMediaControl::Run", hr, L""));
        } else {
            LOG_INFO(L"NetReceiver: the start plays");
        }
        StartPositionTimer();  // back to the position's pace
    }
    FollowBuffering();
    // The stream time since the start, as the renderers count it: the graph's own position
    // runs on from where a stop left it.
    const LONGLONG position = m_splitter->StreamPosition();
    // A renderer that never tells its end must not keep the play going for ever: well past
    // the last sample given, the play is over.
    constexpr LONGLONG kPlayedOutSlack = 20000000;
    if (m_playedOut.load() != nullptr && m_running && !m_heldForBuffering &&
        position > m_splitter->DeliveredEnd() + kPlayedOutSlack) {
        TellPlayedOut(L"past the last sample");
    }
    *seconds = RefTimeToSeconds(position);
    return true;
}

void CQVRNetReceiver::FollowBuffering()
{
    // Only a graph that plays is held: a paused one or a start still waiting stands already.
    const bool buffering = m_buffering;
    if (m_awaitingRun || !m_running || !m_playing || buffering == m_heldForBuffering) {
        return;
    }
    // Samples are still taken while held: they are what ends the buffering.
    m_heldForBuffering = buffering;
    const HRESULT hr = buffering ? m_playback.PauseNow() : m_playback.RunNow();
    if (FAILED(hr)) {
        ReportAsync(Fail(buffering ? L"IMediaControl::Pause" : L"IMediaControl::Run", hr, L""));
        return;
    }
    LOG_INFO(buffering ? L"NetReceiver: held while the reader buffers"
                       : L"NetReceiver: runs on after the buffering");
}

bool CQVRNetReceiver::StartIsCued()
{
    // The first sample of the start can be any stream's: a video that starts from a key frame
    // further back is still decoding its way to the start. Run now, and its pictures would
    // come late all through the start, behind the clock and the position.
    constexpr int kMostTicks = kMostCueMs / kAwaitTickMs;
    OAFilterState state = State_Paused;
    const HRESULT hr = m_playback.GetState(0, &state);
    if (hr != VFW_S_STATE_INTERMEDIATE) {
        m_cueTicks = 0;
        return true;
    }
    if (m_buffering) {
        return false;  // its picture is still on its way over the network
    }
    if (++m_cueTicks < kMostTicks) {
        return false;
    }
    LOG_INFO(L"NetReceiver: run before every renderer had the start");
    m_cueTicks = 0;
    return true;
}
