// What the program's main window shows, read from the test's side: a control by its id and
// its text, and the counter's two figures ("position / length").
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

namespace playertest {

struct DescendantSearch {
    int id;
    HWND found;
};

// A named callback: on 32-bit a lambda converts to no CALLBACK function.
inline BOOL CALLBACK MatchDescendant(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DescendantSearch*>(param);
    if (GetDlgCtrlID(window) == search->id) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND Descendant(HWND main, int id)
{
    DescendantSearch search{id, nullptr};
    EnumChildWindows(main, MatchDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// The seconds a time text such as "1:02.5" or "40.0" stands for (-1 when it is none).
inline double Seconds(const std::wstring& text)
{
    double seconds = 0;
    size_t at = 0;
    bool any = false;
    while (at < text.size()) {
        wchar_t* end = nullptr;
        const double part = std::wcstod(text.c_str() + at, &end);
        if (end == text.c_str() + at) {
            break;
        }
        any = true;
        seconds = seconds * 60 + part;
        at = static_cast<size_t>(end - text.c_str());
        if (at < text.size() && text[at] == L':') {
            ++at;
        } else {
            break;
        }
    }
    return any ? seconds : -1;
}

// The counter's two figures: the position and the length.
struct Counter {
    double position = -1;
    double length = -1;
};

inline Counter ReadCounter(HWND main)
{
    constexpr int kTimeTextId = 2365;
    const std::wstring text = TextOf(Descendant(main, kTimeTextId));
    const size_t slash = text.find(L" / ");
    if (slash == std::wstring::npos) {
        return {};
    }
    return {Seconds(text.substr(0, slash)), Seconds(text.substr(slash + 3))};
}

}  // namespace playertest
