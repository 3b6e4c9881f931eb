// The engine's service thread: the calls of every registered wait on that one thread, a removal
// that returns only once its sink's call has ended (at once from inside that call, and no call
// after), jobs that run there with the messages of their windows pumped, and a thread that ends
// once it has nothing to wait for and no window, and starts again for the next wait, also when
// the new thread has done its work and ended before its caller woke.
#include "video/graph/EngineWaitThread.h"

#include "platform/base/CHandle.h"
#include "tests/support/ChildCase.h"

#include <gtest/gtest.h>
#include <winternl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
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

namespace {

// The child's service thread, whose end this program makes slow: a thread-detach call of 300 ms
// holds it between its last turn and its end, where a process's exit used to overtake it.
std::atomic<DWORD> g_slowEndThread{0};
HANDLE g_endingThread = nullptr;

// The service thread's start address, which names a new one as it begins; while it is set,
// the new service threads are counted, a caller may be held as the next one begins, and the
// next one may be kept from beginning until a gate opens.
std::atomic<void*> g_serviceEntry{nullptr};
std::atomic<int> g_serviceStarts{0};
std::atomic<HANDLE> g_holdOnStart{nullptr};
std::atomic<HANDLE> g_startGate{nullptr};

void* StartAddressOfThisThread()
{
    void* start = nullptr;
    NtQueryInformationThread(GetCurrentThread(), ThreadQuerySetWin32StartAddress, &start,
                             sizeof start, nullptr);
    return start;
}

void NTAPI OnThreadStartOrEnd(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_DETACH && g_slowEndThread != 0 &&
        GetCurrentThreadId() == g_slowEndThread) {
        Sleep(300);
    }
    if (reason == DLL_THREAD_ATTACH && g_serviceEntry.load() != nullptr &&
        StartAddressOfThisThread() == g_serviceEntry.load()) {
        ++g_serviceStarts;
        if (HANDLE gate = g_startGate.exchange(nullptr)) {
            WaitForSingleObject(gate, 10000);
        }
        if (HANDLE caller = g_holdOnStart.exchange(nullptr)) {
            // The start keeps the engine's lock until it waits for the thread: once the lock is
            // had here, the caller waits, and is held there until the thread has ended.
            EngineWaitThread::The().ThreadId();
            SuspendThread(caller);
        }
    }
}

// Runs after the engine's own exit work (registered before the engine's first use): the
// process must not go on to end while the thread is still ending.
void ExitWithThreadsEnd()
{
    if (WaitForSingleObject(g_endingThread, 0) != WAIT_OBJECT_0) {
        std::fputs("the service thread was still ending as the process exited\n", stderr);
        std::fflush(stderr);
        ExitProcess(3);
    }
}

}  // namespace

// Registered in the image's TLS callback table (mingw collects .CRT$XL* entries).
extern "C" {
extern const IMAGE_TLS_DIRECTORY _tls_used;
__attribute__((section(".CRT$XLG"), used)) const PIMAGE_TLS_CALLBACK threadStartOrEndCallback =
    OnThreadStartOrEnd;
}

