// The count of the process's open handles, for tests that open and close things in a loop.
// Wine answers GetProcessHandleCount with 0: there the handle values that name an object are
// counted instead.
#pragma once

#include <windows.h>

namespace orvane::test {

inline int ProcessHandleCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) {
        return static_cast<int>(count);
    }
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
        }
    }
    return static_cast<int>(count);
}

}  // namespace orvane::test
