// CUTKControlGalleryLayout: rows, hit testing, keyboard moves and scroll arithmetic of a
// gallery, with no window and no paint manager.
#include "toolkit/controls/CUTKControlGalleryLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Turns a list of item sizes into rectangles in content coordinates and answers the questions a
// scrolling grid asks about them. The positions written here feed HitTest, EnsureVisibleOffset and
// Navigate, which read them by the same index as the metrics, so they must be computed again when
// the items, the area or the label setting change. The scroll offset is not part of them; it is
// subtracted at each use. Nothing is kept between calls: the caller holds the positions, the
// offset and the selection.
int CUTKControlGalleryLayout::Layout(const std::vector<UTK_GALLERY_ITEM_METRICS>& items,
                                     const CRect& itemsArea, BOOL showLabels,
                                     std::vector<UTK_GALLERY_ITEM_POSITION>& positions)
{
    positions.assign(items.size(), UTK_GALLERY_ITEM_POSITION{});
    const int left = itemsArea.left;
    const int right = itemsArea.right;
    int x = left;
    int y = itemsArea.top;
    // TRUE while the current row has no item yet, so y is the top of a free row and no row height
    // is due.
    BOOL rowPending = TRUE;
    int rowHeight = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const UTK_GALLERY_ITEM_METRICS& item = items[i];
        UTK_GALLERY_ITEM_POSITION& pos = positions[i];
        if (item.label) {
            if (!showLabels) {
                // Takes no room; an empty rectangle is never hit nor drawn.
                pos.rc.SetRect(x, y, x, y);
                // A hidden label leaves x, y and the row state alone, so the items on both sides
                // of it can share a row.
                continue;
            }
            if (!rowPending) {
                y += rowHeight;
            }
            pos.rc.SetRect(left, y, right, y + kLabelHeight);
            pos.rowStart = TRUE;
            // The rectangle is 19 high but y moves by 20, which leaves one free pixel line under
            // the heading.
            y += kLabelAdvance;
            x = left;
            rowPending = TRUE;
            rowHeight = 0;
            continue;
        }
        const int width = item.size.cx == 0 ? right - left : item.size.cx;
        const int height = item.size.cy;
        // The first item of a row skips the width test, so one wider than the area does not leave
        // an empty row above it.
        if (rowPending) {
            pos.rowStart = TRUE;
            rowPending = FALSE;
            rowHeight = 0;
        } else if (x + width > right) {
            // In an area from 0 to 100, items 40 wide and 20 high land at x 0 and 40; the third
            // would end at 120, so it goes to x 0, y 20.
            x = left;
            y += rowHeight;
            rowHeight = 0;
            pos.rowStart = TRUE;
        }
        pos.rc.SetRect(x, y, x + width, y + height);
        rowHeight = std::max(rowHeight, height);
        x += width;
    }
    if (!rowPending) {
        y += rowHeight;
    }
    return y - itemsArea.top;
}

int CUTKControlGalleryLayout::MaxOffset(int contentHeight, int itemsHeight)
{
    return std::max(contentHeight - itemsHeight, 0);
}

int CUTKControlGalleryLayout::ClampOffset(int offset, int contentHeight, int itemsHeight)
{
    // std::clamp needs an upper limit that is not below the lower one, and MaxOffset stops at 0
    // for that. Content of 300 in an area of 100 allows 0 to 200.
    return std::clamp(offset, 0, MaxOffset(contentHeight, itemsHeight));
}

int CUTKControlGalleryLayout::HitTest(const std::vector<UTK_GALLERY_ITEM_METRICS>& items,
                                      const std::vector<UTK_GALLERY_ITEM_POSITION>& positions,
                                      const CRect& itemsArea, int offset, CPoint point,
                                      CRect* hitRect)
{
    // Items scrolled out of the area are not under the pointer even where the frame is.
    if (!itemsArea.PtInRect(point)) {
        return -1;
    }
    const size_t count = std::min(items.size(), positions.size());
    for (size_t i = 0; i < count; ++i) {
        if (!items[i].enabled) {
            continue;
        }
        CRect rc = positions[i].rc;
        rc.OffsetRect(0, -offset);
        // Layout writes tops that never decrease with the index, so the first enabled item at or
        // below the lower edge ends the search.
        if (rc.top >= itemsArea.bottom) {
            break;
        }
        if (rc.PtInRect(point)) {
            if (hitRect != nullptr) {
                *hitRect = rc;
            }
            // A label answers -1 although hitRect already holds its rectangle, so the caller has
            // to go by the return value.
            return items[i].label ? -1 : static_cast<int>(i);
        }
    }
    return -1;
}

