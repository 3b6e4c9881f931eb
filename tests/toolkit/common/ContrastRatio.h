// The contrast ratio of two colours as accessibility guidelines define it: the lighter one's
// relative luminance plus 0.05 over the darker one's plus 0.05, from 1 (the same) to 21 (black
// on white); text reads at 4.5 : 1 and above. And the ratio of a text in a picture: its
// background is the picture's commonest colour, its ink the pixel farthest from that; or, from
// two pictures of the same place with and without the text, against what lay under it (its
// strongest pixel, or the strongest of a title's several pixels).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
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

// A text found by drawing the same place with it and without it: the pixels it changed are
// the text, the one that changed most against what lay there is its ink, and the ratio is the
// ink's against the least contrasting of the pixels it was drawn over.
struct DrawnText {
    int pixels = 0;
    COLORREF ink = CLR_INVALID;
    COLORREF darkest = CLR_INVALID;
    COLORREF lightest = CLR_INVALID;
    double ratio = 21;
};

inline DrawnText MeasureDrawnText(const std::vector<COLORREF>& with,
                                  const std::vector<COLORREF>& without)
{
    DrawnText text;
    double most = 1;
    const size_t count = std::min(with.size(), without.size());
    for (size_t i = 0; i < count; ++i) {
        if (with[i] != without[i]) {
            ++text.pixels;
            if (const double ratio = ContrastRatio(with[i], without[i]); ratio > most) {
                most = ratio;
                text.ink = with[i];
            }
        }
    }
    if (text.pixels == 0) {
        return text;
    }
    for (size_t i = 0; i < count; ++i) {
        if (with[i] == without[i]) {
            continue;
        }
        const COLORREF behind = without[i];
        text.ratio = std::min(text.ratio, ContrastRatio(text.ink, behind));
        const double luminance = RelativeLuminance(behind);
        if (text.lightest == CLR_INVALID || luminance > RelativeLuminance(text.lightest)) {
            text.lightest = behind;
        }
        if (text.darkest == CLR_INVALID || luminance < RelativeLuminance(text.darkest)) {
            text.darkest = behind;
        }
    }
    return text;
}

// How many of a title's pixels must reach a ratio for it to read: a short word has several
// times as many at its full ink, so a stroke that touches the ink in a pixel or two does not
// pass for read.
inline constexpr size_t kTitleTextPixels = 24;

// A title as read from two pictures of the same place with it and without it: the ratio its
// kTitleTextPixels-th strongest changed pixel reaches against the pixel it was drawn over, with
// that pixel's colours (1 : 1 when fewer pixels changed), and the strongest pixel's ratio.
struct TitleReading {
    int pixels = 0;
    double ratio = 1;
    COLORREF ink = CLR_INVALID;
    COLORREF back = CLR_INVALID;
    double strongest = 1;
};

inline TitleReading ReadTitle(const std::vector<COLORREF>& with,
                              const std::vector<COLORREF>& without)
{
    struct Ranked {
        double ratio;
        COLORREF ink;
        COLORREF back;
    };
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < std::min(with.size(), without.size()); ++i) {
        if (with[i] != without[i]) {
            ranked.push_back({ContrastRatio(with[i], without[i]), with[i], without[i]});
        }
    }
    TitleReading reading;
    reading.pixels = static_cast<int>(ranked.size());
    if (ranked.size() < kTitleTextPixels) {
        return reading;
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const Ranked& a, const Ranked& b) { return a.ratio > b.ratio; });
    const Ranked& kth = ranked[kTitleTextPixels - 1];
    reading.ratio = kth.ratio;
    reading.ink = kth.ink;
    reading.back = kth.back;
    reading.strongest = ranked.front().ratio;
    return reading;
}

// The figure as a line of its own: "text #RRGGBB on #RRGGBB to #RRGGBB, R.RR : 1", or "no
// title drawn".
inline std::string Describe(const DrawnText& text)
{
    if (text.pixels == 0) {
        return "no title drawn";
    }
    const auto hex = [](COLORREF c) {
        char out[8];
        std::snprintf(out, sizeof out, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return std::string(out);
    };
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", text.ratio);
    return "text " + hex(text.ink) + " on " + hex(text.darkest) + " to " + hex(text.lightest) +
           ", " + ratio + " : 1";
}

}  // namespace orvane::test
