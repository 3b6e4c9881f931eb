// The network reader's open thread: started with what it runs, and told finished by it as its
// last act on the reader. Whether it still runs is its finished event, not the reader's state: a
// closed reader may still have an abandoned thread. The owner's waits answer its windows.
#pragma once

#include "platform/base/CHandle.h"
#include "platform/framework/window/CWinThread.h"

#include <windows.h>

#include <atomic>
#include <string>

class InetOpenThread {
public:
    InetOpenThread();
    InetOpenThread(const InetOpenThread&) = delete;
    InetOpenThread& operator=(const InetOpenThread&) = delete;

    // Runs proc(param) on a new thread; an error text when none could be made.
    std::wstring Start(AFX_THREADPROC proc, void* param);
    // The thread's last act on what it was handed.
    void Finished();
    // A thread was started and has not finished.
    bool Running() const;
    // Waits up to ms for the thread to finish (at once when none was started); false when
    // it still runs.
    bool Wait(DWORD ms) const;

private:
    std::atomic<bool> m_started{false};  // a thread was started (its event tells the rest)
    CHandle m_finished;
};
