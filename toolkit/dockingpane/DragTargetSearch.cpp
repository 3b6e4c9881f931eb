// The geometry of dragging a docking object (see the header).
#include "toolkit/dockingpane/DragTargetSearch.h"

#include <algorithm>
#include <cstdlib>

namespace DragTargetSearch {

// Shifts the rectangle, without resizing it, until the point lies at least kStartMargin inside
// each edge. The right and bottom tests see the rectangle already moved, so they win when it is
// too small to keep the margin on both sides.
CRect PlaceAroundPoint(CRect rect, CPoint point)
{
    if (point.x < rect.left + kStartMargin) {
        rect.OffsetRect(point.x - kStartMargin - rect.left, 0);
    }
    if (point.x > rect.right - kStartMargin) {
        rect.OffsetRect(point.x + kStartMargin - rect.right, 0);
    }
    if (point.y < rect.top + kStartMargin) {
        rect.OffsetRect(0, point.y - kStartMargin - rect.top);
    }
    if (point.y > rect.bottom - kStartMargin) {
        rect.OffsetRect(0, point.y + kStartMargin - rect.bottom);
    }
    return rect;
}

CPoint KeyboardStartPoint(const CRect& rect)
{
    return CPoint(rect.left + rect.Width() / 2, rect.top + kKeyboardDrop);
}

bool HasLeftPress(CPoint press, CPoint point)
{
    // Movement along one axis is enough, and it must exceed kStartDistance; exactly that distance
    // does not count yet.
    return std::abs(point.x - press.x) > kStartDistance ||
           std::abs(point.y - press.y) > kStartDistance;
}

CRect KeepRectOnScreen(CRect rect, const CRect& workArea)
{
    // Each test measures how much of the rectangle could still show past one edge of the work area
    // and, if that is under kOnScreen, moves it just far enough to reach that amount. The size
    // stays the same.
    if (workArea.bottom - rect.top < kOnScreen) {
        rect.OffsetRect(0, workArea.bottom - kOnScreen - rect.top);
    }
    if (rect.bottom - workArea.top < kOnScreen) {
        rect.OffsetRect(0, workArea.top + kOnScreen - rect.bottom);
    }
    if (workArea.right - rect.left < kOnScreen) {
        rect.OffsetRect(workArea.right - kOnScreen - rect.left, 0);
    }
    if (rect.right - workArea.left < kOnScreen) {
        rect.OffsetRect(workArea.left + kOnScreen - rect.right, 0);
    }
    return rect;
}

CRect KeepCaptionOnScreen(CRect rect, const CRect& workArea)
{
    // Only the top edge is checked, so the rectangle can move down but never up or sideways.
    if (rect.top < workArea.top) {
        rect.OffsetRect(0, workArea.top - rect.top);
    }
    return rect;
}

CPoint StepPoint(CPoint point, int dx, int dy, const CRect& workArea)
{
    // The right and bottom edges lie outside a rectangle, hence the - 1. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow; an empty work
    // area pins the point to its left and top.
    point.x = std::clamp<long>(point.x + dx, workArea.left, std::max(workArea.left, workArea.right - 1));
    point.y = std::clamp<long>(point.y + dy, workArea.top, std::max(workArea.top, workArea.bottom - 1));
    return point;
}

int EdgeTest(const CRect& rect, CPoint point, bool inside, bool canFloat)
{
    if (rect.IsRectEmpty()) {
        return kNone;
    }
    double threshold = kEdgeThreshold;
    double ratio = 1.0;
    if (inside && !canFloat) {
        threshold = kNoFloatThreshold;
        if (rect.Width() > 1 && rect.Height() > 1) {
            // Scales horizontal distances to the rectangle's shape. In one 400 wide and 200 high
            // the ratio is 0.5, so a point 60 from the left and 40 from the top counts as 30
            // against 40 and picks the left edge.
            ratio = static_cast<double>(rect.Height()) / rect.Width();
        }
    }
    CRect area = rect;
    // Outside, the target is a band around the rectangle, so the hit area grows by the threshold.
    if (!inside) {
        area.InflateRect(kEdgeThreshold, kEdgeThreshold);
    }
    if (!area.PtInRect(point)) {
        return kNone;
    }
    // Inside, the point is always on the inner side of every edge; outside it must be beyond.
    struct Edge {
        double distance;
        bool onSide;
        int direction;
    };
    // The right and bottom tests use >= because a point on those edges is already outside the
    // rectangle.
    const Edge edges[] = {
        {static_cast<double>(std::abs(point.y - rect.top)), inside || point.y < rect.top, kTop},
        {static_cast<double>(std::abs(rect.bottom - point.y)), inside || point.y >= rect.bottom,
         kBottom},
        {std::abs(point.x - rect.left) * ratio, inside || point.x < rect.left, kLeft},
        {std::abs(rect.right - point.x) * ratio, inside || point.x >= rect.right, kRight},
    };
    // The comparison is strict, so a distance equal to the threshold gives kNone, and on a tie the
    // edge listed first wins: top, bottom, left, right.
    double best = threshold;
    int direction = kNone;
    for (const Edge& edge : edges) {
        if (edge.onSide && edge.distance < best) {
            best = edge.distance;
            direction = edge.direction;
        }
    }
    return direction;
}

namespace {

bool Near(long a, long b, int distance)
{
    return std::abs(a - b) < distance;
}

bool IsFar(const CRect& rect, const CRect& window, int distance)
{
    // Far means a gap of more than distance on either axis. Without this test a rectangle would
    // line up with a window across the screen just because their tops were close.
    return rect.bottom < window.top - distance || rect.top > window.bottom + distance ||
           rect.right < window.left - distance || rect.left > window.right + distance;
}

}  // namespace

CRect SnapToWorkArea(CRect rect, const CRect& workArea, int distance)
{
    // Each test sees the rectangle as the earlier ones left it. When opposite edges are both near,
    // the later one decides: bottom over top, and left over right.
    if (Near(rect.top, workArea.top, distance)) {
        rect.OffsetRect(0, workArea.top - rect.top);
    }
    if (Near(rect.bottom, workArea.bottom, distance)) {
        rect.OffsetRect(0, workArea.bottom - rect.bottom);
    }
    if (Near(rect.right, workArea.right, distance)) {
        rect.OffsetRect(workArea.right - rect.right, 0);
    }
    if (Near(rect.left, workArea.left, distance)) {
        rect.OffsetRect(workArea.left - rect.left, 0);
    }
    return rect;
}

CRect SnapToWindow(CRect rect, const CRect& window, int distance)
{
    if (IsFar(rect, window, distance)) {
        return rect;
    }
    // These four tests put the rectangle against the outside of the window: at a distance of 10, a
    // left edge at 305 beside a window ending at 300 moves to 300.
    if (Near(rect.top, window.bottom, distance)) {
        rect.OffsetRect(0, window.bottom - rect.top);
    }
    if (Near(rect.bottom, window.top, distance)) {
        rect.OffsetRect(0, window.top - rect.bottom);
    }
    if (Near(rect.right, window.left, distance)) {
        rect.OffsetRect(window.left - rect.right, 0);
    }
    if (Near(rect.left, window.right, distance)) {
        rect.OffsetRect(window.right - rect.left, 0);
    }
    // The remaining tests line up matching edges, so a rectangle just placed below a window can
    // also take its left edge. They run last and can override an earlier shift.
    if (Near(rect.left, window.left, distance)) {
        rect.OffsetRect(window.left - rect.left, 0);
    }
    if (Near(rect.right, window.right, distance)) {
        rect.OffsetRect(window.right - rect.right, 0);
    }
    if (Near(rect.bottom, window.bottom, distance)) {
        rect.OffsetRect(0, window.bottom - rect.bottom);
    }
    if (Near(rect.top, window.top, distance)) {
        rect.OffsetRect(0, window.top - rect.top);
    }
    return rect;
}

CRect SnapSizingEdge(CRect rect, UINT side, const CRect& window, int distance)
{
    if (IsFar(rect, window, distance)) {
        return rect;
    }
    // A corner sets two of these flags, so both of its edges can snap. Only the dragged edges
    // change; the opposite ones stay, and the size changes with them.
    const bool top = side == WMSZ_TOP || side == WMSZ_TOPLEFT || side == WMSZ_TOPRIGHT;
    const bool bottom = side == WMSZ_BOTTOM || side == WMSZ_BOTTOMLEFT || side == WMSZ_BOTTOMRIGHT;
    const bool left = side == WMSZ_LEFT || side == WMSZ_TOPLEFT || side == WMSZ_BOTTOMLEFT;
    const bool right = side == WMSZ_RIGHT || side == WMSZ_TOPRIGHT || side == WMSZ_BOTTOMRIGHT;
    if (top && Near(rect.top, window.bottom, distance)) {
        rect.top = window.bottom;
    }
    if (bottom && Near(rect.bottom, window.top, distance)) {
        rect.bottom = window.top;
    }
    if (left) {
        // The else keeps an edge from snapping twice when the window is narrower than the snap
        // distance; the window's left edge is tried first.
        if (Near(rect.left, window.left, distance)) {
            rect.left = window.left;
        } else if (Near(rect.left, window.right, distance)) {
            rect.left = window.right;
        }
    }
    if (right) {
        if (Near(rect.right, window.left, distance)) {
            rect.right = window.left;
        } else if (Near(rect.right, window.right, distance)) {
            rect.right = window.right;
        }
    }
    return rect;
}

}  // namespace DragTargetSearch
