// The file splitter: opening and stream selection, the reader's start, stop and close, the
// filter states, positions and rate, the end-of-stream rule and the reporting of asynchronous
// failures, and the reader's callbacks (status, samples, time, buffers).
#include "video/splitter/CWMFSplitterFlt.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CGrowingAllocator.h"
#include "video/splitter/CEncapsulateSample.h"
#include "video/splitter/CWMFOutputPin.h"
#include "video/splitter/CWMFileStream.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/QvrGraphEvent.h"
#include "video/splitter/ReaderCallbackRelay.h"
#include "video/splitter/WmReaderFactory.h"
#include "platform/base/TimeUnits.h"

#include <uuids.h>
#include <vfwmsgs.h>
#include <nserror.h>

#include <algorithm>
#include <cmath>
#include <new>

// A constructor cannot return a result, so the outcome of the open comes back through errorText,
// which must not be null: empty means the file is open with its pins made, anything else is the
// failure to show. The object exists either way, and after a failure it has no reader.
CWMFSplitterFlt::CWMFSplitterFlt(const wchar_t* name, READER_CB_PARAMS* context,
                                 BOOL logDetails, std::wstring* errorText,
                                 QVR_READ_CALLBACK readCallback, QVR_SEEK_CALLBACK seekCallback)
    : m_logDetails(logDetails), m_name(name ? name : L"")
{
    errorText->clear();
    // The new stream holds one reference: the creator's.
    m_fileStream.Attach(new (std::nothrow) CWMFileStream(this, m_name.c_str(), context, 0,
                                                         readCallback, seekCallback));
    if (m_fileStream == nullptr) {
        *errorText = L"E_OUTOFMEMORY";
        return;
    }
    *errorText = OpenFile();
    // OpenFile returns at the first failure without undoing its earlier steps. CloseReader drops
    // the half-opened reader, the relay and the stream here; pins already made stay until the
    // destructor.
    if (!errorText->empty()) {
        CloseReader();
    }
}

CWMFSplitterFlt::~CWMFSplitterFlt()
{
    // Normally the graph closed the reader when it removed the filter; a filter that never
    // joined one still must not leave the runtime's threads calling into freed memory.
    CloseReader();
    // CloseReader returns at once when there is no reader, for instance when creating one failed,
    // so the stream may still be held at this point.
    m_fileStream.Release();
    // The pins go after the reader is closed, because the reader's callbacks look them up by
    // stream number while it works.
    ReleasePins();
    m_seekCallers.clear();
}

STDMETHODIMP CWMFSplitterFlt::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // IWMReaderCallback derives from IWMStatusCallback, so one pointer answers both requests. The
    // casts here and below pick the right base of a class with several COM bases; a bare this
    // would hand out the wrong table of methods.
    if (iid == IID_IWMReaderCallback || iid == IID_IWMStatusCallback) {
        return GetInterface(static_cast<IWMReaderCallback*>(this), out);
    }
    if (iid == IID_IWMReaderCallbackAdvanced) {
        return GetInterface(static_cast<IWMReaderCallbackAdvanced*>(this), out);
    }
    return CBaseFilter::NonDelegatingQueryInterface(iid, out);
}

CWMFOutputPin* CWMFSplitterFlt::GetPinByIndex(int n)
{
    return static_cast<CWMFOutputPin*>(PinAt(n));
}

CWMFOutputPin* CWMFSplitterFlt::FindPinByStream(WORD stream)
{
    return static_cast<CWMFOutputPin*>(PinOfStream(stream));
}

// GetPinByIndex, FindPinByStream and CreatePin cast base pins to CWMFOutputPin without a check, so
// the pin made here must stay of that type. The pin shares the filter's lock, and a failed
// allocation gives null.
CWMOutputPinBase* CWMFSplitterFlt::NewPin(const wchar_t* name)
{
    return new (std::nothrow) CWMFOutputPin(&m_filterLock, this, name);
}

