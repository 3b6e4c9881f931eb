// Asks the system's video decoders whether they take a video's format before the graph is
// built around it: a format that every decoder made for its kind refuses does not hold what it
// says (data of one codec labelled as another), unlike a codec of which none is installed.
#pragma once

#include <windows.h>
#include <strmif.h>

class VideoDecoderTrial {
public:
    // True when decoder objects registered for the format's subtype exist and each refuses
    // the whole format (its private data included) when asked; false when one takes it, or
    // when none is registered (which a connection then tells as a missing codec).
    static bool RefusedByEveryDecoder(const AM_MEDIA_TYPE& type);
};
