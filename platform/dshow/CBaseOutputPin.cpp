// Allocator negotiation and delivery helpers of output pins.
#include "platform/dshow/CBaseOutputPin.h"

#include "platform/dshow/CMemAllocator.h"

#include <new>
#include <utility>

#include <vfwmsgs.h>

// Connects to an input pin, agrees on an allocator with it and sends samples and stream
// notifications downstream. CheckConnect stores the peer's IMemInputPin, which CompleteConnect
// needs for DecideAllocator and Deliver uses for every sample. Active commits the agreed allocator
// so that GetDeliveryBuffer can hand out samples, and Inactive decommits it. End of stream,
// flushes and new segments go through the peer's IPin instead.
CBaseOutputPin::CBaseOutputPin(LPCTSTR pObjectName, CBaseFilter* pFilter, CCritSec* pLock,
                               HRESULT* phr, LPCWSTR pName)
    : CBasePin(pObjectName, pFilter, pLock, phr, pName, PINDIR_OUTPUT)
{
}

// Releasing the pointer alone would not decommit the pool, which others may still hold.
CBaseOutputPin::~CBaseOutputPin()
{
    if (m_pAllocator) {
        m_pAllocator->Decommit();
    }
}

HRESULT CBaseOutputPin::CheckConnect(IPin* pPin)
{
    HRESULT hr = CBasePin::CheckConnect(pPin);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IMemInputPin> input;
    hr = pPin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input));
    if (FAILED(hr) || !input) {
        return E_NOINTERFACE;
    }
    // Kept already at the checking stage, since CompleteConnect relies on it. BreakConnect drops
    // it again if the connection fails later.
    m_pInputPin = std::move(input);
    return S_OK;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*)
{
    return DecideAllocator(m_pInputPin, &m_pAllocator);
}

HRESULT CBaseOutputPin::BreakConnect()
{
    if (m_pAllocator) {
        // Stopped pins have decommitted already; this only matters for a failed connection.
        m_pAllocator->Decommit();
        m_pAllocator.Release();
    }
    m_pInputPin.Release();
    return S_OK;
}

// The fallback of DecideAllocator, used when the input pin's allocator is missing or not agreed
// on. On success the caller owns the reference in ppAlloc.
HRESULT CBaseOutputPin::InitAllocator(IMemAllocator** ppAlloc)
{
    HRESULT hr = S_OK;
    auto* allocator = new (std::nothrow) CMemAllocator(L"Output pin allocator", nullptr, &hr);
    if (!allocator) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        delete allocator;
        return hr;
    }
    return allocator->NonDelegatingQueryInterface(IID_IMemAllocator,
                                                  reinterpret_cast<void**>(ppAlloc));
}

// Tries the input pin's allocator first, then one of its own. Each must pass DecideBufferSize and
// be accepted by NotifyAllocator before it is returned. If both fail, the caller gets the error of
// the second attempt and a null allocator.
HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* pPin, IMemAllocator** ppAlloc)
{
    if (!pPin || !ppAlloc) {
        return E_POINTER;
    }
    // Whatever the caller held is given up: negotiation starts over.
    CComPtr<IMemAllocator> allocator;
    allocator.Attach(std::exchange(*ppAlloc, nullptr));
    allocator.Release();
    ALLOCATOR_PROPERTIES props{};
    // Requirements are optional; an input pin without them leaves the fields 0.
    pPin->GetAllocatorRequirements(&props);
    // An alignment of 0 means no wish and becomes 1, that is, any address; a request for 16 stays
    // 16.
    if (props.cbAlign == 0) {
        props.cbAlign = 1;
    }

    HRESULT hr = pPin->GetAllocator(&allocator);
    if (SUCCEEDED(hr) && allocator) {
        hr = DecideBufferSize(allocator, &props);
        if (SUCCEEDED(hr)) {
            hr = pPin->NotifyAllocator(allocator, FALSE);
            if (SUCCEEDED(hr)) {
                *ppAlloc = allocator.Detach();
                return S_OK;
            }
        }
    }
    // The allocator that was not agreed on is let go before the same variable receives the new
    // one.
    allocator.Release();

    hr = InitAllocator(&allocator);
    if (SUCCEEDED(hr)) {
        hr = DecideBufferSize(allocator, &props);
        if (SUCCEEDED(hr)) {
            hr = pPin->NotifyAllocator(allocator, FALSE);
            if (SUCCEEDED(hr)) {
                *ppAlloc = allocator.Detach();
                return S_OK;
            }
        }
    }
    return hr;
}

// Without a commit, GetBuffer would have no samples to give. A failure here reaches
// CBaseFilter::Pause, which then does not enter the paused state.
HRESULT CBaseOutputPin::Active()
{
    if (!m_pAllocator) {
        return VFW_E_NO_ALLOCATOR;
    }
    return m_pAllocator->Commit();
}

HRESULT CBaseOutputPin::Inactive()
{
    m_bRunTimeError = FALSE;
    if (!m_pAllocator) {
        return VFW_E_NO_ALLOCATOR;
    }
    // Decommitting wakes a streaming thread blocked in GetDeliveryBuffer, which then fails with
    // VFW_E_NOT_COMMITTED instead of waiting on a stopped filter.
    return m_pAllocator->Decommit();
}

// May block until a downstream holder returns a sample, unless the flags contain AM_GBF_NOWAIT.
// Avoid calling it with a lock held that returning a sample or stopping the filter needs.
HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** ppSample, REFERENCE_TIME* pStartTime,
                                          REFERENCE_TIME* pEndTime, DWORD dwFlags)
{
    if (!ppSample) {
        return E_POINTER;
    }
    if (!m_pAllocator) {
        *ppSample = nullptr;
        return E_NOINTERFACE;
    }
    return m_pAllocator->GetBuffer(ppSample, pStartTime, pEndTime, dwFlags);
}

// Receive runs on the calling thread, and its result is passed back unchanged. S_FALSE, as from a
// flushing input pin, is a success code but means the sample was not taken, so senders should test
// for S_OK.
HRESULT CBaseOutputPin::Deliver(IMediaSample* pSample)
{
    if (!m_pInputPin) {
        return VFW_E_NOT_CONNECTED;
    }
    return m_pInputPin->Receive(pSample);
}

// Like the flush and segment helpers below, calls the connected pin directly on this thread and
// returns its answer.
HRESULT CBaseOutputPin::DeliverEndOfStream()
{
    if (!m_Connected) {
        return VFW_E_NOT_CONNECTED;
    }
    return m_Connected->EndOfStream();
}

HRESULT CBaseOutputPin::DeliverBeginFlush()
{
    if (!m_Connected) {
        return VFW_E_NOT_CONNECTED;
    }
    return m_Connected->BeginFlush();
}

HRESULT CBaseOutputPin::DeliverEndFlush()
{
    if (!m_Connected) {
        return VFW_E_NOT_CONNECTED;
    }
    return m_Connected->EndFlush();
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop,
                                          double dRate)
{
    if (!m_Connected) {
        return VFW_E_NOT_CONNECTED;
    }
    return m_Connected->NewSegment(tStart, tStop, dRate);
}

// Stream notifications travel from output to input, so an output pin is never their proper
// receiver. This and the two flush methods below refuse them; the Deliver methods above are the
// sending side.
STDMETHODIMP CBaseOutputPin::EndOfStream()
{
    return E_UNEXPECTED;
}

STDMETHODIMP CBaseOutputPin::BeginFlush()
{
    return E_UNEXPECTED;
}

STDMETHODIMP CBaseOutputPin::EndFlush()
{
    return E_UNEXPECTED;
}
