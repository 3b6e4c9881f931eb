// What both halves of the sound renderer (its filter face and its pump) count with: system
// time in 100 ns units, and how much sound may wait in the renderer's queue.
#pragma once

#include "platform/dshow/CBaseReferenceClock.h"

#include <windows.h>
#include <strmif.h>

namespace soundrenderer {

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
// How much sound may wait in the queue before Receive waits.
constexpr REFERENCE_TIME kQueueLength = 5000000;

inline REFERENCE_TIME SystemNow()
{
    return CBaseReferenceClock::SystemTime();
}

}  // namespace soundrenderer
