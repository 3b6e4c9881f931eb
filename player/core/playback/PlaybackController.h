// The one writer of the playback facts: speed, play state, position and the open presentation
// or network reader. The frame, the document, the speed menu and the engine's callbacks change
// them only through here; everyone reads them from the state (PlayerState.h). Window-free.
#pragma once

#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/PlayerState.h"

#include <memory>
#include <string>
#include <vector>

class IPlayerShell;
class ISpeedSteps;

// What the frame does after a playing command: it shows the errors, each in a message box of its
// own and in order, and then draws once.
struct PlaybackOutcome {
    std::vector<std::wstring> errors;
    bool resetSpeed = false;  // a file was stopped: its speed goes back to normal
    bool moved = false;       // the position was put in place: a slider drag is over
};

// What an install hands back: the objects that were open, for the caller to let go outside the
// state's lock.
struct Uninstalled {
    std::unique_ptr<IOpenPresentation> file;
    NetReaderOwner stream;
};

// What a move does to a playing that runs (not paused).
enum class RunningMove {
    kPlaysOn,      // a file's reader plays on from the new position
    kStartsAgain,  // a stream's reading is stopped and started again there
    kStopsAtEnd,   // a stream moved to its end stops there, as a file's playing ends there
};

class CPlaybackController : public IPlaybackReport {
public:
    CPlaybackController(PlayerState& state, ISpeedSteps& steps);
    CPlaybackController(const CPlaybackController&) = delete;
    CPlaybackController& operator=(const CPlaybackController&) = delete;

    const PlayerState& State() const { return m_state; }

    // ---- speed: what is stored is always inside the player's range ----
    // Stores the speed clamped to the range and returns what was stored.
    double SetSpeed(double speed);
    // Stores the speed clamped again and returns it.
    double ClampSpeed();
    // Back to the normal speed unless the speed is to be retained; clamped either way.
    double ResetSpeed(bool retainSpeed, double normalSpeed);
    // The list's next speed below or above the stored one; -1 when there is none.
    double LowerSpeed() const;
    double HigherSpeed() const;

    // ---- play state: paused only ever while playing ----
    void MarkPlaying();  // playing from the start or again, not paused
    void MarkStopped();
    // FALSE, and nothing changed, while not playing.
    BOOL MarkPaused(BOOL paused);

    // ---- position (seconds; the engine's threads report too) ----
    void SetPosition(double seconds);
    // The engine's report: see PlayerState::StoreReportedPosition.
    BOOL StoreReportedPosition(double reported, bool fileOnly);
    void SetRangeOffset(double seconds);
    void SetNetStartPosition(double seconds);
    // The position stands at or past the source's end (on the 5-microsecond grid); never for
    // a live stream, which has no end.
    bool AtEnd(IPlaybackSource& source) const;
    // What moving a running source to the stored position does to it.
    RunningMove MoveWhileRunning(IPlaybackSource& source) const;

    // ---- the playing commands: each decides for both kinds of source ----
    // A paused source is stopped and shows the pictures at the new position; a running file
    // plays on from there; a running stream is stopped and started again there, or stays
    // stopped at its end. While the position is dragged a stop's position stands.
    PlaybackOutcome Seek(double position, bool dragging = false);
    // Plays at the speed from the position, or from the start when it stands at the end.
    PlaybackOutcome Play(double speed, bool dragging = false);
    // A new speed taken over by what runs: stopped and played again at that speed.
    PlaybackOutcome ChangeRunningSpeed(double speed, bool dragging = false);
    // Pauses what runs, goes on with what is paused.
    PlaybackOutcome Pause();
    // A stream is stopped even while it does not play: that ends the reading of its stills.
    // resetSpeed: a file's speed goes back to normal.
    PlaybackOutcome Stop(bool resetSpeed = true);
    // One video frame of the open presentation: a running playing stops there, a paused one
    // stays paused.
    PlaybackOutcome StepFrame(bool backward);
    // A block of the presentation played to its end: the next one plays on; after the last
    // the playing stops.
    PlaybackOutcome PlayNextBlock();
    // The stream read to its end: stopped, it stands at its end.
    PlaybackOutcome EndOfStream();
    // A file follows the dragged slider's thumb with its pictures; a stream moves once it is
    // let go.
    void FollowDrag(double position);
    // A stream plays at the normal speed only.
    bool SpeedApplies() const { return m_state.NetReader() == nullptr; }
    // The stream's status items queued since the last call; false while no stream is open.
    bool TakeNetStatus(std::vector<INET_STATUS_INFO>* items);

    // ---- the open presentation and network reader ----
    // Installs what opened, a presentation or a stream (neither: a close), in place of what was
    // open: what plays is stopped first, the new object reports to this controller, and the
    // position stands at the start.
    PlaybackOutcome Install(std::unique_ptr<IOpenPresentation> file, NetReaderOwner stream,
                            Uninstalled* previous);
    // Install the new object (null: none), hand it this controller to report to, and hand back
    // the previous one: the caller lets it go outside the state's lock.
    std::unique_ptr<IOpenPresentation> ReplaceOpenFile(std::unique_ptr<IOpenPresentation> file);
    NetReaderOwner ReplaceNetReader(NetReaderOwner reader);

    // ---- what the readers report; a reader that is no longer installed is not heard ----
    void RangeOffset(const IPlaybackSource* from, double seconds) override;
    void NetStartPosition(const IPlaybackSource* from, double seconds) override;
    void ThreadError(const wchar_t* text) override;

private:
    // Holds the position shown at `shown` while a stream reads from a new place.
    void HoldShownPosition(IPlaybackSource& source, double shown);
    void SeekInto(PlaybackOutcome* out, double position, bool dragging);
    void PlayInto(PlaybackOutcome* out, double speed, bool dragging);
    void StopInto(PlaybackOutcome* out, bool resetSpeed);

    PlayerState& m_state;
    ISpeedSteps& m_steps;
};

// The program's controller over ThePlayerState() and the program's speed list.
CPlaybackController& ThePlayback();