// Opens the stream and prepares the reader, returning an empty text on success or the description
// of the first failing call. OpenStream is asynchronous, but the method waits for its answer,
// because the profile and the header can be read only once the file is open. Each failure returns
// at once and leaves the cleaning up to the constructor.
std::wstring CWMFSplitterFlt::OpenFile()
{
    {
        // The error state starts afresh under its lock, since ReportAsyncError keeps the first
        // text it is given: one left from an earlier open would keep a new failure from reaching
        // the player.
        CAutoLock hold(&m_errorLock);
        m_lastErrorText.clear();
        m_endErrorPending = false;
        m_endErrorTaken = false;
    }
    m_duration = 0;
    m_audioBytePosition = 0;

    std::wstring bindError;
    HRESULT hr = WmReaderFactory::CreateReader(&m_reader, &bindError);
    if (!bindError.empty()) {
        return bindError;
    }
    if (FAILED(hr)) {
        return CALL_FAILURE(L"WMCreateReader", hr, L"");
    }
    if (m_reader == nullptr) {
        return CALL_FAILURE(L"WMCreateReader", E_OUTOFMEMORY, L"");
    }
    CComPtr<IWMReaderAdvanced2> advanced;
    if (FAILED(m_reader->QueryInterface(IID_IWMReaderAdvanced2,
                                        reinterpret_cast<void**>(&advanced.p))) ||
        advanced.p == nullptr) {
        return CALL_FAILURE(L"QueryInterface", E_NOINTERFACE, L"IWMReaderAdvanced2");
    }
    CComPtr<IWMHeaderInfo> header;
    if (FAILED(m_reader->QueryInterface(IID_IWMHeaderInfo, reinterpret_cast<void**>(&header.p))) ||
        header.p == nullptr) {
        return CALL_FAILURE(L"QueryInterface", E_NOINTERFACE, L"IID_IWMHeaderInfo");
    }

    // The reader is given the relay as its callback and not the filter itself, so that CloseReader
    // can cut the link while the reader still holds its reference. Attach takes over the creator's
    // reference without adding another.
    m_relay.Attach(new (std::nothrow) ReaderCallbackRelay(
        static_cast<IWMReaderCallback*>(this), static_cast<IWMReaderCallbackAdvanced*>(this)));
    if (m_relay == nullptr) {
        return CALL_FAILURE(L"OpenStream", E_OUTOFMEMORY, L"");
    }
    // The operation is marked before the call, because the answer comes on a reader thread and may
    // arrive before OpenStream returns. OnStatus ignores WMT_OPENED unless operation 1 is pending,
    // so marking it afterwards could lose the answer and leave the wait to time out.
    BeginPending(1);
    hr = advanced.p->OpenStream(m_fileStream, static_cast<IWMReaderCallback*>(m_relay.p),
                                nullptr);
    if (FAILED(hr)) {
        // A call refused at once brings no answer to wait for, so the mark is taken back and a
        // stray status cannot be taken for the result.
        CAutoLock hold(&m_asyncLock);
        m_pendingOperation = 0;
        return CALL_FAILURE(L"OpenStream", hr, L"");
    }
    hr = WaitPending();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"OpenStream", hr, L"Async");
    }

    // The reader accepts a choice of single streams only in manual mode, so this comes before the
    // loop that switches streams off.
    hr = advanced.p->SetManualStreamSelection(TRUE);
    if (hr == E_NOTIMPL) {
        LOG_UNEXPECTED_HR(hr, L"SetManualStreamSelection");  // every stream stays selected
    } else if (FAILED(hr)) {
        return CALL_FAILURE(L"SetManualStreamSelection", hr, L"");
    }

    CComPtr<IWMProfile> profile;
    if (FAILED(m_reader->QueryInterface(IID_IWMProfile, reinterpret_cast<void**>(&profile.p))) ||
        profile.p == nullptr) {
        return CALL_FAILURE(L"QueryInterface", E_NOINTERFACE, L"IID_IWMProfile");
    }
    DWORD count = 0;
    hr = profile.p->GetStreamCount(&count);
    if (FAILED(hr) || count == 0) {
        return CALL_FAILURE(L"GetStreamCount", E_INVALIDARG,
                            FormatText(L"%i", static_cast<int>(count)).c_str());
    }

    int videoAllowance = 2;
    int audioAllowance = 1;
    for (DWORD i = 0; i < count; ++i) {
        const std::wstring index = FormatText(L"%i", static_cast<int>(i));
        CComPtr<IWMStreamConfig> config;
        if (FAILED(profile.p->GetStream(i, &config.p)) || config.p == nullptr) {
            return CALL_FAILURE(L"IWMProfile::GetStream", E_INVALIDARG, index.c_str());
        }
        WORD number = 0;
        hr = config.p->GetStreamNumber(&number);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"IWMStreamConfig::GetStreamNumber", hr, index.c_str());
        }
        WMT_STREAM_SELECTION selection = WMT_ON;
        hr = advanced.p->GetStreamSelected(number, &selection);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"GetStreamSelected", hr,
                                FormatText(L"St=%i", static_cast<int>(number)).c_str());
        }
        // A stream the reader already reports as off gets no pin and uses up none of the
        // allowances.
        if (selection == WMT_OFF) {
            continue;
        }
        GUID major = GUID_NULL;
        hr = config.p->GetStreamType(&major);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"IWMStreamConfig::GetStreamType", hr, index.c_str());
        }
        const bool video = major == MEDIATYPE_Video;
        const bool audio = major == MEDIATYPE_Audio;
        if ((!video && !audio) || (video && videoAllowance <= 0) ||
            (audio && audioAllowance <= 0)) {
            WMT_STREAM_SELECTION off = WMT_OFF;
            hr = advanced.p->SetStreamsSelected(1, &number, &off);
            if (hr == E_NOTIMPL) {
                LOG_UNEXPECTED_HR(hr, L"SetStreamsSelected");
            } else if (FAILED(hr)) {
                return CALL_FAILURE(L"SetStreamsSelected", hr, L"");
            }
            if (!video && !audio) {
                if (m_logDetails) {
                    wchar_t guid[64];
                    DXVideoFunc::GuidText(major, guid);
                    LOG_INFO(FormatText(L"Un.WMStream[%i]: Majortype=%s", static_cast<int>(i),
                                        guid));
                }
                continue;
            }
        }
        if (video) {
            --videoAllowance;
        } else {
            --audioAllowance;
        }
        std::wstring text = CreatePin(config.p, number);
        if (!text.empty()) {
            return text;
        }
    }

    // With a clock provided by the application, the reader does not pace itself by real time. It
    // reads on as far as DeliverTime allows and then calls OnTime, which is what lets this filter
    // fill its queues ahead of the play and hold the reader at the stop position.
    hr = advanced.p->SetUserProvidedClock(TRUE);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"SetUserProvidedClock", hr, L"");
    }

    // Stream number zero asks for an attribute of the whole file. The length goes in as the room
    // available and comes back as the size written, so the check below accepts only a full 64-bit
    // value.
    WORD streamZero = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_QWORD;
    QWORD duration = 0;
    WORD length = sizeof(duration);
    hr = header.p->GetAttributeByName(&streamZero, L"Duration", &type,
                                      reinterpret_cast<BYTE*>(&duration), &length);
    if (SUCCEEDED(hr) && length == sizeof(duration)) {
        // Held inside the range every time sum is made in (a damaged header may claim more).
        m_duration = duration > static_cast<QWORD>(kLatestRefTime)
                         ? kLatestRefTime
                         : static_cast<LONGLONG>(duration);
    }
    // A file without a usable duration still opens: m_duration stays 0 and the fact only goes to
    // the log.
    if (m_duration <= 0) {
        LOG_UNEXPECTED(FormatText(L"Un.Duration: %g sec", RefTimeToSeconds(m_duration)));
    }

    // These two settings decide which callbacks serve a pin. The first makes the reader pass on
    // the compressed samples through OnStreamSample; the second makes it ask AllocateForStream for
    // the memory, so the data is read straight into the pin's own media samples. OnStreamSample
    // relies on both, as it unwraps the buffers given out there.
    for (size_t k = 0; k < m_pins.size(); ++k) {
        CWMFOutputPin* pin = GetPinByIndex(static_cast<int>(k));
        const WORD n = pin->StreamNumber();
        const std::wstring where = FormatText(L"[%i, %i]", static_cast<int>(k), n);
        hr = advanced.p->SetReceiveStreamSamples(n, TRUE);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"SetReceiveStreamSamples", hr, where.c_str());
        }
        hr = advanced.p->SetAllocateForStream(n, TRUE);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"SetAllocateForStream", hr, where.c_str());
        }
        DWORD maxSize = 0;
        hr = advanced.p->GetMaxStreamSampleSize(n, &maxSize);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"GetMaxStreamSampleSize", hr, FormatText(L"[%i]", n).c_str());
        }
        pin->SetMaxSampleSize(maxSize);
    }
    return std::wstring();
}

