// What the file and network splitters' output pins share: the one media type of their stream,
// the output queue they deliver through (made anew each time the pin becomes active), the
// marking of a reader's sample, and the reference rule that keeps the filter alive while
// anybody besides the filter holds the pin.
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

protected:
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
