// The engine's service thread: one wait for every registered handle and the messages of its
// windows.
#include "video/graph/EngineWaitThread.h"

#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <memory>

namespace {

// A thread message that carries a job for Run (lParam: the job's state).
constexpr UINT kRunMessage = WM_APP + 1;

struct Job {
    std::function<void()> work;
    HANDLE done = nullptr;  // manual reset, owned here
    ~Job()
    {
        if (done != nullptr) {
            CloseHandle(done);
        }
    }
};

// Run gives up waiting after this: the thread may be in a sink's call that waits for a lock
// its caller holds.
constexpr DWORD kRunWaitMs = 10000;
// Remove gives up waiting for a running call after this.
constexpr DWORD kRemoveWaitMs = 10000;
// The exit gives up waiting for a thread's end after this.
constexpr DWORD kEndWaitMs = 10000;
// A start gives up waiting for the new thread to say its id after this.
constexpr DWORD kStartWaitMs = 10000;

}  // namespace

EngineWaitThread& EngineWaitThread::The()
{
    static EngineWaitThread* const one = [] {
        auto* made = new EngineWaitThread();  // lives with its thread
        std::atexit(&EngineWaitThread::AtExit);
        return made;
    }();
    return *one;
}

void EngineWaitThread::AtExit()
{
    The().HoldForExit();
}

void EngineWaitThread::HoldForExit()
{
    HANDLE ending = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_exiting = true;
        // A running thread now stays and is ended with the process, parked in its wait.
        // A thread still starting stays once it has begun, as does a running one.
        if (m_threadId == 0 && m_reports == m_starts && m_thread != nullptr &&
            m_lastThreadId != GetCurrentThreadId()) {
            ending = m_thread;
            m_thread = nullptr;
        }
    }
    if (ending != nullptr) {
        if (WaitForSingleObject(ending, kEndWaitMs) != WAIT_OBJECT_0) {
            LOG_UNEXPECTED(L"EngineWaitThread: the ending thread has not ended by the exit");
        }
        CloseHandle(ending);
    }
}

bool EngineWaitThread::Started(std::unique_lock<std::mutex>& hold)
{
    if (m_threadId != 0) {
        return true;
    }
    if (m_startFailed) {
        return false;
    }
    // A start still under way (asked for by another caller) is waited for, not doubled.
    if (m_reports == m_starts) {
        if (m_wake == nullptr) {
            m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        }
        HANDLE thread =
            m_wake != nullptr ? CreateThread(nullptr, 0, Entry, this, 0, nullptr) : nullptr;
        if (thread == nullptr) {
            LOG_UNEXPECTED(
                CALL_FAILURE(L"CreateThread", HRESULT_FROM_WIN32(GetLastError()), L""));
            m_startFailed = true;
            return false;
        }
        if (m_thread != nullptr) {
            CloseHandle(m_thread);  // the one before, ended or ending by now
        }
        m_thread = thread;
        ++m_starts;
    }
    // Waits for this start to be told, not for a running thread: given a wait whose handle is
    // already signalled, the new thread may call its sink, see it removed and end again before
    // this caller wakes. Its message queue exists once it has said its id.
    const unsigned long long asked = m_starts;
    if (!m_changed.wait_for(hold, std::chrono::milliseconds(kStartWaitMs),
                            [&] { return m_reports >= asked; })) {
        LOG_UNEXPECTED(L"EngineWaitThread: the new thread has not started");
        return false;
    }
    return true;
}

DWORD EngineWaitThread::ThreadId() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_threadId;
}

namespace {

// A lambda has no stdcall conversion in the 32-bit build: the callback is a function.
BOOL CALLBACK NoteAWindowOtherThanTheIme(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (wcscmp(name, L"IME") == 0) {
        return TRUE;
    }
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

}  // namespace

bool EngineWaitThread::OwnsWindows()
{
    bool owns = false;
    EnumThreadWindows(GetCurrentThreadId(), NoteAWindowOtherThanTheIme,
                      reinterpret_cast<LPARAM>(&owns));
    return owns;
}

DWORD WINAPI EngineWaitThread::Entry(void* self)
{
    // The reference taken here keeps the library loaded under the running thread.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&EngineWaitThread::Entry), &module);
    static_cast<EngineWaitThread*>(self)->Loop();
    FreeLibraryAndExitThread(module, 0);
}

void EngineWaitThread::Loop()
{
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_threadId = GetCurrentThreadId();
        m_lastThreadId = m_threadId;
        ++m_reports;
    }
    m_changed.notify_all();
    while (Turn()) {
    }
}

