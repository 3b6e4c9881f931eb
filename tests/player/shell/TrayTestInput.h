// The tray tests' view of Wine's notification area and their real mouse clicks, shared by the
// in-process and the program tests.
#pragma once

#include <windows.h>

#include <vector>

namespace orvane::test {

// The visible icon windows of the notification area (all in the X11 driver's tray window).
inline std::vector<HWND> TrayIconWindows()
{
    std::vector<HWND> icons;
    HWND tray = ::FindWindowW(L"__winex11_standalone_tray", nullptr);
    HWND child = nullptr;
    while (tray != nullptr &&
           (child = ::FindWindowExW(tray, child, L"__winex11_tray_icon", nullptr)) != nullptr) {
        if (::IsWindowVisible(child)) {
            icons.push_back(child);
        }
    }
    return icons;
}

// A real click at a screen point: the move first, then press and release together.
inline void ClickAt(POINT at, bool right)
{
    INPUT inputs[3]{};
    const int sx = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int sy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = at.x * 65535 / sx;
        input.mi.dy = at.y * 65535 / sy;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &inputs[0], sizeof(INPUT));
    ::Sleep(50);
    ::SendInput(2, &inputs[1], sizeof(INPUT));
}

inline POINT Centre(HWND window)
{
    RECT rc{};
    ::GetWindowRect(window, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace orvane::test
