// The faces a font face is linked to: the system's list of fonts that hold the glyphs a face
// lacks (names in Chinese, Arabic, Devanagari...), in the order they are asked, as the system
// keeps it in HKLM\...\FontLink\SystemLink (one "file,face[,scaling...]" entry a line).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class UTKFontLinks {
public:
    // The faces of a SystemLink value (REG_MULTI_SZ, its length in characters), in order, each
    // once; an entry that names a file only is skipped (no face to make a font of).
    // Window-free.
    static std::vector<std::wstring> Parse(const wchar_t* entries, size_t length);
    // The faces the face is linked to on this system; read once per face and process.
    static std::vector<std::wstring> FacesFor(const std::wstring& face);
};
