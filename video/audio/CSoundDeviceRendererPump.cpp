// The sound renderer's pump (see CSoundDeviceRenderer.h): a thread that moves the queued sound
// into the device buffer as the device plays, places each sample by its time stamp (silence
// before a sample that is early, a held clock for one that is late), or, while the clock keeps
// system time, places each sample by its time on the clock and drops what is late;
// it tells the graph of the stream's end, a failed device and a device off real time, and serves
// the clock's advises.
#include "video/audio/CSoundDeviceRenderer.h"

#include "video/audio/CSoundRendererClock.h"
#include "video/audio/SoundRendererUnits.h"

#include <audevcod.h>

#include <algorithm>
#include <cstring>
#include <utility>

using soundrenderer::SystemNow;

namespace {

// How far ahead of the device sound is written, and silence beyond it (should the pump be
// late, the device plays silence rather than an old loop).
constexpr REFERENCE_TIME kWriteAhead = 3000000;
constexpr REFERENCE_TIME kSilenceAhead = 2000000;
// The clock on system time: how much sound the device is given ahead.
constexpr REFERENCE_TIME kClockWriteAhead = 1000000;
// A sample this far from where the sound before it ends is placed by its time stamp.
constexpr REFERENCE_TIME kPlaceTolerance = 200000;
constexpr DWORD kPumpMs = 5;

}  // namespace

DWORD WINAPI CSoundDeviceRenderer::PumpThread(void* self)
{
    static_cast<CSoundDeviceRenderer*>(self)->PumpLoop();
    return 0;
}

void CSoundDeviceRenderer::PumpLoop()
{
    while (InterlockedCompareExchange(&m_quit, 0, 0) == 0) {
        bool ended = false;
        UntoldFailure failure;
        long offRealTime = -1;
        {
            CAutoLock hold(&m_dataLock);
            ended = Pump();
            failure = std::exchange(m_untoldFailure, UntoldFailure{});
            offRealTime = std::exchange(m_offRealTime, -1);
        }
        m_space.Set();
        // Told outside the lock: the graph may call the filter back.
        if (failure.what != 0) {
            NotifyEvent(EC_SNDDEV_OUT_ERROR, failure.what, failure.code);
        }
        if (offRealTime >= 0) {
            NotifyEvent(EC_SNDDEV_OFF_REAL_TIME, offRealTime, 0);
        }
        if (ended) {
            EndOfStreamRendered();
        }
        // The clock's advises are served here, nearer their time than a round when due sooner.
        m_wake.Wait(std::min(kPumpMs, m_ownClock->ServeAdvises()));
    }
}

bool CSoundDeviceRenderer::Pump()
{
    const REFERENCE_TIME now = SystemNow();
    const bool running = IsRunning();
    if (running && m_output != SoundOutput::kFailed && m_buffer != nullptr) {
        if (Placed()) {
            ReadCursor();
        }
        WriteQueued(SystemNow());
        if (Placed()) {
            PadSilence();
        }
    }
    if (!running || Stream() != RendererStream::kEnded) {
        return false;
    }
    if (m_output == SoundOutput::kFailed || m_buffer == nullptr || !Placed()) {
        m_queue.clear();
        return true;
    }
    if (!m_queue.empty()) {
        return false;
    }
    if (m_output == SoundOutput::kPlaying) {
        m_output = SoundOutput::kDraining;
        m_endAt = m_ring.TotalWritten();
    }
    // On system time the device may never play it all: the end comes with the clock.
    return m_ring.TotalPlayed() >= m_endAt ||
           (m_clock.OnSystemTime() && m_clock.Time(now) >= m_tStart + m_writtenUntil);
}

