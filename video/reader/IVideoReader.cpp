// The presentation reader: opening, information, read range, frame search, playback control,
// the audio chain with volume and speed, the position timer and the end of playback.
#include "video/reader/IVideoReader.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/base/DeclaredDuration.h"
#include "platform/base/PositionPace.h"
#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "platform/framework/window/CWaitCursor.h"
#include "platform/wmvcore/asf/AsfHeader.h"
#include "video/DXVideoFunc.h"
#include "video/EngineGlobals.h"
#include "video/EngineText.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/audio/CSoundSpeedFlt.h"
#include "video/graph/CWmaDecoderFlt.h"
#include "video/reader/KeyScanner.h"
#include "video/reader/ReaderDisplay.h"
#include "video/reader/VideoDecoderTrial.h"
#include "video/splitter/CWMFSplitterFlt.h"
#include "video/splitter/QvrGraphEvent.h"

#include <audevcod.h>
#include <evcode.h>
#include <nserror.h>

#include <algorithm>
#include <uuids.h>
#include <vector>

namespace {

// The reader whose position every tick of any reader's timer reports (UI thread only).
IVideoReader* g_timedReader = nullptr;
// The reader whose stopped picture is due (UI thread only).
IVideoReader* g_stoppedPictureReader = nullptr;

// A one-shot timer of a reader and the global naming the reader it is due for.
void CancelReaderTimer(IVideoReader* reader, UINT_PTR* timer, IVideoReader** due)
{
    if (*timer != 0) {
        KillTimer(nullptr, *timer);
        *timer = 0;
    }
    if (*due == reader) {
        *due = nullptr;
    }
}

void ScheduleReaderTimer(IVideoReader* reader, UINT_PTR* timer, IVideoReader** due,
                         TIMERPROC proc)
{
    CancelReaderTimer(reader, timer, due);
    *timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, proc);
    if (*timer != 0) {
        *due = reader;
    }
}

}  // namespace

IVideoReader::IVideoReader()
{
    m_logDetails = TRUE;
}

IVideoReader::~IVideoReader()
{
    StopPositionTimer();
    CancelStoppedPicture();
    if (ReaderDisplay* display = ReaderDisplay::Current()) {
        display->DetachReader(this);
    }
    // The device watch stays until the graph is gone: the sound device's own client may be
    // handed buffers until then.
    m_playback.Sound().ReleaseChain();
    Close();
}

LONGLONG IVideoReader::Grid5ms(double seconds)
{
    return GridSteps(seconds, 0.005);
}

const wchar_t* IVideoReader::Fail(const wchar_t* function, HRESULT code,
                                  const std::wstring& detail, std::source_location where)
{
    const std::wstring text = FormatCallFailureAt(function, code, detail, where);
    ReaderLockHold hold(m_lock);
    ReplaceErrorText(m_lastError, text, where.file_name(), where.line());
    m_returnText = m_lastError;  // a copy: an event handler may replace the stored text
    return m_returnText.c_str();
}

const wchar_t* IVideoReader::Store(const std::wstring& text)
{
    ReaderLockHold hold(m_lock);
    m_lastError = text;
    m_returnText = text;
    return m_returnText.empty() ? nullptr : m_returnText.c_str();
}

const wchar_t* IVideoReader::Open(BOOL noClock, const wchar_t* name, QVR_READ_CALLBACK read,
                                  QVR_SEEK_CALLBACK seek, void* mainContext, void* scanContext,
                                  void* attributes)
{
    ReaderLockHold hold(m_lock);
    READER_CB_PARAMS* context = static_cast<READER_CB_PARAMS*>(mainContext);
    HRESULT result = E_FAIL;
    seek(0, FILE_BEGIN, context, &result);
    if (FAILED(result)) {
        return Fail(L"Seek", result, L"");
    }
    BYTE head[8] = {};
    result = E_FAIL;
    const DWORD got = read(head, sizeof(head), context, &result);
    if (FAILED(result)) {
        return Fail(L"Read", result, L"");
    }
    const DWORD first = got >= 4 ? static_cast<DWORD>(head[0] | (head[1] << 8) |
                                                      (head[2] << 16) | (head[3] << 24))
                                 : 0;
    if (first != 0x75B22630) {
        return Store(FormatText(EngineString(197), name));
    }
    const std::wstring error = BuildGraph(name, context, read, seek);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
        return Store(FormatText(EngineString(197), name));
    }
    m_playback.Sound().Reset();
    for (int slot = 0; slot < 2; ++slot) {
        m_videoDropped[slot] = 0;
        m_videoDropTold[slot] = false;
    }
    m_soundDropped = 0;
    m_soundDropTold = false;
    m_mainContext = context;
    m_scanContext = static_cast<READER_CB_PARAMS*>(scanContext);
    if (noClock) {
        const wchar_t* failed = L"";
        const HRESULT hr = m_playback.ChooseNoClock(&failed);
        if (FAILED(hr)) {
            return Fail(failed, hr,
                        wcscmp(failed, L"QueryInterface") == 0 ? L"IID_IMediaFilter" : L"");
        }
    } else {
        NoteDamagedStreams();
        LeaveOutDamagedVideos();
        ComputeFinalFrameTimes();
        if (MainStream() == 0 && m_audioStream.pin == nullptr) {
            // No packet of any stream can be read: one sentence, not one per stream.
            LOG_INFO(L"No stream holds a sample that can be read");
            return Store(FormatText(EngineString(226), name));
        }
    }
    if (attributes != nullptr) {
        if (GetWMReader() == nullptr) {
            return Fail(L"GetWMReader", E_POINTER, L"");
        }
        CComPtr<IWMHeaderInfo3> header;
        const HRESULT hr = GetWMReader()->QueryInterface(IID_IWMHeaderInfo3,
                                                         reinterpret_cast<void**>(&header));
        if (FAILED(hr) || header == nullptr) {
            return Fail(L"QueryInterface", E_NOINTERFACE, L"IID_IWMHeaderInfo3");
        }
        GetWMMetadata(static_cast<WM_METADATA*>(attributes), header);
    }
    return nullptr;
}

