// Trace scopes, the log line, the recent-log buffer, the trace file writer and the creation
// and clean-up of log files.
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/LogRecording.h"
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using orvane::test::ReadFileBytes;
using orvane::test::TempFolder;
using orvane::test::WriteFileBytes;

namespace {

// Exercises tracing from the scope record up to the finished file on disk. Tests that depend on
// time derive from a fixture that installs a hand-driven clock: line stamps come from g_tick and
// file names from g_now. What was logged is observed through a sink that collects lines, through
// the shared recent-log text, or by reading the file's bytes back from a temporary folder. Tests
// that start the program-wide trace file redirect the settings folder first, and stop the file
// before they set the folder again.
struct CollectSink final : CReleaseModeDebug {
    std::vector<std::pair<unsigned, std::wstring>> lines;
    // The text is copied into a std::wstring, so a line outlives the caller's buffer. A string
    // cannot be built from a null pointer, so this sink must be given real text.
    void Output(unsigned flags, const wchar_t* text) override { lines.emplace_back(flags, text); }
};

// Set by ScopedReturn and ScopedThrow to the record of their own guard, so that its magic can be
// looked at after the guard has been destroyed.
const TRACE_SCOPE* g_lastScope = nullptr;

// Kept out of line so that the guard lives in a frame of its own, which ends when the call returns
// and not at the end of the calling test.
__attribute__((noinline)) void ScopedReturn()
{
    TRACE_FUNCTION();
    g_lastScope = traceScope_.Record();
    EXPECT_EQ(g_lastScope->magic, kTraceScopeOpen);
}

// Destroyed after the scope guard declared below it: sees the record as unwinding left it
// (the handler's own frames reuse that stack later).
uint32_t g_magicSeenDuringUnwind = 0;
struct UnwindProbe {
    ~UnwindProbe() { g_magicSeenDuringUnwind = g_lastScope ? g_lastScope->magic : 0; }
};

__attribute__((noinline)) void ScopedThrow()
{
    // Must stay above TRACE_FUNCTION. Locals are destroyed in reverse order, so a probe declared
    // after the guard would run first and find the record still open.
    UnwindProbe probe;
    TRACE_FUNCTION();
    g_lastScope = traceScope_.Record();
    throw std::runtime_error("x");
}

// Fake clock: a tick count and a local time the tests move by hand.
DWORD g_tick = 0;
SYSTEMTIME g_now = {};
DWORD FakeTick() { return g_tick; }
void FakeNow(SYSTEMTIME* t) { *t = g_now; }
// A constant with static lifetime, so the pointer handed to SetTraceClock stays valid for as long
// as the fixture leaves it installed.
const TraceClock kFakeClock = {FakeTick, FakeNow};

// Starts from a zeroed structure, so the weekday and the milliseconds stay 0. The time defaults to
// noon, which keeps whole-day arithmetic away from midnight.
SYSTEMTIME Date(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0)
{
    SYSTEMTIME t = {};
    t.wYear = WORD(y);
    t.wMonth = WORD(m);
    t.wDay = WORD(d);
    t.wHour = WORD(hh);
    t.wMinute = WORD(mm);
    t.wSecond = WORD(ss);
    return t;
}

// The tests that use this look at file names; the single byte of content has no meaning.
void Touch(const std::wstring& path)
{
    orvane::test::WriteFileBytes(path, "x");
}

// Each test starts at tick 0 and at 2026-12-10 13:45:30, which is why expected file names end in
// 20261210_134530. Time stands still until a test moves g_tick or g_now. TearDown takes the fake
// out again, so tests outside this fixture do not run on it.
class FakeClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_tick = 0;
        g_now = Date(2026, 12, 10, 13, 45, 30);
        SetTraceClock(&kFakeClock);
    }
    void TearDown() override { SetTraceClock(nullptr); }
};

}  // namespace

