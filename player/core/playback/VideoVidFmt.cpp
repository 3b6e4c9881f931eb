// Video format holder: the engine's video records.
#include "player/core/playback/VideoVidFmt.h"

#include "player/core/playback/VideoLibrary.h"

VideoVidFmt::VideoVidFmt(IQVRVideo* engine)
    : EngineFormatHolder(engine ? engine : VideoEngine(), &IQVRVideo::CreateVideoFormat,
                         &IQVRVideo::ReleaseVideoFormat)
{
}