WORD IVideoReader::MainStream() const
{
    if (m_videoStreams[0].pin != nullptr) {
        return m_videoStreams[0].streamNumber;
    }
    return m_videoStreams[1].pin != nullptr ? m_videoStreams[1].streamNumber : 0;
}

void IVideoReader::LeaveOutDamagedVideos()
{
    // The text that tells why a video cannot show; 0 when it can.
    int why[2] = {};
    for (int slot = 0; slot < 2; ++slot) {
        const ReaderStream& s = m_videoStreams[slot];
        if (s.pin == nullptr) {
            continue;
        }
        if (DXVideoFunc::PictureSizeDamaged(s.mediaType)) {
            why[slot] = 221;
        } else if (VideoDecoderTrial::RefusedByEveryDecoder(s.mediaType)) {
            why[slot] = 223;
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        const int other = 1 - slot;
        const bool more = (m_videoStreams[other].pin != nullptr && why[other] == 0) ||
                          m_audioStream.pin != nullptr;
        if (why[slot] != 0 && more) {
            LOG_INFO(FormatText(L"Video stream %i has a damaged format",
                                static_cast<int>(m_videoStreams[slot].streamNumber)));
            DropVideo(slot);
            m_videoDropped[slot] = why[slot];
        }
    }
}

void IVideoReader::NoteDamagedStreams()
{
    IWMReader* wm = GetWMReader();
    CComPtr<IWMHeaderInfo> header;
    if (wm == nullptr ||
        FAILED(wm->QueryInterface(IID_IWMHeaderInfo, reinterpret_cast<void**>(&header)))) {
        return;
    }
    const wchar_t* name = reinterpret_cast<const wchar_t*>(orvane::asf::kDamagedStreamsAttribute);
    WORD stream = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_BINARY;
    WORD length = 0;
    if (FAILED(header->GetAttributeByName(&stream, name, &type, nullptr, &length)) ||
        type != WMT_TYPE_BINARY || length < 4) {
        return;
    }
    std::vector<BYTE> value(length);
    if (FAILED(header->GetAttributeByName(&stream, name, &type, value.data(), &length))) {
        return;
    }
    for (size_t at = 0; at + 4 <= value.size() && at + 4 <= length; at += 4) {
        const WORD number = static_cast<WORD>(value[at] | value[at + 1] << 8);
        const auto kind = static_cast<orvane::asf::AsfStreamKind>(value[at + 2] | value[at + 3] << 8);
        LOG_INFO(FormatText(L"Stream %i left out: its format is damaged",
                            static_cast<int>(number)));
        if (kind == orvane::asf::AsfStreamKind::kVideo) {
            // The video is the one of the slot the videos that are whole left free.
            const bool camera = m_videoStreams[0].pin != nullptr;
            const bool screen = m_videoStreams[1].pin != nullptr;
            if (camera && screen) {
                continue;
            }
            const int slot = camera ? 1 : (screen ? 0 : VideoSlot(number, true));
            if (m_videoDropped[slot] == 0) {
                m_videoDropped[slot] = 222;
            }
        } else if (kind == orvane::asf::AsfStreamKind::kAudio && m_audioStream.pin == nullptr) {
            m_soundDropped = 224;
        }
    }
}

void IVideoReader::ComputeFinalFrameTimes()
{
    m_finalFrameTime = -1;
    m_previousFrameTime = -1;
    KeyScanner scanner;
    std::wstring error = scanner.Open(m_name.c_str(), m_scanContext != nullptr ? m_scanContext
                                                                               : m_mainContext,
                                      m_readCallback, m_seekCallback);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
        return;
    }
    // From the end the header gives; the scanner's reads follow the samples the file holds,
    // however far beyond them that end lies.
    const LONGLONG end = SecondsToRefTime(m_duration) + 1;
    LONGLONG last[2] = {-1, -1};
    for (int slot = 0; slot < 2; ++slot) {
        if (m_videoStreams[slot].pin == nullptr) {
            continue;
        }
        error = scanner.PrevFrame(&last[slot], m_videoStreams[slot].streamNumber, 0, end, FALSE);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
            return;
        }
        if (last[slot] < 0 && FileCutShort()) {
            // The cut took its packets: the play's "ends early" says so, no second word.
            LOG_INFO(FormatText(L"Video stream %i holds no samples before the cut",
                                static_cast<int>(m_videoStreams[slot].streamNumber)));
        } else if (last[slot] < 0) {
            // No packet carries the stream's number (a damaged header): it would only show a
            // black pane. It goes, and the player is told at the play.
            LOG_INFO(FormatText(L"Video stream %i holds no samples",
                                static_cast<int>(m_videoStreams[slot].streamNumber)));
            DropVideo(slot);
            m_videoDropped[slot] = 218;
        }
    }
    if (m_audioStream.pin != nullptr) {
        LONGLONG sound = -1;
        error = scanner.PrevFrame(&sound, m_audioStream.streamNumber, 0, end, FALSE);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
            return;
        }
        if (sound < 0 && !FileCutShort()) {
            // No packet carries the sound's number: the pictures play in silence, and the
            // player is told at the play, with no rate given for a sound that is not there.
            LOG_INFO(FormatText(L"Sound stream %i holds no samples",
                                static_cast<int>(m_audioStream.streamNumber)));
            DropAudio();
            m_soundDropped = 225;
        }
    }
    JudgeDeclaredDuration(scanner, std::max(last[0], last[1]));
    if (m_videoStreams[0].pin == nullptr && m_videoStreams[1].pin == nullptr) {
        return;
    }
    const int mainSlot = m_videoStreams[0].pin != nullptr ? 0 : 1;
    const WORD main = m_videoStreams[mainSlot].streamNumber;
    const LONGLONG m1 = last[mainSlot];
    LONGLONG m2 = -1;
    error = scanner.PrevFrame(&m2, main, 0, m1, FALSE);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
        return;
    }
    LONGLONG final = m1;
    LONGLONG previous = m2;
    if (m_videoStreams[0].pin != nullptr && m_videoStreams[1].pin != nullptr) {
        const WORD screen = m_videoStreams[1].streamNumber;
        const LONGLONG s1 = last[1];
        // The later of the two last pictures: at it each video shows its own last one (a
        // video that ended before the position still gives its last picture), as playing to
        // the end does. The earlier one would show the other video short of its end.
        final = m1 > s1 ? m1 : s1;
        LONGLONG s2 = -1;
        error = scanner.PrevFrame(&s2, screen, 0, s1, FALSE);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
            m_previousFrameTime = m2;
            return;
        }
        previous = m2 > s2 ? m2 : s2;
    }
    m_finalFrameTime = final < 0 ? 0 : final;
    m_previousFrameTime = previous < 0 ? 0 : previous;
}

