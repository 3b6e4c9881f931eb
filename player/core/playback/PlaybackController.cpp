// The one writer of the playback facts.
#include "player/core/playback/PlaybackController.h"

#include "player/core/playback/SpeedSteps.h"

#include <utility>

CPlaybackController::CPlaybackController(PlayerState& state, ISpeedSteps& steps)
    : m_state(state), m_steps(steps)
{
}

double CPlaybackController::SetSpeed(double speed)
{
    m_state.m_speed = m_steps.ClampSpeed(speed);
    return m_state.m_speed;
}

double CPlaybackController::ClampSpeed() { return SetSpeed(m_state.m_speed); }

double CPlaybackController::ResetSpeed(bool retainSpeed, double normalSpeed)
{
    return SetSpeed(retainSpeed ? m_state.m_speed : normalSpeed);
}

double CPlaybackController::LowerSpeed() const { return m_steps.GetLowerSpeed(m_state.m_speed); }

double CPlaybackController::HigherSpeed() const
{
    return m_steps.GetHigherSpeed(m_state.m_speed);
}

void CPlaybackController::MarkPlaying()
{
    m_state.m_playing = TRUE;
    m_state.m_paused = FALSE;
}

void CPlaybackController::MarkStopped()
{
    m_state.m_playing = FALSE;
    m_state.m_paused = FALSE;
}

BOOL CPlaybackController::MarkPaused(BOOL paused)
{
    if (!m_state.m_playing) {
        return FALSE;
    }
    m_state.m_paused = paused ? TRUE : FALSE;
    return TRUE;
}

void CPlaybackController::SetPosition(double seconds) { m_state.SetPositionValue(seconds); }

BOOL CPlaybackController::StoreReportedPosition(double reported, bool fileOnly)
{
    return m_state.StoreReportedPosition(reported, fileOnly);
}

void CPlaybackController::SetRangeOffset(double seconds) { m_state.SetRangeOffset(seconds); }

void CPlaybackController::SetNetStartPosition(double seconds)
{
    m_state.SetNetStartPosition(seconds);
}

bool CPlaybackController::AtEnd(IPlaybackSource& source) const
{
    return source.HasDuration() &&
           RoundToTimeGrid(m_state.GetPositionValue()) >= RoundToTimeGrid(source.GetDuration());
}

RunningMove CPlaybackController::MoveWhileRunning(IPlaybackSource& source) const
{
    if (!source.IsStream()) {
        // Played from its end, a file ends at once and stays there.
        return RunningMove::kPlaysOn;
    }
    // Started again at its end, a stream's reading would end at once and Play would take it
    // back to the start: it stops there instead.
    return AtEnd(source) ? RunningMove::kStopsAtEnd : RunningMove::kStartsAgain;
}

std::unique_ptr<IOpenPresentation> CPlaybackController::ReplaceOpenFile(
    std::unique_ptr<IOpenPresentation> file)
{
    return m_state.ReplaceOpenFile(std::move(file));
}

NetReaderOwner CPlaybackController::ReplaceNetReader(NetReaderOwner reader)
{
    return m_state.ReplaceNetReader(std::move(reader));
}

CPlaybackController& ThePlayback()
{
    static CPlaybackController controller(ThePlayerState(), SpeedSteps());
    return controller;
}
