// The sound renderer whose device fails, of the engine's playback tests.
#include "tests/video/engine/FailingSoundRenderer.h"

#include <audevcod.h>
#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>

FailingSoundPin::FailingSoundPin(FailingSoundRenderer* filter, CCritSec* lock)
    : CBaseInputPin(L"FailingSoundPin", filter, lock, nullptr, L"Audio Input"), m_renderer(filter)
{
}

HRESULT FailingSoundPin::CheckMediaType(const CMediaType* type)
{
    // Asked at each check and not in the constructor, because the filter builds this pin before
    // its m_failure is set.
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
    // Nothing is queued here, so the end is told at once; the graph waits for EC_COMPLETE from its
    // renderers before it reports the end of the play.
    m_renderer->NotifyEvent(EC_COMPLETE, S_OK, 0);
    return S_OK;
}

FailingSoundRenderer::FailingSoundRenderer(SoundDeviceFailure failure)
    : CBaseFilter(L"FailingSoundRenderer", nullptr, &m_lock, GUID_NULL),
      m_pin(new FailingSoundPin(this, &m_lock)),
      m_failure(failure),
      m_stopLoss(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

FailingSoundRenderer::~FailingSoundRenderer()
{
    // The loss thread uses this object and m_stopLoss, so it must have ended before either goes.
    EndLoss();
    CloseHandle(m_stopLoss);
    delete m_pin;
}

CBasePin* FailingSoundRenderer::GetPin(int n)
{
    return n == 0 ? m_pin : nullptr;
}

STDMETHODIMP FailingSoundRenderer::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    // A null graph means the filter is leaving, which must still work under kJoin.
    if (graph != nullptr && m_failure == SoundDeviceFailure::kJoin) {
        return E_FAIL;
    }
    return CBaseFilter::JoinFilterGraph(graph, name);
}

STDMETHODIMP FailingSoundRenderer::Pause()
{
    // A graph pauses its filters on the way from stopped to running, so a play meets this refusal
    // first; Run refuses as well when called directly.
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
    // The handle stays set until EndLoss, even after the thread has finished, so running again
    // after a pause starts no second loss. The event is manual-reset and stays signalled after an
    // earlier stop; without the reset the new thread would end at once and report nothing.
    if (m_failure == SoundDeviceFailure::kLost && m_lossThread == nullptr) {
        ResetEvent(m_stopLoss);
        m_lossThread = CreateThread(nullptr, 0, LoseDevice, this, 0, nullptr);
    }
    return CBaseFilter::Run(start);
}

STDMETHODIMP FailingSoundRenderer::Stop()
{
    EndLoss();
    return CBaseFilter::Stop();
}

DWORD WINAPI FailingSoundRenderer::LoseDevice(void* self)
{
    auto* renderer = static_cast<FailingSoundRenderer*>(self);
    // A timeout means 1.5 s passed without a stop; a signalled event ends the thread silently.
    if (WaitForSingleObject(renderer->m_stopLoss, 1500) == WAIT_TIMEOUT) {
        renderer->NotifyEvent(EC_SNDDEV_OUT_ERROR, SNDDEV_ERROR_Write, E_FAIL);
    }
    return 0;
}

// Wakes the loss thread and waits for it to end. Does nothing when there is none, so the
// destructor can call it after Stop already has.
void FailingSoundRenderer::EndLoss()
{
    if (m_lossThread != nullptr) {
        SetEvent(m_stopLoss);
        WaitForSingleObject(m_lossThread, INFINITE);
        CloseHandle(m_lossThread);
        m_lossThread = nullptr;
    }
}