void IVideoReader::JudgeDeclaredDuration(KeyScanner& scanner, LONGLONG lastPicture)
{
    // The scanner's reads follow the samples back from the declared end, however far beyond
    // them it lies.
    const LONGLONG declaredEnd = SecondsToRefTime(m_duration) + 1;
    // One stream's last sample first (the data lasts at least that long): for a sound header
    // that alone rules it out.
    LONGLONG last = lastPicture;
    if (last < 0 && m_audioStream.pin != nullptr &&
        !scanner.PrevFrame(&last, m_audioStream.streamNumber, 0, declaredEnd, FALSE).empty()) {
        return;
    }
    if (last < 0 || !DeclaredDurationAbsurd(m_duration, RefTimeToSeconds(last), false)) {
        return;
    }
    LONGLONG dataEnd = -1;
    for (const ReaderStream* s : {&m_videoStreams[0], &m_videoStreams[1], &m_audioStream}) {
        if (s->pin == nullptr) {
            continue;
        }
        LONGLONG end = -1;
        const std::wstring error = scanner.LastSampleEnd(&end, s->streamNumber, declaredEnd);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
            return;
        }
        dataEnd = std::max(dataEnd, end);
    }
    const double inData = RefTimeToSeconds(dataEnd);
    if (dataEnd <= 0 || !DeclaredDurationAbsurd(m_duration, inData, FileCutShort())) {
        return;
    }
    LOG_INFO(FormatText(L"Duration: %g sec declared, %g sec in the data", m_duration, inData));
    TakeDurationFromData(inData);
}

bool IVideoReader::FileCutShort()
{
    IWMReader* wm = GetWMReader();
    CComPtr<IWMHeaderInfo> header;
    if (wm == nullptr ||
        FAILED(wm->QueryInterface(IID_IWMHeaderInfo, reinterpret_cast<void**>(&header)))) {
        return false;
    }
    WORD stream = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_QWORD;
    QWORD declared = 0;
    WORD length = sizeof(declared);
    if (FAILED(header->GetAttributeByName(&stream, L"FileSize", &type,
                                          reinterpret_cast<BYTE*>(&declared), &length)) ||
        length != sizeof(declared) || declared == 0) {
        return false;
    }
    READER_CB_PARAMS* context = m_scanContext != nullptr ? m_scanContext : m_mainContext;
    HRESULT result = E_FAIL;
    const LONGLONG size = m_seekCallback(0, FILE_END, context, &result);
    return SUCCEEDED(result) && size >= 0 && static_cast<QWORD>(size) < declared;
}

bool IVideoReader::IsAtPreviousFrame()
{
    return m_previousFrameTime >= 0 &&
           TimeGridSteps(RefTimeToSeconds(m_rangeStart)) >=
               TimeGridSteps(RefTimeToSeconds(m_previousFrameTime));
}

void IVideoReader::SetFinalFramePosIfNeed(int flag)
{
    if (!IsAtPreviousFrame() || m_playback.Seeking() == nullptr) {
        return;
    }
    const bool atFinal = TimeGridSteps(RefTimeToSeconds(m_rangeStart)) >=
                         TimeGridSteps(RefTimeToSeconds(m_finalFrameTime));
    if (!(atFinal || flag == 0)) {
        return;
    }
    if (m_videoStreams[0].pin == nullptr && m_videoStreams[1].pin == nullptr) {
        return;
    }
    LONGLONG position = flag == 1 ? m_finalFrameTime : m_previousFrameTime;
    LONGLONG stop = m_rangeStop;
    const HRESULT hr = m_playback.Seeking()->SetPositions(&position, AM_SEEKING_AbsolutePositioning,
                                                    &stop, AM_SEEKING_AbsolutePositioning);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, FormatText(L"SetFinalFramePosIfNeed(%g-%g)",
                                         RefTimeToSeconds(position), RefTimeToSeconds(stop)));
    }
}

const wchar_t* IVideoReader::GetInfo(void* out)
{
    if (out != nullptr) {
        memcpy(out, m_info, sizeof(m_info));
    }
    return nullptr;
}

IQVRAudioFormat* IVideoReader::GetAudioFormat()
{
    return &m_audioFormat;
}

IQVRVideoFormat* IVideoReader::GetVideoFormat(int index)
{
    return index == 0 || index == 1 ? &m_videoFormats[index] : nullptr;
}

IWMReader* IVideoReader::GetWMReader()
{
    return CMediaReader::GetWMReader();
}

