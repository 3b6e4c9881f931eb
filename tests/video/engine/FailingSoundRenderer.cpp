// The sound renderer whose device fails, of the engine's playback tests.
#include "tests/video/engine/FailingSoundRenderer.h"

#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>

FailingSoundPin::FailingSoundPin(FailingSoundRenderer* filter, CCritSec* lock)
    : CBaseInputPin(L"FailingSoundPin", filter, lock, nullptr, L"Audio Input"), m_renderer(filter)
{
}

HRESULT FailingSoundPin::CheckMediaType(const CMediaType* type)
{
    if (m_renderer->Failure() == SoundDeviceFailure::kConnect) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    return type != nullptr && type->majortype == MEDIATYPE_Audio ? S_OK
                                                                 : VFW_E_TYPE_NOT_ACCEPTED;
}

STDMETHODIMP FailingSoundPin::Receive(IMediaSample* sample)
{
    return CBaseInputPin::Receive(sample);
}

STDMETHODIMP FailingSoundPin::EndOfStream()
{
    m_renderer->NotifyEvent(EC_COMPLETE, S_OK, 0);
    return S_OK;
}

FailingSoundRenderer::FailingSoundRenderer(SoundDeviceFailure failure)
    : CBaseFilter(L"FailingSoundRenderer", nullptr, &m_lock, GUID_NULL),
      m_pin(new FailingSoundPin(this, &m_lock)),
      m_failure(failure)
{
}

FailingSoundRenderer::~FailingSoundRenderer()
{
    delete m_pin;
}

CBasePin* FailingSoundRenderer::GetPin(int n)
{
    return n == 0 ? m_pin : nullptr;
}

STDMETHODIMP FailingSoundRenderer::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    if (graph != nullptr && m_failure == SoundDeviceFailure::kJoin) {
        return E_FAIL;
    }
    return CBaseFilter::JoinFilterGraph(graph, name);
}

STDMETHODIMP FailingSoundRenderer::Pause()
{
    if (m_failure == SoundDeviceFailure::kPlay && m_State == State_Stopped) {
        return E_FAIL;
    }
    return CBaseFilter::Pause();
}

STDMETHODIMP FailingSoundRenderer::Run(REFERENCE_TIME start)
{
    if (m_failure == SoundDeviceFailure::kPlay) {
        return E_FAIL;
    }
    return CBaseFilter::Run(start);
}
