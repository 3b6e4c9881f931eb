// In-place transform: samples go downstream as received, or as copies when the two pins
// ended up with different allocators.
#include "platform/dshow/CTransInPlaceFilter.h"

#include "platform/dshow/CMediaSample.h"
#include "platform/dshow/CTransInPlaceInputPin.h"
#include "platform/dshow/CTransInPlaceOutputPin.h"

#include <cstddef>
#include <cstring>
#include <new>

#include <evcode.h>
#include <vfwmsgs.h>

// Runs Transform directly on the received sample when both pins use the same allocator, and on a
// copy in an output buffer otherwise. GetPin creates the two in-place pins, which negotiate the
// shared allocator; Receive then picks the path for each sample by comparing allocators.
// CompleteConnect keeps the output's type equal to the input's by asking the graph to reconnect.
// DecideBufferSize and Copy serve the case where the output has an allocator of its own.
CTransInPlaceFilter::CTransInPlaceFilter(LPCTSTR pName, LPUNKNOWN pUnk, REFCLSID clsid,
                                         HRESULT*, bool bModifiesData)
    : CTransformFilter(pName, pUnk, clsid), m_bModifiesData(bModifiesData)
{
}

CBasePin* CTransInPlaceFilter::GetPin(int n)
{
    // The pins are made together on the first request and m_pInput stands for both: when it is
    // set, m_pOutput is set too. The other methods rely on this when they use m_pOutput after
    // checking only the input.
    if (!m_pInput) {
        HRESULT hr = S_OK;
        m_pInput = new (std::nothrow) CTransInPlaceInputPin(L"In-place input pin", this, &hr,
                                                            L"Input");
        if (!m_pInput || FAILED(hr)) {
            delete m_pInput;
            m_pInput = nullptr;
            return nullptr;
        }
        m_pOutput = new (std::nothrow) CTransInPlaceOutputPin(L"In-place output pin", this,
                                                              &hr, L"Output");
        if (!m_pOutput || FAILED(hr)) {
            // The input is given up as well, so that a later call starts again with neither pin
            // instead of finding half a pair.
            delete m_pInput;
            m_pInput = nullptr;
            delete m_pOutput;
            m_pOutput = nullptr;
            return nullptr;
        }
    }
    if (n == 0) {
        return m_pInput;
    }
    if (n == 1) {
        return m_pOutput;
    }
    return nullptr;
}

HRESULT CTransInPlaceFilter::CheckTransform(const CMediaType*, const CMediaType*)
{
    return S_OK;
}

HRESULT CTransInPlaceFilter::GetMediaType(int, CMediaType*)
{
    return E_UNEXPECTED;
}

HRESULT CTransInPlaceFilter::DecideBufferSize(IMemAllocator* pAlloc,
                                              ALLOCATOR_PROPERTIES* pProperties)
{
    if (!pAlloc || !pProperties) {
        return E_POINTER;
    }
    ALLOCATOR_PROPERTIES request = *pProperties;
    IMemAllocator* upstream = m_pInput ? m_pInput->PeekAllocator() : nullptr;
    if (upstream) {
        ALLOCATOR_PROPERTIES props{};
        if (SUCCEEDED(upstream->GetProperties(&props))) {
            // Takes the larger value of each field separately. With 4 buffers of 1000 bytes
            // upstream and a request for 1 of 2000, the result is 4 of 2000.
            request.cBuffers = props.cBuffers > request.cBuffers ? props.cBuffers
                                                                 : request.cBuffers;
            request.cbBuffer = props.cbBuffer > request.cbBuffer ? props.cbBuffer
                                                                 : request.cbBuffer;
        }
    }
    if (request.cBuffers <= 0) {
        request.cBuffers = 1;
    }
    if (request.cbBuffer <= 0) {
        // With no size from either side, the input type's sample size is used; a type that gives 0
        // leads to 1 byte, so that the request is never zero.
        const ULONG size = m_pInput ? m_pInput->MediaType().GetSampleSize() : 0;
        request.cbBuffer = size ? static_cast<LONG>(size) : 1;
    }
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = pAlloc->SetProperties(&request, &actual);
    if (FAILED(hr)) {
        return hr;
    }
    // SetProperties may succeed and still grant less than was asked, so the actual values are
    // compared too.
    return actual.cbBuffer < request.cbBuffer || actual.cBuffers < request.cBuffers ? E_FAIL
                                                                                     : S_OK;
}