std::wstring CWMFSplitterFlt::CreatePin(IWMStreamConfig* config, WORD streamNumber)
{
    CWMOutputPinBase* made = nullptr;
    const std::wstring error = AddStreamPin(config, streamNumber, &made);
    if (!error.empty()) {
        return error;
    }
    auto* pin = static_cast<CWMFOutputPin*>(made);
    pin->SetStream(streamNumber, config);
    if (m_logDetails) {
        LOG_INFO(FormatText(L"OUT: WMFStream=[%i] IsAudio=%i", static_cast<int>(streamNumber),
                            pin->IsAudio() ? 1 : 0));
        LOG_INFO(DXVideoFunc::MediaTypeToText(pin->StreamType()));
    }
    return std::wstring();
}

// Marks the one asynchronous call under way: 1 for open, 2 for stop, 3 for close. A new mark
// overwrites the old one, so calls must not overlap. The event is reset under the same lock, so an
// answer to an earlier call cannot end the next wait.
void CWMFSplitterFlt::BeginPending(LONG operation)
{
    CAutoLock hold(&m_asyncLock);
    m_pendingOperation = operation;
    m_asyncDone.Reset();
}

// Waits for OnStatus to answer the marked operation and returns the result it stored. The caller
// must not hold m_asyncLock, as OnStatus needs it to store that answer.
HRESULT CWMFSplitterFlt::WaitPending()
{
    const BOOL done = m_asyncDone.Wait(QVR_RUNTIME_WAIT_MS);
    CAutoLock hold(&m_asyncLock);
    // Both conditions matter: an answer may arrive between the end of the wait and the taking of
    // the lock. OnStatus has then cleared the mark and stored a result, and that result is
    // returned instead of a timeout.
    if (!done && m_pendingOperation != 0) {
        m_pendingOperation = 0;  // a late answer is ignored
        return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    }
    return m_asyncResult;
}

// Turns the play rate into one for the reader. Forward rates below 10 read at 1, as the speeding
// up is done by the time stamps; backward rates are held within -10 to -1. So 4 gives 1, 12 gives
// 10, -0.5 gives -1, -4 stays -4 and -25 gives -10.
float CWMFSplitterFlt::ReaderRate(double rate)
{
    const float r = static_cast<float>(rate);
    if (r >= 10) {
        return 10;
    }
    if (r >= 0) {
        return 1;
    }
    if (r > -1) {
        return -1;
    }
    if (r >= -10) {
        return r;
    }
    return -10;
}

// Turns a file time into a stream time counted from the start position. A positive speed takes the
// place of the rate. With start 20,000,000, time 50,000,000 and rate 2 the stamp is 15,000,000.
// Backwards, start 50,000,000, time 10,000,000 and rate -4 give 10,000,000, so stamps still rise
// as the play moves back.
LONGLONG CWMFSplitterFlt::StampTime(LONGLONG time, LONGLONG start, double speed, double rate)
{
    double r = speed > 0 ? speed : rate;
    if (r == 0 || std::isnan(r)) {
        r = 1;  // never divide by zero, whatever reached the filter
    }
    return static_cast<LONGLONG>(static_cast<double>(time - start) / r);
}

