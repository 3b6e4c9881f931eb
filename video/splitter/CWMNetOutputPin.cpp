// The network splitter's output pin: small first buffers, grown by the filter.
#include "video/splitter/CWMNetOutputPin.h"

#include "video/splitter/CWMNetSplitterFlt.h"
#include "video/EngineGlobals.h"
#include "video/EngineText.h"

#include <uuids.h>
#include <vfwmsgs.h>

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
    return ClampCount(requested, 32, 512);
}

HRESULT CWMNetOutputPin::DecideBufferSize(IMemAllocator* allocator,
                                          ALLOCATOR_PROPERTIES* request)
{
    // Small to begin with: the largest sample is not known before it arrives, and the filter
    // grows the buffers then.
    ALLOCATOR_PROPERTIES wanted = *request;
    wanted.cbBuffer = kInitialBufferBytes;
    wanted.cBuffers = BufferCount(m_streamType, request->cBuffers);
    if (wanted.cbAlign <= 0) {
        wanted.cbAlign = 1;
    }
    LOG_INFO(FormatText(L"DecideBufferSize(%i): %i, %i bytes", static_cast<int>(m_streamNumber),
                        static_cast<int>(wanted.cBuffers), static_cast<int>(wanted.cbBuffer)));
    ALLOCATOR_PROPERTIES actual = {};
    return allocator->SetProperties(&wanted, &actual);
}

HRESULT CWMNetOutputPin::GetConnectionAllocator(IMemAllocator** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = m_pAllocator;
    if (m_pAllocator == nullptr) {
        return VFW_E_NO_ALLOCATOR;
    }
    m_pAllocator->AddRef();
    return S_OK;
}
