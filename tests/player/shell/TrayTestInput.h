// The tray tests' view of Wine's notification area and their real mouse clicks, shared by the
// in-process and the program tests.
#pragma once

#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <vector>

namespace orvane::test {

using shelltest::Centre;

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

// A real click at a screen point: the move first, then press and release together, as the
// notification area's icon windows take them.
inline void ClickAt(POINT at, bool right)
{
    shelltest::MoveTo(at);
    INPUT clicks[2] = {
        shelltest::MouseAt(at, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
        shelltest::MouseAt(at, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
    ::SendInput(2, clicks, sizeof(INPUT));
}

}  // namespace orvane::test
