// The presentation reader's playback: play at a speed, stop, pause and resume, the position
// the pictures on the screen are at, and the picture shown where a stop or pause left it.
#include "video/reader/IVideoReader.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "platform/base/TimeUnits.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/audio/CSoundSpeedFlt.h"
#include "video/graph/CWmaDecoderFlt.h"
#include "video/display/ReaderDisplay.h"
#include "video/splitter/CWMFSplitterFlt.h"

#include <algorithm>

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
    if (error.empty() && GraphWiring::StayedStopped(renderer)) {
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
        m_playback.DropSoundDevice(m_audioStream.pin, error);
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
    m_stoppedPicture.Start(USER_TIMER_MINIMUM);
}

void IVideoReader::CancelStoppedPicture()
{
    m_stoppedPicture.Stop();
}

void IVideoReader::ShowStoppedPicture()
{
    ReaderLockHold hold(m_lock);
    CancelStoppedPicture();
    if (m_state != kReaderStopped) {
        return;
    }
    const std::wstring error = ShowPictureAt(m_rangeStart);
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
