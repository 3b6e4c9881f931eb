// The process's DirectSound buffers made to behave as a failing, slow or fast device does:
// their play position (GetCurrentPosition) can move at a multiple of the device's real pace or
// stand, and their position and Lock calls can fail as a lost buffer's do; what the buffers
// were told of volume and balance last is kept. Every secondary buffer of the process shares
// the entries patched here; the patches are undone on destruction.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

class SoundDeviceDouble {
public:
    SoundDeviceDouble();
    ~SoundDeviceDouble();
    SoundDeviceDouble(const SoundDeviceDouble&) = delete;
    SoundDeviceDouble& operator=(const SoundDeviceDouble&) = delete;

    bool Installed() const { return m_installed; }
    // The play position moves `pace` times as fast as the device really plays (0: it stands).
    static void SetPace(double pace);
    // From now on the buffers' position and Lock calls fail with DSERR_BUFFERLOST.
    static void SetFailing(bool failing);
    // The last volume and balance a buffer was given since the double was made; kNotTold
    // before any.
    static constexpr long kNotTold = 1;
    static long LastVolume();
    static long LastPan();

private:
    IDirectSound8* m_sound = nullptr;
    IDirectSoundBuffer* m_buffer = nullptr;
    bool m_installed = false;
};
