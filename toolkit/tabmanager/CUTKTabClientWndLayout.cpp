// Group geometry, drop zones and command rules of the MDI tab workspace.
#include "toolkit/tabmanager/CUTKTabClientWndLayout.h"

#include <algorithm>
#include <cmath>

// With an extent of 104, a gap of 2 and three equal shares, 100 pixels are available. The groups
// become 0-33, 35-69 and 71-104, so the sizes 33, 34 and 33 plus two gaps fill the extent exactly.
std::vector<CRect> CUTKTabClientWndLayout::SplitGroups(const CRect& client,
                                                       const std::vector<double>& shares,
                                                       BOOL stacked, int gap)
{
    std::vector<CRect> rects;
    const int count = static_cast<int>(shares.size());
    if (count == 0) {
        return rects;
    }
    gap = std::max(0, gap);
    const int extent = stacked ? client.Height() : client.Width();
    // When the gaps alone exceed the extent, nothing is left to share and the groups come out
    // empty, not negative.
    const int available = std::max(0, extent - gap * (count - 1));
    double total = 0;
    for (double share : shares) {
        total += std::max(0.0, share);
    }
    int start = stacked ? client.top : client.left;
    const int end = start + extent;
    double used = 0;
    for (int i = 0; i < count; ++i) {
        // Negative shares count as zero. If no share is positive, each group counts as 1 of count,
        // which also avoids a division by zero.
        const double share = total > 0 ? std::max(0.0, shares[static_cast<size_t>(i)]) : 1.0;
        used += share;
        const double whole = total > 0 ? total : count;
        // Cumulative rounding keeps the sum exact whatever the shares.
        int last = (stacked ? client.top : client.left) + gap * i +
                   static_cast<int>(std::lround(available * used / whole));
        if (i == count - 1) {
            last = end;
        }
        last = std::clamp(last, start, end);
        CRect rect = client;
        if (stacked) {
            rect.top = start;
            rect.bottom = last;
        } else {
            rect.left = start;
            rect.right = last;
        }
        rects.push_back(rect);
        // Capped so that start never passes end, which std::clamp needs in the next round. With an
        // extent of 15 and a gap of 10, three groups start at 0, 10 and 15.
        start = std::min(end, last + gap);
    }
    return rects;
}

// A share of 400 with a gap of 4 gives 198 to each side. A share smaller than the gap, such as 3,
// gives 0 to both.
CUTKTabClientWndLayout::ShareSplit CUTKTabClientWndLayout::SplitShare(double targetShare, int gap)
{
    ShareSplit split;
    const double share = std::max(0.0, targetShare);
    split.added = std::max(0.0, (share - gap) * 0.5);
    split.target = std::max(0.0, share - split.added - gap);
    return split;
}

CUTKTabClientWndLayout::DropTarget CUTKTabClientWndLayout::FindDropTarget(
    CPoint point, const CRect& client, const std::vector<DropGroup>& groups, BOOL stacked)
{
    DropTarget target;
    if (!client.PtInRect(point)) {
        return target;
    }
    // Inside the client the menu is the fallback, kept when no group offers a strip or an edge
    // zone at the point.
    target.kind = dropContextMenu;
    // A single group can still be split either way. With more groups, only the direction they
    // already have is offered.
    const BOOL single = groups.size() == 1;
    for (size_t i = 0; i < groups.size(); ++i) {
        const DropGroup& group = groups[i];
        if (!group.canTake) {
            continue;
        }
        const CRect& rect = group.control;
        // The strip is tested before the edge zones, so a strip lying within 30 pixels of the edge
        // still means a move into the group.
        if (group.header.PtInRect(point)) {
            target.kind = dropMove;
            target.group = static_cast<int>(i);
            target.frame = rect;
            return target;
        }
        if (!rect.PtInRect(point)) {
            continue;
        }
        const int fromBottom = rect.bottom - point.y;
        // For a bottom of 400, y = 371 is 29 pixels away and opens a new group, while y = 370 is
        // 30 away and does not. In the corner of a single group this test comes first, so below
        // wins over beside.
        if ((single || stacked) && fromBottom >= 1 && fromBottom < kNewGroupZone) {
            target.kind = dropNewBelow;
            target.group = static_cast<int>(i);
            target.frame = rect;
            // The outline shows a plain half; the splitter gap that SplitShare takes off is not
            // part of it.
            target.frame.top = rect.top + rect.Height() / 2;
            return target;
        }
        const int fromRight = rect.right - point.x;
        if ((single || !stacked) && fromRight >= 1 && fromRight < kNewGroupZone) {
            target.kind = dropNewBeside;
            target.group = static_cast<int>(i);
            target.frame = rect;
            target.frame.left = rect.left + rect.Width() / 2;
            return target;
        }
    }
    return target;
}

BOOL CUTKTabClientWndLayout::IsCommandEnabled(int command, BOOL grouping, int groupIndex,
                                              int groupCount, BOOL stacked, int tabsInGroup)
{
    if (!grouping || groupIndex < 0 || groupIndex >= groupCount) {
        return FALSE;
    }
    switch (command) {
    case commandPrevious:
        return groupIndex > 0;
    case commandNext:
        return groupIndex < groupCount - 1;
    case commandNewBelow:
        // A group with one tab cannot be split, as the move would only empty it. MoveItem refuses
        // the same case.
        return (groupCount == 1 || stacked) && tabsInGroup > 1;
    case commandNewBeside:
        return (groupCount == 1 || !stacked) && tabsInGroup > 1;
    default:
        return TRUE;
    }
}

int CUTKTabClientWndLayout::HitTestSplitter(CPoint point, const std::vector<CRect>& groups,
                                            BOOL stacked)
{
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        const CRect& before = groups[i];
        const CRect& after = groups[i + 1];
        CRect bar;
        if (stacked) {
            bar.SetRect(before.left, before.bottom, before.right, after.top);
        } else {
            bar.SetRect(before.right, before.top, after.left, before.bottom);
        }
        // A thin gap still gives the mouse something to take.
        const int thickness = stacked ? bar.Height() : bar.Width();
        if (thickness < kMinSplitterHit) {
            // Rounded up so that both sides grow alike: a gap of 1 grows by 2 on each side to 5
            // pixels, and a gap of 0 to 4.
            const int grow = (kMinSplitterHit - thickness + 1) / 2;
            if (stacked) {
                bar.InflateRect(0, grow);
            } else {
                bar.InflateRect(grow, 0);
            }
        }
        if (bar.PtInRect(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With extents 100 and 50 and a minimum of 30, a delta of 40 is cut to 20 and gives 120 and 30.
// What one side gains the other loses, so their sum stays the same.
void CUTKTabClientWndLayout::MoveSplitter(std::vector<double>& extents, int index, int delta,
                                          int minExtent)
{
    if (index < 0 || static_cast<size_t>(index) + 1 >= extents.size() || delta == 0) {
        return;
    }
    double& before = extents[static_cast<size_t>(index)];
    double& after = extents[static_cast<size_t>(index) + 1];
    before = std::max(0.0, before);
    after = std::max(0.0, after);
    // Each side may shrink down to the minimum, or not at all when it is already below it.
    const double beforeRoom = std::max(0.0, before - minExtent);
    const double afterRoom = std::max(0.0, after - minExtent);
    // Neither room is negative, so the lower bound never exceeds the upper one, as std::clamp
    // requires. A side already below the minimum has no room and can only grow.
    const double move = std::clamp(static_cast<double>(delta), -beforeRoom, afterRoom);
    before += move;
    after -= move;
}
