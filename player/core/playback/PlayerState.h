// The program-wide playback state that the application object carries and the core, the shell
// and the engine's callbacks read: position, play flags, speed, the open presentation and the
// network reader, and the two error texts handed from worker threads to the user interface.
#pragma once

#include "platform/base/TimeUnits.h"
#include "player/core/playback/PlaybackSource.h"
#include "player/core/settings/SpeedListRules.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IPlayerShell;

enum InetStatusKind : int {
    kInetError = 0,     // text: the error text
    kInetOpened = 1,    // the open ended without error (text "*" after an interruption)
    kInetEndOfFile = 2,
    kInetStatus = 3,    // a runtime status; code 1000: a header line
};

constexpr DWORD kInetHeaderLineCode = 1000;

// What the network reader reports on its way, queued until the user-interface thread takes it.
struct INET_STATUS_INFO {
    int kind = kInetStatus;
    DWORD code = 0;
    std::wstring text;    // what a person reads
    HRESULT result = S_OK;
    std::wstring detail;  // an error's whole text, code and call included, for the trace
};

// What the core reads of the open URL (the network reader) beyond what every source says.
class INetReaderState : public IPlaybackSource {
public:
    // The owner's end of the reader. A reader that other threads may still hold overrides it to
    // drop only the owner's reference.
    virtual void Discard() { delete this; }
    virtual double GetStartPosition() = 0;  // position given to its last start
    virtual std::wstring GetURL() = 0;
    virtual BOOL IsBuffering() = 0;
    virtual int GetBufferingPercent() = 0;  // -1 when unknown
    // Words for a link too slow for the presentation (empty while it keeps up); asked on the
    // user-interface thread, as often as the status line is drawn.
    virtual std::wstring SlowLinkText() { return std::wstring(); }
    // Takes the status items queued since the last call.
    virtual void TakeStatusItems(std::vector<INET_STATUS_INFO>* items) = 0;
};

// What the core reads of the open presentation file beyond what every source says.
class IOpenPresentation : public IPlaybackSource {
public:
    virtual std::wstring GetFilePath() = 0;
    virtual BOOL HasVideo() = 0;
    // Steps one video frame from the position, across blocks, and shows it there: to receives
    // the new position (-1 when the step failed), newReader whether a block of another file is
    // read now (its reader has not played).
    virtual std::wstring StepFrameAndShow(BOOL backward, double from, double* to,
                                          bool* newReader) = 0;
    // At the end of a block that played: plays on into the next one at the speed; *ended says
    // that the last block is over and nothing plays on.
    virtual std::wstring PlayNextBlock(double speed, bool* ended) = 0;
};

// The owner's end of a network reader: dropping it discards the reader.
struct NetReaderDiscard {
    void operator()(INetReaderState* reader) const { reader->Discard(); }
};
using NetReaderOwner = std::unique_ptr<INetReaderState, NetReaderDiscard>;

// What the status line says of a presentation that does not play, or with nothing open: the
// word of the last command or event that left it so.
enum class StillWord {
    kNone,     // nothing to say: just opened (or closed), or playing
    kStopped,  // a stop, or a move that stopped what played
    kEnded,    // played to its end
    kFailed,   // an open or the playing failed: the sentence says why
};

// The playback facts are read here by everyone and written only through the playback
// controller (PlaybackController.h).
class PlayerState {
public:
    PlayerState();
    ~PlayerState();
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Playing, paused and speed are used on the user-interface thread only; paused implies
    // playing.
    BOOL Playing() const { return m_playing; }
    BOOL Paused() const { return m_paused; }
    double Speed() const { return m_speed; }
    BOOL settingsLoaded = FALSE;

    // The position is written by the engine's threads too; it is read and written under the
    // state's lock.
    double GetPositionValue() const;
    // The position of the pictures on the screen: while a stream's move waits for the
    // pictures of its new place, the one the pictures from before show; else the position.
    double GetShownPosition() const;
    // What the status line tells of the reader's buffering, from whether it buffers and how far
    // (-1: no figure): a percent (-1 again without one), or nothing. While a move waits for its
    // pictures, the reader's rounds of waiting are one wait: it stays told between them, and how
    // far it is never goes back.
    std::optional<int> ToldBuffering(bool buffering, int percent);
    // A stream's move waits for the pictures of its new place (the position shown is held).
    bool WaitsForPictures() const;

