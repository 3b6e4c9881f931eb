// The MDI tab groups' geometry without a window: the client shared among groups, a share split
// for a new group, the drop zones of a dragged tab (header, 30 pixel new-group bands, elsewhere,
// outside) and the group commands' rules.
#include "toolkit/tabmanager/CUTKTabClientWndLayout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Layout = CUTKTabClientWndLayout;

::testing::AssertionResult SameRect(const CRect& expected, const CRect& actual)
{
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected (" << expected.left << "," << expected.top << "," << expected.right << ","
           << expected.bottom << ") got (" << actual.left << "," << actual.top << ","
           << actual.right << "," << actual.bottom << ")";
}

}  // namespace

TEST(MdiTabLayout, GroupsShareTheClientLessTheGaps)
{
    struct Case {
        std::vector<double> shares;
        BOOL stacked;
        std::vector<CRect> rects;
    } cases[] = {
        {{100.0}, FALSE, {CRect(0, 0, 400, 300)}},
        {{198.0, 198.0}, FALSE, {CRect(0, 0, 198, 300), CRect(202, 0, 400, 300)}},
        {{148.0, 148.0}, TRUE, {CRect(0, 0, 400, 148), CRect(0, 152, 400, 300)}},
        // Shares are proportions: the saved extents of a smaller client scale up.
        {{98.0, 98.0}, FALSE, {CRect(0, 0, 198, 300), CRect(202, 0, 400, 300)}},
        {{1.0, 3.0}, FALSE, {CRect(0, 0, 99, 300), CRect(103, 0, 400, 300)}},
        // No positive share: equal parts.
        {{0.0, -5.0}, FALSE, {CRect(0, 0, 198, 300), CRect(202, 0, 400, 300)}},
        {{1.0, 1.0, 1.0}, FALSE,
         {CRect(0, 0, 131, 300), CRect(135, 0, 265, 300), CRect(269, 0, 400, 300)}},
        {{}, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares.size());
        const std::vector<CRect> rects =
            Layout::SplitGroups(CRect(0, 0, 400, 300), c.shares, c.stacked, 4);
        ASSERT_EQ(c.rects.size(), rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(SameRect(c.rects[i], rects[i])) << i;
        }
    }
    // A client smaller than its gaps leaves empty groups, never inverted ones.
    for (const CRect& rect : Layout::SplitGroups(CRect(0, 0, 5, 5), {1.0, 1.0, 1.0}, FALSE, 4)) {
        EXPECT_LE(rect.left, rect.right);
    }
}

