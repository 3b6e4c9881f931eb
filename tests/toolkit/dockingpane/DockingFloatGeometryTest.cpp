// The floating mini frame's window-free rules: the themed frame's hit test and client
// rectangle, the roll-up height and step count, the clamp to track limits and the rectangle kept
// on its monitor (a frame off every monitor comes back), as tables.
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace fg = FloatingFrameGeometry;

namespace {

TEST(DockingFloatGeometry, ThemedHitTestByZone)
{
    // A 200 x 150 frame at (100, 100) with a 16-pixel caption: border 3, caption strip to 20.
    const CRect window(100, 100, 300, 250);
    struct Case {
        CPoint point;
        LRESULT hit;
    };
    const std::vector<Case> cases = {
        {{100, 100}, HTTOPLEFT},     {{150, 101}, HTTOP},        {{299, 102}, HTTOPRIGHT},
        {{101, 150}, HTLEFT},        {{298, 150}, HTRIGHT},      {{100, 249}, HTBOTTOMLEFT},
        {{200, 247}, HTBOTTOM},      {{297, 248}, HTBOTTOMRIGHT}, {{150, 103}, HTCAPTION},
        {{150, 119}, HTCAPTION},     {{150, 120}, HTNOWHERE},    {{150, 200}, HTNOWHERE},
        {{99, 150}, HTNOWHERE},      {{300, 150}, HTNOWHERE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::HitTestThemed(window, c.point, 16), c.hit)
            << "point " << c.point.x << "," << c.point.y;
    }
}

TEST(DockingFloatGeometry, ThemedClientIsInsetByBorderAndCaption)
{
    EXPECT_EQ(fg::ThemedClientRect(CRect(0, 0, 200, 150), 16), CRect(3, 21, 197, 147));
    // A rolled-up frame keeps an empty client, never an inverted one.
    EXPECT_EQ(fg::ThemedClientRect(CRect(0, 0, 200, 24), 16), CRect(3, 21, 197, 21));
}

TEST(DockingFloatGeometry, RolledHeightNeverBelowCaptionPlusEight)
{
    struct Case {
        int caption, expanded, step, steps, height;
    };
    const std::vector<Case> cases = {
        {16, 200, 8, 8, 200}, {16, 200, 4, 8, 100}, {16, 200, 1, 8, 25},
        {16, 200, 0, 8, 24},  {16, 200, -1, 8, 24}, {16, 10, 8, 8, 24},
        {20, 300, 7, 8, 262}, {16, 200, 3, 0, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::RolledHeight(c.caption, c.expanded, c.step, c.steps), c.height)
            << c.caption << " " << c.expanded << " " << c.step << "/" << c.steps;
    }
}

TEST(DockingFloatGeometry, StepCountFromDurationAndDelay)
{
    EXPECT_EQ(fg::StepCount(128, 16), 8);
    EXPECT_EQ(fg::StepCount(128, 0), 1);
    EXPECT_EQ(fg::StepCount(10, 16), 1);
    EXPECT_EQ(fg::StepCount(100, 30), 3);
}

TEST(DockingFloatGeometry, ClampToTrackLimits)
{
    struct Case {
        CSize size, minimum, maximum, clamped;
    };
    const std::vector<Case> cases = {
        {{300, 200}, {100, 80}, {32000, 32000}, {300, 200}},
        {{50, 40}, {100, 80}, {32000, 32000}, {100, 80}},
        {{500, 400}, {100, 80}, {320, 240}, {320, 240}},
        {{50000, 40000}, {0, 0}, {0, 0}, {32000, 32000}},
        // A minimum above the maximum wins.
        {{200, 200}, {300, 300}, {250, 250}, {300, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::ClampToTrackLimits(c.size, c.minimum, c.maximum), c.clamped);
    }
}

TEST(DockingFloatGeometry, KeepOnScreenLeavesTenPixelsOnEverySide)
{
    const CRect work(0, 0, 1024, 740);
    struct Case {
        const char* name;
        CRect rect, kept;
    };
    const std::vector<Case> cases = {
        {"inside stays", {100, 100, 300, 250}, {100, 100, 300, 250}},
        {"far right and below", {9000, 7000, 9240, 7180}, {1014, 730, 1254, 910}},
        {"far left and above", {-5000, -4000, -4800, -3850}, {-190, -140, 10, 10}},
        {"just 10 in on the right", {1014, 100, 1200, 200}, {1014, 100, 1200, 200}},
        {"9 in on the right", {1015, 100, 1201, 200}, {1014, 100, 1200, 200}},
        {"above by its height", {100, -150, 300, 0}, {100, -140, 300, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::KeepOnScreen(c.rect, work), c.kept) << c.name;
    }
}

}  // namespace