TEST(TraceScope, RecordIsClosedAfterReturnAndUnwinding)
{
    ScopedReturn();
    const uint32_t afterReturn = *static_cast<const volatile uint32_t*>(&g_lastScope->magic);
    EXPECT_EQ(afterReturn, kTraceScopeClosed);
    try {
        ScopedThrow();
    } catch (const std::runtime_error&) {
        EXPECT_EQ(g_magicSeenDuringUnwind, kTraceScopeClosed);
    }
    TRACE_FUNCTION();
    // The guard of the test itself is still alive here, so this is the open state: data starts at
    // 0 and frameWord has been filled in.
    EXPECT_EQ(traceScope_.Record()->magic, kTraceScopeOpen);
    EXPECT_EQ(traceScope_.Record()->data, 0u);
    EXPECT_NE(traceScope_.Record()->frameWord, 0u);
    // fileLength counts the characters of __FILE__ without the terminating zero.
    EXPECT_EQ(traceScope_.Record()->fileLength, std::string(__FILE__).size());
}

TEST(LogPrintf, CutsAt3999AndUsesWideStrings)
{
    CollectSink sink;
    const std::wstring big(5000, L'q');
    LogPrintf(&sink, 0, L"%s", big.c_str());
    ASSERT_EQ(sink.lines.size(), 1u);
    // The 5000 characters come out as one line holding the first 3999, with no mark to show the
    // cut.
    EXPECT_EQ(sink.lines[0].second, big.substr(0, 3999));
    // In these formats %s takes a wide string and %hs a narrow one, so a narrow argument under %s
    // would be misread. The flags value 1 must arrive at the sink unchanged.
    LogPrintf(&sink, 1, L"Mess: %s %i %hs", L"wide", 5, "narrow");
    EXPECT_EQ(sink.lines[1].first, 1u);
    EXPECT_EQ(sink.lines[1].second, L"Mess: wide 5 narrow");
}

TEST(FormatTickTemplate, StampsAndSignificantDigits)
{
    struct Case {
        uint64_t ms;
        const wchar_t* full;
        const wchar_t* significant;
    };
    // 3723004 ms is 3600000 + 120000 + 3000 + 4, hence 1 h, 2 min, 3 s and 4 ms. In each row the
    // short text is the tail of the full one with its leading zeros and colons dropped, but one
    // digit of seconds stays, so 0 ms gives 0.000.
    const Case cases[] = {
        {0, L"0000:00:00.000", L"0.000"},
        {3723004, L"0001:02:03.004", L"1:02:03.004"},
        {59999, L"0000:00:59.999", L"59.999"},
        {(123ull * 3600 + 4 * 60 + 5) * 1000 + 6, L"0123:04:05.006", L"123:04:05.006"},
    };
    for (const Case& c : cases) {
        // The full form takes 14 characters and a terminator, so 16 are enough for the four-digit
        // hours used here.
        wchar_t buf[16];
        const wchar_t* sig = FormatTickTemplate(c.ms, buf);
        EXPECT_STREQ(buf, c.full);
        EXPECT_STREQ(sig, c.significant);
    }
}

TEST(RecentLogText, HeadStaysAndTailSlides)
{
    RecentLogBuffer log;
    const std::wstring line(99, L'h');
    // 101 characters per line: 325 lines fill the head past 32768.
    for (int i = 0; i < 325; ++i) {
        log.Append(line);
    }
    // 325 lines of 101 characters make 32825, while 324 would make 32724 and leave the head open.
    // No tail exists until another line arrives, so its start still reads 0.
    EXPECT_EQ(log.TailStart(), 0u);
    log.Append(L"first tail line");
    // The first line after the head puts the marker "[...]" with its CR LF, 7 characters, at
    // 32825. The tail therefore starts at 32832.
    EXPECT_EQ(log.TailStart(), 325u * 101 + 7);
    std::wstring text = log.Text();
    EXPECT_EQ(text.substr(325 * 101, 7), L"[...]\r\n");
    // These lines are 98 to 100 characters long with their ends, 39890 in all. That is enough to
    // push the oldest tail lines out while the head and the marker stay where they are.
    for (int i = 0; i < 400; ++i) {
        log.Append(L"tail " + std::to_wstring(i) + std::wstring(90, L't'));
    }
    text = log.Text();
    EXPECT_LT(text.size(), RecentLogBuffer::kCapacity);
    EXPECT_EQ(text.substr(0, 101), line + L"\r\n");
    EXPECT_EQ(text.substr(325 * 101, 7), L"[...]\r\n");
    const size_t newest = text.rfind(L"tail 399");
    ASSERT_NE(newest, std::wstring::npos);
    EXPECT_EQ(text.find(L"first tail line"), std::wstring::npos);
    // The tail starts with a whole line.
    EXPECT_EQ(text.substr(325 * 101 + 7, 5), L"tail ");
    // The newest line is complete as well: dropping old text must not cost it its line end.
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
}

