// DrawText for texts in any script. The toolkit's captions, menus, tabs and the player's names
// come here: a text in Latin letters, or one the DC's font has whole and that no script of it
// shapes, goes to DrawText as it stands; any other (Arabic, Hebrew, Devanagari, Thai, a
// Chinese word beside an Arabic one, emoji past the basic plane) is laid out in runs of one
// script (CUTKScriptLine), each in the font that has its glyphs, and drawn where DrawText would
// draw it: the same alignment, ellipsis, mnemonic underline, wrapping and clipping.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

#include <string>

class UTKScriptText {
public:
    // DrawTextW's contract (its return value and DT_CALCRECT too).
    static int Draw(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format);
    static int Draw(CDC* dc, const CString& text, LPRECT rect, UINT format);

    // The size of the text as Draw draws it on one line (GetTextExtent's for a plain text).
    static CSize Extent(CDC* dc, const CString& text);

    // Whether the text needs laying out by script in the DC's font: a character the font lacks,
    // one past the basic plane, or a script that is shaped or written right to left.
    static bool NeedsScripts(HDC dc, const wchar_t* text, int length);

    // Where DrawText puts a line of the size in the rectangle (its left and top), window-free.
    static POINT LineOrigin(const RECT& rect, SIZE line, UINT format);
};
