// Helpers of the open-dialog tests: real clicks and bounded waits (the shell tests' own), and a
// child window of the dialog by its class.
#pragma once

#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"

#include <windows.h>

namespace shelltest {

inline HWND FindChildOfClass(HWND parent, const wchar_t* cls)
{
    return FirstWindow(
        [cls](HWND window) { return ::lstrcmpiW(playertest::ClassOf(window).c_str(), cls) == 0; },
        parent);
}

}  // namespace shelltest
