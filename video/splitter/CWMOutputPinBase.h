// What the file and network splitters' output pins share: the one media type of their stream,
// the pool of buffers that grow one at a time to what the stream's samples need, the output
// queue they deliver through (made anew each time the pin becomes active), the marking of a
// reader's sample, and the reference rule that keeps the filter alive while anybody besides
// the filter holds the pin.
#pragma once

#include "platform/dshow/CBaseOutputPin.h"
#include "platform/dshow/CMediaType.h"
#include "platform/dshow/COutputQueue.h"

#include <uuids.h>

class CWMOutputPinBase : public CBaseOutputPin {
public:
    // How the pin's output queue is made: a thread of its own only when the input pin may
    // block (autoThread), or always (queueAlways); listSize samples are sent at a time.
    struct QueueShape {
        BOOL autoThread;
        BOOL queueAlways;
        LONG listSize;
    };

    CWMOutputPinBase(const wchar_t* objectName, CBaseFilter* ownerFilter, CCritSec* lock,
                     const wchar_t* name, QueueShape queueShape);
    ~CWMOutputPinBase() override;

    // The pin counts its own references; while anybody besides the filter holds it, it holds
    // the filter, so a pin never outlives the filter it points to.
    STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
    STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

    HRESULT Active() override;
    HRESULT Inactive() override;
    // The pin's own pool whatever the input pin offers: its buffers are made as samples need
    // them, and one grows without the others being taken back from downstream.
    HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;
    HRESULT InitAllocator(IMemAllocator** allocator) override;
    // Sizes the pool: PoolCount buffers that start at kInitialBufferBytes.
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    // An empty buffer that holds `size` bytes (waits while all are in use): the smallest free
    // one that does, or one grown to it. VFW_E_BUFFER_OVERFLOW for a size no buffer takes.
    HRESULT GetBufferFor(long size, IMediaSample** sample);
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT Deliver(IMediaSample* sample) override;
    HRESULT DeliverEndOfStream() override;
    HRESULT DeliverBeginFlush() override;
    HRESULT DeliverEndFlush() override;

    // Marks a filled sample from the reader's flags and sends it.
    HRESULT DeliverSample(DWORD readerFlags, IMediaSample* sample, LONGLONG startTime);
    void SendAnyway();

    WORD StreamNumber() const { return m_streamNumber; }
    void SetStreamNumber(WORD streamNumber) { m_streamNumber = streamNumber; }
    const CMediaType& StreamType() const { return m_streamType; }
    HRESULT SetStreamMediaType(const AM_MEDIA_TYPE& type) { return m_streamType.Set(type); }
    bool IsAudio() const { return m_streamType.majortype == MEDIATYPE_Audio; }

    // What a buffer holds before a sample asks for more: a buffer that holds a sample never
    // shrinks, so the pool follows the largest samples the stream has had, not a bound on
    // what it could hold.
    static constexpr long kInitialBufferBytes = 1024;

protected:
    // The number of buffers of the stream's pool; `requested` is the input pin's.
    virtual long PoolCount(long requested) = 0;
    // Called with the queue a sample is about to enter.
    virtual void BeforeDeliver(COutputQueue*, IMediaSample*) {}
    // Fifteen seconds of video frames at the type's rate (25 when it has none), within the
    // pool's bounds.
    static long VideoBufferCount(const AM_MEDIA_TYPE& type);
    static long ClampCount(long value, long low, long high);

    CMediaType m_streamType;
    WORD m_streamNumber = 0;

private:
    const QueueShape m_queueShape;
    volatile BOOL m_firstSample = TRUE;
    COutputQueue* m_outputQueue = nullptr;
};