const wchar_t* IVideoReader::SetReadRange(LONGLONG start, LONGLONG length)
{
    ReaderLockHold hold(m_lock);
    CancelStoppedPicture();
    if (m_playback.Seeking() == nullptr) {
        return Fail(L"SetReadRange", E_POINTER, L"");
    }
    if (m_playback.NoClock()) {
        const std::wstring error = m_playback.Stop();
        if (!error.empty()) {
            return Store(error);
        }
    }
    // A move while playing: the graph takes the new place paused, as a still does (each
    // renderer stays in transition until the position's picture reaches it), and runs on from
    // there. Run at once, a loaded machine showed the picture from before the move while the
    // position counted on from the new place.
    const bool playing = m_state == kReaderPlaying && !m_playback.NoClock();
    if (playing) {
        const std::wstring error = m_playback.Pause();
        if (!error.empty()) {
            return Store(error);
        }
    }
    SetRange(start, length);
    m_rangeLength = length;
    // A new range while paused is the new place to go on from, not the place of the pause.
    m_pausedPosition = -1;
    LONGLONG current = m_rangeStart;
    LONGLONG stop = m_rangeStop;
    const HRESULT hr = m_playback.Seeking()->SetPositions(&current, AM_SEEKING_AbsolutePositioning,
                                                    &stop, AM_SEEKING_AbsolutePositioning);
    if (playing) {
        // Played on from wherever it stands, also when the move failed.
        std::wstring error = SUCCEEDED(hr) ? m_playback.WaitForStateChange() : std::wstring();
        const std::wstring ran = m_playback.Run();
        if (error.empty()) {
            error = ran;
        }
        if (!error.empty() && SUCCEEDED(hr)) {
            return Store(error);
        }
    }
    if (hr == E_NOTIMPL) {
        return nullptr;
    }
    if (FAILED(hr)) {
        return Fail(L"SetPositions", hr,
                    FormatText(L"[%g, %g] sec", RefTimeToSeconds(m_rangeStart),
                               RefTimeToSeconds(m_rangeStop)));
    }
    LOG_INFO(FormatText(L"SetReadRange: [%g, %g] sec", RefTimeToSeconds(m_rangeStart),
                        RefTimeToSeconds(m_rangeStop)));
    if (m_playback.NoClock()) {
        return Store(m_playback.Run());
    }
    ReaderDisplay* display = ReaderDisplay::Current();
    if (m_videoShown && m_state != kReaderPlaying && display &&
        display->AreRenderersConnected(this)) {
        return Store(display->RenderStillFrame());
    }
    return nullptr;
}

std::wstring IVideoReader::StopGraph()
{
    std::wstring error = m_playback.Stop();
    if (error.empty()) {
        m_state = kReaderStopped;
    }
    return error;
}

std::wstring IVideoReader::ContinueAfterStop(LONGLONG position, ReaderPlayState state)
{
    ReaderLockHold hold(m_lock);
    if (state != kReaderPaused && state != kReaderPlaying) {
        return L"";
    }
    if (m_playback.Seeking() == nullptr) {
        return CALL_FAILURE(L"ContinueAfterStop", E_POINTER, L"");
    }
    LONGLONG stop = m_rangeStop;
    LONGLONG start = std::min(std::max<LONGLONG>(position, 0), stop);
    // Positions under the sound-speed filter count from the range start.
    m_rangeStart = start;
    const HRESULT hr = m_playback.Seeking()->SetPositions(&start, AM_SEEKING_AbsolutePositioning,
                                                    &stop, AM_SEEKING_AbsolutePositioning);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaSeeking::SetPositions", hr,
                            FormatText(L"[%g, %g] sec", RefTimeToSeconds(start),
                                       RefTimeToSeconds(stop)).c_str());
    }
    const wchar_t* error = state == kReaderPlaying ? Resume() : Pause();
    return error != nullptr ? std::wstring(error) : std::wstring();
}

void IVideoReader::ReapplyReadRange()
{
    const LONGLONG start = m_pausedPosition >= 0 ? m_pausedPosition
                                                 : (m_rangeStart >= 0 ? m_rangeStart : 0);
    SetReadRange(start, m_rangeLength);
}

const wchar_t* IVideoReader::ShowVideo(BOOL show)
{
    ReaderLockHold hold(m_lock);
    show = show ? TRUE : FALSE;
    if (show == m_videoShown) {
        return nullptr;
    }
    m_videoShown = show;
    ReaderDisplay* display = ReaderDisplay::Current();
    if (display == nullptr) {
        return nullptr;
    }
    if (!show) {
        display->DetachReader(this);
        return nullptr;
    }
    return Store(display->AttachReader(this));
}

std::wstring IVideoReader::StepOneFrame(KeyScanner& scanner, WORD stream, LONGLONG rangeStart,
                                        LONGLONG rangeEnd, LONGLONG from, BOOL backward,
                                        LONGLONG* frameTime)
{
    // A position shows the picture whose time span covers it: the last one at or before it,
    // or the stream's first where none lies before. The neighbour is that picture's.
    LONGLONG shown = -1;
    std::wstring error = scanner.PrevFrame(&shown, stream, 0, from + 1, FALSE);
    if (!error.empty()) {
        return error;
    }
    if (!backward) {
        error = scanner.NextFrame(frameTime, stream, rangeEnd, from, FALSE);
        if (error.empty() && shown < 0 && *frameTime >= 0) {
            // Before the first picture the first one is shown: the step goes one further.
            LONGLONG further = -1;
            error = scanner.NextFrame(&further, stream, rangeEnd, *frameTime, FALSE);
            if (error.empty() && further >= 0) {
                *frameTime = further;
            }
        }
        return error;
    }
    if (shown < 0) {
        return std::wstring();  // the first picture is shown: nothing lies before it
    }
    error = scanner.PrevFrame(frameTime, stream, rangeStart, shown, FALSE);
    if (error.empty() && *frameTime > rangeStart) {
        // The range's start shows its first picture: a step back to that picture lands on
        // the start, as a step back from it does.
        LONGLONG earlier = -1;
        error = scanner.PrevFrame(&earlier, stream, rangeStart, *frameTime, FALSE);
        if (error.empty() && earlier < 0) {
            *frameTime = rangeStart;
        }
    }
    return error;
}

