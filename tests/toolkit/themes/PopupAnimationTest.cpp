// Popup animation into memory DCs: the slides end on the finished popup, the fade leaves its
// last blended frame (alpha 229 of 10 steps) for the popup's own painting, no steps do nothing,
// and the expanded-items strips keep normal rows at full height and grow hidden ones.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/PaintManagerBarDouble.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/PopupExpandPlan.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using orvane::test::DrawCanvas;
using orvane::test::TestPaintManager;

namespace {

// Small enough for PaintPopup's formula to stay within a byte: red reaches 23 * 10 = 230, green 17
// * 12 = 204, and blue runs from 255 down to 255 - 23 - 17 = 215.
constexpr int kWidth = 24;
constexpr int kHeight = 18;
// Blue is 160 here and at least 215 in the popup image, so no popup pixel equals the screen colour
// and a pixel the animation missed cannot pass for a drawn one.
constexpr COLORREF kScreen = RGB(40, 90, 160);

// A finished popup image with a different colour in every pixel.
void PaintPopup(DrawCanvas& canvas)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            canvas.RawAt(x, y) = DrawCanvas::Raw(RGB(x * 10, y * 12, 255 - x - y));
        }
    }
}

// googletest builds a new fixture for each test, so the manager and both canvases start afresh.
// The manager is reference counted, hence the release in TearDown instead of a delete.
class PopupAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        pm->m_nAnimationTime = 0;  // no pacing in tests
        PaintPopup(source);
    }
    void TearDown() override { pm->InternalRelease(); }

    bool WindowEqualsSource()
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (window.At(x, y) != source.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
    bool WindowIsScreen()
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (window.At(x, y) != kScreen) {
                    return false;
                }
            }
        }
        return true;
    }

    TestPaintManager* pm = new TestPaintManager();
    DrawCanvas source{kWidth, kHeight, 0};
    DrawCanvas window{kWidth, kHeight, kScreen};
};

TEST_F(PopupAnimation, SlidesEndOnTheFinishedPopup)
{
    for (int kind : {2, 3}) {
        // 40 steps is more than the popup's 24 columns or 18 rows, so a frame advances by less
        // than a pixel; the last frame must still cover everything.
        for (int steps : {1, 3, 10, 40}) {
            // The previous round left the finished popup here; without the refill a slide that
            // drew nothing would pass.
            window.Fill(kScreen);
            pm->m_nAnimationSteps = steps;
            pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, kWidth, kHeight), kind);
            EXPECT_TRUE(WindowEqualsSource()) << "kind " << kind << " steps " << steps;
        }
    }
}

TEST_F(PopupAnimation, FadeLeavesTheLastBlendForThePopupsPainting)
{
    // The last alpha is 255 * (steps - 1) / steps in whole numbers: 255 * 9 / 10 = 229, 255 * 1 /
    // 2 = 127, 255 * 3 / 4 = 191. One step has no blended frame, marked -1.
    struct Case {
        int steps;
        int alpha;  // the last frame drawn; none for one step
    } cases[] = {{10, 229}, {2, 127}, {4, 191}, {1, -1}};
    for (const Case& c : cases) {
        window.Fill(kScreen);
        pm->m_nAnimationSteps = c.steps;
        pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, kWidth, kHeight), 4);
        if (c.alpha < 0) {
            EXPECT_TRUE(WindowIsScreen()) << "a single step leaves everything to the popup";
            continue;
        }
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                uint32_t background = DrawCanvas::Raw(kScreen);
                uint32_t popup = source.RawAt(x, y);
                uint32_t expected = 0;
                // The expected pixel comes from the same BlendBits the fade is measured against,
                // run on a 1 by 1 image with the screen as background and the popup blended over
                // it. Rounding therefore agrees exactly and no tolerance is needed.
                CUTKPaintManager::BlendBits(reinterpret_cast<BYTE*>(&expected),
                                            reinterpret_cast<const BYTE*>(&background), 1, 1,
                                            reinterpret_cast<const BYTE*>(&popup), c.alpha);
                // Only the three colour bytes count; the top byte of a 32-bit pixel holds no
                // colour. Adding the comparison's result counts the wrong pixels, so a failure
                // gives one number and not hundreds of messages.
                wrong += (window.RawAt(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF);
            }
        }
        EXPECT_EQ(wrong, 0) << "steps " << c.steps << " alpha " << c.alpha;
    }
}

