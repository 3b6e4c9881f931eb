// One output pin of the network splitter per pushed stream: buffers made as the pushed samples
// need them (the shared pool of the splitters' pins), queued downstream on a thread of its
// own when the input may block.
#pragma once

#include "video/splitter/CWMOutputPinBase.h"

class CWMNetSplitterFlt;

class CWMNetOutputPin : public CWMOutputPinBase {
public:
    CWMNetOutputPin(CCritSec* lock, CWMNetSplitterFlt* ownerFilter, const wchar_t* name);
    ~CWMNetOutputPin() override;

    // The buffer count for a stream type (video: 15 s of frames; audio: 75), within 32..512.
    static long BufferCount(const AM_MEDIA_TYPE& type, long requested);

protected:
    long PoolCount(long requested) override;
};
