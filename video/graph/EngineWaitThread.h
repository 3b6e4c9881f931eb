// The engine's one service thread for the process: it waits for every open graph's events at
// once and pumps the messages of the windows made on it, so that no graph needs a thread of its
// own for its events. Made by the first use that needs it; it ends once it has nothing to wait
// for, no job to run and no window of its own (a closed presentation leaves no thread behind),
// and the next use makes it again. Once the process has begun to exit it no longer ends itself,
// and an end already begun is waited for: a thread still ending while the process exits can
// crash the exit under Wine.
#pragma once

#include "video/graph/IEngineWaitSink.h"

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class EngineWaitThread {
public:
    // The process's one; its thread starts with the first call that needs it.
    static EngineWaitThread& The();

    // Runs `job` on the service thread and returns when it is done (at once, on that thread).
    // False when the thread could not be started. A window the job makes keeps the thread
    // (and pumps its messages) until it is destroyed.
    bool Run(const std::function<void()>& job);

    // Calls sink->OnSignalled() on the service thread whenever `handle` is signalled, until
    // Remove. A handle that stays signalled is called for again after each call. False when
    // the thread could not be started or it waits for as many handles as it can.
    bool Add(HANDLE handle, IEngineWaitSink* sink);
    // Stops the calls to `sink`: on return no call runs or will run, and the thread no longer
    // waits for its handle (which may then be closed); a call that has not ended in ten
    // seconds is given up on (and traced). From the sink's own call it only stops the calls
    // to come.
    void Remove(IEngineWaitSink* sink);

    // The service thread's id, 0 while none runs.
    DWORD ThreadId() const;
    // The handles waited for at most (a wait takes one more, the wake-up).
    static constexpr size_t kMostWaits = MAXIMUM_WAIT_OBJECTS - 1;

private:
    EngineWaitThread() = default;
    // Starts the thread unless it runs, or waits for a start under way; the caller holds m_lock
    // through `hold` and has given it work first (a wait or a job), so that a new thread does
    // not end before it has begun. False when the thread could not be made or has not said its
    // id in ten seconds.
    bool Started(std::unique_lock<std::mutex>& hold);
    static DWORD WINAPI Entry(void* self);
    // What the process's exit calls (registered with the first use): from here on the thread
    // stays until the process ends it, and a thread that has already begun to end is waited
    // for, for ten seconds at most.
    static void AtExit();
    void HoldForExit();
    void Loop();
    // One round of the loop: waits, then calls the signalled sink or pumps the messages. False
    // when the thread has nothing left to do and ends.
    bool Turn();
    // Whether a window of the calling thread is still open (the system's input method windows
    // aside).
    static bool OwnsWindows();

    struct Wait {
        HANDLE handle;
        IEngineWaitSink* sink;
    };
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Wait> m_waits;
    // Bumped by every Remove; the loop takes it up when it builds its next wait, so that a
    // removed handle is no longer waited for.
    unsigned long long m_asked = 0;
    unsigned long long m_seen = 0;
    IEngineWaitSink* m_calling = nullptr;  // the sink being called now
    int m_jobs = 0;                        // jobs asked for by Run and not yet run
    HANDLE m_wake = nullptr;               // auto reset: the list changed
    DWORD m_threadId = 0;
    // The last thread started, kept so that an exit can wait for its end, and its id.
    HANDLE m_thread = nullptr;
    DWORD m_lastThreadId = 0;
    // Threads made and threads that have said their id: a start is under way while they differ,
    // and a caller waits for its own start to be told rather than for a thread that still runs
    // (the thread may have done its work and ended again by the time the caller wakes).
    unsigned long long m_starts = 0;
    unsigned long long m_reports = 0;
    bool m_exiting = false;
    bool m_startFailed = false;
};
