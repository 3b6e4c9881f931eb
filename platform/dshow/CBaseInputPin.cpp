// Input side of the sample transport: allocator bookkeeping and the streaming-state checks
// every Receive starts with.
#include "platform/dshow/CBaseInputPin.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CMemAllocator.h"

#include <new>

#include <evcode.h>
#include <vfwmsgs.h>

// Accepts samples from the upstream pin and decides whether each may be processed. While
// connecting, the upstream pin asks GetAllocator for a pool and reports its final choice through
// NotifyAllocator. While streaming, Receive first consults CheckStreaming, then unpacks the sample
// into m_SampleProps, which holds one sample at a time and is overwritten by the next. The
// flushing and run-time error flags shut the flow off; EndFlush and Inactive clear both.
CBaseInputPin::CBaseInputPin(LPCTSTR pObjectName, CBaseFilter* pFilter, CCritSec* pLock,
                             HRESULT* phr, LPCWSTR pName)
    : CBasePin(pObjectName, pFilter, pLock, phr, pName, PINDIR_INPUT)
{
}

CBaseInputPin::~CBaseInputPin() = default;

STDMETHODIMP CBaseInputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IMemInputPin) {
        return GetInterface(static_cast<IMemInputPin*>(this), ppv);
    }
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

// The allocator is made on the first request and kept, so later calls return the same one, or the
// one NotifyAllocator has put in its place.
STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** ppAllocator)
{
    if (!ppAllocator) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    if (!m_pAllocator) {
        HRESULT hr = S_OK;
        auto* allocator = new (std::nothrow) CMemAllocator(L"Input pin allocator", nullptr, &hr);
        if (!allocator) {
            *ppAllocator = nullptr;
            return E_OUTOFMEMORY;
        }
        if (FAILED(hr)) {
            // No interface pointer has been given out yet, so the object is deleted directly
            // rather than released.
            delete allocator;
            *ppAllocator = nullptr;
            return hr;
        }
        allocator->NonDelegatingQueryInterface(IID_IMemAllocator,
                                               reinterpret_cast<void**>(&m_pAllocator));
    }
    *ppAllocator = m_pAllocator;
    // This reference is for the caller; m_pAllocator keeps its own.
    m_pAllocator->AddRef();
    return S_OK;
}

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* pAllocator, BOOL bReadOnly)
{
    if (!pAllocator) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    // Replaces the pin's own offer if the upstream pin chose another allocator. BreakConnect and
    // Inactive then decommit the chosen one.
    m_pAllocator = pAllocator;
    m_bReadOnly = bReadOnly;
    return S_OK;
}

// No requirements: CBaseOutputPin::DecideAllocator ignores this failure and goes on with zeroed
// properties and an alignment of 1.
STDMETHODIMP CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*)
{
    return E_NOTIMPL;
}

// The order sets the priority: a stopped pin that is also flushing reports VFW_E_WRONG_STATE.
// S_FALSE is a success code, so callers must compare with S_OK instead of using SUCCEEDED.
HRESULT CBaseInputPin::CheckStreaming()
{
    if (IsStopped()) {
        return VFW_E_WRONG_STATE;
    }
    if (m_bFlushing) {
        return S_FALSE;
    }
    if (m_bRunTimeError) {
        return VFW_E_RUNTIME_ERROR;
    }
    return S_OK;
}