double CUTKControlGalleryLayout::AnimationStep(int offset, int target, int autoRepeatPeriod)
{
    const double divisor = autoRepeatPeriod <= 200 ? 3.0 : 8.0;
    double step = (static_cast<double>(target) - offset) / divisor;
    // AnimateOffset cuts the step to an int, so less than one pixel would stand still. A distance
    // of 90 gives 30 at a period of 200 and 11.25 at 201; a distance of 2 gives 1.
    if (step > -1.0 && step < 1.0) {
        step = target < offset ? -1.0 : 1.0;
    }
    return step;
}

int CUTKControlGalleryLayout::AnimateOffset(int offset, int target, double step, BOOL* finished)
{
    const double remaining = std::fabs(static_cast<double>(target) - offset);
    // A step that would reach or pass the target lands on it exactly. Only sizes are compared, so
    // the sign of step must already point towards the target.
    if (std::fabs(step) < remaining) {
        if (finished != nullptr) {
            *finished = FALSE;
        }
        return offset + static_cast<int>(step);
    }
    if (finished != nullptr) {
        *finished = TRUE;
    }
    return target;
}

int CUTKControlGalleryLayout::EnsureVisibleOffset(
    const std::vector<UTK_GALLERY_ITEM_METRICS>& items,
    const std::vector<UTK_GALLERY_ITEM_POSITION>& positions, const CRect& itemsArea, int offset,
    int index, BOOL showLabels)
{
    if (index < 0 || index >= static_cast<int>(positions.size()) ||
        index >= static_cast<int>(items.size())) {
        return offset;
    }
    const CRect rc = positions[static_cast<size_t>(index)].rc;
    const int top = rc.top - offset;
    const int bottom = rc.bottom - offset;
    // Scrolls down by the hidden part alone: with an area from 0 to 60 and an item at 70 to 90,
    // offset 0 becomes 30.
    if (top >= itemsArea.top && bottom > itemsArea.bottom) {
        return offset + (bottom - itemsArea.bottom);
    }
    if (top < itemsArea.top) {
        int wanted = rc.top - itemsArea.top;
        if (showLabels) {
            for (int i = index - 1; i >= 0; --i) {
                if (!items[static_cast<size_t>(i)].label) {
                    continue;
                }
                const CRect label = positions[static_cast<size_t>(i)].rc;
                // Only the nearest label is tried, whether it fits or not. In an area 60 high, an
                // item at 30 to 50 with its label at 10 spans 40, so the label's top is used.
                if (rc.bottom - label.top <= itemsArea.Height()) {
                    wanted = label.top - itemsArea.top;
                }
                break;
            }
        }
        return wanted;
    }
    return offset;
}

