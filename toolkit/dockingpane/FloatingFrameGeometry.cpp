// The floating mini frame's window-free rules: themed hit test, roll-up height, track clamp.
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include "toolkit/dockingpane/DragTargetSearch.h"

#include <algorithm>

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

}  // namespace FloatingFrameGeometry
