// The sound renderer's face as the graph's reference clock: a reference clock whose private
// time is the renderer's clock (SoundPlayClock, read with the device's play position). Made by
// the renderer with the renderer as its owner, so that its references are the renderer's.
#pragma once

#include "platform/dshow/CBaseReferenceClock.h"

class CSoundDeviceRenderer;

class CSoundRendererClock : public CBaseReferenceClock {
public:
    CSoundRendererClock(CSoundDeviceRenderer* renderer, HRESULT* phr);
    ~CSoundRendererClock() override;

    REFERENCE_TIME GetPrivateTime() override;

private:
    CSoundDeviceRenderer* m_renderer;  // the owner
};
