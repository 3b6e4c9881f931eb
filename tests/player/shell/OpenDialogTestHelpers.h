// Helpers of the open-dialog tests: a real click, a bounded wait, a child window by class.
#pragma once

#include <windows.h>

#include <functional>

namespace shelltest {

inline void Click(POINT screen)
{
    INPUT input[3] = {};
    for (INPUT& i : input) {
        i.type = INPUT_MOUSE;
        i.mi.dx = static_cast<LONG>((screen.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
        i.mi.dy = static_cast<LONG>((screen.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, input, sizeof(INPUT));
}

inline bool WaitFor(const std::function<bool()>& condition, DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (::GetTickCount64() < end) {
        if (condition()) {
            return true;
        }
        ::Sleep(20);
    }
    return condition();
}

struct ClassSearch {
    const wchar_t* cls;
    HWND found;
};

inline BOOL CALLBACK MatchClass(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ClassSearch*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (::lstrcmpiW(name, search->cls) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND FindChildOfClass(HWND parent, const wchar_t* cls)
{
    ClassSearch search{cls, nullptr};
    ::EnumChildWindows(parent, &MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace shelltest
