// A run of Khmer text shaped in the font selected in a DC by the face's own tables: its
// clusters put in drawing order (UTKKhmerClusters), the glyphs of the face's character map,
// the face's substitutions for each form the clusters allow and its positions of marks
// (CUTKOpenTypeLayout), the advances as GDI draws the glyphs. Uniscribe under Wine leaves
// Khmer in the order typed, with no subscript and no pre-base form.
#pragma once

#include "toolkit/common/text/CUTKOpenTypeLayout.h"

#include <windows.h>
#include <usp10.h>

#include <string>
#include <vector>

struct UTKShapedRun {
    std::vector<WORD> glyphs;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;  // dv up, as Uniscribe gives them
    // For each glyph, the text index its cluster starts at (rising along the run), and for
    // each character of the text the first glyph of its cluster.
    std::vector<int> glyphClusters;
    std::vector<WORD> clusters;
};

class UTKKhmerShape {
public:
    // Whether the text has a Khmer character.
    static bool HasKhmer(const wchar_t* text, int length);

    // Whether a face's tables shape Khmer.
    static bool Shapes(const CUTKOpenTypeLayout& layout);

    // Shapes the text in the DC's font with its face's tables; FALSE when the face has no
    // Khmer substitutions or GDI fails.
    static BOOL Shape(HDC dc, const CUTKOpenTypeLayout& layout, const std::wstring& text,
                      UTKShapedRun& shaped);

    // The glyphs of a run laid out: their clusters kept rising, each character given the first
    // glyph of its cluster, the positions in whole pixels. Window-free.
    static void Finish(std::vector<CUTKOpenTypeLayout::Glyph>& glyphs, int length,
                       UTKShapedRun& shaped);
};
