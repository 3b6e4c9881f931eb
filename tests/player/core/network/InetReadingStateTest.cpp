// The network reader's state between the runtime's open and close, headless: each transition
// from each state as a table, what the runtime's callbacks read of each state, a late open that
// a close overtook, and a stop that failed going back to the reading it stopped.
#include "player/core/network/InetReadingState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using R = InetReading;

const R kAll[] = {R::kClosed, R::kOpening, R::kOpen, R::kPlaying, R::kCued, R::kStopping};

// Brings a fresh state to `to` by its own transitions.
void Reach(InetReadingState* state, R to)
{
    if (to == R::kClosed) {
        return;
    }
    state->BeginOpen();
    if (to == R::kOpening) {
        return;
    }
    ASSERT_TRUE(state->Opened());
    if (to == R::kPlaying || to == R::kCued || to == R::kStopping) {
        state->StartReading(to == R::kCued);
    }
    if (to == R::kStopping) {
        (void)state->BeginStop();
    }
    ASSERT_EQ(state->Get(), to);
}

TEST(InetReadingState, EachTransitionFromEachState)
{
    const struct {
        const char* name;
        std::function<void(InetReadingState*)> step;
        // The state after the step, from each state of kAll in its order.
        std::vector<R> after;
    } cases[] = {
        {"BeginOpen", [](InetReadingState* s) { s->BeginOpen(); },
         {R::kOpening, R::kOpening, R::kOpening, R::kOpening, R::kOpening, R::kOpening}},
        // Only an open under way becomes open: a close or a reading that came first stays.
        {"Opened", [](InetReadingState* s) { (void)s->Opened(); },
         {R::kClosed, R::kOpen, R::kOpen, R::kPlaying, R::kCued, R::kStopping}},
        {"StartReading to play", [](InetReadingState* s) { s->StartReading(false); },
         {R::kPlaying, R::kPlaying, R::kPlaying, R::kPlaying, R::kPlaying, R::kPlaying}},
        {"StartReading for stills", [](InetReadingState* s) { s->StartReading(true); },
         {R::kCued, R::kCued, R::kCued, R::kCued, R::kCued, R::kCued}},
        {"ReadingRefused", [](InetReadingState* s) { s->ReadingRefused(); },
         {R::kOpen, R::kOpen, R::kOpen, R::kOpen, R::kOpen, R::kOpen}},
        // Only a reading is stopped; a stop already under way ends by its own.
        {"a stop that stopped",
         [](InetReadingState* s) { s->EndStop(s->BeginStop(), true); },
         {R::kClosed, R::kOpening, R::kOpen, R::kOpen, R::kOpen, R::kOpen}},
        // A stop the runtime refused leaves the reading as it was.
        {"a stop that failed",
         [](InetReadingState* s) { s->EndStop(s->BeginStop(), false); },
         {R::kClosed, R::kOpening, R::kOpen, R::kPlaying, R::kCued, R::kStopping}},
        {"Closed", [](InetReadingState* s) { s->Closed(); },
         {R::kClosed, R::kClosed, R::kClosed, R::kClosed, R::kClosed, R::kClosed}},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < std::size(kAll); ++i) {
            InetReadingState state;
            Reach(&state, kAll[i]);
            c.step(&state);
            EXPECT_EQ(state.Get(), c.after[i]) << c.name << " from state " << i;
        }
    }
}

TEST(InetReadingState, WhatEachStateTellsTheCallbacks)
{
    const struct {
        R state;
        bool active;
        bool open;
        bool started;
        bool playing;
        bool cued;
        bool stopping;
    } cases[] = {
        {R::kClosed, false, false, false, false, false, false},
        {R::kOpening, true, false, false, false, false, false},
        {R::kOpen, true, true, false, false, false, false},
        {R::kPlaying, true, true, true, true, false, false},
        {R::kCued, true, true, true, false, true, false},
        // Samples and ends of a reading being stopped are dropped; it counts as started.
        {R::kStopping, true, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        InetReadingState state;
        Reach(&state, c.state);
        const int index = static_cast<int>(c.state);
        EXPECT_EQ(state.Active(), c.active) << index;
        EXPECT_EQ(state.IsOpen(), c.open) << index;
        EXPECT_EQ(state.Started(), c.started) << index;
        EXPECT_EQ(state.Playing(), c.playing) << index;
        EXPECT_EQ(state.Cued(), c.cued) << index;
        EXPECT_EQ(state.Stopping(), c.stopping) << index;
    }
}

TEST(InetReadingState, ALateOpenDoesNotUndoAClose)
{
    InetReadingState state;
    state.BeginOpen();
    state.Closed();  // the owner's close while the open thread waited
    EXPECT_FALSE(state.Opened());
    EXPECT_EQ(state.Get(), R::kClosed);
    EXPECT_FALSE(state.Active()) << "the runtime's late statuses are not counted";
}

TEST(InetReadingState, AFailedStopGoesBackToTheReadingItStopped)
{
    InetReadingState state;
    Reach(&state, R::kCued);
    const R from = state.BeginStop();
    EXPECT_EQ(from, R::kCued);
    EXPECT_TRUE(state.Stopping());
    EXPECT_FALSE(state.Cued()) << "a still being stopped shows nothing new";
    state.EndStop(from, false);
    EXPECT_TRUE(state.Cued());
    // A close that took over meanwhile is not undone by the stop's end.
    (void)state.BeginStop();
    state.Closed();
    state.EndStop(from, false);
    EXPECT_EQ(state.Get(), R::kClosed);
}

}  // namespace