    // The status line's word while nothing plays, and the failure's sentence with kFailed;
    // used on the user-interface thread only.
    StillWord Still() const { return m_still; }
    const std::wstring& FailureSentence() const { return m_failure; }
    // The failure is an open's: said whatever was open before, playing or not, until the next
    // word.
    bool FailedOpen() const { return m_failedOpen; }
    // How many times the word or the sentence changed: a refresh that showed one count has
    // shown that word.
    unsigned StillCount() const { return m_stillCount; }
    // What the engine said while the open presentation plays on (its sound device off real
    // time or lost): the status line says it until something else is opened. User-interface
    // thread only.
    const std::wstring& Notice() const { return m_notice; }

    // Open presentation and network reader: replaced on the user-interface thread under the
    // lock; the engine's threads read only the copies below, never the objects.
    IOpenPresentation* OpenFile() const { return m_openFile.get(); }
    INetReaderState* NetReader() const { return m_netReader.get(); }
    // Whichever of the two is open (null: neither), as every source is asked.
    IPlaybackSource* Source() const;
    BOOL HasFileOrURL() const;
    BOOL HasOpenFile() const;

    // Asynchronous engine errors. A newer error joins one that has not been taken yet instead
    // of replacing it. Returns true when nothing was pending before (the frame needs a post).
    bool AddAsyncError(HRESULT code, const wchar_t* text);
    // Takes the pending error; false when there is none.
    bool TakeAsyncError(HRESULT* code, std::wstring* text);

    // Texts of exceptions caught on the network reader's thread.
    void AppendThreadError(const wchar_t* text);
    std::wstring TakeThreadErrors();

    void Lock() const { EnterCriticalSection(&m_lock); }
    void Unlock() const { LeaveCriticalSection(&m_lock); }

private:
    friend class CPlaybackController;

    void SetPositionValue(double seconds);
    // A stream reads from a new place: the position shown stays at `shown` (unless it stays
    // already) until the stream reports a position of its own.
    void HoldShownPosition(double shown);
    void ReleaseShownPosition();
    // The position shown while it is held; none otherwise.
    std::optional<double> HeldShownPosition() const;
    void Tell(StillWord word, std::wstring failure = std::wstring(), bool failedOpen = false);
    // Adds a notice (one already said is not said again); none clears them.
    void SayNotice(const std::wstring& text);
    void ClearNotice();
    // Install the new object and hand back the previous one, which the caller lets go of
    // outside the lock.
    std::unique_ptr<IOpenPresentation> ReplaceOpenFile(std::unique_ptr<IOpenPresentation> file);
    NetReaderOwner ReplaceNetReader(NetReaderOwner reader);
    // Position within the presentation minus the reader's time at the start of the current
    // read range; kept up to date by the presentation when it sets a read range.
    void SetRangeOffset(double seconds);
    // Where the stream's reading starts, and so where its reported times count from; also
    // notes the stream's duration, past which no report goes.
    void SetNetStartPosition(double seconds);
    // The engine's report of a play position: adds the current offset, rounds and stores the
    // position. FALSE (and nothing stored) when neither a file nor a URL is open.
    BOOL StoreReportedPosition(double reported, bool fileOnly);
    // Where the presentation's reader stands when it reports `reported`, with the offset and
    // the grid, without storing it; none while no presentation is open.
    std::optional<double> FileReportedPosition(double reported) const;

    mutable CRITICAL_SECTION m_lock;
    mutable CRITICAL_SECTION m_threadErrorLock;
    BOOL m_playing = FALSE;
    BOOL m_paused = FALSE;
    double m_speed = 1.0;
    double m_position = -1.0;
    bool m_shownHeld = false;
    double m_shownPosition = 0.0;
    std::optional<int> m_heldBuffering;  // the furthest told while the position shown is held
    StillWord m_still = StillWord::kNone;
    std::wstring m_failure;
    bool m_failedOpen = false;
    unsigned m_stillCount = 0;
    std::wstring m_notice;
    std::unique_ptr<IOpenPresentation> m_openFile;
    NetReaderOwner m_netReader;
    bool m_hasFile = false;
    bool m_hasNet = false;
    double m_rangeOffset = 0.0;
    double m_netStart = 0.0;
    double m_netLength = 0.0;  // the stream's duration at its last start; 0 when unknown
    bool m_asyncPending = false;
    HRESULT m_asyncCode = S_OK;
    std::wstring m_asyncText;
    std::wstring m_threadErrors;
};

PlayerState& ThePlayerState();

// Puts seconds on the 5-microsecond grid.
double RoundToTimeGrid(double seconds);
// Puts a value on the 0.001 grid of speeds.
double RoundToSpeedGrid(double value);
// The grid steps themselves come with the grids (TimeGridSteps in TimeUnits.h, SpeedGridSteps
// in SpeedListRules.h): values on a grid are compared as these integers, since two doubles of
// one step can differ in their last bits (x87 temporaries).
