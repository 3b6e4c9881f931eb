// The window-free arithmetic of the frame's playback and navigation commands: slider scaling,
// volume steps, millisecond rounding and the jump list, so that the handlers only adapt them to
// the engine and the windows. The playback options record is the core's (PlayParams.h).
#pragma once

#include <windows.h>

#include <string>

// The position a slider shows: pos × duration / max. False (nothing written) while the range
// maximum is not above 0.
bool SliderToPosition(int pos, int rangeMax, double duration, double* position);

// One step of the volume commands: the volume made dbOffset decibels louder (at most 0 dB;
// from silence the first step up gives -40 dB; one step down from -40 dB gives silence).
double StepVolume(double volume, int dbOffset);

// Seconds rounded to whole milliseconds, half away from zero (with 0.499999).
double RoundToMilliseconds(double seconds);

// The jump list with the text put first and every other item of the same time (to the
// millisecond) removed, joined with ','. An empty text or one that is no time leaves the list
// as it is (returned unchanged).
std::wstring PutFirstInJumpList(const std::wstring& listText, const std::wstring& text);