// Starts at the current start position. The duration of 0 means up to the end of the file: the
// stop position is kept by the delivery limit and OnTime instead, so it can change during the
// play. Success here means only that the start was accepted; samples follow after WMT_STARTED.
void CWMFSplitterFlt::StartReader()
{
    LONGLONG start = 0;
    double rate = 1.0;
    GetPositions(&start, nullptr, &rate);
    const float readerRate = ReaderRate(rate);
    const HRESULT hr = m_reader != nullptr ? m_reader->Start(start, 0, readerRate, nullptr)
                                           : E_UNEXPECTED;
    m_readerRunning = SUCCEEDED(hr);
    if (FAILED(hr)) {
        const double shown = m_speed > 0 ? m_speed : readerRate;
        const std::wstring detail = FormatText(L"[%g sec, %g]", RefTimeToSeconds(start), shown);
        ReportAsyncError(L"IWMReader::Start", hr, detail);
    }
}

// Stops the reader and waits until it has confirmed. A failure carried by the answer was already
// reported by OnStatus, so only a timeout or a refused call is reported here. Reaching the end of
// the stream leaves m_readerRunning set, so a reader that ran to its end is still told to stop.
void CWMFSplitterFlt::StopReader()
{
    if (m_reader == nullptr || !m_readerRunning) {
        return;
    }
    m_readerRunning = FALSE;
    BeginPending(2);
    HRESULT hr = m_reader->Stop();
    if (SUCCEEDED(hr)) {
        hr = WaitPending();
        if (hr == HRESULT_FROM_WIN32(ERROR_TIMEOUT)) {
            ReportAsyncError(L"IWMReader::Stop", hr, std::wstring(L"Wait"));
        }
        return;
    }
    {
        CAutoLock hold(&m_asyncLock);
        m_pendingOperation = 0;
    }
    ReportAsyncError(L"IWMReader::Stop", hr, std::wstring());
}

// Closes the reader, waits for its answer and lets go of it even if that fails. Later calls find
// no reader and return, which lets the constructor, the leaving of the graph and the destructor
// all call it.
void CWMFSplitterFlt::CloseReader()
{
    if (m_reader == nullptr) {
        return;
    }
    BeginPending(3);
    const HRESULT hr = m_reader->Close();
    if (SUCCEEDED(hr)) {
        const HRESULT waited = WaitPending();
        if (FAILED(waited)) {
            LOG_UNEXPECTED_HR(waited, L"IWMReader::Close(Wait)");
        }
    } else {
        CAutoLock hold(&m_asyncLock);
        m_pendingOperation = 0;
    }
    // The reader lets its callback go on its own thread once it told the close: from here on
    // it reaches the relay alone, and the filter's end stays with its own holders.
    if (m_relay != nullptr) {
        m_relay->Detach();
        m_relay.Release();
    }
    // The stream is let go only after the close, since the reader reads from it until then.
    m_fileStream.Release();
    m_reader.Release();
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"IWMReader::Close");
    }
}

STDMETHODIMP CWMFSplitterFlt::Pause()
{
    m_streamClock.Pause();
    // Read before the base class changes the state: only the step from stopped to paused starts
    // the reader. A pause during the play leaves it working.
    const BOOL wasStopped = IsStopped();
    m_endOfStreamSent = FALSE;
    const HRESULT hr = CBaseFilter::Pause();
    if (FAILED(hr) && wasStopped) {
        // The pins activated before the failing one must not stay active in a stopped filter.
        CAutoLock hold(&m_filterLock);
        for (CWMOutputPinBase* pin : m_pins) {
            if (pin->IsConnected()) {
                pin->Inactive();
            }
        }
    } else if (SUCCEEDED(hr) && wasStopped) {
        // The reader starts only once the base class has activated the pins, because its first
        // request for a buffer needs a pin ready to give one.
        StartReader();
    }
    return hr;
}

STDMETHODIMP CWMFSplitterFlt::Run(REFERENCE_TIME tStart)
{
    const HRESULT hr = CBaseFilter::Run(tStart);
    if (SUCCEEDED(hr)) {
        m_streamClock.Run(m_pClock, tStart);
    }
    return hr;
}

// Stops from the source outwards: the buffer pools are closed, the reader is stopped, and the base
// class takes the pins down last, when the reader should no longer be delivering into them. A
// closed pool refuses buffers, and AllocateForStream passes that refusal on without reporting an
// error.
STDMETHODIMP CWMFSplitterFlt::Stop()
{
    m_streamClock.Stop();
    if (!IsStopped()) {
        // Free a runtime thread that waits for a buffer, so the stop cannot hang on it.
        for (CWMOutputPinBase* pin : m_pins) {
            if (pin->PeekAllocator() != nullptr) {
                pin->PeekAllocator()->Decommit();
            }
        }
        StopReader();
    }
    return CBaseFilter::Stop();
}

// A null graph means the filter is being removed. Closing here ends the reader's callbacks while
// the filter still exists, whoever holds the last reference. Joining a graph again does not reopen
// the file.
STDMETHODIMP CWMFSplitterFlt::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    const HRESULT hr = CBaseFilter::JoinFilterGraph(graph, name);
    if (graph == nullptr) {
        CloseReader();
    }
    return hr;
}

// Stops the delivery without changing the filter's state or positions. The flush begins first, so
// that a reader thread held up downstream comes free; otherwise StopReader could wait for a thread
// that cannot return. The flush ends after the stop, so that no old sample slips in behind it.
// Nothing here starts the reader again.
void CWMFSplitterFlt::HaltDelivery()
{
    if (IsStopped()) {
        return;
    }
    for (CWMOutputPinBase* pin : m_pins) {
        pin->DeliverBeginFlush();
        if (pin->PeekAllocator() != nullptr) {
            pin->PeekAllocator()->Decommit();
        }
    }
    StopReader();
    for (CWMOutputPinBase* pin : m_pins) {
        pin->DeliverEndFlush();
    }
}

