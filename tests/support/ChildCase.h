// Runs cases of this test program in a child process of its own: the disabled cases a filter
// names, which skip unless the marker variable is set, as a test of what a whole process does
// (its exit) needs a process to end.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace orvane::test {

// The child's exit code; none when it could not start, or had not ended within waitMs (it is
// then ended).
inline std::optional<DWORD> RunChildCases(const wchar_t* filter, const wchar_t* marker,
                                          DWORD waitMs)
{
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = std::wstring(L"\"") + exe +
                           L"\" --gtest_also_run_disabled_tests --gtest_filter=" + filter;
    SetEnvironmentVariableW(marker, L"1");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableW(marker, nullptr);
    if (!started) {
        return std::nullopt;
    }
    std::optional<DWORD> code;
    if (WaitForSingleObject(child.hProcess, waitMs) == WAIT_OBJECT_0) {
        DWORD exitCode = 1;
        GetExitCodeProcess(child.hProcess, &exitCode);
        code = exitCode;
    } else {
        TerminateProcess(child.hProcess, 1);
        WaitForSingleObject(child.hProcess, 5000);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return code;
}

}  // namespace orvane::test
