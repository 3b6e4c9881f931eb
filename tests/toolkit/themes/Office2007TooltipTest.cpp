// The Office 2007 look of the toolkit's tooltips drawn from the image set: its "Window"
// colours and its "TOOLTIPFRAME" image with the test set installed, the fixed colours without.
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"

#include <windows.h>

#include <gtest/gtest.h>

using office2007test::Canvas;
using office2007test::ScopedTestSet;

namespace {

constexpr COLORREF kPaper = RGB(250, 250, 250);

// The Office 2007 tooltip background over a 20 x 40 canvas.
void DrawOfficeBackground(Canvas& canvas)
{
    auto context = UTKAdoptRef(new CUTKToolTipContext());
    context->SetStyle(CUTKToolTipContext::kindOffice2007);
    CUTKToolTipContextToolTip tip(context.Get());
    tip.DrawBackground(canvas.dc(), nullptr, CRect(0, 0, 20, 40));
}

}  // namespace

TEST(Office2007Tooltip, BackgroundComesFromTheImageSet)
{
    {
        ScopedTestSet set;
        ASSERT_TRUE(set.found);
        Canvas canvas(20, 40, kPaper);
        DrawOfficeBackground(canvas);
        // The frame image's navy border, 3 pixels on each side.
        for (const POINT p : {POINT{0, 0}, POINT{19, 39}, POINT{2, 20}, POINT{10, 37}}) {
            EXPECT_EQ(canvas.At(p.x, p.y), RGB(0, 0, 128)) << p.x << "," << p.y;
        }
        // Its magenta centre is keyed out: the gradient from "TooltipLight" (16, 32, 48) at
        // the top to "TooltipDark" (200, 0, 0) at the bottom shows through.
        const COLORREF top = canvas.At(10, 3);
        const COLORREF bottom = canvas.At(10, 36);
        EXPECT_LT(GetRValue(top), 50);
        EXPECT_GT(GetBValue(top), 30);
        EXPECT_GT(GetRValue(bottom), 170);
        EXPECT_LT(GetBValue(bottom), 10);
    }
    // Without a style and an image: white to RGB(201, 217, 239) inside a grey frame.
    Canvas canvas(20, 40, kPaper);
    DrawOfficeBackground(canvas);
    EXPECT_EQ(canvas.At(0, 0), RGB(118, 118, 118));
    EXPECT_GT(GetRValue(canvas.At(10, 1)), 245);
    EXPECT_NEAR(GetRValue(canvas.At(10, 38)), 201, 8);
}
