// The network receiver's one reading state and its steps (see ReceiverState.h).
#include "video/engine/ReceiverState.h"

// Works out the receiver's next state from the present one and a step, and installs it in one
// atomic value without a lock. After is a plain table without side effects; Take applies it and
// swaps the result in, and the questions below it each test one load of the value against a set of
// states. A step that has no meaning in a state gives that state back, so a caller need not check
// first. For example, kCued in kPausedStarting gives kPaused, and kResume then gives kPlaying.
Receiving ReceiverState::After(Receiving from, ReceiverStep step)
{
    using R = Receiving;
    switch (step) {
    case ReceiverStep::kStop:
        return R::kIdle;
    case ReceiverStep::kStartPlay:
        return R::kStarting;
    case ReceiverStep::kStartStill:
        return R::kCueing;
    case ReceiverStep::kCued:
        return from == R::kStarting         ? R::kPlaying
               : from == R::kCueing         ? R::kStill
               : from == R::kPausedStarting ? R::kPaused
                                            : from;
    case ReceiverStep::kHold:
        return from == R::kPlaying ? R::kHeld : from;
    case ReceiverStep::kRunOn:
        return from == R::kHeld ? R::kPlaying : from;
    case ReceiverStep::kPause:
        switch (from) {
        case R::kStarting:
            return R::kPausedStarting;
        case R::kPlaying:
        case R::kHeld:
            return R::kPaused;
        case R::kCueing:
        case R::kStill:
            return R::kPausedStill;
        default:
            return from;
        }
    case ReceiverStep::kResume:
        return from == R::kPausedStarting ? R::kStarting
               : from == R::kPaused       ? R::kPlaying
                                          : from;
    case ReceiverStep::kResumeHeld:
        return from == R::kPaused ? R::kHeld : from;
    }
    return from;
}

Receiving ReceiverState::Take(ReceiverStep step)
{
    Receiving from = m_state.load();
    Receiving to = After(from, step);
    // A failed exchange puts the state found there into from, so the step is worked out again from
    // it and another thread's change is not lost. If kHold starts from kPlaying but a kPause gets
    // in first, from becomes kPaused, After leaves that as it is, and the loop ends with kPaused.
    while (to != from && !m_state.compare_exchange_weak(from, to)) {
        to = After(from, step);
    }
    return to;
}

bool ReceiverState::Running() const
{
    // Loaded once for the whole test: with a load per comparison, a change in between could make a
    // running state match none of them.
    const Receiving state = Get();
    return state == Receiving::kCueing || state == Receiving::kStill ||
           state == Receiving::kStarting || state == Receiving::kPlaying ||
           state == Receiving::kHeld;
}

bool ReceiverState::Playing() const
{
    const Receiving state = Get();
    return state == Receiving::kStarting || state == Receiving::kPlaying ||
           state == Receiving::kHeld || state == Receiving::kPausedStarting ||
           state == Receiving::kPaused;
}

bool ReceiverState::AwaitingRun() const
{
    const Receiving state = Get();
    return state == Receiving::kCueing || state == Receiving::kStarting ||
           state == Receiving::kPausedStarting;
}

bool ReceiverState::Paused() const
{
    const Receiving state = Get();
    return state == Receiving::kPausedStarting || state == Receiving::kPaused ||
           state == Receiving::kPausedStill;
}
