// Cases for one kind of run of their program only. Kinds: the themed run (the prefix's visual
// style) and the classic one (the style off, ORVANE_THEME_RUN=classic); a run with an
// environment variable set, where its entry switches a system library off for the process
// (ORVANE_NO_RICHED20), and the runs without it. In the other kind such a case stops at once
// with the words below; the tests' main reads them against the run's own environment and lists
// the case as not for this run instead of counting the run as skipped
// (tests/support/TestMain.cpp). Any other skip makes ctest count the run as skipped, never as
// passed.
#pragma once

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orvane::test {

inline constexpr const char* kThemedRunOnly = "for the themed run only";
inline constexpr const char* kClassicRunOnly = "for the classic run only";
// "for the runs with NAME set only", "for the runs without NAME only".
inline constexpr const char* kRunsWith = "for the runs with ";
inline constexpr const char* kRunsWithSuffix = " set only";
inline constexpr const char* kRunsWithout = "for the runs without ";
inline constexpr const char* kRunsWithoutSuffix = " only";

inline bool RunHas(const char* variable) { return std::getenv(variable) != nullptr; }

// Whether a skipped case's words say it is for the other kind of run, and this run's kind
// agrees: the themed or classic run, or the variable named unset (set) here.
inline bool NotForThisRun(const std::string& words)
{
    if (words.find(kThemedRunOnly) != std::string::npos) {
        return ClassicRun();
    }
    if (words.find(kClassicRunOnly) != std::string::npos) {
        return !ClassicRun();
    }
    for (const bool with : {true, false}) {
        const std::string head = with ? kRunsWith : kRunsWithout;
        const std::string tail = with ? kRunsWithSuffix : kRunsWithoutSuffix;
        const size_t start = words.find(head);
        if (start == std::string::npos) {
            continue;
        }
        const size_t from = start + head.size();
        const size_t end = words.find(tail, from);
        if (end == std::string::npos || end == from) {
            return false;
        }
        return RunHas(words.substr(from, end - from).c_str()) != with;
    }
    return false;
}

}  // namespace orvane::test

// The ambiguous-else guard of GoogleTest's own skip: each macro may stand under an unbraced if.
#define ORVANE_THEMED_RUN_ONLY()                                                                  \
    switch (0)                                                                                    \
    case 0:                                                                                       \
    default:                                                                                      \
        if (!::orvane::test::ClassicRun()) {                                                      \
        } else                                                                                    \
            GTEST_SKIP() << ::orvane::test::kThemedRunOnly

#define ORVANE_CLASSIC_RUN_ONLY()                                                                 \
    switch (0)                                                                                    \
    case 0:                                                                                       \
    default:                                                                                      \
        if (::orvane::test::ClassicRun()) {                                                       \
        } else                                                                                    \
            GTEST_SKIP() << ::orvane::test::kClassicRunOnly

// variable: a string literal, the name of the environment variable the run's entry sets.
#define ORVANE_RUNS_WITH_ONLY(variable)                                                           \
    switch (0)                                                                                    \
    case 0:                                                                                       \
    default:                                                                                      \
        if (::orvane::test::RunHas(variable)) {                                                   \
        } else                                                                                    \
            GTEST_SKIP() << ::orvane::test::kRunsWith << variable                                  \
                         << ::orvane::test::kRunsWithSuffix

#define ORVANE_RUNS_WITHOUT_ONLY(variable)                                                        \
    switch (0)                                                                                    \
    case 0:                                                                                       \
    default:                                                                                      \
        if (!::orvane::test::RunHas(variable)) {                                                  \
        } else                                                                                    \
            GTEST_SKIP() << ::orvane::test::kRunsWithout << variable                               \
                         << ::orvane::test::kRunsWithoutSuffix