int CUTKControlGalleryLayout::FirstItem(const std::vector<UTK_GALLERY_ITEM_METRICS>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CUTKControlGalleryLayout::LastItem(const std::vector<UTK_GALLERY_ITEM_METRICS>& items)
{
    for (size_t i = items.size(); i-- > 0;) {
        if (!items[i].label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The caller's *index is written only through moved, so it keeps its value with the other answers.
// navMoved can also carry the old selection, which means the key was used up without a move.
int CUTKControlGalleryLayout::Navigate(const NavInput& in, UINT key, int* index)
{
    if (in.items == nullptr || in.positions == nullptr || index == nullptr) {
        return navNone;
    }
    const auto& items = *in.items;
    const auto& positions = *in.positions;
    const int count = static_cast<int>(std::min(items.size(), positions.size()));
    if (count == 0) {
        return navNone;
    }
    const int sel = in.selected >= 0 && in.selected < count ? in.selected : -1;
    auto isItem = [&](int i) { return !items[static_cast<size_t>(i)].label; };
    auto shown = [&](int i) { return !positions[static_cast<size_t>(i)].rc.IsRectEmpty(); };
    auto rowStart = [&](int i) { return positions[static_cast<size_t>(i)].rowStart; };
    auto moved = [&](int i) {
        if (i < 0) {
            return static_cast<int>(navNone);
        }
        *index = i;
        return static_cast<int>(navMoved);
    };

    switch (key) {
    case VK_TAB: {
        const int step = in.shift ? -1 : 1;
        int found = -1;
        int i = sel;
        for (int k = 0; k < count; ++k) {
            // Adding count keeps a step back from 0 positive: with 5 entries it gives 4. Without a
            // selection the first pass tests the end entry itself.
            i = (sel < 0 && k == 0) ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
            if (isItem(i)) {
                found = i;
                break;
            }
        }
        // Only a move in the key's direction: wrapping round leaves the gallery instead.
        if (found < 0 || (sel >= 0 && (step > 0 ? found <= sel : found >= sel))) {
            return navNone;
        }
        return moved(found);
    }
    case VK_HOME:
        return moved(FirstItem(items));
    case VK_END:
        return moved(LastItem(items));
    case VK_PRIOR:
    case VK_NEXT: {
        const int from = sel >= 0 ? sel : (key == VK_NEXT ? FirstItem(items) : LastItem(items));
        if (from < 0) {
            return navNone;
        }
        const CRect ref = positions[static_cast<size_t>(from)].rc;
        const int page = in.itemsArea.Height();
        int best = from;
        if (key == VK_NEXT) {
            for (int i = from + 1; i < count; ++i) {
                // Later matches replace earlier ones, so the farthest item in reach wins, whatever
                // its column. With a page of 60 and rows of 20, Page Down goes two rows on,
                // because a third would be exactly 60 away.
                if (isItem(i) && shown(i) &&
                    positions[static_cast<size_t>(i)].rc.bottom - ref.bottom < page) {
                    best = i;
                }
            }
        } else {
            for (int i = from - 1; i >= 0; --i) {
                if (isItem(i) && shown(i) &&
                    ref.top - positions[static_cast<size_t>(i)].rc.top < page) {
                    best = i;
                }
            }
        }
        return moved(best);
    }
    case VK_LEFT:
    case VK_RIGHT: {
        if (sel < 0) {
            return moved(key == VK_RIGHT ? FirstItem(items) : LastItem(items));
        }
        if (in.itemWidth <= 0 || 2 * in.itemWidth > in.itemsArea.Width()) {
            return moved(sel);  // one item per row: nothing to move to
        }
        if (key == VK_LEFT) {
            // Inside a row, Left takes the nearest shown entry before. At the start of a row it
            // goes round to the last shown entry of the same row.
            if (!rowStart(sel)) {
                for (int i = sel - 1; i >= 0; --i) {
                    if (shown(i)) {
                        return moved(i);
                    }
                }
                return moved(sel);
            }
            int last = sel;
            for (int i = sel + 1; i < count && !rowStart(i); ++i) {
                if (shown(i)) {
                    last = i;
                }
            }
            return moved(last);
        }
        for (int i = sel + 1; i < count && !rowStart(i); ++i) {
            if (shown(i)) {
                return moved(i);
            }
        }
        int first = sel;
        while (first > 0 && !rowStart(first)) {
            --first;
        }
        // Right at the end of a row goes back to its start; entries with empty rectangles are
        // passed over, at most up to the selection.
        while (first < sel && !shown(first)) {
            ++first;
        }
        return moved(first);
    }
    case VK_UP:
    case VK_DOWN: {
        if (sel < 0) {
            return moved(key == VK_DOWN ? FirstItem(items) : LastItem(items));
        }
        const int left = positions[static_cast<size_t>(sel)].rc.left;
        const int step = key == VK_DOWN ? 1 : -1;
        for (int i = sel + step; i >= 0 && i < count; i += step) {
            // The column is matched by an equal left edge, so a row too short to have that column
            // is skipped and the search goes on beyond it.
            if (isItem(i) && shown(i) && positions[static_cast<size_t>(i)].rc.left == left) {
                return moved(i);
            }
        }
        return key == VK_DOWN ? navAskNext : navAskPrev;
    }
    default:
        return navNone;
    }
}
