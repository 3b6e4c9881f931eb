// The growing allocator: a sample per buffer, each with its own block of the allocator's heap,
// chosen by size.
#include "platform/dshow/CGrowingAllocator.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CMediaSample.h"

#include <new>

#include <vfwmsgs.h>

namespace {

constexpr LONG kPage = 4096;

// A sample that owns its buffer's block: the prefix at the alignment, the buffer after it.
class GrowingSample : public CMediaSample {
public:
    GrowingSample(CBaseAllocator* allocator, HANDLE heap, HRESULT* phr)
        : CMediaSample(L"Growing sample", allocator, phr), m_heap(heap)
    {
    }
    ~GrowingSample() override { Drop(); }

    LONG Capacity() const { return m_cbBuffer; }

    // Gives the memory up: the buffer holds nothing until it is made again.
    void Drop()
    {
        if (m_block != nullptr) {
            HeapFree(m_heap, 0, m_block);
            m_block = nullptr;
        }
        SetPointer(nullptr, 0);
    }
    // Memory for `size` bytes in place of what the buffer had (whose contents go); false when
    // there is none, the buffer then empty.
    bool Make(LONG size, LONG align, LONG prefix)
    {
        Drop();
        const SIZE_T whole = static_cast<SIZE_T>(size) + prefix + (align > 1 ? align - 1 : 0);
        m_block = static_cast<BYTE*>(HeapAlloc(m_heap, 0, whole));
        if (m_block == nullptr) {
            return false;
        }
        // As the standard allocator lays them out: the prefix starts on the alignment.
        ULONG_PTR at = reinterpret_cast<ULONG_PTR>(m_block);
        if (align > 1) {
            at = (at + static_cast<ULONG_PTR>(align - 1)) & ~static_cast<ULONG_PTR>(align - 1);
        }
        SetPointer(reinterpret_cast<BYTE*>(at + static_cast<ULONG_PTR>(prefix)), size);
        return true;
    }

private:
    const HANDLE m_heap;
    BYTE* m_block = nullptr;
};

GrowingSample* AsGrowing(CMediaSample* sample)
{
    return static_cast<GrowingSample*>(sample);
}

}  // namespace

CGrowingAllocator::CGrowingAllocator(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr)
    : CBaseAllocator(pName, pUnk, phr), m_heap(HeapCreate(0, 0, 0))
{
}

CGrowingAllocator::~CGrowingAllocator()
{
    CAutoLock lock(&m_Lock);
    // Outstanding samples hold references, so by now every sample is back.
    Free();
    if (m_heap != nullptr) {
        HeapDestroy(m_heap);
    }
}

HANDLE CGrowingAllocator::Heap() const
{
    return m_heap != nullptr ? m_heap : GetProcessHeap();
}

STDMETHODIMP CGrowingAllocator::SetProperties(ALLOCATOR_PROPERTIES* pRequest,
                                              ALLOCATOR_PROPERTIES* pActual)
{
    if (!pRequest || !pActual) {
        return E_POINTER;
    }
    ALLOCATOR_PROPERTIES adjusted{};
    const HRESULT hr = CheckRequest(*pRequest, kPage, kMaxBufferBytes, kPage, &adjusted);
    return FAILED(hr) ? hr : CBaseAllocator::SetProperties(&adjusted, pActual);
}

HRESULT CGrowingAllocator::GetBufferOfSize(IMediaSample** ppBuffer, LONG size, DWORD dwFlags)
{
    if (!ppBuffer) {
        return E_POINTER;
    }
    *ppBuffer = nullptr;
    if (size < 0 || size > kMaxBufferBytes) {
        return VFW_E_BUFFER_OVERFLOW;
    }
    return TakeSized(ppBuffer, nullptr, nullptr, dwFlags, size);
}

STDMETHODIMP CGrowingAllocator::GetBuffer(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                                          REFERENCE_TIME* pEndTime, DWORD dwFlags)
{
    return TakeSized(ppBuffer, pStartTime, pEndTime, dwFlags, m_lSize);
}

HRESULT CGrowingAllocator::TakeSized(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                                     REFERENCE_TIME* pEndTime, DWORD dwFlags, LONG size)
{
    const HRESULT hr = TakeBuffer(ppBuffer, pStartTime, pEndTime, dwFlags, size);
    if (FAILED(hr)) {
        return hr;
    }
    if ((*ppBuffer)->GetSize() < size) {
        // Its memory could not be made: the buffer goes back empty.
        (*ppBuffer)->Release();
        *ppBuffer = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

LONG CGrowingAllocator::GrownSize(LONG needed)
{
    if (needed <= 0) {
        return 0;
    }
    const LONGLONG wanted = static_cast<LONGLONG>(needed) + needed / 2;
    const LONGLONG pages = (wanted + kPage - 1) / kPage * kPage;
    return static_cast<LONG>(pages < kMaxBufferBytes ? pages : kMaxBufferBytes);
}

LONGLONG CGrowingAllocator::BufferBytes()
{
    CAutoLock lock(&m_Lock);
    return m_bytes;
}

HRESULT CGrowingAllocator::Alloc()
{
    // The buffers' memory is made as they are handed out.
    return MakeSamples([this](LONG) -> CMediaSample* {
        HRESULT hr = S_OK;
        return new (std::nothrow) GrowingSample(this, Heap(), &hr);
    });
}

void CGrowingAllocator::Free()
{
    DeleteFreeSamples();
    m_bytes = 0;
}

CMediaSample* CGrowingAllocator::TakeFree(LONG wanted)
{
    GrowingSample* fit = nullptr;  // the smallest free buffer that holds what is wanted
    GrowingSample* largest = nullptr;
    for (CMediaSample* s = m_pFreeList; s; s = s->m_pNext) {
        GrowingSample* g = AsGrowing(s);
        if (g->Capacity() >= wanted && (!fit || g->Capacity() < fit->Capacity())) {
            fit = g;
        }
        if (!largest || g->Capacity() > largest->Capacity()) {
            largest = g;
        }
    }
    if (fit) {
        UnlinkFree(fit);
        return fit;
    }
    const LONG size = GrownSize(wanted);
    LONGLONG after = m_bytes - largest->Capacity() + size;
    // Past the pool's bound the other free buffers give their memory up first (it is made
    // again when they are needed), then the growth waits for buffers out to come back.
    for (CMediaSample* s = m_pFreeList; s && after > kMaxPoolBytes; s = s->m_pNext) {
        GrowingSample* g = AsGrowing(s);
        if (g != largest && g->Capacity() > 0) {
            after -= g->Capacity();
            m_bytes -= g->Capacity();
            g->Drop();
        }
    }
    if (after > kMaxPoolBytes && m_lFree < m_lAllocated) {
        return nullptr;
    }
    m_bytes -= largest->Capacity();
    largest->Make(size, m_lAlignment, m_lPrefix);
    m_bytes += largest->Capacity();
    UnlinkFree(largest);
    return largest;
}
