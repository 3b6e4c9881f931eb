// The window-free arithmetic of the ribbon's caption row: fitting the headers of contextual
// tabs between the quick access toolbar and the caption buttons, where the caption text goes
// (centred, off the quick access toolbar, off the headers), the quick access toolbar's
// overflow and the system button's width. The ribbon bar feeds it its measures and adapts the
// results to its controls.
#pragma once

#include <windows.h>

#include <vector>

namespace ContextHeaderFit {

// A header is never narrower than this once it was moved to fit.
constexpr int kMinHeaderWidth = 40;

// Moves the headers (left to right, their rectangles over their tabs) inside [left, right]:
// from the left those that start before the left edge are pushed right (and widened to the
// least width), from the right those that end past the right edge are pulled left (and
// widened leftwards). FALSE when they do not fit, the rectangles then half moved; the caller
// drops them all.
bool FitHeaders(std::vector<RECT>& headers, int left, int right);

// Where the caption text goes once the headers stand (the span from the first header's left
// to the last one's right): off the side of the span that the text's centre lies on, keeping
// its width unless the free area's edge (freeLeft, freeRight) comes first. Unchanged when the
// span does not meet the text.
RECT MoveTextOffHeaders(const RECT& text, const RECT& span, int freeLeft, int freeRight);

// The caption text's rectangle for a text textWidth wide: a margin of 10 each side, centred in
// textArea, no wider than it; when that meets the quick access toolbar, centred in the whole
// free area (no wider than it) instead.
RECT CentreCaptionText(const RECT& textArea, int textWidth, const RECT& quickAccess,
                       const RECT& freeArea);

// The large system button is as wide as the quick access row and the tab row less 3; a simple
// (file-style) one is a small icon wide plus 10.
int SystemButtonWidth(bool simple, int quickAccessHeight, int tabsHeight, int smallIconWidth);

// One control of the quick access toolbar as the overflow rule sees it, in the bar's order:
// the quick-access controls, then the customise drop-down, then the overflow button.
struct QuickAccessItem {
    enum Kind { ordinary, customize, more };
    Kind kind = ordinary;
    bool visible = true;  // visible, leaving the room flag aside
    SIZE size{0, 0};
    bool beginGroup = false;
};

struct QuickAccessPlacement {
    bool noRoom = false;  // hide flag 2
    RECT rc{0, 0, 0, 0};  // where it goes when visible and not out of room
};

struct QuickAccessRow {
    // Where the row is and how.
    RECT rect{0, 0, 0, 0};   // the toolbar's rectangle
    int startX = 0;          // x of the first control
    int rightLimit = 0;      // no ordinary control ends beyond it
    bool hidden = false;     // the toolbar is not shown at all
    bool noCaptionNoTabs = false;
    bool above = true;       // above the ribbon (caption or tab row), else below the groups
    bool inTabRow = false;   // above, in the tab row (no caption row)
    bool simpleSystemButton = false;
};

struct QuickAccessResult {
    std::vector<QuickAccessPlacement> items;
    bool overflow = false;   // some ordinary control did not fit: the overflow button shows
    int endX = 0;            // x after the last control placed
};

// The toolbar's controls from left to right: once an ordinary control would end beyond the
// right limit it and every later one are out of room and the overflow button shows; the
// customise drop-down and the overflow button share the place after the last control placed
// (in the caption row and below), the overflow button taking it when something overflowed.
QuickAccessResult LayoutQuickAccess(const QuickAccessRow& row,
                                    const std::vector<QuickAccessItem>& items);

}  // namespace ContextHeaderFit
