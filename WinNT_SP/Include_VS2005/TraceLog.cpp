// Trace log (see TraceLog.h): line stamping, the per-line file writer with its pending text,
// the trace-file start and the creation and clean-up of log files.
#include "WinNT_SP/Include_VS2005/TraceLog.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "platform/base/CHandle.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace {

// Appends time-stamped lines to a log file that is opened and closed for each write, holding back
// in memory what could not be written. A line runs from TraceLine through Output, which stamps it
// and adds it to the recent log, to WriteLine, which sends it out behind the pending text. Start
// must come before file output: it takes a new name from CreateLogFile and writes the recent log
// as the file's head, so lines logged earlier reach the file too. One critical section per object
// guards that object's state, and its re-entrance lets a failing write log its own error.
DWORD SystemTick()
{
    return GetTickCount();
}

void SystemLocalTime(SYSTEMTIME* t)
{
    GetLocalTime(t);
}

const TraceClock kSystemClock = {SystemTick, SystemLocalTime};
// Not null at any time: SetTraceClock puts the system clock back when it is given null, so callers
// use it unchecked.
const TraceClock* g_clock = &kSystemClock;

// Ends in CR LF because it stands as a line of its own in front of the pending lines that follow
// it.
const wchar_t kLostMarker[] = L"[...some is lost because of file errors...]\r\n";

// The file holds UTF-8: a name in any script is kept as it is (the ANSI code page turned what
// it cannot show into "?"). A lone surrogate becomes U+FFFD rather than failing the line.
std::string ToUtf8(const std::wstring& text)
{
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered before the
    // call.
    if (text.empty()) {
        return std::string();
    }
    // The first call measures, the second converts. With an explicit length no terminator is
    // counted, so n is exactly the number of bytes to write.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr,
                            nullptr);
    }
    return out;
}

