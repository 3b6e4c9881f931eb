// The player core's services, registered once at start-up.
#include "player/core/playback/PlayerDebugInfo.h"

#include "player/core/devices/DxAudioDevs.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/VideoLibrary.h"

// Answers debug-information requests by passing them on to the core's device dump and, once an
// engine exists, to its graph dump.
std::wstring PlayerDebugInfo::DumpPlayDevices() { return ::DumpPlayDevices(); }

void PlayerDebugInfo::DumpGraphs(CReleaseModeDebug* sink)
{
    if (VideoEngine()) {
        VideoEngine()->DumpGraphs(sink);
    }
}

void RegisterPlayerCoreServices()
{
    // Static, so the address handed over below stays valid after this function returns.
    static PlayerDebugInfo source;
    RegisterSpeedList();
    SetDebugInfoSource(&source);
}
