// Where a text the program must never keep (a password) ended up after its runs: every file of
// the Wine prefix, of the HOME the tests run with and of the given folders, searched for its
// bytes in UTF-8 and in UTF-16, and the user's registry as the running server holds it (its
// files in the prefix are written later). A root that cannot be found fails the search, and a
// marker the test plants shows that the search finds what is there. Free of the test framework.
#pragma once

#include "platform/base/CHandle.h"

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

// Owns a search handle of FindFirstFileW.
class FindHandle {
public:
    explicit FindHandle(HANDLE h) : m_h(h) {}
    ~FindHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE) {
            ::FindClose(m_h);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return m_h; }

private:
    HANDLE m_h;
};

// Owns an open registry key.
class RegKey {
public:
    RegKey() = default;
    ~RegKey()
    {
        if (m_key != nullptr) {
            ::RegCloseKey(m_key);
        }
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY Get() const { return m_key; }
    HKEY* Put() { return &m_key; }

private:
    HKEY m_key = nullptr;
};

// Each text as bytes in UTF-8 and in UTF-16 (the tests' texts are ASCII).
struct Needles {
    explicit Needles(const std::vector<std::wstring>& texts)
    {
        for (const std::wstring& text : texts) {
            std::string utf8;
            for (const wchar_t c : text) {
                utf8 += static_cast<char>(c);
            }
            const std::string utf16(reinterpret_cast<const char*>(text.data()),
                                    text.size() * sizeof(wchar_t));
            forms.push_back({utf8, utf16});
            longest = std::max(longest, utf16.size());
        }
    }
    std::vector<std::vector<std::string>> forms;  // per text
    size_t longest = 0;
};

inline void MarkHeld(const std::string& data, const Needles& needles, std::vector<bool>* held)
{
    for (size_t t = 0; t < needles.forms.size(); ++t) {
        for (const std::string& needle : needles.forms[t]) {
            if (!(*held)[t] &&
                std::search(data.begin(), data.end(), needle.begin(), needle.end()) !=
                    data.end()) {
                (*held)[t] = true;
            }
        }
    }
}

// Which of the texts the file holds.
inline std::vector<bool> FileHolds(const std::wstring& path, const Needles& needles)
{
    std::vector<bool> held(needles.forms.size(), false);
    const CHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        return held;
    }
    // Read in blocks, each searched with the tail of the one before.
    std::string window;
    std::vector<char> block(1 << 20);
    DWORD got = 0;
    while (::ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &got,
                      nullptr) &&
           got > 0) {
        window.append(block.data(), got);
        MarkHeld(window, needles, &held);
        if (window.size() > needles.longest) {
            window.erase(0, window.size() - needles.longest);
        }
    }
    return held;
}

using Places = std::vector<std::vector<std::wstring>>;  // per text

inline void SearchFolder(const std::wstring& folder, const Needles& needles, int depth,
                         Places* found)
{
    if (depth > 40) {
        return;
    }
    WIN32_FIND_DATAW data{};
    const FindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (find.Get() == INVALID_HANDLE_VALUE) {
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
            SearchFolder(path, needles, depth + 1, found);
            continue;
        }
        const std::vector<bool> held = FileHolds(path, needles);
        for (size_t t = 0; t < held.size(); ++t) {
            if (held[t]) {
                (*found)[t].push_back(path);
            }
        }
    } while (::FindNextFileW(find.Get(), &data));
}

