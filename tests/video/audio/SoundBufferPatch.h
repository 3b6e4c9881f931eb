// Reaching into the process's DirectSound buffers from a test or benchmark: a buffer of its own
// on the default device (the system's buffers share one table per interface, so patching an
// entry of its table patches every buffer's), and the patch of one entry.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

namespace soundtest {

// A small 44.1 kHz stereo buffer on the default device, cooperating through `window`.
inline bool MakeProbeBuffer(HWND window, IDirectSound8** sound, IDirectSoundBuffer** buffer)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwBufferBytes = 4096;
    desc.lpwfxFormat = &format;
    return SUCCEEDED(DirectSoundCreate8(nullptr, sound, nullptr)) &&
           SUCCEEDED((*sound)->SetCooperativeLevel(window, DSSCL_PRIORITY)) &&
           SUCCEEDED((*sound)->CreateSoundBuffer(&desc, buffer, nullptr));
}

// Puts `hook` in entry `index` of the object's table; the entry it replaced goes to *old.
template <typename Fn>
bool PatchEntry(void* object, int index, Fn hook, Fn* old)
{
    void** table = *reinterpret_cast<void***>(object);
    DWORD protection = 0;
    if (!VirtualProtect(&table[index], sizeof(void*), PAGE_READWRITE, &protection)) {
        return false;
    }
    if (old != nullptr) {
        *old = reinterpret_cast<Fn>(table[index]);
    }
    table[index] = reinterpret_cast<void*>(hook);
    VirtualProtect(&table[index], sizeof(void*), protection, &protection);
    return true;
}

}  // namespace soundtest
