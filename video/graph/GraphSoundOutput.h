// The sound's way out of a playback graph, one for the presentation reader and the network
// receiver alike: the chain it builds (SoundChain) and the renderer at its end with the volume
// and mute it was given, the watch on the default device beside it, what the play goes without
// (a sound track no decoder takes, a device that could not be opened, was lost or runs off real
// time), each told to the player once per open: the device's sentences said, in no box, and
// the one notice that tells the rest. Both wait here until the owner's position timer
// (PositionTimer) takes them, and go to the player outside the owner's lock and the player's
// command.
#pragma once

#include "Common/QVRInterfaces.h"
#include "platform/base/CComPtr.h"
#include "platform/dshow/CCritSec.h"
#include "platform/dshow/CMediaType.h"
#include "video/audio/CSoundSpeedFlt.h"
#include "video/audio/SoundDeviceWatch.h"
#include "video/graph/SoundLacks.h"

#include <windows.h>

#include <strmif.h>

#include <string>
#include <vector>

class GraphSoundOutput {
public:
    enum class Outcome {
        kPlays,    // the chain is built and watched
        kNone,     // no chain: the track was refused or no device could be opened
        kFailed,   // the engine's own step failed: the text says why
    };

    GraphSoundOutput() = default;
    GraphSoundOutput(const GraphSoundOutput&) = delete;
    GraphSoundOutput& operator=(const GraphSoundOutput&) = delete;

    // A new open: nothing refused, missing or told, no notice waiting, nothing watched, the
    // volume full and not muted.
    void Reset();

    // The renderer a play's sound output asks for: the engine's renderer of the device, else
    // the device's own filter when it names no DirectSound device; NULL (the default device)
    // without a device or when the device's renderer cannot be made.
    static CComPtr<IBaseFilter> RendererFor(const QVRSoundOutput& output);

    // Builds the chain on the stopped graph from the sound pin to `renderer` (NULL: the
    // default device) at `rate`. A device that cannot be opened is noted for this open (the
    // chain is out of the graph again); the graph's clock is the caller's. `failure` gets the
    // text of a kFailed outcome.
    Outcome Build(IGraphBuilder* graph, IPin* soundPin, const CMediaType& pcm,
                  IBaseFilter* renderer, double rate, std::wstring* failure);
    // After a chain was built on a graph with a clock: the tap and the renderer came after the
    // graph chose its clock, so every filter is handed it again, and the engine's renderer's
    // clock, which follows the device, then paces the graph.
    void PaceGraph(IGraphBuilder* graph);
    // Lets go of the renderer and the speed filter and stops watching the device; the chain's
    // filters stay in the graph for the owner to take out.
    void Release();
    // Lets go of the renderer and the speed filter only.
    void ReleaseChain();
    // The device could not be opened or failed as the play began (textId 227), or was lost
    // while playing (228): traced, let go, and no chain is built again this open.
    void DropDevice(const std::wstring& failure, UINT textId = 227);
    // The device went while playing: its renderer is told (it would otherwise follow a device
    // position that may stand still, and the pictures with it), no chain is built again this
    // open and the player is told once. False when no chain plays.
    bool LoseDevice();
    // The renderer found its device off real time: noted for the next chains of this open
    // (built on real time from their start) and told once.
    void OffRealTime();

    // Whether a renderer plays the sound; the renderer with a reference (NULL without one).
    bool Plays();
    IBaseFilter* Renderer();
    CComPtr<CSoundSpeedFlt> SpeedFilter();
    bool Refused() const { return m_lacks.Found(SoundLack::kRefusedTrack); }
    bool NoDevice() const { return m_lacks.Found(SoundLack::kNoDevice); }

    // Volumes beyond the renderer's range are clamped: -10000 (silence) to 0. Kept for the
    // next chains.
    static long ClampVolume(long volume);
    void ApplyVolume(long volume, BOOL mute);
    long Volume() const { return m_volume; }
    BOOL Mute() const { return m_mute; }

    // The device's word, from the graph's events (any thread), and the watch's, asked by the
    // owner's position timer.
    void RendererFailed() { m_watch.RendererFailed(); }
    void RendererOffRealTime() { m_watch.RendererOffRealTime(); }
    bool TakeLoss() { return m_watch.TakeLoss(); }
    bool TakeOffRealTime() { return m_watch.TakeOffRealTime(); }

    // The refused track (the text to tell) and the missing device are told once each per open:
    // the track in the notice, the device in the sentences said (TakeSaid).
    void TellRefusal(const std::wstring& text);
    void TellNoDevice();
    // Adds a text to the notice the owner reads next.
    void AddNotice(const std::wstring& text);
    // The waiting notice, taken (empty when none waits).
    std::wstring TakeNotice();
    // Hands a notice to the player in a box; the caller touches nothing of its own after it,
    // since it may be closed while the box is up.
    static void Show(const std::wstring& notice);
    // The sentences about the sound device waiting to be said (none, lost, off real time),
    // taken.
    std::vector<std::wstring> TakeSaid();
    // Hands the player sentences about the sound device while the presentation plays on: said
    // where the user reads the play's state, in no box, so they take no keys and the caller
    // goes on at once.
    static void Say(const std::vector<std::wstring>& sentences);

private:
    CCritSec m_chainLock;  // the renderer and the speed filter, for other threads
    CComPtr<IBaseFilter> m_renderer;
    CComPtr<CSoundSpeedFlt> m_speed;
    long m_volume = 0;
    BOOL m_mute = FALSE;
    // The default device, watched while the chain plays, and the renderer's word of it.
    SoundDeviceWatch m_watch;
    // Per open: the track refused (no decoder takes its format: a damaged header can give it 0
    // or 255 channels), no device, the device off real time, and whether each was told; and
    // which sentence tells the missing device (its first reason's).
    SoundLacks m_lacks;
    UINT m_noDeviceText = 227;
    std::wstring m_notice;  // UI thread only
    std::vector<std::wstring> m_said;  // UI thread only
};
