// The ribbon groups' size reduction without windows: fake controls with a size per style run
// through the column and row layouts, the reduction levels, gallery growth, controls of any
// height kept above the caption, the driver over a tab's groups and the groups' placement with
// the scroll offset.
#include "toolkit/ribbon/groups/GroupReduction.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Default metrics: three control rows of 22 under a caption of 17.
GroupMetrics DefaultMetrics()
{
    GroupMetrics m;
    m.rowHeight = 22;
    m.captionHeight = 17;
    m.fullHeight = 3 * 22 + 17 + 10;
    m.buttonHeight = 22;
    return m;
}

constexpr int kPopupWidth = 50;

// A fake control's size in a style: large 40 x 66, icon and caption 60 x 22, icon 22 x 22;
// a gallery is 100 x 66 inline, or a large button when reduced; a fixed-size control
// (grouping strips, edits) is the same in every style.
SIZE FakeSize(const GroupEntry& entry, int style)
{
    if (entry.type == kGroupTypeGallery) {
        return entry.ribbonStyle == kGroupStyleLarge ? SIZE{40, 66} : SIZE{100, 66};
    }
    if (entry.control != nullptr) {
        const auto fixed = static_cast<int>(reinterpret_cast<INT_PTR>(entry.control));
        return SIZE{fixed, 22};
    }
    switch (style) {
    case kGroupStyleLarge: return SIZE{40, 66};
    case kGroupStyleIconAndCaption: return SIZE{60, 22};
    default: return SIZE{22, 22};
    }
}

// Controls as words: L large button, S small button, L* large by its own style, |x begins a
// group, !x breaks before, Bn a fixed n-pixel strip button, En an edit with an n-pixel label,
// Gn a gallery of n 30-pixel items (100 wide inline), Nn a fixed n-pixel button.
GroupLayout MakeGroup(const std::string& words, GroupMetrics metrics = DefaultMetrics())
{
    GroupLayout layout;
    layout.metrics = metrics;
    layout.measure = FakeSize;
    layout.popupWidth = [] { return kPopupWidth; };
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        GroupEntry e;
        size_t at = 0;
        for (; at < word.size() && (word[at] == '|' || word[at] == '!'); ++at) {
            (word[at] == '|' ? e.beginGroup : e.forceBreak) = true;
        }
        const char kind = word[at];
        const std::string rest = word.substr(at + 1);
        const int n = rest.empty() || rest[0] == '*' ? 0 : std::stoi(rest);
        switch (kind) {
        case 'L': (rest == "*" ? e.ownStyle : e.ribbonStyle) = kGroupStyleLarge; break;
        case 'S': e.ribbonStyle = kGroupStyleIconAndCaption; break;
        case 'B':
        case 'N': e.control = reinterpret_cast<void*>(static_cast<INT_PTR>(n)); break;
        case 'E':
            e.type = kGroupTypeEdit;
            e.labelWidth = n;
            e.control = reinterpret_cast<void*>(static_cast<INT_PTR>(80));
            break;
        case 'G':
            e.type = kGroupTypeGallery;
            e.galleryInline = true;
            e.galleryItems = n;
            e.galleryItemWidth = 30;
            e.galleryFullWidth = 30 * n + 4;
            e.galleryCanGrow = true;
            break;
        default: ADD_FAILURE() << "unknown control word " << word;
        }
        e.canBreak = e.beginGroup || e.forceBreak;
        layout.entries.push_back(e);
    }
    GroupMeasureEntries(layout);
    return layout;
}

// The styles as digits (g an inline gallery, G one shown as a button), "c" when collapsed.
std::string Styles(const GroupLayout& layout)
{
    if (layout.collapsed) {
        return "c";
    }
    std::string s;
    for (const GroupEntry& e : layout.entries) {
        if (e.type == kGroupTypeGallery) {
            s += e.ribbonStyle == kGroupStyleLarge ? 'G' : 'g';
        } else {
            s += static_cast<char>('0' + e.EffectiveStyle());
        }
    }
    return s;
}

struct ReduceCase {
    const char* name;
    const char* controls;
    std::function<void(GroupLayout&)> prepare;   // settings and earlier steps
    int level;
    int excess;
    bool changed;
    const char* styles;   // after the step
    int width;            // CalcWidth after the step
};

void Step(GroupLayout& g, int level)
{
    GroupCalcWidth(g);
    GroupReduceSize(g, level, 100);
    GroupCalcWidth(g);
}

