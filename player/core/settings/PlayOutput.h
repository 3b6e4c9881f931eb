// The sound output a start uses, as the settings store it: the device ("PlayDev"), the mute
// ("PlayMute") and the linear volume ("PlayVol"). A stored volume outside 0..1 or no number
// never reaches the engine.
#pragma once

#include <windows.h>

#include <objidl.h>

struct PlayOutput {
    IMoniker* device = nullptr;  // the device list's, not a reference of the caller's
    bool mute = false;
    double volume = 0;
};

// The volume a damaged setting that is no number stands for: the settings' own default.
constexpr double kNoNumberVolume = 1.0;

// 0..1; NaN gives kNoNumberVolume, infinities and other values outside clamp to the range.
double ClampPlayVolume(double volume);
// The stored setting as the pane and the engine use it: 0 when absent, else clamped.
double StoredPlayVolume(bool present, double value);
// The same, read from the settings.
double StoredPlayVolume();
bool StoredPlayMute();
// Binds the device list's moniker: the first call enumerates the devices.
PlayOutput StoredPlayOutput();
