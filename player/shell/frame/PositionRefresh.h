// When the frame's common timer redraws the position, window-free. The timer is the one driver
// of the position's refresh while something plays: the engine's position reports only store
// the position. A stream is refreshed on every tick, since its status line ("[Buffering N%]",
// a slow link) changes while its position stands; a file only when its position moved since
// the last refresh; and anything, nothing open included, when the status line's word changed
// (a failed open, a stop, the end), whoever changed it. A file running faster than normal is
// looked at at the pace of its presentation (platform/base/PositionPace.h), as the engine
// reports it.
#pragma once

class PositionRefresh {
public:
    // The timer's period in milliseconds for what plays now.
    static unsigned TickMs(bool fileRunning, double speed);
    // A tick of the timer: whether the window is refreshed now. `told` counts the status
    // line's words so far (PlayerState::StillCount).
    bool OnTick(bool hasFile, bool hasStream, double position, unsigned told) const;
    // Every refresh, whoever asked for it, notes the position and the word it showed.
    void Shown(double position, unsigned told);

private:
    bool m_shownAny = false;
    double m_shown = 0.0;
    unsigned m_told = 0;
};
