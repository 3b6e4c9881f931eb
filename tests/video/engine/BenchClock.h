// Clocks of the engine benchmarks (wall time and the process's processor time, in ms) and the
// plain window each video is shown in.
#pragma once

#include <windows.h>

namespace enginebench {

inline double NowMs()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Processor time of the whole process so far.
inline double CpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

// A shown 320 x 240 popup at x for one video.
inline HWND MakeVideoWindow(int x)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"EngineBenchWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"EngineBenchWindow", L"video", WS_POPUP | WS_VISIBLE, x, 0, 320,
                           240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace enginebench
