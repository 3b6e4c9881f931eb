// What is open for playing, as the frame, the panes, the control panel and the layout ask it,
// whichever reader reads it: the presentation file or the network stream. Both readers
// implement it and the playback state hands out the one open (PlayerState::Source), so that
// nothing above the core tells them apart by their classes. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class IPlaybackReport;
class WMTag;

// A bookmark: a time on the 5-microsecond grid and a name.
struct BM_Item {
    double time = 0;  // seconds
    std::wstring name;
    int value = 0;
};

// The streams a presentation may hold, in the order the readers number them.
enum class StreamKind { Audio, Camera, Screen };
constexpr StreamKind kStreamKinds[] = {StreamKind::Audio, StreamKind::Camera, StreamKind::Screen};
constexpr int StreamIndex(StreamKind kind) { return static_cast<int>(kind); }

// One stream's format as the engine describes it. A stream that is absent gives empty texts
// from a file and "-" from a network stream; the short parameters are "-" when empty from both.
struct StreamFormat {
    std::wstring name;             // the codec's name
    std::wstring parameters;       // rate, channels or size and frame rate in full
    std::wstring shortParameters;  // the short form the control panel shows
    std::wstring summary;          // "name; parameters"
};

// What a file gives the properties dialog: its path, the duration shown, the duration of the
// blocks from its own file, and what the file query gave (size as a number and the date and size
// texts).
struct FileFacts {
    std::wstring path;
    double shownDuration = 0;
    double mainDuration = 0;
    uint64_t size = 0;
    std::wstring dateText;
    std::wstring sizeText;
};

// What a network stream gives it: its URL, duration, size attribute and the summed bit rates of
// the selected streams (bits per second).
struct NetworkFacts {
    std::wstring url;
    double duration = 0;
    uint64_t size = 0;
    double bitrate = 0;
};

// What the properties dialog shows of what is open, before its texts are made: the streams'
// summaries (by StreamIndex, empty for a stream that is absent) and the facts of its kind.
struct SourceFacts {
    std::wstring formats[3];
    std::variant<FileFacts, NetworkFacts> kind;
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
    virtual StreamFormat GetStreamFormat(StreamKind stream) = 0;
    // The name the control panel shows: the title tag, else the file's or the URL's name.
    virtual std::wstring GetDisplayTitle() = 0;
    virtual std::vector<BM_Item> BookmarkList() = 0;
    // What the user is told of a bookmark list that was found damaged at the open; empty when
    // it was whole.
    virtual std::wstring BookmarkNotice() { return std::wstring(); }
    virtual SourceFacts GetFacts() = 0;
    // A copy of the tags; false when there are none to show.
    virtual bool GetTags(WMTag* tags) = 0;

    // The controller that installs it hands it where to report (PlaybackReport.h); until then,
    // as in a test of the reader alone, it reports nothing.
    virtual void SetReport(IPlaybackReport* report) = 0;

    // ---- playing and moving: error texts, empty on success ----
    // Whether there is a reader to play now (a presentation's block may have none).
    virtual bool CanPlay() = 0;
    // Plays from the position at the speed, through the stored device, volume and mute.
    virtual std::wstring Play(double position, double speed) = 0;
    // Whether Play plays at the speed it is handed; a source that cannot plays at the normal
    // speed whatever it is handed.
    virtual bool SpeedApplies() const = 0;
    // stoppedAt receives where the reading stood (-1: not said).
    virtual std::wstring Stop(double* stoppedAt) = 0;
    virtual std::wstring Pause() = 0;
    virtual std::wstring Resume() = 0;
    // Shows the pictures at the position without playing; a file then plays on from there.
    virtual std::wstring ShowPictureAt(double position) = 0;
    // Reading for still pictures only (a paused stream that was moved): going on is a start.
    virtual bool ShowsStill() = 0;
};
