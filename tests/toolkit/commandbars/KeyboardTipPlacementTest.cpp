// Keyboard tips kept off the captions around them, as a table: a tip over nothing stays, one
// over a caption goes the shortest way off it (below a tab's caption, left of a control's
// line), across and down at once where captions lie above and below it, never further out of
// its bounds than it stood, and stays where no move clears every caption.
#include "toolkit/commandbars/KeyboardTipPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlacementCase {
    const char* what;
    CRect tip;
    std::vector<CRect> ink;
    CRect bounds;
    CRect expected;
};

TEST(KeyboardTipPlacement, ATipGoesTheShortestWayOffTheCaptions)
{
    const CRect none(0, 0, 0, 0);
    const PlacementCase cases[] = {
        {"no caption", CRect(10, 10, 26, 25), {}, none, CRect(10, 10, 26, 25)},
        {"a caption beside it", CRect(10, 10, 26, 25), {CRect(26, 10, 60, 23)}, none,
         CRect(10, 10, 26, 25)},
        {"empty boxes count for nothing", CRect(10, 10, 26, 25), {CRect(12, 12, 12, 30)}, none,
         CRect(10, 10, 26, 25)},
        // A tab's tip whose top reaches 3 pixels into the caption's line.
        {"below a tab's caption", CRect(95, 66, 111, 81), {CRect(80, 55, 127, 69)}, none,
         CRect(95, 69, 111, 84)},
        // A control's tip 7 pixels into the start of its caption's line.
        {"left of a control's caption", CRect(65, 103, 85, 118), {CRect(78, 101, 105, 115)}, none,
         CRect(58, 103, 78, 118)},
        // The caption of the row above and the group's caption below leave 9 pixels: too few.
        {"across and up at once", CRect(66, 138, 83, 153),
         {CRect(76, 125, 140, 138), CRect(48, 146, 100, 159)}, CRect(0, 70, 300, 160),
         CRect(59, 131, 76, 146)},
        {"not further out of its bounds", CRect(66, 138, 83, 153),
         {CRect(60, 140, 100, 150)}, CRect(0, 70, 300, 155), CRect(66, 125, 83, 140)},
        {"already out of its bounds: no further", CRect(20, 60, 36, 75),
         {CRect(30, 70, 60, 80)}, CRect(0, 65, 300, 160), CRect(14, 60, 30, 75)},
        {"no move clears them all", CRect(10, 10, 20, 20),
         {CRect(0, 0, 30, 30)}, CRect(0, 0, 30, 30), CRect(10, 10, 20, 20)},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(KeyboardTipPlacement::KeepOffInk(c.tip, c.ink, c.bounds), c.expected) << c.what;
    }
}

}  // namespace
