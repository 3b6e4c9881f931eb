// The window-free geometry of the MDI tab groups: how the client area is shared among the
// groups, how a group's share is split when a tab opens a new group, where a dragged tab would
// land, and which group commands the active tab allows. The tab client window adapts it.
#pragma once

#include "platform/framework/Framework.h"

#include <vector>

class CUTKTabClientWndLayout {
public:
    // What a drop at a point does.
    enum DropKind {
        dropNone = 0,         // outside the client: nothing moves
        dropContextMenu = 1,  // the group menu at the point
        dropMove = 2,         // into the target group
        dropNewBelow = 3,     // a new group below the target
        dropNewBeside = 4,    // a new group right of the target
    };

    // The group commands of the workspace menu.
    enum Command {
        commandPrevious = 9155,
        commandNext = 9156,
        commandNewBelow = 9157,
        commandNewBeside = 9158,
        commandMenuExtra = 9159,
    };

    // A dropped tab lands in the new-group zone this many pixels inside a group's far edge.
    static constexpr int kNewGroupZone = 30;

    // One group as the drop search sees it.
    struct DropGroup {
        CRect control;          // the whole group
        CRect header;           // its tab strip
        BOOL canTake = FALSE;   // another group, or the tab's own group holding more tabs
    };

    struct DropTarget {
        int kind = dropNone;
        int group = -1;         // index of the target group, -1 for none
        CRect frame;            // the outline to show (empty for none)
    };

    struct ShareSplit {
        double target = 0;      // what the split group keeps
        double added = 0;       // what the new group gets
    };

    // The rectangles of the groups: the client's extent less the gaps between groups, shared
    // in proportion to the size shares (equal parts when no share is positive); the last group
    // takes the rounding rest. Side by side unless stacked.
    static std::vector<CRect> SplitGroups(const CRect& client, const std::vector<double>& shares,
                                          BOOL stacked, int gap);

    // Halves a group's share for a new group after it, the gap taken from the group; neither
    // side ever becomes negative.
    static ShareSplit SplitShare(double targetShare, int gap);

    // Where a tab dragged to point (client coordinates) would land; the first match wins.
    static DropTarget FindDropTarget(CPoint point, const CRect& client,
                                     const std::vector<DropGroup>& groups, BOOL stacked);

    // A group dragged by its splitter keeps at least this extent (or what it has, if less).
    static constexpr int kMinGroupExtent = 30;
    // The splitter between two groups is at least this thick to the mouse.
    static constexpr int kMinSplitterHit = 4;

    // The splitter under a point: the index of the group before it, or -1.
    static int HitTestSplitter(CPoint point, const std::vector<CRect>& groups, BOOL stacked);

    // Moves the boundary after group index by delta pixels: only the two groups beside it
    // change, and neither goes below the minimum extent (nor below what it had).
    static void MoveSplitter(std::vector<double>& extents, int index, int delta, int minExtent);

    // Whether a group command is offered for the active tab's group. groupIndex < 0 means no
    // active tab; without grouping nothing is.
    static BOOL IsCommandEnabled(int command, BOOL grouping, int groupIndex, int groupCount,
                                 BOOL stacked, int tabsInGroup);
};