bool EngineWaitThread::Turn()
{
    HANDLE handles[MAXIMUM_WAIT_OBJECTS];
    IEngineWaitSink* sinks[MAXIMUM_WAIT_OBJECTS] = {};
    DWORD count = 0;
    bool idle = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_seen = m_asked;
        // Decided under the lock that Add and Run take before they give work, so that work
        // given meanwhile finds no thread and starts a new one. Past the exit's start the
        // thread waits to be ended with the process instead.
        idle = !m_exiting && m_waits.empty() && m_jobs == 0 && !OwnsWindows();
        if (idle) {
            m_threadId = 0;
        }
        handles[count++] = m_wake;
        for (const Wait& wait : m_waits) {
            sinks[count] = wait.sink;
            handles[count++] = wait.handle;
        }
    }
    m_changed.notify_all();
    if (idle) {
        return false;
    }
    const DWORD result =
        MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0) {
        return true;  // the list changed
    }
    if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + count) {
        IEngineWaitSink* sink = sinks[result - WAIT_OBJECT_0];
        {
            std::lock_guard<std::mutex> hold(m_lock);
            const bool stillAdded =
                std::any_of(m_waits.begin(), m_waits.end(),
                            [sink](const Wait& wait) { return wait.sink == sink; });
            if (!stillAdded) {
                return true;
            }
            m_calling = sink;
        }
        sink->OnSignalled();
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_calling = nullptr;
        }
        m_changed.notify_all();
        return true;
    }
    if (result == WAIT_OBJECT_0 + count) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd == nullptr && message.message == kRunMessage) {
                std::unique_ptr<std::shared_ptr<Job>> job(
                    reinterpret_cast<std::shared_ptr<Job>*>(message.lParam));
                (*job)->work();
                {
                    std::lock_guard<std::mutex> hold(m_lock);
                    --m_jobs;
                }
                SetEvent((*job)->done);
            } else {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return true;
    }
    // A handle closed while waited for: a fault of its owner, told once per turn, and the
    // wait built again.
    LOG_UNEXPECTED(CALL_FAILURE(L"MsgWaitForMultipleObjectsEx",
                                HRESULT_FROM_WIN32(GetLastError()), L""));
    Sleep(10);
    return true;
}

bool EngineWaitThread::Run(const std::function<void()>& job)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (GetCurrentThreadId() == m_threadId) {
        hold.unlock();
        job();
        return true;
    }
    auto state = std::make_shared<Job>();
    state->work = job;
    state->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (state->done == nullptr) {
        return false;
    }
    ++m_jobs;
    auto* posted = new std::shared_ptr<Job>(state);
    if (!Started(hold) ||
        !PostThreadMessageW(m_threadId, kRunMessage, 0, reinterpret_cast<LPARAM>(posted))) {
        --m_jobs;
        delete posted;
        return false;
    }
    hold.unlock();
    return WaitForSingleObject(state->done, kRunWaitMs) == WAIT_OBJECT_0;
}

bool EngineWaitThread::Add(HANDLE handle, IEngineWaitSink* sink)
{
    if (handle == nullptr || sink == nullptr) {
        return false;
    }
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (m_waits.size() >= kMostWaits) {
            return false;
        }
        m_waits.push_back({handle, sink});
        if (!Started(hold)) {
            m_waits.pop_back();
            return false;
        }
    }
    SetEvent(m_wake);
    return true;
}

void EngineWaitThread::Remove(IEngineWaitSink* sink)
{
    std::unique_lock<std::mutex> hold(m_lock);
    const auto gone = std::remove_if(m_waits.begin(), m_waits.end(),
                                     [sink](const Wait& wait) { return wait.sink == sink; });
    if (gone == m_waits.end()) {
        return;
    }
    m_waits.erase(gone, m_waits.end());
    if (GetCurrentThreadId() == m_threadId) {
        return;  // the loop builds its next wait without it
    }
    const unsigned long long asked = ++m_asked;
    SetEvent(m_wake);
    // Bounded, as a handler never takes this long: one that waits for what the caller holds
    // ends no removal.
    if (!m_changed.wait_for(hold, std::chrono::milliseconds(kRemoveWaitMs),
                            [&] { return m_seen >= asked && m_calling != sink; })) {
        LOG_UNEXPECTED(L"EngineWaitThread::Remove: the sink's call has not ended");
    }
}
