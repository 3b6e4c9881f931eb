// The press-and-hold loop of a groups scroll button, apart from controls and bars so that it
// runs on any window in the tests: one step at once, one after the first period (4/5 of the
// double-click time), then one every repeat period (a tenth of it) until the left button comes
// up, the capture goes, the window goes or the sink says the button is gone.
#pragma once

#include "toolkit/common/ModalDragWait.h"

#include <windows.h>

// What the loop asks of the held button.
class IGroupsScrollSink {
public:
    // One scroll step.
    virtual void ScrollStep() = 0;
    // The button still stands in its bar, on the loop's window, and is shown.
    virtual bool IsButtonShown() = 0;

protected:
    ~IGroupsScrollSink() = default;
};

class GroupsScrollHold {
public:
    static constexpr UINT_PTR kTimerId = 17821;

    struct Result {
        int steps = 0;            // scroll steps taken, the first one included
        int ticks = 0;            // repeat-timer ticks seen
        UINT firstPeriod = 0;     // the periods the timer was set to
        UINT repeatPeriod = 0;    // 0 while no tick came
        ModalLoopEnd end = ModalLoopEnd::ended;  // ended: the button came up
    };

    static UINT FirstPeriod(UINT doubleClickTime) { return doubleClickTime * 4 / 5; }
    static UINT RepeatPeriod(UINT doubleClickTime) { return doubleClickTime / 10; }

    // Runs the loop on `window`, which gets the capture and the timer for the loop's length
    // only: both are given up on every way out.
    static Result Run(HWND window, UINT doubleClickTime, IGroupsScrollSink& sink);
};