TEST(MdiTabLayout, ANewGroupTakesHalfTheShareLessTheGap)
{
    struct Case {
        double share;
        int gap;
        double target;
        double added;
    } cases[] = {
        {300.0, 4, 148.0, 148.0},
        {101.0, 4, 48.5, 48.5},
        {100.0, 0, 50.0, 50.0},
        // Too small to split: nothing negative.
        {3.0, 4, 0.0, 0.0},
        {0.0, 4, 0.0, 0.0},
        {-10.0, 4, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const Layout::ShareSplit split = Layout::SplitShare(c.share, c.gap);
        EXPECT_DOUBLE_EQ(c.target, split.target);
        EXPECT_DOUBLE_EQ(c.added, split.added);
    }
}

TEST(MdiTabLayout, DropZones)
{
    const CRect client(0, 0, 400, 300);
    // Two groups side by side, and the same two stacked; each with a 20 pixel header.
    const std::vector<Layout::DropGroup> beside = {
        {CRect(0, 0, 198, 300), CRect(0, 0, 198, 20), TRUE},
        {CRect(202, 0, 400, 300), CRect(202, 0, 400, 20), TRUE},
    };
    const std::vector<Layout::DropGroup> stacked = {
        {CRect(0, 0, 400, 148), CRect(0, 0, 400, 20), TRUE},
        {CRect(0, 152, 400, 300), CRect(0, 152, 400, 172), TRUE},
    };
    const std::vector<Layout::DropGroup> single = {
        {CRect(0, 0, 400, 300), CRect(0, 0, 400, 20), TRUE},
    };
    // The tab is the only one of the single group: it cannot go anywhere in it.
    std::vector<Layout::DropGroup> lonely = single;
    lonely[0].canTake = FALSE;
    // The left group is the tab's own, with nothing else in it.
    std::vector<Layout::DropGroup> ownLeft = beside;
    ownLeft[0].canTake = FALSE;

    struct Case {
        const char* name;
        const std::vector<Layout::DropGroup>* groups;
        BOOL stacked;
        CPoint point;
        int kind;
        int group;
        CRect frame;
    } cases[] = {
        {"outside", &single, FALSE, CPoint(410, 10), Layout::dropNone, -1, CRect()},
        {"outside above", &single, FALSE, CPoint(10, -1), Layout::dropNone, -1, CRect()},
        {"header", &beside, FALSE, CPoint(300, 10), Layout::dropMove, 1, CRect(202, 0, 400, 300)},
        {"body", &beside, FALSE, CPoint(300, 100), Layout::dropContextMenu, -1, CRect()},
        {"gap", &beside, FALSE, CPoint(200, 100), Layout::dropContextMenu, -1, CRect()},
        {"10 above bottom", &single, FALSE, CPoint(100, 290), Layout::dropNewBelow, 0,
         CRect(0, 150, 400, 300)},
        {"29 above bottom", &single, FALSE, CPoint(100, 271), Layout::dropNewBelow, 0,
         CRect(0, 150, 400, 300)},
        {"30 above bottom", &single, FALSE, CPoint(100, 270), Layout::dropContextMenu, -1,
         CRect()},
        {"10 left of right", &single, FALSE, CPoint(390, 100), Layout::dropNewBeside, 0,
         CRect(200, 0, 400, 300)},
        {"30 left of right", &single, FALSE, CPoint(370, 100), Layout::dropContextMenu, -1,
         CRect()},
        // The bottom band wins in the corner.
        {"corner", &single, FALSE, CPoint(390, 290), Layout::dropNewBelow, 0,
         CRect(0, 150, 400, 300)},
        {"lonely tab bottom", &lonely, FALSE, CPoint(100, 290), Layout::dropContextMenu, -1,
         CRect()},
        {"lonely tab header", &lonely, FALSE, CPoint(100, 10), Layout::dropContextMenu, -1,
         CRect()},
        // Side by side: no new group below, a new one beside.
        {"beside bottom", &beside, FALSE, CPoint(300, 290), Layout::dropContextMenu, -1,
         CRect()},
        {"beside right", &beside, FALSE, CPoint(190, 100), Layout::dropNewBeside, 0,
         CRect(99, 0, 198, 300)},
        {"own group right", &ownLeft, FALSE, CPoint(190, 100), Layout::dropContextMenu, -1,
         CRect()},
        // Stacked: new groups below only.
        {"stacked bottom", &stacked, TRUE, CPoint(100, 140), Layout::dropNewBelow, 0,
         CRect(0, 74, 400, 148)},
        {"stacked right", &stacked, TRUE, CPoint(390, 100), Layout::dropContextMenu, -1,
         CRect()},
        {"stacked second header", &stacked, TRUE, CPoint(100, 160), Layout::dropMove, 1,
         CRect(0, 152, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout::DropTarget target =
            Layout::FindDropTarget(c.point, client, *c.groups, c.stacked);
        EXPECT_EQ(c.kind, target.kind);
        EXPECT_EQ(c.group, target.group);
        EXPECT_TRUE(SameRect(c.frame, target.frame));
    }
}

TEST(MdiTabLayout, GroupCommands)
{
    constexpr int kPrevious = Layout::commandPrevious;
    constexpr int kNext = Layout::commandNext;
    constexpr int kBelow = Layout::commandNewBelow;
    constexpr int kBeside = Layout::commandNewBeside;
    struct Case {
        BOOL grouping;
        int group;
        int groups;
        BOOL stacked;
        int tabs;
        BOOL previous, next, below, beside, other;
    } cases[] = {
        // One group of three tabs: both new groups, no moves.
        {TRUE, 0, 1, FALSE, 3, FALSE, FALSE, TRUE, TRUE, TRUE},
        // A lone tab cannot open a group of its own.
        {TRUE, 0, 1, FALSE, 1, FALSE, FALSE, FALSE, FALSE, TRUE},
        // Side by side: beside only; the middle group moves both ways.
        {TRUE, 1, 3, FALSE, 2, TRUE, TRUE, FALSE, TRUE, TRUE},
        {TRUE, 0, 2, FALSE, 2, FALSE, TRUE, FALSE, TRUE, TRUE},
        // Stacked: below only.
        {TRUE, 1, 2, TRUE, 2, TRUE, FALSE, TRUE, FALSE, TRUE},
        // No grouping or no active tab: nothing at all.
        {FALSE, 0, 1, FALSE, 3, FALSE, FALSE, FALSE, FALSE, FALSE},
        {TRUE, -1, 2, FALSE, 3, FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.groups << " stacked " << c.stacked
                                        << " tabs " << c.tabs);
        auto enabled = [&](int command) {
            return Layout::IsCommandEnabled(command, c.grouping, c.group, c.groups, c.stacked,
                                            c.tabs);
        };
        EXPECT_EQ(c.previous, enabled(kPrevious));
        EXPECT_EQ(c.next, enabled(kNext));
        EXPECT_EQ(c.below, enabled(kBelow));
        EXPECT_EQ(c.beside, enabled(kBeside));
        EXPECT_EQ(c.other, enabled(Layout::commandMenuExtra));
    }
}

TEST(MdiTabLayout, SplitterHitAndMove)
{
    const std::vector<CRect> beside = {CRect(0, 0, 198, 300), CRect(202, 0, 400, 300)};
    const std::vector<CRect> stacked = {CRect(0, 0, 400, 148), CRect(0, 152, 400, 300)};
    const std::vector<CRect> touching = {CRect(0, 0, 200, 300), CRect(200, 0, 400, 300)};
    struct Hit {
        const std::vector<CRect>* groups;
        BOOL stacked;
        CPoint point;
        int splitter;
    } hits[] = {
        {&beside, FALSE, CPoint(198, 100), 0}, {&beside, FALSE, CPoint(201, 100), 0},
        {&beside, FALSE, CPoint(202, 100), -1}, {&beside, FALSE, CPoint(197, 100), -1},
        {&stacked, TRUE, CPoint(100, 150), 0}, {&stacked, TRUE, CPoint(100, 147), -1},
        // No gap: two pixels either side of the boundary.
        {&touching, FALSE, CPoint(198, 10), 0}, {&touching, FALSE, CPoint(201, 10), 0},
        {&touching, FALSE, CPoint(202, 10), -1},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << h.point.x << "," << h.point.y);
        EXPECT_EQ(h.splitter, Layout::HitTestSplitter(h.point, *h.groups, h.stacked));
    }
    EXPECT_EQ(-1, Layout::HitTestSplitter(CPoint(100, 100), {CRect(0, 0, 400, 300)}, FALSE));

    struct Move {
        std::vector<double> extents;
        int index;
        int delta;
        std::vector<double> result;
    } moves[] = {
        {{198, 198}, 0, -50, {148, 248}},
        {{198, 198}, 0, 50, {248, 148}},
        // Stopped at the minimum of the shrinking side.
        {{198, 198}, 0, -500, {30, 366}},
        {{198, 198}, 0, 500, {366, 30}},
        // A side already below the minimum does not shrink at all.
        {{20, 300}, 0, -10, {20, 300}},
        {{20, 300}, 0, 10, {30, 290}},
        // Only the two neighbours of the splitter change.
        {{100, 100, 100}, 1, 20, {100, 120, 80}},
        // Out of range: nothing.
        {{100, 100}, 1, 20, {100, 100}},
        {{100, 100}, -1, 20, {100, 100}},
    };
    for (Move& m : moves) {
        SCOPED_TRACE(m.delta);
        Layout::MoveSplitter(m.extents, m.index, m.delta, Layout::kMinGroupExtent);
        EXPECT_EQ(m.result, m.extents);
    }
}
