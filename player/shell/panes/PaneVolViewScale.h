// The volume pane's arithmetic without windows: the stored linear volume ("PlayVol") to the
// slider position (0 silence, 1..41 = -40..0 dB) and back, the volume text, and the clamping of
// a stored value that is out of range or no number (PlayOutput.h).
#pragma once

#include "player/core/settings/PlayOutput.h"

#include <string>

class PaneVolViewScale {
public:
    static constexpr int kSliderMax = 41;
    static int SliderFromVolume(double volume);
    // Positions outside 0..41 are taken as the nearest end.
    static double VolumeFromSlider(int position);

    // "min" or "%+i dB" (the two texts given), then ", %i%%"; empty for -1 (no volume).
    static std::wstring VolumeText(double volume, const std::wstring& minText,
                                   const std::wstring& dbFormat);

    // Copies a tip into a request's fixed buffer of `capacity` characters, cut so that the
    // terminator always fits; returns the characters copied.
    static size_t CopyTipText(wchar_t* buffer, size_t capacity, const std::wstring& text);
};
