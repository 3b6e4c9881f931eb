// The presentation reader: opening (the streams left out as damaged or empty), information,
// the read range and whether the video is shown. Its frame search, playback, sound chain and
// position timer with the graph's events are in the files of the same name beside it.
#include "video/reader/IVideoReader.h"

#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/base/TimeUnits.h"
#include "platform/wmvcore/asf/AsfHeader.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/graph/SourcePins.h"
#include "video/display/ReaderDisplay.h"
#include "video/reader/VideoDecoderTrial.h"
#include "video/splitter/CWMFSplitterFlt.h"

#include <algorithm>
#include <vector>


// Opens one presentation through the caller's read and seek callbacks, settles which of its
// streams take part, and then moves its range and attaches it to the display. Open builds the
// graph first, since the damage checks and the last-picture scan need its connected streams.
// Methods that return a text pointer hand out null for success and otherwise a copy kept in the
// reader, written under m_lock. StopGraph and ContinueAfterStop form a pair around an
// interruption: the range survives the stop, and the second call seeks within it before resuming
// or pausing.
IVideoReader::IVideoReader()
{
    m_logDetails = TRUE;
}

// The order matters: the position timer and the pending still picture both call back into this
// reader, so they end before the display, the sound chain and the graph are taken from under them.
IVideoReader::~IVideoReader()
{
    StopPositionTimer();
    CancelStoppedPicture();
    if (ReaderDisplay* display = ReaderDisplay::Current()) {
        display->DetachReader(m_playback);
    }
    // The device watch stays until the graph is gone: the sound device's own client may be
    // handed buffers until then.
    m_playback.Sound().ReleaseChain();
    Close();
}

// One second spans 200 steps, so positions are compared as whole step numbers and not as exact
// doubles.
LONGLONG IVideoReader::Grid5ms(double seconds)
{
    return GridSteps(seconds, 0.005);
}

// The default argument for the location is evaluated at the call, so the stored text names the
// caller's line. The returned pointer holds only until the next Fail or Store rewrites
// m_returnText. Callers such as Open already hold m_lock, so the lock must allow re-entry on one
// thread.
const wchar_t* IVideoReader::Fail(const wchar_t* function, HRESULT code,
                                  const std::wstring& detail, std::source_location where)
{
    const std::wstring text = FormatCallFailureAt(function, code, detail, where);
    ReaderLockHold hold(m_lock);
    ReplaceErrorText(m_lastError, text, where.file_name(), where.line());
    m_returnText = m_lastError;  // a copy: an event handler may replace the stored text
    return m_returnText.c_str();
}

// An empty text clears the last error and comes back as null, which lets callers return a helper's
// std::wstring result directly through this method.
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
    // Preset to failure, so a callback that leaves the result unset counts as failed; the read
    // below does the same.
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
    // The bytes are joined lowest first: 30 26 B2 75 gives 0x75B22630. A file with fewer than four
    // bytes gives 0, which cannot match, so it is refused as well.
    const DWORD first = got >= 4 ? static_cast<DWORD>(head[0] | (head[1] << 8) |
                                                      (head[2] << 16) | (head[3] << 24))
                                 : 0;
    if (first != 0x75B22630) {
        return Store(FormatText(EngineString(197), name));
    }
    const std::wstring error = BuildGraph(name, context, read, seek);
    // The detailed cause goes to the log only; the caller gets the same sentence as for a file
    // with the wrong first bytes.
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
        return Store(FormatText(EngineString(197), name));
    }
    // Drop marks of an earlier open must be gone before the checks below, because
    // NoteDamagedStreams fills a video slot's mark only while it is 0.
    m_playback.Sound().Reset();
    for (int slot = 0; slot < 2; ++slot) {
        m_videoDropped[slot] = 0;
        m_videoDropTold[slot] = false;
    }
    m_soundDropped = 0;
    m_soundDropTold = false;
    // Both contexts are set before ComputeFinalFrameTimes, which scans with the scan context and
    // falls back to the main one when that is null.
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
        // This must run before any video is dropped: it takes an unconnected slot as the place of
        // a damaged stream, and a slot freed by LeaveOutDamagedVideos would mislead it. The frame
        // scan comes last, so it reads only the streams that remain.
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