TEST_F(PopupAnimation, FadeLeavesTheWindowDCAsItWas)
{
    pm->m_nAnimationSteps = 3;
    // The handles are compared before and after: a working bitmap left selected in either DC would
    // show up here as a different handle.
    HGDIOBJ bitmap = ::GetCurrentObject(window.hdc(), OBJ_BITMAP);
    HGDIOBJ sourceBitmap = ::GetCurrentObject(source.hdc(), OBJ_BITMAP);
    pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, kWidth, kHeight), 4);
    EXPECT_EQ(::GetCurrentObject(window.hdc(), OBJ_BITMAP), bitmap);
    EXPECT_EQ(::GetCurrentObject(source.hdc(), OBJ_BITMAP), sourceBitmap);
}

TEST_F(PopupAnimation, FadeWithoutDIBsShowsTheFinishedPopup)
{
    // An empty rectangle cannot make DIBs: nothing is shown and nothing breaks.
    pm->m_nAnimationSteps = 10;
    pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, 0, kHeight), 4);
    EXPECT_TRUE(WindowIsScreen());
    // A DIB of this size is refused: the popup is shown at once instead of a fade.
    DrawCanvas small(2, 2, kScreen);
    // At four bytes a pixel this would need 30000 * 30000 * 4 = 3.6 billion bytes. Drawing is
    // clipped to the 2 by 2 canvas, so one pixel is enough to see the popup arrive.
    pm->AnimateExpansion(small.dc(), source.dc(), CRect(0, 0, 30000, 30000), 4);
    EXPECT_EQ(small.At(0, 0), source.At(0, 0));
}

TEST_F(PopupAnimation, NoStepsOrOtherKindsDoNothing)
{
    for (int kind : {2, 3, 4}) {
        // The window is not refilled between rounds, since no round may draw; a stray pixel from
        // one would fail the later checks as well.
        for (int steps : {0, -3}) {
            pm->m_nAnimationSteps = steps;
            pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, kWidth, kHeight), kind);
            EXPECT_TRUE(WindowIsScreen()) << kind << " " << steps;
        }
    }
    pm->m_nAnimationSteps = 10;
    for (int kind : {0, 1, 5, 99}) {
        pm->AnimateExpansion(window.dc(), source.dc(), CRect(0, 0, kWidth, kHeight), kind);
        EXPECT_TRUE(WindowIsScreen()) << kind;
    }
    pm->m_nAnimationSteps = 0;
    // No steps together with a null bar: the call has to return 0 without touching the bar.
    EXPECT_EQ(pm->AnimateExpandedItems(nullptr, window.dc(), source.dc(), TRUE), 0);
}

TEST_F(PopupAnimation, ExpandedItemsOfARealPopupEndOnTheFullImage)
{
    orvane::test::TestBar bar(utkBarTypePopup, utkBarPopup);
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP,
                             CRect(0, 0, kWidth, kHeight), nullptr, 0));
    // Rows 4 high at 1, 5, 9 and 13 in an 18-high image; the middle two form one hidden run from 5
    // to 13 between normal rows.
    const bool hidden[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        CUTKControl* control = bar.GetControls()->Add(utkControlButton, 100 + i);
        ASSERT_NE(control, nullptr);
        control->SetRect(CRect(1, 1 + 4 * i, kWidth - 1, 5 + 4 * i));
        control->m_hiddenUntilExpand = hidden[i];
    }
    for (BOOL downward : {TRUE, FALSE}) {
        for (int steps : {1, 4, 10}) {
            window.Fill(kScreen);
            pm->m_nAnimationSteps = steps;
            // The return value is the number of steps played, which equals the setting when there
            // are any.
            EXPECT_EQ(pm->AnimateExpandedItems(&bar, window.dc(), source.dc(), downward), steps);
            EXPECT_TRUE(WindowEqualsSource()) << "steps " << steps << " downward " << downward;
        }
    }
    window.Fill(kScreen);
    pm->m_nAnimationSteps = 0;
    EXPECT_EQ(pm->AnimateExpandedItems(&bar, window.dc(), source.dc(), TRUE), 0);
    EXPECT_TRUE(WindowIsScreen());
    // The window goes while the bar object is still whole, so its last messages do not arrive
    // during destruction.
    bar.DestroyWindow();
}

TEST(PopupExpandPlan, AllNormallyVisibleRowsCopyAtFullHeight)
{
    // With nothing hidden the rows merge into one strip over the whole image, 0 to 66, which takes
    // in the 3-pixel margins above and below them as well.
    const std::vector<PopupExpandRow> rows = {{3, 23, false}, {23, 43, false}, {43, 63, false}};
    for (int step = 1; step <= 10; ++step) {
        for (bool downward : {true, false}) {
            const auto blits = PlanPopupExpandStep(rows, 66, step, 10, downward);
            ASSERT_EQ(blits.size(), 1u);
            EXPECT_EQ(blits[0].srcTop, 0);
            EXPECT_EQ(blits[0].srcHeight, 66);
            EXPECT_EQ(blits[0].destTop, 0);
            EXPECT_EQ(blits[0].destHeight, 66);
        }
    }
}

