// The mnemonic prefixes of a text as DrawText reads them: each ampersand is taken out and the
// character after it is the one underlined (the last one when there are several), "&&" stands
// for one ampersand. Window-free, so the script drawing and its tests share one reading.
#pragma once

#include <windows.h>

#include <string>

class UTKTextPrefix {
public:
    // The text as shown and the index in it of the underlined character (-1: none). The format
    // is DrawText's: DT_NOPREFIX takes the text as it stands, DT_HIDEPREFIX takes the
    // ampersands out and underlines nothing.
    static UTKTextPrefix Parse(const wchar_t* text, int length, UINT format);

    std::wstring shown;
    int underline = -1;
};
