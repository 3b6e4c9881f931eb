// Allocator pool state machine: committed or not, with a deferred free while samples are out.
#include "platform/dshow/CBaseAllocator.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CMediaSample.h"

#include <vfwmsgs.h>

// Keeps a pool of media samples on a free list, guarded by m_Lock, and lends them out while the
// pool is committed. SetProperties fixes count and size first, Commit has the samples made,
// GetBuffer takes one or sleeps on a semaphore, and ReleaseBuffer puts it back and wakes a
// sleeper. Decommit refuses further loans; if samples are still out, the last one returned
// triggers the free. m_lFree equal to m_lAllocated means that none is out.
CBaseAllocator::CBaseAllocator(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr, BOOL, BOOL)
    : CUnknown(pName, pUnk), m_hSem(CreateSemaphoreW(nullptr, 0, 0x7FFFFFFF, nullptr))
{
    if (!m_hSem && phr) {
        *phr = E_OUTOFMEMORY;
    }
}

CBaseAllocator::~CBaseAllocator() = default;

STDMETHODIMP CBaseAllocator::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IMemAllocator) {
        return GetInterface(static_cast<IMemAllocator*>(this), ppv);
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseAllocator::SetProperties(ALLOCATOR_PROPERTIES* pRequest,
                                           ALLOCATOR_PROPERTIES* pActual)
{
    if (!pRequest || !pActual) {
        return E_POINTER;
    }
    CAutoLock lock(&m_Lock);
    if (m_bCommitted) {
        return VFW_E_ALREADY_COMMITTED;
    }
    // After a Decommit samples may still be out, and their buffers have the old size, so the
    // properties stay fixed until the last is back.
    if (m_lAllocated != m_lFree) {
        return VFW_E_BUFFERS_OUTSTANDING;
    }
    if (pRequest->cBuffers < 0 || pRequest->cbBuffer < 0 || pRequest->cbPrefix < 0) {
        return E_INVALIDARG;
    }
    m_lCount = pRequest->cBuffers;
    m_lSize = pRequest->cbBuffer;
    m_lAlignment = pRequest->cbAlign;
    m_lPrefix = pRequest->cbPrefix;
    m_bChanged = TRUE;
    pActual->cBuffers = m_lCount;
    pActual->cbBuffer = m_lSize;
    pActual->cbAlign = m_lAlignment;
    pActual->cbPrefix = m_lPrefix;
    return S_OK;
}

HRESULT CBaseAllocator::CheckRequest(const ALLOCATOR_PROPERTIES& request, LONG maxAlign,
                                     LONG maxBuffer, LONG maxPrefix,
                                     ALLOCATOR_PROPERTIES* adjusted)
{
    *adjusted = request;
    if (adjusted->cbAlign == 0) {
        adjusted->cbAlign = 1;
    }
    // A power of two shares no bit with the number below it: 16 & 15 is 0 and passes, 12 & 11 is 8
    // and is refused.
    if (adjusted->cbAlign < 0 || adjusted->cbAlign > maxAlign ||
        (adjusted->cbAlign & (adjusted->cbAlign - 1)) != 0) {
        return VFW_E_BADALIGN;
    }
    if (adjusted->cbBuffer < 0 || adjusted->cbBuffer > maxBuffer || adjusted->cbPrefix < 0 ||
        adjusted->cbPrefix > maxPrefix) {
        return E_INVALIDARG;
    }
    return S_OK;
}

STDMETHODIMP CBaseAllocator::GetProperties(ALLOCATOR_PROPERTIES* pProps)
{
    if (!pProps) {
        return E_POINTER;
    }
    CAutoLock lock(&m_Lock);
    pProps->cBuffers = m_lCount;
    pProps->cbBuffer = m_lSize;
    pProps->cbAlign = m_lAlignment;
    pProps->cbPrefix = m_lPrefix;
    return S_OK;
}

STDMETHODIMP CBaseAllocator::Commit()
{
    CAutoLock lock(&m_Lock);
    if (m_bCommitted) {
        return S_OK;
    }
    if (m_lCount <= 0 || m_lSize <= 0) {
        return VFW_E_SIZENOTSET;
    }
    // A decommit still waiting for samples is simply called off: the memory is kept.
    m_bDecommitInProgress = FALSE;
    // Samples kept from a pending decommit serve again when the properties are unchanged, even
    // with some still out; otherwise a new set is made, which needs all of them back.
    if (m_bChanged || m_lAllocated == 0) {
        if (m_lAllocated != m_lFree) {
            return VFW_E_BUFFERS_OUTSTANDING;
        }
        if (m_lAllocated != 0) {
            Free();
        }
        const HRESULT hr = Alloc();
        if (FAILED(hr)) {
            return hr;
        }
        m_bChanged = FALSE;
    }
    m_bCommitted = TRUE;
    return S_OK;
}

STDMETHODIMP CBaseAllocator::Decommit()
{
    CAutoLock lock(&m_Lock);
    if (!m_bCommitted) {
        return S_OK;
    }
    // Cleared before the sleepers are woken: they loop, see the pool uncommitted and return
    // VFW_E_NOT_COMMITTED.
    m_bCommitted = FALSE;
    if (m_lFree == m_lAllocated) {
        Free();
    } else {
        m_bDecommitInProgress = TRUE;
    }
    if (m_lWaiting > 0) {
        ReleaseSemaphore(m_hSem, m_lWaiting, nullptr);
        m_lWaiting = 0;
    }
    return S_OK;
}

STDMETHODIMP CBaseAllocator::GetBuffer(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                                       REFERENCE_TIME* pEndTime, DWORD dwFlags)
{
    return TakeBuffer(ppBuffer, pStartTime, pEndTime, dwFlags, m_lSize);
}

HRESULT CBaseAllocator::TakeBuffer(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                                   REFERENCE_TIME* pEndTime, DWORD dwFlags, LONG wanted)
{
    if (!ppBuffer) {
        return E_POINTER;
    }
    *ppBuffer = nullptr;
    CMediaSample* sample = nullptr;
    for (;;) {
        {
            CAutoLock lock(&m_Lock);
            if (!m_bCommitted) {
                return VFW_E_NOT_COMMITTED;
            }
            if (m_pFreeList) {
                sample = TakeFree(wanted);
                // Null from TakeFree counts as an empty list: the caller times out or waits for
                // another return.
                if (sample) {
                    break;
                }
            }
            if (dwFlags & AM_GBF_NOWAIT) {
                return VFW_E_TIMEOUT;
            }
            // Counted under the lock, before sleeping: a return that comes between the unlock and
            // the wait still raises the semaphore, so the wake is not lost.
            ++m_lWaiting;
        }
        // Waits without the lock, which ReleaseBuffer needs. Waking promises no sample, since
        // another caller may take it first, hence the loop.
        WaitForSingleObject(m_hSem, INFINITE);
    }
    // The sample's trip downstream keeps the pool alive; ReleaseBuffer gives this back.
    NonDelegatingAddRef();
    sample->ResetProperties();
    // Set, not incremented: the caller receives exactly one reference.
    sample->m_cRef = 1;
    if (pStartTime) {
        sample->SetTime(pStartTime, pEndTime);
    }
    *ppBuffer = sample;
    return S_OK;
}

// Takes the head, the sample returned last, and ignores the size. The caller holds m_Lock.
CMediaSample* CBaseAllocator::TakeFree(LONG)
{
    CMediaSample* sample = m_pFreeList;
    UnlinkFree(sample);
    return sample;
}

void CBaseAllocator::UnlinkFree(CMediaSample* pSample)
{
    // Walks the links rather than the samples, so removing the head needs no special case; a
    // sample not on the list leaves m_lFree alone.
    for (CMediaSample** link = &m_pFreeList; *link; link = &(*link)->m_pNext) {
        if (*link == pSample) {
            *link = pSample->m_pNext;
            pSample->m_pNext = nullptr;
            --m_lFree;
            return;
        }
    }
}

STDMETHODIMP CBaseAllocator::ReleaseBuffer(IMediaSample* pBuffer)
{
    if (!pBuffer) {
        return E_POINTER;
    }
    {
        CAutoLock lock(&m_Lock);
        PushFree(static_cast<CMediaSample*>(pBuffer));
        if (m_lWaiting > 0) {
            // Lowered here, not by the woken thread, so two quick returns wake two sleepers and
            // raise the semaphore no further.
            --m_lWaiting;
            ReleaseSemaphore(m_hSem, 1, nullptr);
        }
        // With 4 samples and 3 free at Decommit, this return makes it 4 of 4 and the postponed
        // free runs.
        if (m_bDecommitInProgress && m_lFree == m_lAllocated) {
            m_bDecommitInProgress = FALSE;
            Free();
        }
    }
    // Last: this may be the reference that keeps the allocator alive.
    NonDelegatingRelease();
    return S_OK;
}

LONG CBaseAllocator::FreeCount()
{
    CAutoLock lock(&m_Lock);
    return m_lFree;
}

HRESULT CBaseAllocator::Alloc()
{
    return S_OK;
}

void CBaseAllocator::PushFree(CMediaSample* pSample)
{
    pSample->m_pNext = m_pFreeList;
    m_pFreeList = pSample;
    ++m_lFree;
}

// Raises both counts together, so a finished pool has all samples free. They are pushed in front:
// of three, index 2 is lent first.
HRESULT CBaseAllocator::MakeSamples(const std::function<CMediaSample*(LONG)>& make)
{
    for (LONG i = 0; i < m_lCount; ++i) {
        CMediaSample* sample = make(i);
        if (!sample) {
            Free();
            return E_OUTOFMEMORY;
        }
        PushFree(sample);
        ++m_lAllocated;
    }
    return S_OK;
}

// Deletes just the samples on the free list; those still out remain counted in m_lAllocated.
void CBaseAllocator::DeleteFreeSamples()
{
    while (m_pFreeList) {
        CMediaSample* next = m_pFreeList->m_pNext;
        delete m_pFreeList;
        m_pFreeList = next;
        --m_lFree;
        --m_lAllocated;
    }
}