const wchar_t* IVideoReader::FindFrame(LONGLONG rangeStart, LONGLONG rangeEnd, LONGLONG from,
                                       BOOL bothStreams, BOOL backward, LONGLONG* frameTime)
{
    ReaderLockHold hold(m_lock);
    CWaitCursor wait;  // a scan reads the file from disk
    CAutoLock scan(&m_scanLock);
    *frameTime = -1;
    const WORD main = MainStream();
    if (main == 0) {
        *frameTime = from;
        return nullptr;
    }
    KeyScanner scanner;
    std::wstring error = scanner.Open(m_name.c_str(), m_scanContext, m_readCallback,
                                      m_seekCallback);
    if (!error.empty()) {
        return Store(error);
    }
    auto step = [&](LONGLONG at, BOOL keyOnly, LONGLONG* out) {
        return backward ? scanner.PrevFrame(out, main, rangeStart, at, keyOnly)
                        : scanner.NextFrame(out, main, rangeEnd, at, keyOnly);
    };
    if (!bothStreams) {
        return Store(StepOneFrame(scanner, main, rangeStart, rangeEnd, from, backward,
                                  frameTime));
    }
    const bool twoStreams = m_videoStreams[0].pin != nullptr && m_videoStreams[1].pin != nullptr;
    for (;;) {
        LONGLONG f = -1;
        error = step(from, TRUE, &f);
        if (!error.empty()) {
            return Store(error);
        }
        if (f < 0) {
            *frameTime = -1;
            return nullptr;
        }
        if (!twoStreams) {
            *frameTime = f;
            return nullptr;
        }
        LONGLONG screenTime = -1;
        BOOL key = FALSE;
        error = scanner.FrameProp(&screenTime, m_videoStreams[1].streamNumber, f, &key);
        if (!error.empty()) {
            return Store(error);
        }
        if (key && screenTime >= 0 && screenTime < rangeEnd) {
            *frameTime = f;
            return nullptr;
        }
        from = f;
    }
}

const wchar_t* IVideoReader::GetFrameTime(LONGLONG time, BOOL* keyFrame, LONGLONG* frameTime)
{
    ReaderLockHold hold(m_lock);
    CWaitCursor wait;  // a scan reads the file from disk
    CAutoLock scan(&m_scanLock);
    const WORD main = MainStream();
    if (main == 0) {
        *frameTime = time;
        *keyFrame = TRUE;
        return nullptr;
    }
    if (Grid5ms(RefTimeToSeconds(time)) >= Grid5ms(m_duration)) {
        *frameTime = time;
        *keyFrame = FALSE;
        return nullptr;
    }
    KeyScanner scanner;
    std::wstring error = scanner.Open(m_name.c_str(), m_scanContext, m_readCallback,
                                      m_seekCallback);
    if (!error.empty()) {
        return Store(error);
    }
    LONGLONG found = -1;
    BOOL key = FALSE;
    error = scanner.FrameProp(&found, main, time, &key);
    if (!error.empty()) {
        return Store(error);
    }
    *frameTime = found;
    *keyFrame = FALSE;
    if (found < 0) {
        return nullptr;
    }
    if (key && m_videoStreams[0].pin != nullptr && m_videoStreams[1].pin != nullptr) {
        LONGLONG screenTime = -1;
        BOOL screenKey = FALSE;
        error = scanner.FrameProp(&screenTime, m_videoStreams[1].streamNumber, found, &screenKey);
        if (!error.empty()) {
            return Store(error);
        }
        key = screenTime >= 0 && screenKey;
    }
    *keyFrame = key;
    return nullptr;
}

void IVideoReader::RemoveAudioChain()
{
    m_playback.Sound().Release();
    if (Graph() != nullptr && m_audioStream.pin != nullptr &&
        DXVideoFunc::IsPinConnected(m_audioStream.pin)) {
        const std::wstring error = m_playback.Stop();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
        m_playback.TakeOutChainAfter(m_audioStream.pin);
    }
}

std::wstring IVideoReader::AddAudioRender(IBaseFilter* renderer, double rate)
{
    auto fail = [&](const wchar_t* function, HRESULT code, const wchar_t* detail,
                    std::source_location where = std::source_location::current()) {
        return std::wstring(Fail(function, code, detail, where));
    };
    if (Graph() == nullptr) {
        return fail(L"AddAudioRender", E_POINTER, L"");
    }
    RemoveAudioChain();
    if (m_audioStream.pin == nullptr || m_playback.Sound().Refused() || m_playback.Sound().NoDevice()) {
        return std::wstring();
    }
    std::wstring error = m_playback.Stop();
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
    CMediaType pcm;
    const HRESULT hr = DXVideoFunc::SetAudioTypeToUncompressed(pcm, m_audioStream.mediaType);
    if (FAILED(hr)) {
        return fail(L"SetAudioTypeToUncompressed", hr, L"");
    }
    std::wstring failure;
    if (m_playback.AddSoundChain(m_audioStream.pin, pcm, renderer, rate, &failure) ==
        GraphSoundOutput::Outcome::kFailed) {
        return failure;
    }
    return std::wstring();
}

void IVideoReader::PlayWithoutSoundDevice(const std::wstring& failure)
{
    m_playback.Sound().DropDevice(failure);
    TakeOutSoundChain();
}

void IVideoReader::TakeOutSoundChain()
{
    m_playback.TakeOutChainAfter(m_audioStream.pin);
    // The renderer may have been the clock the graph chose: the pictures need one of their own.
    m_playback.ReapplyClock();
}

void IVideoReader::PlayOnWithoutSound()
{
    ReaderLockHold hold(m_lock);
    if (m_state != kReaderPlaying || !m_playback.Sound().Plays()) {
        return;
    }
    const double speed = m_speed;
    const BOOL keepPitch = m_keepPitch;
    // Told before the stop, which reads the position from the renderer's clock: it no longer
    // follows a device that may stand still.
    m_playback.Sound().LoseDevice();
    // Stopped where it stands, that place the start of the play that goes on.
    const wchar_t* error = Stop(FALSE, nullptr);
    if (error == nullptr) {
        const std::wstring stopped = m_playback.Stop();
        if (!stopped.empty()) {
            LOG_UNEXPECTED(stopped);
        }
        m_playback.Sound().Release();
        TakeOutSoundChain();
        error = Play(speed, keepPitch,
                     QVRSoundOutput{.volume = m_playback.Sound().Volume(), .mute = m_playback.Sound().Mute()});
    }
    if (error != nullptr) {
        const std::wstring text = error;
        if (QVRInstance* callback = GetEngineCallback()) {
            callback->OnAsyncError(1, text.c_str());
        }
    }
}

