// What a reader is handed when it is made: the engine, the shared-file registry and the settings
// it reads at its open and at each play, so that a reader reaches for no program-wide object.
// The program fills it once (ProgramReaderNeeds) and hands it to the presentation's owner, which
// makes the readers; a test hands doubles.
#pragma once

#include "player/core/settings/PlayOutput.h"

#include <string>

class IQVRVideo;
class SingleOpenFile;

class IReaderSettings {
public:
    // The sound output: asked at each play, since the user may change the device, the volume or
    // the mute between plays.
    virtual PlayOutput Output() = 0;
    // The "Networking" text (proxies and their credentials), asked at each open of an address.
    virtual std::wstring Networking() = 0;
    // Whether an address's script stream is left out, asked at each open of an address.
    virtual bool DropScriptStream() = 0;

protected:
    ~IReaderSettings() = default;
};

// The engine, the registry and the settings are required; none is owned.
struct ReaderNeeds {
    IQVRVideo* engine = nullptr;
    SingleOpenFile* files = nullptr;
    IReaderSettings* settings = nullptr;
};