void CSoundDeviceRenderer::ReadCursor()
{
    DWORD play = 0;
    DWORD write = 0;
    const HRESULT hr = m_buffer->GetCurrentPosition(&play, &write);
    // Timed once the device has answered: a thread held up before it asked would otherwise
    // count the wait as sound played ahead of real time.
    const REFERENCE_TIME systemNow = SystemNow();
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_GetPosition);
        return;
    }
    const DWORD played = m_ring.Played(play);
    if (IsRunning()) {
        const bool judged = m_clock.RanAway();
        m_clock.DevicePlayed(BytesToTime(played), systemNow);
        if (!judged && m_clock.RanAway()) {
            m_offRealTime = m_clock.JudgedPace() > 1 ? 1 : 0;
        }
    }
    // Past the end of what was written the device plays silence: later sound goes after
    // what it has already taken.
    if (m_output != SoundOutput::kDraining) {
        m_ring.SkipCommitted(play, write);
    }
}

void CSoundDeviceRenderer::WriteQueued(REFERENCE_TIME systemNow)
{
    if (m_clock.OnSystemTime()) {
        WriteOnTheClock(systemNow);
        return;
    }
    const DWORD block = m_format.nBlockAlign;
    const ULONGLONG ahead = TimeToBytes(kWriteAhead);
    while (!m_queue.empty() && m_output != SoundOutput::kFailed) {
        Chunk& chunk = m_queue.front();
        if (!chunk.placed) {
            chunk.placed = true;
            REFERENCE_TIME early = 0;
            if (!Placed()) {
                if (!PlaceFirstSound()) {
                    return;
                }
                if (chunk.timed) {
                    early = m_tStart + chunk.start - m_clock.Time(systemNow);
                }
            } else if (chunk.timed) {
                const REFERENCE_TIME heard =
                    m_clock.DeviceTime() + BytesToTime(m_ring.Unplayed());
                early = m_tStart + chunk.start - heard;
            }
            if (early > kPlaceTolerance) {
                // Silence until its time.
                Chunk silence;
                const DWORD bytes = TimeToBytes(std::min(early, soundrenderer::kQueueLength));
                silence.data.assign(bytes - bytes % block,
                                    m_format.wBitsPerSample == 8 ? 0x80 : 0);
                silence.placed = true;
                if (!silence.data.empty()) {
                    m_queue.push_front(std::move(silence));
                    continue;
                }
            } else if (early < -kPlaceTolerance) {
                // Late: it is not dropped, the clock waits for it.
                if (m_output == SoundOutput::kStarting) {
                    m_startHold = -early;
                } else {
                    m_clock.Hold(-early);
                }
            }
        }
        if (!WriteChunk(chunk, ahead)) {
            return;
        }
        if (m_output == SoundOutput::kStarting) {
            StartPlaying();
            m_clock.Hold(m_startHold);
        }
    }
}

void CSoundDeviceRenderer::WriteOnTheClock(REFERENCE_TIME systemNow)
{
    const DWORD block = m_format.nBlockAlign;
    const ULONGLONG ahead = TimeToBytes(kClockWriteAhead);
    const REFERENCE_TIME now = m_clock.Time(systemNow);
    while (!m_queue.empty() && m_output != SoundOutput::kFailed) {
        if (!Placed() && !PlaceFirstSound()) {
            return;
        }
        if (m_ring.Unplayed() >= ahead) {
            return;  // the device waits for it
        }
        Chunk& chunk = m_queue.front();
        if (chunk.timed) {
            const REFERENCE_TIME due = m_tStart + chunk.start + BytesToTime(chunk.used);
            // What is written now is heard once the device has played what it holds.
            const REFERENCE_TIME heard = now + BytesToTime(m_ring.Unplayed());
            if (due < heard - kPlaceTolerance) {
                // The device could not take it in time: what is late is dropped.
                DWORD late = TimeToBytes(heard - due);
                late -= late % block;
                chunk.used =
                    std::min<size_t>(chunk.data.size(), chunk.used + std::max<DWORD>(late, block));
                if (chunk.used >= chunk.data.size()) {
                    m_queue.pop_front();
                }
                continue;
            }
            if (due > heard + kPlaceTolerance) {
                // Silence until its time, within what may be written ahead.
                const ULONGLONG room = ahead - m_ring.Unplayed();
                DWORD bytes = static_cast<DWORD>(
                    std::min<ULONGLONG>(TimeToBytes(due - heard), room));
                bytes -= bytes % block;
                if (bytes == 0) {
                    return;
                }
                Chunk silence;
                silence.data.assign(bytes, m_format.wBitsPerSample == 8 ? 0x80 : 0);
                silence.placed = true;
                m_queue.push_front(std::move(silence));
                continue;
            }
        }
        if (!WriteChunk(m_queue.front(), ahead)) {
            return;
        }
        if (m_output == SoundOutput::kStarting) {
            StartPlaying();
        }
    }
}

