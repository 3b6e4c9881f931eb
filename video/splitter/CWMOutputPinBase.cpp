// The splitters' common output pin: references, media type, output queue and sample marking.
#include "video/splitter/CWMOutputPinBase.h"

#include "platform/dshow/CBaseFilter.h"
#include "platform/dshow/CGrowingAllocator.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

#include <vfwmsgs.h>
#include <wmsdkidl.h>

#include <new>

// Carries a stream's samples from a splitter to the connected input pin. On connection,
// DecideAllocator makes a growing pool, sizes it and announces it downstream. Active then builds a
// fresh queue; from there GetBufferFor hands out a buffer, DeliverSample marks it and Deliver puts
// it on the queue, until Inactive takes the queue away. The calls that use m_outputQueue test it
// for null first, so they deliver nothing while the pin has no queue.
CWMOutputPinBase::CWMOutputPinBase(const wchar_t* objectName, CBaseFilter* ownerFilter,
                                   CCritSec* lock, const wchar_t* name, QueueShape queueShape)
    : CBaseOutputPin(objectName, ownerFilter, lock, nullptr, name), m_queueShape(queueShape)
{
}

CWMOutputPinBase::~CWMOutputPinBase()
{
    delete m_outputQueue;
}

STDMETHODIMP_(ULONG) CWMOutputPinBase::NonDelegatingAddRef()
{
    const LONG count = InterlockedIncrement(&m_cRef);
    // Count 1 is the filter's own reference, so the step from 1 to 2 takes a filter reference and
    // the step from 2 to 1 in NonDelegatingRelease gives it back; 2 to 3 changes nothing.
    if (count == 2) {
        m_pFilter->AddRef();  // somebody besides the filter holds the pin now
    }
    return static_cast<ULONG>(count);
}

STDMETHODIMP_(ULONG) CWMOutputPinBase::NonDelegatingRelease()
{
    // Read before the decrement: after it, a release on another thread may already have destroyed
    // this pin.
    CBaseFilter* filter = m_pFilter;
    const LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) {
        delete this;
    } else if (count == 1) {
        // Refcounting base: the pin's last outside reference was the filter's. This may
        // destroy the filter, which then releases this pin: no member use.
        filter->Release();
    }
    return static_cast<ULONG>(count);
}

long CWMOutputPinBase::ClampCount(long value, long low, long high)
{
    return value < low ? low : (value > high ? high : value);
}

long CWMOutputPinBase::VideoBufferCount(const AM_MEDIA_TYPE& type)
{
    double fps = DXVideoFunc::FrameRateOf(type);
    // Written as a negation so that a NaN rate falls back to 25 as well as zero and negative ones.
    if (!(fps > 0)) {
        fps = 25;
    }
    // 25 fps gives 375 buffers, 2 fps gives 30 and is raised to 32, 60 fps gives 900 and is cut to
    // 512. The inner limit of 100000 keeps the cast within the range of long for absurd rates.
    return ClampCount(static_cast<long>(fps * 15 > 100000 ? 100000 : fps * 15), 32, 512);
}

HRESULT CWMOutputPinBase::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator)
{
    if (pin == nullptr || allocator == nullptr) {
        return E_POINTER;
    }
    CComPtr<IMemAllocator> previous;
    // Attach takes over the reference that *allocator came with, without counting another, and
    // Release drops it. Each failure return below therefore leaves *allocator null.
    previous.Attach(*allocator);
    *allocator = nullptr;
    previous.Release();
    ALLOCATOR_PROPERTIES request = {};
    // The result is ignored because an input pin may have no requirements to give; the zeroed
    // request then stands and PoolCount is asked with 0.
    pin->GetAllocatorRequirements(&request);
    if (request.cbAlign == 0) {
        request.cbAlign = 1;
    }
    CComPtr<IMemAllocator> pool;
    HRESULT hr = InitAllocator(&pool);
    if (FAILED(hr)) {
        return hr;
    }
    hr = DecideBufferSize(pool, &request);
    if (FAILED(hr)) {
        return hr;
    }
    // FALSE tells the input pin that the samples are not read-only.
    hr = pin->NotifyAllocator(pool, FALSE);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"NotifyAllocator(%i)", static_cast<int>(m_streamNumber)));
        return hr;
    }
    *allocator = pool.Detach();
    return S_OK;
}

HRESULT CWMOutputPinBase::InitAllocator(IMemAllocator** allocator)
{
    if (allocator == nullptr) {
        return E_POINTER;
    }
    HRESULT hr = S_OK;
    auto* pool = new (std::nothrow) CGrowingAllocator(L"Splitter pin pool", nullptr, &hr);
    if (pool == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        delete pool;
        return hr;
    }
    // The query counts a reference for the caller, which owns the pool from here on.
    return pool->NonDelegatingQueryInterface(IID_IMemAllocator,
                                             reinterpret_cast<void**>(allocator));
}

HRESULT CWMOutputPinBase::DecideBufferSize(IMemAllocator* allocator,
                                           ALLOCATOR_PROPERTIES* request)
{
    // The input pin's alignment and prefix are kept. Its buffer size is overridden, and its count
    // is only what PoolCount starts from.
    ALLOCATOR_PROPERTIES wanted = *request;
    wanted.cbBuffer = kInitialBufferBytes;
    wanted.cBuffers = PoolCount(request->cBuffers);
    if (wanted.cbAlign <= 0) {
        wanted.cbAlign = 1;
    }
    ALLOCATOR_PROPERTIES actual = {};
    const HRESULT hr = allocator->SetProperties(&wanted, &actual);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"SetProperties");
        return hr;
    }
    LOG_INFO(FormatText(L"DecideBufferSize(%i): %i, %i bytes", static_cast<int>(m_streamNumber),
                        static_cast<int>(actual.cBuffers), static_cast<int>(actual.cbBuffer)));
    return S_OK;
}

