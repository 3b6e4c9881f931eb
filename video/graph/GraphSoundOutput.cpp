/*
 * Builds and lets go of the sound chain of a playback graph, and collects what the user has to be
 * told about it. Build stores the renderer and speed filter that SoundChain hands back and opens
 * the device watch; PaceGraph, ApplyVolume and LoseDevice then work on that renderer through a
 * counted reference from Renderer(), so m_chainLock is held only briefly. What the play lacks is
 * noted in m_lacks, which outlives Release and is cleared by Reset. The texts wait in m_notice and
 * m_said until TakeNotice and TakeSaid empty them for Show and Say.
 */
#include "video/graph/GraphSoundOutput.h"

#include "WinNT_SP/Include_VS2005/Volume.h"
#include "platform/dshow/CAutoLock.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/audio/CSoundSpeedFlt.h"
#include "video/graph/SoundChain.h"

#include <control.h>

void GraphSoundOutput::Reset()
{
    Release();
    m_lacks.Reset();
    m_noDeviceText = 227;
    m_volume = 0;
    m_mute = FALSE;
    m_notice.clear();
    m_said.clear();
}

CComPtr<IBaseFilter> GraphSoundOutput::RendererFor(const QVRSoundOutput& output)
{
    CComPtr<IBaseFilter> filter;
    if (output.device == nullptr) {
        return filter;
    }
    const HRESULT hr = CSoundDeviceRenderer::CreateForMoniker(output.device, &filter);
    // Tested against S_OK and not with SUCCEEDED: another success code means the device has no
    // DirectSound renderer and falls through to BindToObject.
    if (hr == S_OK) {
        return filter;
    }
    if (FAILED(hr)) {
        // The default device plays instead.
        LOG_UNEXPECTED_HR(hr, L"CSoundDeviceRenderer::CreateForMoniker");
        return filter;
    }
    // No DirectSound device: the device's own renderer.
    if (FAILED(output.device->BindToObject(nullptr, nullptr, IID_IBaseFilter,
                                           reinterpret_cast<void**>(&filter)))) {
        (void)filter.Detach();  // a failed call may leave anything there: forget it unreleased
    }
    return filter;
}

GraphSoundOutput::Outcome GraphSoundOutput::Build(IGraphBuilder* graph, IPin* soundPin,
                                        const CMediaType& pcm, IBaseFilter* renderer,
                                        double rate, std::wstring* failure)
{
    Release();
    SoundChain::Result chain = SoundChain::Build(graph, soundPin, pcm, renderer, rate);
    switch (chain.outcome) {
    case SoundChain::Outcome::kNoDevice:
        DropDevice(chain.failure);
        return Outcome::kNone;
    case SoundChain::Outcome::kRefused:
        // The pictures play on without it; the failure stays in the trace for whoever looks
        // into the file.
        LOG_UNEXPECTED(chain.failure);
        m_lacks.Find(SoundLack::kRefusedTrack);
        return Outcome::kNone;
    case SoundChain::Outcome::kFailed:
    case SoundChain::Outcome::kBuilt:
        break;
    }
    {
        // A failed build's filters are stored too, and stay held until the next Release.
        CAutoLock hold(&m_chainLock);
        m_renderer = chain.renderer;
        m_speed = chain.speed;
    }
    if (chain.outcome == SoundChain::Outcome::kFailed) {
        *failure = chain.failure;
        return Outcome::kFailed;
    }
    // Wine's renderers play on into nothing when their device goes: the default device is
    // watched beside them.
    if (!m_watch.Open()) {
        LOG_INFO(L"The default sound device cannot be watched");
    }
    // The cast is valid only after IsOne, as the chain may end in the device's own filter instead.
    if (m_lacks.Found(SoundLack::kOffRealTime) && CSoundDeviceRenderer::IsOne(chain.renderer)) {
        static_cast<CSoundDeviceRenderer*>(chain.renderer.p)->KeepRealTime();
    }
    return Outcome::kPlays;
}

void GraphSoundOutput::PaceGraph(IGraphBuilder* graph)
{
    HRESULT hr = GraphWiring::ReapplyGraphClock(graph);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"ReapplyGraphClock");
    }
    CComPtr<IBaseFilter> renderer;
    // Attach takes over the reference Renderer() added; a plain assignment would add a second one
    // and leak the first.
    renderer.Attach(Renderer());
    hr = CSoundDeviceRenderer::PaceGraph(graph, renderer);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"SetDefaultSyncSource");
    }
}

void GraphSoundOutput::Release()
{
    m_watch.Close();
    ReleaseChain();
}

void GraphSoundOutput::ReleaseChain()
{
    CAutoLock hold(&m_chainLock);
    m_renderer.Release();
    m_speed.Release();
}

void GraphSoundOutput::DropDevice(const std::wstring& failure, UINT textId)
{
    LOG_UNEXPECTED(failure);
    // Must be asked before Find below sets the mark, or the text would never be stored. A first
    // drop with 227 followed by one with 228 keeps 227.
    if (!m_lacks.Found(SoundLack::kNoDevice)) {
        m_noDeviceText = textId;
    }
    Release();
    m_lacks.Find(SoundLack::kNoDevice);
}

