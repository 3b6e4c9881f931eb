// The floating mini frame's window-free rules: themed hit test, roll-up height, track clamp,
// keeping on screen, the place of a restored frame and its growth for a docked object.
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include "toolkit/dockingpane/DragTargetSearch.h"

#include <algorithm>
#include <cstdint>

namespace FloatingFrameGeometry {

CRect ThemedClientRect(const CRect& window, int captionHeight)
{
    CRect client = window;
    client.DeflateRect(kBorder, kBorder);
    client.top += captionHeight + kCaptionExtra;
    if (client.bottom < client.top) {
        client.bottom = client.top;
    }
    if (client.right < client.left) {
        client.right = client.left;
    }
    return client;
}

LRESULT HitTestThemed(const CRect& window, CPoint point, int captionHeight)
{
    if (!window.PtInRect(point)) {
        return HTNOWHERE;
    }
    CRect inner = window;
    inner.DeflateRect(kBorder, kBorder);
    if (!inner.PtInRect(point)) {
        const bool top = point.y < inner.top;
        const bool bottom = point.y >= inner.bottom;
        const bool left = point.x < inner.left;
        const bool right = point.x >= inner.right;
        if (top) {
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        }
        if (bottom) {
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        }
        return left ? HTLEFT : HTRIGHT;
    }
    if (point.y < window.top + captionHeight + kCaptionHitExtra) {
        return HTCAPTION;
    }
    return HTNOWHERE;
}

int RolledHeight(int captionHeight, int expandedHeight, int step, int steps)
{
    const int floor = captionHeight + kRolledExtra;
    if (steps <= 0) {
        return std::max(floor, expandedHeight);
    }
    const long long height = static_cast<long long>(expandedHeight) * step / steps;
    return std::max(floor, static_cast<int>(height));
}

int StepCount(int duration, int delay)
{
    if (delay <= 0) {
        return 1;
    }
    return std::max(1, duration / delay);
}

CSize ClampToTrackLimits(CSize size, CSize minimum, CSize maximum)
{
    const int maxX = maximum.cx > 0 ? maximum.cx : kNoMaximum;
    const int maxY = maximum.cy > 0 ? maximum.cy : kNoMaximum;
    size.cx = std::max<long>(std::min<long>(size.cx, maxX), minimum.cx);
    size.cy = std::max<long>(std::min<long>(size.cy, maxY), minimum.cy);
    return size;
}

CRect KeepOnScreen(CRect rect, const CRect& workArea)
{
    return DragTargetSearch::KeepRectOnScreen(rect, workArea);
}

namespace {

int64_t OverlapArea(const CRect& a, const CRect& b)
{
    const int64_t width = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t height = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The squared distance between two rectangles, 0 when they touch or overlap.
int64_t DistanceSquared(const CRect& a, const CRect& b)
{
    const int64_t dx = std::max<int64_t>({0, static_cast<int64_t>(b.left) - a.right,
                                          static_cast<int64_t>(a.left) - b.right});
    const int64_t dy = std::max<int64_t>({0, static_cast<int64_t>(b.top) - a.bottom,
                                          static_cast<int64_t>(a.top) - b.bottom});
    return dx * dx + dy * dy;
}

// The span [start, start + length) moved as little as it takes to lie in [low, high), its
// length cut to the room there is.
void FitSpan(LONG& start, LONG& end, LONG low, LONG high)
{
    const LONG length = std::min(end - start, high - low);
    start = std::clamp(start, low, high - length);
    end = start + length;
}

}  // namespace

bool IsCaptionOnScreen(const CRect& rect, const std::vector<CRect>& workAreas, int captionStrip)
{
    const CRect strip(rect.left, rect.top, std::max(rect.right, rect.left + 1),
                      rect.top + std::max(captionStrip, 1));
    // The work areas do not overlap: the strip is covered when their shares add up to it.
    int64_t covered = 0;
    for (const CRect& area : workAreas) {
        covered += OverlapArea(strip, area);
    }
    return covered == static_cast<int64_t>(strip.Width()) * strip.Height();
}

CRect PlaceRestoredFrame(const CRect& rect, const std::vector<CRect>& workAreas,
                         int captionStrip)
{
    if (workAreas.empty() || IsCaptionOnScreen(rect, workAreas, captionStrip)) {
        return rect;
    }
    const CRect* best = &workAreas.front();
    int64_t bestOverlap = -1;
    int64_t bestDistance = 0;
    for (const CRect& area : workAreas) {
        const int64_t overlap = OverlapArea(rect, area);
        const int64_t distance = DistanceSquared(rect, area);
        const bool nearer = overlap == 0 && bestOverlap == 0 && distance < bestDistance;
        if (overlap > bestOverlap || nearer) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    CRect placed = rect;
    FitSpan(placed.left, placed.right, best->left, best->right);
    FitSpan(placed.top, placed.bottom, best->top, best->bottom);
    return placed;
}

CRect GrowForDockedObject(const CRect& frame, CSize room, bool vertical, const CRect& workArea)
{
    CRect grown = frame;
    if (vertical) {
        grown.bottom += std::max(0L, static_cast<long>(room.cy));
        if (grown.bottom > workArea.bottom) {
            FitSpan(grown.top, grown.bottom, std::min(frame.top, workArea.top), workArea.bottom);
        }
    } else {
        grown.right += std::max(0L, static_cast<long>(room.cx));
        if (grown.right > workArea.right) {
            FitSpan(grown.left, grown.right, std::min(frame.left, workArea.left), workArea.right);
        }
    }
    return grown;
}

}  // namespace FloatingFrameGeometry
