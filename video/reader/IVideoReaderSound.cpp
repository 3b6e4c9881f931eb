// The presentation reader's sound chain in its graph (the graph's rule, the file source halted
// first), and the play that goes on without sound when the device went.
#include "video/reader/IVideoReader.h"

#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

std::wstring IVideoReader::AddAudioRender(IBaseFilter* renderer, double rate)
{
    if (Graph() == nullptr) {
        return Fail(L"AddAudioRender", E_POINTER, L"");
    }
    std::wstring failure;
    if (m_playback.BuildSoundChain(m_audioStream.pin, renderer, rate,
                                   PlaybackGraph::ChainStop::kHaltSource,
                                   &failure) == GraphSoundOutput::Outcome::kFailed) {
        return failure;
    }
    return std::wstring();
}

void IVideoReader::PlayOnWithoutSound()
{
    ReaderLockHold hold(m_lock);
    if (m_state != kReaderPlaying || !m_playback.Sound().Plays()) {
        return;
    }
    const double speed = m_speed;
    const BOOL keepPitch = m_keepPitch;
    // Told before the stop, which reads the position from the renderer's clock: it no longer
    // follows a device that may stand still.
    m_playback.Sound().LoseDevice();
    // Stopped where it stands, that place the start of the play that goes on.
    const wchar_t* error = Stop(FALSE, nullptr);
    if (error == nullptr) {
        const std::wstring stopped = m_playback.Stop();
        if (!stopped.empty()) {
            LOG_UNEXPECTED(stopped);
        }
        m_playback.TakeOutSoundChain(m_audioStream.pin);
        error = Play(speed, keepPitch,
                     QVRSoundOutput{.volume = m_playback.Sound().Volume(), .mute = m_playback.Sound().Mute()});
    }
    if (error != nullptr) {
        const std::wstring text = error;
        if (QVRInstance* callback = GetEngineCallback()) {
            callback->OnAsyncError(1, text.c_str());
        }
    }
}

IBaseFilter* IVideoReader::AudioRenderer() { return m_playback.Sound().Renderer(); }

bool IVideoReader::HasSoundSpeedFilter() { return m_playback.Sound().SpeedFilter() != nullptr; }

void IVideoReader::ApplyVolume(long volume, BOOL mute) { m_playback.Sound().ApplyVolume(volume, mute); }