TEST(RecentLogText, LineLargerThanTheTailIsCut)
{
    RecentLogBuffer log;
    const std::wstring line(99, L'h');
    // Five lines more than fill the head, so a tail already exists when the oversized line
    // arrives.
    for (int i = 0; i < 330; ++i) {
        log.Append(line);
    }
    log.Append(std::wstring(70000, L'z'));
    // The line takes all the room there is: the used length stops one short of the capacity, and
    // older tail lines give way while the head is kept.
    EXPECT_EQ(log.Used(), RecentLogBuffer::kCapacity - 1);
    const std::wstring text = log.Text();
    EXPECT_EQ(text.substr(0, 101), line + L"\r\n");
    // The cut takes the end of the long line together with its CR LF, so the text ends in the
    // line's own characters.
    EXPECT_EQ(text.back(), L'z');
}

TEST_F(FakeClockTest, OutputStampsLinesAndContinuationLinesHaveNone)
{
    TempFolder dir(L"trace");
    RMDQVR log;
    log.EnableFile(dir / L"t.txt");
    g_tick = 3723004;
    log.Output(0, L"hello");
    log.Output(1, L"continued");
    // 100 hours and 1 ms. The stamp has two digits for the hours, so it starts again at 00 after
    // 99; the product 360000000 still fits a DWORD.
    g_tick = 100u * 3600 * 1000 + 1;
    log.Output(0, L"wrapped");
    // Flag 0 puts a stamp before the text and flag 1 leaves it out. A file enabled directly starts
    // with its first line; the byte-order mark tested further down belongs to the file that
    // StartTraceFile sets up.
    EXPECT_EQ(ReadFileBytes(dir / L"t.txt"),
              "01:02:03.004 hello\r\ncontinued\r\n00:00:00.001 wrapped\r\n");
    // A locally created log feeds the shared recent-log text too. Lines of other tests may already
    // be in it, so it is searched and not compared as a whole.
    const std::wstring recent = RecentLogText().Text();
    EXPECT_NE(recent.find(L"01:02:03.004 hello\r\ncontinued\r\n"), std::wstring::npos);
}

// Lines logged ahead on another thread reach the trace whole, in order, with the flags they
// were given, stamped when they are written there rather than when they were made.
TEST_F(FakeClockTest, RecordedLinesReplayInOrderStampedAtReplay)
{
    TempFolder dir(L"trace");
    RMDQVR log;
    log.EnableFile(dir / L"t.txt");
    LogRecording recording;
    // The lines are made at tick 1000 but replayed at 2000. A stamp of 00:00:01.000 in the file
    // would show that the time had been taken too early.
    g_tick = 1000;
    std::thread ahead([&recording] {
        LogPrintf(&recording, RMD_STAMPED, L"%u %s", 2u, L"WOut");
        LogPrintf(&recording, RMD_CONTINUATION, L"%i WinVista devs", 0);
        // A null text is allowed for a recording and replays as an empty line; with this flag the
        // stamp and its blank are still written.
        recording.Output(RMD_STAMPED, nullptr);
    });
    // Joining first means that the recording is filled by one thread and then read by another,
    // never both at once.
    ahead.join();
    g_tick = 2000;
    log.Output(RMD_STAMPED, L"before");
    recording.ReplayInto(&log);
    log.Output(RMD_STAMPED, L"after");
    EXPECT_EQ(ReadFileBytes(dir / L"t.txt"),
              "00:00:02.000 before\r\n00:00:02.000 2 WOut\r\n0 WinVista devs\r\n"
              "00:00:02.000 \r\n00:00:02.000 after\r\n");
}

