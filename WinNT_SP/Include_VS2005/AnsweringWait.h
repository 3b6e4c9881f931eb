// Waits of the user's thread that still answer what other threads and programs send to its
// windows, and a worker thread for the steps of an open that take long (the engine's: the
// Direct3D device, the graph's connections; the program's: reading a presentation's header and
// markers): a window that does not answer looks hung. The worker is made for the job and ends
// with it.
#pragma once

#include <windows.h>

#include <functional>

class AnsweringWait {
public:
    // Waits up to ms for handle, answering the messages sent to this thread's windows
    // meanwhile; posted messages and input wait, as they would while the thread is busy.
    // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
    static DWORD Wait(HANDLE handle, DWORD ms);

    // Runs work on a worker thread made for it, which owns no window and is in the process's
    // multithreaded apartment, and waits for it to end as Wait does. Runs it on the calling
    // thread instead when a worker of this module is already busy (a call from a sent message
    // answered meanwhile, or from the worker itself) or cannot be started. An exception of the
    // work reaches the caller.
    static void Run(const std::function<void()>& work);
};
