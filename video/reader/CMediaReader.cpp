// The streams of one presentation in its playback graph and the graph's events. An event
// handler never blocks on the reader lock while the wait is asked to stop, so the graph can be
// torn down (and a file reopened) by a thread that holds the lock.
#include "video/reader/CMediaReader.h"

#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/ReaderDisplay.h"
#include "video/graph/SourcePins.h"
#include "video/splitter/CWMFSplitterFlt.h"
#include "video/splitter/QvrGraphEvent.h"

#include <evcode.h>
#include <uuids.h>

#include <cmath>
#include <new>

namespace {

// Treats the block as a table of 256-character slots, so index 3 starts at character 768. Longer
// text is cut to 255 characters, which leaves room for the terminator.
void CopyText(BYTE* info, int index, const std::wstring& text)
{
    wchar_t* slot = reinterpret_cast<wchar_t*>(info) + index * 256;
    const size_t n = text.size() < 255 ? text.size() : 255;
    wmemcpy(slot, text.c_str(), n);
    slot[n] = L'\0';
}

// Copied bytewise because the offset need not be aligned for a double.
void PutDouble(BYTE* info, int offset, double value)
{
    memcpy(info + offset, &value, sizeof(value));
}

}  // namespace

CMediaReader::CMediaReader() = default;

CMediaReader::~CMediaReader()
{
    Close();
}

// Times are in 100 ns units, and a length of zero or less means up to the end. With start 0 and a
// duration of 10 s, length 0 gives 100000000, the end itself. A length of 50000000 stops at 5 s,
// and if that lies on another grid step than the end, the result is 49990000, one millisecond
// earlier.
LONGLONG CMediaReader::RangeStop(LONGLONG start, LONGLONG length, double duration)
{
    const LONGLONG end = SecondsToRefTime(duration);
    LONGLONG stop = length > 0 ? start + length : end;
    if (stop > end) {
        stop = end;
    }
    // The first test keeps the stop after the start: a range of one millisecond or less is not
    // shortened.
    if (start < stop - 10000 &&
        TimeGridSteps(RefTimeToSeconds(stop)) != TimeGridSteps(duration)) {
        stop -= 10000;
    }
    return stop;
}

// Uses the duration known at the time of the call, so the graph must be built first; a later
// change of the duration does not move the range.
void CMediaReader::SetRange(LONGLONG start, LONGLONG length)
{
    m_rangeStart = start;
    m_rangeStop = RangeStop(start, length, m_duration);
}