// A positive speed replaces the rate in StampTime and ShownPosition; zero or less hands control
// back to the rate. The rate given to the reader does not depend on it.
void CWMFSplitterFlt::SetSpeed(double speed)
{
    m_speed = speed;
}

// The values are read under one lock, so a seek on another thread cannot mix an old start with a
// new stop. Callers pass null for what they do not need.
void CWMFSplitterFlt::GetPositions(LONGLONG* start, LONGLONG* stop, double* rate)
{
    CAutoLock hold(&m_positionLock);
    if (start != nullptr) {
        *start = m_startPosition;
    }
    if (stop != nullptr) {
        *stop = m_stopPosition;
    }
    if (rate != nullptr) {
        *rate = m_rate;
    }
}

// Undoes StampTime: the running time is scaled back and added to the start. With start 30,000,000,
// clock 20,000,000 and rate 1.5 the position is 60,000,000.
LONGLONG CWMFSplitterFlt::ShownPosition()
{
    const LONGLONG time = m_streamClock.Time();
    LONGLONG start = 0;
    LONGLONG stop = -1;
    double rate = 1.0;
    GetPositions(&start, &stop, &rate);
    const double speed = m_speed;
    double r = speed > 0 ? speed : rate;
    if (r == 0 || std::isnan(r)) {
        r = 1;
    }
    const LONGLONG position = start + static_cast<LONGLONG>(static_cast<double>(time) * r);
    // A stop of 50,000,000 would hold that example at 50,000,000. A negative stop means no limit,
    // and a stop before the start gives the start, so the shown position does not jump back behind
    // it.
    return stop >= 0 && position > stop ? std::max(start, stop) : position;
}

// One seek of the graph can arrive through several pins, and only the first may move the reader.
// If pins A and B both ask for 100 to 500, A's call does the work and B is merely noted. If A then
// asks for the same again, it is a new seek: the list starts over with A and the reader is
// restarted.
HRESULT CWMFSplitterFlt::SetPositions(CWMFOutputPin* caller, LONGLONG start, LONGLONG stop)
{
    {
        CAutoLock hold(&m_positionLock);
        if (start == m_startPosition && stop == m_stopPosition && !m_seekCallers.empty() &&
            std::find(m_seekCallers.begin(), m_seekCallers.end(), caller) ==
                m_seekCallers.end()) {
            m_seekCallers.push_back(caller);
            return S_OK;
        }
        m_seekCallers.assign(1, caller);
    }
    const bool restart = !IsStopped();
    if (restart) {
        for (CWMOutputPinBase* pin : m_pins) {
            pin->DeliverBeginFlush();
        }
        StopReader();
        // Cleared after the stop, so that a callback of the old run does not set it again. Left
        // set, it would make OnStreamSample refuse every sample after the seek.
        m_endOfStreamSent = FALSE;
        for (CWMOutputPinBase* pin : m_pins) {
            pin->DeliverEndFlush();
        }
    }
    {
        // The positions change only after the reader was stopped, because OnStreamSample counts
        // its stamps from m_startPosition: samples of the old run would otherwise be stamped
        // against the new start. The audio byte count begins again with the new segment.
        CAutoLock hold(&m_positionLock);
        m_startPosition = start;
        m_stopPosition = stop;
        m_audioBytePosition = 0;
    }
    m_streamClock.NewSegment();
    if (restart) {
        StartReader();
    }
    return S_OK;
}

// Zero, NaN and infinity are refused because the rate divides the time stamps; negative rates are
// accepted. A running reader is not restarted: new samples are stamped with the new rate, while
// the reader's own rate changes at the next StartReader.
HRESULT CWMFSplitterFlt::SetRate(double rate)
{
    if (rate == 0 || std::isnan(rate) || std::isinf(rate)) {
        return E_INVALIDARG;
    }
    CAutoLock hold(&m_positionLock);
    m_rate = rate;
    return S_OK;
}

// Needs neither a flush nor a restart, as OnTime reads the stop position afresh at each call.
HRESULT CWMFSplitterFlt::SetStopPosition(LONGLONG stop)
{
    CAutoLock hold(&m_positionLock);
    m_stopPosition = stop;
    return S_OK;
}

// The end can be reached through WMT_EOF, a reader error or the stop position, and more than one
// of these may occur in a run. The flag is set before the pins are told, so that OnStreamSample
// already refuses further samples; a pin that fails is logged and the others still get their end
// of stream.
HRESULT CWMFSplitterFlt::DeliverEndOfStreamOnce()
{
    if (m_endOfStreamSent) {
        return S_OK;
    }
    m_endOfStreamSent = TRUE;
    HRESULT hr = S_OK;
    for (size_t i = 0; i < m_pins.size(); ++i) {
        hr = m_pins[i]->DeliverEndOfStream();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"DeliverEndOfStream[%i]", static_cast<int>(i)));
        }
    }
    return hr;
}