namespace {

// Runs only as the child of the exit test, which asks for it by name (disabled: no run of the
// program takes it by itself): the thread ends itself as the case returns and the program exits.
TEST(EngineWaitThreadExit, DISABLED_ThreadEndsAsTheProcessExits)
{
    if (GetEnvironmentVariableW(L"ORVANE_EXIT_CHILD", nullptr, 0) == 0) {
        GTEST_SKIP() << "child process only";
    }
    (void)&_tls_used;  // keeps the TLS directory (and so the callback) in the image
    std::atexit(ExitWithThreadsEnd);
    CHandle handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CountingSink sink;
    ASSERT_TRUE(EngineWaitThread::The().Add(handle, &sink));
    g_endingThread = OpenThread(SYNCHRONIZE, FALSE, EngineWaitThread::The().ThreadId());
    ASSERT_NE(g_endingThread, nullptr);
    g_slowEndThread = EngineWaitThread::The().ThreadId();
    EngineWaitThread::The().Remove(&sink);  // the thread ends now
}

// A program that exits while the service thread ends itself (its last graph closed just before)
// exits cleanly: the exit waits for the thread's end rather than ending under it.
TEST(EngineWaitThreadExit, AnExitWaitsForTheThreadsEnd)
{
    const std::optional<DWORD> code = orvane::test::RunChildCases(
        L"EngineWaitThreadExit.DISABLED_*", L"ORVANE_EXIT_CHILD", 60000);
    ASSERT_TRUE(code.has_value()) << "the child did not start or did not end";
    EXPECT_EQ(*code, 0u) << "3: the process exited while the thread was still ending";
}

// A sink that removes itself in its first call and keeps a handle to the thread it came on.
struct SelfRemovingSink : IEngineWaitSink {
    CHandle called{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CHandle thread;
    void OnSignalled() override
    {
        thread.Attach(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        EngineWaitThread::The().Remove(this);
        SetEvent(called);
    }
};

// What a held caller adds (a handle signalled already) and what Add answered.
struct HeldAdd {
    CHandle handle{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    SelfRemovingSink sink;
    std::atomic<int> added{-1};
};

DWORD WINAPI AddOnThisThread(void* param)
{
    auto* call = static_cast<HeldAdd*>(param);
    call->added = EngineWaitThread::The().Add(call->handle, &call->sink) ? 1 : 0;
    return 0;
}

// The service thread's start address, learnt from a job, once that job's thread has ended (it
// has nothing else to do), so that the next use starts a new one.
void* ServiceEntryWithNoThreadRunning()
{
    void* entry = nullptr;
    HANDLE ended = nullptr;
    EXPECT_TRUE(EngineWaitThread::The().Run([&] {
        entry = StartAddressOfThisThread();
        ended = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
    }));
    CHandle thread(ended);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0) << "the job's thread ended";
    return entry;
}

// A wait whose handle is signalled already: the new thread calls its sink, which removes it,
// and ends, all before the caller that started it wakes. The start still succeeds, and at once.
TEST(EngineWaitThread, AStartWhoseThreadEndsBeforeItsCallerWakesSucceeds)
{
    void* const entry = ServiceEntryWithNoThreadRunning();
    ASSERT_NE(entry, nullptr);
    // Left behind when the caller never returns: it may yet, and must find it.
    auto* call = new HeldAdd;
    CHandle caller(CreateThread(nullptr, 0, AddOnThisThread, call, CREATE_SUSPENDED, nullptr));
    ASSERT_TRUE(caller);
    g_serviceEntry = entry;
    g_holdOnStart = static_cast<HANDLE>(caller);
    ResumeThread(caller);
    const bool calledInTime = WaitForSingleObject(call->sink.called, 10000) == WAIT_OBJECT_0;
    const bool endedInTime =
        calledInTime && WaitForSingleObject(call->sink.thread, 10000) == WAIT_OBJECT_0;
    g_holdOnStart = nullptr;
    g_serviceEntry = nullptr;
    const DWORD held = ResumeThread(caller);
    const bool returned = WaitForSingleObject(caller, 10000) == WAIT_OBJECT_0;
    ASSERT_TRUE(calledInTime);
    EXPECT_TRUE(endedInTime) << "the new thread ended with nothing left to wait for";
    EXPECT_EQ(held, 1u) << "the caller was held while the new thread began";
    EXPECT_TRUE(returned) << "the start waits for the thread it made, not for one that still runs";
    EXPECT_EQ(call->added.load(), 1);
    if (returned) {
        delete call;
    }
}

// A caller that adds a wait once told to go.
struct WaitingAdd {
    CHandle go{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CHandle handle{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    CountingSink sink;
    std::atomic<int> added{-1};
};

DWORD WINAPI AddOnceToldToGo(void* param)
{
    auto* call = static_cast<WaitingAdd*>(param);
    WaitForSingleObject(call->go, 10000);
    call->added = EngineWaitThread::The().Add(call->handle, &call->sink) ? 1 : 0;
    return 0;
}

// A second caller that comes while the thread a first one started has not begun yet waits for
// that thread: there is one service thread, not two.
TEST(EngineWaitThread, ACallDuringAStartWaitsForItsThread)
{
    void* const entry = ServiceEntryWithNoThreadRunning();
    ASSERT_NE(entry, nullptr);
    // Both callers run before the start: the thread kept from beginning holds the loader, and a
    // thread made meanwhile could not begin either.
    WaitingAdd first, second;
    CHandle firstCaller(CreateThread(nullptr, 0, AddOnceToldToGo, &first, 0, nullptr));
    CHandle secondCaller(CreateThread(nullptr, 0, AddOnceToldToGo, &second, 0, nullptr));
    ASSERT_TRUE(firstCaller);
    ASSERT_TRUE(secondCaller);
    CHandle gate(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    g_serviceStarts = 0;
    g_startGate = static_cast<HANDLE>(gate);
    g_serviceEntry = entry;
    SetEvent(first.go);
    for (int waited = 0; g_startGate.load() != nullptr && waited < 10000; waited += 5) {
        Sleep(5);
    }
    const bool kept = g_startGate.exchange(nullptr) == nullptr;
    SetEvent(second.go);
    Sleep(100);  // the second caller is in its start by now, or the count below shows that not
    SetEvent(gate);
    EXPECT_EQ(WaitForSingleObject(firstCaller, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(secondCaller, 10000), WAIT_OBJECT_0);
    g_serviceEntry = nullptr;
    ASSERT_TRUE(kept) << "the new thread was kept from beginning";
    EXPECT_EQ(first.added.load(), 1);
    EXPECT_EQ(second.added.load(), 1);
    EXPECT_EQ(g_serviceStarts.load(), 1) << "one thread started for both";
    SetEvent(first.handle);
    SetEvent(second.handle);
    EXPECT_EQ(WaitForSingleObject(first.sink.called, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(second.sink.called, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(first.sink.thread.load(), second.sink.thread.load());
    EngineWaitThread::The().Remove(&first.sink);
    EngineWaitThread::The().Remove(&second.sink);
}

}  // namespace
