// Allocator whose buffers have memory of their own, made when a buffer is first handed out and
// grown one buffer at a time when a larger sample comes: a source whose largest sample is not
// known ahead sizes nothing for what a stream could hold, and a buffer grows without taking
// back the others from downstream. The pool's memory stays within a bound; past it the caller
// waits, as for a free buffer, until buffers come back. The buffers come from a heap of the
// allocator's own, which goes with it: a heap keeps the pages a pool of thousands of small
// buffers grew it to (Wine gives none back), and the process's heap would keep them after the
// presentation is closed.
#pragma once

#include "platform/dshow/CBaseAllocator.h"

class CGrowingAllocator : public CBaseAllocator {
public:
    // A buffer never grows past this; the pool's buffers together not past kMaxPoolBytes
    // (unless one buffer alone needs more than the others leave).
    static constexpr LONG kMaxBufferBytes = 16 * 1024 * 1024;
    static constexpr LONGLONG kMaxPoolBytes = 64LL * 1024 * 1024;

    CGrowingAllocator(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr);
    ~CGrowingAllocator() override;

    // The properties' buffer size is what GetBuffer hands out at least; alignment must be a
    // power of two (else VFW_E_BADALIGN) and the size within kMaxBufferBytes.
    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* pRequest,
                               ALLOCATOR_PROPERTIES* pActual) override;

    // A free buffer of at least `size` bytes: the smallest free one that holds it, else the
    // largest grown to GrownSize(size). VFW_E_BUFFER_OVERFLOW above kMaxBufferBytes; waits as
    // GetBuffer does.
    HRESULT GetBufferOfSize(IMediaSample** ppBuffer, LONG size, DWORD dwFlags);
    // A buffer of at least the properties' size.
    STDMETHODIMP GetBuffer(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                           REFERENCE_TIME* pEndTime, DWORD dwFlags) override;

    // What a buffer grows to for `needed` bytes: half as much again, in whole pages, within
    // kMaxBufferBytes.
    static LONG GrownSize(LONG needed);
    // The bytes the buffers' memory holds now.
    LONGLONG BufferBytes();

protected:
    HRESULT Alloc() override;
    void Free() override;
    CMediaSample* TakeFree(LONG wanted) override;

private:
    HRESULT TakeSized(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime,
                      REFERENCE_TIME* pEndTime, DWORD dwFlags, LONG size);
    // The heap the buffers' memory comes from: the allocator's own, else the process's.
    HANDLE Heap() const;

    LONGLONG m_bytes = 0;  // under m_Lock
    const HANDLE m_heap;   // destroyed with the allocator, after every buffer is back
};