TEST_F(FakeClockTest, FailedWritesStayPendingAndGoOutWithTheNextLine)
{
    TempFolder dir(L"trace");
    const std::wstring path = dir / L"t.txt";
    RMDQVR log;
    log.EnableFile(path);
    log.Output(1, L"one");
    // Share mode 0 keeps every other open of the file out until this handle is closed, which makes
    // the log's own CreateFile fail. The line before must have created the file, because
    // OPEN_EXISTING does not.
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    log.Output(1, L"two");
    log.Output(1, L"three");
    EXPECT_NE(log.Pending().find(L"two\r\n"), std::wstring::npos);
    // The reason for the failure is kept among the pending text too, so the file later shows why
    // lines came late.
    EXPECT_NE(log.Pending().find(L"CreateFile("), std::wstring::npos);
    // The recent log does not depend on the file: it has the line and the error while the file is
    // still locked.
    const std::wstring recent = RecentLogText().Text();
    EXPECT_NE(recent.find(L"three\r\n"), std::wstring::npos);
    EXPECT_NE(recent.find(L"CreateFile("), std::wstring::npos);
    CloseHandle(lock);
    log.Output(1, L"four");
    EXPECT_EQ(log.Pending(), L"");
    const std::string file = ReadFileBytes(path);
    // Pending text goes out ahead of the new line. The error text also lands in the file, so
    // "three" is searched for and not expected directly after "two".
    EXPECT_EQ(file.rfind("one\r\ntwo\r\n", 0), 0u) << file;
    EXPECT_NE(file.find("three\r\n"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 6), "four\r\n");
}

TEST_F(FakeClockTest, WriteLineWithErrorArgumentReportsAndBuffersNothing)
{
    TempFolder dir(L"trace");
    RMDQVR log;
    // The folder "missing" does not exist, so the file cannot be created.
    log.EnableFile(dir / L"missing\\t.txt");
    std::wstring error;
    // With an error argument the caller takes charge of the failure: it gets false and the text,
    // and the line is not kept for a later try, unlike a line given to Output.
    EXPECT_FALSE(log.WriteLine(L"x", &error));
    EXPECT_NE(error.find(L"CreateFile("), std::wstring::npos);
    EXPECT_EQ(log.Pending(), L"");
}

TEST_F(FakeClockTest, CleanUpBeyondTheThresholdOnlyRemovesOldFiles)
{
    struct Case {
        LogFileKind kind;
        const wchar_t* prefix;
        int oldFiles;
        int newFiles;
        int expectedLeft;  // before the new file is created
    };
    // Clean-up starts above 10 trace files or 50 debug-info files, the existing ones being counted
    // before the new one is made. 5 + 5 is exactly 10 and leaves all of them, while 5 + 6 removes
    // the five from September and keeps the six from December.
    const Case cases[] = {
        {LOGFILE_TRACE, kTracePrefix, 5, 6, 6},        // 11 files: old ones go
        {LOGFILE_TRACE, kTracePrefix, 5, 5, 10},       // 10 files: nothing goes
        {LOGFILE_DEBUGINFO, kDebugInfoPrefix, 20, 30, 50},
        {LOGFILE_DEBUGINFO, kDebugInfoPrefix, 20, 31, 31},
    };
    for (const Case& c : cases) {
        // A folder for each case, so that files left by one do not count in the next.
        TempFolder dir(L"clean");
        const std::wstring prefix = dir / c.prefix;
        for (int i = 0; i < c.oldFiles; ++i) {
            // The loop index becomes a two-digit day, 0 giving 01 and 9 giving 10. By the fake
            // date of 10 December these names are more than two months old; the December names
            // below are at most nine days old or still ahead.
            Touch(prefix + L"202609" + (i < 9 ? L"0" : L"") + std::to_wstring(i + 1) +
                  L"_120000.txt");
        }
        for (int i = 0; i < c.newFiles; ++i) {
            Touch(prefix + L"202612" + (i < 9 ? L"0" : L"") + std::to_wstring(i + 1) +
                  L"_080000.txt");
        }
        // Names of another shape are neither counted nor deleted.
        Touch(prefix + L"20200101_1200.txt");
        Touch(prefix + L"20200101_120000x.txt");
        std::wstring path;
        ASSERT_EQ(CreateLogFile(c.kind, prefix, &path), L"");
        std::vector<std::wstring> names;
        ListFolderFiles(names, (dir.Path() + L"\\*").c_str());
        // The 3 are the two names of another shape and the file just created.
        EXPECT_EQ(int(names.size()), c.expectedLeft + 3) << c.prefix << c.newFiles;
        EXPECT_TRUE(FileExists((prefix + L"20200101_1200.txt").c_str()));
        EXPECT_EQ(path, prefix + L"20261210_134530.txt");
    }
}