HRESULT CWMOutputPinBase::GetBufferFor(long size, IMediaSample** sample)
{
    if (sample == nullptr) {
        return E_POINTER;
    }
    *sample = nullptr;
    if (m_pAllocator == nullptr) {
        return VFW_E_NO_ALLOCATOR;
    }
    // DecideAllocator agrees no pool but the pin's own.
    return static_cast<CGrowingAllocator*>(m_pAllocator.p)->GetBufferOfSize(sample, size, 0);
}

HRESULT CWMOutputPinBase::Active()
{
    // Reset ahead of the connection test, so the first sample after each activation keeps its
    // discontinuity flag, even on an audio pin.
    m_firstSample = TRUE;
    // An unconnected pin is no failure: the filter can run with a stream that nobody renders.
    if (!IsConnected()) {
        return S_OK;
    }
    HRESULT hr = CBaseOutputPin::Active();
    if (FAILED(hr)) {
        return hr;
    }
    delete m_outputQueue;
    // Nulled at once, so a failed construction below leaves no pointer to the deleted queue.
    m_outputQueue = nullptr;
    hr = S_OK;
    // The batch size is 1 and batches need not be exact, so a sample does not wait for others to
    // be sent with it.
    auto* made = new (std::nothrow)
        COutputQueue(GetConnected(), &hr, m_queueShape.autoThread, m_queueShape.queueAlways, 1,
                     FALSE, m_queueShape.listSize, THREAD_PRIORITY_NORMAL);
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        delete made;
        return hr;
    }
    m_outputQueue = made;
    return S_OK;
}

HRESULT CWMOutputPinBase::Inactive()
{
    // Decommitting the allocator first wakes a delivery waiting for a buffer.
    const HRESULT hr = CBaseOutputPin::Inactive();
    COutputQueue* queue = m_outputQueue;
    m_outputQueue = nullptr;
    delete queue;
    return hr;
}

HRESULT CWMOutputPinBase::CheckMediaType(const CMediaType* type)
{
    if (type == nullptr) {
        return E_POINTER;
    }
    // The whole type is compared, so one that differs merely in its format block is refused.
    return *type == m_streamType ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CWMOutputPinBase::GetMediaType(int position, CMediaType* type)
{
    if (position != 0) {
        return VFW_S_NO_MORE_ITEMS;
    }
    return type->Set(m_streamType);
}

HRESULT CWMOutputPinBase::Deliver(IMediaSample* sample)
{
    COutputQueue* queue = m_outputQueue;
    if (queue == nullptr) {
        // S_FALSE passes a FAILED test: without a queue the sample is dropped quietly, and no
        // reference has been added that would need undoing.
        return S_FALSE;
    }
    BeforeDeliver(queue, sample);
    sample->AddRef();  // the queue releases it after sending
    return queue->Receive(sample);
}

HRESULT CWMOutputPinBase::DeliverEndOfStream()
{
    if (m_outputQueue != nullptr) {
        // Sent through the queue, so it reaches the input pin after the samples already queued.
        m_outputQueue->EOS();
    }
    return S_OK;
}

HRESULT CWMOutputPinBase::DeliverBeginFlush()
{
    if (m_outputQueue != nullptr) {
        // Discards what is queued as well as telling the input pin; samples are taken again after
        // DeliverEndFlush.
        m_outputQueue->BeginFlush();
    }
    return S_OK;
}

HRESULT CWMOutputPinBase::DeliverEndFlush()
{
    if (m_outputQueue != nullptr) {
        m_outputQueue->EndFlush();
    }
    return S_OK;
}

HRESULT CWMOutputPinBase::DeliverSample(DWORD readerFlags, IMediaSample* sample,
                                        LONGLONG startTime)
{
    // Times are relative to the start, in units of 100 ns: a sample at -400000 lies 40 ms before
    // it and is decoded but not shown, one at 0 is shown. The marks here are only set, not
    // cleared, so the sample must arrive without them.
    if (startTime < 0) {
        sample->SetPreroll(TRUE);
    }
    if (readerFlags & WM_SF_CLEANPOINT) {
        sample->SetSyncPoint(TRUE);
    }
    if (m_firstSample) {
        m_firstSample = FALSE;
    } else if (IsAudio()) {
        // Later audio samples lose the plain discontinuity flag, but data loss still marks them:
        // flags holding both bits keep WM_SF_DATALOSS and pass the test below.
        readerFlags &= ~static_cast<DWORD>(WM_SF_DISCONTINUITY);
    }
    if (readerFlags & (WM_SF_DISCONTINUITY | WM_SF_DATALOSS)) {
        sample->SetDiscontinuity(TRUE);
    }
    const HRESULT hr = Deliver(sample);
    // Pushes out whatever the queue would hold back for a fuller batch; the result returned is
    // still Deliver's.
    SendAnyway();
    return hr;
}

void CWMOutputPinBase::SendAnyway()
{
    if (m_outputQueue != nullptr) {
        m_outputQueue->SendAnyway();
    }
}
