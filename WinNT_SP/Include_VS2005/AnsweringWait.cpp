// The answering wait and the worker threads. A worker lives only for its job: under Wine each
// thread costs about 2 MB of committed memory for its life, and a worker that stayed would hold
// it for the process's life for the few seconds of an open it works.
#include "WinNT_SP/Include_VS2005/AnsweringWait.h"

#include <exception>
#include <objbase.h>

namespace {

struct Job {
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
};

LONG g_busy = 0;               // a job runs on a worker
volatile DWORD g_workerId = 0;  // the thread it runs on

// The multithreaded apartment held for the process, so that it outlives each worker and keeps
// what a worker made in it (where the system has no such call, the callers' apartment does).
void HoldApartment()
{
    static const bool held = [] {
        using Increment = HRESULT(WINAPI*)(void**);
        const HMODULE ole = GetModuleHandleW(L"ole32.dll");
        const auto increment = ole == nullptr
                                   ? nullptr
                                   : reinterpret_cast<Increment>(reinterpret_cast<void*>(
                                         GetProcAddress(ole, "CoIncrementMTAUsage")));
        void* cookie = nullptr;
        return increment != nullptr && SUCCEEDED(increment(&cookie));
    }();
    (void)held;
}

DWORD WINAPI WorkerThread(void* parameter)
{
    auto* job = static_cast<Job*>(parameter);
    // The player's own thread is in the multithreaded apartment too, so what the worker makes
    // is used from there directly.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    try {
        (*job->work)();
    } catch (...) {
        job->failure = std::current_exception();
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return 0;
}

}  // namespace

DWORD AnsweringWait::Wait(HANDLE handle, DWORD ms)
{
    const DWORD begin = GetTickCount();
    for (;;) {
        // Sent messages already queued are answered first: the wait below wakes only for new ones.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        DWORD left = INFINITE;
        if (ms != INFINITE) {
            const DWORD spent = GetTickCount() - begin;
            left = spent >= ms ? 0 : ms - spent;
        }
        const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + 1) {
            return result == WAIT_OBJECT_0 || result == WAIT_TIMEOUT ? result : WAIT_FAILED;
        }
    }
}

void AnsweringWait::Run(const std::function<void()>& work)
{
    if (GetCurrentThreadId() == g_workerId || InterlockedCompareExchange(&g_busy, 1, 0) != 0) {
        work();
        return;
    }
    HoldApartment();
    Job job;
    job.work = &work;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WorkerThread, &job, CREATE_SUSPENDED, &id);
    if (thread == nullptr) {
        InterlockedExchange(&g_busy, 0);
        work();
        return;
    }
    g_workerId = id;
    ResumeThread(thread);
    if (Wait(thread, INFINITE) != WAIT_OBJECT_0) {
        WaitForSingleObject(thread, INFINITE);  // the work uses the caller's objects
    }
    CloseHandle(thread);
    g_workerId = 0;
    InterlockedExchange(&g_busy, 0);
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
}
