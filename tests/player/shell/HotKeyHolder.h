// The holder program of the hot-key tests (HotKeyFocusHelper, next to the test): a window of
// another process that takes the keys given and holds them until it is closed.
#pragma once

#include "platform/base/CHandle.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <string>
#include <vector>

namespace shelltest {

class HotKeyHolder {
public:
    // Waits until the holder reports that it holds `expectHeld` of the keys (all by default).
    HotKeyHolder(const wchar_t* title, const std::vector<DWORD>& keys, size_t expectHeld)
    {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring exe = path;
        exe = exe.substr(0, exe.find_last_of(L'\\')) + L"\\HotKeyFocusHelper.exe";
        std::wstring command = L"\"" + exe + L"\" \"" + title + L"\"";
        for (DWORD key : keys) {
            command += L" " + std::to_wstring(key);
        }
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &si, &pi)) {
            m_process.Attach(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
        const std::wstring ready = std::wstring(title) + L" ready " + std::to_wstring(expectHeld);
        WaitFor([&] {
            return (m_window = ::FindWindowW(L"OrvaneHotKeyFocusHelper", ready.c_str())) !=
                   nullptr;
        });
    }
    HotKeyHolder(const wchar_t* title, const std::vector<DWORD>& keys)
        : HotKeyHolder(title, keys, keys.size())
    {
    }
    ~HotKeyHolder()
    {
        if (m_window != nullptr) {
            ::PostMessageW(m_window, WM_CLOSE, 0, 0);
        }
        if (m_process && ::WaitForSingleObject(m_process, 10000) != WAIT_OBJECT_0) {
            ::TerminateProcess(m_process, 1);
        }
    }
    HotKeyHolder(const HotKeyHolder&) = delete;
    HotKeyHolder& operator=(const HotKeyHolder&) = delete;

    bool Ready() const { return m_window != nullptr; }
    HWND Window() const { return m_window; }
    // The system error of the holder's last refused key (0 when none was refused).
    DWORD Error() const
    {
        return static_cast<DWORD>(
            reinterpret_cast<ULONG_PTR>(::GetPropW(m_window, L"OrvaneHotKeyError")));
    }

    // Brings the holder to the front and gives it the focus, settled (see SettleFocus); whether
    // it has it.
    bool Front() const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            ::SetForegroundWindow(m_window);
            // A program that has just started can still take the front back while this one
            // settles: then it is brought forward again.
            if (WaitFor([this] { return ::GetForegroundWindow() == m_window; }, 1000)) {
                SettleFocus(m_window);
                if (::GetForegroundWindow() == m_window) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    CHandle m_process;
    HWND m_window = nullptr;
};

}  // namespace shelltest
