// The real clipboard and the files left in a folder, for the tests of copies that go through a
// temporary file onto the clipboard.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace shelltest {

// The clipboard's text in the format (empty when it holds none); the clipboard may be held for
// a moment by the window that just wrote it.
template <typename Char>
std::basic_string<Char> ClipboardString(UINT format)
{
    std::basic_string<Char> text;
    for (int i = 0; i < 50 && !::OpenClipboard(nullptr); ++i) {
        ::Sleep(20);
    }
    if (HANDLE data = ::GetClipboardData(format)) {
        if (const auto* chars = static_cast<const Char*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

inline std::wstring ClipboardText() { return ClipboardString<wchar_t>(CF_UNICODETEXT); }
inline std::string ClipboardAnsi() { return ClipboardString<char>(CF_TEXT); }

inline void PutOnClipboard(const wchar_t* text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(block), text, bytes);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

// The names of the files and folders in the folder.
inline std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return names;
}

}  // namespace shelltest