// The first loop judges both slots before the second drops anything, so each decision knows the
// other video's verdict. With slot 0 damaged and slot 1 whole, only slot 0 goes. With both
// damaged, both go if there is sound, and neither goes without it.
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
            // Decoders are tried only for a format whose picture size passed, and the size verdict
            // wins.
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
    // The null buffer asks only for type and length. A missing attribute, another type or a value
    // shorter than one record ends the method without a word.
    if (FAILED(header->GetAttributeByName(&stream, name, &type, nullptr, &length)) ||
        type != WMT_TYPE_BINARY || length < 4) {
        return;
    }
    std::vector<BYTE> value(length);
    if (FAILED(header->GetAttributeByName(&stream, name, &type, value.data(), &length))) {
        return;
    }
    // Each record is four bytes, low byte first: two for the stream number, two for the kind.
    // Bytes 03 00 give stream 3. The second call may change length, so both bounds are tested, and
    // an incomplete record at the end is ignored.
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
            // With one video connected the damaged one gets the other slot; VideoSlot decides by
            // stream number only when both are free.
            const int slot = camera ? 1 : (screen ? 0 : SourcePins::VideoSlot(number, true));
            // The first damaged video noted for a slot keeps it; a later one is only logged.
            if (m_videoDropped[slot] == 0) {
                m_videoDropped[slot] = 222;
            }
        } else if (kind == orvane::asf::AsfStreamKind::kAudio && m_audioStream.pin == nullptr) {
            m_soundDropped = 224;
        }
    }
}

// No size is passed, so the caller's buffer must hold sizeof(m_info) bytes. Null copies nothing
// and still counts as success.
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

// The pointer leads into the reader itself and must not outlive it; an index other than 0 or 1
// gives null.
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
    // Without a clock the graph is stopped for the move and run again at the end, whatever it was
    // doing before.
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
        // This pauses the graph, not the reader: m_state stays at playing, so the still-picture
        // step at the end is skipped.
        const std::wstring error = m_playback.Pause();
        if (!error.empty()) {
            return Store(error);
        }
    }
    // The seek below uses the limits as SetRange leaves them, while the length as asked for is
    // kept for ReapplyReadRange.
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
    // Tested before FAILED because E_NOTIMPL is itself a failure code; a graph that cannot seek is
    // accepted without an error.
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
    // While playing, the pictures arrive by themselves; paused or stopped, the new position's
    // picture has to be rendered explicitly.
    if (m_videoShown && m_state != kReaderPlaying && display &&
        display->AreRenderersConnected(this)) {
        return Store(display->RenderStillFrame());
    }
    return nullptr;
}

// The state changes only if the stop worked, and the range stays as it was for ContinueAfterStop.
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
    // Keeps the start within 0 and the range's end: with a stop of 10 s, a position of 12 s
    // becomes 10 s and -1 s becomes 0.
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

// A pause position of -1 means none is noted, and the range start is used instead. The start is
// worked out first because SetReadRange resets the pause position.
void IVideoReader::ReapplyReadRange()
{
    const LONGLONG start = m_pausedPosition >= 0 ? m_pausedPosition
                                                 : (m_rangeStart >= 0 ? m_rangeStart : 0);
    SetReadRange(start, m_rangeLength);
}

const wchar_t* IVideoReader::ShowVideo(BOOL show)
{
    ReaderLockHold hold(m_lock);
    // Brings each nonzero value to TRUE, so that the comparison with the stored flag holds: 5
    // becomes 1.
    show = show ? TRUE : FALSE;
    if (show == m_videoShown) {
        return nullptr;
    }
    // Noted before the display is looked up, so the wish is kept even when there is no display
    // yet.
    m_videoShown = show;
    ReaderDisplay* display = ReaderDisplay::Current();
    if (display == nullptr) {
        return nullptr;
    }
    if (!show) {
        display->DetachReader(m_playback);
        return nullptr;
    }
    return Store(display->AttachReader(this));
}