// Writes each failure to the log but sends the player an event only for the first one, with its
// text. A failure deferred to the end of the play does not count as first: it is replaced.
void CWMFSplitterFlt::ReportAsyncError(const wchar_t* function, HRESULT code,
                                       const std::wstring& detail, std::source_location where)
{
    LogUnexpectedHr(where.file_name(), where.line(), code, std::wstring(function) + L": " + detail);
    const wchar_t* eventText = nullptr;
    // A read failure the stream reported already is the first error; what the reader makes
    // of it afterwards only goes to the log.
    if (m_fileStream != nullptr && !m_fileStream->ErrorText().empty()) {
        return;
    }
    {
        CAutoLock hold(&m_errorLock);
        // A deferred end error gives way to a failure that stops the play now.
        if (!m_lastErrorText.empty() && !m_endErrorPending) {
            return;  // the first error since the open is the one the player sees
        }
        m_endErrorPending = false;
        m_lastErrorText = FormatCallFailureAt(function, code, detail, where);
        // The event carries a pointer into m_lastErrorText and not a copy. It stays valid because,
        // once the pending mark is off, both reporting methods leave a text that is already there
        // alone; only a new open clears it.
        eventText = m_lastErrorText.c_str();
    }
    NotifyEvent(QVR_ERROR_DS_EVENT, code, reinterpret_cast<LONG_PTR>(eventText));
}

// Keeps a failure for the end of the play instead of sending an event. It yields to an error
// already reported, to an earlier deferred one and to one already taken, so the player hears of
// one cause only.
void CWMFSplitterFlt::DeferEndError(const wchar_t* function, HRESULT code,
                                    const std::wstring& detail, std::source_location where)
{
    LogUnexpectedHr(where.file_name(), where.line(), code, std::wstring(function) + L": " + detail);
    if (m_fileStream != nullptr && !m_fileStream->ErrorText().empty()) {
        return;
    }
    CAutoLock hold(&m_errorLock);
    if (m_endErrorTaken || (!m_lastErrorText.empty() && !m_endErrorPending)) {
        return;
    }
    if (!m_endErrorPending) {
        m_lastErrorText = FormatCallFailureAt(function, code, detail, where);
        m_endErrorPending = true;
    }
}

// Hands over the deferred error once; the next call gives an empty text. The text itself stays in
// m_lastErrorText, where LastErrorText can still read it and where it keeps later failures from
// raising another event.
std::wstring CWMFSplitterFlt::TakeEndError()
{
    CAutoLock hold(&m_errorLock);
    if (!m_endErrorPending) {
        return std::wstring();
    }
    m_endErrorPending = false;
    m_endErrorTaken = true;
    return m_lastErrorText;
}

std::wstring CWMFSplitterFlt::LastErrorText()
{
    CAutoLock hold(&m_errorLock);
    return m_lastErrorText;
}

// Allows the reader to read up to the given file time. E_NOINTERFACE is kept apart from the result
// of DeliverTime so that callers can name the step that failed.
HRESULT CWMFSplitterFlt::DeliverTimeToReader(LONGLONG limit)
{
    if (m_reader == nullptr) {
        return E_UNEXPECTED;
    }
    CComPtr<IWMReaderAdvanced2> advanced;
    if (FAILED(m_reader->QueryInterface(IID_IWMReaderAdvanced2,
                                        reinterpret_cast<void**>(&advanced.p))) ||
        advanced.p == nullptr) {
        return E_NOINTERFACE;
    }
    return advanced.p->DeliverTime(static_cast<QWORD>(limit));
}

// Receives the reader's answers on its own thread. An open, stop or close answer counts only if
// its number is the pending one; the result is then stored and the waiting thread woken. Late
// answers after a timeout fall through.
STDMETHODIMP CWMFSplitterFlt::OnStatus(WMT_STATUS status, HRESULT result, WMT_ATTR_DATATYPE,
                                       BYTE*, void*)
{
    CAutoLock hold(&m_asyncLock);
    switch (status) {
    case WMT_ERROR:
        if (FAILED(result)) {
            // The pins' queues still hold the samples before the failure: they play, then
            // the end of stream; the player hears of the failure when that end is reached, so
            // its text is kept before the end can be.
            if (!m_endOfStreamSent) {
                // Set only if the end was not yet sent: an error that follows a regular end does
                // not turn that end into a failure.
                m_endedByFailure = true;
            }
            DeferEndError(L"OnStatus", result, std::wstring(L"WMT_ERROR"));
            DeliverEndOfStreamOnce();
        }
        break;
    case WMT_OPENED:
        if (m_pendingOperation == 1) {
            m_pendingOperation = 0;
            m_asyncResult = result;
            if (FAILED(result)) {
                LOG_UNEXPECTED_HR(result, L"OnStatus: WMT_OPENED");
            }
            m_asyncDone.Set();
        }
        break;
    case WMT_EOF:
        if (m_logDetails) {
            LOG_INFO(L"WMT_EOF");
        }
        DeliverEndOfStreamOnce();
        break;
    case WMT_STARTED: {
        LONGLONG limit = kNoLimit;
        {
            // The position lock is taken inside m_asyncLock here, so code that holds the position
            // lock must not go on to take m_asyncLock. SetPositions therefore gives it up before
            // it stops the reader.
            CAutoLock position(&m_positionLock);
            m_deliveredEnd = m_startPosition;
            m_endedByFailure = false;
            // A stop at or after the start becomes the first limit: start 10 s and stop 30 s give
            // 30 s. A stop of -1, or one before the start, gives no limit.
            m_deliveryLimit = m_stopPosition >= m_startPosition ? m_stopPosition : kNoLimit;
            limit = m_deliveryLimit;
            if (m_logDetails) {
                LOG_INFO(FormatText(L"WMT_STARTED[Start=%g Delivery=%g sec]",
                                    RefTimeToSeconds(m_startPosition), RefTimeToSeconds(limit)));
            }
        }
        // With the clock provided by the filter, the reader waits for this first time before it
        // delivers samples.
        const HRESULT hr = DeliverTimeToReader(limit);
        if (hr == E_NOINTERFACE) {
            ReportAsyncError(L"QueryInterface", hr, std::wstring(L"WMT_STARTED"));
        } else if (FAILED(hr)) {
            ReportAsyncError(L"DeliverTime", hr, std::wstring(L"WMT_STARTED"));
        }
        break;
    }
    case WMT_STOPPED:
    case WMT_CLOSED: {
        const LONG operation = status == WMT_STOPPED ? 2 : 3;
        if (m_pendingOperation == operation) {
            m_pendingOperation = 0;
            m_asyncResult = result;
            if (FAILED(result)) {
                ReportAsyncError(L"OnStatus", result,
                             std::wstring(status == WMT_STOPPED ? L"WMT_STOPPED" : L"WMT_CLOSED"));
            }
            m_asyncDone.Set();
        }
        break;
    }
    case WMT_NEW_METADATA:
        if (m_logDetails) {
            LOG_INFO(L"WMT_NEW_METADATA");
        }
        break;
    default:
        break;
    }
    return S_OK;
}

