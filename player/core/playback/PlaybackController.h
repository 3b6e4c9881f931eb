// The one writer of the playback facts: speed, play state, position and the open presentation
// or network reader. The frame, the document, the speed menu and the engine's callbacks change
// them only through here; everyone reads them from the state (PlayerState.h). Window-free.
#pragma once

#include "player/core/playback/PlayerState.h"

#include <memory>

class ISpeedSteps;

// What a move does to a playing that runs (not paused).
enum class RunningMove {
    kPlaysOn,      // a file's reader plays on from the new position
    kStartsAgain,  // a stream's reading is stopped and started again there
    kStopsAtEnd,   // a stream moved to its end stops there, as a file's playing ends there
};

class CPlaybackController {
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

    // ---- the open presentation and network reader ----
    // Install the new object (null: none) and hand back the previous one: the caller lets it
    // go outside the state's lock.
    std::unique_ptr<IOpenPresentation> ReplaceOpenFile(std::unique_ptr<IOpenPresentation> file);
    NetReaderOwner ReplaceNetReader(NetReaderOwner reader);

private:
    PlayerState& m_state;
    ISpeedSteps& m_steps;
};

// The program's controller over ThePlayerState() and the program's speed list.
CPlaybackController& ThePlayback();
