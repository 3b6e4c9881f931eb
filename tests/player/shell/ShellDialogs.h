// Dialogs in the shell's tests: a modal dialog of this process run while another thread drives
// it, and the dialogs and controls of the program's process found from outside.
#pragma once

#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace shelltest {

// Runs the dialog's modal loop (`run`) on this thread while `drive` acts on the window titled so
// from another, once it is in front. A watchdog cancels whatever is still open over it (the
// dialog, or a box or editor it opened) after the given seconds, so that a stuck dialog fails
// the test instead of hanging it. Returns what the modal loop returned.
inline INT_PTR RunModal(const wchar_t* title, const std::function<INT_PTR()>& run,
                        const std::function<void(HWND)>& drive, int seconds = 20)
{
    std::atomic<bool> done{false};
    std::atomic<bool> found{false};
    std::thread driver([&] {
        HWND window = nullptr;
        // Driven once it shows and has the keyboard: found at its creation, a loaded machine
        // could send the first keys to the window before it.
        if (WaitFor([&] {
                window = ::FindWindowW(nullptr, title);
                return window != nullptr && ::IsWindowVisible(window);
            }, 10000)) {
            found = true;
            WaitFor([&] {
                ::SetForegroundWindow(window);
                return ::GetForegroundWindow() == window;
            }, 5000);
            ::Sleep(300);
            drive(window);
        }
        done = true;
    });
    std::thread watchdog([&] {
        for (int i = 0; i < seconds * 10 && !done; ++i) {
            ::Sleep(100);
        }
        if (!done) {
            ADD_FAILURE() << "the dialog did not end within " << seconds << " s";
        }
        for (int i = 0; i < 50; ++i) {
            HWND open = ::FindWindowW(nullptr, title);
            if (open == nullptr) {
                break;
            }
            HWND active = ::GetLastActivePopup(open);
            ::PostMessageW(active != nullptr ? active : open, WM_COMMAND, IDCANCEL, 0);
            ::Sleep(200);
        }
    });
    const INT_PTR result = run();
    done = true;
    driver.join();
    watchdog.join();
    EXPECT_TRUE(found.load()) << "the dialog never showed";
    return result;
}

// Clicks the dialog's button for real until the dialog ends, three times at most: a click the
// display lost while the window came to the front is given again. Whether it ended.
inline bool ClickUntilClosed(HWND dialog, int button)
{
    for (int attempt = 0; attempt < 3 && ::IsWindow(dialog); ++attempt) {
        ::SetForegroundWindow(dialog);
        WaitFor([&] { return ::GetForegroundWindow() == dialog; }, 2000);
        ::Sleep(200);
        Click(Centre(::GetDlgItem(dialog, button)));
        WaitFor([&] { return !::IsWindow(dialog); }, 3000);
    }
    return !::IsWindow(dialog);
}

// Waits up to ms for no window titled so to be left; whether none is.
inline bool WaitGone(const wchar_t* title, DWORD ms)
{
    return WaitFor([title] { return ::FindWindowW(nullptr, title) == nullptr; }, ms);
}

// A shown top-level window of the process titled so; with no title, any shown dialog of it.
inline HWND ProcessDialog(DWORD process, const wchar_t* title = nullptr)
{
    return FirstWindow([process, title](HWND window) {
        if (playertest::ProcessOf(window) != process || !::IsWindowVisible(window)) {
            return false;
        }
        return title != nullptr ? playertest::Caption(window) == title
                                : playertest::ClassOf(window) == L"#32770";
    });
}

// The process's window titled so (any dialog with no title), waiting up to ms; null when none.
inline HWND WaitProcessDialog(DWORD process, const wchar_t* title, DWORD ms)
{
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = ProcessDialog(process, title)) != nullptr; }, ms);
    return dialog;
}

// Gives the keys with the program's frame in front until its window titled so shows, once more
// when they were lost on the way; the dialog, or null.
inline HWND OpenByKeys(ProgramSession& s, const wchar_t* title, const std::function<void()>& keys)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        s.Front();
        ::Sleep(400);
        keys();
        if (HWND dialog = WaitProcessDialog(::GetProcessId(s.process), title, 5000)) {
            return dialog;
        }
    }
    return nullptr;
}

// The text of the dialog's control, asked by message (also across processes).
inline std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

// A real click on the middle of the window, then a moment for the program to answer it.
inline void ClickOn(HWND window)
{
    Click(Centre(window));
    ::Sleep(300);
}

inline bool Enabled(HWND window) { return window != nullptr && ::IsWindowEnabled(window); }

// Clicks the dialog's button; whether the dialog then ended.
inline bool CloseBy(HWND dialog, int button)
{
    ClickOn(::GetDlgItem(dialog, button));
    return WaitFor([&] { return !::IsWindow(dialog); });
}

// Cancels whatever the test left open over the dialog, then the dialog itself, so that the
// program can close: a failing test ends instead of waiting on a modal loop.
struct DialogGuard {
    HWND dialog;
    ~DialogGuard()
    {
        for (int i = 0; i < 20 && ::IsWindow(dialog); ++i) {
            HWND popup = ::GetLastActivePopup(dialog);
            ::PostMessageW(popup != nullptr ? popup : dialog, WM_COMMAND, IDCANCEL, 0);
            ::Sleep(200);
        }
    }
};

constexpr wchar_t kSettingsTitle[] = L"Orvane Presentation Player Configuration";

// Opens the program's settings dialog by the Options menu (Alt+O, S) of the frame, tried again
// when Wine drops the menu keys on a loaded machine; the dialog in front, or null.
inline HWND OpenSettings(ProgramSession& s)
{
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 3 && dialog == nullptr; ++attempt) {
        s.Front();
        ::Sleep(300);
        Press('O', {VK_MENU});
        ::Sleep(400);
        Press('S');
        WaitFor([&] { return (dialog = ::FindWindowW(L"#32770", kSettingsTitle)) != nullptr; },
                5000);
        if (dialog == nullptr) {
            Press(VK_ESCAPE);
            Press(VK_ESCAPE);
        }
    }
    if (dialog != nullptr) {
        ::SetForegroundWindow(dialog);
        WaitFor([&] { return ::GetForegroundWindow() == dialog; }, 2000);
        ::Sleep(500);
    }
    return dialog;
}

// A shown control anywhere in the dialog, its own or a page's.
inline HWND ShownControl(HWND dialog, int id)
{
    return FirstWindow(
        [id](HWND window) { return ::GetDlgCtrlID(window) == id && ::IsWindowVisible(window); },
        dialog);
}

}  // namespace shelltest
