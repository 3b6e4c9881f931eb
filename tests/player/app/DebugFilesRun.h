// Help > Open debug files directory in a running program, from the test's side: the system
// dump it writes into the run's settings folder, and the file browser it opens closed again.
#pragma once

#include "player/core/program/PlayerResource.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace playertest {

// The newest system dump's text once it is whole ("--- Video info ---" written); empty when
// none came within ms.
inline std::string WriteDebugFiles(HWND main, const PlayerRun& run, DWORD ms)
{
    const std::wstring folder = run.settings + L"\\DebInfo";
    const auto newestDump = [&folder] {
        WIN32_FIND_DATAW found;
        std::wstring newest;
        HANDLE search = FindFirstFileW((folder + L"\\QVR_sys_*.txt").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                newest = std::max(newest, folder + L"\\" + found.cFileName);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        return newest;
    };
    const std::wstring before = newestDump();
    PostMessageW(main, WM_COMMAND, ID_HELP_DEBUG_FILES, 0);
    std::string dump;
    shelltest::WaitFor(
        [&] {
            const std::wstring newest = newestDump();
            if (newest.empty() || newest == before) {
                return false;
            }
            dump = FileBytes(newest);
            return dump.find("--- Video info ---") != std::string::npos;
        },
        ms);
    // The folder opened in the system's file browser: closed again.
    const auto browser = [] {
        return FirstWindow([](HWND window) {
            return IsWindowVisible(window) &&
                   Caption(window).find(L"DebInfo") != std::wstring::npos;
        });
    };
    shelltest::WaitFor([&] { return browser() != nullptr; }, 5000);
    for (int i = 0; i < 5; ++i) {
        if (HWND shown = browser()) {
            PostMessageW(shown, WM_CLOSE, 0, 0);
            shelltest::WaitFor([shown] { return !IsWindowVisible(shown); }, 5000);
        }
    }
    return dump;
}

}  // namespace playertest
