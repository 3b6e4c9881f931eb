// The position timer of a playback graph's owner, one for the file reader and the network
// receiver alike. Each tick, under the owner's lock: the sound output's loss (the owner plays on
// without the device), its off-real-time word, the sentences about the device and the notice
// of what else the play goes without, taken. Then the position the owner has to report, which
// it reads under its own lock as its calls do. Then, outside every lock and the player's
// command: the position to the player, the device's sentences said (in no box), and the notice
// in a box (the owner may be closed while it is up, so nothing of it is touched after). The lock order is the owner's lock, then the sound output's own; the player is called
// under neither.
#pragma once

#include "video/graph/OwnerTimer.h"

#include <windows.h>

class GraphSoundOutput;

// What the position timer asks of the graph's owner.
class IPositionTimerOwner {
public:
    // The lock the owner's calls take, held while the tick reads the sound output's word.
    virtual void LockForTick() = 0;
    virtual void UnlockForTick() = 0;
    // The sound device went while playing (the owner's lock held).
    virtual void OnSoundDeviceLost() = 0;
    // The position to report, read under the owner's own lock as it needs; false: nothing to
    // report this tick.
    virtual bool PositionForTick(double* seconds) = 0;

protected:
    ~IPositionTimerOwner() = default;
};

class PositionTimer {
public:
    explicit PositionTimer(GraphSoundOutput& sound);
    PositionTimer(const PositionTimer&) = delete;
    PositionTimer& operator=(const PositionTimer&) = delete;

    // Ticks for `owner` every `ms` (the period follows the speed or the start's wait); a timer
    // already ticking at that period for it goes on as it is.
    void Start(IPositionTimerOwner& owner, UINT ms);
    void Stop();
    bool Running() const { return m_timer.Running(); }
    // One tick, as the timer gives it (the thread that started it).
    void Tick();

private:
    GraphSoundOutput& m_sound;
    IPositionTimerOwner* m_owner = nullptr;
    OwnerTimer m_timer;
};
