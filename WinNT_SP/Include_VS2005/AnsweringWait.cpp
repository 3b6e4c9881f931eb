// The answering wait and the module's worker thread. The worker lives as long as the process,
// as the device window's thread does: it holds a reference to the library it runs in.
#include "WinNT_SP/Include_VS2005/AnsweringWait.h"

#include <exception>
#include <objbase.h>

namespace {

struct Worker {
    HANDLE wake = nullptr;  // auto-reset: a job is waiting
    HANDLE done = nullptr;  // auto-reset: the job has ended
    DWORD threadId = 0;
    LONG busy = 0;
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
};

DWORD WINAPI WorkerThread(void* parameter)
{
    auto* worker = static_cast<Worker*>(parameter);
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&WorkerThread), &module);
    // The player's own thread is in the multithreaded apartment too, so what the worker makes
    // is used from there directly.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        if (WaitForSingleObject(worker->wake, INFINITE) != WAIT_OBJECT_0) {
            return 1;
        }
        try {
            (*worker->work)();
        } catch (...) {
            worker->failure = std::current_exception();
        }
        SetEvent(worker->done);
    }
}

Worker* TheWorker()
{
    static Worker* const worker = []() -> Worker* {
        static Worker made;
        made.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        made.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (made.wake == nullptr || made.done == nullptr) {
            return nullptr;
        }
        HANDLE thread = CreateThread(nullptr, 0, WorkerThread, &made, 0, &made.threadId);
        if (thread == nullptr) {
            return nullptr;
        }
        CloseHandle(thread);
        return &made;
    }();
    return worker;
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
    Worker* worker = TheWorker();
    if (worker == nullptr || GetCurrentThreadId() == worker->threadId ||
        InterlockedCompareExchange(&worker->busy, 1, 0) != 0) {
        work();
        return;
    }
    worker->work = &work;
    worker->failure = nullptr;
    SetEvent(worker->wake);
    if (Wait(worker->done, INFINITE) != WAIT_OBJECT_0) {
        WaitForSingleObject(worker->done, INFINITE);  // the work uses the caller's objects
    }
    std::exception_ptr failure = worker->failure;
    worker->failure = nullptr;
    worker->work = nullptr;
    InterlockedExchange(&worker->busy, 0);
    if (failure) {
        std::rethrow_exception(failure);
    }
}
