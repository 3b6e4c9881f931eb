// The network reader's open thread, headless: none started is not running and needs no wait;
// a started thread runs until it says it finished, a wait shorter than it gives up, and the
// thread can be started again after.
#include "player/core/network/InetOpenThread.h"

#include "platform/base/CHandle.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Job {
    InetOpenThread* thread = nullptr;
    CHandle go;
    std::atomic<int> runs{0};
};

UINT RunJob(LPVOID param)
{
    auto* job = static_cast<Job*>(param);
    WaitForSingleObject(job->go, INFINITE);
    ++job->runs;
    job->thread->Finished();
    return 0;
}

TEST(InetOpenThread, RunsUntilItSaysItFinished)
{
    InetOpenThread thread;
    EXPECT_FALSE(thread.Running());
    EXPECT_TRUE(thread.Wait(0)) << "no thread: nothing to wait for";

    Job job;
    job.thread = &thread;
    job.go.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(thread.Start(RunJob, &job), L"");
        EXPECT_TRUE(thread.Running()) << round;
        EXPECT_FALSE(thread.Wait(50)) << "it waits for its go: " << round;
        SetEvent(job.go);
        EXPECT_TRUE(thread.Wait(10000)) << round;
        EXPECT_FALSE(thread.Running()) << round;
        EXPECT_EQ(job.runs.load(), round);
    }
}

}  // namespace