IBaseFilter* IVideoReader::AudioRenderer() { return m_playback.Sound().Renderer(); }

bool IVideoReader::HasSoundSpeedFilter() { return m_playback.Sound().SpeedFilter() != nullptr; }

void IVideoReader::ApplyVolume(long volume, BOOL mute) { m_playback.Sound().ApplyVolume(volume, mute); }

std::wstring IVideoReader::GetPositionSeconds(double* seconds)
{
    *seconds = 0;
    if (m_playback.Seeking() == nullptr) {
        return std::wstring();
    }
    if (m_state == kReaderPaused && m_pausedPosition >= 0) {
        // Where the pause put the graph and whose pictures are shown; the sound chain's time
        // line moves on by what it takes in while paused.
        *seconds = RefTimeToSeconds(m_pausedPosition);
        return std::wstring();
    }
    const CComPtr<CSoundSpeedFlt> speedFilter = m_playback.Sound().SpeedFilter();  // held while used
    LONGLONG position = 0;
    std::wstring error;
    if (!m_playback.NoClock() && m_splitter != nullptr) {
        // Where the pictures on the screen are, at every speed: the graph's own position
        // under Wine runs ahead of them by the delay its run adds to the start, and the
        // sound-speed filter's output time by the sound the renderer still holds. The
        // splitter stamps its samples at the speed or the rate, and so counts them back.
        position = m_splitter->ShownPosition();
    } else if (m_keepPitch && speedFilter != nullptr && m_speed < 1.0) {
        // The first sound after a seek can begin before the new position (its packet spans
        // it): the position is not before the place the graph was moved to.
        const LONGLONG output = std::max<LONGLONG>(0, speedFilter->GetNextOutputTime());
        position = m_rangeStart + static_cast<LONGLONG>(static_cast<double>(output) * m_speed);
    } else {
        LONGLONG current = 0;
        const HRESULT hr = m_playback.Seeking()->GetCurrentPosition(&current);
        if (FAILED(hr)) {
            error = CALL_FAILURE(L"IMediaSeeking::GetCurrentPosition", hr, L"");
        } else if (m_keepPitch && speedFilter != nullptr) {
            position = m_rangeStart +
                       static_cast<LONGLONG>(static_cast<double>(current - m_rangeStart) *
                                             m_speed);
        } else {
            position = current;
        }
    }
    if (speedFilter != nullptr) {
        if (position > m_rangeStop) {
            position = m_rangeStop;
        }
    }
    if (error.empty()) {
        *seconds = RefTimeToSeconds(position);
    }
    return error;
}

const wchar_t* IVideoReader::Play(double speed, BOOL preserveTone, const QVRSoundOutput& output)
{
    ReaderLockHold hold(m_lock);
    CancelStoppedPicture();
    LOG_INFO(FormatText(L"StartPlayingVideo: %g", speed));
    if (!(speed > 0) || speed > kMaxPlaySpeed) {
        return Fail(L"Play", E_INVALIDARG, FormatText(L"%g", speed));
    }
    if (IsAtPreviousFrame()) {
        SetFinalFramePosIfNeed(0);
        if (m_previousFrameTime >= 0) {
            m_rangeStart = m_previousFrameTime;
        }
    }
    std::wstring error;
    if (ReaderDisplay* display = ReaderDisplay::Current()) {
        error = display->PrepareRenderers();
        if (!error.empty()) {
            return Store(error);
        }
    }
    // The sound decoder's libraries take a second and more to load on a loaded machine: loaded
    // on the engine's worker, which touches no graph, while this thread answers its windows.
    if (m_audioStream.pin != nullptr && CWmaDecoderFlt::NeedsPrepare(m_audioStream.mediaType)) {
        const AM_MEDIA_TYPE& type = m_audioStream.mediaType;
        AnsweringWait::Run([&type] { CWmaDecoderFlt::Prepare(type); });
    }
    error = AddAudioRender(GraphSoundOutput::RendererFor(output), preserveTone ? speed : 1.0);
    if (!error.empty()) {
        return Store(error);
    }
    if (m_playback.Sound().Refused()) {
        if (MainStream() == 0) {
            return Store(FormatText(EngineString(215), m_name.c_str()));  // nothing can play
        }
        m_playback.Sound().TellRefusal(FormatText(EngineString(214), m_name.c_str()));
    }
    if (m_soundDropped != 0 && !m_soundDropTold) {
        m_soundDropTold = true;
        m_playback.Sound().AddNotice(FormatText(EngineString(m_soundDropped), m_name.c_str()));
    }
    m_playback.Sound().TellNoDevice();
    for (int slot = 0; slot < 2; ++slot) {
        if (m_videoDropped[slot] != 0 && !m_videoDropTold[slot]) {
            m_videoDropTold[slot] = true;
            m_playback.Sound().AddNotice(FormatText(EngineString(m_videoDropped[slot]),
                                 EngineString(slot == 0 ? 219 : 220), m_name.c_str()));
        }
    }
    ApplyVolume(output.volume, output.mute);
    m_speed = speed;
    m_keepPitch = preserveTone;
    if (!m_playback.Built()) {
        return nullptr;
    }
    m_splitter->SetSpeed(0);
    if (preserveTone && HasSoundSpeedFilter()) {
        const HRESULT hr = m_playback.Seeking()->SetRate(1.0);
        if (FAILED(hr)) {
            return Fail(L"SetRate", hr, L"");
        }
        m_splitter->SetRate(1.0);
        m_splitter->SetSpeed(speed);
    } else {
        const HRESULT hr = m_playback.Seeking()->SetRate(speed);
        if (FAILED(hr)) {
            return Fail(L"SetRate", hr, FormatText(L"%g", speed));
        }
        // Wine's graph keeps the rate to itself when its renderers pass seeking upstream;
        // the splitter, which stamps the samples, must have it.
        m_splitter->SetRate(speed);
    }
    // The chain was rebuilt with the graph stopped: position the splitter again.
    ReapplyReadRange();
    error = m_playback.Run();
    CComPtr<IBaseFilter> renderer;
    renderer.Attach(AudioRenderer());
    if (error.empty() && DXVideoFunc::StayedStopped(renderer)) {
        error = FormatCallFailureAt(L"IBaseFilter::GetState", VFW_E_WRONG_STATE, L"Renderer",
                                    std::source_location::current());
    }
    if (!error.empty() && renderer != nullptr) {
        // A sound device can also fail only once it is to play: the pictures play without it.
        renderer.Release();
        const std::wstring stopped = m_playback.Stop();
        if (!stopped.empty()) {
            LOG_UNEXPECTED(stopped);
        }
        PlayWithoutSoundDevice(error);
        return Play(speed, preserveTone,
                    QVRSoundOutput{.volume = output.volume, .mute = output.mute});
    }
    if (!error.empty()) {
        return Store(error);
    }
    m_pausedPosition = -1;
    m_state = kReaderPlaying;
    StartPositionTimer();
    return nullptr;
}

