// Prints what a test process sees of its desktop lane from inside Wine: the X display Wine draws
// on, the Unix folder of drive C: (so the prefix, and with it the wineserver), the lane number
// the scripts wrote into that prefix, and whether the visual style is on, as the theme library
// found it when the process started. Checked by LaneCheck.sh.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using UnixFileName = char*(CDECL*)(const wchar_t*);

}  // namespace

int wmain()
{
    const char* display = std::getenv("DISPLAY");
    std::printf("display=%s\n", display != nullptr ? display : "");

    // Wine's own export; the returned buffer is on the process heap.
    auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* drive = toUnix != nullptr ? toUnix(L"C:\\") : nullptr;
    std::printf("drive_c=%s\n", drive != nullptr ? drive : "");
    if (drive != nullptr) {
        ::HeapFree(::GetProcessHeap(), 0, drive);
    }

    char lane[16] = {};
    if (std::FILE* f = _wfopen(L"C:\\orvane-lane", L"r")) {
        if (std::fgets(lane, sizeof lane, f) == nullptr) {
            lane[0] = '\0';
        }
        std::fclose(f);
    }
    for (char* c = lane; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            *c = '\0';
            break;
        }
    }
    std::printf("lane=%s\n", lane);

    using IsThemeActiveFn = BOOL(WINAPI*)();
    HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");
    auto active = uxtheme != nullptr ? reinterpret_cast<IsThemeActiveFn>(reinterpret_cast<void*>(
                                           ::GetProcAddress(uxtheme, "IsThemeActive")))
                                     : nullptr;
    std::printf("visual_style=%s\n", active == nullptr ? "no library" : active() ? "on" : "off");
    return 0;
}
