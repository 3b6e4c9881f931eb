// Starting, finding and closing the measured programs, and their trace files.
#include "tests/player/app/BenchProcess.h"

#include "tests/player/ProgramProbe.h"

#include <windows.h>

#include <algorithm>

namespace playerbench {

using namespace playertest;

// Launch starts a program and hands back its process and thread handles in a Started, which Finish
// later closes along with the program. VisibleWindow finds the process's window by id, for Finish
// to post WM_CLOSE to. The trace functions work on the settings folder that Launch passes on.
HWND VisibleWindow(DWORD process)
{
    return FirstWindow(
        [process](HWND window) { return ProcessOf(window) == process && IsWindowVisible(window); });
}

Started Launch(const std::wstring& exe, const std::wstring& dir, const std::wstring& args,
               const std::wstring& settings)
{
    // Set in this process and inherited by the child, since CreateProcessW gets a null
    // environment; both values stay set afterwards.
    SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", settings.c_str());
    SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
    std::wstring line = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    Started started;
    // Taken before CreateProcessW, so times measured from it include process creation.
    started.createdTick = GetTickCount64();
    started.ok = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                dir.c_str(), &si, &started.info) != FALSE;
    return started;
}

void Finish(Started& started, HWND window)
{
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // Without a window nothing asks the program to close, so it gets 15 seconds to end by itself
    // before being terminated.
    if (WaitForSingleObject(started.info.hProcess, 15000) != WAIT_OBJECT_0) {
        TerminateProcess(started.info.hProcess, 1);
    }
    CloseHandle(started.info.hThread);
    CloseHandle(started.info.hProcess);
    started.ok = false;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // An even count gives the upper middle value: 1, 2, 3, 4 yields index 2, so 3. Empty input
    // gives -1.
    return values.empty() ? -1 : values[values.size() / 2];
}

std::vector<std::wstring> TraceFiles(const std::wstring& settings)
{
    std::vector<std::wstring> files;
    const std::wstring traces = settings + L"\\DebInfo";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((traces + L"\\QVR_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            files.push_back(traces + L"\\" + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return files;
}

void DeleteTraces(const std::wstring& settings)
{
    // The list is complete and its search closed before the first deletion.
    for (const std::wstring& file : TraceFiles(settings)) {
        DeleteFileW(file.c_str());
    }
}

}  // namespace playerbench
