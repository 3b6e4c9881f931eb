// The threads of this process whose code starts inside a module (the engine's code linked into
// a test program, the graph manager's library), and those of a name (a Direct3D device's command
// thread under Wine, "wined3d_cs"): what a lifetime test counts before, while and after a
// presentation plays.
#pragma once

#include "platform/base/CHandle.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cwchar>

inline int ThreadsStartedIn(HMODULE module)
{
    using Query = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    MODULEINFO info = {};
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (module == nullptr || query == nullptr || !snapshot ||
        !GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info)) {
        return -1;
    }
    const char* base = static_cast<const char*>(info.lpBaseOfDll);
    int count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId()) {
            continue;
        }
        CHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
        void* start = nullptr;
        constexpr int kWin32StartAddress = 9;
        if (thread && query(thread, kWin32StartAddress, &start, sizeof start, nullptr) >= 0 &&
            static_cast<const char*>(start) >= base &&
            static_cast<const char*>(start) < base + info.SizeOfImage) {
            ++count;
        }
    }
    return count;
}

// The process's threads named `name`; -1 where threads carry no names.
inline int ThreadsNamed(const wchar_t* name)
{
    using DescribeThread = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    const auto describe = reinterpret_cast<DescribeThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (describe == nullptr || !snapshot) {
        return -1;
    }
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId()) {
            continue;
        }
        CHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
        PWSTR text = nullptr;
        if (thread && SUCCEEDED(describe(thread, &text)) && text != nullptr) {
            count += wcscmp(text, name) == 0 ? 1 : 0;
            LocalFree(text);
        }
    }
    return count;
}

// The command threads of the process's Direct3D devices under Wine (one a device).
inline int Direct3DThreads() { return ThreadsNamed(L"wined3d_cs"); }
