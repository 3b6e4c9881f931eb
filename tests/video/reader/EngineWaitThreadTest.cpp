// The engine's service thread: the calls of every registered wait on that one thread, a removal
// that returns only once its sink's call has ended (at once from inside that call, and no call
// after), jobs that run there with the messages of their windows pumped, and a thread that ends
// once it has nothing to wait for and no window, and starts again for the next wait.
#include "video/reader/EngineWaitThread.h"

#include "platform/base/CHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Counts its calls and the thread they came on; a manual-reset handle stays signalled, so a
// removal from inside the call is what stops them.
struct CountingSink : IEngineWaitSink {
    std::atomic<int> calls{0};
    std::atomic<DWORD> thread{0};
    CHandle called{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    bool removeInCall = false;
    void OnSignalled() override
    {
        thread = GetCurrentThreadId();
        ++calls;
        if (removeInCall) {
            EngineWaitThread::The().Remove(this);
        }
        SetEvent(called);
    }
};

// A round trip through the service thread's loop: every wait it built before has been seen.
void RoundTrip()
{
    ASSERT_TRUE(EngineWaitThread::The().Run([] {}));
}

TEST(EngineWaitThread, EveryWaitIsCalledOnTheOneServiceThread)
{
    CHandle first(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CHandle second(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CountingSink a, b;
    EngineWaitThread& service = EngineWaitThread::The();
    ASSERT_TRUE(service.Add(first, &a));
    ASSERT_TRUE(service.Add(second, &b));
    SetEvent(second);
    SetEvent(first);
    EXPECT_EQ(WaitForSingleObject(a.called, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(b.called, 10000), WAIT_OBJECT_0);
    EXPECT_NE(service.ThreadId(), 0u);
    EXPECT_NE(service.ThreadId(), GetCurrentThreadId());
    EXPECT_EQ(a.thread.load(), service.ThreadId());
    EXPECT_EQ(b.thread.load(), service.ThreadId());
    service.Remove(&a);
    service.Remove(&b);
    SetEvent(first);
    RoundTrip();
    EXPECT_EQ(a.calls.load(), 1) << "no call after the removal";
}

// A sink whose call waits to be let go.
struct HeldSink : IEngineWaitSink {
    CHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> finished{false};
    void OnSignalled() override
    {
        SetEvent(entered);
        WaitForSingleObject(release, 10000);
        finished = true;
    }
};

TEST(EngineWaitThread, RemoveReturnsOnlyOnceTheRunningCallHasEnded)
{
    CHandle handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HeldSink sink;
    ASSERT_TRUE(EngineWaitThread::The().Add(handle, &sink));
    SetEvent(handle);
    ASSERT_EQ(WaitForSingleObject(sink.entered, 10000), WAIT_OBJECT_0);
    std::atomic<bool> endedFirst{false};
    std::thread remover([&] {
        EngineWaitThread::The().Remove(&sink);
        endedFirst = sink.finished.load();
    });
    Sleep(100);  // the remover is waiting by now, or the check below shows that it did not
    SetEvent(sink.release);
    remover.join();
    EXPECT_TRUE(endedFirst.load()) << "Remove returned while the sink's call still ran";
}

TEST(EngineWaitThread, ARemovalFromTheSinksOwnCallStopsTheCallsToCome)
{
    CHandle handle(CreateEventW(nullptr, TRUE, TRUE, nullptr));  // stays signalled
    CountingSink sink;
    sink.removeInCall = true;
    ASSERT_TRUE(EngineWaitThread::The().Add(handle, &sink));
    ASSERT_EQ(WaitForSingleObject(sink.called, 10000), WAIT_OBJECT_0);
    RoundTrip();
    RoundTrip();
    EXPECT_EQ(sink.calls.load(), 1);
}

TEST(EngineWaitThread, AWindowMadeByAJobHasItsMessagesAnswered)
{
    HWND window = nullptr;
    DWORD ranOn = 0;
    ASSERT_TRUE(EngineWaitThread::The().Run([&] {
        ranOn = GetCurrentThreadId();
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                 nullptr, nullptr);
    }));
    EXPECT_EQ(ranOn, EngineWaitThread::The().ThreadId());
    ASSERT_NE(window, nullptr);
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"asked"),
                                  SMTO_ABORTIFHUNG, 10000, &answer),
              0)
        << "the service thread answers its windows' messages";
    wchar_t text[16] = {};
    GetWindowTextW(window, text, 16);
    EXPECT_STREQ(text, L"asked");
    EngineWaitThread::The().Run([window] { DestroyWindow(window); });
}

// A closed presentation leaves no thread behind: with nothing to wait for, no job and no window
// the thread ends, and the next wait starts a new one.
TEST(EngineWaitThread, EndsWithNothingToWaitForAndStartsAgainForTheNextWait)
{
    EngineWaitThread& service = EngineWaitThread::The();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CHandle handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        CountingSink sink;
        ASSERT_TRUE(service.Add(handle, &sink));
        const DWORD id = service.ThreadId();
        ASSERT_NE(id, 0u);
        CHandle thread(OpenThread(SYNCHRONIZE, FALSE, id));
        ASSERT_TRUE(thread);
        SetEvent(handle);
        EXPECT_EQ(WaitForSingleObject(sink.called, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(sink.thread.load(), id);
        service.Remove(&sink);
        EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0) << "the thread ended";
        EXPECT_EQ(service.ThreadId(), 0u);
    }
}

// A window a job made keeps the thread, which answers its messages, until it is destroyed.
TEST(EngineWaitThread, AJobsWindowKeepsTheThreadUntilItIsDestroyed)
{
    EngineWaitThread& service = EngineWaitThread::The();
    HWND window = nullptr;
    ASSERT_TRUE(service.Run([&] {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                 nullptr, nullptr);
    }));
    ASSERT_NE(window, nullptr);
    const DWORD id = service.ThreadId();
    CHandle thread(OpenThread(SYNCHRONIZE, FALSE, id));
    ASSERT_TRUE(thread);
    EXPECT_EQ(WaitForSingleObject(thread, 300), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the thread stays for its window";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0);
    ASSERT_TRUE(service.Run([window] { DestroyWindow(window); }));
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0) << "the thread ended";
}

}  // namespace
