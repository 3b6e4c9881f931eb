// The shell tests' look at windows, their own or the program's: rectangles on the screen, texts
// asked by message, the program's panes, panel, popup menu and tips, and a bounded wait.
#pragma once

#include "tests/player/ProgramProbe.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

namespace shelltest {

using playertest::BookmarkList;
using playertest::FirstWindow;
using playertest::PaneFrame;
using playertest::VideoWindow;

inline RECT Rect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

inline POINT Centre(HWND window)
{
    const RECT r = Rect(window);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline bool Shown(HWND window)
{
    const RECT r = Rect(window);
    return window != nullptr && ::IsWindowVisible(window) && r.right > r.left && r.bottom > r.top;
}

// The window's text, asked by message: for another process's window GetWindowText reads only
// the caption stored at creation, which a tip or a control set later does not have.
inline std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    ::SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

// Polls the condition until it holds or the time is up (10 s unless given); whether it held.
inline bool WaitFor(const std::function<bool()>& condition, DWORD ms = 10000)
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

// The video's window once it is shown, waiting up to 10 s for it (null when it is not shown).
inline HWND ShownVideoWindow(HWND main, const wchar_t* title)
{
    HWND window = nullptr;
    // Bounded, not timed: a loaded machine takes its time over a layout change.
    WaitFor([&] { return Shown(window = VideoWindow(main, title)); }, 10000);
    return Shown(window) ? window : nullptr;
}

// The process's visible top-level window that covers the whole screen (the full-screen video).
inline HWND FullScreenWindow(DWORD process)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    return FirstWindow([&](HWND window) {
        const RECT r = Rect(window);
        return playertest::ProcessOf(window) == process && ::IsWindowVisible(window) &&
               r.left <= 0 && r.top <= 0 && r.right >= width && r.bottom >= height;
    });
}

// The full-screen window's control panel while it shows (null when hidden).
inline HWND ShownFullScreenPanel(HWND full)
{
    return FirstWindow([&](HWND window) {
        return window != full && ::GetWindow(window, GW_OWNER) == full &&
               ::IsWindowVisible(window);
    });
}

// The descendant of the window that holds the control (a form or a dialog bar).
inline HWND WindowHolding(HWND parent, int controlId)
{
    return FirstWindow(
        [controlId](HWND window) { return ::GetDlgItem(window, controlId) != nullptr; }, parent);
}

// The control panel: the dialog bar that holds the position slider 2364.
inline HWND ControlPanel(HWND main) { return WindowHolding(main, 2364); }

// The popup menu that shows now (null when none does).
inline HWND VisibleMenu()
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu != nullptr && ::IsWindowVisible(menu) ? menu : nullptr;
}

// How many of the process's command-bar menus (popup bars) show now.
inline int ShownPopupBars(DWORD process)
{
    int count = 0;
    playertest::FirstWindow([&](HWND window) {
        if (playertest::ProcessOf(window) == process && ::IsWindowVisible(window) &&
            playertest::ClassOf(window).rfind(L"UTKPopupBar", 0) == 0) {
            ++count;
        }
        return false;
    });
    return count;
}

// The text of the process's tip that shows now (empty when none shows).
inline std::wstring ShownTip(DWORD process)
{
    std::wstring text;
    FirstWindow([&](HWND window) {
        if (playertest::ProcessOf(window) != process || !::IsWindowVisible(window) ||
            _wcsicmp(playertest::ClassOf(window).c_str(), TOOLTIPS_CLASSW) != 0) {
            return false;
        }
        text = Text(window);
        return !text.empty();
    });
    return text;
}

// The visible tip over a control, found by hovering it (empty when none shows).
inline std::wstring HoverTip(HWND control)
{
    const POINT centre = Centre(control);
    ::SetCursorPos(centre.x - 30, centre.y - 60);
    ::Sleep(300);
    ::SetCursorPos(centre.x, centre.y);
    ::Sleep(100);
    ::SetCursorPos(centre.x + 1, centre.y);
    std::wstring text;
    WaitFor([&] { return !(text = ShownTip(playertest::ProcessOf(control))).empty(); }, 4000);
    return text;
}

}  // namespace shelltest
