// Where the network receiver's reading stands, window-free: one value, read by the runtime's
// threads (a push, the reader's end) without the receiver's lock, changed by the player's
// calls and the position timer. Its steps:
//
//   any --Stop--> Idle                      (a stop, a close, a start being built)
//   any --StartPlay--> Starting             --Cued--> Playing
//   any --StartStill--> Cueing              --Cued--> Still
//   Playing --Hold--> Held --RunOn--> Playing             (the reader buffers, then goes on)
//   Starting --Pause--> PausedStarting --Resume--> Starting
//   Playing/Held --Pause--> Paused --Resume--> Playing, or --ResumeHeld--> Held
//   Cueing/Still --Pause--> PausedStill     (a still has nothing to go on with)
//   PausedStarting --Cued--> Paused         (its samples came while it was paused)
//
// Any other step leaves the state as it is. Starting and Cueing wait for the samples of the
// start with the graph paused; the position timer takes the Cued step once every renderer holds
// its own.
#pragma once

#include <atomic>

enum class Receiving : int {
    kIdle,            // nothing read: samples refused, no position
    kCueing,          // a still's pictures awaited
    kStill,           // the still shown
    kStarting,        // a start's samples awaited, the graph paused
    kPlaying,         // the graph runs
    kHeld,            // the graph paused while the reader buffers
    kPausedStarting,  // the user paused a start still waiting for its samples
    kPaused,          // the user paused the play
    kPausedStill,     // the user paused a still
};

enum class ReceiverStep : int {
    kStop,
    kStartPlay,
    kStartStill,
    kCued,
    kHold,
    kRunOn,
    kPause,
    kResume,
    kResumeHeld,
};

class ReceiverState {
public:
    Receiving Get() const { return m_state.load(); }
    // Takes the step (atomically, whoever else changes the state); the state after it.
    Receiving Take(ReceiverStep step);
    // The state a step leads to from a state.
    static Receiving After(Receiving from, ReceiverStep step);

    // Samples are taken and the reader's end is awaited: a reading under way, not paused.
    bool Running() const;
    // A start that plays (not a still), paused or not.
    bool Playing() const;
    // Waiting for the samples of the start (paused meanwhile included).
    bool AwaitingRun() const;
    // Paused for the reader's buffering, to run again when it has its buffer.
    bool HeldForBuffering() const { return Get() == Receiving::kHeld; }
    // Paused by the user.
    bool Paused() const;

private:
    std::atomic<Receiving> m_state{Receiving::kIdle};
};
