// The one writer of the playback facts: speed, play state, position and the open presentation
// or network reader. The frame, the document, the speed menu and the engine's callbacks change
// them only through here; everyone reads them from the state (PlayerState.h). Window-free.
#pragma once

#include "player/core/playback/PlayerState.h"

#include <memory>

class ISpeedSteps;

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