inline void SearchKey(HKEY parent, const std::wstring& name, const std::wstring& path,
                      const std::vector<std::wstring>& texts, int depth, Places* found)
{
    RegKey key;
    if (depth > 30 ||
        ::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) {
        return;
    }
    std::vector<std::wstring> children;
    for (DWORD i = 0;; ++i) {
        wchar_t child[256] = {};
        DWORD chars = 256;
        if (::RegEnumKeyExW(key.Get(), i, child, &chars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        children.emplace_back(child, chars);
    }
    std::vector<wchar_t> valueName(16384);
    for (DWORD i = 0;; ++i) {
        DWORD chars = static_cast<DWORD>(valueName.size());
        DWORD bytes = 0;
        if (::RegEnumValueW(key.Get(), i, valueName.data(), &chars, nullptr, nullptr, nullptr,
                            &bytes) != ERROR_SUCCESS) {
            break;
        }
        std::string data(bytes, '\0');
        DWORD type = 0;
        chars = static_cast<DWORD>(valueName.size());
        if (::RegEnumValueW(key.Get(), i, valueName.data(), &chars, nullptr, &type,
                            reinterpret_cast<BYTE*>(data.data()), &bytes) != ERROR_SUCCESS) {
            continue;
        }
        data.resize(bytes);
        const std::wstring shownName(valueName.data(), chars);
        const std::wstring wide(reinterpret_cast<const wchar_t*>(data.data()),
                                data.size() / sizeof(wchar_t));
        for (size_t t = 0; t < texts.size(); ++t) {
            if (shownName.find(texts[t]) != std::wstring::npos ||
                wide.find(texts[t]) != std::wstring::npos) {
                (*found)[t].push_back(L"registry: " + path + L"\\" + shownName);
            }
        }
    }
    for (const std::wstring& child : children) {
        SearchKey(key.Get(), child, path + L"\\" + child, texts, depth + 1, found);
    }
}

// The prefix's folder as the search takes it; empty when it cannot be found.
inline std::wstring PrefixRoot()
{
    const char* prefix = std::getenv("WINEPREFIX");
    return prefix != nullptr && *prefix == '/' ? DosFolder(prefix) : PrefixFolder();
}

inline bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace prefixsearch

// What one search found: for each text asked, in order, the places holding it. error names
// what could not be searched (the prefix or HOME not found, a folder that does not exist, the
// user's registry not open): a search with an error proves nothing.
struct PrefixSearchResult {
    std::vector<std::vector<std::wstring>> places;
    std::wstring error;
};

// Every place that holds each text: files of the prefix, of HOME and of the folders given, and
// values of the current user's registry.
inline PrefixSearchResult PlacesHolding(const std::vector<std::wstring>& texts,
                                        const std::vector<std::wstring>& folders)
{
    using namespace prefixsearch;
    PrefixSearchResult result;
    result.places.resize(texts.size());
    std::vector<std::wstring> roots = folders;
    const std::wstring prefix = PrefixRoot();
    if (prefix.empty()) {
        result.error = L"the Wine prefix was not found";
        return result;
    }
    roots.push_back(prefix);
    // Wine hands HOME to its processes as WINEHOMEDIR, an NT path ("\??\Z:\...").
    if (const char* home = std::getenv("HOME")) {
        roots.push_back(DosFolder(home));
    } else if (const char* ntHome = std::getenv("WINEHOMEDIR")) {
        const std::string text = ntHome;
        const std::string dos = text.compare(0, 4, "\\??\\") == 0 ? text.substr(4) : text;
        roots.emplace_back(dos.begin(), dos.end());
    } else {
        result.error = L"HOME was not found";
        return result;
    }
    for (const std::wstring& root : roots) {
        if (root.empty() || !IsFolder(root)) {
            result.error = L"no folder to search at \"" + root + L"\"";
            return result;
        }
    }
    RegKey software;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, software.Put()) !=
        ERROR_SUCCESS) {
        result.error = L"the user's registry could not be opened";
        return result;
    }
    const Needles needles(texts);
    for (const std::wstring& root : roots) {
        SearchFolder(root, needles, 0, &result.places);
    }
    SearchKey(HKEY_CURRENT_USER, L"Software", L"HKCU\\Software", texts, 0, &result.places);
    return result;
}

// A text put where the search must find it: a file in the prefix and a value of the current
// user's registry, both removed again when it goes. error is empty once both are written.
class PrefixSearchMarker {
public:
    explicit PrefixSearchMarker(const std::wstring& text)
    {
        const std::wstring prefix = prefixsearch::PrefixRoot();
        if (prefix.empty()) {
            error = L"the Wine prefix was not found";
            return;
        }
        m_file = prefix + L"\\drive_c\\" + text + L".marker";
        const CHandle file(::CreateFileW(m_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        const std::string content = "marker " + std::string(text.begin(), text.end()) + "\n";
        DWORD wrote = 0;
        if (!file || !::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()),
                                  &wrote, nullptr) ||
            wrote != content.size()) {
            error = L"the marker file was not written: " + m_file;
            return;
        }
        prefixsearch::RegKey key;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              key.Put(), nullptr) != ERROR_SUCCESS ||
            ::RegSetValueExW(key.Get(), text.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) !=
                ERROR_SUCCESS) {
            error = L"the marker value was not written";
        }
        m_value = text;
    }
    ~PrefixSearchMarker()
    {
        if (!m_file.empty()) {
            ::DeleteFileW(m_file.c_str());
        }
        if (!m_value.empty()) {
            prefixsearch::RegKey key;
            if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_WRITE, key.Put()) ==
                ERROR_SUCCESS) {
                ::RegDeleteValueW(key.Get(), m_value.c_str());
            }
        }
    }
    PrefixSearchMarker(const PrefixSearchMarker&) = delete;
    PrefixSearchMarker& operator=(const PrefixSearchMarker&) = delete;

    std::wstring error;

private:
    static constexpr const wchar_t* kKey = L"Software\\Orvane Test Markers";
    std::wstring m_file;
    std::wstring m_value;
};

}  // namespace playertest
