// The network receiver's position for its timer (the graph's, which reads the device's word and
// the notice beside it): it runs a start once its samples have come and every renderer holds
// its own, holds a running graph while the reader buffers, and tells the position.
#include "video/engine/CQVRNetReceiver.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/CWMNetSplitterFlt.h"

#include <vfwmsgs.h>


namespace {

// The position is told every tick while playing; a start waiting for its samples is looked at
// more often, as the sound begins only when the graph runs.
constexpr UINT kPositionTickMs = 100;
constexpr UINT kAwaitTickMs = 10;
// A renderer that never cues does not hold the start longer than this.
constexpr int kMostCueMs = 5000;

}  // namespace

void CQVRNetReceiver::StartPositionTimer()
{
    m_playback.Positions().Start(*this, m_state.AwaitingRun() ? kAwaitTickMs : kPositionTickMs);
}

void CQVRNetReceiver::StopPositionTimer()
{
    m_playback.Positions().Stop();
}

void CQVRNetReceiver::OnSoundDeviceLost()
{
    // The renderer plays on into nothing on its clock; the next start builds no chain.
    m_playback.Sound().LoseDevice();
}

bool CQVRNetReceiver::OnPositionTick(double* seconds)
{
    CAutoLock hold(&m_lock);
    if (m_splitter == nullptr || !m_playback.Built()) {
        return false;
    }
    if (m_state.Get() == Receiving::kPausedStill) {
        return false;  // a paused still has told its position
    }
    if (m_state.AwaitingRun()) {
        // The pictures of the start show once its samples have come and every renderer holds
        // its own; a start that plays runs then, when the reader has its buffer. Until then
        // the pictures from before stay on the screen, and the position with them.
        if (m_state.Paused() || (m_state.Playing() && m_buffering) ||
            !m_splitter->ReachedStart() || !StartIsCued()) {
            return false;
        }
        const Receiving cued = m_state.Take(ReceiverStep::kCued);
        if (!m_splitter->SentSinceStart()) {
            // The reading ended before anything of the start came (its network failed): the
            // renderers keep the pictures from before, so no time of the start is told, and a
            // play that waits for its end has nothing to play out.
            LOG_INFO(L"NetReceiver: the start ended with nothing of it");
            StopPositionTimer();
            TellPlayedOut(L"nothing of the start came");
            return false;
        }
        if (cued == Receiving::kStill) {
            // A still is told once.
            LOG_INFO(L"NetReceiver: the still of the start is shown");
            StopPositionTimer();
            *seconds = 0;
            return true;
        }
        if (cued == Receiving::kPlaying) {
            const std::wstring error = m_playback.Run();
            if (!error.empty()) {
                ReportAsync(error);
            } else {
                LOG_INFO(L"NetReceiver: the start plays");
            }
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
    if (m_playedOut.load() != nullptr && m_state.Running() && !m_state.HeldForBuffering() &&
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
    const Receiving state = m_state.Get();
    if (!(state == Receiving::kPlaying && buffering) && !(state == Receiving::kHeld && !buffering)) {
        return;
    }
    // Samples are still taken while held: they are what ends the buffering.
    m_state.Take(buffering ? ReceiverStep::kHold : ReceiverStep::kRunOn);
    const std::wstring error = buffering ? m_playback.Pause(Settle::kNoWait) : m_playback.Run();
    if (!error.empty()) {
        ReportAsync(error);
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
