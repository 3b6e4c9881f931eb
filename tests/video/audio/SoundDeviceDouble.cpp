// Patches of the DirectSound buffer's table (see SoundDeviceDouble.h).
#include "tests/video/audio/SoundDeviceDouble.h"

#include "tests/video/audio/SoundBufferPatch.h"

#include <mutex>

namespace {

using GetPositionFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, DWORD*, DWORD*);
using LockFn = HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, DWORD, DWORD, void**, DWORD*,
                                           void**, DWORD*, DWORD);
// IDirectSoundBuffer: GetCurrentPosition is the 5th entry, Lock the 12th.
constexpr int kGetPositionEntry = 4;
constexpr int kLockEntry = 11;

std::mutex g_lock;
GetPositionFn g_getPosition = nullptr;
LockFn g_lockBuffer = nullptr;
double g_pace = 1.0;
bool g_failing = false;
// The slowed buffer's real play position, unwrapped, and where the slowed one started.
IDirectSoundBuffer* g_followed = nullptr;
DWORD g_lastReal = 0;
ULONGLONG g_realPlayed = 0;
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
    if (FAILED(hr) || g_pace == 1.0) {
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
        g_realPlayed = 0;
        g_origin = realPlay;
    }
    g_realPlayed += (realPlay + size - g_lastReal) % size;
    g_lastReal = realPlay;
    const auto slowed = static_cast<ULONGLONG>(static_cast<double>(g_realPlayed) * g_pace);
    const DWORD block = 4;
    const DWORD at = static_cast<DWORD>((g_origin + slowed - slowed % block) % size);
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

}  // namespace

SoundDeviceDouble::SoundDeviceDouble()
{
    if (!soundtest::MakeProbeBuffer(GetDesktopWindow(), &m_sound, &m_buffer)) {
        return;
    }
    SetPace(1.0);
    SetFailing(false);
    m_installed =
        soundtest::PatchEntry(m_buffer, kGetPositionEntry, &HookGetPosition, &g_getPosition) &&
        soundtest::PatchEntry(m_buffer, kLockEntry, &HookLock, &g_lockBuffer);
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
    g_followed = nullptr;
}

void SoundDeviceDouble::SetFailing(bool failing)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_failing = failing;
}
