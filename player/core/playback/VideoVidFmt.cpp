// Video format holder: the engine's video records.
#include "player/core/playback/VideoVidFmt.h"

VideoVidFmt::VideoVidFmt(IQVRVideo* engine)
    : EngineFormatHolder(engine, &IQVRVideo::CreateVideoFormat, &IQVRVideo::ReleaseVideoFormat)
{
}
