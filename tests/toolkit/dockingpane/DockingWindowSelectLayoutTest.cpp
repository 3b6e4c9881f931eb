// The window chooser's entries without a window: columns and rectangles, the selection it
// starts with for Ctrl+Tab, Ctrl+Shift+Tab and Alt+F7, its size, the key moves (Tab within a
// group, the arrows over the list and the columns) and the hit test.
#include "toolkit/dockingpane/WindowSelectLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WindowSelectLayout;

// Row positions scale with this height: with 20 the first item spans y 33 to 53, and the next
// starts at 54.
constexpr int kHeight = 20;

// Pass -1 as active for no active pane. Since mdi keeps its default, the main window follows the
// panes as one more entry, so Panes(3, 1) yields four items.
Input Panes(int count, int active)
{
    Input input;
    input.itemHeight = kHeight;
    input.paneCount = count;
    input.activePane = active;
    return input;
}

// With mdi set, the children take the place of the main window entry and follow the panes: in
// Mdi(2, 4) the panes are items 0 and 1, the children 2 to 5. No pane is active here.
Input Mdi(int panes, int windows)
{
    Input input = Panes(panes, -1);
    input.mdi = true;
    input.windowCount = windows;
    return input;
}

TEST(WindowSelectLayout, PanesThenTheMainWindowInColumns)
{
    const Layout layout = Build(Panes(3, 1));
    // The size checks are fatal because the fixed indices below would read past the end of a
    // shorter list.
    ASSERT_EQ(layout.items.size(), 4u);
    ASSERT_EQ(layout.columns.size(), 2u);
    // Items 163 wide from x 9, the first at item height + 13, each one pixel below the last.
    for (int row = 0; row < 3; ++row) {
        const Item& item = layout.items[static_cast<size_t>(row)];
        EXPECT_EQ(item.kind, kindPane);
        EXPECT_EQ(item.left, 9);
        EXPECT_EQ(item.right, 172);
        EXPECT_EQ(item.top, kHeight + 13 + row * (kHeight + 1));
        EXPECT_EQ(item.bottom, item.top + kHeight);
    }
    const Item& main = layout.items[3];
    EXPECT_EQ(main.kind, kindMainWindow);
    // Columns repeat every 175 pixels: items are 163 wide, so 12 pixels stay free between the
    // right edge at 172 and the next left edge at 184.
    EXPECT_EQ(main.left, 9 + 175);
    EXPECT_EQ(main.column, 1);
    EXPECT_EQ(main.row, 0);
    EXPECT_EQ(layout.selected, 1) << "the active pane";
    // An index equal to the item count means the window group is empty, so Tab goes round all four
    // entries.
    EXPECT_EQ(layout.firstWindow, 4) << "the main window cycles with the panes";
    EXPECT_EQ(layout.width, 2 * 175 + 4);
    // The height follows the longest column, here the three panes: 20 + 63 + 123 = 206.
    EXPECT_EQ(layout.height, kHeight + (kHeight + 1) * 3 + 123);
}

struct StartCase {
    std::string name;
    Input input;
    int selected;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c)
{
    return out << c.name;
}

class WindowSelectStart : public testing::TestWithParam<StartCase> {};

TEST_P(WindowSelectStart, Selects)
{
    EXPECT_EQ(Build(GetParam().input).selected, GetParam().selected);
}

// Takes and returns the input by value, so it can be nested with AmongPanes without altering a
// shared one.
Input Shifted(Input input)
{
    input.shift = true;
    return input;
}

Input AmongPanes(Input input)
{
    input.startAmongPanes = true;
    return input;
}

