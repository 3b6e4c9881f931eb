// The network reader's open thread: started once per open, its end told by an event.
#include "player/core/network/InetOpenThread.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"

// Pairs a thread created suspended with a manual-reset event, so that Running and Wait can read
// its end any number of times without touching the thread object.
InetOpenThread::InetOpenThread()
{
    m_finished.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

std::wstring InetOpenThread::Start(AFX_THREADPROC proc, void* param)
{
    CWinThread* thread =
        AfxBeginThread(proc, param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) {
        return FormatSystemError(GetLastError(), L"AfxBeginThread");
    }
    // The thread is still suspended here, so even a proc that ends at once cannot have its
    // Finished wiped out by this reset.
    ResetEvent(m_finished);
    m_started = true;
    thread->ResumeThread();
    return std::wstring();
}

void InetOpenThread::Finished() { SetEvent(m_finished); }

bool InetOpenThread::Running() const
{
    return m_started && WaitForSingleObject(m_finished, 0) != WAIT_OBJECT_0;
}

bool InetOpenThread::Wait(DWORD ms) const
{
    return !m_started || AnsweringWait::Wait(m_finished, ms) == WAIT_OBJECT_0;
}
