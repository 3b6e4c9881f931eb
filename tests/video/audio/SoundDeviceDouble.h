// The process's DirectSound buffers made to behave as a device of a known pace does, or a
// failing one: their play position (GetCurrentPosition) moves while they play at a multiple of
// real time, the wall's, however busy the machine (1: a sound card; 0: it stands), and their
// position and Lock calls can fail as a lost buffer's do; what the buffers were told of volume
// and balance last is kept. Every secondary buffer of the process shares the entries patched
// here; the patches are undone on destruction.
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
    // From now on the play positions move `pace` times as fast as real time (0: they stand).
    static void SetPace(double pace);
    // From now on the positions are held up as a loaded machine holds up a sound server's:
    // behind the sound played by up to `seconds`, falling behind slowly and catching up at
    // once, over and over, so that they keep real time over any longer while (0: never).
    static void SetHeldUp(double seconds);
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
