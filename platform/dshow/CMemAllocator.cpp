// Memory for the standard allocator comes from VirtualAlloc (page aligned, zeroed), so any
// power-of-two alignment up to a page is met by the block start.
#include "platform/dshow/CMemAllocator.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CMediaSample.h"

#include <new>

#include <vfwmsgs.h>

// Serves equally sized samples out of a single VirtualAlloc block. SetProperties rounds the
// request and hands it to the base class; Alloc lays out the block from m_lSize, m_lPrefix and
// m_lCount and wraps each slice in a CMediaSample; Free undoes both.
CMemAllocator::CMemAllocator(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr)
    : CBaseAllocator(pName, pUnk, phr)
{
}

CMemAllocator::~CMemAllocator()
{
    // Free is called here because a virtual call from the base destructor would no longer reach
    // this override.
    CAutoLock lock(&m_Lock);
    // Outstanding samples hold references, so by now every sample is back.
    if (m_lAllocated != 0 || m_pBuffer) {
        Free();
    }
}

STDMETHODIMP CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* pRequest,
                                          ALLOCATOR_PROPERTIES* pActual)
{
    if (!pRequest || !pActual) {
        return E_POINTER;
    }
    ALLOCATOR_PROPERTIES adjusted{};
    const HRESULT hr = CheckRequest(*pRequest, 0x40000000, 0x3FFFFFFF, 0x3FFFFFFF, &adjusted);
    if (FAILED(hr)) {
        return hr;
    }
    // Bounds the sum by subtraction, so neither this test nor the rounding below overflows a LONG.
    if (adjusted.cbBuffer > 0x3FFFFFFF - adjusted.cbPrefix - adjusted.cbAlign) {
        return E_INVALIDARG;
    }
    const LONG whole = adjusted.cbBuffer + adjusted.cbPrefix;
    // With buffer 1000, prefix 4 and alignment 16, 1004 rounds up to 1008 and the buffer becomes
    // 1004.
    const LONG rounded = (whole + adjusted.cbAlign - 1) & ~(adjusted.cbAlign - 1);
    adjusted.cbBuffer = rounded - adjusted.cbPrefix;
    return CBaseAllocator::SetProperties(&adjusted, pActual);
}

HRESULT CMemAllocator::Alloc()
{
    // Computed in 64 bits so that a large size times count is caught by the range check instead of
    // wrapping.
    const LONGLONG stride = static_cast<LONGLONG>(m_lSize) + m_lPrefix;
    const LONGLONG total = stride * m_lCount;
    if (total <= 0 || total > 0x7FFFFFFF) {
        return E_OUTOFMEMORY;
    }
    m_pBuffer = static_cast<LPBYTE>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(total), MEM_COMMIT, PAGE_READWRITE));
    if (!m_pBuffer) {
        return E_OUTOFMEMORY;
    }
    return MakeSamples([&](LONG i) -> CMediaSample* {
        HRESULT hr = S_OK;
        LPBYTE data = m_pBuffer + stride * i + m_lPrefix;
        return new (std::nothrow) CMediaSample(L"Memory sample", this, &hr, data, m_lSize);
    });
}

void CMemAllocator::Free()
{
    // The samples point into the block, so they go before it is released.
    DeleteFreeSamples();
    if (m_pBuffer) {
        VirtualFree(m_pBuffer, 0, MEM_RELEASE);
        m_pBuffer = nullptr;
    }
}
