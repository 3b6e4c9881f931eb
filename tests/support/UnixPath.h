// A Windows path as Wine's Unix side names it, and the same file through Wine's "Z:" drive (the
// Unix root): for tests that hand a file to a Unix program or reach it by another name.
#pragma once

#include <windows.h>

#include <string>

namespace orvane::test {

// The file's Unix path, empty when Wine cannot tell it (no Wine, or no such folder).
inline std::string UnixPath(const std::wstring& path)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unixPath = toUnix != nullptr ? toUnix(path.c_str()) : nullptr;
    if (unixPath == nullptr) {
        return std::string();
    }
    std::string result = unixPath;
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

// "Z:\..." for the file's Unix path, empty when that is unknown.
inline std::wstring UnixRootPath(const std::wstring& path)
{
    const std::string unixPath = UnixPath(path);
    if (unixPath.empty()) {
        return std::wstring();
    }
    std::wstring root = L"Z:";
    for (const char c : unixPath) {
        root += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return root;
}

}  // namespace orvane::test
