// Doubles of what the program hands the presentation's owner: the readers' settings and the life
// settings, each counting how often it was asked, so that a test sees that the owner and the
// readers it made asked these and not the program's; and an owner made over them.
#pragma once

#include "player/core/document/LifeSettings.h"
#include "player/core/document/PresentationOwner.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/ReaderNeeds.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/SpeedPlay.h"
#include "tests/support/EngineDouble.h"

#include <string>

namespace playertest {

class ReaderSettingsDouble final : public IReaderSettings {
public:
    PlayOutput output{nullptr, false, 0.5};
    std::wstring networking;
    bool dropScript = false;
    int outputAsks = 0;
    int networkingAsks = 0;

    PlayOutput Output() override
    {
        ++outputAsks;
        return output;
    }
    std::wstring Networking() override
    {
        ++networkingAsks;
        return networking;
    }
    bool DropScriptStream() override { return dropScript; }
};

class LifeSettingsDouble final : public ILifeSettings {
public:
    bool retain = false;
    double normal = 1.0;
    int asks = 0;

    bool RetainSpeed() override
    {
        ++asks;
        return retain;
    }
    double NormalSpeed() override { return normal; }
};

// An owner over the engine double, a registry, a controller and the doubles above, none of them
// the program's: a fixture takes it as a base.
struct OwnerRig {
    orvane::test::EngineDouble engine;
    SingleOpenFile files;
    ReaderSettingsDouble settings;
    LifeSettingsDouble life;
    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback{state, list};
    CPresentationOwner owner{playback, ReaderNeeds{&engine, &files, &settings}, life};
};

}  // namespace playertest
