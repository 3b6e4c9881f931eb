// The one writer of the playback facts.
#include "player/core/playback/PlaybackController.h"

#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"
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

// An error's first paragraph without its codes: what one line can say of it.
std::wstring Sentence(const std::wstring& error)
{
    const std::wstring words = SplitErrorText(error).words;
    std::wstring sentence = words.substr(0, words.find(L"\r\n\r\n"));
    for (wchar_t& c : sentence) {
        if (c == L'\r' || c == L'\n') {
            c = L' ';
        }
    }
    while (!sentence.empty() && sentence.back() == L' ') {
        sentence.pop_back();
    }
    return sentence;
}

}  // namespace

CPlaybackController::CPlaybackController(PlayerState& state, ISpeedSteps& steps)
    : m_state(state), m_steps(steps)
{
}

double CPlaybackController::ChooseSpeed(double speed)
{
    m_state.m_speed = m_steps.ClampSpeed(speed);
    return m_state.m_speed;
}

double CPlaybackController::ResetSpeed(bool retainSpeed, double normalSpeed)
{
    return ChooseSpeed(retainSpeed ? m_state.m_speed : normalSpeed);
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

void CPlaybackController::MoveTo(double seconds)
{
    if (m_state.GetPositionValue() != seconds) {
        m_state.SetPositionValue(seconds);
        ++m_positionWrites;
    }
}

BOOL CPlaybackController::PlayPosition(double reported)
{
    return m_state.StoreReportedPosition(reported, false);
}

void CPlaybackController::BlockEndPosition(double reported)
{
    m_state.StoreReportedPosition(reported, true);
}

bool CPlaybackController::SpeedApplies() const
{
    IPlaybackSource* source = m_state.Source();
    return source == nullptr || source->SpeedApplies();
}

bool CPlaybackController::AtEnd(IPlaybackSource& source) const
{
    return EndsAt(source, m_state.GetPositionValue());
}

bool CPlaybackController::EndsAt(IPlaybackSource& source, double position) const
{
    return source.HasDuration() &&
           RoundToTimeGrid(position) >= RoundToTimeGrid(source.GetDuration());
}

RunningMove CPlaybackController::MoveWhileRunning(IPlaybackSource& source) const
{
    return MoveWhileRunningTo(source, m_state.GetPositionValue());
}

RunningMove CPlaybackController::MoveWhileRunningTo(IPlaybackSource& source,
                                                    double position) const
{
    if (!source.IsStream()) {
        // Played from its end, a file ends at once and stays there.
        return RunningMove::kPlaysOn;
    }
    // Started again at its end, a stream's reading would end at once and Play would take it
    // back to the start: it stops there instead.
    return EndsAt(source, position) ? RunningMove::kStopsAtEnd : RunningMove::kStartsAgain;
}

PlaybackOutcome CPlaybackController::Seek(double position, bool dragging)
{
    PlaybackOutcome out;
    const bool wasPlaying = m_state.Playing() != FALSE;
    SeekInto(&out, position, dragging);
    Settle(out, MovedWord(wasPlaying));
    return out;
}

void CPlaybackController::TellFailure(const std::wstring& error)
{
    if (!error.empty()) {
        m_state.Tell(StillWord::kFailed, Sentence(error));
    }
}

void CPlaybackController::TellOpenFailure(const std::wstring& error)
{
    if (!error.empty()) {
        m_state.Tell(StillWord::kFailed, Sentence(error), true);
    }
}

void CPlaybackController::Settle(const PlaybackOutcome& out, std::optional<StillWord> still)
{
    if (!out.errors.empty()) {
        TellFailure(out.errors.back());
    } else if (m_state.Playing()) {
        m_state.Tell(StillWord::kNone);
    } else if (still) {
        m_state.Tell(*still);
    }
}

std::optional<StillWord> CPlaybackController::MovedWord(bool wasPlaying) const
{
    if (!wasPlaying && m_state.Still() != StillWord::kEnded &&
        m_state.Still() != StillWord::kFailed) {
        return std::nullopt;
    }
    // Moved to its end while playing, it stands there as played to its end.
    IPlaybackSource* source = m_state.Source();
    return source != nullptr && AtEnd(*source) ? StillWord::kEnded : StillWord::kStopped;
}

void CPlaybackController::HoldShownPosition(IPlaybackSource& source, double shown)
{
    // A stream reads its new place over the network: until its pictures come, those from
    // before stay on the screen, and the position shown stays with them.
    if (source.IsStream() && source.HasDuration()) {
        m_state.HoldShownPosition(shown);
    }
}

double CPlaybackController::SeekInto(PlaybackOutcome* out, double position, bool dragging)
{
    const double shown = m_state.GetShownPosition();
    double at = RoundToTimeGrid(position);
    IPlaybackSource* source = m_state.Source();
    if (source == nullptr) {
        MoveTo(at);
        return at;
    }
    const bool wasRunning = m_state.Playing() && !m_state.Paused();
    const RunningMove move =
        wasRunning ? MoveWhileRunningTo(*source, at) : RunningMove::kPlaysOn;
    const bool restart = move == RunningMove::kStartsAgain;
    if (m_state.Playing() && (m_state.Paused() || move != RunningMove::kPlaysOn)) {
        const std::optional<double> stoppedAt = StopInto(out, true);
        if (dragging && stoppedAt) {
            at = *stoppedAt;
        }
    }
    MoveTo(at);
    out->moved = true;
    TraceLine(0, L"Seek %.3f", at);
    HoldShownPosition(*source, shown);
    if (restart) {
        PlayInto(out, m_state.Speed(), false, at);
        return at;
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
    return at;
}

PlaybackOutcome CPlaybackController::Play(double speed, bool dragging)
{
    PlaybackOutcome out;
    PlayInto(&out, speed, dragging);
    Settle(out, std::nullopt);
    return out;
}

void CPlaybackController::PlayInto(PlaybackOutcome* out, double speed, bool dragging,
                                   std::optional<double> from)
{
    const double shown = m_state.GetShownPosition();
    IPlaybackSource* source = m_state.Source();
    double start = from ? *from : m_state.GetPositionValue();
    if (source == nullptr || EndsAt(*source, start)) {
        // From the start again: the reading begins there, no still is needed first.
        start = 0;
        out->moved = true;
        dragging = false;
    }
    if (source == nullptr) {
        MoveTo(start);
        return;
    }
    const bool stream = source->IsStream();
    if (stream) {
        MoveTo(start);
    } else {
        // A running file plays on from the position after the move; only a stopped one (or one
        // the move stopped from pause) is started here, so that it never starts twice.
        start = SeekInto(out, start, dragging);
    }
    if ((stream || !m_state.Playing()) && source->CanPlay()) {
        HoldShownPosition(*source, shown);
        const std::wstring error = source->Play(start, speed);
        if (stream) {
            TraceLine(0, L"Play URL %s", error.empty() ? L"started" : error.c_str());
        }
        if (!error.empty()) {
            m_state.ReleaseShownPosition();
        }
        if (error.empty()) {
            MarkPlaying();
            if (!stream) {
                TraceLine(0, L"Play from %.3f x%g", start, speed);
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
        // Played again from where the stop left the reading.
        PlayInto(&out, speed, dragging, StopInto(&out, false));
        Settle(out, StillWord::kStopped);
    }
    return out;
}

PlaybackOutcome CPlaybackController::Stop(bool resetSpeed)
{
    PlaybackOutcome out;
    // A stream's move that still waits for its pictures ends without them: those from before
    // stay on the screen, and the position goes back to theirs.
    const std::optional<double> waiting = m_state.HeldShownPosition();
    std::optional<double> stoppedAt = StopInto(&out, resetSpeed);
    if (waiting) {
        stoppedAt = *waiting;
    }
    if (stoppedAt) {
        MoveTo(*stoppedAt);
    }
    Settle(out, StillWord::kStopped);
    return out;
}

std::optional<double> CPlaybackController::StopInto(PlaybackOutcome* out, bool resetSpeed)
{
    // Nothing reads any more: the position shown is the position.
    m_state.ReleaseShownPosition();
    IPlaybackSource* source = m_state.Source();
    const bool stream = source != nullptr && source->IsStream();
    std::optional<double> leaves;
    bool stopped = true;
    if (source != nullptr && source->CanPlay() && (stream || m_state.Playing())) {
        double stoppedAt = -1;
        const std::wstring error = source->Stop(&stoppedAt);
        if (stoppedAt != -1) {
            leaves = m_state.FileReportedPosition(stoppedAt);
        }
        if (stream) {
            TraceLine(0, L"Stop URL%s%s", error.empty() ? L"" : L": ", error.c_str());
        } else {
            TraceLine(0, L"Stop at %.3f", leaves.value_or(m_state.GetPositionValue()));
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
        leaves = 0.0;
    }
    // A stream's speed is always the normal one.
    if (resetSpeed && !stream) {
        out->resetSpeed = true;
    }
    return leaves;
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
    Settle(out, std::nullopt);
    return out;
}

PlaybackOutcome CPlaybackController::StepFrame(bool backward)
{
    PlaybackOutcome out;
    IOpenPresentation* file = m_state.OpenFile();
    if (file == nullptr) {
        return out;
    }
    const bool wasPlaying = m_state.Playing() != FALSE;
    // A running playing stops at the frame it shows; a paused one stays paused, so that frames
    // can be stepped through and playing goes on from the last one.
    std::optional<double> from;
    if (m_state.Playing() && !m_state.Paused()) {
        from = StopInto(&out, true);
    }
    double position = -1;
    bool newReader = false;
    const std::wstring error = file->StepFrameAndShow(
        backward ? TRUE : FALSE, from.value_or(m_state.GetPositionValue()), &position, &newReader);
    if (position == -1 && from) {
        // The step failed: it stands where the stop left it.
        MoveTo(*from);
    }
    if (position != -1) {
        MoveTo(position);
        TraceLine(0, L"Frame step to %.3f", position);
        if (m_state.Paused() && newReader) {
            // The step crossed into a block read by a new reader, which has not played.
            MarkStopped();
        }
    }
    AddError(&out, error);
    Settle(out, MovedWord(wasPlaying));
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
            if (const std::optional<double> stoppedAt = StopInto(&out, true)) {
                MoveTo(*stoppedAt);
            }
            AddError(&out, error);
        }
        Settle(out, StillWord::kEnded);
    }
    return out;
}

PlaybackOutcome CPlaybackController::EndOfStream()
{
    PlaybackOutcome out;
    const std::optional<double> stoppedAt = StopInto(&out, true);
    INetReaderState* reader = m_state.NetReader();
    if (reader != nullptr && reader->HasDuration() && reader->GetDuration() > 0) {
        SeekInto(&out, reader->GetDuration(), false);
    } else if (stoppedAt) {
        MoveTo(*stoppedAt);
    }
    Settle(out, StillWord::kEnded);
    return out;
}

void CPlaybackController::FollowDrag(double position)
{
    // A stream moves once the slider is let go: until its pictures there come, its time stays
    // with those on the screen, and the move's start holds that time, not one the drag passed.
    IOpenPresentation* file = m_state.OpenFile();
    if (file == nullptr) {
        return;
    }
    MoveTo(position);
    const std::wstring error = file->ShowPictureAt(position);
    if (!error.empty()) {
        TraceLine(0, L"SetVideoFilePos Err: %s", error.c_str());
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
    m_state.ClearNotice();
    MoveTo(0);
    return out;
}

void CPlaybackController::SayNotice(const std::wstring& text)
{
    m_state.SayNotice(text);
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
