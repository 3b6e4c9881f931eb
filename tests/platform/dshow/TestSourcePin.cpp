// Test source pin: pushes a PCM ramp (channel 0 = frame index, channel 1 its complement) with
// times relative to the seek position, on a CAMThread worker.
#include "tests/platform/dshow/TestSourcePin.h"

#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSourceFilter.h"

#include <cstring>

// Generates a fixed number of PCM buffers on a worker thread and offers seeking over them. Active
// starts the thread and sends kRun, ThreadProc hands that to Push, and Push fills and delivers
// buffers until the end, a failure or a new command. SetPositions stops the worker, moves
// m_firstBuffer and m_nextBuffer, then restarts it. Positions are whole buffers inside and 100 ns
// units outside, with BufferDuration converting between them. The worker advances m_nextBuffer
// without a lock, so other threads may change it only while the worker is idle or absent.
TestSourcePin::TestSourcePin(TestSourceFilter* pFilter, CCritSec* pLock, HRESULT* phr,
                             const CMediaType& type, LONG bufferBytes, int bufferCount,
                             int poolBuffers)
    : CBaseOutputPin(L"Test source pin", pFilter, pLock, phr, L"Out"), CAMThread(phr),
      m_type(type), m_bufferBytes(bufferBytes), m_bufferCount(bufferCount),
      m_poolBuffers(poolBuffers)
{
}

TestSourcePin::~TestSourcePin()
{
    Close();
}

