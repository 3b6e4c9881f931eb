// The geometry of a floating mini frame: where its themed border and caption answer a hit test,
// the height of a frame rolled up by a number of animation steps, the clamp to its track limits,
// the rectangle kept on its monitor, where a frame restored from a saved layout comes back and
// how a frame grows for an object docked into it.
// Plain rectangles and numbers, no windows, so the rules are tested headless; the mini frame
// window feeds them its live rectangles.
#pragma once

#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CSize.h"

#include <windows.h>

#include <vector>

namespace FloatingFrameGeometry {

constexpr int kBorder = 3;          // the themed frame's border on every side
constexpr int kCaptionExtra = 2;    // the themed client starts this far below the caption
constexpr int kCaptionHitExtra = 4; // the caption strip reaches this far below the caption
constexpr int kRolledExtra = 8;     // a rolled-up frame keeps the caption and this much more
constexpr int kNoMaximum = 32000;   // a maximum track size that was never set

// The themed frame's client rectangle inside its window rectangle (any coordinates).
CRect ThemedClientRect(const CRect& window, int captionHeight);

// The hit code of a point (same coordinates as window) on a themed frame's non-client area:
// one of the eight sizing codes in the 3-pixel border, HTCAPTION less than captionHeight + 4
// below the top, HTNOWHERE elsewhere (the client area included: its answer is the system's).
LRESULT HitTestThemed(const CRect& window, CPoint point, int captionHeight);

// The height of a frame rolled up to step of steps: never below captionHeight + 8.
int RolledHeight(int captionHeight, int expandedHeight, int step, int steps);

// The number of animation steps for a duration and a step delay (at least 1).
int StepCount(int duration, int delay);

// The size clamped to track limits: each side at least its minimum and at most its maximum
// (an unset maximum, 0 or less, counts as kNoMaximum).
CSize ClampToTrackLimits(CSize size, CSize minimum, CSize maximum);

// The rectangle moved so that at least 10 pixels of it lie inside workArea on every side
// (a rectangle off every monitor comes back onto the work area).
CRect KeepOnScreen(CRect rect, const CRect& workArea);

// Whether the caption strip of a frame (the top captionStrip pixels of its window rectangle,
// at least one pixel) lies wholly on the work areas, which never overlap (one per monitor).
bool IsCaptionOnScreen(const CRect& rect, const std::vector<CRect>& workAreas, int captionStrip);

// Where a frame restored from a saved layout comes back: where it was saved when its caption
// is on the work areas; otherwise onto the work area that holds most of it (the nearest when
// none holds any of it), moved as little as it takes to lie wholly on it, a side longer than
// the work area's shrunk to it. A layout saved on a larger screen or on a monitor no longer
// there so never brings a frame back without what its user takes it by.
CRect PlaceRestoredFrame(const CRect& rect, const std::vector<CRect>& workAreas,
                         int captionStrip);

// A floating frame grown for an object docked beside one of its panes: by room's height below
// (vertical) or by its width to the right, so that the panes already there keep their room and
// the object brings its own; then, along that axis, moved back onto the work area as far as it
// takes and cut to it where it is longer.
CRect GrowForDockedObject(const CRect& frame, CSize room, bool vertical, const CRect& workArea);

}  // namespace FloatingFrameGeometry
