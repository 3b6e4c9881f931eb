// What the view controller asks of the presentation reader whose video it shows: the playback
// graph with the video pins, where the play stands, and the steps a renderer's insertion and a
// still picture take. The presentation reader implements it; the view never owns one.
#pragma once

#include "video/graph/PlaybackGraph.h"

#include <windows.h>
#include <strmif.h>

#include <string>

// Where a reader's playback stands: Play moves it to playing, Pause to paused, Stop and the end
// of playback back to stopped.
enum ReaderPlayState : LONG {
    kReaderStopped = 0,
    kReaderPaused = 1,
    kReaderPlaying = 2,
};

class ShownReader {
public:
    // The graph, its state changes and its sound output.
    virtual PlaybackGraph& Playback() = 0;
    // The output pin of a video slot (0 camera, 1 screen); NULL without that video.
    virtual IPin* VideoPin(int slot) const = 0;
    virtual BOOL IsAudioOnly() = 0;
    virtual ReaderPlayState State() const = 0;
    virtual void ApplyVolume(long volume, BOOL mute) = 0;
    virtual std::wstring GetPositionSeconds(double* seconds) = 0;
    virtual void SetFinalFramePosIfNeed(int flag) = 0;
    virtual bool IsAtPreviousFrame() = 0;
    virtual void ReapplyReadRange() = 0;
    virtual std::wstring StopGraph() = 0;
    // After a renderer swap stopped the graph of a playing or paused reader: it goes on from
    // the position it had, in that state.
    virtual std::wstring ContinueAfterStop(LONGLONG position, ReaderPlayState state) = 0;

protected:
    ~ShownReader() = default;
};
