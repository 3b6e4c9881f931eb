// The one writer of the playback facts.
#include "player/core/playback/PlaybackController.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/playback/SpeedSteps.h"

#include <utility>

namespace {

void AddError(PlaybackOutcome* out, const std::wstring& error)
{
    if (!error.empty()) {
        out->errors.push_back(error);
    }
}

}  // namespace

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

PlaybackOutcome CPlaybackController::Seek(double position, bool dragging)
{
    PlaybackOutcome out;
    SeekInto(&out, position, dragging);
    return out;
}

void CPlaybackController::HoldShownPosition(IPlaybackSource& source, double shown)
{
    // A stream reads its new place over the network: until its pictures come, those from
    // before stay on the screen, and the position shown stays with them.
    if (source.IsStream() && source.HasDuration()) {
        m_state.HoldShownPosition(shown);
    }
}

void CPlaybackController::SeekInto(PlaybackOutcome* out, double position, bool dragging)
{
    const double shown = m_state.GetShownPosition();
    SetPosition(RoundToTimeGrid(position));
    IPlaybackSource* source = m_state.Source();
    if (source == nullptr) {
        return;
    }
    const bool wasRunning = m_state.Playing() && !m_state.Paused();
    const RunningMove move = wasRunning ? MoveWhileRunning(*source) : RunningMove::kPlaysOn;
    const bool restart = move == RunningMove::kStartsAgain;
    if (m_state.Playing() && (m_state.Paused() || move != RunningMove::kPlaysOn)) {
        // Stopping reports where the reader stood: the new position is put back afterwards.
        const double moved = m_state.GetPositionValue();
        StopInto(out, true);
        if (!dragging) {
            SetPosition(moved);
        }
    }
    out->moved = true;
    const double at = m_state.GetPositionValue();
    TraceLine(0, L"Seek %.3f", at);
    HoldShownPosition(*source, shown);
    if (restart) {
        PlayInto(out, m_state.Speed(), false);
        return;
    }
    // Stopped, it shows the pictures at the position; a running file plays on from there.
    const std::wstring shows = source->ShowPictureAt(at);
    if (!shows.empty()) {
        m_state.ReleaseShownPosition();
    }
    AddError(out, shows);
    if (m_state.Playing() && !m_state.Paused() && source->CanPlay()) {
        const std::wstring error = source->Play(at, m_state.Speed());
        if (!error.empty()) {
            MarkStopped();
            AddError(out, error);
        }
    }
}

PlaybackOutcome CPlaybackController::Play(double speed, bool dragging)
{
    PlaybackOutcome out;
    PlayInto(&out, speed, dragging);
    return out;
}

void CPlaybackController::PlayInto(PlaybackOutcome* out, double speed, bool dragging)
{
    const double shown = m_state.GetShownPosition();
    IPlaybackSource* source = m_state.Source();
    if (source == nullptr || AtEnd(*source)) {
        // From the start again: the reading begins there, no still is needed first.
        SetPosition(0);
        out->moved = true;
        dragging = false;
    }
    if (source == nullptr) {
        return;
    }
    const bool stream = source->IsStream();
    if (!stream) {
        // A running file plays on from the position after the move; only a stopped one (or one
        // the move stopped from pause) is started here, so that it never starts twice.
        SeekInto(out, m_state.GetPositionValue(), dragging);
    }
    if ((stream || !m_state.Playing()) && source->CanPlay()) {
        HoldShownPosition(*source, shown);
        const std::wstring error = source->Play(m_state.GetPositionValue(), speed);
        if (stream) {
            TraceLine(0, L"Play URL %s", error.empty() ? L"started" : error.c_str());
        }
        if (!error.empty()) {
            m_state.ReleaseShownPosition();
        }
        if (error.empty()) {
            MarkPlaying();
            if (!stream) {
                TraceLine(0, L"Play from %.3f x%g", m_state.GetPositionValue(), speed);
            }
        } else {
            AddError(out, error);
        }
    }
}

PlaybackOutcome CPlaybackController::ChangeRunningSpeed(double speed, bool dragging)
{
    PlaybackOutcome out;
    if (m_state.Playing()) {
        StopInto(&out, false);
        PlayInto(&out, speed, dragging);
    }
    return out;
}

PlaybackOutcome CPlaybackController::Stop(bool resetSpeed)
{
    PlaybackOutcome out;
    StopInto(&out, resetSpeed);
    return out;
}

void CPlaybackController::StopInto(PlaybackOutcome* out, bool resetSpeed)
{
    // Nothing reads any more: the position shown is the position.
    m_state.ReleaseShownPosition();
    IPlaybackSource* source = m_state.Source();
    const bool stream = source != nullptr && source->IsStream();
    bool stopped = true;
    if (source != nullptr && source->CanPlay() && (stream || m_state.Playing())) {
        double stoppedAt = -1;
        const std::wstring error = source->Stop(&stoppedAt);
        if (stoppedAt != -1) {
            StoreReportedPosition(stoppedAt, true);
        }
        if (stream) {
            TraceLine(0, L"Stop URL%s%s", error.empty() ? L"" : L": ", error.c_str());
        } else {
            TraceLine(0, L"Stop at %.3f", m_state.GetPositionValue());
        }
        AddError(out, error);
        // A stream that did not stop plays on.
        stopped = !stream || error.empty();
    }
    if (stopped) {
        MarkStopped();
    }
    if (source != nullptr && !source->HasDuration()) {
        // A live stream starts again where it is when it is played again.
        SetPosition(0);
    }
    // A stream's speed is always the normal one.
    if (resetSpeed && !stream) {
        out->resetSpeed = true;
    }
}

