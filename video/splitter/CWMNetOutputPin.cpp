// The network splitter's output pin: how many buffers its stream's pool holds.
#include "video/splitter/CWMNetOutputPin.h"

#include "video/splitter/CWMNetSplitterFlt.h"

#include <uuids.h>

// Sizes the stream's buffer pool by its media type: a count worked out from the format for video,
// a fixed one for audio, and the requested one within limits for other types.
CWMNetOutputPin::CWMNetOutputPin(CCritSec* lock, CWMNetSplitterFlt* ownerFilter,
                                 const wchar_t* name)
    : CWMOutputPinBase(L"CWMNetOutputPin", ownerFilter, lock, name, {TRUE, FALSE, 1})
{
}

CWMNetOutputPin::~CWMNetOutputPin() = default;

long CWMNetOutputPin::BufferCount(const AM_MEDIA_TYPE& type, long requested)
{
    if (type.majortype == MEDIATYPE_Video) {
        return VideoBufferCount(type);
    }
    if (type.majortype == MEDIATYPE_Audio) {
        return 75;
    }
    // A request of 10 gives 32, one of 1000 gives 512.
    return ClampCount(requested, 32, 512);
}

long CWMNetOutputPin::PoolCount(long requested)
{
    return BufferCount(m_streamType, requested);
}
