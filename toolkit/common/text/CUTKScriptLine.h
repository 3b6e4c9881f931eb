// One line of text laid out as the system lays out a text of any script: cut into runs of one
// script and direction (Uniscribe's items), each run in the DC's font or, where that font has
// no glyphs for it, in the first font its face is linked to that has them all (else character
// by character; Arabic in the first that draws its dots at its size),
// shaped (joined letters, reordered vowel signs, one glyph for a surrogate
// pair; Khmer by the face's own tables, UTKKhmerShape, which Uniscribe under Wine leaves
// unshaped) and placed left to right in the order of the directions.
#pragma once

#include "toolkit/common/text/CUTKScriptFontSet.h"

#include <windows.h>
#include <usp10.h>

#include <memory>
#include <string>
#include <vector>

class CUTKScriptLine {
public:
    // Lays the text out in the font selected in the DC; FALSE when it cannot be (no font, or
    // Uniscribe failed), and the line is then empty. A right-to-left line puts its first
    // characters on the right.
    BOOL Layout(HDC dc, const std::wstring& text, BOOL rightToLeft);

    const std::wstring& Text() const { return m_text; }
    int Width() const { return m_width; }
    // Whether a cluster (what the caret steps over: a letter with its marks, a surrogate
    // pair) starts at the index; the length itself counts as one.
    bool ClusterStart(int index) const;
    // Whether the line may break before the index (after a space, between two Chinese
    // characters...), and whether the character is white space.
    bool BreakBefore(int index) const;
    bool IsSpace(int index) const;
    // The left and right edge of the character's cluster from the line's left edge; FALSE for
    // an index outside the text.
    BOOL CharEdges(int index, int* left, int* right) const;
    // The face each run draws in, left to right (a test reads which font a run took).
    std::vector<std::wstring> RunFaces() const;

    // Draws with the line's left edge at x and its baseline at y; options and clip as
    // ExtTextOut takes them (ETO_CLIPPED, ETO_OPAQUE). A run in a face smoothed at an interface
    // size is drawn with its ink strengthened (UTKTextInk).
    void Draw(HDC dc, int x, int baseline, UINT options, const RECT* clip) const;

private:
    struct Run {
        int first = 0;
        int length = 0;
        int font = 0;
        SCRIPT_ANALYSIS analysis{};
        std::vector<WORD> glyphs;
        std::vector<WORD> clusters;
        std::vector<SCRIPT_VISATTR> attributes;
        std::vector<int> advances;
        std::vector<GOFFSET> offsets;
        int width = 0;
        bool own = false;  // shaped here, not by Uniscribe
    };

    BOOL ChooseFonts(HDC dc, const std::vector<SCRIPT_ITEM>& items, int itemCount);
    void AddRun(int first, int end, int font, const SCRIPT_ANALYSIS& analysis);
    BOOL Shape(HDC dc, Run& run);
    BOOL ShapeKhmer(HDC dc, Run& run);
    int RunLeft(size_t run) const;
    void DrawRuns(HDC dc, int x, int baseline, UINT options, const RECT* clip) const;

    std::shared_ptr<CUTKScriptFontSet> m_fonts;
    std::wstring m_text;
    std::vector<SCRIPT_LOGATTR> m_breaks;
    std::vector<bool> m_clusterStarts;
    std::vector<Run> m_runs;
    std::vector<int> m_visual;  // the runs left to right
    int m_width = 0;
};
