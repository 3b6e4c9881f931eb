// The sound renderer's face as the graph's reference clock: a reference clock whose private
// time is the renderer's clock (SoundPlayClock, read with the device's play position). Made by
// the renderer with the renderer as its owner, so that its references are the renderer's; its
// advises are served by the renderer's pump thread, which `served` wakes.
#pragma once

#include "platform/dshow/CBaseReferenceClock.h"

class CSoundDeviceRenderer;

class CSoundRendererClock : public CBaseReferenceClock {
public:
    CSoundRendererClock(CSoundDeviceRenderer* renderer, HANDLE served, HRESULT* phr);

    REFERENCE_TIME GetPrivateTime() override;

private:
    CSoundDeviceRenderer* m_renderer;  // the owner
};