STDMETHODIMP TestSourcePin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // Seeking is exposed on the output pin because downstream pass-through objects ask the
    // connected pin for it.
    if (riid == IID_IMediaSeeking) {
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    }
    return CBaseOutputPin::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP_(ULONG) TestSourcePin::NonDelegatingAddRef()
{
    // The base pin would forward the count to its filter; here the pin has its own and deletes
    // itself at zero.
    return static_cast<ULONG>(InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) TestSourcePin::NonDelegatingRelease()
{
    const LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT TestSourcePin::CheckMediaType(const CMediaType* pmt)
{
    return *pmt == m_type ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TestSourcePin::GetMediaType(int iPosition, CMediaType* pMediaType)
{
    if (iPosition < 0) {
        return E_INVALIDARG;
    }
    if (iPosition > 0) {
        return VFW_S_NO_MORE_ITEMS;
    }
    return pMediaType->Set(m_type);
}

HRESULT TestSourcePin::DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pProp)
{
    ALLOCATOR_PROPERTIES request = *pProp;
    // Takes the larger of the downstream wish and the pin's own need, for both count and size.
    request.cBuffers = request.cBuffers > m_poolBuffers ? request.cBuffers : m_poolBuffers;
    request.cbBuffer = request.cbBuffer > m_bufferBytes ? request.cbBuffer : m_bufferBytes;
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = pAlloc->SetProperties(&request, &actual);
    if (FAILED(hr)) {
        return hr;
    }
    return actual.cbBuffer < m_bufferBytes ? E_FAIL : S_OK;
}

REFERENCE_TIME TestSourcePin::BufferDuration() const
{
    const WAVEFORMATEX* format = dshowtest::Wave(m_type);
    // Widened to 64 bits before multiplying, since the product soon exceeds 32 bits. At 48000 Hz
    // 16-bit stereo, 1920 bytes last 1920 * 10000000 / 192000 = 100000 units, or 10 ms.
    return static_cast<REFERENCE_TIME>(m_bufferBytes) * 10000000 / format->nAvgBytesPerSec;
}

HRESULT TestSourcePin::Active()
{
    // The base class commits the allocator here, which has to happen before the worker asks for
    // buffers.
    HRESULT hr = CBaseOutputPin::Active();
    if (FAILED(hr)) {
        return hr;
    }
    {
        CAutoLock lock(&m_seekLock);
        // Each start from stopped begins again at the last seek target, not where the previous run
        // ended.
        m_nextBuffer = m_firstBuffer;
        m_newSegment = true;
    }
    if (!Create()) {
        return E_FAIL;
    }
    return static_cast<HRESULT>(CallWorker(kRun));
}

HRESULT TestSourcePin::Inactive()
{
    // Decommitting first fails a GetDeliveryBuffer the worker may be blocked in.
    const HRESULT hr = CBaseOutputPin::Inactive();
    // Without a thread nobody would reply and CallWorker would wait forever, for instance when
    // Active failed before creating it.
    if (ThreadExists()) {
        CallWorker(kExit);
        Close();
    }
    return hr;
}

DWORD TestSourcePin::ThreadProc()
{
    for (;;) {
        const DWORD command = GetRequest();
        // Replying before the work lets CallWorker(kRun) return while Push is still going. Since
        // requests are taken only here, a reply also proves that an earlier Push has returned;
        // kStop needs nothing more.
        Reply(S_OK);
        if (command == kExit) {
            return 0;
        }
        if (command == kRun) {
            Push();
        }
    }
}

HRESULT TestSourcePin::FillBuffer(IMediaSample* pSample, int index)
{
    BYTE* data = nullptr;
    HRESULT hr = pSample->GetPointer(&data);
    if (FAILED(hr)) {
        return hr;
    }
    const WAVEFORMATEX* format = dshowtest::Wave(m_type);
    const LONG frames = m_bufferBytes / format->nBlockAlign;
    // Frames are numbered from the start of the stream: with 1920-byte stereo buffers of 480
    // frames, index 3 covers frames 1440 to 1919, whatever the seek position.
    const LONGLONG firstFrame = static_cast<LONGLONG>(index) * frames;
    for (LONG f = 0; f < frames; ++f) {
        BYTE* frame = data + f * format->nBlockAlign;
        if (format->wBitsPerSample == 16) {
            const short value = dshowtest::SourceValue(firstFrame + f);
            std::memcpy(frame, &value, sizeof(value));
            if (format->nChannels > 1) {
                const short other = static_cast<short>(~value);
                std::memcpy(frame + 2, &other, sizeof(other));
            }
        } else {
            // Other sample sizes get the low byte of the frame number in each byte of the frame.
            std::memset(frame, static_cast<int>((firstFrame + f) & 0xFF), format->nBlockAlign);
        }
    }
    hr = pSample->SetActualDataLength(m_bufferBytes);
    if (FAILED(hr)) {
        return hr;
    }
    // Stream time restarts at zero after a seek, while media time stays absolute. With
    // m_firstBuffer 2 and 10 ms buffers, index 3 runs from 100000 to 200000, and its media time is
    // still 1440 to 1920.
    REFERENCE_TIME start = (index - m_firstBuffer) * BufferDuration();
    REFERENCE_TIME stop = start + BufferDuration();
    pSample->SetTime(&start, &stop);
    LONGLONG mediaStart = firstFrame;
    LONGLONG mediaStop = firstFrame + frames;
    pSample->SetMediaTime(&mediaStart, &mediaStop);
    pSample->SetSyncPoint(TRUE);
    // Only the first buffer after a start or seek breaks continuity.
    pSample->SetDiscontinuity(index == m_firstBuffer);
    return S_OK;
}

void TestSourcePin::Push()
{
    bool newSegment;
    {
        CAutoLock lock(&m_seekLock);
        // The flag is taken and cleared in one step, and the lock is dropped before calling
        // downstream.
        newSegment = m_newSegment;
        m_newSegment = false;
    }
    if (newSegment) {
        // Ten 10 ms buffers entered at buffer 2 announce the segment 200000 to 1000000.
        DeliverNewSegment(m_firstBuffer * BufferDuration(), m_bufferCount * BufferDuration(), 1.0);
    }
    // CheckRequest only peeks, so the command stays queued for ThreadProc to answer.
    while (!CheckRequest(nullptr)) {
        // A seek to the very end gives a segment followed directly by end of stream, with no
        // samples.
        if (m_nextBuffer >= m_bufferCount) {
            DeliverEndOfStream();
            return;
        }
        IMediaSample* sample = nullptr;
        // Fails once the allocator is decommitted, which is how a stop gets a blocked worker out.
        if (FAILED(GetDeliveryBuffer(&sample, nullptr, nullptr, 0))) {
            return;
        }
        HRESULT hr = FillBuffer(sample, m_nextBuffer);
        if (SUCCEEDED(hr)) {
            hr = Deliver(sample);
        }
        sample->Release();
        // Advances even when delivery failed, so a refused buffer is not sent again by a later
        // run.
        ++m_nextBuffer;
        // S_FALSE: downstream flushes or stops; wait for the next command.
        if (hr != S_OK) {
            return;
        }
    }
}

STDMETHODIMP TestSourcePin::GetCapabilities(DWORD* pCapabilities)
{
    if (!pCapabilities) {
        return E_POINTER;
    }
    *pCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards |
                     AM_SEEKING_CanSeekBackwards | AM_SEEKING_CanGetDuration |
                     AM_SEEKING_CanGetStopPos;
    return S_OK;
}

STDMETHODIMP TestSourcePin::CheckCapabilities(DWORD* pCapabilities)
{
    if (!pCapabilities) {
        return E_POINTER;
    }
    DWORD mine = 0;
    GetCapabilities(&mine);
    // S_FALSE reports that at least one of the asked capabilities is absent.
    return (*pCapabilities & ~mine) ? S_FALSE : S_OK;
}

STDMETHODIMP TestSourcePin::IsFormatSupported(const GUID* pFormat)
{
    if (!pFormat) {
        return E_POINTER;
    }
    return *pFormat == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

STDMETHODIMP TestSourcePin::QueryPreferredFormat(GUID* pFormat)
{
    if (!pFormat) {
        return E_POINTER;
    }
    *pFormat = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

STDMETHODIMP TestSourcePin::GetTimeFormat(GUID* pFormat)
{
    return QueryPreferredFormat(pFormat);
}

STDMETHODIMP TestSourcePin::IsUsingTimeFormat(const GUID* pFormat)
{
    return IsFormatSupported(pFormat);
}

STDMETHODIMP TestSourcePin::SetTimeFormat(const GUID* pFormat)
{
    if (!pFormat) {
        return E_POINTER;
    }
    return *pFormat == TIME_FORMAT_MEDIA_TIME ? S_OK : E_INVALIDARG;
}

STDMETHODIMP TestSourcePin::GetDuration(LONGLONG* pDuration)
{
    if (!pDuration) {
        return E_POINTER;
    }
    *pDuration = m_bufferCount * BufferDuration();
    return S_OK;
}

STDMETHODIMP TestSourcePin::GetStopPosition(LONGLONG* pStop)
{
    // The stop position is fixed at the end of the stream.
    return GetDuration(pStop);
}

STDMETHODIMP TestSourcePin::GetCurrentPosition(LONGLONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP TestSourcePin::ConvertTimeFormat(LONGLONG* pTarget, const GUID* pTargetFormat,
                                              LONGLONG Source, const GUID* pSourceFormat)
{
    if (!pTarget) {
        return E_POINTER;
    }
    // A null format stands for the current one, which is media time, so the value passes through
    // unchanged.
    if ((pTargetFormat && *pTargetFormat != TIME_FORMAT_MEDIA_TIME) ||
        (pSourceFormat && *pSourceFormat != TIME_FORMAT_MEDIA_TIME)) {
        return E_INVALIDARG;
    }
    *pTarget = Source;
    return S_OK;
}

STDMETHODIMP TestSourcePin::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags,
                                         LONGLONG* pStop, DWORD)
{
    const DWORD positioning = dwCurrentFlags & AM_SEEKING_PositioningBitsMask;
    // Nothing moves and no flush is sent when the current position is left alone.
    if (!pCurrent || positioning == AM_SEEKING_NoPositioning) {
        return S_OK;
    }
    REFERENCE_TIME target = *pCurrent;
    if (positioning == AM_SEEKING_RelativePositioning) {
        // Relative moves count from the last seek target, not from the buffer being delivered.
        target += m_firstBuffer * BufferDuration();
    }
    // Rounds down to a whole buffer and clamps: with 10 ms buffers, 250000 lands on buffer 2, and
    // a target past the end becomes m_bufferCount.
    int first = static_cast<int>(target / BufferDuration());
    first = first < 0 ? 0 : (first > m_bufferCount ? m_bufferCount : first);
    InterlockedIncrement(&m_seekCount);

    const bool running = ThreadExists();
    if (running) {
        // The order matters. The flush makes downstream refuse data so that Push can return, kStop
        // waits until it has, and only then does the flush end, so no old sample can follow it.
        DeliverBeginFlush();
        CallWorker(kStop);
        DeliverEndFlush();
    }
    {
        CAutoLock lock(&m_seekLock);
        m_firstBuffer = first;
        m_nextBuffer = first;
        m_newSegment = true;
    }
    if (dwCurrentFlags & AM_SEEKING_ReturnTime) {
        *pCurrent = first * BufferDuration();
    }
    if (pStop) {
        GetDuration(pStop);
    }
    if (running) {
        // If the pin was inactive, the new position simply waits for the next Active.
        CallWorker(kRun);
    }
    return S_OK;
}

STDMETHODIMP TestSourcePin::GetPositions(LONGLONG* pCurrent, LONGLONG* pStop)
{
    if (pCurrent) {
        *pCurrent = m_firstBuffer * BufferDuration();
    }
    if (pStop) {
        GetDuration(pStop);
    }
    return S_OK;
}

STDMETHODIMP TestSourcePin::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest)
{
    if (pEarliest) {
        *pEarliest = 0;
    }
    if (pLatest) {
        GetDuration(pLatest);
    }
    return S_OK;
}

STDMETHODIMP TestSourcePin::SetRate(double dRate)
{
    return dRate == 1.0 ? S_OK : E_INVALIDARG;
}

STDMETHODIMP TestSourcePin::GetRate(double* pdRate)
{
    if (!pdRate) {
        return E_POINTER;
    }
    *pdRate = 1.0;
    return S_OK;
}

STDMETHODIMP TestSourcePin::GetPreroll(LONGLONG* pllPreroll)
{
    if (!pllPreroll) {
        return E_POINTER;
    }
    *pllPreroll = 0;
    return S_OK;
}
