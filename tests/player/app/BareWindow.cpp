// The yardstick of the start-up benchmark: a bare Win32 program that only shows a window. Built
// a second time with ORVANE_BARE_IMPORTS, it imports the system libraries the player imports at
// load time (and asks for the common controls of version 6, as the player does): the floor that
// Wine sets for any program with those imports.
#include <windows.h>

#ifdef ORVANE_BARE_IMPORTS
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlwapi.h>
#endif

namespace {

#ifdef ORVANE_BARE_IMPORTS
// One entry of each library, kept by taking its address: the loader maps them all at start.
const void* volatile g_imports[] = {
    reinterpret_cast<const void*>(&InitCommonControlsEx),
    reinterpret_cast<const void*>(&CoInitializeEx),
    reinterpret_cast<const void*>(&SysAllocString),
    reinterpret_cast<const void*>(&ShellExecuteW),
    reinterpret_cast<const void*>(&PathRemoveFileSpecW),
    reinterpret_cast<const void*>(&waveOutGetNumDevs),
    reinterpret_cast<const void*>(&GetFileVersionInfoSizeW),
    reinterpret_cast<const void*>(&RegOpenKeyExW),
};
#endif

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show)
{
#ifdef ORVANE_BARE_IMPORTS
    (void)g_imports[0];
#endif
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"BareBenchWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW,
                                  40, 40, 900, 560, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
