// The stored sound output (see PlayOutput.h).
#include "player/core/settings/PlayOutput.h"

#include "player/core/devices/DxAudioDevs.h"
#include "player/core/settings/Sett.h"

#include <algorithm>
#include <cmath>

// Reads the stored device, mute and volume for a start, passing a present volume through the
// clamp.
double ClampPlayVolume(double volume)
{
    // Tested first, because NaN fails each comparison in std::clamp and would come out unchanged.
    if (std::isnan(volume)) {
        return kNoNumberVolume;
    }
    return std::clamp(volume, 0.0, 1.0);
}

double StoredPlayVolume(bool present, double value) { return present ? ClampPlayVolume(value) : 0.0; }

double StoredPlayVolume()
{
    const TypedValue& volume = AppSettings().Item(SETT_PlayVol);
    return StoredPlayVolume(volume.IsPresent(), volume.GetDouble(0.0));
}

bool StoredPlayMute()
{
    const TypedValue& mute = AppSettings().Item(SETT_PlayMute);
    // Only a stored 1 mutes; an absent setting or another number does not.
    return mute.IsPresent() && mute.GetInt(0) == 1;
}

PlayOutput StoredPlayOutput()
{
    PlayOutput output;
    output.device = GetPlayDeviceMoniker(AppSettings().Item(SETT_PlayDev).GetStringValue());
    output.mute = StoredPlayMute();
    output.volume = StoredPlayVolume();
    return output;
}
