// The renderer's input pin (see CRendererInputPin.h).
#include "platform/dshow/CRendererInputPin.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CBaseRenderer.h"

// Divides each pin event between the base pin and the owning renderer, whose m_InterfaceLock
// serves as the pin's lock. The base goes first when connecting, receiving and starting a flush;
// the renderer goes first when disconnecting, ending a flush and starting a segment. Samples reach
// the renderer together with m_SampleProps, the properties held by the base pin.
CRendererInputPin::CRendererInputPin(CBaseRenderer* pRenderer, HRESULT* phr, LPCWSTR pName)
    : CBaseInputPin(L"CRendererInputPin", pRenderer, &pRenderer->m_InterfaceLock, phr, pName),
      m_pRenderer(pRenderer)
{
}

HRESULT CRendererInputPin::CheckMediaType(const CMediaType* pmt)
{
    return m_pRenderer->CheckMediaType(pmt);
}

HRESULT CRendererInputPin::CompleteConnect(IPin* pReceivePin)
{
    HRESULT hr = CBaseInputPin::CompleteConnect(pReceivePin);
    if (SUCCEEDED(hr)) {
        // Runs only once the base has completed the connection; a failure here becomes the result
        // of the whole step.
        hr = m_pRenderer->CompleteConnect(pReceivePin, m_mt);
    }
    return hr;
}

HRESULT CRendererInputPin::BreakConnect()
{
    const HRESULT hr = m_pRenderer->BreakConnect();
    const HRESULT base = CBaseInputPin::BreakConnect();
    // Both sides are always told of the break; if both fail, the renderer's error wins.
    return FAILED(hr) ? hr : base;
}

STDMETHODIMP CRendererInputPin::Receive(IMediaSample* pSample)
{
    const HRESULT hr = CBaseInputPin::Receive(pSample);
    // Compares with S_OK rather than using FAILED, so a sample the base turns away with S_FALSE
    // does not reach the renderer either.
    if (hr != S_OK) {
        return hr;
    }
    return m_pRenderer->Receive(pSample, m_SampleProps);
}

STDMETHODIMP CRendererInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK) {
        return hr;
    }
    return m_pRenderer->EndOfStream();
}

STDMETHODIMP CRendererInputPin::BeginFlush()
{
    CAutoLock lock(m_pLock);
    // Flushing first, so that nothing is taken once the renderer has let go of what it held.
    CBaseInputPin::BeginFlush();
    m_pRenderer->BeginFlush();
    return S_OK;
}

STDMETHODIMP CRendererInputPin::EndFlush()
{
    CAutoLock lock(m_pLock);
    // The reverse of BeginFlush: the renderer leaves its flush before the base pin does.
    m_pRenderer->EndFlush();
    return CBaseInputPin::EndFlush();
}

STDMETHODIMP CRendererInputPin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop,
                                           double dRate)
{
    m_pRenderer->OnNewSegment(tStart, tStop, dRate);
    return CBaseInputPin::NewSegment(tStart, tStop, dRate);
}
