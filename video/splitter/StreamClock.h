// The stream time a source filter's samples are stamped against: the graph's clock less the
// start time the graph gave the filter at its run, held while paused, 0 when stopped or moved
// to a new place. The renderers show a sample when that time reaches its stamp, so this is the
// time of what they show, however long the samples took to come; the graph's own position
// under Wine runs ahead of it by the start delay its run adds. Its own lock: the filter lock
// can be held by a delivery blocked downstream.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/dshow/CCritSec.h"

#include <windows.h>
#include <strmif.h>

class StreamClock {
public:
    // The filter runs from `start` on `clock` (null: the graph has none, and the time stays).
    void Run(IReferenceClock* clock, REFERENCE_TIME start);
    // The time reached is kept until the next run, which goes on from it.
    void Pause();
    // Stopped: back to 0.
    void Stop();
    // Moved to a new place, whose samples are stamped from 0 again: a held time goes back to
    // 0; a running one follows the clock until the graph runs the filter anew.
    void NewSegment();
    // The stream time now, never below 0, in 100 ns units.
    LONGLONG Time();
    // The same only while running: false while paused, stopped or without a clock.
    bool RunningTime(LONGLONG* time);

private:
    LONGLONG RunningTimeLocked();

    CCritSec m_lock;
    CComPtr<IReferenceClock> m_clock;
    REFERENCE_TIME m_start = 0;
    bool m_running = false;
    LONGLONG m_held = 0;
};