HRESULT CTransInPlaceFilter::CompleteConnect(PIN_DIRECTION dir, IPin*)
{
    // Only a new input connection under an already connected output can leave the two types
    // different; when the output connects, its own CheckMediaType has compared them.
    if (dir != PINDIR_INPUT || !m_pOutput || !m_pOutput->IsConnected()) {
        return S_OK;
    }
    // Called from SetMediaType's successor step: the input's type is already recorded.
    if (m_pOutput->MediaType() == m_pInput->MediaType()) {
        return S_OK;
    }
    if (!m_pGraph) {
        return VFW_E_NOT_IN_GRAPH;
    }
    CComPtr<IFilterGraph2> graph;
    const HRESULT hr =
        m_pGraph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph));
    if (FAILED(hr)) {
        return hr;
    }
    return graph->ReconnectEx(m_pOutput, &m_pInput->MediaType());
}

BOOL CTransInPlaceFilter::UsingDifferentAllocators() const
{
    // Compares identity, not properties: two allocators with equal buffer sizes still mean
    // copying.
    return m_pInput->PeekAllocator() != m_pOutput->PeekAllocator();
}

IMediaSample* CTransInPlaceFilter::Copy(IMediaSample* pSource)
{
    // These are the properties the input pin holds for the sample now being received, so Copy is
    // meant to be called from within Receive.
    const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
    REFERENCE_TIME start = props.tStart;
    REFERENCE_TIME stop = props.tStop;
    const bool timed = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
    const bool stopped = (props.dwSampleFlags & AM_SAMPLE_STOPVALID) != 0;
    CComPtr<IMediaSample> out;
    DWORD flags = m_bSampleSkipped ? AM_GBF_PREVFRAMESKIPPED : 0;
    // A stop time is passed only along with a start time. The flag tells the allocator that the
    // sample before this one was dropped.
    if (FAILED(m_pOutput->GetDeliveryBuffer(&out, timed ? &start : nullptr,
                                            timed && stopped ? &stop : nullptr, flags))) {
        return nullptr;
    }
    const LONG length = pSource->GetActualDataLength();
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    // Data that does not fit is refused, not cut: 5000 bytes for a 4096-byte buffer give NULL,
    // which Receive turns into E_UNEXPECTED. The CComPtr returns the unused buffer.
    if (length > out->GetSize() || FAILED(pSource->GetPointer(&from)) ||
        FAILED(out->GetPointer(&to)) || FAILED(out->SetActualDataLength(length))) {
        return nullptr;
    }
    if (length > 0) {
        std::memcpy(to, from, static_cast<size_t>(length));
    }
    CComPtr<IMediaSample2> out2;
    if (SUCCEEDED(out->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(&out2)))) {
        AM_SAMPLE2_PROPERTIES copy = props;
        // The size ends just before pbBuffer, so SetProperties sees the flags, times, stream id
        // and type but not the source's buffer pointer; the copy keeps its own buffer.
        copy.cbData = offsetof(AM_SAMPLE2_PROPERTIES, pbBuffer);
        copy.lActual = length;
        // Without the type-changed flag the pointer announces nothing, so it is cleared rather
        // than carried into the copy.
        if (!(copy.dwSampleFlags & AM_SAMPLE_TYPECHANGED)) {
            copy.pMediaType = nullptr;
        }
        if (FAILED(out2->SetProperties(copy.cbData, reinterpret_cast<BYTE*>(&copy)))) {
            return nullptr;
        }
    } else {
        CopySampleTimesAndFlags(out, props, false);
    }
    // Media times are not part of AM_SAMPLE2_PROPERTIES and need a step of their own on both
    // paths.
    CopySampleMediaTime(out, pSource);
    // The reference passes to the caller, which is why Receive uses Attach and adds none.
    return out.Detach();
}

HRESULT CTransInPlaceFilter::Receive(IMediaSample* pSample)
{
    // Samples of other streams, such as control data, go downstream as they are, without Transform
    // or a copy.
    if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) {
        IMemInputPin* downstream = m_pOutput->ConnectedIMemInputPin();
        return downstream ? downstream->Receive(pSample) : VFW_E_NOT_CONNECTED;
    }
    CComPtr<IMediaSample> sample;
    if (UsingDifferentAllocators()) {
        sample.Attach(Copy(pSample));
        if (!sample) {
            return E_UNEXPECTED;
        }
    } else {
        sample = pSample;
    }
    // On the shared path this works in the upstream allocator's own buffer, so changes are made to
    // the very sample that was received.
    HRESULT hr = Transform(sample);
    if (hr == S_OK) {
        hr = m_pOutput->Deliver(sample);
        m_bSampleSkipped = FALSE;
    } else if (hr == S_FALSE) {
        m_bSampleSkipped = TRUE;
        // Upstream sees a drop as success. The graph is notified for the first one only, until
        // Pause clears the flag, while m_bSampleSkipped marks the next copied buffer.
        if (!m_bQualityChanged) {
            NotifyEvent(EC_QUALITY_CHANGE, 0, 0);
            m_bQualityChanged = TRUE;
        }
        hr = S_OK;
    }
    return hr;
}
