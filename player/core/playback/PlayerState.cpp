// The program-wide playback state and its lock.
#include "player/core/playback/PlayerState.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps one lock-guarded record of where playback stands, shared by the user-interface thread and
// the engine's. Opening a source swaps it in and resets its offsets and any held position; a
// report then has the offset added, is rounded to the grid and stored. A stream's move can freeze
// the shown position until the next stream report, an explicit release or another open. Error
// texts from other threads wait here until taken, the network thread's under a second lock.
double RoundToTimeGrid(double seconds)
{
    return static_cast<double>(TimeGridSteps(seconds)) * kTimeGridSeconds;
}

double RoundToSpeedGrid(double value)
{
    return static_cast<double>(SpeedGridSteps(value)) * kSpeedGridStep;
}

namespace {

// Holds the state's lock for one scope, so early returns release it too. A critical section is
// re-entrant, so a thread that has already called Lock() can still use the methods below.
class StateLock {
public:
    explicit StateLock(const PlayerState& state) : m_state(state) { m_state.Lock(); }
    ~StateLock() { m_state.Unlock(); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    const PlayerState& m_state;
};

}  // namespace

PlayerState::PlayerState()
{
    InitializeCriticalSection(&m_lock);
    InitializeCriticalSection(&m_threadErrorLock);
}

PlayerState::~PlayerState()
{
    // Whatever is still open when the program's statics go is left to the process end: the
    // engine it reads through may be gone by then. The program closes both before it exits.
    (void)m_openFile.release();
    (void)m_netReader.release();
    DeleteCriticalSection(&m_threadErrorLock);
    DeleteCriticalSection(&m_lock);
}

double PlayerState::GetPositionValue() const
{
    StateLock lock(*this);
    return m_position;
}

void PlayerState::SetPositionValue(double seconds)
{
    StateLock lock(*this);
    m_position = seconds;
}

double PlayerState::GetShownPosition() const
{
    StateLock lock(*this);
    return m_shownHeld ? m_shownPosition : m_position;
}

void PlayerState::HoldShownPosition(double shown)
{
    StateLock lock(*this);
    // Only the first hold counts: if the pictures of 10 s are on the screen and a second move
    // comes before new ones arrive, 10 s is still what is seen.
    if (!m_shownHeld) {
        m_shownHeld = true;
        m_shownPosition = shown;
        m_heldBuffering.reset();
    }
}

std::optional<int> PlayerState::ToldBuffering(bool buffering, int percent)
{
    StateLock lock(*this);
    if (!m_shownHeld) {
        // Without a hold nothing is remembered, so each answer rests on the arguments alone.
        m_heldBuffering.reset();
        return buffering ? std::optional<int>(percent) : std::nullopt;
    }
    if (buffering) {
        // The maximum keeps the figure from falling: 40 followed by 25 stays 40. The -1 of a
        // missing figure gives way to any percent from 0 up.
        m_heldBuffering = std::max(m_heldBuffering.value_or(-1), percent);
    }
    return m_heldBuffering;
}

bool PlayerState::WaitsForPictures() const
{
    StateLock lock(*this);
    return m_shownHeld;
}

std::optional<double> PlayerState::HeldShownPosition() const
{
    StateLock lock(*this);
    return m_shownHeld ? std::optional<double>(m_shownPosition) : std::nullopt;
}

void PlayerState::Tell(StillWord word, std::wstring failure, bool failedOpen)
{
    // Sentence and open flag belong to kFailed alone; they are dropped before the comparison, so
    // they cannot count as a change for another word.
    if (word != StillWord::kFailed) {
        failure.clear();
        failedOpen = false;
    }
    if (word != m_still || failure != m_failure || failedOpen != m_failedOpen) {
        ++m_stillCount;
    }
    m_failedOpen = failedOpen;
    m_still = word;
    m_failure = std::move(failure);
}

void PlayerState::SayNotice(const std::wstring& text)
{
    // A substring test: a text contained in what was already said is dropped as well, not just an
    // exact repeat.
    if (text.empty() || m_notice.find(text) != std::wstring::npos) {
        return;
    }
    m_notice += (m_notice.empty() ? L"" : L" ") + text;
    ++m_stillCount;  // the next refresh shows it, whatever moves
}

void PlayerState::ClearNotice()
{
    if (!m_notice.empty()) {
        m_notice.clear();
        ++m_stillCount;
    }
}

void PlayerState::ReleaseShownPosition()
{
    StateLock lock(*this);
    m_shownHeld = false;
}

std::unique_ptr<IOpenPresentation> PlayerState::ReplaceOpenFile(
    std::unique_ptr<IOpenPresentation> file)
{
    StateLock lock(*this);
    // Must come before the swap, while `file` is still the new object.
    m_hasFile = file != nullptr;
    m_shownHeld = false;
    // What is open now has nothing to say yet; a close says nothing either.
    Tell(StillWord::kNone);
    m_rangeOffset = 0.0;
    // From here `file` is the previous object. It is returned, not destroyed, so its destructor
    // does not run under this lock.
    m_openFile.swap(file);
    return file;
}

NetReaderOwner PlayerState::ReplaceNetReader(NetReaderOwner reader)
{
    StateLock lock(*this);
    m_hasNet = reader != nullptr;
    m_shownHeld = false;
    Tell(StillWord::kNone);
    m_netStart = 0.0;
    m_netLength = 0.0;
    m_netReader.swap(reader);
    return reader;
}

void PlayerState::SetRangeOffset(double seconds)
{
    StateLock lock(*this);
    m_rangeOffset = seconds;
}

void PlayerState::SetNetStartPosition(double seconds)
{
    StateLock lock(*this);
    m_netStart = seconds;
    // Copied here, on the user-interface thread: the reports come from the engine's.
    m_netLength = m_netReader && m_netReader->HasDuration() ? m_netReader->GetDuration() : 0.0;
}

BOOL PlayerState::StoreReportedPosition(double reported, bool fileOnly)
{
    StateLock lock(*this);
    double position;
    if (m_hasNet && !fileOnly) {
        // Reported times count from the last start: 5 after a start at 30 is 35. With a length of
        // 100, a report of 75 gives 105 and is held at 100; a length of 0 means no cap.
        position = reported + m_netStart;
        // The stream shows the pictures of where it reads now.
        m_shownHeld = false;
        // The sound can run on a little past the last picture: the position stays at the end.
        if (m_netLength > 0 && position > m_netLength) {
            position = m_netLength;
        }
    } else if (m_hasFile) {
        position = reported + m_rangeOffset;
    } else {
        return FALSE;
    }
    m_position = RoundToTimeGrid(position);
    return TRUE;
}

std::optional<double> PlayerState::FileReportedPosition(double reported) const
{
    StateLock lock(*this);
    if (!m_hasFile) {
        return std::nullopt;
    }
    return RoundToTimeGrid(reported + m_rangeOffset);
}

IPlaybackSource* PlayerState::Source() const
{
    // The network reader goes first if both are set.
    if (m_netReader) {
        return m_netReader.get();
    }
    return m_openFile.get();
}

BOOL PlayerState::HasFileOrURL() const
{
    StateLock lock(*this);
    return (m_hasFile || m_hasNet) ? TRUE : FALSE;
}

BOOL PlayerState::HasOpenFile() const
{
    StateLock lock(*this);
    return m_hasFile ? TRUE : FALSE;
}

bool PlayerState::AddAsyncError(HRESULT code, const wchar_t* text)
{
    StateLock lock(*this);
    const bool wasPending = m_asyncPending;
    // Joined errors keep the first one's code: two errors before a take give one code and two
    // lines of text. The false returned for the second tells the caller that a post is already
    // due.
    if (wasPending) {
        m_asyncText += L"\r\n";
        m_asyncText += text ? text : L"";
    } else {
        m_asyncCode = code;
        m_asyncText = text ? text : L"";
        m_asyncPending = true;
    }
    return !wasPending;
}

bool PlayerState::TakeAsyncError(HRESULT* code, std::wstring* text)
{
    StateLock lock(*this);
    if (!m_asyncPending) {
        return false;
    }
    if (code) {
        *code = m_asyncCode;
    }
    if (text) {
        *text = m_asyncText;
    }
    m_asyncPending = false;
    m_asyncText.clear();
    return true;
}

void PlayerState::AppendThreadError(const wchar_t* text)
{
    // Uses its own lock, so a reporting thread does not wait for a holder of the main one.
    EnterCriticalSection(&m_threadErrorLock);
    if (!m_threadErrors.empty()) {
        m_threadErrors += L"\r\n";
    }
    m_threadErrors += text ? text : L"";
    LeaveCriticalSection(&m_threadErrorLock);
}

std::wstring PlayerState::TakeThreadErrors()
{
    EnterCriticalSection(&m_threadErrorLock);
    std::wstring text;
    // The swap takes the texts and empties the store in one step under the lock; a text appended
    // afterwards waits for the next take.
    text.swap(m_threadErrors);
    LeaveCriticalSection(&m_threadErrorLock);
    return text;
}

PlayerState& ThePlayerState()
{
    static PlayerState state;
    return state;
}