// Takes no data: the pins are fed with compressed samples through OnStreamSample, and
// AllocateForOutput likewise offers no buffers.
STDMETHODIMP CWMFSplitterFlt::OnSample(DWORD, QWORD, QWORD, DWORD, INSSBuffer*, void*)
{
    return S_FALSE;
}

// Receives a filled buffer, finds its pin, stamps the media sample inside it and queues that
// sample on the pin. The data is not copied, as the reader wrote into the pin's own sample.
STDMETHODIMP CWMFSplitterFlt::OnStreamSample(WORD stream, QWORD time, QWORD duration,
                                             DWORD flags, INSSBuffer* sample, void*)
{
    if (m_endOfStreamSent) {
        return S_FALSE;
    }
    const std::wstring number = FormatText(L"%i", static_cast<int>(stream));
    CWMFOutputPin* pin = FindPinByStream(stream);
    if (pin == nullptr) {
        ReportAsyncError(L"OnStreamSample", E_INVALIDARG, number);
        return E_INVALIDARG;
    }
    if (sample == nullptr) {
        ReportAsyncError(L"OnStreamSample", E_POINTER, number);
        return E_POINTER;
    }
    // The buffer should be one that AllocateForStream gave out. Any other has no media sample
    // inside and is refused with E_NOINTERFACE.
    CEncapsulateSample* wrapper = CEncapsulateSample::FromBuffer(sample);
    IMediaSample* media = wrapper != nullptr ? wrapper->GetMediaSample() : nullptr;
    if (media == nullptr) {
        ReportAsyncError(L"OnStreamSample", E_NOINTERFACE, number);
        return E_NOINTERFACE;
    }
    LONGLONG start = 0;
    double rate = 1.0;
    GetPositions(&start, nullptr, &rate);
    const double speed = m_speed;
    const LONGLONG t = static_cast<LONGLONG>(time);
    LONGLONG t0 = StampTime(t, start, speed, rate);
    // The end is scaled from the file time and not by adding a scaled duration, so a sample that
    // begins where this one ends gets exactly the same boundary, without a gap from rounding.
    LONGLONG t1 = StampTime(t + static_cast<LONGLONG>(duration), start, speed, rate);
    HRESULT hr = media->SetTime(&t0, &t1);
    const std::wstring where = FormatText(L"[%g, %g, %i]", RefTimeToSeconds(t0),
                                          RefTimeToSeconds(t1), static_cast<int>(stream));
    if (FAILED(hr)) {
        ReportAsyncError(L"IMediaSample::SetTime", hr, where);
        return hr;
    }
    const GUID& major = pin->StreamType().majortype;
    if (major == MEDIATYPE_Audio) {
        DWORD length = 0;
        hr = sample->GetLength(&length);
        if (FAILED(hr)) {
            ReportAsyncError(L"IMediaSample::GetLength", hr, where);
            return hr;
        }
        // For sound the media time counts bytes since the last seek: two samples of 4096 bytes get
        // 0 to 4096 and 4096 to 8192. The count moves on only when the sample accepted its times.
        LONGLONG m0 = m_audioBytePosition;
        LONGLONG m1 = m0 + length;
        hr = media->SetMediaTime(&m0, &m1);
        if (FAILED(hr)) {
            ReportAsyncError(L"IMediaSample::SetMediaTime", hr,
                         FormatText(L"[%I64i, %I64i, %i]", m0, m1, static_cast<int>(stream)));
            return hr;
        }
        m_audioBytePosition = m1;
    } else if (major != MEDIATYPE_Video) {
        ReportAsyncError(L"OnStreamSample", E_FAIL,
                     FormatText(L"Unk.Stream: %i]", static_cast<int>(stream)));
        return E_FAIL;
    }
    if (pin->IsDataGap(flags)) {
        // The reader passed over damaged data of this stream: the play goes on after it.
        LOG_INFO(FormatText(L"Stream %i: data lost before %g sec", static_cast<int>(stream),
                            RefTimeToSeconds(t)));
    }
    hr = pin->DeliverSample(flags, media, t0);
    if (SUCCEEDED(hr)) {
        // Kept in file time, not in the scaled stamp time, and as the highest end over all
        // streams: after video up to 5.2 s, a sound sample ending at 5.0 s does not lower it.
        const LONGLONG end = t + static_cast<LONGLONG>(duration);
        // Only this callback's thread raises it; the reader reads it after the end of stream.
        if (end > m_deliveredEnd.load()) {
            m_deliveredEnd = end;
        }
    }
    return hr;
}

