// Audio format holder: the engine's audio records.
#include "player/core/playback/VideoAudFmt.h"

#include "player/core/playback/VideoLibrary.h"

VideoAudFmt::VideoAudFmt(IQVRVideo* engine)
    : EngineFormatHolder(engine ? engine : VideoEngine(), &IQVRVideo::CreateAudioFormat,
                         &IQVRVideo::ReleaseAudioFormat)
{
}