const wchar_t* IVideoReader::Stop(BOOL, double* position)
{
    ReaderLockHold hold(m_lock);
    StopPositionTimer();
    CancelStoppedPicture();
    if (position != nullptr) {
        *position = -1.0;
    }
    if (!m_playback.Built()) {
        return nullptr;
    }
    const bool wasRunning = m_state == kReaderPlaying;
    std::wstring error = m_playback.Pause();
    if (!error.empty()) {
        return Store(error);
    }
    m_pausedPosition = -1;
    m_state = kReaderStopped;
    double x = 0;
    if (Grid5ms(RefTimeToSeconds(m_rangeStart)) == Grid5ms(RefTimeToSeconds(m_rangeStop))) {
        x = RefTimeToSeconds(m_rangeStop);
    } else {
        error = GetPositionSeconds(&x);
        if (!error.empty()) {
            return Store(error);
        }
    }
    LONGLONG start = SecondsToRefTime(x);
    if (start > m_rangeStop) {
        start = m_rangeStop;
    }
    m_rangeStart = start;
    if (position != nullptr) {
        *position = RefTimeToSeconds(start);
    }
    if (ReaderDisplay* display = ReaderDisplay::Current()) {
        error = display->PrepareRenderers();
        if (!error.empty()) {
            return Store(error);
        }
    }
    // A running graph stops on the picture due next, stamped after the position. Shown a
    // moment later: a caller that moves to a new position at once needs no picture here.
    if (wasRunning && m_videoShown && start < m_rangeStop) {
        ScheduleStoppedPicture();
    }
    return nullptr;
}

const wchar_t* IVideoReader::Pause()
{
    ReaderLockHold hold(m_lock);
    std::wstring error = m_playback.Pause();
    if (!error.empty()) {
        return Store(error);
    }
    m_state = kReaderPaused;
    if (!IsAudioOnly()) {
        double seconds = 0;
        error = GetPositionSeconds(&seconds);
        if (!error.empty()) {
            return Store(error);
        }
        LONGLONG paused = SecondsToRefTime(seconds);
        m_pausedPosition = paused > m_rangeStop ? m_rangeStop : paused;
        error = ShowPictureAt(m_pausedPosition);
        if (!error.empty()) {
            return Store(error);
        }
    }
    return nullptr;
}

std::wstring IVideoReader::ShowPictureAt(LONGLONG position)
{
    ReaderDisplay* display = ReaderDisplay::Current();
    if (!m_videoShown || display == nullptr || !display->AreRenderersConnected(this) ||
        m_playback.Seeking() == nullptr) {
        return L"";
    }
    // A running renderer already holds the picture due next, stamped after the position,
    // and a pause shows that one. The graph goes to the position itself, so that each video
    // shows the picture whose span covers it, as after a seek; playing goes on from there.
    LONGLONG start = position;
    LONGLONG stop = m_rangeStop;
    const HRESULT hr = m_playback.Seeking()->SetPositions(&start, AM_SEEKING_AbsolutePositioning,
                                                    &stop, AM_SEEKING_AbsolutePositioning);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaSeeking::SetPositions", hr,
                            FormatText(L"[%g, %g] sec", RefTimeToSeconds(position),
                                       RefTimeToSeconds(stop)).c_str());
    }
    // Positions under the sound-speed filter count from the range start.
    m_rangeStart = position;
    return display->RenderStillFrame();
}

void IVideoReader::ScheduleStoppedPicture()
{
    ScheduleReaderTimer(this, &m_stoppedPictureTimer, &g_stoppedPictureReader, StoppedPictureTimerProc);
}

void IVideoReader::CancelStoppedPicture()
{
    CancelReaderTimer(this, &m_stoppedPictureTimer, &g_stoppedPictureReader);
}

void CALLBACK IVideoReader::StoppedPictureTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    IVideoReader* reader = g_stoppedPictureReader;
    if (reader == nullptr || reader->m_stoppedPictureTimer != id) {
        KillTimer(nullptr, id);
        return;
    }
    ReaderLockHold hold(reader->m_lock);
    reader->CancelStoppedPicture();
    if (reader->m_state != kReaderStopped) {
        return;
    }
    const std::wstring error = reader->ShowPictureAt(reader->m_rangeStart);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
}

const wchar_t* IVideoReader::Resume()
{
    ReaderLockHold hold(m_lock);
    const std::wstring error = m_playback.Run();
    if (!error.empty()) {
        return Store(error);
    }
    m_pausedPosition = -1;
    m_state = kReaderPlaying;
    return nullptr;
}

