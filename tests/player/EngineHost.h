// The real engine in the test's own process: top-level windows for its two videos and waits that
// dispatch this thread's messages (the engine's position timer and its windows run on them).
// Free of the test framework, so the benchmarks use it too.
#pragma once

#include <windows.h>

namespace playertest {

// Waits for the event while dispatching this thread's messages.
inline DWORD PumpUntil(HANDLE event, DWORD ms)
{
    const DWORD end = ::GetTickCount() + ms;
    for (;;) {
        const DWORD now = ::GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) {
            return WAIT_TIMEOUT;
        }
        const DWORD r = ::MsgWaitForMultipleObjects(1, &event, FALSE, end - now, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) {
            return r;
        }
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
    }
}

// Dispatches this thread's messages for the time.
inline void Pump(DWORD ms)
{
    HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PumpUntil(never, ms);
    ::CloseHandle(never);
}

// A black borderless top-level window of 320 x 240 at (x, 0) for one video (Wine draws video
// only into top-level windows).
inline HWND MakeVideoWindow(int x)
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"OrvaneTestVideo";
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    HWND window = ::CreateWindowExW(WS_EX_TOPMOST, L"OrvaneTestVideo", L"video",
                                    WS_POPUP | WS_VISIBLE, x, 0, 320, 240, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ::UpdateWindow(window);
    return window;
}

}  // namespace playertest
