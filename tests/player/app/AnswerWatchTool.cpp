// The damaged-file campaign's watcher of the program (run by scripts/torture.sh, not a test):
// starts the program with the given command line, asks its main window for an answer every
// 50 ms while it runs, ends it after the given time (WM_CLOSE to every window it shows, a
// message box included) and prints one line: when the window first answered, the longest wait
// for an answer after that, and how the program ended.
//   player_answer_watch.exe SECONDS PROGRAM [ARGS...]
#include "tests/player/AnswerWatch.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kMainClass[] = L"OrvanePresentationPlayerWndClass";
constexpr DWORD kAnswerLimitMs = 60000;

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindMain(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner == search->process && IsWindowVisible(window) && wcscmp(name, kMainClass) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CloseOwned(HWND window, LPARAM param)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(param) && IsWindowVisible(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

std::wstring Quoted(const wchar_t* arg)
{
    return wcschr(arg, L' ') != nullptr ? L"\"" + std::wstring(arg) + L"\"" : arg;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: player_answer_watch SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const DWORD runMs = static_cast<DWORD>(_wtof(argv[1]) * 1000);
    std::wstring commandLine = Quoted(argv[2]);
    for (int i = 3; i < argc; ++i) {
        commandLine += L" " + Quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const DWORD launched = GetTickCount();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::wprintf(L"WATCH failed-to-start error=%lu\n", GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    Search search{process.dwProcessId, nullptr};
    while (search.found == nullptr && GetTickCount() - launched < 60000 &&
           WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
    }
    DWORD window = 0;
    DWORD longest = 0;
    bool unanswered = false;
    if (search.found != nullptr) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &answer);
        window = GetTickCount() - launched;
        playertest::AnswerWatch watch(search.found, kAnswerLimitMs);
        WaitForSingleObject(process.hProcess, runMs);
        watch.Stop();
        longest = watch.Longest();
        unanswered = watch.Unanswered();
    }
    // Closed as a user closes it: every window it shows, a message box among them.
    const DWORD closing = GetTickCount();
    EnumWindows(CloseOwned, static_cast<LPARAM>(process.dwProcessId));
    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    const DWORD closeMs = GetTickCount() - closing;
    DWORD code = 0;
    if (!ended) {
        TerminateProcess(process.hProcess, 9);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    std::wprintf(L"WATCH window=%lums longest=%lums unanswered=%d close=%lums %ls exit=%lu\n",
                 window, longest, unanswered ? 1 : 0, closeMs, ended ? L"closed" : L"HANG",
                 code);
    return 0;
}
