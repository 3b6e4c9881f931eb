// The threads of this process whose code starts inside a module (the engine's code linked into
// a test program, the graph manager's library): what a lifetime test counts before and while
// a presentation plays.
#pragma once

#include "platform/base/CHandle.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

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