bool CSoundDeviceRenderer::PlaceFirstSound()
{
    // Counting starts where the device stands, and the device starts once the sound is written.
    DWORD origin = 0;
    DWORD write = 0;
    const HRESULT hr = m_buffer->GetCurrentPosition(&origin, &write);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_GetPosition);
        return false;
    }
    m_ring.Reset(origin);
    m_paddedTo = 0;
    m_output = SoundOutput::kStarting;
    m_startHold = 0;
    return true;
}

bool CSoundDeviceRenderer::WriteChunk(Chunk& chunk, ULONGLONG ahead)
{
    if (m_ring.Unplayed() >= ahead) {
        return false;
    }
    DWORD room =
        static_cast<DWORD>(std::min<ULONGLONG>(m_ring.Free(), ahead - m_ring.Unplayed()));
    room -= room % m_format.nBlockAlign;
    const DWORD bytes = static_cast<DWORD>(std::min<size_t>(room, chunk.data.size() - chunk.used));
    if (bytes == 0 || !WriteBytes(chunk.data.data() + chunk.used, bytes)) {
        return false;
    }
    m_ring.Wrote(bytes);
    chunk.used += bytes;
    if (chunk.timed) {
        m_writtenUntil = chunk.start + BytesToTime(chunk.used);
    }
    if (chunk.used >= chunk.data.size()) {
        m_queue.pop_front();
    }
    return true;
}

bool CSoundDeviceRenderer::WriteBytes(const BYTE* data, DWORD bytes)
{
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    HRESULT hr = m_buffer->Lock(m_ring.WriteOffset(), bytes, &first, &firstBytes, &second,
                                &secondBytes, 0);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return false;
    }
    if (first != nullptr) {
        std::memcpy(first, data, firstBytes);
    }
    if (second != nullptr) {
        std::memcpy(second, data + firstBytes, secondBytes);
    }
    hr = m_buffer->Unlock(first, firstBytes, second, secondBytes);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return false;
    }
    return true;
}

void CSoundDeviceRenderer::PadSilence()
{
    // Silence after the written end, in room the device has played; the written end stays.
    const ULONGLONG end = m_ring.TotalWritten();
    const ULONGLONG from = std::max(m_paddedTo, end);
    if (from >= end + TimeToBytes(kSilenceAhead) / 2) {
        return;  // enough silence stands there still
    }
    const ULONGLONG to = std::min<ULONGLONG>(end + TimeToBytes(kSilenceAhead),
                                             m_ring.TotalPlayed() + m_ring.Size());
    if (to <= from) {
        return;
    }
    DWORD bytes = static_cast<DWORD>(to - from);
    bytes -= bytes % m_format.nBlockAlign;
    if (bytes == 0) {
        return;
    }
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    const DWORD offset = static_cast<DWORD>((m_ring.WriteOffset() + (from - end)) % m_ring.Size());
    HRESULT hr = m_buffer->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, 0);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return;
    }
    const int silence = m_format.wBitsPerSample == 8 ? 0x80 : 0;
    if (first != nullptr) {
        std::memset(first, silence, firstBytes);
    }
    if (second != nullptr) {
        std::memset(second, silence, secondBytes);
    }
    hr = m_buffer->Unlock(first, firstBytes, second, secondBytes);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Write);
        return;
    }
    m_paddedTo = from + bytes;
}

