// The presentation reader's position for its timer (the graph's, which reads the device's word
// and the notice beside it) and the graph's events with the end of playback.
#include "video/reader/IVideoReader.h"

#include "platform/base/PositionPace.h"
#include "platform/base/TimeUnits.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/splitter/CWMFSplitterFlt.h"

#include <audevcod.h>
#include <evcode.h>
#include <nserror.h>

#include <algorithm>

void IVideoReader::StartPositionTimer()
{
    // Faster than normal the position is reported more often: the player's counter follows
    // the pictures at the pace of the presentation, not of the clock on the wall.
    m_playback.Positions().Start(*this, PositionRefreshMs(m_speed));
}

void IVideoReader::StopPositionTimer()
{
    m_playback.Positions().Stop();
}

bool IVideoReader::PositionForTick(double* seconds)
{
    const std::wstring error = GetPositionSeconds(seconds);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
    return true;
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
