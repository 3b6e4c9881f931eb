// The ink of a run as the script drawing draws it in one face: the system's drawing of it in
// that face (ReferenceInk), strengthened as the script drawing strengthens a linked face
// smoothed at an interface size (UTKTextInk). The toolkit's own font set says whether it does.
#pragma once

#include "tests/support/ScriptInk.h"
#include "toolkit/common/text/CUTKScriptFontSet.h"
#include "toolkit/common/text/UTKTextInk.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::test {

// Whether a text in the font draws its runs in the face strengthened: the face is one the
// font is linked to, smoothed at the font's size.
inline bool DrawsStrengthened(const LOGFONTW& font, const wchar_t* face)
{
    bool strengthened = false;
    DrawnPixels(8, 8, [&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        if (const auto set = CUTKScriptFontSet::Of(dc)) {
            for (int i = 1; i < set->Count(); ++i) {
                if (::CompareStringOrdinal(set->Face(i).c_str(), -1, face, -1, TRUE) ==
                    CSTR_EQUAL) {
                    strengthened = set->StrengthensInk(dc, i);
                    break;
                }
            }
        }
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
    return strengthened;
}

inline InkPicture ScriptRunInk(const LOGFONTW& font, const wchar_t* face, const std::wstring& run)
{
    if (!DrawsStrengthened(font, face)) {
        return ReferenceInk(font, face, run);
    }
    return ReferenceInk(font, face, run, [](std::vector<DWORD>& pixels) {
        // Black on white, as ReferenceInk draws.
        const std::vector<std::uint32_t> white(pixels.size(), 0xFFFFFF);
        std::vector<std::uint32_t> drawn(pixels.begin(), pixels.end());
        UTKTextInk::StrengthenPixels(white.data(), drawn.data(), drawn.size(), RGB(0, 0, 0));
        pixels.assign(drawn.begin(), drawn.end());
    });
}

}  // namespace orvane::test
