// Menus 9601 and 9602 without the first sub-menu the customise menu is filled from give no
// menu, and the ribbon keeps no half-made one.
#include "tests/toolkit/ribbon/RibbonStateTestRibbon.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace orvane::test;

TEST(RibbonCustomizeFlatMenu, AMenuWithoutItsSubMenuGivesNoMenu)
{
    CUTKCommandBars* bars = new CUTKCommandBars;
    CUTKRibbonBar* ribbon = MakeTestRibbon(bars);
    for (CUTKControl* control :
         {static_cast<CUTKControl*>(ribbon->GetQuickAccessCustomizeButton()),
          ribbon->GetControls()->FindControlById(TestRibbonIds::kCut)}) {
        EXPECT_EQ(ribbon->CreateQuickAccessCustomizeMenu(control), nullptr);
        EXPECT_EQ(ribbon->GetCustomizeTarget(), nullptr);
    }
    ribbon->InternalRelease();
    bars->InternalRelease();
}
