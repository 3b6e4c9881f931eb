// The engine's reader of one presentation: opens it through the player's callbacks, gives
// the stream formats and the information block, limits playback to a read range, searches
// video frames, plays at a chosen speed (with the pitch kept by the sound-speed filter when
// asked), pauses, resumes and stops, and reports the position (at a pace that follows the
// speed), the end of playback and asynchronous errors through the player's callback object.
#pragma once

#include "video/display/ShownReader.h"
#include "video/reader/CMediaReader.h"

#include "platform/dshow/CCritSec.h"
#include "video/graph/OwnerTimer.h"
#include "video/graph/PositionTimer.h"

#include <source_location>
#include <string>

class KeyScanner;

class IVideoReader : public IQVRVideoReader, public CMediaReader, public ShownReader,
                     private IPositionTimerOwner {
public:
    IVideoReader();
    ~IVideoReader() override;

    const wchar_t* Open(BOOL noClock, const wchar_t* name, QVR_READ_CALLBACK read,
                        QVR_SEEK_CALLBACK seek, void* mainContext, void* scanContext,
                        void* attributes) override;
    const wchar_t* GetInfo(void* out) override;
    IQVRAudioFormat* GetAudioFormat() override;
    IQVRVideoFormat* GetVideoFormat(int index) override;
    IWMReader* GetWMReader() override;
    const wchar_t* SetReadRange(LONGLONG start, LONGLONG length) override;
    const wchar_t* ShowVideo(BOOL show) override;
    const wchar_t* FindFrame(LONGLONG rangeStart, LONGLONG rangeEnd, LONGLONG from,
                             BOOL bothStreams, BOOL backward, LONGLONG* frameTime) override;
    const wchar_t* GetFrameTime(LONGLONG time, BOOL* keyFrame, LONGLONG* frameTime) override;
    const wchar_t* Play(double speed, BOOL preserveTone, const QVRSoundOutput& output) override;
    const wchar_t* Stop(BOOL unused, double* position) override;
    const wchar_t* Pause() override;
    const wchar_t* Resume() override;

    void ApplyVolume(long volume, BOOL mute) override;
    std::wstring GetPositionSeconds(double* seconds) override;
    std::wstring AddAudioRender(IBaseFilter* renderer, double rate);
    ReaderPlayState State() const override { return static_cast<ReaderPlayState>(m_state); }
    LONGLONG FinalFrameTime() const { return m_finalFrameTime; }
    LONGLONG PreviousFrameTime() const { return m_previousFrameTime; }
    // The audio renderer at the end of the chain, with a reference; NULL without one.
    IBaseFilter* AudioRenderer();
    bool HasSoundSpeedFilter();

    // For the view controller.
    PlaybackGraph& Playback() override { return m_playback; }
    IPin* VideoPin(int slot) const override { return m_videoStreams[slot].pin; }
    BOOL IsAudioOnly() override { return CMediaReader::IsAudioOnly(); }
    void SetFinalFramePosIfNeed(int flag) override;
    bool IsAtPreviousFrame() override;
    void ReapplyReadRange() override;
    std::wstring StopGraph() override;
    std::wstring ContinueAfterStop(LONGLONG position, ReaderPlayState state) override;

    void OnEventWaitStart() override;

    // Play refuses a speed that is not positive or above this. The engine serves more callers
    // than the player's speed list (0.334 .. 3, SpeedListRules.h) and the time-stretch clamps
    // on its own (SndSpeedAlg), so only what no graph rate can mean is refused here.
    static constexpr double kMaxPlaySpeed = 100.0;
    // Positions compared on the 5-millisecond grid the end-of-play check uses.
    static LONGLONG Grid5ms(double seconds);
    // How far before the end of its range a play may end without ending early: the last
    // frames of a file may end a little before its header's duration.
    static constexpr LONGLONG kEarlyEndSlack = 10000000;

protected:
    void OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2) override;
    void OnEventsDone() override;

private:
    void LockForTick() override { m_lock.Lock(); }
    void UnlockForTick() override { m_lock.Unlock(); }
    void OnSoundDeviceLost() override { PlayOnWithoutSound(); }
    bool PositionForTick(double* seconds) override;
    // Stores a failure of one of the reader's own calls (at the caller's line); returns the
    // text to hand out.
    const wchar_t* Fail(const wchar_t* function, HRESULT code, const std::wstring& detail,
                        std::source_location where = std::source_location::current());
    // Stores a text from elsewhere (empty clears) and returns it, or NULL when empty.
    const wchar_t* Store(const std::wstring& text);
    // A video whose format gives a picture size no picture has, or whose format every
    // decoder made for it refuses, is left out when another video or the sound can play; with
    // nothing else the view refuses it in words.
    void LeaveOutDamagedVideos();
    // The streams the Windows Media reader left out because their format is damaged: the play
    // tells each once.
    void NoteDamagedStreams();
    void ComputeFinalFrameTimes();
    // A header's duration that no data supports gives way to where the samples end; the last
    // picture of the videos (-1: none) is known already.
    void JudgeDeclaredDuration(KeyScanner& scanner, LONGLONG lastPicture);
    // Whether the file is shorter than its header says it is (a download cut short).
    bool FileCutShort();
    void StartPositionTimer();
    void StopPositionTimer();
    // Moves the paused or stopped graph to a position so that each shown video shows the
    // picture whose span covers it; the position becomes the range start.
    std::wstring ShowPictureAt(LONGLONG position);
    // Stopped from playing: the stopped position's picture is shown a moment later, unless a
    // new position, a play or the reader's end comes first.
    void ScheduleStoppedPicture();
    void CancelStoppedPicture();
    void ShowStoppedPicture();
    // The sound device went while playing (its renderer said so, or the watch saw the default
    // device go): the play goes on from its position without the sound chain, as when no device
    // could be opened, and the player is told once. UI thread, from the position timer.
    void PlayOnWithoutSound();
    void PlayEnded();
    // The main video stream number (camera, else screen), 0 without video.
    WORD MainStream() const;
    // The neighbouring picture of the one a position shows in one stream, searched within
    // the range; -1 when there is none.
    static std::wstring StepOneFrame(KeyScanner& scanner, WORD stream, LONGLONG rangeStart,
                                     LONGLONG rangeEnd, LONGLONG from, BOOL backward,
                                     LONGLONG* frameTime);

    CCritSec m_scanLock;
    volatile LONG m_state = kReaderStopped;  // a ReaderPlayState
    READER_CB_PARAMS* m_mainContext = nullptr;
    READER_CB_PARAMS* m_scanContext = nullptr;
    OwnerTimer m_stoppedPicture{[this] { ShowStoppedPicture(); }};
    // A video stream no packet carries, or whose format is damaged: dropped at the open, told
    // at the first play by the text with this id (0: not dropped).
    int m_videoDropped[2] = {};
    bool m_videoDropTold[2] = {};
    // The same for a sound track whose format is damaged or that no packet carries.
    int m_soundDropped = 0;
    bool m_soundDropTold = false;
    double m_speed = 1.0;
    BOOL m_keepPitch = FALSE;
    LONGLONG m_finalFrameTime = -1;
    LONGLONG m_previousFrameTime = -1;
    LONGLONG m_rangeLength = 0;
    LONGLONG m_pausedPosition = -1;
    BOOL m_videoShown = FALSE;
    BOOL m_completionSeen = FALSE;  // graph event handlers only
    std::wstring m_returnText;      // what the last operation handed out; player's thread only
};
