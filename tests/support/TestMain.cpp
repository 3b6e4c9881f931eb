// Entry point of every test executable: no crash dialogs under Wine, COM ready on the main
// thread, GoogleTest's usual flags, a classic run checked to be one, the start of the program
// the test stands in for, and an exit code that never lets a skipped case pass for a passed one.
#include "tests/support/RunKind.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestHost.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether a skipped case stopped only because it is for the other kind of run (RunKind.h): its
// words and this run's kind agree.
bool NotForThisRun(const testing::TestResult& result)
{
    for (int i = 0; i < result.total_part_count(); ++i) {
        const testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.skipped() && part.message() != nullptr &&
            orvane::test::NotForThisRun(part.message())) {
            return true;
        }
    }
    return false;
}

// The words a skipped case gave, on one line.
std::string SkipWords(const testing::TestResult& result)
{
    std::string words;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.skipped() && part.message() != nullptr) {
            words += part.message();
        }
    }
    for (char& c : words) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return words;
}

// Every skipped case, on the output and, for the run's summary (scripts/test.sh), appended to
// the file ORVANE_SKIP_LOG names: "entry<TAB>skipped|not for this run<TAB>case<TAB>words". True
// when a case skipped for any other reason than the run's kind: ctest then counts the run as
// skipped (ORVANE_SKIPPED_RUN, each entry's SKIP_RETURN_CODE), never as passed.
bool ReportSkips()
{
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    const char* entry = std::getenv("ORVANE_TEST_NAME");
    std::string lines;
    bool skipped = false;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.should_run() || !info.result()->Skipped()) {
                continue;
            }
            const bool other = NotForThisRun(*info.result());
            skipped = skipped || !other;
            const std::string name = std::string(suite.name()) + "." + info.name();
            const std::string words = SkipWords(*info.result());
            std::printf("orvane: %s %s: %s\n", name.c_str(),
                        other ? "is not for this run" : "skipped, so the run counts as skipped",
                        words.c_str());
            lines += std::string(entry != nullptr ? entry : "") + "\t" +
                     (other ? "not for this run" : "skipped") + "\t" + name + "\t" + words + "\n";
        }
    }
    std::fflush(stdout);
    const char* log = std::getenv("ORVANE_SKIP_LOG");
    if (!lines.empty() && log != nullptr && *log != '\0') {
        // One write at the end of the file: the entries that run at once share it.
        if (FILE* file = std::fopen(log, "ab")) {
            std::fwrite(lines.data(), 1, lines.size(), file);
            std::fclose(file);
        }
    }
    return skipped;
}

// A classic run is what a user with visual styles switched off gets: the theme library loaded
// and the styles off (scripts/lane.sh gives the run such a prefix). A run still themed, or one
// without the library (which no system lacks), would test something no user has.
bool ClassicRunIsClassic()
{
    HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");
    if (uxtheme == nullptr) {
        std::fprintf(stderr, "classic run: uxtheme.dll cannot be loaded (error %lu); a classic run "
                             "switches the visual style off, not the library\n",
                     ::GetLastError());
        return false;
    }
    using IsThemeActiveFn = BOOL(WINAPI*)();
    auto active = reinterpret_cast<IsThemeActiveFn>(
        reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsThemeActive")));
    const bool on = active == nullptr || active() != FALSE;
    ::FreeLibrary(uxtheme);
    if (on) {
        std::fprintf(stderr, "classic run: the visual style is on in this prefix; classic runs "
                             "go through scripts/lane.sh (scripts/test.sh)\n");
    }
    return !on;
}

}  // namespace

int main(int argc, char** argv)
{
    // A crash must end the process with an error code, not wait on a dialog nobody sees.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    if (orvane::test::ClassicRun() && !ClassicRunIsClassic()) {
        return 1;
    }
    StartTestHost();
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int rc = RUN_ALL_TESTS();
    if (SUCCEEDED(hr)) {
        CoUninitialize();
    }
    // A failure fails the run whatever else skipped.
    const bool skipped = ReportSkips();
    return rc != 0 ? rc : skipped ? ORVANE_SKIPPED_RUN : 0;
}
