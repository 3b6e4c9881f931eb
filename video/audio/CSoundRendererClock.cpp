// The sound renderer's reference clock (see CSoundRendererClock.h).
#include "video/audio/CSoundRendererClock.h"

#include "video/audio/CSoundDeviceRenderer.h"

CSoundRendererClock::CSoundRendererClock(CSoundDeviceRenderer* renderer, HRESULT* phr)
    : CBaseReferenceClock(L"CSoundRendererClock", renderer->GetOwner(), phr),
      m_renderer(renderer)
{
}

CSoundRendererClock::~CSoundRendererClock()
{
    // The advise thread asks the renderer for the time until it has ended.
    StopAdviseThread();
}

REFERENCE_TIME CSoundRendererClock::GetPrivateTime()
{
    return m_renderer->ClockTime();
}