// Written first into a new trace file, so that every Notepad reads it as UTF-8.
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// Holds the critical section until the end of the scope, so early returns release it too. The
// owning thread may enter again, which Start, Stop, Output and WriteLine depend on when they call
// one another.
class Locked {
public:
    explicit Locked(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~Locked() { LeaveCriticalSection(m_cs); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};

// Gives 15 characters: 8 for the date, "_" and 6 for the time. CreateLogFile recognises its files
// by these widths and positions, so both must change together.
std::wstring FormatFileStamp(const SYSTEMTIME& t)
{
    return FormatNewString(L"%04i%02i%02i_%02i%02i%02i", t.wYear, t.wMonth, t.wDay, t.wHour,
                           t.wMinute, t.wSecond);
}

}  // namespace

// ---- time -----------------------------------------------------------------------------------

int64_t LocalTimeMs(const SYSTEMTIME& t)
{
    // Counts years from March, so that the leap day falls at the end: a is 1 for January and
    // February and 0 otherwise, and m runs from 0 (March) to 11 (February). (153 * m + 2) / 5 is
    // then the number of days before the month: 0 for March, 31 for April, 61 for May.
    const int a = (14 - t.wMonth) / 12;
    const int64_t y = int64_t(t.wYear) + 4800 - a;
    const int m = t.wMonth + 12 * a - 3;
    const int64_t jdn = t.wDay + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    const int64_t msOfDay =
        ((int64_t(t.wHour) * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
    return jdn * 86400000 + msOfDay;
}

// Inverse of LocalTimeMs, for non-negative values: b takes out the centuries, d the years and m
// the months counted from March. With e = 306, m is 10, the day is 306 - 306 + 1 = 1, the month is
// 10 + 3 - 12 = 1, and m / 10 adds the year that January had borrowed.
SYSTEMTIME MsToLocalTime(int64_t ms)
{
    const int64_t jdn = ms / 86400000;
    int64_t rest = ms % 86400000;
    const int64_t a = jdn + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    SYSTEMTIME t = {};
    t.wDay = WORD(e - (153 * m + 2) / 5 + 1);
    t.wMonth = WORD(m + 3 - 12 * (m / 10));
    t.wYear = WORD(100 * b + d - 4800 + m / 10);
    // The remainder is 0 for Sunday, as SYSTEMTIME expects.
    t.wDayOfWeek = WORD((jdn + 1) % 7);
    t.wMilliseconds = WORD(rest % 1000);
    rest /= 1000;
    t.wSecond = WORD(rest % 60);
    rest /= 60;
    t.wMinute = WORD(rest % 60);
    t.wHour = WORD(rest / 60);
    return t;
}

void SetTraceClock(const TraceClock* clock)
{
    g_clock = clock ? clock : &kSystemClock;
}

// ---- RMDQVR ---------------------------------------------------------------------------------

RMDQVR::RMDQVR()
{
    InitializeCriticalSection(&m_lock);
}

RMDQVR::~RMDQVR()
{
    DeleteCriticalSection(&m_lock);
}

void RMDQVR::Output(unsigned flags, const wchar_t* text)
{
    // Held over both the recent log and the file, so lines from several threads stand in the same
    // order in each.
    Locked hold(&m_lock);
    std::wstring line;
    if (flags & RMD_CONTINUATION) {
        line = text ? text : L"";
    } else {
        wchar_t stamp[16];
        FormatTickTemplate(g_clock->tickCount(), stamp);
        line = stamp + 2;  // HH:MM:SS.mmm, hours modulo 100
        line += L' ';
        line += text ? text : L"";
    }
    RecentLogText().Append(line);
    // Without an error pointer a failure comes back into Output from inside WriteLine. That inner
    // call reaches the recent log, but its own WriteLine returns at once because m_nesting is
    // above 0.
    WriteLine(line.c_str(), nullptr);
}

bool RMDQVR::WriteLine(const wchar_t* text, std::wstring* error)
{
    Locked hold(&m_lock);
    if (error) {
        error->clear();
    }
    // A disabled log reports success, so true does not prove that anything was written. As
    // m_nesting changes under the lock, a value above 0 here means that this same thread is
    // already inside WriteLine.
    if (!m_enabled || m_nesting > 0) {
        return true;
    }
    ++m_nesting;
    std::wstring failure;
    // OPEN_ALWAYS makes the file again if it was removed between two lines. Others may read while
    // it is open, but a second writer is refused.
    CHandle h(CreateFileW(m_filePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
        failure = FormatSystemError(GetLastError(),
                                    FormatNewString(L"CreateFile(%s)", m_filePath.c_str()).c_str());
    } else {
        LARGE_INTEGER zero = {};
        // Each open starts at offset 0, so without this step the line would overwrite the start of
        // the file.
        if (!SetFilePointerEx(h, zero, nullptr, FILE_END)) {
            failure = FormatSystemError(
                GetLastError(),
                FormatNewString(L"SetFilePointer(%s, FILE_END)", m_filePath.c_str()).c_str());
        } else {
            // Pending text goes first and already ends in CR LF: pending "A\r\n" and text "B" give
            // "A\r\nB\r\n" in a single write.
            std::string bytes = ToUtf8(m_pending + (text ? text : L"") + L"\r\n");
            if (m_markDue) {
                bytes.insert(0, kUtf8Mark);
            }
            DWORD written = 0;
            if (!WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
                written != bytes.size()) {
                // A short write can succeed without setting an error code; it is then reported as
                // a full disk.
                const DWORD code = GetLastError() ? GetLastError() : ERROR_HANDLE_DISK_FULL;
                failure = FormatSystemError(
                    code, FormatNewString(L"WriteFile(%s)", m_filePath.c_str()).c_str());
            }
        }
        // Closed by hand: a failed close is reported like a failed write.
        if (!CloseHandle(h.Detach()) && failure.empty()) {
            failure = FormatSystemError(
                GetLastError(), FormatNewString(L"CloseHandle(%s)", m_filePath.c_str()).c_str());
        }
    }
    // Pending text and the mark are given up only after write and close have both succeeded; until
    // then the next call tries them again.
    if (failure.empty()) {
        m_pending.clear();
        m_markDue = false;
    } else if (error) {
        *error = failure;
    } else {
        // Must run while m_nesting is still raised, or logging the failure would try the file
        // again and recurse.
        Output(RMD_STAMPED, failure.c_str());
        // The size is tested before the new text is added, so the pending text can pass the limit
        // by one round. Once above 102400 characters, everything older is replaced by the marker.
        if (m_pending.size() > kPendingLimit) {
            m_pending = kLostMarker;
        }
        m_pending += text ? text : L"";
        m_pending += L"\r\n";
        // The error text is kept behind its line, so the file later shows why there was a gap.
        m_pending += failure;
        m_pending += L"\r\n";
    }
    --m_nesting;
    return failure.empty();
}

// Creates nothing itself: the first WriteLine makes the file. No byte-order mark is requested
// here; Start does that for its own files.
void RMDQVR::EnableFile(const std::wstring& path)
{
    Locked hold(&m_lock);
    m_filePath = path;
    m_enabled = 1;
}

void RMDQVR::Stop()
{
    Locked hold(&m_lock);
    // m_filePath stays, so FilePath still names the last file and Start can go on with it. The
    // cleared prefix makes a later Start create a new file.
    m_enabled = 0;
    m_prefix.clear();
    m_pending.clear();
    m_markDue = false;
}

bool RMDQVR::Enabled() const
{
    Locked hold(&m_lock);
    return m_enabled != 0;
}

std::wstring RMDQVR::FilePath() const
{
    Locked hold(&m_lock);
    return m_filePath;
}

std::wstring RMDQVR::Pending() const
{
    Locked hold(&m_lock);
    return m_pending;
}

std::wstring RMDQVR::Start()
{
    TRACE_FUNCTION();
    Locked hold(&m_lock);
    // Copied first because Stop clears m_prefix.
    const std::wstring remembered = m_prefix;
    Stop();
    // Enabled before the new file exists, so a line logged by the steps below is tried on the
    // current m_filePath and becomes pending if that fails.
    m_enabled = 1;
    std::wstring error;
    const std::wstring folder = GetDebugInfoFolder(&error);
    // GetDebugInfoFolder can return a path together with an error when creating the folder failed,
    // so both are tested.
    if (!error.empty() || folder.empty()) {
        Stop();
        return error.empty() ? FormatSystemError(ERROR_PATH_NOT_FOUND, L"GetDebugInfoFolder")
                             : error;
    }
    m_prefix = folder + L"\\" + kTracePrefix;
    // The same folder as before means that this log already has its file, and writing goes on
    // there without a new file or head.
    if (m_prefix == remembered) {
        return std::wstring();
    }
    std::wstring path;
    error = CreateLogFile(LOGFILE_TRACE, m_prefix, &path);
    if (!error.empty()) {
        Stop();
        return error;
    }
    m_filePath = path;
    m_markDue = true;
    const std::wstring head = RecentLogText().Text();
    // Passing error makes a failed first write end the start; otherwise the text would become
    // pending and the start would look successful.
    if (!WriteLine(head.c_str(), &error)) {
        Stop();
        return error;
    }
    return std::wstring();
}

RMDQVR& TraceLog()
{
    static RMDQVR* const log = new RMDQVR;
    return *log;
}

void TraceLine(unsigned flags, const wchar_t* format, ...)
{
    wchar_t buffer[kLogLineChars];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, kLogLineChars, format, args);
    va_end(args);
    // _vsnwprintf writes no terminator when the text fills the buffer, so this zero cuts it at
    // 3999 characters.
    buffer[kLogLineChars - 1] = 0;
    TraceLog().Output(flags, buffer);
}

std::wstring StartTraceFile()
{
    return TraceLog().Start();
}

std::wstring TraceNotStartedMessage(const std::wstring& error)
{
    return FormatResString(IDS_TRACE_NOT_STARTED, kProductName) + L"\r\n\r\n" + error;
}

void StopTraceFile()
{
    TraceLog().Stop();
}

// ---- folders and files ----------------------------------------------------------------------

std::wstring GetDebugInfoFolder(std::wstring* error)
{
    TRACE_FUNCTION();
    if (error) {
        error->clear();
    }
    // Derived from the (cached) settings folder at every call, so it follows that folder.
    const std::wstring settings = GetSettingsFolder(error);
    if (settings.empty()) {
        return settings;
    }
    const std::wstring folder = settings + L"\\DebInfo";
    if (!IsFolder(folder.c_str())) {
        const std::wstring err = CreateFolderPath(folder.c_str());
        if (!err.empty()) {
            TraceLine(RMD_STAMPED, L"%s", err.c_str());
            if (error) {
                *error = err;
            }
        }
    }
    // Returned even if the folder could not be created; callers have to look at error, not just at
    // the path.
    return folder;
}

std::wstring CreateLogFile(LogFileKind kind, const std::wstring& prefix, std::wstring* path)
{
    TRACE_FUNCTION();
    SYSTEMTIME nowTime;
    g_clock->localTime(&nowTime);
    const int64_t now = LocalTimeMs(nowTime);

    // Exactly prefix + 8 characters + "_" + 6 characters + ".txt"; FindFirstFile's "?" also
    // matches shorter names, so the pattern only narrows the listing.
    std::vector<std::wstring> names;
    ListFolderFiles(names, (prefix + L"????????_??????.txt").c_str());
    // The folder has to keep its trailing backslash: base is what follows it in prefix, and folder
    // + n below joins them without adding one.
    const std::wstring folder = GetFolderOfFile(prefix);
    const std::wstring base = prefix.substr(folder.size());
    std::vector<std::wstring> matching;
    for (const std::wstring& n : names) {
        // 19 is 8 + 1 + 6 + 4. For the 8-character base "QVR_trc_" a name has 27 characters, with
        // "_" at index 16 and ".txt" from index 23.
        if (n.size() == base.size() + 19 && _wcsnicmp(n.c_str(), base.c_str(), base.size()) == 0 &&
            n[base.size() + 8] == L'_' && _wcsicmp(n.c_str() + base.size() + 15, L".txt") == 0) {
            matching.push_back(n);
        }
    }
    // The count only decides whether to clean up at all. Above it, every file dated before the
    // cutoff goes, while newer ones stay however many there are.
    const size_t threshold = kind == LOGFILE_TRACE ? 10 : 50;
    if (matching.size() > threshold) {
        const SYSTEMTIME c = MsToLocalTime(now - int64_t(50) * 86400000);
        const std::wstring cutoff = FormatNewString(L"%04i%02i%02i", c.wYear, c.wMonth, c.wDay);
        for (const std::wstring& n : matching) {
            const std::wstring date = n.substr(base.size(), 8);
            const std::wstring full = folder + n;
            // Fixed-width year, month and day make text order equal date order. A file dated
            // exactly on the cutoff day is kept.
            if (date < cutoff && FileExists(full.c_str())) {
                const std::wstring err = DeleteFileText(full.c_str());
                if (!err.empty()) {
                    TraceLine(RMD_STAMPED, L"%s", err.c_str());
                }
            }
        }
    }

    std::wstring error;
    // A taken name is answered by trying the next second, up to five seconds ahead, without
    // waiting. Adding milliseconds carries correctly: 23:59:59 with i = 2 gives 00:00:01 of the
    // next day.
    for (int i = 0; i < 6; ++i) {
        const SYSTEMTIME t = MsToLocalTime(now + int64_t(i) * 1000);
        const std::wstring name = prefix + FormatFileStamp(t) + L".txt";
        // CREATE_NEW checks and creates in one step, so two processes starting in the same second
        // cannot both get the same name.
        const CHandle created(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (created) {
            if (path) {
                *path = name;
            }
            return std::wstring();
        }
        const DWORD code = GetLastError();
        // Only the first failure is reported, as it concerns the name that was really wanted.
        if (error.empty()) {
            error = FormatResString(IDS_CREATE_LOG_FILE_FAILED, name.c_str(),
                                    static_cast<unsigned long>(code),
                                    GetSystemErrorText(code).c_str());
        }
    }
    return error;
}
