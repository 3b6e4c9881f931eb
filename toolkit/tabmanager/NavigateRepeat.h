// The repeat of a held navigate button: a tick every 20 ms of the tick count while the button
// is enabled, the first one 20 ms after the press, and how long the press loop may sleep before
// its next pass. Window-free, so that a hold of any length runs on a simulated clock.
#pragma once

#include <windows.h>

class NavigateRepeat {
public:
    static constexpr DWORD kPeriod = 20;

    explicit NavigateRepeat(DWORD pressTick) : m_lastTick(pressTick) {}

    // Whether a tick is due at `now` for a button in this state; a due tick restarts the period.
    bool TickDue(DWORD now, bool enabled);
    // How long the loop may wait for input at `now` before its next pass.
    DWORD Wait(DWORD now, bool enabled) const;

private:
    DWORD m_lastTick;
};
