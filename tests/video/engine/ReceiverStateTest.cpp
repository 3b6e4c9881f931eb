// The network receiver's one reading state, headless: each step from each state as a table,
// what each state tells the pushes, the reader's end and the position timer, and a pause that
// comes from another thread while the timer takes the start's step.
#include "video/engine/ReceiverState.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>
#include <vector>

namespace {

using R = Receiving;
using S = ReceiverStep;

const R kAll[] = {R::kIdle,    R::kCueing,         R::kStill,  R::kStarting,   R::kPlaying,
                  R::kHeld,    R::kPausedStarting, R::kPaused, R::kPausedStill};

// Brings a fresh state to `to` by its own steps.
void Reach(ReceiverState* state, R to)
{
    switch (to) {
    case R::kIdle:
        break;
    case R::kCueing:
    case R::kStill:
    case R::kPausedStill:
        state->Take(S::kStartStill);
        break;
    default:
        state->Take(S::kStartPlay);
        break;
    }
    if (to == R::kStill || to == R::kPlaying || to == R::kHeld || to == R::kPaused) {
        state->Take(S::kCued);
    }
    if (to == R::kHeld) {
        state->Take(S::kHold);
    }
    if (to == R::kPausedStarting || to == R::kPaused || to == R::kPausedStill) {
        state->Take(S::kPause);
    }
    ASSERT_EQ(state->Get(), to);
}

}  // namespace

TEST(ReceiverState, EachStepFromEachState)
{
    const struct {
        const char* name;
        S step;
        // The state after the step, from each state of kAll in its order.
        std::vector<R> after;
    } cases[] = {
        {"Stop", S::kStop, {R::kIdle, R::kIdle, R::kIdle, R::kIdle, R::kIdle, R::kIdle,
                            R::kIdle, R::kIdle, R::kIdle}},
        {"StartPlay", S::kStartPlay,
         {R::kStarting, R::kStarting, R::kStarting, R::kStarting, R::kStarting, R::kStarting,
          R::kStarting, R::kStarting, R::kStarting}},
        {"StartStill", S::kStartStill,
         {R::kCueing, R::kCueing, R::kCueing, R::kCueing, R::kCueing, R::kCueing, R::kCueing,
          R::kCueing, R::kCueing}},
        // Only a start that waits is cued; one paused meanwhile stays paused, cued.
        {"Cued", S::kCued,
         {R::kIdle, R::kStill, R::kStill, R::kPlaying, R::kPlaying, R::kHeld, R::kPaused,
          R::kPaused, R::kPausedStill}},
        // Only a running play is held for the buffering, and only a held one runs on.
        {"Hold", S::kHold,
         {R::kIdle, R::kCueing, R::kStill, R::kStarting, R::kHeld, R::kHeld, R::kPausedStarting,
          R::kPaused, R::kPausedStill}},
        {"RunOn", S::kRunOn,
         {R::kIdle, R::kCueing, R::kStill, R::kStarting, R::kPlaying, R::kPlaying,
          R::kPausedStarting, R::kPaused, R::kPausedStill}},
        // The user's pause holds what reads: a held play becomes the user's.
        {"Pause", S::kPause,
         {R::kIdle, R::kPausedStill, R::kPausedStill, R::kPausedStarting, R::kPaused, R::kPaused,
          R::kPausedStarting, R::kPaused, R::kPausedStill}},
        // A paused still has nothing to go on with.
        {"Resume", S::kResume,
         {R::kIdle, R::kCueing, R::kStill, R::kStarting, R::kPlaying, R::kHeld, R::kStarting,
          R::kPlaying, R::kPausedStill}},
        {"ResumeHeld", S::kResumeHeld,
         {R::kIdle, R::kCueing, R::kStill, R::kStarting, R::kPlaying, R::kHeld,
          R::kPausedStarting, R::kHeld, R::kPausedStill}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.after.size(), std::size(kAll)) << c.name;
        for (size_t i = 0; i < std::size(kAll); ++i) {
            ReceiverState state;
            Reach(&state, kAll[i]);
            EXPECT_EQ(state.Take(c.step), c.after[i]) << c.name << " from state " << i;
            EXPECT_EQ(state.Get(), c.after[i]) << c.name << " from state " << i;
            EXPECT_EQ(ReceiverState::After(kAll[i], c.step), c.after[i]) << c.name << " " << i;
        }
    }
}

TEST(ReceiverState, WhatEachStateTells)
{
    const struct {
        R state;
        bool running;   // samples taken, the reader's end awaited
        bool playing;   // a play, not a still
        bool awaiting;  // the start's samples awaited
        bool held;      // paused for the buffering
        bool paused;    // paused by the user
    } cases[] = {
        {R::kIdle, false, false, false, false, false},
        {R::kCueing, true, false, true, false, false},
        {R::kStill, true, false, false, false, false},
        {R::kStarting, true, true, true, false, false},
        {R::kPlaying, true, true, false, false, false},
        {R::kHeld, true, true, false, true, false},
        {R::kPausedStarting, false, true, true, false, true},
        {R::kPaused, false, true, false, false, true},
        {R::kPausedStill, false, false, false, false, true},
    };
    ASSERT_EQ(std::size(cases), std::size(kAll));
    for (const auto& c : cases) {
        ReceiverState state;
        Reach(&state, c.state);
        const int i = static_cast<int>(c.state);
        EXPECT_EQ(state.Running(), c.running) << i;
        EXPECT_EQ(state.Playing(), c.playing) << i;
        EXPECT_EQ(state.AwaitingRun(), c.awaiting) << i;
        EXPECT_EQ(state.HeldForBuffering(), c.held) << i;
        EXPECT_EQ(state.Paused(), c.paused) << i;
    }
}

// The user's pause comes on the player's thread while the position timer cues the start: in
// whichever order they land, the play ends paused, never running behind the pause's back.
TEST(ReceiverState, APauseAndTheCueInEitherOrderEndPaused)
{
    for (int round = 0; round < 100; ++round) {
        ReceiverState state;
        state.Take(S::kStartPlay);
        std::thread pauser([&state] { state.Take(S::kPause); });
        state.Take(S::kCued);
        pauser.join();
        ASSERT_EQ(state.Get(), R::kPaused) << round;
    }
}