PlaybackOutcome CPlaybackController::Pause()
{
    PlaybackOutcome out;
    IPlaybackSource* source = m_state.Source();
    // Pausing is only for what plays: paused always implies playing.
    if (source == nullptr || !m_state.Playing()) {
        return out;
    }
    std::wstring error;
    const double shown = m_state.GetShownPosition();
    if (!m_state.Paused()) {
        error = source->Pause();
        // A running stream's renderer already holds the picture due next, and a paused one
        // shows that one, ahead of the position. A stream read from anywhere shows the
        // position's pictures as a stopped one moved there does, and plays on from there.
        if (error.empty() && source->IsStream() && source->HasDuration()) {
            HoldShownPosition(*source, shown);
            error = source->ShowPictureAt(m_state.GetPositionValue());
        }
    } else if (source->ShowsStill()) {
        HoldShownPosition(*source, shown);
        error = source->Play(m_state.GetPositionValue(), m_state.Speed());
    } else {
        error = source->Resume();
    }
    if (!error.empty()) {
        m_state.ReleaseShownPosition();
    }
    if (error.empty()) {
        MarkPaused(m_state.Paused() ? FALSE : TRUE);
        TraceLine(0, m_state.Paused() ? L"Paused" : L"Continued");
    } else {
        AddError(&out, error);
    }
    return out;
}

PlaybackOutcome CPlaybackController::StepFrame(bool backward)
{
    PlaybackOutcome out;
    IOpenPresentation* file = m_state.OpenFile();
    if (file == nullptr) {
        return out;
    }
    // A running playing stops at the frame it shows; a paused one stays paused, so that frames
    // can be stepped through and playing goes on from the last one.
    if (m_state.Playing() && !m_state.Paused()) {
        StopInto(&out, true);
    }
    double position = -1;
    bool newReader = false;
    const std::wstring error = file->StepFrameAndShow(backward ? TRUE : FALSE,
                                                      m_state.GetPositionValue(), &position,
                                                      &newReader);
    if (position != -1) {
        SetPosition(position);
        TraceLine(0, L"Frame step to %.3f", position);
        if (m_state.Paused() && newReader) {
            // The step crossed into a block read by a new reader, which has not played.
            MarkStopped();
        }
    }
    AddError(&out, error);
    return out;
}

PlaybackOutcome CPlaybackController::PlayNextBlock()
{
    PlaybackOutcome out;
    IOpenPresentation* file = m_state.OpenFile();
    if (file != nullptr && m_state.Playing()) {
        bool ended = false;
        const std::wstring error = file->PlayNextBlock(m_state.Speed(), &ended);
        if (ended || !error.empty()) {
            StopInto(&out, true);
            AddError(&out, error);
        }
    }
    return out;
}

PlaybackOutcome CPlaybackController::EndOfStream()
{
    PlaybackOutcome out;
    StopInto(&out, true);
    INetReaderState* reader = m_state.NetReader();
    if (reader != nullptr && reader->HasDuration() && reader->GetDuration() > 0) {
        SeekInto(&out, reader->GetDuration(), false);
    }
    return out;
}

void CPlaybackController::FollowDrag(double position)
{
    SetPosition(position);
    if (IOpenPresentation* file = m_state.OpenFile()) {
        const std::wstring error = file->ShowPictureAt(position);
        if (!error.empty()) {
            TraceLine(0, L"SetVideoFilePos Err: %s", error.c_str());
        }
    }
}

bool CPlaybackController::TakeNetStatus(std::vector<INET_STATUS_INFO>* items)
{
    items->clear();
    INetReaderState* reader = m_state.NetReader();
    if (reader == nullptr) {
        return false;
    }
    reader->TakeStatusItems(items);
    return true;
}

PlaybackOutcome CPlaybackController::Install(std::unique_ptr<IOpenPresentation> file,
                                             NetReaderOwner stream, Uninstalled* previous)
{
    PlaybackOutcome out;
    if (m_state.Playing()) {
        StopInto(&out, true);
    }
    previous->file = ReplaceOpenFile(std::move(file));
    previous->stream = ReplaceNetReader(std::move(stream));
    SetPosition(0);
    return out;
}

std::unique_ptr<IOpenPresentation> CPlaybackController::ReplaceOpenFile(
    std::unique_ptr<IOpenPresentation> file)
{
    if (file) {
        file->SetReport(this);
    }
    return m_state.ReplaceOpenFile(std::move(file));
}

NetReaderOwner CPlaybackController::ReplaceNetReader(NetReaderOwner reader)
{
    if (reader) {
        reader->SetReport(this);
    }
    return m_state.ReplaceNetReader(std::move(reader));
}

void CPlaybackController::RangeOffset(const IPlaybackSource* from, double seconds)
{
    if (from != nullptr && from == m_state.OpenFile()) {
        m_state.SetRangeOffset(seconds);
    }
}

void CPlaybackController::NetStartPosition(const IPlaybackSource* from, double seconds)
{
    if (from != nullptr && from == m_state.NetReader()) {
        m_state.SetNetStartPosition(seconds);
    }
}

void CPlaybackController::ThreadError(const wchar_t* text) { m_state.AppendThreadError(text); }

CPlaybackController& ThePlayback()
{
    static CPlaybackController controller(ThePlayerState(), SpeedSteps());
    return controller;
}
