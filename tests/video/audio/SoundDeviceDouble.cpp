// Patches of the DirectSound buffer's table (see SoundDeviceDouble.h).
#include "tests/video/audio/SoundDeviceDouble.h"

#include "tests/video/audio/SoundBufferPatch.h"

#include <mutex>

namespace {

using GetPositionFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, DWORD*, DWORD*);
using LockFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, DWORD, DWORD, void**, DWORD*,
                                           void**, DWORD*, DWORD);
using SetLevelFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, LONG);
// IDirectSoundBuffer: GetCurrentPosition is the 5th entry, Lock the 12th, SetVolume the 16th
// and SetPan the 17th.
constexpr int kGetPositionEntry = 4;
constexpr int kLockEntry = 11;
constexpr int kSetVolumeEntry = 15;
constexpr int kSetPanEntry = 16;

std::mutex g_lock;
GetPositionFn g_getPosition = nullptr;
LockFn g_lockBuffer = nullptr;
SetLevelFn g_setVolume = nullptr;
SetLevelFn g_setPan = nullptr;
long g_lastVolume = SoundDeviceDouble::kNotTold;
long g_lastPan = SoundDeviceDouble::kNotTold;
double g_pace = 1.0;
bool g_failing = false;
// The followed buffer's position as the double gives it: what the device really played since
// it was first asked, times the pace, counted on from where it stood at each change of pace.
IDirectSoundBuffer* g_followed = nullptr;
DWORD g_lastReal = 0;
double g_played = 0;
DWORD g_origin = 0;

HRESULT STDMETHODCALLTYPE HookGetPosition(IDirectSoundBuffer* buffer, DWORD* play, DWORD* write)
{
    DWORD realPlay = 0;
    DWORD realWrite = 0;
    const HRESULT hr = g_getPosition(buffer, &realPlay, &realWrite);
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_failing) {
        return DSERR_BUFFERLOST;
    }
    if (FAILED(hr) || (g_pace == 1.0 && g_followed == nullptr)) {
        if (play != nullptr) {
            *play = realPlay;
        }
        if (write != nullptr) {
            *write = realWrite;
        }
        return hr;
    }
    DSBCAPS caps{};
    caps.dwSize = sizeof(caps);
    if (FAILED(buffer->GetCaps(&caps)) || caps.dwBufferBytes == 0) {
        return E_FAIL;
    }
    const DWORD size = caps.dwBufferBytes;
    if (buffer != g_followed) {
        g_followed = buffer;
        g_lastReal = realPlay;
        g_played = 0;
        g_origin = realPlay;
    }
    g_played += static_cast<double>((realPlay + size - g_lastReal) % size) * g_pace;
    g_lastReal = realPlay;
    const auto played = static_cast<ULONGLONG>(g_played);
    const DWORD block = 4;
    const DWORD at = static_cast<DWORD>((g_origin + played - played % block) % size);
    if (play != nullptr) {
        *play = at;
    }
    if (write != nullptr) {
        *write = (at + (realWrite + size - realPlay) % size) % size;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE HookLock(IDirectSoundBuffer* buffer, DWORD offset, DWORD bytes,
                                   void** first, DWORD* firstBytes, void** second,
                                   DWORD* secondBytes, DWORD flags)
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_failing) {
            return DSERR_BUFFERLOST;
        }
    }
    return g_lockBuffer(buffer, offset, bytes, first, firstBytes, second, secondBytes, flags);
}

// SetVolume and SetPan: the level is passed on and, taken, kept.
template <SetLevelFn* original, long* kept>
HRESULT STDMETHODCALLTYPE HookSetLevel(IDirectSoundBuffer* buffer, LONG level)
{
    const HRESULT hr = (*original)(buffer, level);
    if (SUCCEEDED(hr)) {
        std::lock_guard<std::mutex> hold(g_lock);
        *kept = level;
    }
    return hr;
}

}  // namespace

SoundDeviceDouble::SoundDeviceDouble()
{
    if (!soundtest::MakeProbeBuffer(GetDesktopWindow(), &m_sound, &m_buffer)) {
        return;
    }
    SetPace(1.0);
    SetFailing(false);
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_followed = nullptr;
        g_lastVolume = kNotTold;
        g_lastPan = kNotTold;
    }
    m_installed =
        soundtest::PatchEntry(m_buffer, kGetPositionEntry, &HookGetPosition, &g_getPosition) &&
        soundtest::PatchEntry(m_buffer, kLockEntry, &HookLock, &g_lockBuffer) &&
        soundtest::PatchEntry<SetLevelFn>(m_buffer, kSetVolumeEntry,
                                          &HookSetLevel<&g_setVolume, &g_lastVolume>,
                                          &g_setVolume) &&
        soundtest::PatchEntry<SetLevelFn>(m_buffer, kSetPanEntry,
                                          &HookSetLevel<&g_setPan, &g_lastPan>, &g_setPan);
}

SoundDeviceDouble::~SoundDeviceDouble()
{
    if (m_buffer != nullptr) {
        if (g_getPosition != nullptr) {
            soundtest::PatchEntry<GetPositionFn>(m_buffer, kGetPositionEntry, g_getPosition,
                                                 nullptr);
        }
        if (g_lockBuffer != nullptr) {
            soundtest::PatchEntry<LockFn>(m_buffer, kLockEntry, g_lockBuffer, nullptr);
        }
        if (g_setVolume != nullptr) {
            soundtest::PatchEntry<SetLevelFn>(m_buffer, kSetVolumeEntry, g_setVolume, nullptr);
        }
        if (g_setPan != nullptr) {
            soundtest::PatchEntry<SetLevelFn>(m_buffer, kSetPanEntry, g_setPan, nullptr);
        }
        m_buffer->Release();
    }
    if (m_sound != nullptr) {
        m_sound->Release();
    }
}

void SoundDeviceDouble::SetPace(double pace)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_pace = pace;
}

void SoundDeviceDouble::SetFailing(bool failing)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_failing = failing;
}

long SoundDeviceDouble::LastVolume()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_lastVolume;
}

long SoundDeviceDouble::LastPan()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_lastPan;
}