// Returns an empty text on success. A failure returns at once and leaves what was made so far in
// place until the next Close, which this method also runs first.
std::wstring CMediaReader::BuildGraph(const wchar_t* name, READER_CB_PARAMS* context,
                                      QVR_READ_CALLBACK read, QVR_SEEK_CALLBACK seek)
{
    Close();
    HRESULT hr = m_playback.Take();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"CoCreateInstance", hr, L"CLSID_FilterGraph");
    }
    std::wstring error;
    // The new filter holds one reference: the creator's.
    m_splitter.Attach(new (std::nothrow) CWMFSplitterFlt(name, context, m_logDetails, &error,
                                                         read, seek));
    if (m_splitter == nullptr) {
        return CALL_FAILURE(L"new", 14, L"CWMFSplitterFlt");
    }
    // A constructor cannot return a result, so the splitter hands its failure back through this
    // text.
    if (!error.empty()) {
        return error;
    }
    hr = m_playback.AddSource(m_splitter, L"WMFSplitter");
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IGraphBuilder::AddFilter", hr, L"WMFSplitter");
    }
    SourcePins pins;
    SourcePins::Failure failed;
    if (!pins.Sort(m_splitter, &failed)) {
        return CALL_FAILURE(failed.call, failed.code, failed.detail.c_str());
    }
    const std::wstring corrupt = FormatText(EngineString(197), name);
    if (pins.Outputs() == 0) {
        LOG_UNEXPECTED(L"Un.File: OUT=0");
        return corrupt;
    }
    for (int slot = 0; slot < 2; ++slot) {
        const SourcePins::Slot& video = pins.Video(slot);
        if (video.pin == nullptr) {
            continue;
        }
        const std::wstring text = m_videoStreams[slot].Init(video.pin, slot + 1, video.type);
        if (!text.empty()) {
            return text;
        }
        m_videoFormats[slot].SetMediaType(video.type);
        // The presentation's duration is that of its longest stream, sound included.
        if (m_videoStreams[slot].duration > m_duration) {
            m_duration = m_videoStreams[slot].duration;
        }
    }
    if (pins.Sound().pin != nullptr) {
        const std::wstring text =
            m_audioStream.Init(pins.Sound().pin, ReaderStream::kAudio, pins.Sound().type);
        if (!text.empty()) {
            return text;
        }
        m_audioFormat.SetMediaType(pins.Sound().type);
        if (m_audioStream.duration > m_duration) {
            m_duration = m_audioStream.duration;
        }
    }
    // Pins can exist without a video or sound among them, because the sort only traces other
    // kinds.
    if (pins.Videos() == 0 && pins.Sounds() == 0) {
        LOG_UNEXPECTED(L"Un.File: V=0, A=0");
        return corrupt;
    }
    const wchar_t* missing = L"";
    hr = m_playback.QueryControls(&missing);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"QueryInterface", hr, missing);
    }
    m_name = name;
    m_readCallback = read;
    m_seekCallback = seek;
    m_callbackContext = context;
    FillInfo();
    // Events start last, so a handler finds the streams, callbacks and information block already
    // filled in.
    return m_playback.StartEvents(*this);
}

// Streams are only ever shortened: with 60 seconds, a stream of 62 becomes 60 and one of 40 stays.
// The information block holds copies, so it has to be filled again.
void CMediaReader::TakeDurationFromData(double seconds)
{
    m_duration = seconds;
    for (ReaderStream* s : {&m_videoStreams[0], &m_videoStreams[1], &m_audioStream}) {
        if (s->pin != nullptr && s->duration > seconds) {
            s->duration = seconds;
        }
    }
    if (m_splitter != nullptr) {
        m_splitter->LimitDuration(SecondsToRefTime(seconds));
    }
    FillInfo();
}

// The presentation's duration stays as it was, even if this was the longest stream.
void CMediaReader::DropVideo(int slot)
{
    m_videoStreams[slot].Reset();
    m_videoFormats[slot].Clear();
    FillInfo();
}

void CMediaReader::DropAudio()
{
    m_audioStream.Reset();
    m_audioFormat.Clear();
    FillInfo();
}

// Text slots 0 to 2 belong to the sound, 3 to 5 to the camera and 6 to 8 to the screen. A stream
// without a pin writes empty texts, which clears what an earlier fill left there.
void CMediaReader::FillInfo()
{
    PutDouble(m_info, QVR_READER_INFO_AUDIO_DURATION, m_audioStream.duration);
    PutDouble(m_info, QVR_READER_INFO_CAMERA_DURATION, m_videoStreams[0].duration);
    PutDouble(m_info, QVR_READER_INFO_SCREEN_DURATION, m_videoStreams[1].duration);
    for (int slot = 0; slot < 2; ++slot) {
        const ReaderStream& s = m_videoStreams[slot];
        const bool shown = s.pin != nullptr;
        CopyText(m_info, 3 + slot * 3, shown ? DXVideoFunc::FourCcText(s.mediaType, FALSE) : L"");
        CopyText(m_info, 4 + slot * 3,
                 shown ? DXVideoFunc::VideoParamsText(s.mediaType, TRUE) : L"");
        CopyText(m_info, 5 + slot * 3,
                 shown ? DXVideoFunc::VideoParamsText(s.mediaType, FALSE) : L"");
    }
    const bool sound = m_audioStream.pin != nullptr;
    CopyText(m_info, 0, sound ? DXVideoFunc::AudioCodecName(m_audioStream.mediaType, FALSE) : L"");
    CopyText(m_info, 1, sound ? DXVideoFunc::AudioParamsText(m_audioStream.mediaType) : L"");
    CopyText(m_info, 2, sound ? DXVideoFunc::AudioParamsText(m_audioStream.mediaType) : L"");
}