void IVideoReader::StartPositionTimer()
{
    // Faster than normal the position is reported more often: the player's counter follows
    // the pictures at the pace of the presentation, not of the clock on the wall.
    const unsigned period = PositionRefreshMs(m_speed);
    if (m_timerId != 0 && g_timedReader == this && m_timerMs == period) {
        return;
    }
    StopPositionTimer();
    g_timedReader = this;
    m_timerMs = period;
    m_timerId = SetTimer(nullptr, 0, period, PositionTimerProc);
    if (m_timerId == 0) {
        LOG_UNEXPECTED(L"SetTimer err");
    }
}

void IVideoReader::StopPositionTimer()
{
    if (m_timerId != 0) {
        if (!KillTimer(nullptr, m_timerId) && GetLastError() != 0) {
            LOG_UNEXPECTED(FormatText(L"KillTimer err: %i", static_cast<int>(GetLastError())));
        }
    }
    m_timerId = 0;
    if (g_timedReader == this) {
        g_timedReader = nullptr;
    }
}

void CALLBACK IVideoReader::PositionTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    IVideoReader* reader = g_timedReader;
    if (reader == nullptr) {
        return;
    }
    if (reader->m_playback.Sound().TakeLoss()) {
        reader->PlayOnWithoutSound();
        if (g_timedReader != reader) {
            GraphSoundOutput::Show(reader->m_playback.Sound().TakeNotice());
            return;
        }
    }
    if (reader->m_playback.Sound().TakeOffRealTime()) {
        reader->m_playback.Sound().OffRealTime();
    }
    double seconds = 0;
    const std::wstring error = reader->GetPositionSeconds(&seconds);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
    // What the play goes without is told a moment after it started, outside the reader's lock
    // and the player's command; taken first, since the reader may be closed while it is shown.
    const std::wstring notice = reader->m_playback.Sound().TakeNotice();
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnPosition(seconds);
    }
    GraphSoundOutput::Show(notice);
}

void IVideoReader::OnEventWaitStart()
{
    m_completionSeen = FALSE;
}

void IVideoReader::OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2)
{
    switch (code) {
    case EC_COMPLETE:
        LOG_INFO(L"IVideoReader: EC_COMPLETE");
        m_completionSeen = TRUE;
        if (m_playback.NoClock() && m_splitter != nullptr) {
            // Without a clock no play ends here: a reader failure is told at once.
            const std::wstring endError = m_splitter->TakeEndError();
            if (!endError.empty()) {
                ReportAsyncError(endError);
            }
        }
        break;
    case EC_USERABORT:
        LOG_INFO(L"VideoReader: EC_USERABORT");
        if (!m_playback.NoClock()) {
            m_completionSeen = TRUE;
        }
        break;
    case EC_SNDDEV_OUT_ERROR:
        // The renderer's device failed while playing: the position timer takes the sound out.
        LOG_UNEXPECTED(FormatText(L"VideoReader(EC_SNDDEV_OUT_ERROR): %u, 0x%x",
                                  static_cast<unsigned>(param1), static_cast<unsigned>(param2)));
        m_playback.Sound().RendererFailed();
        break;
    case EC_SNDDEV_OFF_REAL_TIME:
        // The position timer tells the player.
        m_playback.Sound().RendererOffRealTime();
        break;
    case EC_ERRORABORT:
        LOG_UNEXPECTED(FormatText(L"VideoReader(EC_ERRORABORT): 0x%x, Render=%i",
                                  static_cast<unsigned>(param1), m_playback.NoClock() ? 1 : 0));
        CMediaReader::OnGraphEvent(code, param1, param2);
        break;
    default:
        CMediaReader::OnGraphEvent(code, param1, param2);
        break;
    }
}

void IVideoReader::OnEventsDone()
{
    if (m_state != kReaderPlaying || m_playback.NoClock() || !m_completionSeen) {
        return;
    }
    m_completionSeen = FALSE;
    double position = 0;
    const std::wstring error = GetPositionSeconds(&position);
    if (LockFromEventThread()) {
        m_lastError = error;
        if (!error.empty()) {
            const std::wstring copy = m_lastError;
            QVRInstance* callback = GetEngineCallback();
            if (callback != nullptr) {
                callback->OnAsyncError(1, copy.c_str());
            }
        }
        m_lock.Unlock();
    }
    if (!error.empty()) {
        return;
    }
    // A completion before the range end is normally a stale one; but when the splitter has
    // ended its streams in this run, the file simply ended before its header's duration.
    const bool reachedEnd = Grid5ms(RefTimeToSeconds(m_rangeStop)) <= Grid5ms(position);
    const bool streamsEnded = m_splitter != nullptr && m_splitter->EndOfStreamSent();
    if (!reachedEnd && !HasSoundSpeedFilter() && !streamsEnded) {
        return;
    }
    // The streams ended early: a reader failure (a cut file), or data that simply ends well
    // before the range does (a header that declares more time than the file holds). One rule
    // for both: the play ends where the last sample ended, and then the player hears why
    // (once per open).
    const bool endedShort = m_splitter != nullptr && streamsEnded &&
                            m_splitter->DeliveredEnd() + kEarlyEndSlack < m_rangeStop;
    if (endedShort && !m_splitter->EndedByFailure()) {
        m_splitter->DeferEndError(L"OnStatus", NS_E_INVALID_DATA, std::wstring(L"WMT_EOF"));
    }
    const std::wstring endError = m_splitter != nullptr ? m_splitter->TakeEndError() : L"";
    if (m_splitter != nullptr && (m_splitter->EndedByFailure() || endedShort)) {
        const LONGLONG start = m_rangeStart;
        const LONGLONG stop = m_rangeStop;
        const LONGLONG end = std::max(start, std::min(m_splitter->DeliveredEnd(), stop));
        LOG_INFO(FormatText(L"Play ends early at %g sec", RefTimeToSeconds(end)));
        m_rangeStop = end;
    }
    PlayEnded();
    LOG_INFO(L"Notify: EC_COMPLETE");
    if (!endError.empty()) {
        ReportAsyncError(endError);
    }
}

void IVideoReader::PlayEnded()
{
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnPlayEnd(RefTimeToSeconds(m_rangeStop));
    }
    m_rangeStart = m_rangeStop;
    m_state = kReaderStopped;
}
