// The network receiver's sound chain: built for a start from the sound pin's compressed type,
// taken out for a still or when no device plays it.
#include "video/engine/CQVRNetReceiver.h"

#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

void CQVRNetReceiver::ApplyVolume(long volume, BOOL mute)
{
    m_playback.Sound().ApplyVolume(volume, mute);
}

void CQVRNetReceiver::RemoveAudioChain()
{
    m_playback.Sound().Release();
    if (m_playback.Builder() != nullptr && m_audioPin != nullptr &&
        DXVideoFunc::IsPinConnected(m_audioPin)) {
        // No halt: the splitter was halted by the stop before and is open for the start since,
        // whose samples a halt here would refuse.
        const HRESULT hr = m_playback.StopNow();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, L"IMediaControl::Stop");
        }
        m_playback.TakeOutChainAfter(m_audioPin);
    }
}

std::wstring CQVRNetReceiver::AddAudioRender(IBaseFilter* renderer)
{
    if (!m_playback.Built()) {
        return Fail(L"AddAudioRender", E_POINTER, L"");
    }
    RemoveAudioChain();
    if (m_audioPin == nullptr || m_playback.Sound().NoDevice()) {
        m_playback.ReapplyClock();  // for the video renderers
        return std::wstring();
    }
    HRESULT hr = m_playback.StopNow();
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"IMediaControl::Stop");
    }
    CMediaType compressed;
    hr = DXVideoFunc::GetPreferredMediaType(m_audioPin, compressed);
    if (FAILED(hr)) {
        return Fail(L"GetFirstMediaType", hr, L"");
    }
    CMediaType pcm;
    hr = DXVideoFunc::SetAudioTypeToUncompressed(pcm, compressed);
    if (FAILED(hr)) {
        return Fail(L"SetAudioTypeToUncompressed", hr, L"");
    }
    std::wstring failure;
    switch (m_playback.AddSoundChain(m_audioPin, pcm, renderer, 1.0, &failure)) {
    case GraphSoundOutput::Outcome::kNone:
        RemoveAudioChain();
        m_playback.ReapplyClock();  // the pictures keep their times without the sound
        return std::wstring();
    case GraphSoundOutput::Outcome::kFailed:
        return failure;
    case GraphSoundOutput::Outcome::kPlays:
        break;
    }
    return std::wstring();
}

void CQVRNetReceiver::PlayWithoutSoundDevice(const std::wstring& failure)
{
    m_playback.Sound().DropDevice(failure);
    RemoveAudioChain();
    m_playback.ReapplyClock();  // the pictures keep their times without the sound
}
