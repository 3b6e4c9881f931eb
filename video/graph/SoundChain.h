// The sound's way out of a playback graph, as the presentation reader and the network receiver
// both build it: the sound pin through a decoder to the level tap, then the speed filter when
// the pitch is kept at another speed, then the sound device's renderer (the one the player
// chose, or the system's default).
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/dshow/CMediaType.h"
#include "video/audio/CSoundSpeedFlt.h"

#include <strmif.h>

#include <string>

class SoundChain {
public:
    enum class Outcome {
        kBuilt,     // the sound plays through the renderer
        kNoDevice,  // the renderer could not be made, joined or connected
        kRefused,   // no decoder takes the sound's format
        kFailed,    // the engine's own step failed: `failure` says why
    };
    struct Result {
        Outcome outcome = Outcome::kFailed;
        // Why it was not built: for the trace, or (kFailed) for the player.
        std::wstring failure;
        // What plays the sound (kBuilt), or what was made of it before a failure (kFailed).
        CComPtr<IBaseFilter> renderer;
        CComPtr<CSoundSpeedFlt> speed;
    };

    // Builds the chain on a stopped graph. A chain that is not built (no device, refused) is
    // taken out of the graph again, the pin left unconnected; the graph's clock is the caller's.
    static Result Build(IGraphBuilder* graph, IPin* soundPin, const CMediaType& pcm,
                        IBaseFilter* renderer, double rate);

private:
    // The sound pin through a decoder to the tap: the engine's own decoder first (the
    // system's may exist only in a form the graph cannot use), else whatever the graph finds.
    static HRESULT ConnectDecoder(IGraphBuilder* graph, IPin* soundPin, IBaseFilter* tap);
};