const ReduceCase kReduceCases[] = {
    // Four large: the three at the right end stack into one column of small ones.
    {"three large at the right end stack at level 0", "L L L L", nullptr, 0, 100, true,
     "4333", 2 + 40 + 60 + 2},
    {"a run may begin with a group start", "L |L L L", nullptr, 0, 100, true, "4333",
     2 + 40 + 6 + 60 + 2},
    {"a run never crosses a later group start", "L L |L L", nullptr, 0, 100, false, "4444",
     2 + 4 * 40 + 6 + 2},
    {"a break-before flag ends a run too", "L L !L L", nullptr, 0, 100, false, "4444",
     2 + 4 * 40 + 2},
    {"level 0 needs a run of large buttons only", "S L L", nullptr, 0, 100, false, "344",
     2 + 60 + 40 + 40 + 2},
    {"level 1 stacks a run holding a large one", "S L L", nullptr, 1, 100, true, "333",
     2 + 60 + 2},
    {"level 2 drops the captions of a stacked column", "L L L L",
     [](GroupLayout& g) { Step(g, 0); }, 2, 100, true, "4222", 2 + 40 + 22 + 2},
    // Paste, Cut, Copy, Format Painter: after level 1 a column of three and one of one, which
    // lose their captions together.
    {"level 2 drops a short last column's captions with the column before it", "L S S S",
     [](GroupLayout& g) { Step(g, 1); }, 2, 100, true, "2222", 2 + 22 + 22 + 2},
    {"a short last column beginning a group keeps its captions", "L S S |S",
     [](GroupLayout& g) { Step(g, 1); }, 2, 100, true, "2223", 2 + 22 + 6 + 60 + 2},
    {"level 2 leaves a group of no more controls than rows", "S S S", nullptr, 2, 100, false,
     "333", 2 + 60 + 2},
    {"level 2 shows the last inline gallery as a button", "L G10 G10", nullptr, 2, 100, true,
     "4gG", 2 + 40 + 100 + 40 + 2},
    {"level 3 collapses a group of two", "L L", nullptr, 3, 100, true, "c", kPopupWidth - 5},
    {"a single control never collapses", "L", nullptr, 3, 100, false, "4", 2 + 40 + 2},
    {"own styles never change, so only the collapse is left", "L* L* L*",
     [](GroupLayout& g) {
         for (int level = 0; level < 3; ++level) {
             EXPECT_FALSE(GroupReduceSize(g, level, 100)) << "level " << level;
         }
     },
     3, 100, true, "c", kPopupWidth - 5},
    {"a zero button height stacks nothing", "L L L L",
     [](GroupLayout& g) {
         g.metrics.buttonHeight = 0;
         GroupCalcWidth(g);
         EXPECT_FALSE(GroupReduceSize(g, 0, 100));
         EXPECT_FALSE(GroupReduceSize(g, 1, 100));
         EXPECT_FALSE(GroupReduceSize(g, 2, 100));
     },
     3, 100, true, "c", kPopupWidth - 5},
    {"reduction levels limit the steps", "L L L L",
     [](GroupLayout& g) { g.reductionLevels = 0; }, 0, 100, false, "4444", 2 + 4 * 40 + 2},
    {"a wide caption shrinks at level 2 by the excess", "S",
     [](GroupLayout& g) { g.captionWidth = 200; }, 2, 50, true, "3", 150},
    {"a wide caption shrinks no further than the controls", "S",
     [](GroupLayout& g) { g.captionWidth = 200; }, 2, 500, true, "3", 2 + 60 + 2},
    {"a wide caption keeps levels 0, 1 and 3 from acting", "L L",
     [](GroupLayout& g) {
         g.captionWidth = 300;
         GroupCalcWidth(g);
         EXPECT_FALSE(GroupReduceSize(g, 0, 100));
         EXPECT_FALSE(GroupReduceSize(g, 1, 100));
     },
     3, 100, false, "44", 300},
    {"a caption over controls of 16 or less never shrinks", "N12",
     [](GroupLayout& g) { g.captionWidth = 200; }, 2, 50, false, "0", 200},
};

