// Window-free arithmetic of the ribbon's caption row (see the header).
#include "toolkit/ribbon/bar/ContextHeaderFit.h"

#include <algorithm>

namespace ContextHeaderFit {

namespace {

int Width(const RECT& rc) noexcept
{
    return rc.right - rc.left;
}

bool Meet(const RECT& a, const RECT& b) noexcept
{
    // Strict comparisons let rectangles that only share an edge stand side by side; the width and
    // height tests keep an empty rectangle from meeting anything.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom &&
           a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}

RECT CentredIn(const RECT& area, int wanted)
{
    // The outer max turns an inverted area's negative width into 0.
    const int width = std::max(0, std::min(wanted, Width(area)));
    RECT rc = area;
    rc.left = area.left + (Width(area) - width) / 2;
    rc.right = rc.left + width;
    return rc;
}

}  // namespace

bool FitHeaders(std::vector<RECT>& headers, int left, int right)
{
    int leftEdge = left;
    for (RECT& header : headers) {
        // Headers run left to right, so the first one clear of the edge ends the pass. With left
        // 100, headers 80..110 and 115..200 become 100..140 (widened to 40) and 140..200; a header
        // that stays wide enough keeps its right side and just narrows.
        if (header.left >= leftEdge) {
            break;
        }
        header.left = leftEdge;
        if (Width(header) < kMinHeaderWidth) {
            header.right = header.left + kMinHeaderWidth;
        }
        leftEdge = header.right;
    }
    int rightEdge = right;
    // leftEdge now holds the right end of the last header pushed, or left if none was, and is the
    // limit this pass must not cross.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        RECT& header = *it;
        if (header.right <= rightEdge) {
            break;
        }
        header.right = rightEdge;
        if (Width(header) < kMinHeaderWidth) {
            header.left = header.right - kMinHeaderWidth;
        }
        rightEdge = header.left;
        // The two passes met: the headers would overlap each other or the toolbar.
        if (rightEdge < leftEdge) {
            return false;
        }
    }
    return true;
}

RECT MoveTextOffHeaders(const RECT& text, const RECT& span, int freeLeft, int freeRight)
{
    if (!Meet(span, text)) {
        return text;
    }
    const int width = Width(text);
    RECT moved = text;
    // Compared doubled, so odd widths need no rounding.
    if (span.left + span.right < text.left + text.right) {
        moved.left = span.right;
        moved.right = std::min<LONG>(span.right + width, freeRight);
    } else {
        moved.right = span.left;
        moved.left = std::max<LONG>(span.left - width, freeLeft);
    }
    return moved;
}

RECT CentreCaptionText(const RECT& textArea, int textWidth, const RECT& quickAccess,
                       const RECT& freeArea)
{
    const int wanted = textWidth + 20;
    const RECT centred = CentredIn(textArea, wanted);
    if (!Meet(centred, quickAccess)) {
        return centred;
    }
    RECT inFree = CentredIn(freeArea, wanted);
    // The free area decides only the horizontal place; the text keeps its own row.
    inFree.top = textArea.top;
    inFree.bottom = textArea.bottom;
    return inFree;
}

int SystemButtonWidth(bool simple, int quickAccessHeight, int tabsHeight, int smallIconWidth)
{
    return simple ? smallIconWidth + 10 : quickAccessHeight + tabsHeight - 3;
}

QuickAccessResult LayoutQuickAccess(const QuickAccessRow& row,
                                    const std::vector<QuickAccessItem>& items)
{
    QuickAccessResult result;
    result.items.resize(items.size());
    const bool inCaptionRow = row.above && !row.inTabRow;
    const int rowHeight = row.rect.bottom - row.rect.top;
    int x = row.startX;
    bool ordinaryPlaced = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const QuickAccessItem& item = items[i];
        QuickAccessPlacement& place = result.items[i];
        const bool special = item.kind != QuickAccessItem::ordinary;
        // Reads the overflow found so far, so the overflow button must come after the ordinary
        // controls in items.
        place.noRoom = row.hidden || row.noCaptionNoTabs ||
                       (item.kind != QuickAccessItem::more && result.overflow);
        // Widened before the shown test, so an overflow button standing in for the drop-down gets
        // the same gap.
        if (item.kind == QuickAccessItem::customize && ordinaryPlaced && inCaptionRow &&
            !row.simpleSystemButton) {
            x += 12;
        }
        const bool shown = item.visible && !place.noRoom &&
                           (item.kind != QuickAccessItem::more || result.overflow);
        if (!shown) {
            continue;
        }
        // The added 1 puts an odd spare pixel above: a row of 25 and a control of 22 give an
        // offset of 2.
        int top = (rowHeight - item.size.cy + 1) / 2 + row.rect.top;
        if (inCaptionRow) {
            top += row.simpleSystemButton ? 1 : (special ? 0 : 2);
        }
        if (item.beginGroup) {
            x += 6;
        }
        // With x 90 and a limit of 100, a control 22 wide would end at 112 and overflows. The two
        // special buttons are not tested, so they may end beyond the limit.
        if (!special && x + item.size.cx > row.rightLimit) {
            place.noRoom = true;
            result.overflow = true;
            continue;
        }
        place.rc = RECT{x, top, x + item.size.cx, top + item.size.cy};
        // In the caption row and below, the drop-down and the overflow button share one place.
        if (!special || row.inTabRow) {
            x += item.size.cx;
        }
        if (!special) {
            ordinaryPlaced = true;
        }
    }
    result.endX = x;
    return result;
}

}  // namespace ContextHeaderFit