TEST_F(FakeClockTest, TwoFilesInOneSecondTakeTheNextSecond)
{
    TempFolder dir(L"same");
    const std::wstring prefix = dir / kTracePrefix;
    std::wstring first;
    std::wstring second;
    ASSERT_EQ(CreateLogFile(LOGFILE_TRACE, prefix, &first), L"");
    ASSERT_EQ(CreateLogFile(LOGFILE_TRACE, prefix, &second), L"");
    EXPECT_EQ(first, prefix + L"20261210_134530.txt");
    // The clock has not moved, so the second call finds its name taken and goes on to 134531
    // instead of opening or replacing the first file.
    EXPECT_EQ(second, prefix + L"20261210_134531.txt");
}

TEST_F(FakeClockTest, SixTakenNamesFailWithTheFirstError)
{
    TempFolder dir(L"taken");
    const std::wstring prefix = dir / kTracePrefix;
    // Takes the seconds 30 to 35, the clock's own and the five after it. These are all the names
    // that are tried.
    for (int s = 30; s < 36; ++s) {
        Touch(prefix + L"20261210_1345" + std::to_wstring(s) + L".txt");
    }
    std::wstring path;
    const std::wstring error = CreateLogFile(LOGFILE_TRACE, prefix, &path);
    // The error names the file tried first, not the last attempt at 134535.
    EXPECT_NE(error.find(L"20261210_134530.txt"), std::wstring::npos) << error;
    EXPECT_EQ(error.rfind(L"Unable to create file", 0), 0u);
}

TEST_F(FakeClockTest, StartTraceFileWritesTheRecentLogFirstAndKeepsTheRunningFile)
{
    TempFolder dir(L"start");
    OverrideSettingsFolder(dir.Path());
    // No trace file runs yet, so this line goes to the recent log, from where StartTraceFile
    // copies it into the new file.
    TraceLine(RMD_CONTINUATION, L"start-up header line");
    ASSERT_EQ(StartTraceFile(), L"");
    const std::wstring path = TraceLog().FilePath();
    EXPECT_EQ(path, dir.Path() + L"\\DebInfo\\QVR_trc_20261210_134530.txt");
    TraceLine(RMD_STAMPED, L"after start");
    // A second start while a file runs succeeds without opening another, so the path stays the
    // same.
    ASSERT_EQ(StartTraceFile(), L"");
    EXPECT_EQ(TraceLog().FilePath(), path);
    const std::string file = ReadFileBytes(path);
    EXPECT_NE(file.find("start-up header line\r\n"), std::string::npos);
    EXPECT_NE(file.find("00:00:00.000 after start\r\n"), std::string::npos);
    // Stopped while the temporary folder still exists, and before the settings folder is changed,
    // so that later tests do not write into this file.
    StopTraceFile();
    OverrideSettingsFolder(L"");
}

