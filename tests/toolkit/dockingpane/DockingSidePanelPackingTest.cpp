// How the side panels of one frame edge share it (window-free): the panel later in the object
// list keeps its place and pushes the others aside, panels are kept inside the edge, and panels
// that are too long together shrink in proportion, never below zero; and which edge a dragged
// rectangle drops on as a side panel.
#include "toolkit/dockingpane/SidePanelPacking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Span {
    int position;
    int length;
};

struct PackCase {
    std::string name;
    std::vector<Span> input;  // in list order
    int available;
    std::vector<Span> expected;
    std::vector<int> sorted;  // each entry's place in position order
};

std::ostream& operator<<(std::ostream& out, const PackCase& c)
{
    return out << c.name;
}

class SidePanelPackingTable : public testing::TestWithParam<PackCase> {};

TEST_P(SidePanelPackingTable, Packs)
{
    const PackCase& c = GetParam();
    std::vector<SidePanelPacking::Entry> entries;
    for (size_t i = 0; i < c.input.size(); ++i) {
        SidePanelPacking::Entry entry;
        entry.position = c.input[i].position;
        entry.length = c.input[i].length;
        entry.listIndex = static_cast<int>(i);
        entries.push_back(entry);
    }
    SidePanelPacking::Pack(entries, c.available);
    ASSERT_EQ(entries.size(), c.expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].position, c.expected[i].position) << "entry " << i;
        EXPECT_EQ(entries[i].length, c.expected[i].length) << "entry " << i;
        EXPECT_GE(entries[i].length, 0) << "entry " << i;
        if (!c.sorted.empty()) {
            EXPECT_EQ(entries[i].sortedIndex, c.sorted[i]) << "entry " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidePanelPackingTable,
    testing::Values(
        PackCase{"OneInside", {{10, 100}}, 400, {{10, 100}}, {0}},
        PackCase{"LaterPushesEarlierAbove", {{50, 100}, {100, 100}}, 400, {{0, 100}, {100, 100}},
                 {0, 1}},
        PackCase{"LaterPushesEarlierBelow", {{150, 100}, {100, 100}}, 400,
                 {{200, 100}, {100, 100}}, {1, 0}},
        PackCase{"NoOverlapStays", {{0, 100}, {250, 100}}, 400, {{0, 100}, {250, 100}}, {0, 1}},
        PackCase{"PastTheEndMovesBack", {{350, 100}}, 400, {{300, 100}}, {0}},
        PackCase{"BeforeTheStartMovesIn", {{-30, 100}}, 400, {{0, 100}}, {0}},
        PackCase{"PushedPastTheEndComesBack", {{330, 100}, {250, 100}}, 400,
                 {{300, 100}, {200, 100}}, {1, 0}},
        // 600 pixels on a 400-pixel edge: each loses a third.
        PackCase{"TooLongShrinksInProportion", {{0, 300}, {300, 300}}, 400,
                 {{0, 200}, {200, 200}}, {0, 1}},
        PackCase{"TooLongUnequal", {{0, 100}, {100, 300}}, 200, {{0, 50}, {50, 150}}, {0, 1}},
        // An edge with no room at all: lengths end at zero, not below.
        PackCase{"NoRoomNeverNegative", {{0, 100}, {100, 100}, {200, 100}}, -10,
                 {{0, 0}, {0, 0}, {0, 0}}, {}},
        PackCase{"ZeroLengthsNeverNegative", {{0, 0}, {0, 0}}, -5, {{0, 0}, {0, 0}}, {}}),
    [](const testing::TestParamInfo<PackCase>& info) { return info.param.name; });

TEST(SidePanelPacking, EmptyListIsLeftAlone)
{
    std::vector<SidePanelPacking::Entry> entries;
    SidePanelPacking::Pack(entries, 100);
    EXPECT_TRUE(entries.empty());
}

TEST(SidePanelPacking, ThreeOverlappingKeepTheLastOnesPlace)
{
    // The last panel in the list (the one the user moved) keeps its place; the others are
    // pushed off it and stay inside the edge without overlapping.
    std::vector<SidePanelPacking::Entry> entries(3);
    const int positions[3] = {200, 220, 240};
    for (int i = 0; i < 3; ++i) {
        entries[static_cast<size_t>(i)].position = positions[i];
        entries[static_cast<size_t>(i)].length = 80;
        entries[static_cast<size_t>(i)].listIndex = i;
    }
    SidePanelPacking::Pack(entries, 600);
    EXPECT_EQ(entries[2].position, 240);
    std::vector<SidePanelPacking::Entry> byPosition(3);
    for (const auto& entry : entries)
        byPosition[static_cast<size_t>(entry.sortedIndex)] = entry;
    for (size_t i = 1; i < 3; ++i)
        EXPECT_LE(byPosition[i - 1].position + byPosition[i - 1].length, byPosition[i].position);
    EXPECT_GE(byPosition[0].position, 0);
    EXPECT_LE(byPosition[2].position + byPosition[2].length, 600);
}

struct DropCase {
    std::string name;
    SidePanelPacking::Box dragged;
    int edge;
    SidePanelPacking::Box target;
};

std::ostream& operator<<(std::ostream& out, const DropCase& c)
{
    return out << c.name;
}

class SidePanelDropTable : public testing::TestWithParam<DropCase> {};

// The area is (100, 50)-(500, 350).
TEST_P(SidePanelDropTable, FindsTheEdge)
{
    const DropCase& c = GetParam();
    SidePanelPacking::Box target{-1, -1, -1, -1};
    EXPECT_EQ(SidePanelPacking::DropEdge({100, 50, 500, 350}, c.dragged, &target), c.edge);
    if (c.edge >= 0) {
        EXPECT_EQ(target.left, c.target.left);
        EXPECT_EQ(target.top, c.target.top);
        EXPECT_EQ(target.right, c.target.right);
        EXPECT_EQ(target.bottom, c.target.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidePanelDropTable,
    testing::Values(
        DropCase{"NearLeft", {105, 120, 255, 300}, 0, {100, 120, 250, 300}},
        DropCase{"NearRightFromOutside", {360, 120, 506, 300}, 1, {354, 120, 500, 300}},
        DropCase{"NearTop", {200, 58, 400, 158}, 2, {200, 50, 400, 150}},
        DropCase{"NearBottom", {200, 245, 400, 341}, 3, {200, 254, 400, 350}},
        DropCase{"TenAwayIsNotNear", {110, 120, 260, 300}, -1, {}},
        DropCase{"NineAwayIsNear", {109, 120, 259, 300}, 0, {100, 120, 250, 300}},
        // Top and left both near: the left wins only when strictly nearer.
        DropCase{"TieKeepsTop", {103, 53, 203, 153}, 2, {103, 50, 203, 150}},
        DropCase{"NearerLeftWins", {102, 55, 202, 155}, 0, {100, 55, 200, 155}},
        DropCase{"OutsideTheArea", {600, 60, 700, 160}, -1, {}},
        DropCase{"EmptyDragged", {105, 120, 105, 300}, -1, {}}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST(SidePanelDrop, EmptyAreaDropsNothing)
{
    EXPECT_EQ(SidePanelPacking::DropEdge({100, 50, 100, 350}, {100, 60, 200, 160}, nullptr), -1);
}

}  // namespace
