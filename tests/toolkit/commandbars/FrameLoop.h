// The application's message loop as the frame tests run it: the thread's pre-translation first,
// as the framework runs it, and a quit message left for the caller's own loop.
#pragma once

#include "platform/framework/window/CWinThread.h"

#include <windows.h>

#include <functional>

namespace frametest {

// FALSE when a quit message came (posted again for the caller's loop).
inline BOOL Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return TRUE;
}

// Pumps until the condition holds; FALSE when it does not within the limit (a failure limit,
// not a measurement).
inline BOOL WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > limitMs) {
            return FALSE;
        }
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return TRUE;
}

inline void Settle(DWORD ms = 150)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The message loop of the toolkit's host programs: the frame's idle work between messages, and an
// end when the frame goes, on a quit message (its code returned), or after `exitAfter`
// milliseconds (0: never).
template <class Frame>
int RunHostLoop(Frame* frame, DWORD exitAfter)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (!Pump()) {
            MSG quit = {};
            ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            return static_cast<int>(quit.wParam);
        }
        if (!::IsWindow(frame->GetSafeHwnd())) {
            return 0;
        }
        frame->Idle();
        if (exitAfter != 0 && ::GetTickCount() - start >= exitAfter) {
            frame->DestroyWindow();
            return 0;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

}  // namespace frametest