// A file named "DebInfo" where the trace folder goes: the start of the trace file says which
// file is in the way, in words; the file is left as it is.
TEST_F(FakeClockTest, AFileWhereTheTraceFolderGoesIsNamed)
{
    TempFolder dir(L"debinfo");
    OverrideSettingsFolder(dir.Path());
    const std::wstring inTheWay = dir.Path() + L"\\DebInfo";
    WriteFileBytes(inTheWay, "kept");
    const std::wstring error = StartTraceFile();
    // Narrowed character by character just for the failure message; the checks work on the wide
    // text.
    const std::string shown(error.begin(), error.end());
    EXPECT_NE(error.find(L"\"" + inTheWay + L"\": a file of that name is in the way"),
              std::wstring::npos)
        << shown;
    // The words replace the system's wording, so neither the phrase nor the number may slip
    // through beside them.
    EXPECT_EQ(error.find(L"system error"), std::wstring::npos) << shown;
    EXPECT_EQ(error.find(L"183"), std::wstring::npos) << shown;
    EXPECT_EQ(ReadFileBytes(inTheWay), "kept");
    StopTraceFile();
    OverrideSettingsFolder(L"");
}

// A trace file that cannot be written at start (a full disk, no room for the file): the words
// say what was not done and that the program runs on, the code and the call stay for the
// details.
TEST(TraceNotStarted, SaysWhatWasNotDoneAndThatTheProgramRunsOn)
{
    const std::wstring file = L"C:\\Users\\ann\\DebInfo\\QVR_trc_20261217_164012.txt";
    const struct {
        const char* what;
        std::wstring error;
    } cases[] = {
        {"a full disk", FormatSystemError(ERROR_DISK_FULL, (L"WriteFile(" + file + L")").c_str())},
        {"no room for the file",
         FormatSystemError(ERROR_HANDLE_DISK_FULL, (L"CreateFile(" + file + L")").c_str())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ErrorTextParts parts = SplitErrorText(TraceNotStartedMessage(c.error));
        const std::string shown(parts.words.begin(), parts.words.end());
        // The message brings a sentence of its own, so splitting it must not add the general one,
        // which is also searched for below.
        EXPECT_FALSE(parts.sentenceAdded) << shown;
        EXPECT_EQ(parts.words.rfind(L"The trace of this run cannot be written", 0), 0u) << shown;
        EXPECT_NE(parts.words.find(L"runs on without it"), std::wstring::npos) << shown;
        EXPECT_EQ(parts.words.find(L"could not be done because of an error"), std::wstring::npos)
            << shown;
        // The path may stand in the words or in the codes, so both are searched together.
        EXPECT_NE((parts.words + parts.codes).find(file), std::wstring::npos) << shown;
    }
}

// A name in any script reaches the trace file as it is: UTF-8 behind a byte-order mark (which
// every Notepad reads as UTF-8), written once at the file's start, lines ending in CR LF.
TEST_F(FakeClockTest, TraceFileKeepsNamesInAnyScriptAsUtf8)
{
    TempFolder dir(L"utf8");
    OverrideSettingsFolder(dir.Path());
    // Covers two-byte and three-byte characters and one beyond U+FFFF. With 16-bit wchar_t that
    // last one is a surrogate pair and must come out as a single four-byte sequence, F0 9F 8E 93,
    // not as two halves.
    const wchar_t kName[] = L"Vortr\u00e4ge & \u0414\u043e\u043a\u043b\u0430\u0434\u044b 2026\\"
                            L"\u8bb2\u5ea7 \U0001F393.wmv";
    // The name takes both ways into the file: this line through the recent log, the later one
    // directly.
    TraceLine(RMD_CONTINUATION, L"header %s", kName);
    ASSERT_EQ(StartTraceFile(), L"");
    TraceLine(RMD_STAMPED, L"File open: %s", kName);
    const std::string utf8 =
        "Vortr\xC3\xA4ge & \xD0\x94\xD0\xBE\xD0\xBA\xD0\xBB\xD0\xB0\xD0\xB4\xD1\x8B 2026\\"
        "\xE8\xAE\xB2\xE5\xBA\xA7 \xF0\x9F\x8E\x93.wmv";
    // Read while the trace still runs, since the path is asked from the running log.
    const std::string file = ReadFileBytes(TraceLog().FilePath());
    StopTraceFile();
    OverrideSettingsFolder(L"");
    EXPECT_EQ(file.rfind("\xEF\xBB\xBF", 0), 0u) << file;
    // The search starts at offset 3, just behind the mark itself. A second one would mean that it
    // is written again on a later write.
    EXPECT_EQ(file.find("\xEF\xBB\xBF", 3), std::string::npos) << "one mark, at the start";
    EXPECT_NE(file.find("header " + utf8 + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" File open: " + utf8 + "\r\n"), std::string::npos) << file;
    // A question mark is what a conversion to a narrow code page leaves for characters it lacks.
    EXPECT_EQ(file.find('?'), std::string::npos) << file;
}

TEST(LocalTime, JulianDayRoundTrip)
{
    // The dates cover a leap day in a century year, the last second of a year and the day after a
    // February of 28 days.
    for (const SYSTEMTIME& t : {Date(2026, 12, 10, 13, 45, 30), Date(2000, 2, 29),
                                Date(1999, 12, 31, 23, 59, 59), Date(2026, 3, 1)}) {
        const SYSTEMTIME back = MsToLocalTime(LocalTimeMs(t));
        EXPECT_EQ(back.wYear, t.wYear);
        EXPECT_EQ(back.wMonth, t.wMonth);
        EXPECT_EQ(back.wDay, t.wDay);
        EXPECT_EQ(back.wHour, t.wHour);
        EXPECT_EQ(back.wSecond, t.wSecond);
    }
    // 86400000 ms is one day. 2026 is not a leap year, so the day before 1 March is 28 February.
    const SYSTEMTIME before = MsToLocalTime(LocalTimeMs(Date(2026, 3, 1)) - 86400000);
    EXPECT_EQ(before.wMonth, 2);
    EXPECT_EQ(before.wDay, 28);
}

namespace {

// Points at the test's local log. It must be set before the threads start and stay valid until
// they have ended.
RMDQVR* g_threadLog = nullptr;
constexpr int kThreads = 4;
constexpr int kLines = 150;

// The thread number travels in the pointer value itself, so nothing has to be allocated or freed.
// Each line carries this number, its own index and a fixed ending, which lets the test recognise a
// torn or mixed line.
DWORD WINAPI WriteLines(void* arg)
{
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    for (int i = 0; i < kLines; ++i) {
        LogPrintf(g_threadLog, RMD_CONTINUATION, L"thread %i line %03i %s", id, i,
                  L"payload-payload-payload");
    }
    return 0;
}

}  // namespace

TEST(TraceLog, LinesFromManyThreadsStayWhole)
{
    TempFolder dir(L"threads");
    const std::wstring path = dir / L"t.txt";
    RMDQVR local;
    g_threadLog = &local;
    local.EnableFile(path);
    HANDLE threads[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        threads[t] =
            CreateThread(nullptr, 0, WriteLines, reinterpret_cast<void*>(intptr_t(t)), 0, nullptr);
    }
    // TRUE waits for all the threads, for up to 30 seconds, so that the file is read once the
    // writing is done.
    WaitForMultipleObjects(kThreads, threads, TRUE, 30000);
    for (HANDLE h : threads) {
        CloseHandle(h);
    }
    const std::string file = ReadFileBytes(path);
    int lines = 0;
    size_t start = 0;
    int next[kThreads] = {};
    // Walks the file line by line, going 2 past each line break to skip the CR LF.
    for (size_t eol; (eol = file.find("\r\n", start)) != std::string::npos; start = eol + 2) {
        const std::string line = file.substr(start, eol - start);
        int id = -1;
        int n = -1;
        // The index is written with leading zeros; %d reads it as decimal, so 010 is ten.
        // Continuation lines have no stamp, hence "thread" comes first.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &id, &n), 2) << line;
        // The ending is 23 characters long. A line cut short or run into another would not finish
        // with it in the right place.
        ASSERT_TRUE(line.size() > 23 && line.substr(line.size() - 23) == "payload-payload-payload")
            << line;
        EXPECT_EQ(n, next[id]++);  // each thread's lines in its own order
        ++lines;
    }
    // 4 threads of 150 lines make 600, so no line may be lost or doubled.
    EXPECT_EQ(lines, kThreads * kLines);
    // Nothing may follow the last line end, such as part of a line.
    EXPECT_EQ(start, file.size());
}
