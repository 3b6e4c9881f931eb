// The player's holder of the engine's video format record of one stream (camera or screen).
#pragma once

#include "player/core/playback/EngineFormatHolder.h"

class VideoVidFmt : public EngineFormatHolder<IQVRVideoFormat> {
public:
    // The engine that creates and frees the record; none: the holder keeps no record.
    explicit VideoVidFmt(IQVRVideo* engine);
};
