// One output pin of the network splitter per pushed stream: starts with small buffers that the
// filter grows when a sample does not fit, and queues the filled samples downstream (on a
// thread of its own when the input may block).
#pragma once

#include "video/splitter/CWMOutputPinBase.h"

class CWMNetSplitterFlt;

class CWMNetOutputPin : public CWMOutputPinBase {
public:
    CWMNetOutputPin(CCritSec* lock, CWMNetSplitterFlt* ownerFilter, const wchar_t* name);
    ~CWMNetOutputPin() override;

    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    // The pin's allocator with a reference, or VFW_E_NO_ALLOCATOR.
    HRESULT GetConnectionAllocator(IMemAllocator** out);

    // The buffer count for a stream type (video: 15 s of frames; audio: 75), within 32..512.
    static long BufferCount(const AM_MEDIA_TYPE& type, long requested);
    static constexpr long kInitialBufferBytes = 1024;
};
