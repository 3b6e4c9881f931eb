// The other program of the global hot-key tests: a small window of another process of the same
// display that takes the focus (hot keys must reach the player while it is active), and that can
// hold keys as global hot keys itself, as a program that took them first would.
//   HotKeyFocusHelper.exe [title] [key value ...]
// Its title becomes "<title> ready <n>" once n of the keys are held (the window's property
// "OrvaneHotKeyError" then holds the last refusal's system error); it ends on WM_CLOSE or
// after two minutes.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr UINT_PTR kWatchdog = 1;
LONG g_hotKeysSeen = 0;

LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HOTKEY:
        ++g_hotKeysSeen;
        return 0;
    case WM_TIMER:
        if (wParam == kWatchdog) {
            ::DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        ::RemovePropW(window, L"OrvaneHotKeyError");
        ::PostQuitMessage(static_cast<int>(g_hotKeysSeen));
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

UINT Modifiers(DWORD keyValue)
{
    UINT modifiers = 0;
    if (keyValue & FALT) {
        modifiers |= MOD_ALT;
    }
    if (keyValue & FCONTROL) {
        modifiers |= MOD_CONTROL;
    }
    if (keyValue & FSHIFT) {
        modifiers |= MOD_SHIFT;
    }
    return modifiers;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const std::wstring title = argc > 1 ? argv[1] : L"Hot key focus helper";

    WNDCLASSW wc = {};
    wc.lpfnWndProc = HelperProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"OrvaneHotKeyFocusHelper";
    ::RegisterClassW(&wc);
    HWND window = ::CreateWindowExW(0, wc.lpszClassName, title.c_str(),
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 240, 120, nullptr,
                                    nullptr, instance, nullptr);
    if (window == nullptr) {
        return 100;
    }
    int held = 0;
    DWORD failure = 0;
    for (int i = 2; i < argc; ++i) {
        const DWORD keyValue = static_cast<DWORD>(std::wcstoul(argv[i], nullptr, 10));
        if (::RegisterHotKey(window, i, Modifiers(keyValue), HIWORD(keyValue))) {
            ++held;
        } else {
            failure = ::GetLastError();
        }
    }
    // The last refusal's system error, for tests that expect a key to be taken already.
    ::SetPropW(window, L"OrvaneHotKeyError",
               reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(failure)));
    ::LocalFree(argv);
    ::SetForegroundWindow(window);
    ::SetFocus(window);
    ::SetTimer(window, kWatchdog, 120000, nullptr);
    ::SetWindowTextW(window, (title + L" ready " + std::to_wstring(held)).c_str());
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
