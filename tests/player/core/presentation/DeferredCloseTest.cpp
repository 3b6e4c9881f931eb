// The main window's close while a modal window it owns is up: kept until the window is enabled
// again, then asked once; a close of an enabled window goes ahead at once.
#include "player/core/presentation/DeferredClose.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two close events are requests made while the window is enabled or disabled; the other two
// report that the window has just become enabled or disabled.
enum class Event { kCloseEnabled, kCloseDisabled, kEnabled, kDisabled };

// One call on the object under test, with the value it must return.
struct Step {
    Event event;
    bool answer;  // Request: close now; OnEnabled: ask again now
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Pending and asked part ways once a kept close is asked again: pending becomes false at once,
    // while asked stays true until a close really goes ahead.
    bool pendingAtEnd;
    bool askedAtEnd;  // a close is kept or on its way
};

TEST(DeferredClose, SequencesOfRequestsAndEnabling)
{
    // Two closes under one box, step by step: the first request returns false and is kept, the
    // second returns false and adds nothing, enabling returns true and uses up the kept close, and
    // enabling again returns false. At the end nothing is pending, but the close is still asked.
    const Case cases[] = {
        {"enabled window closes at once", {{Event::kCloseEnabled, true}}, false, false},
        {"nothing kept: enabling asks nothing",
         {{Event::kDisabled, false}, {Event::kEnabled, false}},
         false, false},
        {"close under a modal box waits for the box",
         {{Event::kDisabled, false}, {Event::kCloseDisabled, false}, {Event::kEnabled, true}},
         false, true},
        {"asked again only once",
         {{Event::kCloseDisabled, false}, {Event::kEnabled, true}, {Event::kEnabled, false}},
         false, true},
        {"two closes under one box give one close",
         {{Event::kCloseDisabled, false}, {Event::kCloseDisabled, false}, {Event::kEnabled, true},
          {Event::kEnabled, false}},
         false, true},
        {"a second box right after the first keeps it again",
         {{Event::kCloseDisabled, false}, {Event::kEnabled, true}, {Event::kCloseDisabled, false},
          {Event::kDisabled, false}, {Event::kEnabled, true}},
         false, true},
        {"still disabled: kept",
         {{Event::kCloseDisabled, false}, {Event::kDisabled, false}},
         true, true},
        {"a close that went ahead clears the kept one",
         {{Event::kCloseDisabled, false}, {Event::kCloseEnabled, true}, {Event::kEnabled, false}},
         false, false},
        {"the close asked again goes ahead: nothing is asked any more",
         {{Event::kCloseDisabled, false}, {Event::kEnabled, true}, {Event::kCloseEnabled, true}},
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh object, since a close kept by one case would change the answers
        // of the next.
        DeferredClose close;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            bool got = false;
            switch (s.event) {
            case Event::kCloseEnabled: got = close.Request(true); break;
            case Event::kCloseDisabled: got = close.Request(false); break;
            case Event::kEnabled: got = close.OnEnabled(true); break;
            case Event::kDisabled: got = close.OnEnabled(false); break;
            }
            // Every step is checked, not just the end state, because a wrong answer in the middle
            // could still end in the right state. Steps are counted from 0.
            EXPECT_EQ(got, s.answer) << "step " << i;
        }
        EXPECT_EQ(close.Pending(), c.pendingAtEnd);
        EXPECT_EQ(close.Asked(), c.askedAtEnd);
    }
}

}  // namespace
