// The geometry of dragging a docking object: where the preview starts, when a press becomes a
// drag, how a floating rectangle is kept on its monitor and which edge of a container a point
// docks at. Plain rectangles and points, no windows, so the rules are tested headless; the
// drag context feeds them the live rectangles.
#pragma once

#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"

#include <windows.h>

namespace DragTargetSearch {

constexpr int kEdgeThreshold = 20;       // pixels from an edge that dock there
constexpr int kNoFloatThreshold = 32000; // an object that cannot float: the nearest edge wins
constexpr int kStartMargin = 6;          // the press point lies at least this far inside
constexpr int kKeyboardDrop = 15;        // a keyboard drag grabs this far below the top edge
constexpr int kStartDistance = 4;        // a move of more than this starts the drag
constexpr int kOnScreen = 10;            // pixels of a floating rectangle kept on its monitor
constexpr int kKeyStep = 10;             // an arrow key moves the preview this far

// Directions, as the docking operations number them.
enum Direction { kNone = -1, kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// The rectangle moved so that point lies inside it with kStartMargin to spare on each side.
CRect PlaceAroundPoint(CRect rect, CPoint point);

// The point a keyboard drag grabs: the middle of the top edge, kKeyboardDrop pixels down.
CPoint KeyboardStartPoint(const CRect& rect);

// True once the mouse has gone more than kStartDistance from the press point in x or y.
bool HasLeftPress(CPoint press, CPoint point);

// The rectangle moved so that at least kOnScreen pixels of it lie inside workArea on every
// side: first the top against the bottom, the bottom against the top, then the left edge
// against the right and the right edge against the left.
CRect KeepRectOnScreen(CRect rect, const CRect& workArea);

// A floating rectangle whose top lies above workArea moved down onto it (a dropped frame
// keeps its caption reachable).
CRect KeepCaptionOnScreen(CRect rect, const CRect& workArea);

// A point moved by an arrow key, kept inside workArea.
CPoint StepPoint(CPoint point, int dx, int dy, const CRect& workArea);

// The edge of rect the point docks at, or kNone. inside: the point lies in the rectangle and
// the edge nearest within the threshold wins (an object that cannot float always docks, at the
// nearest edge with left and right scaled by height / width); outside: the point lies within
// kEdgeThreshold outside the rectangle, beyond the edge. Ties keep the earlier of top, bottom,
// left, right.
int EdgeTest(const CRect& rect, CPoint point, bool inside, bool canFloat);

// Snapping a floating rectangle by moving it: each edge less than distance from the same edge
// of the work area moves onto it (top, bottom, right, left).
CRect SnapToWorkArea(CRect rect, const CRect& workArea, int distance);

// Snapping a floating rectangle to another window's rectangle by moving it: nothing when it
// lies more than distance away; otherwise it sticks below, above, left or right of the window
// and aligns its left, right, bottom and top edges with the window's, each test on the
// rectangle as already moved.
CRect SnapToWindow(CRect rect, const CRect& window, int distance);

// Snapping the edge a floating frame's border sizes (side as WM_SIZING gives it) to another
// window: a top edge to the window's bottom, a bottom edge to its top, a left or right edge to
// its left or right edge.
CRect SnapSizingEdge(CRect rect, UINT side, const CRect& window, int distance);

}  // namespace DragTargetSearch
