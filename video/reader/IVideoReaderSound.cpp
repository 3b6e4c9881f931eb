// The presentation reader's sound chain in its graph: built for a play, taken out when no
// device plays it, and the play that goes on without sound when the device went.
#include "video/reader/IVideoReader.h"

#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

void IVideoReader::RemoveAudioChain()
{
    m_playback.Sound().Release();
    if (Graph() != nullptr && m_audioStream.pin != nullptr &&
        DXVideoFunc::IsPinConnected(m_audioStream.pin)) {
        const std::wstring error = m_playback.Stop();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
        m_playback.TakeOutChainAfter(m_audioStream.pin);
    }
}

std::wstring IVideoReader::AddAudioRender(IBaseFilter* renderer, double rate)
{
    auto fail = [&](const wchar_t* function, HRESULT code, const wchar_t* detail,
                    std::source_location where = std::source_location::current()) {
        return std::wstring(Fail(function, code, detail, where));
    };
    if (Graph() == nullptr) {
        return fail(L"AddAudioRender", E_POINTER, L"");
    }
    RemoveAudioChain();
    if (m_audioStream.pin == nullptr || m_playback.Sound().Refused() || m_playback.Sound().NoDevice()) {
        return std::wstring();
    }
    std::wstring error = m_playback.Stop();
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
    CMediaType pcm;
    const HRESULT hr = DXVideoFunc::SetAudioTypeToUncompressed(pcm, m_audioStream.mediaType);
    if (FAILED(hr)) {
        return fail(L"SetAudioTypeToUncompressed", hr, L"");
    }
    std::wstring failure;
    if (m_playback.AddSoundChain(m_audioStream.pin, pcm, renderer, rate, &failure) ==
        GraphSoundOutput::Outcome::kFailed) {
        return failure;
    }
    return std::wstring();
}

void IVideoReader::PlayWithoutSoundDevice(const std::wstring& failure)
{
    m_playback.Sound().DropDevice(failure);
    TakeOutSoundChain();
}

void IVideoReader::TakeOutSoundChain()
{
    m_playback.TakeOutChainAfter(m_audioStream.pin);
    // The renderer may have been the clock the graph chose: the pictures need one of their own.
    m_playback.ReapplyClock();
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
        m_playback.Sound().Release();
        TakeOutSoundChain();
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
