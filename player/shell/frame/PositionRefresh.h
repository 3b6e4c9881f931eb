// When the frame's common timer redraws the position, window-free. The timer is the one driver
// of the position's refresh while something plays: the engine's position reports only store
// the position. A stream is refreshed on every tick, since its status line ("[Buffering N%]",
// a slow link) changes while its position stands; a file only when its position moved since
// the last refresh.
#pragma once

class PositionRefresh {
public:
    // A tick of the timer: whether the window is refreshed now.
    bool OnTick(bool hasFile, bool hasStream, double position) const;
    // Every refresh, whoever asked for it, notes the position it showed.
    void Shown(double position);

private:
    bool m_shownAny = false;
    double m_shown = 0.0;
};
