// The engine's callback for its memory benchmarks: it keeps nothing but the last position and
// whether the play ended (a recording one would grow with the run).
#pragma once

#include "tests/support/CallbackDouble.h"

#include <atomic>

namespace enginebench {

class QuietCallback : public orvane::test::CallbackDouble {
public:
    void Log(int, const wchar_t*, ...) override {}
    void OnPosition(double seconds) override { position = seconds; }
    BOOL OnPlayEnd(double) override
    {
        ended = true;
        return TRUE;
    }
    std::atomic<double> position{0};
    std::atomic<bool> ended{false};
};

}  // namespace enginebench
