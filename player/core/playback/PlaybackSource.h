// What is open for playing, as the frame, the panes, the control panel and the layout ask it,
// whichever reader reads it: the presentation file or the network stream. Both readers
// implement it and the playback state hands out the one open (PlayerState::Source), so that
// nothing above the core tells them apart by their classes. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class WMTag;

// A bookmark: a time on the 5-microsecond grid and a name.
struct BM_Item {
    double time = 0;  // seconds
    std::wstring name;
    int value = 0;
};

// What the properties dialog shows of what is open, before its texts are made. Formats are the
// streams' description texts, empty for a stream that is absent.
struct SourceFacts {
    bool network = false;
    // A network stream: its URL, duration, size attribute and the summed bit rates of the
    // selected streams (bits per second).
    std::wstring url;
    double netDuration = 0;
    uint64_t netSize = 0;
    double netBitrate = 0;
    // A file: its path, the duration shown, the duration of the blocks from its own file, and
    // what the file query gave (size as a number and the date and size texts).
    std::wstring path;
    double shownDuration = 0;
    double mainDuration = 0;
    uint64_t fileSize = 0;
    std::wstring fileDateText;
    std::wstring fileSizeText;
    std::wstring formats[3];  // audio, camera, screen
};

class IPlaybackSource {
public:
    virtual ~IPlaybackSource() = default;

    // ---- what it is ----
    virtual double GetDuration() = 0;
    // FALSE for a live stream: it has no length and no place to move to.
    virtual BOOL HasDuration() = 0;
    // Read over the network: a move or a start is a new reading that runs in the background,
    // and a running one is not moved but started again from the new place.
    virtual bool IsStream() const = 0;
    // Index 0..11: per stream (audio, camera, screen) its texts 1, 2, 3 and "1; 2"; a stream
    // that is absent gives an empty text (a file) or "-" (a stream).
    virtual std::wstring GetFormatText(int index) = 0;
    // The name the control panel shows: the title tag, else the file's or the URL's name.
    virtual std::wstring GetDisplayTitle() = 0;
    virtual std::vector<BM_Item> BookmarkList() = 0;
    // What the user is told of a bookmark list that was found damaged at the open; empty when
    // it was whole.
    virtual std::wstring BookmarkNotice() { return std::wstring(); }
    virtual SourceFacts GetFacts() = 0;
    // A copy of the tags; false when there are none to show.
    virtual bool GetTags(WMTag* tags) = 0;

    // ---- playing and moving: error texts, empty on success ----
    // Whether there is a reader to play now (a presentation's block may have none).
    virtual bool CanPlay() = 0;
    // Plays from the state's position at the speed, through the stored device, volume and
    // mute: a file's reader stands there since the last move, a stream starts reading there.
    virtual std::wstring Play(double speed) = 0;
    // stoppedAt receives where the reading stood (-1: not said).
    virtual std::wstring Stop(double* stoppedAt) = 0;
    virtual std::wstring Pause() = 0;
    virtual std::wstring Resume() = 0;
    // Shows the pictures at the position without playing; a file then plays on from there.
    virtual std::wstring ShowPictureAt(double position) = 0;
    // Reading for still pictures only (a paused stream that was moved): going on is a start.
    virtual bool ShowsStill() = 0;
};
