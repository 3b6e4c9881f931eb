// MarkupFontDescription: the font text asks for, as the markup context and the runs describe
// it without the window system: every field of the system's logical font, so a description
// read from a system font and turned back gives the same font.
#pragma once

#include <cstdint>

struct MarkupFontDescription {
    // The face name's room, terminator included.
    static constexpr int kFaceLength = 32;

    // Below 0 the character height, above 0 the cell height, in logical units.
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    // 400 normal, 700 bold.
    int weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char16_t face[kFaceLength] = {};
};

// Whether two descriptions name the same face: equal up to the terminator, within the field.
inline bool MarkupSameFaceName(const MarkupFontDescription& a,
                               const MarkupFontDescription& b) noexcept
{
    for (int i = 0; i < MarkupFontDescription::kFaceLength; ++i) {
        if (a.face[i] != b.face[i]) {
            return false;
        }
        if (a.face[i] == u'\0') {
            break;
        }
    }
    return true;
}