// Called when the reader has reached the time it was allowed. At the stop position the end of
// stream goes out and no new time is given, so the reader goes no further; otherwise it is let on.
STDMETHODIMP CWMFSplitterFlt::OnTime(QWORD currentTime, void*)
{
    LONGLONG limit = 0;
    LONGLONG stop = -1;
    {
        CAutoLock hold(&m_positionLock);
        limit = m_deliveryLimit;
        stop = m_stopPosition;
    }
    LOG_INFO(FormatText(L"WMV OnTime: [%g, %g] sec",
                        RefTimeToSeconds(static_cast<LONGLONG>(currentTime)),
                        RefTimeToSeconds(limit)));
    if (m_endOfStreamSent) {
        return S_FALSE;
    }
    if (stop >= 0 && static_cast<LONGLONG>(currentTime) >= stop) {
        LOG_INFO(FormatText(L"OnTime: EOS %g sec", RefTimeToSeconds(stop)));
        DeliverEndOfStreamOnce();
        return S_OK;
    }
    {
        CAutoLock hold(&m_positionLock);
        // A stop moved later during the play comes through here. With the limit at 30 s and the
        // stop now at 60 s, the reader is let on to 31 s, then second by second until OnTime sees
        // 60 s.
        m_deliveryLimit += kRefTimePerSecond;
        limit = m_deliveryLimit;
    }
    const HRESULT hr = DeliverTimeToReader(limit);
    if (hr == E_NOINTERFACE) {
        ReportAsyncError(L"QueryInterface", hr,
                     FormatText(L"IID_IWMReaderAdvanced2[%g sec]",
                                RefTimeToSeconds(static_cast<LONGLONG>(currentTime))));
    } else if (FAILED(hr)) {
        ReportAsyncError(L"DeliverTime", hr, FormatText(L"%g sec", RefTimeToSeconds(limit)));
    }
    return hr;
}

STDMETHODIMP CWMFSplitterFlt::OnStreamSelection(WORD, WORD*, WMT_STREAM_SELECTION*, void*)
{
    return S_OK;
}

STDMETHODIMP CWMFSplitterFlt::OnOutputPropsChanged(DWORD, WM_MEDIA_TYPE*, void*)
{
    return S_OK;
}

// Gives the reader one of the pin's media samples wrapped as an INSSBuffer. The call may wait for
// a free sample, which is why Stop and HaltDelivery close the pools before they wait for the
// reader.
STDMETHODIMP CWMFSplitterFlt::AllocateForStream(WORD stream, DWORD size, INSSBuffer** buffer,
                                                void*)
{
    if (buffer == nullptr) {
        return E_POINTER;
    }
    *buffer = nullptr;
    CWMFOutputPin* pin = FindPinByStream(stream);
    if (pin == nullptr) {
        ReportAsyncError(L"FinfOutPin", E_INVALIDARG, FormatText(L"%i", static_cast<int>(stream)));
        return E_INVALIDARG;
    }
    CComPtr<IMediaSample> media;
    // The size is compared while still unsigned, because a very large DWORD could turn negative in
    // the cast to long.
    HRESULT hr = size > static_cast<DWORD>(CGrowingAllocator::kMaxBufferBytes)
                     ? VFW_E_BUFFER_OVERFLOW
                     : pin->GetBufferFor(static_cast<long>(size), &media);
    if (hr == VFW_E_BUFFER_OVERFLOW || hr == E_OUTOFMEMORY) {
        ReportAsyncError(L"GetBufferFor", hr,
                         FormatText(L"%u, %i", static_cast<unsigned>(size),
                                    static_cast<int>(stream)));
        return hr;
    }
    if (FAILED(hr) || media == nullptr) {
        return FAILED(hr) ? hr : E_FAIL;  // stopping or flushing: refused without a report
    }
    // This pointer owns the wrapper until Detach passes the reference to the reader, so each early
    // return below frees the wrapper and, through it, gives the sample back.
    CComPtr<CEncapsulateSample> wrapper;  // the creator's reference
    wrapper.Attach(new (std::nothrow) CEncapsulateSample(media));
    media.Release();  // the wrapper holds its own reference
    if (wrapper == nullptr) {
        ReportAsyncError(L"new", E_OUTOFMEMORY,
                     FormatText(L"CEncapsulateSample [%i]", static_cast<int>(stream)));
        return E_OUTOFMEMORY;
    }
    hr = wrapper->SetLength(size);
    if (FAILED(hr)) {
        ReportAsyncError(L"INSSBuffer::SetLength", hr, FormatText(L"Len=%i", static_cast<int>(size)));
        return hr;  // a refused buffer is never handed over
    }
    *buffer = wrapper.Detach();
    return S_OK;
}

STDMETHODIMP CWMFSplitterFlt::AllocateForOutput(DWORD, DWORD, INSSBuffer**, void*)
{
    return E_NOTIMPL;
}
