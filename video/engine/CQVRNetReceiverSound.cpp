// The network receiver's sound chain: the graph's rule, for a start from the sound pin (the
// source stays open for the start's samples), taken out for a still or when no device plays it.
#include "video/engine/CQVRNetReceiver.h"

void CQVRNetReceiver::ApplyVolume(long volume, BOOL mute)
{
    m_playback.Sound().ApplyVolume(volume, mute);
}

std::wstring CQVRNetReceiver::AddAudioRender(IBaseFilter* renderer)
{
    if (!m_playback.Built()) {
        return Fail(L"AddAudioRender", E_POINTER, L"");
    }
    std::wstring failure;
    if (m_playback.BuildSoundChain(m_audioPin, renderer, 1.0,
                                   PlaybackGraph::ChainStop::kSourceStays,
                                   &failure) == GraphSoundOutput::Outcome::kFailed) {
        return failure;
    }
    return std::wstring();
}
