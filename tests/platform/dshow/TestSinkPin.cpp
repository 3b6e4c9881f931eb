// Test sink pin: a recorder of what arrives, in order.
#include "tests/platform/dshow/TestSinkPin.h"

#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSinkFilter.h"

#include <cstring>

// Records incoming stream calls as SinkEvents and can imitate awkward renderers. Receive,
// EndOfStream, the flush calls and NewSegment append to one list, which Events copies out and
// CountOf scans, all under m_recordLock. Samples held for a test carry a reference until
// ReleaseHeld drops it on a flush, on Inactive or in the destructor. End of stream and flush are
// passed on to the filter, which deals with completion.
TestSinkPin::TestSinkPin(TestSinkFilter* pFilter, CCritSec* pLock, HRESULT* phr)
    : CBaseInputPin(L"Test sink pin", pFilter, pLock, phr, L"In")
{
}

TestSinkPin::~TestSinkPin()
{
    ReleaseHeld();
}

HRESULT TestSinkPin::CheckMediaType(const CMediaType* pmt)
{
    if (*pmt->Type() != MEDIATYPE_Audio || *pmt->Subtype() != MEDIASUBTYPE_PCM ||
        *pmt->FormatType() != FORMAT_WaveFormatEx || pmt->FormatLength() < sizeof(PCMWAVEFORMAT)) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // A channel count of 0 switches this check off.
    if (m_channels != 0 && dshowtest::Wave(*pmt)->nChannels != m_channels) {
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    return S_OK;
}

HRESULT TestSinkPin::GetMediaType(int, CMediaType*)
{
    return VFW_S_NO_MORE_ITEMS;
}

void TestSinkPin::Record(const SinkEvent& event)
{
    CAutoLock lock(&m_recordLock);
    m_events.push_back(event);
}

std::vector<SinkEvent> TestSinkPin::Events()
{
    CAutoLock lock(&m_recordLock);
    return m_events;
}

int TestSinkPin::CountOf(SinkEvent::Kind kind)
{
    CAutoLock lock(&m_recordLock);
    int count = 0;
    for (const SinkEvent& event : m_events) {
        count += event.kind == kind ? 1 : 0;
    }
    return count;
}

void TestSinkPin::ReleaseHeld()
{
    std::vector<IMediaSample*> held;
    {
        CAutoLock lock(&m_recordLock);
        // The list is emptied under the lock but released outside it, because a Release can hand
        // the buffer back to its allocator and wake a waiting thread.
        held.swap(m_held);
    }
    for (IMediaSample* sample : held) {
        sample->Release();
    }
}

STDMETHODIMP TestSinkPin::Receive(IMediaSample* pSample)
{
    const HRESULT hr = CBaseInputPin::Receive(pSample);
    // The base class answers S_FALSE during a flush and an error when streaming is not possible;
    // both are recorded as Dropped and returned to the sender.
    if (hr != S_OK) {
        Record(SinkEvent{SinkEvent::Dropped});
        return hr;
    }
    SinkEvent event{SinkEvent::Sample};
    event.timeValid = SUCCEEDED(pSample->GetTime(&event.start, &event.stop));
    event.discontinuity = pSample->IsDiscontinuity() == S_OK;
    event.length = pSample->GetActualDataLength();
    LONGLONG mediaStop = 0;
    if (pSample->GetMediaTime(&event.mediaStart, &mediaStop) != S_OK) {
        event.mediaStart = -1;
    }
    BYTE* data = nullptr;
    const WAVEFORMATEX* format = dshowtest::Wave(m_mt);
    if (SUCCEEDED(pSample->GetPointer(&data)) && format && event.length >= 2 &&
        format->wBitsPerSample == 16) {
        std::memcpy(&event.firstValue, data, sizeof(short));
        // Steps back one whole frame to reach channel 0 of the last one: 16 bytes of 16-bit stereo
        // put it at offset 12.
        std::memcpy(&event.lastValue, data + event.length - format->nBlockAlign, sizeof(short));
    }
    Record(event);
    {
        CAutoLock lock(&m_recordLock);
        // Holds the first m_holdCount samples after each release, not the latest ones. Once the
        // sender's pool is used up, it blocks waiting for a buffer.
        if (static_cast<int>(m_held.size()) < m_holdCount) {
            pSample->AddRef();
            m_held.push_back(pSample);
        }
    }
    if (m_delayMs) {
        Sleep(m_delayMs);
    }
    return S_OK;
}

STDMETHODIMP TestSinkPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK) {
        return hr;
    }
    Record(SinkEvent{SinkEvent::EndOfStream});
    // The event is recorded before the wait, so a test can see that end of stream arrived while
    // the call is still held.
    if (m_endOfStreamGate != nullptr) {
        WaitForSingleObject(m_endOfStreamGate, INFINITE);
    }
    static_cast<TestSinkFilter*>(m_pFilter)->OnEndOfStream();
    return S_OK;
}

STDMETHODIMP TestSinkPin::BeginFlush()
{
    // The base call comes first so that new samples are refused before the held ones go; otherwise
    // Receive could refill the list.
    CBaseInputPin::BeginFlush();
    Record(SinkEvent{SinkEvent::BeginFlush});
    ReleaseHeld();
    static_cast<TestSinkFilter*>(m_pFilter)->OnFlush();
    return S_OK;
}

STDMETHODIMP TestSinkPin::EndFlush()
{
    Record(SinkEvent{SinkEvent::EndFlush});
    return CBaseInputPin::EndFlush();
}

STDMETHODIMP TestSinkPin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
    SinkEvent event{SinkEvent::NewSegment};
    event.start = tStart;
    event.stop = tStop;
    Record(event);
    return CBaseInputPin::NewSegment(tStart, tStop, dRate);
}

STDMETHODIMP TestSinkPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* pProps)
{
    if (!pProps) {
        return E_POINTER;
    }
    // All three fields at zero mean that no requirements were set.
    if (m_requirements.cBuffers == 0 && m_requirements.cbBuffer == 0 &&
        m_requirements.cbAlign == 0) {
        return E_NOTIMPL;
    }
    *pProps = m_requirements;
    return S_OK;
}

STDMETHODIMP TestSinkPin::NotifyAllocator(IMemAllocator* pAllocator, BOOL bReadOnly)
{
    // Accepts only the allocator this pin already has, and fails if it has none yet.
    if (m_insistOwn && (!m_pAllocator || pAllocator != m_pAllocator)) {
        return E_FAIL;
    }
    return CBaseInputPin::NotifyAllocator(pAllocator, bReadOnly);
}

HRESULT TestSinkPin::Inactive()
{
    // A held sample would keep its buffer out of the allocator after the stop.
    ReleaseHeld();
    return CBaseInputPin::Inactive();
}