void CSoundDeviceRenderer::StartPlaying()
{
    if (m_output == SoundOutput::kStarting) {
        m_output = SoundOutput::kPlaying;
    }
    if (!IsRunning() || m_output == SoundOutput::kFailed) {
        return;
    }
    ApplyFrequency();
    PadSilence();
    const HRESULT hr = m_buffer->Play(0, 0, DSBPLAY_LOOPING);
    if (FAILED(hr)) {
        DeviceFailure(hr, SNDDEV_ERROR_Restart);
        return;
    }
    // From when the device started, however long the way there took.
    m_clock.FollowDevice(SystemNow());
}

void CSoundDeviceRenderer::StopPlaying(REFERENCE_TIME systemNow)
{
    m_clock.FollowSystem(systemNow);
    if (m_buffer != nullptr && Placed()) {
        // What the device played up to the stop still counts.
        DWORD play = 0;
        DWORD write = 0;
        if (SUCCEEDED(m_buffer->GetCurrentPosition(&play, &write))) {
            m_ring.Played(play);
        }
        const HRESULT hr = m_buffer->Stop();
        if (FAILED(hr)) {
            DeviceFailure(hr, SNDDEV_ERROR_Pause);
        }
    }
}

void CSoundDeviceRenderer::ApplyFrequency()
{
    if (m_buffer == nullptr || m_output == SoundOutput::kFailed || m_format.nSamplesPerSec == 0) {
        return;
    }
    const double wanted = m_format.nSamplesPerSec * m_rate;
    const DWORD frequency = wanted >= DSBFREQUENCY_MIN && wanted <= DSBFREQUENCY_MAX
                                ? static_cast<DWORD>(wanted + 0.5)
                                : m_format.nSamplesPerSec;
    m_buffer->SetFrequency(frequency);
}

void CSoundDeviceRenderer::Discard(REFERENCE_TIME systemNow)
{
    m_queue.clear();
    if (Placed()) {
        StopPlaying(systemNow);
    }
    m_clock.FollowSystem(systemNow);
    if (m_output != SoundOutput::kFailed) {
        m_output = SoundOutput::kIdle;
    }
    m_endAt = 0;
    m_paddedTo = 0;
    m_writtenUntil = 0;
}

void CSoundDeviceRenderer::DeviceFailure(HRESULT hr, int what)
{
    if (m_output == SoundOutput::kFailed) {
        return;
    }
    // The clock runs on from where it stands; the sound is let go.
    m_output = SoundOutput::kFailed;
    m_untoldFailure = UntoldFailure{what, hr};
    m_clock.FollowSystem(SystemNow());
    m_queue.clear();
    if (m_buffer != nullptr) {
        m_buffer->Stop();
    }
}

bool CSoundDeviceRenderer::Placed() const
{
    return m_output == SoundOutput::kStarting || m_output == SoundOutput::kPlaying ||
           m_output == SoundOutput::kDraining;
}

REFERENCE_TIME CSoundDeviceRenderer::BytesToTime(ULONGLONG bytes) const
{
    const double perSecond = m_format.nAvgBytesPerSec * m_rate;
    return perSecond > 0 ? static_cast<REFERENCE_TIME>(static_cast<double>(bytes) *
                                                        soundrenderer::kUnitsPerSecond /
                                                        perSecond)
                         : 0;
}

DWORD CSoundDeviceRenderer::TimeToBytes(REFERENCE_TIME time) const
{
    if (time <= 0) {
        return 0;
    }
    const double perSecond = m_format.nAvgBytesPerSec * m_rate;
    return static_cast<DWORD>(static_cast<double>(time) * perSecond /
                              soundrenderer::kUnitsPerSecond);
}

size_t CSoundDeviceRenderer::QueuedBytes() const
{
    size_t bytes = 0;
    for (const Chunk& chunk : m_queue) {
        bytes += chunk.data.size() - chunk.used;
    }
    return bytes;
}
