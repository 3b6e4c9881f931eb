// A renderer's state changes, flushes and end of stream (see CBaseRenderer.h).
#include "platform/dshow/CBaseRenderer.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CPosPassThru.h"
#include "platform/dshow/CRendererInputPin.h"

#include <evcode.h>
#include <vfwmsgs.h>

CBaseRenderer::CBaseRenderer(REFCLSID clsid, LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr)
    : CBaseFilter(pName, pUnk, &m_InterfaceLock, clsid)
{
    HRESULT hr = S_OK;
    m_pInputPin = std::make_unique<CRendererInputPin>(this, &hr, L"In");
    if (SUCCEEDED(hr)) {
        m_pPosition = std::make_unique<CPosPassThru>(L"CBaseRenderer seeking", GetOwner(), &hr,
                                                     m_pInputPin.get());
    }
    if (phr != nullptr && FAILED(hr)) {
        *phr = hr;
    }
}

CBaseRenderer::~CBaseRenderer()
{
    m_pPosition.reset();
    m_pInputPin.reset();
}

STDMETHODIMP CBaseRenderer::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IMediaSeeking && m_pPosition != nullptr) {
        return m_pPosition->NonDelegatingQueryInterface(riid, ppv);
    }
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

CBasePin* CBaseRenderer::GetPin(int n)
{
    return n == 0 ? m_pInputPin.get() : nullptr;
}

RendererStream CBaseRenderer::Stream()
{
    CAutoLock hold(&m_RendererLock);
    return m_stream;
}

bool CBaseRenderer::IsStreaming()
{
    return m_pInputPin != nullptr && m_pInputPin->CheckStreaming() == S_OK;
}

bool CBaseRenderer::CueComplete()
{
    if (!m_pInputPin->IsConnected()) {
        return true;
    }
    CAutoLock hold(&m_RendererLock);
    return m_stream != RendererStream::kEmpty;
}

bool CBaseRenderer::CompleteStateChange()
{
    // A flush under way is no cue to wait for: its end starts the cue again.
    const bool ready = m_State != State_Paused || m_pInputPin->IsFlushing() || CueComplete();
    if (ready) {
        m_ready.Set();
    } else {
        m_ready.Reset();
    }
    return ready;
}

STDMETHODIMP CBaseRenderer::Stop()
{
    CAutoLock lock(&m_InterfaceLock);
    const bool wasRunning = m_running.exchange(false);
    const HRESULT hr = CBaseFilter::Stop();
    {
        CAutoLock hold(&m_RendererLock);
        m_stream = RendererStream::kEmpty;
    }
    m_ready.Set();
    if (wasRunning) {
        OnStopStreaming();
    }
    OnStopped();
    return hr;
}

STDMETHODIMP CBaseRenderer::Pause()
{
    CAutoLock lock(&m_InterfaceLock);
    const bool wasRunning = m_running.exchange(false);
    const HRESULT hr = CBaseFilter::Pause();
    if (FAILED(hr)) {
        return hr;
    }
    if (wasRunning) {
        OnStopStreaming();
    }
    return CompleteStateChange() ? hr : S_FALSE;
}

STDMETHODIMP CBaseRenderer::Run(REFERENCE_TIME tStart)
{
    {
        CAutoLock lock(&m_InterfaceLock);
        const HRESULT hr = CBaseFilter::Run(tStart);
        if (FAILED(hr)) {
            return hr;
        }
        // A running filter is past any cue.
        m_ready.Set();
        if (!m_running.exchange(true)) {
            OnStartStreaming();
        }
    }
    DeliverEndOfStream();
    return S_OK;
}

STDMETHODIMP CBaseRenderer::GetState(DWORD dwMSecs, FILTER_STATE* State)
{
    if (State == nullptr) {
        return E_POINTER;
    }
    // Waited for without the lock: the sample that ends the cue needs none but may come now.
    const bool ready = m_ready.Wait(dwMSecs) != FALSE;
    CAutoLock lock(&m_InterfaceLock);
    *State = m_State;
    if (m_State == State_Paused && !ready && !CompleteStateChange()) {
        return VFW_S_STATE_INTERMEDIATE;
    }
    return S_OK;
}

HRESULT CBaseRenderer::Receive(IMediaSample* pSample, const AM_SAMPLE2_PROPERTIES& props)
{
    {
        CAutoLock hold(&m_RendererLock);
        if (m_stream == RendererStream::kEmpty) {
            m_stream = RendererStream::kCued;
        } else if (m_stream != RendererStream::kCued) {
            return VFW_E_SAMPLE_REJECTED_EOS;
        }
    }
    // The pause is complete once a sample has come, before the renderer takes it (it may hold
    // it until the run).
    m_ready.Set();
    return DoRenderSample(pSample, props);
}

HRESULT CBaseRenderer::EndOfStream()
{
    {
        CAutoLock hold(&m_RendererLock);
        if (m_stream != RendererStream::kEmpty && m_stream != RendererStream::kCued) {
            return S_OK;  // an end already came for this stream
        }
        m_stream = RendererStream::kEnded;
    }
    m_ready.Set();
    OnEndOfStream();
    return S_OK;
}

void CBaseRenderer::EndOfStreamRendered()
{
    {
        CAutoLock hold(&m_RendererLock);
        if (m_stream != RendererStream::kEnded) {
            return;
        }
        m_stream = RendererStream::kEndRendered;
    }
    DeliverEndOfStream();
}

void CBaseRenderer::DeliverEndOfStream()
{
    {
        CAutoLock hold(&m_RendererLock);
        if (m_stream != RendererStream::kEndRendered || !m_running) {
            return;
        }
        m_stream = RendererStream::kEndDelivered;
    }
    NotifyEvent(EC_COMPLETE, S_OK, 0);
}

void CBaseRenderer::BeginFlush()
{
    {
        CAutoLock hold(&m_RendererLock);
        m_stream = RendererStream::kEmpty;
    }
    OnBeginFlush();
}

void CBaseRenderer::EndFlush()
{
    OnEndFlush();
    // Paused, the renderer waits for the first sample after the flush (the pin still flushes
    // here: nothing comes meanwhile).
    if (m_State == State_Paused && !CueComplete()) {
        m_ready.Reset();
    }
}
