// The floating mini frame's window-free rules: the themed frame's hit test and client
// rectangle, the roll-up height and step count, the clamp to track limits and the rectangle kept
// on its monitor (a frame off every monitor comes back), as tables; where a frame restored from a
// layout saved on a larger screen comes back, as a sweep over screens and saved places; how a
// frame grows for an object docked into it, as a table.
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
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

// Whether every pixel of rect lies in one of areas: the pixels between consecutive edges of rect
// and of the areas are alike, so one pixel of each such cell answers for it.
bool Covered(const CRect& rect, const std::vector<CRect>& areas)
{
    std::vector<LONG> xs = {rect.left, rect.right};
    std::vector<LONG> ys = {rect.top, rect.bottom};
    for (const CRect& area : areas) {
        for (const LONG x : {area.left, area.right}) {
            if (x > rect.left && x < rect.right) {
                xs.push_back(x);
            }
        }
        for (const LONG y : {area.top, area.bottom}) {
            if (y > rect.top && y < rect.bottom) {
                ys.push_back(y);
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) {
                continue;
            }
            const CPoint pixel(xs[i], ys[j]);
            const auto holds = [pixel](const CRect& area) { return area.PtInRect(pixel) != FALSE; };
            if (std::none_of(areas.begin(), areas.end(), holds)) {
                return false;
            }
        }
    }
    return true;
}

CRect CaptionOf(const CRect& frame, int strip)
{
    return CRect(frame.left, frame.top, std::max(frame.right, frame.left + 1), frame.top + strip);
}

std::string Describe(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.Width()) + "x" + std::to_string(rect.Height());
}

// Frames saved anywhere on a larger screen (or a monitor no longer there), in sizes up to more
// than a screen, restored on one or two monitors with their taskbars: each comes back with its
// whole caption on the work areas; one whose caption was on them comes back where it was saved;
// one moved lies on one monitor's work area, its size kept or cut to that work area.
TEST(DockingFloatGeometry, RestoredFrameComesBackWithItsCaptionOnAScreen)
{
    struct Screens {
        const char* name;
        std::vector<CRect> work;
    };
    const std::vector<Screens> screens = {
        {"640x480", {{0, 0, 640, 480}}},
        {"800x600, taskbar below", {{0, 0, 800, 570}}},
        {"1024x768, taskbar above", {{0, 30, 1024, 768}}},
        {"1366x768, taskbar left", {{60, 0, 1366, 768}}},
        {"1920x1080", {{0, 0, 1920, 1040}}},
        {"two side by side, the second lower and shorter",
         {{0, 0, 1920, 1040}, {1920, 200, 3200, 1224}}},
        {"a second left of the primary, taller", {{0, 0, 1280, 984}, {-1200, -400, 0, 1500}}},
        {"a second above the primary", {{0, 0, 1600, 860}, {200, -1050, 1880, 0}}},
    };
    const std::vector<CSize> sizes = {{240, 180}, {600, 900}, {2500, 300}, {300, 1700}};
    int cases = 0;
    int moved = 0;
    int kept = 0;
    int offBefore = 0;
    int singleCases = 0;
    for (const Screens& screen : screens) {
        for (const int strip : {20, 26}) {
            for (const CSize size : sizes) {
                for (int x = -2700; x <= 4200; x += 113) {
                    for (int y = -1900; y <= 2600; y += 97) {
                        const CRect saved(CPoint(x, y), size);
                        const CRect back = fg::PlaceRestoredFrame(saved, screen.work, strip);
                        const std::string name = std::string(screen.name) + ", caption " +
                                                 std::to_string(strip) + ", saved at " +
                                                 Describe(saved) + ", back at " + Describe(back);
                        ++cases;
                        if (!Covered(CaptionOf(back, strip), screen.work)) {
                            ADD_FAILURE() << name << ": its caption is not on a screen";
                        }
                        if (Covered(CaptionOf(saved, strip), screen.work)) {
                            ++kept;
                            if (back != saved) {
                                ADD_FAILURE() << name << ": its caption was on a screen";
                            }
                        } else {
                            ++moved;
                            const auto home = std::find_if(
                                screen.work.begin(), screen.work.end(),
                                [&back](const CRect& area) { return Covered(back, {area}); });
                            if (home == screen.work.end()) {
                                ADD_FAILURE() << name << ": not on one work area";
                            } else if (back.Width() != std::min(saved.Width(), home->Width()) ||
                                       back.Height() != std::min(saved.Height(), home->Height())) {
                                ADD_FAILURE() << name << ": its size was not kept where it fits";
                            }
                        }
                        if (screen.work.size() == 1) {
                            // What the ten pixels kept on screen alone left of the caption.
                            ++singleCases;
                            const CRect ten = fg::KeepOnScreen(saved, screen.work.front());
                            offBefore += Covered(CaptionOf(ten, strip), screen.work) ? 0 : 1;
                        }
                    }
                }
            }
        }
    }
    std::printf("restored frames: %d, moved %d, kept where saved %d; with only ten pixels kept on "
                "one screen, %d of %d had their caption off it\n",
                cases, moved, kept, offBefore, singleCases);
    EXPECT_GT(moved, cases / 4);
    EXPECT_GT(kept, cases / 50);
}