STDMETHODIMP CBaseInputPin::Receive(IMediaSample* pSample)
{
    if (!pSample) {
        return E_POINTER;
    }
    HRESULT hr = CheckStreaming();
    if (hr != S_OK) {
        return hr;
    }
    CComPtr<IMediaSample2> sample2;
    if (SUCCEEDED(pSample->QueryInterface(IID_IMediaSample2,
                                          reinterpret_cast<void**>(&sample2)))) {
        // Fills the whole structure in one call. A media type it points to is only read here and
        // not freed, unlike the one GetMediaType returns in the other branch.
        hr = sample2->GetProperties(sizeof(m_SampleProps),
                                    reinterpret_cast<BYTE*>(&m_SampleProps));
        sample2.Release();
        if (FAILED(hr)) {
            return hr;
        }
    } else {
        // A plain IMediaSample: rebuild the properties from its methods.
        m_SampleProps = AM_SAMPLE2_PROPERTIES{};
        m_SampleProps.cbData = sizeof(m_SampleProps);
        hr = pSample->GetTime(&m_SampleProps.tStart, &m_SampleProps.tStop);
        if (SUCCEEDED(hr)) {
            m_SampleProps.dwSampleFlags |= AM_SAMPLE_TIMEVALID;
            // A sample with a start but no stop time gives a success code other than S_OK, so only
            // AM_SAMPLE_TIMEVALID is set. When GetTime fails, neither flag is set.
            if (hr == S_OK) {
                m_SampleProps.dwSampleFlags |= AM_SAMPLE_STOPVALID;
            }
        }
        if (pSample->IsSyncPoint() == S_OK) {
            m_SampleProps.dwSampleFlags |= AM_SAMPLE_SPLICEPOINT;
        }
        if (pSample->IsPreroll() == S_OK) {
            m_SampleProps.dwSampleFlags |= AM_SAMPLE_PREROLL;
        }
        if (pSample->IsDiscontinuity() == S_OK) {
            m_SampleProps.dwSampleFlags |= AM_SAMPLE_DATADISCONTINUITY;
        }
        AM_MEDIA_TYPE* type = nullptr;
        if (pSample->GetMediaType(&type) == S_OK && type) {
            // Only the flag is kept: the type itself is checked below and freed.
            m_SampleProps.dwSampleFlags |= AM_SAMPLE_TYPECHANGED;
            CMediaType changed;
            // Copied before the next line frees the original, which GetMediaType allocated for the
            // caller.
            changed.Set(*type);
            DeleteMediaType(type);
            if (CheckMediaType(&changed) != S_OK) {
                // Set before the stream is ended, so that later samples are refused by
                // CheckStreaming with VFW_E_RUNTIME_ERROR until a flush ends or the pin goes
                // inactive.
                m_bRunTimeError = TRUE;
                EndOfStream();
                m_pFilter->NotifyEvent(EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, 0);
                return VFW_E_INVALIDMEDIATYPE;
            }
        }
        m_SampleProps.lActual = pSample->GetActualDataLength();
        m_SampleProps.cbBuffer = pSample->GetSize();
        // Points into the sample's own memory, so it is usable only while the sample is held.
        pSample->GetPointer(&m_SampleProps.pbBuffer);
        m_SampleProps.dwStreamId = AM_STREAM_MEDIA;
        return S_OK;
    }
    // The flag alone is not enough, since the type is dereferenced next. This is the same refusal
    // sequence as for plain samples.
    if ((m_SampleProps.dwSampleFlags & AM_SAMPLE_TYPECHANGED) && m_SampleProps.pMediaType) {
        CMediaType changed;
        changed.Set(*m_SampleProps.pMediaType);
        if (CheckMediaType(&changed) != S_OK) {
            m_bRunTimeError = TRUE;
            EndOfStream();
            m_pFilter->NotifyEvent(EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, 0);
            return VFW_E_INVALIDMEDIATYPE;
        }
    }
    return S_OK;
}

// Stops at the first result other than S_OK, S_FALSE included. If the second of three samples is
// refused, the count is 1 and that sample's code is returned. Zero samples give S_OK and a count
// of 0.
STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** pSamples, long nSamples,
                                            long* nSamplesProcessed)
{
    if (!pSamples || !nSamplesProcessed) {
        return E_POINTER;
    }
    HRESULT hr = S_OK;
    *nSamplesProcessed = 0;
    while (nSamples-- > 0) {
        hr = Receive(pSamples[*nSamplesProcessed]);
        if (hr != S_OK) {
            break;
        }
        ++*nSamplesProcessed;
    }
    return hr;
}

// Asks every connected peer in turn, so the question can travel down the graph. An output that is
// not connected counts as an output but cannot block: a filter whose only output is unconnected
// answers S_FALSE, one without outputs S_OK.
STDMETHODIMP CBaseInputPin::ReceiveCanBlock()
{
    const int pins = m_pFilter->GetPinCount();
    int outputs = 0;
    for (int i = 0; i < pins; ++i) {
        CBasePin* pin = m_pFilter->GetPin(i);
        PIN_DIRECTION dir;
        if (!pin || FAILED(pin->QueryDirection(&dir)) || dir != PINDIR_OUTPUT) {
            continue;
        }
        ++outputs;
        IPin* peer = pin->GetConnected();
        if (!peer) {
            continue;
        }
        CComPtr<IMemInputPin> input;
        if (SUCCEEDED(peer->QueryInterface(IID_IMemInputPin,
                                           reinterpret_cast<void**>(&input)))) {
            const HRESULT hr = input->ReceiveCanBlock();
            // An error also counts as "may block"; only a clear S_FALSE lets the loop go on.
            if (hr != S_FALSE) {
                return S_OK;
            }
        } else {
            // A peer without IMemInputPin cannot be asked, so the cautious answer is given.
            return S_OK;
        }
    }
    return outputs == 0 ? S_OK : S_FALSE;
}

STDMETHODIMP CBaseInputPin::BeginFlush()
{
    CAutoLock lock(m_pLock);
    m_bFlushing = TRUE;
    return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush()
{
    CAutoLock lock(m_pLock);
    m_bFlushing = FALSE;
    // Ending a flush also lifts a run-time error, so samples can be accepted again without
    // stopping the filter.
    m_bRunTimeError = FALSE;
    return S_OK;
}

HRESULT CBaseInputPin::BreakConnect()
{
    if (m_pAllocator) {
        // Decommitted before the reference is dropped, because the upstream pin may share this
        // allocator and have callers waiting in GetBuffer.
        m_pAllocator->Decommit();
        m_pAllocator.Release();
    }
    return S_OK;
}

// The flags are cleared before the allocator check, so they are reset even when VFW_E_NO_ALLOCATOR
// is returned. CBaseFilter::Stop passes such a failure on but still stops.
HRESULT CBaseInputPin::Inactive()
{
    m_bRunTimeError = FALSE;
    m_bFlushing = FALSE;
    if (!m_pAllocator) {
        return VFW_E_NO_ALLOCATOR;
    }
    return m_pAllocator->Decommit();
}
