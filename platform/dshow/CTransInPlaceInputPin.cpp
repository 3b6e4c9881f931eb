// In-place input pin: the allocator and the media types come from the downstream side when
// it is connected, so that buffers need no copy.
#include "platform/dshow/CTransInPlaceInputPin.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CTransInPlaceFilter.h"
#include "platform/dshow/CTransInPlaceOutputPin.h"

#include <vfwmsgs.h>

// Makes the input side of the in-place filter speak for whatever is connected to its output, so
// that both connections can settle on one type and one allocator. Types, allocator and
// requirements are fetched from the downstream pin, and the allocator finally chosen upstream is
// offered back to it through the output pin's ShareInputAllocator. The pins may be connected in
// either order, so each method also has an answer for an unconnected output.
CTransInPlaceInputPin::CTransInPlaceInputPin(LPCTSTR pObjectName, CTransInPlaceFilter* pFilter,
                                             HRESULT* phr, LPCWSTR pName)
    : CTransformInputPin(pObjectName, pFilter, phr, pName), m_pTIPFilter(pFilter)
{
}

STDMETHODIMP CTransInPlaceInputPin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
    if (!ppEnum) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    IPin* downstream = m_pTIPFilter->m_pOutput ? m_pTIPFilter->m_pOutput->GetConnected()
                                               : nullptr;
    if (!downstream) {
        *ppEnum = nullptr;
        return VFW_E_NOT_CONNECTED;
    }
    return downstream->EnumMediaTypes(ppEnum);
}

STDMETHODIMP CTransInPlaceInputPin::GetAllocator(IMemAllocator** ppAllocator)
{
    if (!ppAllocator) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    // The cast holds because CTransInPlaceFilter::GetPin creates the output as this type.
    auto* output = static_cast<CTransInPlaceOutputPin*>(m_pTIPFilter->m_pOutput);
    if (output && output->ConnectedIMemInputPin()) {
        const HRESULT hr = output->ConnectedIMemInputPin()->GetAllocator(ppAllocator);
        // A downstream pin that has no allocator to give does not end the negotiation; the base
        // pin's own is offered instead.
        if (SUCCEEDED(hr)) {
            return hr;
        }
    }
    return CBaseInputPin::GetAllocator(ppAllocator);
}

STDMETHODIMP CTransInPlaceInputPin::NotifyAllocator(IMemAllocator* pAllocator, BOOL bReadOnly)
{
    if (!pAllocator) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    // The base must accept the allocator before it is offered downstream, so a refused one never
    // reaches the output pin.
    const HRESULT hr = CBaseInputPin::NotifyAllocator(pAllocator, bReadOnly);
    if (FAILED(hr)) {
        return hr;
    }
    auto* output = static_cast<CTransInPlaceOutputPin*>(m_pTIPFilter->m_pOutput);
    // With the output still unconnected nothing is offered now; its DecideAllocator picks up the
    // recorded allocator when it connects.
    if (output && output->IsConnected()) {
        // Refusal is not an error: the output keeps its own allocator and Receive copies.
        output->ShareInputAllocator(pAllocator, bReadOnly);
    }
    return S_OK;
}

STDMETHODIMP CTransInPlaceInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* pProps)
{
    if (!pProps) {
        return E_POINTER;
    }
    auto* output = static_cast<CTransInPlaceOutputPin*>(m_pTIPFilter->m_pOutput);
    if (output && output->ConnectedIMemInputPin()) {
        return output->ConnectedIMemInputPin()->GetAllocatorRequirements(pProps);
    }
    // With nothing connected downstream there are no requirements to report.
    return E_NOTIMPL;
}

HRESULT CTransInPlaceInputPin::CheckMediaType(const CMediaType* pmt)
{
    const HRESULT hr = m_pTIPFilter->CheckInputType(pmt);
    // Any answer but S_OK, S_FALSE included, is a refusal and is returned before the downstream
    // pin is asked.
    if (hr != S_OK) {
        return hr;
    }
    IPin* downstream = m_pTIPFilter->m_pOutput ? m_pTIPFilter->m_pOutput->GetConnected()
                                               : nullptr;
    // The same type has to leave by the output, so a connected downstream pin must take it as
    // well. Without one, the filter's check alone decides.
    if (downstream && downstream->QueryAccept(pmt) != S_OK) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    return S_OK;
}
