// The message loop of the toolkit's host programs: messages through the framework's
// pre-translation, the frame's idle work between them, and an end when the frame goes, on
// WM_QUIT, or after `exitAfter` milliseconds (0: never).
#pragma once

#include <windows.h>

#include "platform/framework/window/CWinThread.h"

namespace orvane::test {

template <class Frame>
int RunHostLoop(Frame* frame, DWORD exitAfter)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    for (;;) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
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

}  // namespace orvane::test