TEST(GroupReduction, ReductionStepsFollowTheLevels)
{
    for (const ReduceCase& c : kReduceCases) {
        SCOPED_TRACE(c.name);
        GroupLayout g = MakeGroup(c.controls);
        if (c.prepare) {
            c.prepare(g);
        }
        GroupCalcWidth(g);
        EXPECT_EQ(GroupReduceSize(g, c.level, c.excess), c.changed);
        EXPECT_EQ(GroupCalcWidth(g), c.width);
        EXPECT_EQ(Styles(g), c.styles);
    }
}

TEST(GroupReduction, StackedButtonsShareOneColumnInsideTheControlRows)
{
    GroupLayout g = MakeGroup("L L L L");
    Step(g, 0);
    const RECT r = GroupReposition(g, GroupCalcWidth(g), 100, 10);
    const int availableBottom = 10 + 2 + DefaultMetrics().fullHeight - 17 - 9;
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(g.entries[i].rect.left, g.entries[1].rect.left) << i;
        EXPECT_EQ(g.entries[i].rect.top, 10 + 2 + 22 * static_cast<LONG>(i - 1)) << i;
        EXPECT_LE(g.entries[i].rect.bottom, availableBottom) << i;
    }
    EXPECT_EQ(g.entries[0].rect.left, 100 + 2 + 2);
    EXPECT_EQ(r.right - r.left, GroupCalcWidth(g) + 5);
    EXPECT_EQ(r.bottom - r.top, DefaultMetrics().fullHeight - 7);
}

