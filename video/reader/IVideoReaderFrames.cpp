// The presentation reader's frames: the final and previous pictures of the videos, the
// header's duration judged by where the samples end, and the search for a neighbouring picture
// or the picture a time shows.
#include "video/reader/IVideoReader.h"

#include "platform/base/DeclaredDuration.h"
#include "platform/base/TimeUnits.h"
#include "platform/dshow/CAutoLock.h"
#include "platform/framework/window/CWaitCursor.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/reader/KeyScanner.h"
#include "video/splitter/CWMFSplitterFlt.h"

#include <algorithm>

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
