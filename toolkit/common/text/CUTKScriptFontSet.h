// The fonts a line of text is drawn in: the font selected in a device context and, in order,
// the faces it is linked to (UTKFontLinks), each made on first use in the same size and style,
// with Uniscribe's cache of its shapes. A set is made once for a font's description and kept
// while it is used often (a few dozen at most); the lines that draw with it hold it.
#pragma once

#include "toolkit/common/text/CUTKOpenTypeLayout.h"

#include <windows.h>
#include <usp10.h>

#include <memory>
#include <string>
#include <vector>

class CUTKScriptFontSet {
public:
    // The set of the font selected in the DC (null when none is, or it is no font a line of
    // text can be laid out in: a rotated one).
    static std::shared_ptr<CUTKScriptFontSet> Of(HDC dc);

    CUTKScriptFontSet(const LOGFONTW& font, std::vector<std::wstring> linkedFaces);
    ~CUTKScriptFontSet();
    CUTKScriptFontSet(const CUTKScriptFontSet&) = delete;
    CUTKScriptFontSet& operator=(const CUTKScriptFontSet&) = delete;

    // The DC's own font is 0, the linked faces follow.
    int Count() const { return static_cast<int>(m_fonts.size()); }
    const std::wstring& Face(int index) const { return m_fonts[static_cast<size_t>(index)].face; }
    HFONT Font(int index);
    SCRIPT_CACHE* Cache(int index) { return &m_fonts[static_cast<size_t>(index)].cache; }
    const LOGFONTW& Description() const { return m_font; }

    // Whether the font has a glyph for each character of the text, in the DC: a surrogate
    // pair's answer stands on both its units. Characters that draw nothing in any font
    // (joiners, marks of direction, variation selectors) count as present.
    std::vector<bool> Present(HDC dc, int index, const wchar_t* text, int length);

    // Characters that draw nothing in any font.
    static bool IsIgnorable(wchar_t c);

    // Whether the font draws in greys at its size: its 'gasp' table asks for them (a font
    // without one is smoothed), and the font does not refuse them.
    bool DrawsInGreys(HDC dc, int index);
    // Whether the font draws Arabic's dots at its size and quality, judged by its pixels: a
    // final yeh drawn at least two pixels' worth of ink apart from the dotless final alef
    // maksura. Wine's Tahoma, smoothed or not, draws most interface sizes of its final yeh
    // without the dots, and the word then reads as another.
    bool DrawsArabicDots(int index);
    // Whether the font is a linked face that draws in greys at an interface size, where its
    // text is drawn with its ink strengthened (UTKTextInk).
    bool StrengthensInk(HDC dc, int index);

    // The face's own substitution and position tables, read once (in the DC); empty tables
    // where the face has none.
    const CUTKOpenTypeLayout& Layout(HDC dc, int index);

private:
    struct Member {
        std::wstring face;
        HFONT font = nullptr;
        SCRIPT_CACHE cache = nullptr;
        int greys = -1;  // unknown, no, yes
        int dots = -1;   // unknown, no, yes
        std::shared_ptr<CUTKOpenTypeLayout> layout;
        int em = 0;      // pixels, once greys is known
    };

    LOGFONTW m_font;
    std::vector<Member> m_fonts;
};