// A control of its own height (a gallery's, as its saved state gives it) between far below
// nothing and far past the rows, in the column layout and in joined rows: every control lies
// between the group's top and its caption, none upside down.
TEST(GroupReduction, AControlOfAnyHeightStaysAboveTheCaption)
{
    const GroupMetrics m = DefaultMetrics();
    int checked = 0;
    for (int height = -300; height <= 1000; height += 13) {
        for (const bool grouping : {false, true}) {
            SCOPED_TRACE(std::to_string(height) + (grouping ? " in rows" : " in columns"));
            GroupLayout g = MakeGroup(grouping ? "B40 G10 B30" : "L G10 S S");
            g.grouping = grouping;
            g.measure = [height](const GroupEntry& entry, int style) {
                return entry.type == kGroupTypeGallery ? SIZE{100, height}
                                                       : FakeSize(entry, style);
            };
            GroupMeasureEntries(g);
            const RECT r = GroupReposition(g, GroupCalcWidth(g), 100, 10);
            const int captionTop = static_cast<int>(r.bottom) - m.captionHeight;
            for (const GroupEntry& entry : g.entries) {
                EXPECT_GE(entry.rect.top, r.top);
                EXPECT_LE(entry.rect.bottom, captionTop);
                EXPECT_GE(entry.rect.bottom, entry.rect.top);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 101 * (4 + 3));
}

struct ExpandCase {
    const char* name;
    int items;
    int startWidth;   // 0: the measured width
    int extra;
    bool grows;
    int width;
};

const ExpandCase kExpandCases[] = {
    {"grows by whole items", 10, 0, 95, true, 100 + 90},
    {"never beyond all items in one row", 10, 0, 1000, true, 304},
    {"not by less than an item", 10, 0, 29, false, 100},
    {"not when the full width is less than an item away", 10, 290, 100, false, 290},
};

TEST(GroupReduction, AGalleryGrowsByWholeItemsUpToItsFullWidth)
{
    for (const ExpandCase& c : kExpandCases) {
        SCOPED_TRACE(c.name);
        GroupLayout g = MakeGroup("L G" + std::to_string(c.items));
        if (c.startWidth != 0) {
            g.entries[1].size.cx = c.startWidth;
        }
        GroupCalcWidth(g);
        EXPECT_EQ(GroupExpandSize(g, c.extra), c.grows);
        EXPECT_EQ(g.entries[1].size.cx, c.width);
        EXPECT_EQ(GroupCalcWidth(g), 2 + 40 + c.width + 2);
    }
    GroupLayout reduced = MakeGroup("G10");
    reduced.entries[0].ribbonStyle = kGroupStyleLarge;
    GroupMeasureEntries(reduced);
    EXPECT_FALSE(GroupExpandSize(reduced, 1000));
    GroupLayout fixed = MakeGroup("G10");
    fixed.entries[0].galleryCanGrow = false;
    EXPECT_FALSE(GroupExpandSize(fixed, 1000));
}

struct RowsCase {
    const char* name;
    int fullHeight;
    int groupingRows;
    const char* controls;
    std::vector<int> rowTops;   // top of each entry, group-relative
};

// Six 30-pixel strip buttons in three joined pairs.
constexpr const char* kPairs = "B30 B30 |B30 B30 |B30 B30";

const RowsCase kRowsCases[] = {
    // Free height 40 - 22 = 18 spread over two gaps.
    {"below two rows: one row", 17 + 9 + 40, 2, kPairs, {9, 9, 9, 9, 9, 9}},
    // Single row 192 wide, split at 96: the first pair alone reaches it. Free 67 - 44 = 23:
    // 24 / 3 = 8 above, then 8 + 15 / 2.
    {"two rows split near half the single row", 93, 2, kPairs, {8, 8, 37, 37, 37, 37}},
    {"three rows after a level-1 reduction", 93, 3, kPairs, {0, 0, 22, 22, 44, 44}},
    {"three rows need two possible breaks", 93, 3, "B30 B30 |B30 B30", {8, 8, 37, 37}},
    {"forced breaks wrap even in one row's height", 17 + 9 + 40, 2, "B30 !B30 !B30",
     {0, 22, 44}},
};

TEST(GroupReduction, GroupingLaysOutOneTwoOrThreeRows)
{
    for (const RowsCase& c : kRowsCases) {
        SCOPED_TRACE(c.name);
        GroupMetrics m = DefaultMetrics();
        m.fullHeight = c.fullHeight;
        GroupLayout g = MakeGroup(c.controls, m);
        g.grouping = true;
        g.groupingRows = c.groupingRows;
        GroupCalcWidth(g);
        ASSERT_EQ(g.entries.size(), c.rowTops.size());
        for (size_t i = 0; i < c.rowTops.size(); ++i) {
            EXPECT_EQ(g.entries[i].rect.top, c.rowTops[i]) << "entry " << i;
        }
    }
}

TEST(GroupReduction, GroupingTurnsToThreeRowsOnlyAtLevelOneAndOnlyOnce)
{
    GroupLayout g = MakeGroup(kPairs);
    g.grouping = true;
    const int twoRows = GroupCalcWidth(g);
    EXPECT_FALSE(GroupReduceSize(g, 0, 100));
    EXPECT_TRUE(GroupReduceSize(g, 1, 100));
    EXPECT_EQ(g.groupingRows, 3);
    EXPECT_FALSE(GroupReduceSize(g, 1, 100));
    EXPECT_FALSE(GroupReduceSize(g, 2, 100));
    EXPECT_LT(GroupCalcWidth(g), twoRows);
    EXPECT_EQ(GroupCalcWidth(g), 2 + 60 + 4);
}

TEST(GroupReduction, LabelsOfStackedFieldsTakeTheWidestAndNotInStrips)
{
    GroupLayout g = MakeGroup("E20 E35 E10 L E15");
    GroupCalcWidth(g);
    GroupAlignLabels(g);
    EXPECT_EQ(g.entries[0].alignedLabelWidth, 35);
    EXPECT_EQ(g.entries[1].alignedLabelWidth, 35);
    EXPECT_EQ(g.entries[2].alignedLabelWidth, 35);
    EXPECT_EQ(g.entries[4].alignedLabelWidth, -1);   // alone in its column
    g.grouping = true;
    GroupAlignLabels(g);
    EXPECT_EQ(g.entries[0].alignedLabelWidth, -1);
}

// Groups of a tab run through the driver exactly as the ribbon runs them.
struct Tab {
    std::vector<GroupLayout> groups;
    std::vector<int> widths;
    int steps = 0;

    explicit Tab(const std::vector<std::string>& words)
    {
        for (const std::string& w : words) {
            groups.push_back(MakeGroup(w));
            widths.push_back(GroupCalcWidth(groups.back()));
        }
    }
    GroupReductionOps Ops()
    {
        GroupReductionOps ops;
        ops.visible = [](int) { return true; };
        ops.reduce = [this](int i, int level, int excess) {
            const bool changed = GroupReduceSize(groups[static_cast<size_t>(i)], level, excess);
            steps += changed ? 1 : 0;
            return changed;
        };
        ops.calcWidth = [this](int i) { return GroupCalcWidth(groups[static_cast<size_t>(i)]); };
        ops.expand = [this](int i, int extra) {
            return GroupExpandSize(groups[static_cast<size_t>(i)], extra);
        };
        return ops;
    }
    void Fit(int available) { ReduceGroupsToFit(widths, available, Ops()); }
};

TEST(GroupReduction, TheDriverReducesTheLastGroupFirstAndStopsWhenItFits)
{
    // Each group is 164 wide; needed = 164 + 7 + 164 = 335.
    Tab fits({"L L L L", "L L L L"});
    fits.Fit(335);
    EXPECT_EQ(fits.steps, 0);
    Tab one({"L L L L", "L L L L"});
    one.Fit(300);
    EXPECT_EQ(Styles(one.groups[0]), "4444");
    EXPECT_EQ(Styles(one.groups[1]), "4333");
    Tab both({"L L L L", "L L L L"});
    both.Fit(250);
    EXPECT_EQ(Styles(both.groups[0]), "4333");
    EXPECT_EQ(Styles(both.groups[1]), "4333");
    EXPECT_EQ(GroupsNeededWidth(both.widths), 104 + 7 + 104);
}

TEST(GroupReduction, NarrowerIsNeverLessReducedAndTheLoopAlwaysEnds)
{
    const std::vector<std::string> words{"L L L L S S", "S S S |L L", "L G10 L", "L"};
    int previousSteps = -1;
    std::vector<int> previous;
    for (int available = 900; available >= 0; available -= 25) {
        SCOPED_TRACE(available);
        Tab tab(words);
        tab.Fit(available);
        EXPECT_GE(tab.steps, previousSteps);
        previousSteps = tab.steps;
        if (GroupsNeededWidth(tab.widths) > available) {
            // Nothing left to reduce: every group of two or more controls is collapsed.
            for (size_t i = 0; i + 1 < tab.groups.size(); ++i) {
                EXPECT_EQ(Styles(tab.groups[i]), "c") << "group " << i;
            }
            EXPECT_EQ(Styles(tab.groups.back()), "4");
        }
    }
}

TEST(GroupReduction, AStepThatChangesNoWidthIsNotAskedAgain)
{
    std::vector<int> widths{100, 100};
    int asked = 0;
    GroupReductionOps ops;
    ops.visible = [](int) { return true; };
    ops.reduce = [&asked](int, int, int) { return ++asked < 1000; };
    ops.calcWidth = [](int) { return 100; };
    ops.expand = [](int, int) { return false; };
    ReduceGroupsToFit(widths, 50, ops);
    // Each (group, level) answers once, then the pass that changed nothing ends the loop.
    EXPECT_EQ(asked, 2 * 4);
    EXPECT_EQ(widths, (std::vector<int>{100, 100}));
}

struct PlaceCase {
    const char* name;
    int available;
    int requested;
    std::vector<bool> visible;
    int offset;
    bool left;
    bool right;
};

// Widths 100, 80, 120 with spacing 2: total -7 + 107 + 87 + 127 = 314.
const PlaceCase kPlaceCases[] = {
    {"everything fits: no offset", 400, 50, {true, true, true}, 0, false, false},
    {"too wide, not scrolled", 200, 0, {true, true, true}, 0, false, true},
    {"scrolled part way", 200, 40, {true, true, true}, 40, true, true},
    {"scrolled past the end is clamped", 200, 1000, {true, true, true}, 114, true, false},
    {"a negative offset is clamped", 200, -30, {true, true, true}, 0, false, true},
    {"a hidden group takes no room", 200, 1000, {true, false, true}, 27, true, false},
};

TEST(GroupReduction, TheScrollOffsetKeepsTheLastGroupInside)
{
    const std::vector<int> widths{100, 80, 120};
    constexpr int kLeft = 4;
    for (const PlaceCase& c : kPlaceCases) {
        SCOPED_TRACE(c.name);
        const GroupsPlacement p = PlaceGroups(widths, c.visible, kLeft, c.available, c.requested, 2);
        EXPECT_EQ(p.offset, c.offset);
        EXPECT_EQ(p.scrollLeft, c.left);
        EXPECT_EQ(p.scrollRight, c.right);
        // Unless more lies to the right, the last group ends inside the groups area (the
        // available width plus the margins, left 4 and right 8).
        const int lastRight = p.lefts[2] + widths[2] + 5;
        if (!p.scrollRight) {
            EXPECT_LE(lastRight, kLeft + c.available + 8);
        }
        EXPECT_EQ(p.lefts[0], kLeft - c.offset);
    }
}

}  // namespace
