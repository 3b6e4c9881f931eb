// The bookmark list's column widths as the settings keep them ("Cols" of the bookmark window's
// state: three widths in pixels joined by ','). A file edited by hand can hold any number there;
// a width no screen can show pushes the other columns out of sight, so it is taken out at load.
// Window-free: the caller hands the widest width there is room for.
#pragma once

#include <string>

struct StoredColumnWidthCheck {
    std::wstring text;     // what the settings keep
    bool changed = false;  // a width was out of range
};

// Three widths: each one above maxWidth becomes 0, which the list reads as its column's
// default (as it does a width of 0 or less). Any other text is kept as it is: the list gives
// every column its default for it.
StoredColumnWidthCheck CheckStoredColumnWidths(const wchar_t* stored, int maxWidth);
