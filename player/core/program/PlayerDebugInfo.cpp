// The player core's services, registered once at start-up.
#include "player/core/PlayerDebugInfo.h"

#include "player/core/DxAudioDevs.h"
#include "player/core/SpeedPlay.h"
#include "player/core/VideoLibrary.h"

// Answers debug requests by forwarding them to the device dump and the video engine, and registers
// that source along with the speed list.
std::wstring PlayerDebugInfo::DumpPlayDevices() { return ::DumpPlayDevices(); }

void PlayerDebugInfo::DumpGraphs(CReleaseModeDebug* sink)
{
    if (VideoEngine()) {
        VideoEngine()->DumpGraphs(sink);
    }
}

void RegisterPlayerCoreServices()
{
    // Static, because the registered pointer is used after this call returns.
    static PlayerDebugInfo source;
    RegisterSpeedList();
    SetDebugInfoSource(&source);
}
