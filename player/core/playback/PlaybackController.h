// The one writer of the playback facts: speed, play state, position and the open presentation
// or network reader. The frame, the document, the speed menu and the engine's callbacks change
// them only through here; everyone reads them from the state (PlayerState.h). Window-free.
#pragma once

#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/PlayerState.h"

#include <memory>
#include <optional>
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
    // The user chose a speed (menu, key, button or the last one): stored clamped to the range;
    // returns what was stored. What runs takes it over by ChangeRunningSpeed.
    double ChooseSpeed(double speed);
    // A file stopped, opened or closed, or the option changed: back to the normal speed unless
    // the speed is to be retained; clamped either way.
    double ResetSpeed(bool retainSpeed, double normalSpeed);
    // The list's next speed below or above the stored one; -1 when there is none.
    double LowerSpeed() const;
    double HigherSpeed() const;

    // ---- position (seconds): written by the commands below and Install only ----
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
    // Whether a chosen speed is played: nothing open, or a source that plays at any speed.
    bool SpeedApplies() const;
    // An open failed, or the playing did outside a command (the engine's error, the network's,
    // after the stop): while nothing plays the status line says why, in the error's sentence.
    void TellFailure(const std::wstring& error);
    // An open failed: the status line says so as soon as it is known, over what plays too, and
    // keeps it until the next command.
    void TellOpenFailure(const std::wstring& error);
    // The engine says something while the presentation plays on (its sound device off real
    // time, lost, or none): the status line says it, once, until something else is installed.
    void SayNotice(const std::wstring& text);
    // The stream's status items queued since the last call; false while no stream is open.
    bool TakeNetStatus(std::vector<INET_STATUS_INFO>* items);

    // ---- the open presentation and network reader ----
    // Installs what opened, a presentation or a stream (neither: a close), in place of what was
    // open: what plays is stopped first, the new object reports to this controller, the
    // notices said of the old one go, and the position stands at the start.
    PlaybackOutcome Install(std::unique_ptr<IOpenPresentation> file, NetReaderOwner stream,
                            Uninstalled* previous);

    // ---- what the readers report; a reader that is no longer installed is not heard ----
    void RangeOffset(const IPlaybackSource* from, double seconds) override;
    void NetStartPosition(const IPlaybackSource* from, double seconds) override;
    void ThreadError(const wchar_t* text) override;

    // ---- what the engine's callbacks report, on the engine's threads ----
    // Where the reading plays now (see PlayerState::StoreReportedPosition); FALSE, and nothing
    // stored, while nothing is open.
    BOOL PlayPosition(double reported);
    // Where the presentation's reader stood when its block ended; a stream's end is not heard.
    void BlockEndPosition(double reported);

private:
    // Tests set up the facts without a command's road.
    friend class PlaybackTestAccess;

    // Install the new object (null: none), hand it this controller to report to, and hand back
    // the previous one: the caller lets it go outside the state's lock.
    std::unique_ptr<IOpenPresentation> ReplaceOpenFile(std::unique_ptr<IOpenPresentation> file);
    NetReaderOwner ReplaceNetReader(NetReaderOwner reader);
    void MarkPlaying();  // playing from the start or again, not paused
    void MarkStopped();
    // FALSE, and nothing changed, while not playing.
    BOOL MarkPaused(BOOL paused);
    // The one write of a command's position: none when it stays where it is.
    void MoveTo(double seconds);
    bool EndsAt(IPlaybackSource& source, double position) const;
    RunningMove MoveWhileRunningTo(IPlaybackSource& source, double position) const;
    // Holds the position shown at `shown` while a stream reads from a new place.
    void HoldShownPosition(IPlaybackSource& source, double shown);
    // Each returns where it leaves the position; the command that calls it writes that once.
    // A move lands at the position, or while dragged where a stop left the reader; it writes.
    double SeekInto(PlaybackOutcome* out, double position, bool dragging);
    // Plays from `from` (the stored position when none), or from the start at the end; writes.
    void PlayInto(PlaybackOutcome* out, double speed, bool dragging,
                  std::optional<double> from = std::nullopt);
    // Where the stop leaves the reading (none: where it stands); writes nothing.
    std::optional<double> StopInto(PlaybackOutcome* out, bool resetSpeed);
    // What the status line says after a command: its last error, nothing while it plays, else
    // `still` (unchanged when none).
    void Settle(const PlaybackOutcome& out, std::optional<StillWord> still);
    // The word a move leaves when it stopped what played, or when it moves on from the end or
    // a failure: ended at the end, else stopped; none otherwise.
    std::optional<StillWord> MovedWord(bool wasPlaying) const;

    PlayerState& m_state;
    ISpeedSteps& m_steps;
    unsigned m_positionWrites = 0;  // counted for the tests of the commands' writes
};

// The program's controller over ThePlayerState() and the program's speed list.
CPlaybackController& ThePlayback();
