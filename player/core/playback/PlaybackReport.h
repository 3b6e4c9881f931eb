// What a reader reports of its playing on its way: the controller that installs the reader
// implements it and hands it over (IPlaybackSource::SetReport), so that a reader never reaches
// for the program's state and runs alone in a test.
#pragma once

class IPlaybackSource;

class IPlaybackReport {
public:
    // The reader's time at the start of its read range is this far behind the presentation's
    // position: the engine's reports are counted from there.
    virtual void RangeOffset(const IPlaybackSource* from, double seconds) = 0;
    // A stream's reading starts here, and its reported times count from here.
    virtual void NetStartPosition(const IPlaybackSource* from, double seconds) = 0;
    // An exception caught on a reader's own thread; any thread.
    virtual void ThreadError(const wchar_t* text) = 0;

protected:
    ~IPlaybackReport() = default;
};
