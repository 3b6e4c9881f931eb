// The ribbon caption row's arithmetic without windows, as tables worked out by hand from the
// rules: contextual headers pushed in from both edges, widened to 40 or all dropped; the
// caption text centred, moved off the quick access toolbar and off the headers; the quick
// access toolbar's overflow, where the overflow button takes the customise button's place; the
// system button's width.
#include "toolkit/ribbon/bar/ContextHeaderFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ContextHeaderFit;

std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
}

std::string Text(const std::vector<RECT>& rects)
{
    std::string s;
    for (const RECT& rc : rects) {
        s += Text(rc);
    }
    return s;
}

// Headers as (left, right) on caption rows 4..26.
std::vector<RECT> Headers(std::initializer_list<std::pair<int, int>> spans)
{
    std::vector<RECT> headers;
    for (const auto& span : spans) {
        headers.push_back(RECT{span.first, 4, span.second, 26});
    }
    return headers;
}

struct FitCase {
    const char* name;
    std::vector<RECT> headers;
    int left;
    int right;
    bool fits;
    std::vector<RECT> expected;  // when it fits
};

TEST(ContextHeaderFit, HeadersArePushedInsideTheFreeAreaWidenedTo40OrAllDropped)
{
    const FitCase cases[] = {
        {"none", {}, 100, 500, true, {}},
        {"inside stays", Headers({{200, 300}, {300, 420}}), 100, 500, true,
         Headers({{200, 300}, {300, 420}})},
        {"narrow, left of the edge: starts there, 40 wide", Headers({{80, 110}}), 100, 500, true,
         Headers({{100, 140}})},
        {"wide, left of the edge: only cut", Headers({{50, 200}}), 100, 500, true,
         Headers({{100, 200}})},
        {"narrow, past the right edge: ends there, 40 wide", Headers({{480, 520}}), 100, 500,
         true, Headers({{460, 500}})},
        {"wide, past the right edge: only cut", Headers({{300, 600}}), 100, 500, true,
         Headers({{300, 500}})},
        {"a chain pushed from the left, the pass stops at the first that stands right",
         Headers({{90, 100}, {100, 150}, {300, 320}}), 100, 500, true,
         Headers({{100, 140}, {140, 180}, {300, 320}})},
        {"a chain pulled from the right", Headers({{200, 260}, {470, 480}, {480, 490}}), 100, 470,
         true, Headers({{200, 260}, {390, 430}, {430, 470}})},
        {"the passes meet: dropped", Headers({{90, 110}, {110, 160}}), 100, 150, false, {}},
        {"exactly 40 between the edges fits", Headers({{90, 100}}), 100, 140, true,
         Headers({{100, 140}})},
        {"less than 40 between the edges: dropped", Headers({{90, 100}}), 100, 139, false, {}},
        // One header moved by both passes is dropped even when it keeps 40: the right pass
        // compares with the edge the left pass reached, this header's own right.
        {"one header wider than the free area: dropped", Headers({{50, 600}}), 100, 500, false,
         {}},
    };
    for (const FitCase& c : cases) {
        std::vector<RECT> headers = c.headers;
        EXPECT_EQ(FitHeaders(headers, c.left, c.right), c.fits) << c.name;
        if (c.fits) {
            EXPECT_EQ(Text(headers), Text(c.expected)) << c.name;
            for (size_t i = 0; i < headers.size(); ++i) {
                if (headers[i].left != c.headers[i].left ||
                    headers[i].right != c.headers[i].right) {
                    EXPECT_GE(headers[i].right - headers[i].left, kMinHeaderWidth) << c.name;
                    EXPECT_GE(headers[i].left, c.left) << c.name;
                    EXPECT_LE(headers[i].right, c.right) << c.name;
                }
            }
        }
    }
}

struct MoveCase {
    const char* name;
    RECT span;
    int freeLeft;
    int freeRight;
    RECT expected;
};