TEST(PopupExpandPlan, HiddenRunsGrowWithTheStep)
{
    // Normal 0..23, hidden 23..63, normal 63..86 (the last run reaches the bottom edge).
    const std::vector<PopupExpandRow> rows = {
        {3, 23, false}, {23, 43, true}, {43, 63, true}, {63, 83, false}};
    // Each blit lists source top, source height, destination top and destination height. The
    // hidden run is 40 high, so step 5 of 10 shows 20 of it and the strip below starts at 23 + 20
    // = 43; step 1 shows 4, and that strip starts at 27. Upward, positions are taken from the
    // bottom edge 86: 63, then 63 - 20 = 43, then 43 - 23 = 20.
    struct Case {
        int step;
        bool downward;
        std::vector<PopupExpandBlit> blits;
    } cases[] = {
        {5, true, {{0, 23, 0, 23}, {23, 40, 23, 20}, {63, 23, 43, 23}}},
        {10, true, {{0, 23, 0, 23}, {23, 40, 23, 40}, {63, 23, 63, 23}}},
        {1, true, {{0, 23, 0, 23}, {23, 40, 23, 4}, {63, 23, 27, 23}}},
        // Upward: from the bottom, the last rows first.
        {5, false, {{63, 23, 63, 23}, {23, 40, 43, 20}, {0, 23, 20, 23}}},
    };
    for (const Case& c : cases) {
        const auto blits = PlanPopupExpandStep(rows, 86, c.step, 10, c.downward);
        ASSERT_EQ(blits.size(), c.blits.size()) << c.step;
        for (size_t i = 0; i < blits.size(); ++i) {
            EXPECT_EQ(blits[i].srcTop, c.blits[i].srcTop) << c.step << " strip " << i;
            EXPECT_EQ(blits[i].srcHeight, c.blits[i].srcHeight) << c.step << " strip " << i;
            EXPECT_EQ(blits[i].destTop, c.blits[i].destTop) << c.step << " strip " << i;
            EXPECT_EQ(blits[i].destHeight, c.blits[i].destHeight) << c.step << " strip " << i;
        }
    }
}

TEST(PopupExpandPlan, LastHiddenRunAndBadRows)
{
    const std::vector<PopupExpandRow> rows = {{0, 20, false}, {20, 40, true}};
    // The rows stop at 40 but the image is 44 high, so the hidden strip is 24 high from 20 to the
    // bottom edge, and step 1 of 2 shows 12 of it.
    const auto blits = PlanPopupExpandStep(rows, 44, 1, 2, true);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[1].srcTop, 20);
    EXPECT_EQ(blits[1].srcHeight, 24);
    EXPECT_EQ(blits[1].destHeight, 12) << "the rest after a hidden run grows with it";
    // Rows out of order or outside the image never move a strip backwards or past the edge.
    const std::vector<PopupExpandRow> bad = {{50, 60, true}, {-10, 5, false}, {200, 300, true}};
    for (const PopupExpandBlit& b : PlanPopupExpandStep(bad, 40, 3, 4, true)) {
        EXPECT_GE(b.srcTop, 0);
        EXPECT_LE(b.srcTop + b.srcHeight, 40);
        // A strip cut down to nothing must be left out of the plan, not returned with height 0.
        EXPECT_GT(b.srcHeight, 0);
    }
    // An image without height gives an empty plan.
    EXPECT_TRUE(PlanPopupExpandStep(rows, 0, 1, 2, true).empty());
}

TEST(PaintManagerPainters, GalleryPainterKeepsItsButtonSizes)
{
    auto* pm = new TestPaintManager();
    // The sizes are read after a metrics refresh, so they show that a refresh of the owner does
    // not disturb the gallery painter's own values.
    pm->RefreshMetrics();
    CUTKControlGalleryPaintManager* gallery = pm->GetGalleryPaintManager();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->m_cyPopupUp, 19);
    EXPECT_EQ(gallery->m_cyPopupDown, 19);
    EXPECT_EQ(gallery->m_cxPopup, 16);
    EXPECT_EQ(gallery->GetPaintManager(), pm);
    pm->InternalRelease();
}

}  // namespace
