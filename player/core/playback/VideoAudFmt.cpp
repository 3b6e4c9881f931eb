// Audio format holder: the engine's audio records.
#include "player/core/playback/VideoAudFmt.h"

VideoAudFmt::VideoAudFmt(IQVRVideo* engine)
    : EngineFormatHolder(engine, &IQVRVideo::CreateAudioFormat, &IQVRVideo::ReleaseAudioFormat)
{
}
