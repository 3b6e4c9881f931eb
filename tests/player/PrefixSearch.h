// Where a text the program must never keep (a password) ended up after its runs: every file of
// the Wine prefix, of the HOME the tests run with and of the given folders, searched for its
// bytes in UTF-8 and in UTF-16, and the user's registry as the running server holds it (its
// files in the prefix are written later). Free of the test framework.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace playertest {

namespace prefixsearch {

using UnixFileName = char*(CDECL*)(const wchar_t*);

// A Unix folder as the Z: drive shows it.
inline std::wstring DosFolder(const std::string& unixPath)
{
    std::wstring dos = L"Z:";
    for (const char c : unixPath) {
        dos += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    while (dos.size() > 3 && dos.back() == L'\\') {
        dos.pop_back();
    }
    return dos;
}

// The prefix: drive C: is its "dosdevices/c:" link (or, resolved, its "drive_c" folder).
inline std::wstring PrefixFolder()
{
    auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* drive = toUnix != nullptr ? toUnix(L"C:\\") : nullptr;
    if (drive == nullptr) {
        return std::wstring();
    }
    std::string path = drive;
    ::HeapFree(::GetProcessHeap(), 0, drive);
    const size_t devices = path.find("/dosdevices/");
    if (devices != std::string::npos) {
        return DosFolder(path.substr(0, devices));
    }
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || path.compare(slash, 8, "/drive_c") != 0
               ? std::wstring()
               : DosFolder(path.substr(0, slash));
}

inline bool Holds(const std::string& data, const std::vector<std::string>& needles)
{
    for (const std::string& needle : needles) {
        if (std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end()) {
            return true;
        }
    }
    return false;
}

inline bool FileHolds(const std::wstring& path, const std::vector<std::string>& needles,
                      size_t longest)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Read in blocks, each searched with the tail of the one before.
    std::string window;
    std::vector<char> block(1 << 20);
    bool found = false;
    DWORD got = 0;
    while (!found && ::ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got,
                                nullptr) &&
           got > 0) {
        window.append(block.data(), got);
        found = Holds(window, needles);
        if (window.size() > longest) {
            window.erase(0, window.size() - longest);
        }
    }
    ::CloseHandle(file);
    return found;
}

inline void SearchFolder(const std::wstring& folder, const std::vector<std::string>& needles,
                         size_t longest, int depth, std::vector<std::wstring>* found)
{
    if (depth > 40) {
        return;
    }
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        // Links lead out of the tree (the prefix's drive letters, its user folders into HOME).
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            _wcsicmp(name.c_str(), L"dosdevices") == 0) {
            continue;
        }
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            SearchFolder(path, needles, longest, depth + 1, found);
        } else if (FileHolds(path, needles, longest)) {
            found->push_back(path);
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

inline void SearchKey(HKEY parent, const std::wstring& name, const std::wstring& path,
                      const std::wstring& secret, int depth, std::vector<std::wstring>* found)
{
    HKEY key = nullptr;
    if (depth > 30 || ::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    std::vector<std::wstring> children;
    for (DWORD i = 0;; ++i) {
        wchar_t child[256] = {};
        DWORD chars = 256;
        if (::RegEnumKeyExW(key, i, child, &chars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        children.emplace_back(child, chars);
    }
    std::vector<wchar_t> valueName(16384);
    for (DWORD i = 0;; ++i) {
        DWORD chars = static_cast<DWORD>(valueName.size());
        DWORD bytes = 0;
        if (::RegEnumValueW(key, i, valueName.data(), &chars, nullptr, nullptr, nullptr,
                            &bytes) != ERROR_SUCCESS) {
            break;
        }
        std::string data(bytes, '\0');
        DWORD type = 0;
        chars = static_cast<DWORD>(valueName.size());
        if (::RegEnumValueW(key, i, valueName.data(), &chars, nullptr, &type,
                            reinterpret_cast<BYTE*>(data.data()), &bytes) != ERROR_SUCCESS) {
            continue;
        }
        data.resize(bytes);
        const std::wstring shownName(valueName.data(), chars);
        const std::wstring wide(reinterpret_cast<const wchar_t*>(data.data()),
                                data.size() / sizeof(wchar_t));
        if (shownName.find(secret) != std::wstring::npos ||
            wide.find(secret) != std::wstring::npos) {
            found->push_back(L"registry: " + path + L"\\" + shownName);
        }
    }
    for (const std::wstring& child : children) {
        SearchKey(key, child, path + L"\\" + child, secret, depth + 1, found);
    }
    ::RegCloseKey(key);
}

}  // namespace prefixsearch

// Every place that holds the text: files of the prefix, of HOME and of the folders given, and
// values of the current user's registry. Empty when the text is nowhere.
inline std::vector<std::wstring> PlacesHolding(const std::wstring& secret,
                                               const std::vector<std::wstring>& folders)
{
    using namespace prefixsearch;
    std::string utf8;
    for (const wchar_t c : secret) {
        utf8 += static_cast<char>(c);  // the tests' secrets are ASCII
    }
    const std::string utf16(reinterpret_cast<const char*>(secret.data()),
                            secret.size() * sizeof(wchar_t));
    const std::vector<std::string> needles = {utf8, utf16};
    std::vector<std::wstring> roots = folders;
    const char* prefix = std::getenv("WINEPREFIX");
    roots.push_back(prefix != nullptr && *prefix == '/' ? DosFolder(prefix) : PrefixFolder());
    // Wine hands HOME to its processes as WINEHOMEDIR, an NT path ("\??\Z:\...").
    if (const char* home = std::getenv("HOME")) {
        roots.push_back(DosFolder(home));
    } else if (const char* ntHome = std::getenv("WINEHOMEDIR")) {
        const std::string text = ntHome;
        const std::string dos = text.compare(0, 4, "\\??\\") == 0 ? text.substr(4) : text;
        roots.emplace_back(dos.begin(), dos.end());
    }
    std::vector<std::wstring> found;
    for (const std::wstring& root : roots) {
        if (!root.empty()) {
            SearchFolder(root, needles, utf16.size(), 0, &found);
        }
    }
    SearchKey(HKEY_CURRENT_USER, L"Software", L"HKCU\\Software", secret, 0, &found);
    return found;
}

}  // namespace playertest
