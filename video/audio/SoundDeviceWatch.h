// Whether the default sound output is still there: a client of the watch's own on it, opened in
// its shared format and never started, which the system invalidates when the device goes
// (unplugged, disabled, its sound server gone). Wine's DirectSound renderer tells nobody of such
// a loss: it plays on into nothing. A renderer on another device is judged by the default one
// (under Wine they go together, with the sound server).
#pragma once

#include "platform/base/CComPtr.h"

#include <unknwn.h>

#include <atomic>

class SoundDeviceWatch {
public:
    // Watches the default output from now on; false when there is none to watch.
    bool Open();
    // Stops watching and forgets what the renderer told.
    void Close();
    // Whether the watched device has gone. False while nothing is watched.
    bool Lost();
    // The renderer told of its device failing while playing (any thread).
    void RendererFailed() { m_rendererFailed = true; }
    // Whether the device went since the last asking, by the renderer's word or the watch's.
    bool TakeLoss() { return m_rendererFailed.exchange(false) || Lost(); }
    // The renderer told of its device's play running away from real time (any thread).
    void RendererOffRealTime() { m_rendererOffRealTime = true; }
    // Whether the renderer said so since the last asking.
    bool TakeOffRealTime() { return m_rendererOffRealTime.exchange(false); }

private:
    // The device's client (an IAudioClient): its header clashes with DirectShow's, which the
    // engine's headers that hold a watch include.
    CComPtr<IUnknown> m_client;
    std::atomic<bool> m_rendererFailed{false};
    std::atomic<bool> m_rendererOffRealTime{false};
};
