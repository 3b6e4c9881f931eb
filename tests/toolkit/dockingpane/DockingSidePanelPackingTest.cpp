// How the side panels of one frame edge share it (window-free): the panel later in the object
// list keeps its place and pushes the others aside, panels are kept inside the edge, and panels
// that are too long together shrink in proportion, never below zero.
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

}  // namespace
