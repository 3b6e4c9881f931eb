// The items of a command-bar menu (popup bar) of another process as its accessible object tells
// them: each control's name, whether it is available and whether it shows. The toolkit's bars answer
// AccessibleObjectFromWindow for their client area with one child per control.
#pragma once

#include "tests/player/shell/ShellWindows.h"

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace shelltest {

struct PopupItem {
    std::wstring name;
    bool enabled = false;
    bool visible = false;
    bool selected = false;  // the bar's item the keyboard is on
};

inline std::vector<PopupItem> PopupBarItems(HWND bar)
{
    std::vector<PopupItem> items;
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(bar, static_cast<DWORD>(OBJID_CLIENT),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr) {
        return items;
    }
    long count = 0;
    accessible->get_accChildCount(&count);
    for (long child = 1; child <= count && child <= 256; ++child) {
        VARIANT id;
        ::VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = child;
        PopupItem item;
        BSTR name = nullptr;
        if (SUCCEEDED(accessible->get_accName(id, &name)) && name != nullptr) {
            item.name = name;
        }
        ::SysFreeString(name);
        VARIANT state;
        ::VariantInit(&state);
        if (SUCCEEDED(accessible->get_accState(id, &state)) && state.vt == VT_I4) {
            item.enabled = (state.lVal & STATE_SYSTEM_UNAVAILABLE) == 0;
            item.visible = (state.lVal & STATE_SYSTEM_INVISIBLE) == 0;
            item.selected = (state.lVal & STATE_SYSTEM_FOCUSED) != 0;
        }
        // A control the bar keeps but does not show has no place in it.
        long x = 0;
        long y = 0;
        long cx = 0;
        long cy = 0;
        if (FAILED(accessible->accLocation(&x, &y, &cx, &cy, id)) || cx <= 0 || cy <= 0) {
            item.visible = false;
        }
        items.push_back(item);
    }
    accessible->Release();
    return items;
}

// The process's popup bar that shows now, the last one found when several show (null when
// none does).
inline HWND ShownPopupBar(DWORD process)
{
    HWND found = nullptr;
    playertest::FirstWindow([&](HWND window) {
        if (playertest::ProcessOf(window) == process && ::IsWindowVisible(window) &&
            playertest::ClassOf(window).rfind(L"UTKPopupBar", 0) == 0) {
            found = window;
        }
        return false;
    });
    return found;
}

}  // namespace shelltest
