// The F6 order of the main window's parts: forward and back, parts not shown passed over, a
// focus in none of them, and none shown at all.
#include "player/shell/frame/PaneFocusCycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CycleCase {
    const char* name;
    std::vector<bool> shown;  // video, bookmarks, volume, control panel
    int current;
    bool backward;
    int next;
};

const CycleCase kCycleCases[] = {
    {"VideoToBookmarks", {true, true, true, true}, 0, false, 1},
    {"PanelWrapsToVideo", {true, true, true, true}, 3, false, 0},
    {"BackFromVideoToPanel", {true, true, true, true}, 0, true, 3},
    {"HiddenVolumePassed", {true, true, false, true}, 1, false, 3},
    {"HiddenBookmarksPassedBack", {true, false, true, true}, 2, true, 0},
    {"FocusElsewhereGoesFirst", {false, true, true, true}, -1, false, 1},
    {"FocusElsewhereGoesLastBack", {true, true, true, false}, -1, true, 2},
    {"OnlyPartStays", {false, false, false, true}, 3, false, 3},
    {"NoneShown", {false, false, false, false}, 0, false, -1},
    {"NoParts", {}, -1, false, -1},
};

class PaneFocusCycleCases : public testing::TestWithParam<CycleCase> {};

TEST_P(PaneFocusCycleCases, NextStop)
{
    const CycleCase& c = GetParam();
    EXPECT_EQ(NextPaneStop(c.shown, c.current, c.backward), c.next);
}

INSTANTIATE_TEST_SUITE_P(Parts, PaneFocusCycleCases, testing::ValuesIn(kCycleCases),
                         [](const testing::TestParamInfo<CycleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
