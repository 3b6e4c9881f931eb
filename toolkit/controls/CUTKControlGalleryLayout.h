// Window-free arithmetic of the gallery: rows of items and labels, hit testing with the scroll
// offset, keyboard moves over the grid, scroll clamping, the steps of an animated scroll and
// the scroll that brings an item into view. The control feeds it the item sizes and flags and
// keeps the positions it computes; tests drive it without a window.
#pragma once

#include "platform/framework/Framework.h"

#include <windows.h>

#include <vector>

// What the layout needs of one item.
struct UTK_GALLERY_ITEM_METRICS {
    CSize size;          // width 0: the whole row
    BOOL label = FALSE;  // a heading spanning its own row
    BOOL enabled = TRUE;
};

// One item's place in content coordinates (the scroll offset not applied).
struct UTK_GALLERY_ITEM_POSITION {
    CRect rc;
    BOOL rowStart = FALSE;
};

class CUTKControlGalleryLayout {
public:
    static constexpr int kLabelHeight = 19;
    static constexpr int kLabelAdvance = 20;

    // Places the items in rows inside itemsArea; answers the content height.
    static int Layout(const std::vector<UTK_GALLERY_ITEM_METRICS>& items, const CRect& itemsArea,
                      BOOL showLabels, std::vector<UTK_GALLERY_ITEM_POSITION>& positions);

    // The largest scroll offset, never below 0.
    static int MaxOffset(int contentHeight, int itemsHeight);
    static int ClampOffset(int offset, int contentHeight, int itemsHeight);

    // The enabled, non-label item at a point (-1 none); its shifted rectangle goes to hitRect.
    static int HitTest(const std::vector<UTK_GALLERY_ITEM_METRICS>& items,
                       const std::vector<UTK_GALLERY_ITEM_POSITION>& positions,
                       const CRect& itemsArea, int offset, CPoint point, CRect* hitRect);

    // Animated scrolling: the step for a distance (a third of it while the scroll bar repeats
    // fast, an eighth otherwise; never under one pixel), and the next offset of a running
    // animation (finished when it reached the target).
    static double AnimationStep(int offset, int target, int autoRepeatPeriod);
    static int AnimateOffset(int offset, int target, double step, BOOL* finished);

    // The offset that shows an item (the current one when it is visible already); with
    // showLabels the nearest label before it comes into view as well when both fit.
    static int EnsureVisibleOffset(const std::vector<UTK_GALLERY_ITEM_METRICS>& items,
                                   const std::vector<UTK_GALLERY_ITEM_POSITION>& positions,
                                   const CRect& itemsArea, int offset, int index, BOOL showLabels);

    // Keyboard moves. Answer codes of Navigate.
    enum NavResult {
        navNone = 0,     // not handled: the bar moves on
        navMoved = 1,    // *index is the new selection
        navAskPrev = 2,  // Up found nothing: the bar's previous control decides
        navAskNext = 3,  // Down found nothing: the bar's next control decides
    };
    struct NavInput {
        const std::vector<UTK_GALLERY_ITEM_METRICS>* items = nullptr;
        const std::vector<UTK_GALLERY_ITEM_POSITION>* positions = nullptr;
        CRect itemsArea;
        int itemWidth = 0;  // the collection's item width
        int selected = -1;
        BOOL shift = FALSE;
    };
    // key is a virtual key already swapped for right-to-left bars.
    static int Navigate(const NavInput& in, UINT key, int* index);

    // The first and last items that are not labels (-1 none).
    static int FirstItem(const std::vector<UTK_GALLERY_ITEM_METRICS>& items);
    static int LastItem(const std::vector<UTK_GALLERY_ITEM_METRICS>& items);
};