// The rule's two sides on one 1024x740 work area, by hand: what must move and what must stay.
TEST(DockingFloatGeometry, RestoredFramePlacesByCase)
{
    const std::vector<CRect> work = {{0, 0, 1024, 740}};
    struct Case {
        const char* name;
        CRect saved, back;
    };
    const std::vector<Case> cases = {
        {"inside stays", {100, 100, 340, 280}, {100, 100, 340, 280}},
        {"body below the bottom stays", {100, 700, 340, 880}, {100, 700, 340, 880}},
        {"caption touching the bottom stays", {100, 720, 340, 900}, {100, 720, 340, 900}},
        {"caption a pixel below the bottom moves up", {100, 721, 340, 901}, {100, 560, 340, 740}},
        {"a pixel past the right edge moves left", {785, 100, 1025, 280}, {784, 100, 1024, 280}},
        {"above the top comes down", {100, -5, 340, 175}, {100, 0, 340, 180}},
        {"far right and below", {9000, 7000, 9240, 7180}, {784, 560, 1024, 740}},
        {"far left and above", {-5000, -4000, -4760, -3820}, {0, 0, 240, 180}},
        {"wider and taller than the screen", {-50, 20, 1300, 900}, {0, 0, 1024, 740}},
        {"wider than the screen, caption on it but for its ends", {-10, 100, 1100, 300},
         {0, 100, 1024, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::PlaceRestoredFrame(c.saved, work, 20), c.back) << c.name;
    }
    // No work area known: nothing to place against.
    EXPECT_EQ(fg::PlaceRestoredFrame(CRect(9000, 7000, 9240, 7180), {}, 20),
              CRect(9000, 7000, 9240, 7180));
}

// A frame grown for an object docked into it: by the object's height below, by its width to the
// right; pushed back onto the work area where it would leave it, and cut to it where longer.
TEST(DockingFloatGeometry, FrameGrowsForADockedObject)
{
    const CRect work(0, 0, 1024, 740);
    struct Case {
        const char* name;
        CRect frame;
        CSize room;
        bool vertical;
        CRect grown;
    };
    const std::vector<Case> cases = {
        {"below, room to spare", {100, 400, 360, 470}, {220, 260}, true, {100, 400, 360, 730}},
        {"beside, room to spare", {100, 100, 360, 300}, {220, 260}, false, {100, 100, 580, 300}},
        {"below, pushed up", {100, 600, 360, 700}, {220, 260}, true, {100, 380, 360, 740}},
        {"beside, pushed left", {900, 100, 1000, 300}, {220, 260}, false, {704, 100, 1024, 300}},
        {"below, cut to the work area", {100, 100, 360, 700}, {220, 900}, true,
         {100, 0, 360, 740}},
        {"above the work area stays as high", {100, -40, 360, 500}, {220, 400}, true,
         {100, -40, 360, 740}},
        {"nothing to bring", {100, 100, 360, 300}, {0, 0}, true, {100, 100, 360, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fg::GrowForDockedObject(c.frame, c.room, c.vertical, work), c.grown) << c.name;
    }
}

}  // namespace
