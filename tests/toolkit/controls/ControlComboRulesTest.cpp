// The combo box's window-free rules as tables: drop-down height by item count, when typed text
// is completed and what gets selected, how the list follows the text, and where keys go.
#include "toolkit/controls/ComboBoxRules.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct HeightCase {
    int itemHeight;
    int items;
    int rows;
    int expected;
};

TEST(ComboBoxRules, OpenListIsAsTallAsItsItemsUpToTheRowCount)
{
    const HeightCase cases[] = {
        {16, 3, 12, 16 * 3 + 4},    // fewer items than rows: as many rows as items
        {16, 0, 12, 16 * 1 + 4},    // an empty list still opens one row high
        {16, 12, 12, 16 * 12 + 4},
        {16, 1000, 12, 16 * 12 + 4},
        {20, 5, 3, 20 * 3 + 4},
        {13, 7, 0, 13 * 1 + 4},     // a row count of 0 shows one row
    };
    for (const HeightCase& c : cases) {
        EXPECT_EQ(c.expected, ComboBoxRules::ListHeight(c.itemHeight, c.items, c.rows))
            << c.items << " items, " << c.rows << " rows";
    }
}

TEST(ComboBoxRules, CompletesOnlyWithTheCaretAtTheEndOfNonEmptyText)
{
    struct Case {
        int length, start, end;
        BOOL wanted;
    } const cases[] = {
        {1, 1, 1, TRUE},
        {5, 5, 5, TRUE},
        {0, 0, 0, FALSE},  // nothing typed
        {5, 2, 2, FALSE},  // caret inside the text
        {5, 0, 5, FALSE},  // a selection the user made
        {5, 3, 5, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wanted, ComboBoxRules::WantsCompletion(c.length, c.start, c.end))
            << c.length << " " << c.start << " " << c.end;
    }
}

TEST(ComboBoxRules, CompletionSelectsTheAddedPartWithTheCaretAfterTheTypedText)
{
    // "Av" completed to "Avocado": "ocado" selected, anchored at the end.
    const ComboBoxRules::Completion sel = ComboBoxRules::CompletionSelection(2, 7);
    EXPECT_EQ(7, sel.anchor);
    EXPECT_EQ(2, sel.caret);
    // Typed text as long as the item: nothing selected.
    const ComboBoxRules::Completion whole = ComboBoxRules::CompletionSelection(5, 5);
    EXPECT_EQ(whole.anchor, whole.caret);
}

TEST(ComboBoxRules, ListFollowsExactMatchElseScrollsToThePrefixMatchWithoutSelecting)
{
    struct Case {
        int exact, prefix, select, top;
    } const cases[] = {
        {2, 0, 2, -1},
        {0, 0, 0, -1},    // item 0 is an exact match like any other
        {-1, 4, -1, 4},
        {-1, 0, -1, 0},
        {-1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const ComboBoxRules::Sync sync = ComboBoxRules::SyncFor(c.exact, c.prefix);
        EXPECT_EQ(c.select, sync.select) << c.exact << " " << c.prefix;
        EXPECT_EQ(c.top, sync.top) << c.exact << " " << c.prefix;
    }
}

TEST(ComboBoxRules, OnlyDeleteAndBackspaceStopCompletion)
{
    EXPECT_TRUE(ComboBoxRules::NoCompletionAfterKey(VK_BACK));
    EXPECT_TRUE(ComboBoxRules::NoCompletionAfterKey(VK_DELETE));
    for (UINT key : {UINT{'A'}, UINT{'1'}, UINT{VK_SPACE}, UINT{VK_LEFT}, UINT{VK_END}}) {
        EXPECT_FALSE(ComboBoxRules::NoCompletionAfterKey(key)) << key;
    }
}

TEST(ComboBoxRules, KeyRoutesOfTheFocusedCombo)
{
    struct Case {
        UINT key;
        BOOL alt, hasEdit;
        BOOL toggle, listKey;
        ComboBoxRules::ListKeyRoute route;
    } const cases[] = {
        {VK_F4, FALSE, TRUE, TRUE, FALSE, ComboBoxRules::ListKeyRoute::Ignore},
        {VK_F4, TRUE, TRUE, FALSE, FALSE, ComboBoxRules::ListKeyRoute::Ignore},
        {VK_DOWN, TRUE, TRUE, TRUE, FALSE, ComboBoxRules::ListKeyRoute::Ignore},
        {VK_UP, TRUE, FALSE, TRUE, TRUE, ComboBoxRules::ListKeyRoute::Ignore},
        {VK_DOWN, FALSE, TRUE, FALSE, TRUE, ComboBoxRules::ListKeyRoute::ListDefault},
        {VK_NEXT, FALSE, TRUE, FALSE, TRUE, ComboBoxRules::ListKeyRoute::ListDefault},
        {VK_PRIOR, FALSE, TRUE, FALSE, TRUE, ComboBoxRules::ListKeyRoute::ListDefault},
        {'A', FALSE, TRUE, FALSE, FALSE, ComboBoxRules::ListKeyRoute::Ignore},
        {VK_HOME, FALSE, TRUE, FALSE, FALSE, ComboBoxRules::ListKeyRoute::Ignore},
        // Without an edit window typed letters and every other key go to the list.
        {'A', FALSE, FALSE, FALSE, TRUE, ComboBoxRules::ListKeyRoute::ListDialog},
        {VK_DOWN, FALSE, FALSE, FALSE, TRUE, ComboBoxRules::ListKeyRoute::ListDialog},
        {VK_F4, FALSE, FALSE, TRUE, TRUE, ComboBoxRules::ListKeyRoute::Ignore},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.toggle, ComboBoxRules::IsDropDownToggle(c.key, c.alt)) << c.key << c.alt;
        EXPECT_EQ(c.listKey, ComboBoxRules::IsListKey(c.key, c.alt, c.hasEdit))
            << c.key << c.alt << c.hasEdit;
        EXPECT_EQ(c.route, ComboBoxRules::RouteListKey(c.key, c.alt, c.hasEdit))
            << c.key << c.alt << c.hasEdit;
    }
    EXPECT_EQ(UINT{VK_UP}, ComboBoxRules::WheelKey(120));
    EXPECT_EQ(UINT{VK_DOWN}, ComboBoxRules::WheelKey(-120));
    EXPECT_EQ(UINT{VK_DOWN}, ComboBoxRules::WheelKey(0));
}

} // namespace
