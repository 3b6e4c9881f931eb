// Khmer text cut into its clusters (a base consonant or independent vowel with the subscript
// consonants, vowel signs and signs that follow it) and each cluster put into the order its
// glyphs are drawn in: a pre-base vowel, and the pre-base part of a split vowel, before the
// base and a subscript Ro, the subscript Ro before the base, the rest in the order typed. Each
// character is marked with the forms the font's substitutions may give it there. Window-free.
#pragma once

#include <string>
#include <vector>

class UTKKhmerClusters {
public:
    // The forms a character may take, as the font's features that make them.
    enum Form : unsigned {
        kPreBase = 1u << 0,  // Coeng Ro drawn before the base
        kBelow = 1u << 1,    // a subscript consonant under the base
        kAbove = 1u << 2,
        kPostBase = 1u << 3,  // a subscript drawn after the base
        kAfterRo = 1u << 4,   // what follows a pre-base Ro in its cluster
    };

    struct Item {
        wchar_t character = 0;
        int cluster = 0;  // the index of the cluster's first character in the text
        unsigned forms = 0;
    };

    static bool IsKhmer(wchar_t c);

    // Where each cluster of the text starts (a caret stops there and a cut falls there only).
    static std::vector<bool> ClusterStarts(const std::wstring& text);

    // The text's characters in drawing order, a split vowel written as its two parts.
    static std::vector<Item> Reorder(const std::wstring& text);

    // The pre-base part a split vowel is drawn with, 0 for any other character.
    static wchar_t PreBasePart(wchar_t c);
};
