// What a reader is handed when it is made: the engine, the shared-file registry, the settings it
// reads at its open and at each play and the maker of its sound renderer, so that a reader
// reaches for no program-wide object. The program fills it once (ProgramReaderNeeds) and hands
// it to the presentation's owner, which makes the readers; a test hands doubles.
#pragma once

#include "player/core/settings/PlayOutput.h"

#include <string>

class IQVRVideo;
class SingleOpenFile;
struct IBaseFilter;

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

// The renderer of the chosen sound device for a play, the caller owning the reference; null
// (the engine then takes the default device) for no device or when none can be made.
using SoundRendererMaker = IBaseFilter* (*)(IMoniker* device);

// The engine, the registry and the settings are required; none is owned. Without a renderer
// maker every play takes the engine's default device.
struct ReaderNeeds {
    IQVRVideo* engine = nullptr;
    SingleOpenFile* files = nullptr;
    IReaderSettings* settings = nullptr;
    SoundRendererMaker soundRenderer = nullptr;
};
