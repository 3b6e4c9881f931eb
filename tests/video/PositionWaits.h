// The last position a reader's callback recorded (-1 before any), and waits of ten seconds at
// most for it to pass a time or to stand still, for the engine's tests and the program's. The
// callback has `lock` and `positions`; `pump(ms)` handles messages for that long.
#pragma once

#include <gtest/gtest.h>

#include <mutex>

template <typename Callback>
double LastPosition(Callback& callback)
{
    std::lock_guard<std::mutex> hold(callback.lock);
    return callback.positions.empty() ? -1.0 : callback.positions.back();
}

// Waits for the reported position to pass `at`, by a little only: a position from before
// the last seek may still be the last one.
template <typename Callback, typename PumpFor>
void WaitPosition(Callback& callback, double at, PumpFor pump)
{
    const auto inReach = [&] {
        const double now = LastPosition(callback);
        return now >= at && now < at + 1.5;
    };
    for (int i = 0; i < 200 && !inReach(); ++i) {
        pump(50);
    }
    EXPECT_TRUE(inReach()) << "the position is " << LastPosition(callback) << ", not " << at;
}

// Waits for the reported position to stand still (it comes every 100 ms while playing) and
// gives where it stopped.
template <typename Callback, typename PumpFor>
double WaitPositionStill(Callback& callback, PumpFor pump)
{
    double before = LastPosition(callback);
    for (int i = 0; i < 30; ++i) {
        pump(300);
        const double now = LastPosition(callback);
        if (now == before) {
            return now;
        }
        before = now;
    }
    ADD_FAILURE() << "the position still moves at " << before;
    return before;
}
