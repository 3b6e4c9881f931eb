// The playback core of one presentation file: the playback graph around the engine's own file
// splitter, the camera, screen and audio stream slots with their format records and the
// reader information block, the play range, and the graph's events turned into error reports
// for the player.
#pragma once

#include "video/formats/CQVRAudioFormat.h"
#include "video/formats/CQVRVideoFormat.h"
#include "Common/QVRInterfaces.h"
#include "video/graph/PlaybackGraph.h"
#include "video/reader/ReaderStream.h"

#include "video/reader/ReaderLock.h"

#include "platform/base/CComPtr.h"

#include <control.h>

#include <string>

class CWMFSplitterFlt;

class CMediaReader : public IGraphEventSink {
public:
    CMediaReader();
    virtual ~CMediaReader();
    CMediaReader(const CMediaReader&) = delete;
    CMediaReader& operator=(const CMediaReader&) = delete;

    std::wstring BuildGraph(const wchar_t* name, READER_CB_PARAMS* context,
                            QVR_READ_CALLBACK read, QVR_SEEK_CALLBACK seek);
    void Close();
    void SetRange(LONGLONG start, LONGLONG length);
    IWMReader* GetWMReader();
    BOOL IsAudioOnly();

    // The play range's stop for a range (start, length) over a file of the given duration.
    static LONGLONG RangeStop(LONGLONG start, LONGLONG length, double duration);
    // The presentation lasts as long as its samples do (seconds): the streams, the splitter's
    // seeking and the information block say so.
    void TakeDurationFromData(double seconds);
    // Forgets the video of a slot (0 camera, 1 screen): it has no pin, format or texts.
    void DropVideo(int slot);
    // Forgets the sound: it has no pin, format or texts.
    void DropAudio();

    IGraphBuilder* Graph() const { return m_playback.Builder(); }
    // The graph, its state changes and its sound output.
    PlaybackGraph& Playback() { return m_playback; }
    CWMFSplitterFlt* Splitter() const { return m_splitter; }
    const ReaderStream& VideoStream(int slot) const { return m_videoStreams[slot]; }
    const ReaderStream& AudioStream() const { return m_audioStream; }

protected:
    // Takes the reader lock unless the event wait is asked to stop meanwhile (then false).
    bool LockFromEventThread();
    // Stores and reports an error from an event handler (the lock is taken here).
    void ReportAsyncError(const std::wstring& text);
    void OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2) override;
    void OnEventLoopFailure(const std::wstring& text) override;

    ReaderStream m_videoStreams[2];
    CQVRVideoFormat m_videoFormats[2];
    ReaderStream m_audioStream;
    CQVRAudioFormat m_audioFormat;
    BYTE m_info[QVR_READER_INFO_BYTES] = {};
    ReaderLock m_lock;
    std::wstring m_lastError;
    BOOL m_logDetails = FALSE;
    std::wstring m_name;
    QVR_READ_CALLBACK m_readCallback = nullptr;
    QVR_SEEK_CALLBACK m_seekCallback = nullptr;
    READER_CB_PARAMS* m_callbackContext = nullptr;
    double m_duration = 0;
    volatile LONGLONG m_rangeStart = -1;
    volatile LONGLONG m_rangeStop = -1;
    // The graph's events are handed to this reader on the engine's service thread from the
    // open until the close.
    PlaybackGraph m_playback;
    CComPtr<CWMFSplitterFlt> m_splitter;

private:
    void FillInfo();
};
