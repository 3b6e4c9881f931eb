// The sound renderer's reference clock (see CSoundRendererClock.h).
#include "video/audio/CSoundRendererClock.h"

#include "video/audio/CSoundDeviceRenderer.h"

// Ties the base clock to the renderer: the base gets the renderer's owner and the wake handle, and
// private time readings are forwarded to ClockTime.
CSoundRendererClock::CSoundRendererClock(CSoundDeviceRenderer* renderer, HANDLE served,
                                         HRESULT* phr)
    : CBaseReferenceClock(L"CSoundRendererClock", renderer->GetOwner(), phr, served),
      m_renderer(renderer)
{
}

REFERENCE_TIME CSoundRendererClock::GetPrivateTime()
{
    return m_renderer->ClockTime();
}
