// The texts of the program's menus and dialogs, as the access-key tests read them.
#pragma once

#include <windows.h>

#include <cstring>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace playertest {

// The bookmark pane's context menu, which the pane builds from these texts.
inline const std::vector<UINT> kBookmarkMenuTexts = {226,   59409, 59414, 59416,
                                                     59417, 59418, 59419, 59420};

struct Control {
    std::wstring kind;  // "button", "edit", "static", "listbox", "combobox" or the class name
    std::wstring text;
    DWORD style = 0;
    int id = 0;
};

struct Dialog {
    int id = 0;
    DWORD style = 0;
    // The font its template names (DS_SETFONT), in points.
    int fontPoints = 0;
    int fontWeight = 0;
    std::wstring fontFace;
    std::vector<Control> controls;
};

// Reads the extended dialog template windres writes for DIALOGEX; false for another form.
inline bool ReadDialog(const BYTE* data, size_t size, Dialog* dialog)
{
    const BYTE* at = data;
    const BYTE* end = data + size;
    bool ok = true;
    const auto take = [&](void* out, size_t bytes) {
        if (at + bytes > end) {
            ok = false;
            std::memset(out, 0, bytes);
            return;
        }
        std::memcpy(out, at, bytes);
        at += bytes;
    };
    const auto word = [&] {
        WORD value = 0;
        take(&value, sizeof value);
        return value;
    };
    const auto dword = [&] {
        DWORD value = 0;
        take(&value, sizeof value);
        return value;
    };
    const auto text = [&] {
        std::wstring value;
        for (WORD c = word(); ok && c != 0; c = word()) {
            value += static_cast<wchar_t>(c);
        }
        return value;
    };
    // A name or an ordinal (0xFFFF and the number); an ordinal comes back as "#n".
    const auto nameOrOrdinal = [&] {
        WORD first = 0;
        if (at + 2 <= end) {
            std::memcpy(&first, at, 2);
        }
        if (first == 0xFFFF) {
            word();
            return L"#" + std::to_wstring(word());
        }
        return text();
    };
    const auto align = [&] { at = data + ((static_cast<size_t>(at - data) + 3) & ~size_t(3)); };

    if (word() != 1 || word() != 0xFFFF) {
        return false;
    }
    dword();  // help id
    dword();  // extended style
    dialog->style = dword();
    const WORD count = word();
    for (int i = 0; i < 4; ++i) {
        word();  // position and size
    }
    nameOrOrdinal();  // menu
    nameOrOrdinal();  // class
    text();           // caption
    if ((dialog->style & DS_SETFONT) != 0) {
        dialog->fontPoints = word();
        dialog->fontWeight = word();
        BYTE italicAndCharset[2];
        take(italicAndCharset, 2);
        dialog->fontFace = text();
    }
    for (WORD i = 0; ok && i < count; ++i) {
        align();
        Control control;
        dword();  // help id
        dword();  // extended style
        control.style = dword();
        for (int j = 0; j < 4; ++j) {
            word();
        }
        control.id = static_cast<int>(dword());
        const std::wstring kind = nameOrOrdinal();
        static const std::map<std::wstring, std::wstring> kOrdinals = {
            {L"#128", L"button"},  {L"#129", L"edit"},      {L"#130", L"static"},
            {L"#131", L"listbox"}, {L"#132", L"scrollbar"}, {L"#133", L"combobox"}};
        const auto known = kOrdinals.find(kind);
        control.kind = known != kOrdinals.end() ? known->second : kind;
        for (wchar_t& c : control.kind) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        control.text = nameOrOrdinal();
        const WORD extra = word();
        at += extra;
        dialog->controls.push_back(control);
    }
    return ok;
}

}  // namespace playertest