bool GraphSoundOutput::LoseDevice()
{
    // Closed before the check, so the watch ends even when this returns false.
    m_watch.Close();
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(Renderer());
    // The mark set below makes a second call return false. The renderer itself is kept, unlike in
    // DropDevice, so Plays() stays true after a loss.
    if (renderer == nullptr || m_lacks.Found(SoundLack::kNoDevice)) {
        return false;
    }
    LOG_UNEXPECTED(L"The sound device was lost while playing");
    if (CSoundDeviceRenderer::IsOne(renderer)) {
        static_cast<CSoundDeviceRenderer*>(renderer.p)->DeviceLost();
    }
    m_lacks.Find(SoundLack::kNoDevice);
    // Set before TellNoDevice, which reads it to pick the sentence.
    m_noDeviceText = 228;
    TellNoDevice();
    return true;
}

void GraphSoundOutput::OffRealTime()
{
    LOG_UNEXPECTED(L"The sound device does not play in real time");
    m_lacks.Find(SoundLack::kOffRealTime);
    if (m_lacks.Tell(SoundLack::kOffRealTime)) {
        m_said.push_back(EngineString(229));
    }
}

bool GraphSoundOutput::Plays()
{
    CAutoLock hold(&m_chainLock);
    return m_renderer != nullptr;
}

IBaseFilter* GraphSoundOutput::Renderer()
{
    CAutoLock hold(&m_chainLock);
    if (m_renderer != nullptr) {
        // Counted under the lock, so that a ReleaseChain on another thread cannot free the
        // renderer between the read and the caller's use. The caller owes a Release.
        m_renderer->AddRef();
    }
    return m_renderer;
}

CComPtr<CSoundSpeedFlt> GraphSoundOutput::SpeedFilter()
{
    CAutoLock hold(&m_chainLock);
    return m_speed;
}

long GraphSoundOutput::ClampVolume(long volume)
{
    // For example 50 becomes 0, -12000 becomes -10000, and -600 stays.
    return volume > 0 ? 0
                      : (volume < kSilentDirectShowVolume ? kSilentDirectShowVolume : volume);
}

void GraphSoundOutput::ApplyVolume(long volume, BOOL mute)
{
    m_volume = ClampVolume(volume);
    m_mute = mute;
    // Muting sends silence but leaves m_volume alone: -600 with mute applies -10000 while Volume()
    // still gives -600. Both values are stored even without a renderer; Build does not apply them,
    // so a new chain needs this call.
    const long applied = mute ? kSilentDirectShowVolume : m_volume;
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(Renderer());
    if (renderer == nullptr) {
        return;
    }
    CComPtr<IBasicAudio> audio;
    HRESULT hr = renderer->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio));
    if (FAILED(hr) || audio == nullptr) {
        LOG_UNEXPECTED_HR(hr, L"QueryInterface: IID_IBasicAudio");
        return;
    }
    hr = audio->put_Volume(applied);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"put_Volume: %i", static_cast<int>(applied)));
    }
}

void GraphSoundOutput::TellRefusal(const std::wstring& text)
{
    if (m_lacks.Tell(SoundLack::kRefusedTrack)) {
        AddNotice(text);
    }
}

void GraphSoundOutput::TellNoDevice()
{
    if (m_lacks.Tell(SoundLack::kNoDevice)) {
        m_said.push_back(EngineString(m_noDeviceText));
    }
}

void GraphSoundOutput::AddNotice(const std::wstring& text)
{
    // The blank line goes only between texts, so a single notice has none before it.
    m_notice += (m_notice.empty() ? L"" : L"\r\n\r\n") + text;
}

std::wstring GraphSoundOutput::TakeNotice()
{
    std::wstring notice = std::move(m_notice);
    // A moved-from string has no guaranteed content; clearing it keeps the same notice from being
    // taken twice.
    m_notice.clear();
    return notice;
}

std::vector<std::wstring> GraphSoundOutput::TakeSaid()
{
    std::vector<std::wstring> said = std::move(m_said);
    m_said.clear();
    return said;
}

void GraphSoundOutput::Say(const std::vector<std::wstring>& sentences)
{
    QVRInstance* player = GetEngineCallback();
    // Without a player the sentences are dropped, as TakeSaid has already emptied the queue.
    if (player == nullptr) {
        return;
    }
    for (const std::wstring& sentence : sentences) {
        player->MessageBox(nullptr, sentence.c_str(), MBX_NO_LOG | MBX_SAY,
                           MB_OK | MB_ICONINFORMATION, 0);
    }
}

void GraphSoundOutput::Show(const std::wstring& notice)
{
    if (notice.empty()) {
        return;
    }
    if (QVRInstance* player = GetEngineCallback()) {
        player->MessageBox(nullptr, notice.c_str(), MBX_NO_LOG, MB_OK | MB_ICONINFORMATION, 0);
    }
}
