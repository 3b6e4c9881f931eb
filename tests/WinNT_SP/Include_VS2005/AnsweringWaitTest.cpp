// The worker of the answering wait: the work runs on another thread, in the multithreaded
// apartment, its exception reaches the caller, a call from the work runs in place, and the
// worker is gone once the call returns (each thread costs its stack for its life).
#include "WinNT_SP/Include_VS2005/AnsweringWait.h"

#include "platform/base/CHandle.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <stdexcept>

namespace {

// True when the thread has ended (or is gone), false while it still runs.
bool Ended(DWORD id)
{
    CHandle thread(OpenThread(SYNCHRONIZE, FALSE, id));
    return !thread || WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
}

}  // namespace

TEST(AnsweringWait, RunsTheWorkOnAWorkerThatEndsWithIt)
{
    for (int call = 0; call < 3; ++call) {
        DWORD worker = 0;
        APTTYPE apartment = APTTYPE_CURRENT;
        APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
        AnsweringWait::Run([&] {
            worker = GetCurrentThreadId();
            CoGetApartmentType(&apartment, &qualifier);
        });
        ASSERT_NE(worker, 0u) << "call " << call;
        EXPECT_NE(worker, GetCurrentThreadId()) << "call " << call;
        EXPECT_EQ(apartment, APTTYPE_MTA) << "call " << call;
        EXPECT_TRUE(Ended(worker)) << "call " << call << ": the worker still runs after the call";
    }
}

TEST(AnsweringWait, ACallFromTheWorkRunsInPlace)
{
    DWORD outer = 0;
    DWORD inner = 0;
    AnsweringWait::Run([&] {
        outer = GetCurrentThreadId();
        AnsweringWait::Run([&] { inner = GetCurrentThreadId(); });
    });
    EXPECT_NE(outer, 0u);
    EXPECT_EQ(inner, outer);
}

TEST(AnsweringWait, TheWorksExceptionReachesTheCaller)
{
    EXPECT_THROW(AnsweringWait::Run([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    // The worker is free again for the next call.
    DWORD worker = 0;
    AnsweringWait::Run([&] { worker = GetCurrentThreadId(); });
    EXPECT_NE(worker, GetCurrentThreadId());
}
