// The stack our threads reserve, and a joinable thread that reserves it. Wine commits a thread's
// whole stack, so the linker's default for every thread (2 MB) counted in the private bytes of
// each one; what these threads run (a graph's streaming, a reader's loop, a worker's steps)
// needs a small part of it, and code Wine runs outside the program has a stack of its own.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace orvane {

// The streaming, reading and event threads; the workers, which also make the process's
// Direct3D device and open presentations, reserve twice as much.
inline constexpr SIZE_T kThreadStackBytes = 256 * 1024;
inline constexpr SIZE_T kWorkerStackBytes = 512 * 1024;

// CreateThread with a stack of `reserve` bytes (flags: CREATE_SUSPENDED or none).
inline HANDLE CreateThreadWithStack(LPTHREAD_START_ROUTINE start, void* parameter,
                                    SIZE_T reserve = kThreadStackBytes, DWORD flags = 0,
                                    DWORD* id = nullptr)
{
    return ::CreateThread(nullptr, reserve, start, parameter,
                          flags | STACK_SIZE_PARAM_IS_A_RESERVATION, id);
}

// A thread running a function, on a stack of kThreadStackBytes; joined or detached before it
// goes, as std::thread is. Starting throws std::bad_alloc when no thread can be made.
class StackThread {
public:
    StackThread() noexcept = default;
    explicit StackThread(std::function<void()> run)
    {
        auto job = std::make_unique<std::function<void()>>(std::move(run));
        DWORD id = 0;
        m_thread = CreateThreadWithStack(Entry, job.get(), kThreadStackBytes, 0, &id);
        if (m_thread == nullptr) {
            throw std::bad_alloc();
        }
        job.release();  // the thread deletes it
        m_id = id;
    }
    StackThread(const StackThread&) = delete;
    StackThread& operator=(const StackThread&) = delete;
    StackThread(StackThread&& other) noexcept
        : m_thread(std::exchange(other.m_thread, nullptr)), m_id(std::exchange(other.m_id, 0))
    {
    }
    StackThread& operator=(StackThread&& other) noexcept
    {
        if (this != &other) {
            if (joinable()) {
                std::terminate();  // as std::thread: a running thread is never dropped
            }
            m_thread = std::exchange(other.m_thread, nullptr);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ~StackThread()
    {
        if (joinable()) {
            std::terminate();
        }
    }

    bool joinable() const noexcept { return m_thread != nullptr; }
    // Whether the calling thread is this one.
    bool IsCurrent() const noexcept { return m_thread != nullptr && m_id == GetCurrentThreadId(); }
    void join()
    {
        WaitForSingleObject(m_thread, INFINITE);
        detach();
    }
    void detach()
    {
        CloseHandle(m_thread);
        m_thread = nullptr;
        m_id = 0;
    }

private:
    static DWORD WINAPI Entry(void* parameter)
    {
        std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(parameter));
        (*job)();
        return 0;
    }

    HANDLE m_thread = nullptr;
    DWORD m_id = 0;
};

}  // namespace orvane
