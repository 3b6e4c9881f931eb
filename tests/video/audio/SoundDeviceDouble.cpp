// Patches of the DirectSound buffer's table (see SoundDeviceDouble.h).
#include "tests/video/audio/SoundDeviceDouble.h"

#include "tests/video/audio/SoundBufferPatch.h"

#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <map>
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
double g_heldUp = 0;  // seconds
bool g_failing = false;

// How far a held-up position lies behind the sound played after `seconds` of play: it falls
// behind at 0.15 of real time up to the most, then catches up at three times real time, over
// and over.
double HeldUpBy(double seconds)
{
    if (g_heldUp <= 0) {
        return 0;
    }
    constexpr double kFalling = 0.15;
    constexpr double kCatching = 3.0;
    const double falling = g_heldUp / kFalling;
    const double period = falling + g_heldUp / kCatching;
    const double at = std::fmod(seconds, period);
    return at < falling ? at * kFalling : g_heldUp - (at - falling) * kCatching;
}

// A buffer's position as the double gives it: the wall's time it has been playing, times the
// pace at each moment, from where the buffer stood when it was first asked. A machine's load
// may hold up whoever asks, never the position itself.
struct Played {
    double lastSeconds = 0;  // the wall's time of the last asking
    double bytes = 0;
    DWORD origin = 0;
    double playing = 0;  // the wall's seconds it has played
    ULONGLONG told = 0;  // the bytes the position last stood at
};
std::map<IDirectSoundBuffer*, Played> g_buffers;

double WallSeconds()
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HRESULT STDMETHODCALLTYPE HookGetPosition(IDirectSoundBuffer* buffer, DWORD* play, DWORD* write)
{
    DWORD realPlay = 0;
    DWORD realWrite = 0;
    const HRESULT hr = g_getPosition(buffer, &realPlay, &realWrite);
    DSBCAPS caps{};
    caps.dwSize = sizeof(caps);
    DWORD status = 0;
    DWORD frequency = 0;
    // Room for an extensible format: its first part is all the double reads.
    WAVEFORMATEXTENSIBLE extensible{};
    WAVEFORMATEX& format = extensible.Format;
    const bool known = SUCCEEDED(hr) && SUCCEEDED(buffer->GetCaps(&caps)) &&
                       caps.dwBufferBytes != 0 && SUCCEEDED(buffer->GetStatus(&status)) &&
                       SUCCEEDED(buffer->GetFrequency(&frequency)) &&
                       SUCCEEDED(buffer->GetFormat(&format, sizeof(extensible), nullptr)) &&
                       format.nBlockAlign != 0;
    const double now = WallSeconds();
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_failing) {
        return DSERR_BUFFERLOST;
    }
    if (!known) {
        if (play != nullptr) {
            *play = realPlay;
        }
        if (write != nullptr) {
            *write = realWrite;
        }
        return hr;  // a buffer the double cannot follow plays as it does
    }
    const DWORD size = caps.dwBufferBytes;
    auto found = g_buffers.find(buffer);
    if (found == g_buffers.end()) {
        found = g_buffers.emplace(buffer, Played{now, 0, realPlay}).first;
    }
    Played& played = found->second;
    const double perSecond = static_cast<double>(frequency) * format.nBlockAlign;
    if ((status & DSBSTATUS_PLAYING) != 0) {
        played.bytes += (now - played.lastSeconds) * perSecond * g_pace;
        played.playing += now - played.lastSeconds;
    }
    played.lastSeconds = now;
    const double held = std::max(0.0, played.bytes - HeldUpBy(played.playing) * perSecond);
    // A position never goes back.
    played.told = std::max(played.told, static_cast<ULONGLONG>(held));
    const ULONGLONG bytes = played.told;
    const DWORD at = static_cast<DWORD>(
        (played.origin + bytes - bytes % format.nBlockAlign) % size);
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
    SetHeldUp(0);
    SetFailing(false);
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_buffers.clear();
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

void SoundDeviceDouble::SetHeldUp(double seconds)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_heldUp = seconds;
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