TEST(ContextHeaderFit, TheCaptionTextMovesOffTheHeadersToTheSideItsCentreLiesOn)
{
    const RECT text{300, 0, 400, 23};
    const MoveCase cases[] = {
        {"apart: unchanged", {150, 6, 250, 23}, 100, 600, text},
        {"headers on the left: starts at their right, same width", {250, 6, 320, 23}, 100, 600,
         {320, 0, 420, 23}},
        {"headers on the left, the free edge nearer", {250, 6, 380, 23}, 100, 450,
         {380, 0, 450, 23}},
        {"headers on the right: ends at their left", {340, 6, 500, 23}, 100, 600,
         {240, 0, 340, 23}},
        {"same centre: goes left", {310, 6, 390, 23}, 100, 600, {210, 0, 310, 23}},
        {"headers on the right, the free edge nearer", {330, 6, 500, 23}, 260, 600,
         {260, 0, 330, 23}},
        {"touching is not meeting", {400, 6, 500, 23}, 100, 600, text},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(Text(MoveTextOffHeaders(text, c.span, c.freeLeft, c.freeRight)),
                  Text(c.expected))
            << c.name;
    }
}

struct CentreCase {
    const char* name;
    int textWidth;
    RECT quickAccess;
    RECT expected;
};

TEST(ContextHeaderFit, TheCaptionTextIsCentredOverTheCaptionUnlessItCoversQuickAccess)
{
    // The text area starts 70 from the left; the free area starts after quick access.
    const RECT area{70, 0, 600, 23};
    const RECT freeArea{250, 0, 600, 23};
    const CentreCase cases[] = {
        {"centred in the text area, 10 each side", 100, {30, 2, 200, 24}, {275, 0, 395, 23}},
        {"covering quick access: centred in the free area", 100, {30, 2, 300, 24},
         {365, 0, 485, 23}},
        {"no quick access", 100, {0, 0, 0, 0}, {275, 0, 395, 23}},
        {"wider than the area: the area", 600, {0, 0, 0, 0}, {70, 0, 600, 23}},
        {"wider than the free area: the free area", 600, {30, 2, 300, 24}, {250, 0, 600, 23}},
    };
    for (const CentreCase& c : cases) {
        EXPECT_EQ(Text(CentreCaptionText(area, c.textWidth, c.quickAccess, freeArea)),
                  Text(c.expected))
            << c.name;
    }
}

TEST(ContextHeaderFit, TheSystemButtonIsAsWideAsBothRowsOrASmallIconAndTen)
{
    EXPECT_EQ(SystemButtonWidth(false, 26, 23, 16), 46);
    EXPECT_EQ(SystemButtonWidth(true, 26, 23, 16), 26);
}

constexpr QuickAccessItem::Kind kOrd = QuickAccessItem::ordinary;
constexpr QuickAccessItem::Kind kCust = QuickAccessItem::customize;
constexpr QuickAccessItem::Kind kMore = QuickAccessItem::more;

// Three 22 x 22 commands, the second one hidden when asked, the third beginning a group when
// asked, then the 13 x 22 customise and overflow buttons.
std::vector<QuickAccessItem> Items(bool secondHidden = false, bool thirdGroup = false)
{
    std::vector<QuickAccessItem> items(5);
    for (int i = 0; i < 3; ++i) {
        items[i].size = SIZE{22, 22};
    }
    items[1].visible = !secondHidden;
    items[2].beginGroup = thirdGroup;
    items[3].kind = kCust;
    items[3].size = SIZE{13, 22};
    items[4].kind = kMore;
    items[4].size = SIZE{13, 22};
    return items;
}

// The caption row of a 640-wide bar: system button 46 wide, the row 25 high from 2.
QuickAccessRow CaptionRow(int rightLimit)
{
    QuickAccessRow row;
    row.rect = RECT{49, 2, 640, 27};
    row.startX = 49;
    row.rightLimit = rightLimit;
    return row;
}

