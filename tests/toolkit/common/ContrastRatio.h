// The contrast ratio of two colours as accessibility guidelines define it: the lighter one's
// relative luminance plus 0.05 over the darker one's plus 0.05, from 1 (the same) to 21 (black
// on white); text reads at 4.5 : 1 and above. And the ratio of a text in a picture: its
// background is the picture's commonest colour, its ink the pixel farthest from that.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace orvane::test {

inline double RelativeLuminance(COLORREF colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

inline double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextContrast {
    COLORREF background = CLR_INVALID;
    COLORREF ink = CLR_INVALID;
    double ratio = 1;
    // Pixels whose ratio to the background is at least the square root of the ink's (half as
    // far, counted in ratios): the text's strokes.
    int strokes = 0;
};

// The picture's pixels as COLORREFs.
inline TextContrast MeasureTextContrast(const std::vector<COLORREF>& pixels)
{
    TextContrast result;
    std::map<COLORREF, int> counts;
    for (const COLORREF p : pixels) {
        ++counts[p];
    }
    if (counts.empty()) {
        return result;
    }
    result.background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    result.ink = result.background;
    for (const COLORREF p : pixels) {
        const double ratio = ContrastRatio(p, result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = p;
        }
    }
    for (const COLORREF p : pixels) {
        result.strokes += ContrastRatio(p, result.background) >= std::sqrt(result.ratio) ? 1 : 0;
    }
    return result;
}

}  // namespace orvane::test
