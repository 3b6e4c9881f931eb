// The held navigate button's repeat: ticks while enabled, and the loop's sleep between passes.
#include "toolkit/tabmanager/NavigateRepeat.h"

bool NavigateRepeat::TickDue(DWORD now, bool enabled)
{
    if (!enabled || now - m_lastTick < kPeriod) {
        return false;
    }
    m_lastTick = now;
    return true;
}

DWORD NavigateRepeat::Wait(DWORD now, bool enabled) const
{
    // A disabled button (an arrow at the end of its strip) has no tick to wait for: only input
    // (the release, a move, a message that enables it again) wakes the loop.
    if (!enabled) {
        return INFINITE;
    }
    const DWORD elapsed = now - m_lastTick;
    return elapsed >= kPeriod ? 0 : kPeriod - elapsed;
}
