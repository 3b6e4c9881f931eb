// What the debug-information file takes from the player core: the audio output devices and
// the engine's filter graphs.
#pragma once

#include "player/core/settings/PlayerCoreServices.h"

class PlayerDebugInfo final : public IDebugInfoSource {
public:
    std::wstring DumpPlayDevices() override;
    void DumpGraphs(CReleaseModeDebug* sink) override;
};

// Registers the speed list and this source as the core's services (start-up).
void RegisterPlayerCoreServices();
