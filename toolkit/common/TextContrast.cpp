// Contrast of sRGB colours by their relative luminance, and the search along a mix for a text
// colour that reaches a ratio.
#include "toolkit/common/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB coding of one channel, giving light intensity from 0 to 1. Channels up to 10
// take the straight segment (10 / 255 is about 0.039), and higher ones the power curve.
double Linear(int channel) noexcept
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF colour) noexcept
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
           0.0722 * Linear(GetBValue(colour));
}

// weight 0 gives a, kSteps gives b.
constexpr int kSteps = 256;

COLORREF Mix(COLORREF a, COLORREF b, int weight) noexcept
{
    const auto channel = [weight](int from, int to) {
        // Adding half of kSteps rounds to the nearest value: from 0 to 255 at weight 128 gives
        // 32768 / 256 = 128.
        return (from * (kSteps - weight) + to * weight + kSteps / 2) / kSteps;
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// The first mix from text toward target that reaches the ratio; target itself when none does.
COLORREF FirstReadableMix(COLORREF text, COLORREF target, const COLORREF* backgrounds,
                          std::size_t count, double ratio) noexcept
{
    // Starts at 1 because the caller has already found that text itself, weight 0, falls short.
    for (int weight = 1; weight < kSteps; ++weight) {
        const COLORREF mixed = Mix(text, target, weight);
        if (UTKLeastContrast(mixed, backgrounds, count) >= ratio) {
            return mixed;
        }
    }
    return target;
}

}  // namespace

double UTKContrastRatio(COLORREF a, COLORREF b) noexcept
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant; white and
    // black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double UTKLeastContrast(COLORREF text, const COLORREF* backgrounds, std::size_t count) noexcept
{
    // No pair of colours exceeds 21, so starting there never hides a background's lower ratio.
    double least = 21;
    for (std::size_t i = 0; i < count; ++i) {
        least = std::min(least, UTKContrastRatio(text, backgrounds[i]));
    }
    return least;
}

COLORREF UTKReadableTextColour(COLORREF text, COLORREF towards, const COLORREF* backgrounds,
                            std::size_t count, double ratio) noexcept
{
    if (UTKLeastContrast(text, backgrounds, count) >= ratio) {
        return text;
    }
    if (UTKLeastContrast(towards, backgrounds, count) >= ratio) {
        return FirstReadableMix(text, towards, backgrounds, count, ratio);
    }
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    // A tie goes to black. The extreme may itself miss the ratio, in which case FirstReadableMix
    // returns it unmixed.
    const COLORREF extreme =
        UTKLeastContrast(black, backgrounds, count) >= UTKLeastContrast(white, backgrounds, count)
            ? black
            : white;
    return FirstReadableMix(text, extreme, backgrounds, count, ratio);
}
