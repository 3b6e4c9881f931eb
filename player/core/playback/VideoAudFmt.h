// The player's holder of the engine's audio format record of a presentation.
#pragma once

#include "player/core/playback/EngineFormatHolder.h"

class VideoAudFmt : public EngineFormatHolder<IQVRAudioFormat> {
public:
    // The engine that creates and frees the record; none: the holder keeps no record.
    explicit VideoAudFmt(IQVRVideo* engine);
};
