// Cases for the check of the tests' main's exit code (RunOutcomeCheck.sh), which chooses them by
// filter: one passes, one skips, one fails, one fails and then skips, one each for the themed
// and the classic run only, and one whose thread crashes. No entry runs this program by itself.
#include "tests/support/RunKind.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(RunOutcome, Passes) { SUCCEED(); }

TEST(RunOutcome, Skips) { GTEST_SKIP() << "nothing here to test"; }

TEST(RunOutcome, Fails) { ADD_FAILURE() << "as the check asks"; }

TEST(RunOutcome, FailsThenSkips)
{
    ADD_FAILURE() << "as the check asks";
    GTEST_SKIP() << "a skip after a failure";
}

TEST(RunOutcome, ThemedOnly)
{
    ORVANE_THEMED_RUN_ONLY();
    EXPECT_FALSE(orvane::test::ClassicRun());
}

TEST(RunOutcome, ClassicOnly)
{
    ORVANE_CLASSIC_RUN_ONLY();
    EXPECT_TRUE(orvane::test::ClassicRun());
}

DWORD WINAPI ReadNowhere(void*)
{
    volatile DWORD* volatile nowhere = nullptr;
    return *nowhere;
}

TEST(RunOutcome, ThreadCrashes)
{
    HANDLE thread = CreateThread(nullptr, 0, ReadNowhere, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    ADD_FAILURE() << "the program went on after its thread crashed";
}

}  // namespace
