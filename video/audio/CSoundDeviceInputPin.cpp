// The sound renderer's input pin (see CSoundDeviceInputPin.h).
#include "video/audio/CSoundDeviceInputPin.h"

#include "video/audio/CSoundDeviceRenderer.h"

// Forwards what arrives on the connection to the renderer, while the base class keeps the pin's
// own state. The renderer's buffer lives as long as the connection: it is opened on completion and
// closed on break.
CSoundDeviceInputPin::CSoundDeviceInputPin(CSoundDeviceRenderer* renderer, CCritSec* lock,
                                           HRESULT* phr)
    : CBaseInputPin(L"CSoundDeviceInputPin", renderer, lock, phr, L"Audio Input"),
      m_renderer(renderer)
{
}

HRESULT CSoundDeviceInputPin::CheckMediaType(const CMediaType* type)
{
    return m_renderer->CheckFormat(type);
}

HRESULT CSoundDeviceInputPin::CompleteConnect(IPin* receivePin)
{
    HRESULT hr = CBaseInputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr)) {
        hr = m_renderer->OpenBuffer(m_mt);
    }
    return hr;
}

HRESULT CSoundDeviceInputPin::BreakConnect()
{
    m_renderer->CloseBuffer();
    return CBaseInputPin::BreakConnect();
}

STDMETHODIMP CSoundDeviceInputPin::Receive(IMediaSample* sample)
{
    // The base call also fills m_SampleProps, which Queue needs. Comparing with S_OK matters
    // because S_FALSE, returned during a flush, is a success code too.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK) {
        return hr;
    }
    return m_renderer->Queue(sample, m_SampleProps);
}

STDMETHODIMP CSoundDeviceInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK) {
        return hr;
    }
    m_renderer->QueueEnd();
    return S_OK;
}

STDMETHODIMP CSoundDeviceInputPin::BeginFlush()
{
    // The base class marks the pin as flushing first, so new samples are turned away before the
    // renderer begins its flush.
    CBaseInputPin::BeginFlush();
    m_renderer->BeginFlush();
    return S_OK;
}

STDMETHODIMP CSoundDeviceInputPin::EndFlush()
{
    // Reverse order: the renderer finishes before the pin accepts samples again.
    m_renderer->EndFlush();
    return CBaseInputPin::EndFlush();
}

STDMETHODIMP CSoundDeviceInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                              double rate)
{
    m_renderer->SetRate(rate);
    return CBaseInputPin::NewSegment(start, stop, rate);
}
