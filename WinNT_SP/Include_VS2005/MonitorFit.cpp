// Fitting a stored window rectangle onto the monitors' work areas (see MonitorFit.h).
#include "WinNT_SP/Include_VS2005/MonitorFit.h"

#include <algorithm>
#include <climits>

namespace {

// Places a stored window rectangle on the present work areas, calculating in 64 bits and narrowing
// to LONG only for the result. One loop adds up how much of the window the areas cover and picks
// the best area; a fully covered window stays put, and another is first cut and then moved.
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1)
{
    return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// How far apart two ranges are (0 when they touch or overlap).
int64_t Gap(int64_t a0, int64_t a1, int64_t b0, int64_t b1)
{
    return std::max<int64_t>({0, b0 - a1, a0 - b1});
}

LONG Edge(int64_t value)
{
    return static_cast<LONG>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

RECT FitWindowToWorkAreas(const StoredWindowRect& wanted, const std::vector<RECT>& workAreas,
                          SIZE minimum)
{
    // Sizes and edges stay within 32 bits, so their products fit in 64.
    const int64_t left = std::clamp<int64_t>(wanted.left, INT_MIN, INT_MAX);
    const int64_t top = std::clamp<int64_t>(wanted.top, INT_MIN, INT_MAX);
    // The lower bound of 1 keeps the window's area above zero, so a window that touches no work
    // area cannot pass for fully covered.
    const int64_t width = std::clamp<int64_t>(wanted.width, std::max<LONG>(minimum.cx, 1), INT_MAX);
    const int64_t height =
        std::clamp<int64_t>(wanted.height, std::max<LONG>(minimum.cy, 1), INT_MAX);
    const int64_t right = left + width;
    const int64_t bottom = top + height;
    if (workAreas.empty()) {
        return {Edge(left), Edge(top), Edge(right), Edge(bottom)};
    }
    int64_t covered = 0;
    size_t best = 0;
    int64_t bestOverlap = -1;
    double bestGap = 0;
    for (size_t i = 0; i < workAreas.size(); ++i) {
        const RECT& area = workAreas[i];
        const int64_t overlap =
            Overlap(left, right, area.left, area.right) * Overlap(top, bottom, area.top, area.bottom);
        // In floating point: two gaps of 2^31 squared overflow 64 bits.
        const double dx = double(Gap(left, right, area.left, area.right));
        const double dy = double(Gap(top, bottom, area.top, area.bottom));
        const double gap = dx * dx + dy * dy;
        covered += overlap;
        // Starting from -1, the first area is always taken. A later one needs a strictly larger
        // overlap, or a smaller gap while nothing overlaps yet.
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap)) {
            best = i;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    // A window lying half on each of two adjoining monitors adds up to its full area and is not
    // moved.
    if (covered == width * height) {
        return {Edge(left), Edge(top), Edge(right), Edge(bottom)};
    }
    const RECT& area = workAreas[best];
    // The size is cut first so that the clamps below get a lower bound no greater than the upper.
    // For an area from 0 to 1920, left 1800 and width 400 give x = 1520.
    const int64_t w = std::min<int64_t>(width, int64_t(area.right) - area.left);
    const int64_t h = std::min<int64_t>(height, int64_t(area.bottom) - area.top);
    const int64_t x = std::clamp<int64_t>(left, area.left, int64_t(area.right) - w);
    const int64_t y = std::clamp<int64_t>(top, area.top, int64_t(area.bottom) - h);
    return {Edge(x), Edge(y), Edge(x + w), Edge(y + h)};
}