struct RowCase {
    const char* name;
    QuickAccessRow row;
    std::vector<QuickAccessItem> items;
    // Per item: "-" out of room, "." not shown, else its rectangle.
    std::vector<std::string> expected;
    bool overflow;
    int endX;
};

std::string Placed(const QuickAccessItem& item, const QuickAccessPlacement& place, bool overflow)
{
    if (place.noRoom) {
        return "-";
    }
    if (!item.visible || (item.kind == kMore && !overflow)) {
        return ".";
    }
    return Text(place.rc);
}

TEST(ContextHeaderFit, QuickAccessHidesFromTheFirstThatDoesNotFitAndTheOverflowTakesItsPlace)
{
    QuickAccessRow hidden = CaptionRow(562);
    hidden.hidden = true;
    QuickAccessRow bare = CaptionRow(562);
    bare.noCaptionNoTabs = true;
    QuickAccessRow simple = CaptionRow(562);
    simple.simpleSystemButton = true;
    QuickAccessRow tabRow;
    tabRow.rect = RECT{60, 26, 640, 49};
    tabRow.startX = 60;
    tabRow.rightLimit = 640;
    tabRow.inTabRow = true;
    QuickAccessRow below;
    below.rect = RECT{0, 140, 640, 166};
    below.startX = 2;
    below.rightLimit = 625;
    below.above = false;

    const RowCase cases[] = {
        // Ordinary controls 2 lower in the caption row ((25 - 22 + 1) / 2 + 2 + 2); the
        // customise button 12 after them, not advancing.
        {"all fit", CaptionRow(562), Items(),
         {"(49,6,71,28)", "(71,6,93,28)", "(93,6,115,28)", "(127,4,140,26)", "."}, false, 127},
        {"the third does not fit: overflow at the customise button's place", CaptionRow(100),
         Items(), {"(49,6,71,28)", "(71,6,93,28)", "-", "-", "(105,4,118,26)"}, true, 105},
        {"from the first", CaptionRow(60), Items(), {"-", "-", "-", "-", "(49,4,62,26)"}, true,
         49},
        {"a hidden control takes no room", CaptionRow(562), Items(true),
         {"(49,6,71,28)", ".", "(71,6,93,28)", "(105,4,118,26)", "."}, false, 105},
        {"a group start 6 further", CaptionRow(562), Items(false, true),
         {"(49,6,71,28)", "(71,6,93,28)", "(99,6,121,28)", "(133,4,146,26)", "."}, false, 133},
        {"toolbar hidden", hidden, Items(), {"-", "-", "-", "-", "-"}, false, 49},
        {"no caption and no tabs", bare, Items(), {"-", "-", "-", "-", "-"}, false, 49},
        // A simple system button: every control 1 lower, no gap before the customise button.
        {"simple system button", simple, Items(),
         {"(49,5,71,27)", "(71,5,93,27)", "(93,5,115,27)", "(115,5,128,27)", "."}, false, 115},
        // In the tab row everything advances and nothing is lowered.
        {"in the tab row", tabRow, Items(),
         {"(60,27,82,49)", "(82,27,104,49)", "(104,27,126,49)", "(126,27,139,49)", "."}, false,
         139},
        {"below the groups", below, Items(),
         {"(2,142,24,164)", "(24,142,46,164)", "(46,142,68,164)", "(68,142,81,164)", "."}, false,
         68},
    };
    for (const RowCase& c : cases) {
        const QuickAccessResult result = LayoutQuickAccess(c.row, c.items);
        ASSERT_EQ(result.items.size(), c.items.size()) << c.name;
        EXPECT_EQ(result.overflow, c.overflow) << c.name;
        EXPECT_EQ(result.endX, c.endX) << c.name;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(Placed(c.items[i], result.items[i], result.overflow), c.expected[i])
                << c.name << ", item " << i;
        }
    }
}

}  // namespace