// Also runs on a reader that holds nothing, from the destructor and at the start of every build.
// The order matters: display, events, stream pins, graph, and only then the splitter and the graph
// object.
void CMediaReader::Close()
{
    // Renderers go before the graph they sit in.
    if (ReaderDisplay* display = ReaderDisplay::Current()) {
        display->DetachReader(m_playback);
    }
    // Events end before the state below is cleared, so that no handler works on a reader half
    // taken down.
    m_playback.StopEvents();
    m_videoStreams[0].Reset();
    m_videoStreams[1].Reset();
    m_audioStream.Reset();
    m_playback.Shut();
    m_splitter.Release();
    m_playback.Release();
    memset(m_info, 0, sizeof(m_info));
    m_duration = 0;
    m_rangeStart = -1;
    m_rangeStop = -1;
    m_name.clear();
    {
        // Event handlers write this text under the same lock.
        ReaderLockHold hold(m_lock);
        m_lastError.clear();
    }
    m_callbackContext = nullptr;
}

IWMReader* CMediaReader::GetWMReader()
{
    return m_splitter != nullptr ? m_splitter->Reader() : nullptr;
}

// False for a reader with no streams at all, since a sound pin is required.
BOOL CMediaReader::IsAudioOnly()
{
    return m_audioStream.pin != nullptr && m_videoStreams[0].pin == nullptr &&
           m_videoStreams[1].pin == nullptr;
}

// On true the caller owns the lock and must unlock it. A plain blocking wait could deadlock with a
// thread that holds the lock while it waits for the events to end, hence the short waits between
// attempts.
bool CMediaReader::LockFromEventThread()
{
    for (;;) {
        if (m_lock.TryLock()) {
            return true;
        }
        if (m_playback.WaitForEventStop(2)) {
            return false;
        }
    }
}

// An error that arrives while the events are being stopped is dropped, neither stored nor
// reported.
void CMediaReader::ReportAsyncError(const std::wstring& text)
{
    if (!LockFromEventThread()) {
        return;
    }
    ReplaceErrorText(m_lastError, text, __FILE__, __LINE__);
    // The player is given a copy, so its text stays valid if m_lastError changes during the
    // callback. The lock is held throughout that call.
    const std::wstring copy = m_lastError;
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnAsyncError(1, copy.c_str());
    }
    m_lock.Unlock();
}

void CMediaReader::OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2)
{
    switch (code) {
    case EC_COMPLETE:
        LOG_INFO(L"MediaReader: EC_COMPLETE");
        break;
    case EC_USERABORT:
        LOG_INFO(L"MediaReader: EC_USERABORT");
        break;
    case QVR_ERROR_DS_EVENT: {
        if (!LockFromEventThread()) {
            return;
        }
        const wchar_t* text = reinterpret_cast<const wchar_t*>(param2);
        // The event's second parameter is a text pointer that may be null; the event's name then
        // serves as the text.
        m_lastError = text != nullptr ? text : L"QVR_ERROR_DS_EVENT";
        const std::wstring copy = m_lastError;
        QVRInstance* callback = GetEngineCallback();
        if (callback != nullptr) {
            callback->OnAsyncError(1, copy.c_str());
        }
        m_lock.Unlock();
        break;
    }
    case EC_ERRORABORT:
        // For this event the first parameter carries the HRESULT that stopped the graph.
        ReportAsyncError(CALL_FAILURE(L"MediaReader(EC_ERRORABORT)",
                                      static_cast<HRESULT>(param1), L""));
        break;
    default:
        break;
    }
}

void CMediaReader::OnEventLoopFailure(const std::wstring& text)
{
    ReportAsyncError(text);
}
