// The yardstick of the start-up benchmark: a bare Win32 program that only shows a window. Built
// a second time with ORVANE_BARE_IMPORTS, it imports the system libraries the player imports at
// load time (and asks for the common controls of version 6, as the player does): the floor that
// Wine sets for any program with those imports. Built with ORVANE_BARE_SERVICES as well, it
// also makes, before its window, the system calls the player's start-up must make before its
// own (all common controls, the rich-edit library, OLE, the XML parser of the settings, the
// Windows Media runtime, the sound devices of the system dump): the floor of that work. Built
// with ORVANE_BARE_FRAME as well, it makes instead of its one window the windows the player has
// as its main window shows, read from the file its command line names (the start-up benchmark
// writes it from the running player): same classes where they are the system's, a class of the
// same name drawing nothing but its background where they are the player's own, same styles,
// places, nesting and owners. The main window is shown last, as the player's: the floor that
// Wine's cost per window sets for that many windows.
#include <windows.h>

#ifdef ORVANE_BARE_IMPORTS
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlwapi.h>
#endif
#ifdef ORVANE_BARE_FRAME
#include <cwchar>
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

HWND g_main = nullptr;

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_DESTROY && window == g_main) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wp, lp);
}

#ifdef ORVANE_BARE_FRAME
// The file's lines (see the benchmark's window list), the main window's shown state in `show`.
// Returns the main window, or null when the file is missing or names none.
HWND MakeWindows(HINSTANCE instance, const wchar_t* path, int& show)
{
    HANDLE in =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    static wchar_t text[1 << 16];
    DWORD read = 0;
    ReadFile(in, text, sizeof text - sizeof(wchar_t), &read, nullptr);
    CloseHandle(in);
    text[read / sizeof(wchar_t)] = 0;
    static HWND made[1024];
    int count = 0;
    HWND main = nullptr;
    for (wchar_t* line = text; *line != 0 && count < 1024;) {
        wchar_t* end = wcschr(line, L'\n');
        if (end != nullptr) {
            *end = 0;
        }
        int parent = -1, owner = -1, id = 0, shown = 0;
        unsigned int classStyle = 0, style = 0, exStyle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        wchar_t className[64] = {};
        int used = 0;
        const int fields = swscanf(
            line, L"%d\t%d\t%63l[^\t]\t%x\t%x\t%x\t%d\t%d\t%d\t%d\t%d\t%d\t%n", &parent, &owner,
            className, &classStyle, &style, &exStyle, &x, &y, &width, &height, &id, &shown, &used);
        const wchar_t* caption = used > 0 ? line + used : L"";
        line = end != nullptr ? end + 1 : line + wcslen(line);
        if (fields < 12) {
            continue;
        }
        WNDCLASSW known = {};
        if (!GetClassInfoW(nullptr, className, &known) &&
            !GetClassInfoW(instance, className, &known)) {
            WNDCLASSW wc = {};
            wc.style = classStyle;
            wc.lpfnWndProc = BareProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = className;
            RegisterClassW(&wc);
        }
        if (shown != 0) {
            show = (style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW;
            style &= ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
        }
        HWND above = parent >= 0 && parent < count ? made[parent]
                     : owner >= 0 && owner < count ? made[owner]
                                                   : nullptr;
        made[count] = CreateWindowExW(
            exStyle, className, caption, style, x, y, width, height, above,
            parent >= 0 ? reinterpret_cast<HMENU>(INT_PTR(id)) : nullptr, instance, nullptr);
        if (shown != 0) {
            main = made[count];
        }
        ++count;
    }
    return main;
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
#ifdef ORVANE_BARE_IMPORTS
    (void)g_imports[0];
#endif
#ifdef ORVANE_BARE_SERVICES
    INITCOMMONCONTROLSEX controls = {sizeof controls, 0xFF};
    InitCommonControlsEx(&controls);
    LoadLibraryW(L"RICHED32.DLL");
    OleInitialize(nullptr);
    // MSXML's DOMDocument, as the settings store makes it.
    const CLSID domDocument = {
        0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    IUnknown* document = nullptr;
    if (SUCCEEDED(CoCreateInstance(domDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&document)))) {
        document->Release();
    }
    LoadLibraryW(L"wmvcore.dll");
    waveOutGetNumDevs();
    waveInGetNumDevs();
#endif
#ifdef ORVANE_BARE_FRAME
    // The file's path, in quotes.
    wchar_t* path = commandLine + (commandLine[0] == L'"' ? 1 : 0);
    if (wchar_t* quote = wcschr(path, L'"')) {
        *quote = 0;
    }
    g_main = MakeWindows(instance, path, show);
    if (g_main == nullptr) {
        return 1;
    }
#else
    (void)commandLine;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"BareBenchWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW,
                                  40, 40, 900, 560, nullptr, nullptr, instance, nullptr);
    g_main = window;
#endif
    ShowWindow(g_main, show);
    UpdateWindow(g_main);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