// Selections are item indices, so children count from the number of panes: in Mdi(2, 4) Ctrl+Tab
// expects 3, the second child, and with Shift 5, the last. A lone child in Mdi(2, 1) is item 2 and
// stays selected. The names become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSelectStart,
    testing::Values(
        StartCase{"NoActivePaneSelectsTheMainWindow", Panes(3, -1), 3},
        StartCase{"NothingAtAllSelectsTheMainWindow", Panes(0, -1), 0},
        StartCase{"AltF7MovesToTheNextPane", AmongPanes(Panes(3, 1)), 2},
        StartCase{"AltF7WrapsToTheFirstPane", AmongPanes(Panes(3, 2)), 0},
        StartCase{"AltShiftF7MovesToThePreviousPane", Shifted(AmongPanes(Panes(3, 0))), 2},
        StartCase{"AltF7WithoutActivePaneTakesTheFirst", AmongPanes(Panes(3, -1)), 0},
        StartCase{"AltShiftF7WithoutActivePaneTakesTheLast", Shifted(AmongPanes(Panes(3, -1))),
                  2},
        StartCase{"AltF7WithoutPanesTakesTheMainWindow", AmongPanes(Panes(0, -1)), 0},
        StartCase{"CtrlTabTakesTheChildAfterTheActive", Mdi(2, 4), 3},
        StartCase{"CtrlShiftTabTakesTheLastChild", Shifted(Mdi(2, 4)), 5},
        StartCase{"OneChildStaysOnIt", Mdi(2, 1), 2},
        StartCase{"AltF7AmongPanesIgnoresTheChildren", AmongPanes(Mdi(2, 4)), 0}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(WindowSelectLayout, ChildrenFillColumnsOfFifteen)
{
    const Layout layout = Build(Mdi(2, 20));
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_EQ(layout.columns[0].first, 0);
    EXPECT_EQ(layout.columns[0].last, 1);
    EXPECT_EQ(layout.columns[1].first, 2);
    // Fifteen children fill items 2 to 16; the other five start a third column at item 17.
    EXPECT_EQ(layout.columns[1].last, 16);
    EXPECT_EQ(layout.columns[2].first, 17);
    EXPECT_EQ(layout.columns[2].last, 21);
    EXPECT_EQ(layout.items[17].left, 9 + 2 * 175);
    EXPECT_EQ(layout.width, 3 * 175 + 4);
    // Fifteen rows set the height although the panes' column has only two: 20 + 315 + 123 = 458.
    EXPECT_EQ(layout.height, kHeight + (kHeight + 1) * 15 + 123);
    EXPECT_EQ(layout.firstWindow, 2);
}

TEST(WindowSelectLayout, HiddenClientSplitsThePanesInTwoColumns)
{
    Input input = Panes(5, -1);
    input.hideClient = true;
    const Layout layout = Build(input);
    ASSERT_EQ(layout.items.size(), 5u) << "no window entries";
    ASSERT_EQ(layout.columns.size(), 2u);
    // Five panes split three and two, so the first column takes the odd one.
    EXPECT_EQ(layout.columns[0].last, 2);
    EXPECT_EQ(layout.columns[1].first, 3);
    // With neither an active pane nor a window entry to fall back on, nothing is selected, even
    // though there are panes.
    EXPECT_EQ(layout.selected, -1);
}

struct MoveCase {
    std::string name;
    Input input;
    char key;  // 't' Tab, 'T' Shift+Tab, 'u' up, 'd' down, 'l' left, 'r' right
    int from;
    int to;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c)
{
    return out << c.name;
}

class WindowSelectMove : public testing::TestWithParam<MoveCase> {};

TEST_P(WindowSelectMove, Moves)
{
    const MoveCase& c = GetParam();
    const Layout layout = Build(c.input);
    // The target functions can return -1, so -2 marks a key the switch doesn't know and makes such
    // a case fail.
    int to = -2;
    switch (c.key) {
    // The flag's sense differs between the functions: true means backwards for TabTarget, but down
    // or right for the two arrow functions.
    case 't': to = TabTarget(layout, c.from, false); break;
    case 'T': to = TabTarget(layout, c.from, true); break;
    case 'u': to = VerticalTarget(layout, c.from, false); break;
    case 'd': to = VerticalTarget(layout, c.from, true); break;
    case 'l': to = HorizontalTarget(layout, c.from, false); break;
    case 'r': to = HorizontalTarget(layout, c.from, true); break;
    default: break;
    }
    EXPECT_EQ(to, c.to);
}

// Tab stays within its group while up and down run through the whole list: in Mdi(2, 4), from item
// 5, Tab goes to 2 but down goes to 0. Sideways moves keep the row where they can: right from item
// 1 gives 3, the second row of the next column, but right from item 5, in the fourth row, wraps to
// the two-row pane column and ends on its last item, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSelectMove,
    testing::Values(
        MoveCase{"TabWithinPanesAndMainWindow", Panes(3, 0), 't', 2, 3},
        MoveCase{"TabWrapsPanesAndMainWindow", Panes(3, 0), 't', 3, 0},
        MoveCase{"TabWrapsWithinTheChildren", Mdi(2, 4), 't', 5, 2},
        MoveCase{"TabWrapsWithinThePanes", Mdi(2, 4), 't', 1, 0},
        MoveCase{"ShiftTabWrapsWithinTheChildren", Mdi(2, 4), 'T', 2, 5},
        MoveCase{"TabWithoutSelectionTakesTheFirst", Mdi(2, 4), 't', -1, 0},
        MoveCase{"DownCrossesTheGroups", Mdi(2, 4), 'd', 1, 2},
        MoveCase{"DownWrapsTheList", Mdi(2, 4), 'd', 5, 0},
        MoveCase{"UpWrapsTheList", Mdi(2, 4), 'u', 0, 5},
        MoveCase{"RightKeepsTheRow", Mdi(2, 4), 'r', 1, 3},
        MoveCase{"RightWrapsToTheFirstColumnsLast", Mdi(2, 4), 'r', 5, 1},
        MoveCase{"LeftWrapsOverTheColumns", Mdi(2, 4), 'l', 0, 2},
        MoveCase{"LeftWithOneColumnStays", Mdi(0, 3), 'l', 1, 1}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(WindowSelectLayout, HitTestFindsItemsAndMissesTheGaps)
{
    const Layout layout = Build(Mdi(2, 4));
    // The first child opens the second column, so its rectangle runs from x 184 to 347 and y 33 to
    // 53.
    const Item& third = layout.items[2];
    EXPECT_EQ(HitTest(layout, (third.left + third.right) / 2, (third.top + third.bottom) / 2), 2);
    // Left and top edges belong to the item, right and bottom edges don't, as the misses below
    // show.
    EXPECT_EQ(HitTest(layout, third.left, third.top), 2);
    EXPECT_EQ(HitTest(layout, third.right, third.top), -1) << "right edge is outside";
    // The first column ends at 172 and the second starts at 184, so x 175 lies in the gap.
    EXPECT_EQ(HitTest(layout, 175, third.top), -1) << "between the columns";
    EXPECT_EQ(HitTest(layout, third.left, third.bottom), -1) << "the pixel between rows";
    EXPECT_EQ(HitTest(layout, 20, 5), -1) << "the header band";
    EXPECT_EQ(HitTest(Build(Panes(0, -1)), 20, 5), -1);
}

TEST(WindowSelectLayout, EmptyListMovesNowhere)
{
    Input input = Panes(0, -1);
    // Without this the main window would still be listed, and zero panes would give one item
    // instead of an empty list.
    input.hideClient = true;
    const Layout layout = Build(input);
    EXPECT_TRUE(layout.items.empty());
    EXPECT_EQ(TabTarget(layout, -1, false), -1);
    EXPECT_EQ(VerticalTarget(layout, -1, true), -1);
    EXPECT_EQ(HorizontalTarget(layout, -1, true), -1);
}

}  // namespace
