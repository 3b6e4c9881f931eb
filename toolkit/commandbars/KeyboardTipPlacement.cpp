// Keyboard tips moved off the captions they would cover, without windows: the shortest move
// (across plus down) that clears every ink box, each candidate edge taken from a side of a
// box, kept within the bounds the bars hand in.
#include "toolkit/commandbars/KeyboardTipPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace KeyboardTipPlacement {

namespace {

bool Overlaps(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Clear(const CRect& tip, const std::vector<CRect>& ink)
{
    for (const CRect& box : ink) {
        if (!box.IsRectEmpty() && Overlaps(tip, box)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CRect KeepOffInk(const CRect& tip, const std::vector<CRect>& ink, const CRect& bounds)
{
    if (Clear(tip, ink)) {
        return tip;
    }
    // The room a move may use: the bounds, widened to where the tip already stands.
    const bool bounded = !bounds.IsRectEmpty();
    const CRect room(std::min(bounds.left, tip.left), std::min(bounds.top, tip.top),
                     std::max(bounds.right, tip.right), std::max(bounds.bottom, tip.bottom));
    std::vector<int> across{0};
    std::vector<int> down{0};
    for (const CRect& box : ink) {
        if (box.IsRectEmpty()) {
            continue;
        }
        down.push_back(box.bottom - tip.top);
        down.push_back(box.top - tip.bottom);
        across.push_back(box.left - tip.right);
        across.push_back(box.right - tip.left);
    }
    CRect best = tip;
    int bestDistance = -1;
    for (const int dx : across) {
        for (const int dy : down) {
            const int distance = std::abs(dx) + std::abs(dy);
            if (bestDistance >= 0 && distance >= bestDistance) {
                continue;
            }
            CRect moved = tip;
            moved.OffsetRect(dx, dy);
            if (bounded && (moved.left < room.left || moved.top < room.top ||
                            moved.right > room.right || moved.bottom > room.bottom)) {
                continue;
            }
            if (Clear(moved, ink)) {
                best = moved;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace KeyboardTipPlacement
