// The process's DirectSound buffers made to behave as a failing or slow device does: their
// play position (GetCurrentPosition) can move at a fraction of the device's real pace, and
// their position and Lock calls can fail as a lost buffer's do. Every secondary buffer of the
// process shares the entries patched here; the patches are undone on destruction.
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
    // The play position moves `pace` times as fast as the device really plays.
    static void SetPace(double pace);
    // From now on the buffers' position and Lock calls fail with DSERR_BUFFERLOST.
    static void SetFailing(bool failing);

private:
    IDirectSound8* m_sound = nullptr;
    IDirectSoundBuffer* m_buffer = nullptr;
    bool m_installed = false;
};
