// Ribbon groups on a plain toolbar, without windows: the group's controls and buttons keep their
// places in the bar's collection through inserts and removals, the layout pass places the
// option and popup buttons, a copy lands in another bar, and the saved state comes back whole
// or not at all. On a stand-in ribbon (a fake site and painter, no ribbon bar) the groups lay
// out to the ribbon's heights, button height and the painter's metrics, and draw their faces
// through it; the ribbon's popups measure their buttons with the ribbon's sizes.
#include "platform/framework/window/CClientDC.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/ribbon/FakeRibbon.h"
#include "tests/toolkit/ribbon/FakeRibbonPartPainter.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlEdit.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using orvane::test::DrawCanvas;
using orvane::test::FakeRibbon;
using orvane::test::FakeRibbonPartPainter;
using orvane::test::Held;

// A tab's groups whose controls live in a toolbar.
struct GroupsOnBar {
    Held<CUTKToolBar> bar{new CUTKToolBar()};
    Held<CUTKRibbonTab> tab{new CUTKRibbonTab()};
    Held<CUTKRibbonGroups> groups{new CUTKRibbonGroups()};

    GroupsOnBar()
    {
        tab->SetParent(bar.get());
        groups->SetTab(tab.get());
    }
    // The tab stands in a ribbon: its groups ask that ribbon, the bar still holds the controls.
    explicit GroupsOnBar(IUTKRibbonGroupsSite* ribbon)
    {
        tab->SetParent(bar.get());
        tab->SetRibbonBar(ribbon);
        groups->SetTab(tab.get());
    }
    ~GroupsOnBar() { groups->RemoveAll(); }

    CUTKControls* Controls() const { return bar->GetControls(); }

    // Each group's controls sit right before its option button, in the group's order, and
    // every control of the bar belongs to exactly one group.
    ::testing::AssertionResult Consistent() const
    {
        int expected = 0;
        for (int g = 0; g < groups->GetCount(); ++g) {
            CUTKRibbonGroup* group = groups->GetAt(g);
            if (group->GetIndex() != g) {
                return ::testing::AssertionFailure() << "group " << g << " has index "
                                                     << group->GetIndex();
            }
            const int option = group->GetOptionButton()->GetIndex();
            for (int k = 0; k < group->GetCount(); ++k) {
                CUTKControl* control = group->GetAt(k);
                if (Controls()->GetAt(option - group->GetCount() + k) != control ||
                    CUTKRibbonGroup::FromControl(control) != group ||
                    group->IndexOf(control) != k) {
                    return ::testing::AssertionFailure() << "group " << g << " control " << k;
                }
            }
            if (CUTKRibbonGroup::FromControl(group->GetPopupButton()) != group) {
                return ::testing::AssertionFailure() << "popup of group " << g;
            }
            expected += group->GetCount() + 2;
        }
        if (Controls()->GetCount() != expected) {
            return ::testing::AssertionFailure()
                   << "bar holds " << Controls()->GetCount() << ", groups " << expected;
        }
        return ::testing::AssertionSuccess();
    }

    // Ids of a group's controls as text ("101 102").
    static std::string Ids(const CUTKRibbonGroup* group)
    {
        std::string ids;
        for (int k = 0; k < group->GetCount(); ++k) {
            ids += (k ? " " : "") + std::to_string(group->GetAt(k)->GetID());
        }
        return ids;
    }
};

void Fill(GroupsOnBar& bars)
{
    // Captions wider than the group's own, so that the groups can collapse.
    CUTKRibbonGroup* a = bars.groups->Add(L"Clipboard", 100);
    a->Add(utkControlButton, 101)->SetCaption(L"Paste Special");
    a->Add(utkControlButton, 102)->SetCaption(L"Format Painter");
    CUTKRibbonGroup* b = bars.groups->Add(L"Font", 200);
    b->Add(utkControlButton, 201)->SetCaption(L"Bold Text");
    b->Add(utkControlCheckBox, 202)->SetCaption(L"Italic Text");
    b->ShowOptionButton(TRUE);
}

TEST(RibbonGroup, ControlsKeepTheirPlacesThroughInsertsAndRemovals)
{
    GroupsOnBar bars;
    Fill(bars);
    ASSERT_TRUE(bars.Consistent());
    CUTKRibbonGroup* a = bars.groups->GetAt(0);
    CUTKRibbonGroup* b = bars.groups->GetAt(1);

    EXPECT_NE(a->InsertClone(a->GetAt(0), 1), nullptr);
    EXPECT_EQ(GroupsOnBar::Ids(a), "101 101 102");
    ASSERT_TRUE(bars.Consistent());
    EXPECT_NE(b->InsertClone(a->GetAt(2), 99), nullptr);   // past the end: appended
    EXPECT_EQ(GroupsOnBar::Ids(b), "201 202 102");
    ASSERT_TRUE(bars.Consistent());
    EXPECT_EQ(b->IndexOf(a->GetAt(0)), -1);

    CUTKControl* gone = a->GetAt(0);
    gone->InternalAddRef();   // the test's reference, to look at it after the removal
    a->RemoveAt(0);
    EXPECT_EQ(gone->GetControls(), nullptr);
    EXPECT_EQ(CUTKRibbonGroup::FromControl(gone), nullptr);
    EXPECT_EQ(gone->m_dwRef, 1);   // the group's and the bar's references are both gone
    gone->InternalRelease();
    b->Remove(b->GetAt(1));
    EXPECT_EQ(GroupsOnBar::Ids(a), "101 102");
    EXPECT_EQ(GroupsOnBar::Ids(b), "201 102");
    ASSERT_TRUE(bars.Consistent());

    bars.groups->RemoveAt(0);
    EXPECT_EQ(bars.groups->GetAt(0), b);
    ASSERT_TRUE(bars.Consistent());
    bars.groups->RemoveAll();
    EXPECT_EQ(bars.Controls()->GetCount(), 0);
}

// One layout pass of one group at full size or collapsed.
void LayOut(CUTKRibbonGroup* group, bool collapse)
{
    CClientDC dc(nullptr);
    group->BeginLayout(&dc);
    group->CalcWidth(&dc);
    if (collapse) {
        EXPECT_TRUE(group->ReduceSize(3, 100));
    }
    group->Reposition(group->CalcWidth(&dc), 10, 5);
    group->EndLayout();
}

struct ButtonsCase {
    const char* name;
    BOOL showOption;
    bool collapse;
    BOOL visible;
    bool optionShown;
    bool popupShown;
    bool controlsShown;
};

const ButtonsCase kButtonsCases[] = {
    {"full size, no option button", FALSE, false, TRUE, false, false, true},
    {"full size with the option button", TRUE, false, TRUE, true, false, true},
    {"collapsed: only the popup button", TRUE, true, TRUE, false, true, false},
    {"collapsed and hidden: not even the popup button", TRUE, true, FALSE, false, false, false},
};

TEST(RibbonGroup, TheLayoutShowsTheOptionButtonOrThePopupButton)
{
    for (const ButtonsCase& c : kButtonsCases) {
        SCOPED_TRACE(c.name);
        GroupsOnBar bars;
        Fill(bars);
        CUTKRibbonGroup* group = bars.groups->GetAt(1);
        // No caption text: the group is as wide as its controls whatever the fonts.
        group->SetCaption(L"");
        group->ShowOptionButton(c.showOption);
        LayOut(group, c.collapse);
        group->SetVisible(c.visible);
        EXPECT_EQ(group->IsCollapsed() != FALSE, c.collapse);
        EXPECT_EQ(group->IsOptionButtonVisible() != FALSE, c.optionShown);
        EXPECT_EQ(group->GetOptionButton()->IsVisible() != FALSE, c.optionShown);
        EXPECT_EQ(group->GetPopupButton()->IsVisible() != FALSE, c.popupShown);
        EXPECT_EQ(group->GetAt(0)->IsVisible() != FALSE, c.controlsShown);
        const CRect rc = group->GetRect();
        if (c.optionShown) {
            // In the caption's right end.
            const CRect option = group->GetOptionButton()->GetRect();
            EXPECT_TRUE(group->GetCaptionRect().PtInRect(option.CenterPoint()));
            EXPECT_EQ(option.right, rc.right - 3);
        }
        if (c.popupShown) {
            EXPECT_EQ(group->GetPopupButton()->GetRect(), rc);
        }
        EXPECT_EQ(rc.left, 10);
        EXPECT_EQ(rc.top, 5);
    }
}

TEST(RibbonGroup, ASingleControlNeverCollapses)
{
    GroupsOnBar bars;
    CUTKRibbonGroup* group = bars.groups->Add(L"One", 300);
    group->Add(utkControlButton, 301);
    CClientDC dc(nullptr);
    group->BeginLayout(&dc);
    group->CalcWidth(&dc);
    for (int level = 0; level <= 3; ++level) {
        group->ReduceSize(level, 1000);
    }
    group->EndLayout();
    EXPECT_FALSE(group->IsCollapsed());
}

// An edit and a combo box stacked in one column show their fields side by side: both take the
// column's widest label; without aligning each keeps the label it measured.
TEST(RibbonGroup, StackedFieldsTakeTheWidestLabelOfTheirColumn)
{
    GroupsOnBar bars;
    CUTKRibbonGroup* group = bars.groups->Add(L"Size", 400);
    auto* edit = static_cast<CUTKControlEdit*>(group->Add(utkControlEdit, 401));
    auto* combo = static_cast<CUTKControlComboBox*>(group->Add(utkControlComboBox, 402));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(combo, nullptr);
    edit->SetCaption(L"A much longer label");
    combo->SetCaption(L"W");
    for (CUTKControl* field : {static_cast<CUTKControl*>(edit), static_cast<CUTKControl*>(combo)}) {
        field->SetStyle(utkButtonCaption);
        field->SetWidth(160);
    }
    CClientDC dc(nullptr);
    edit->GetSize(&dc);
    combo->GetSize(&dc);
    const int editLabel = edit->GetLabelWidth();
    const int comboLabel = combo->GetLabelWidth();
    ASSERT_GT(comboLabel, 0);
    ASSERT_GT(editLabel, comboLabel);

    const CRect margins(4, 3, 8, 3);
    bars.groups->CalcLayout(&dc, 1000, margins);
    ASSERT_EQ(edit->GetRect().left, combo->GetRect().left);
    ASSERT_EQ(edit->GetRect().right, combo->GetRect().right);
    ASSERT_LT(edit->GetRect().top, combo->GetRect().top);
    EXPECT_EQ(edit->GetLabelWidth(), editLabel);
    EXPECT_EQ(combo->GetLabelWidth(), editLabel);

    group->SetAlignLabels(FALSE);
    bars.groups->CalcLayout(&dc, 1000, margins);
    EXPECT_EQ(edit->GetLabelWidth(), editLabel);
    EXPECT_EQ(combo->GetLabelWidth(), comboLabel);
}

TEST(RibbonGroup, GroupsLaySideBySideAndTheLastOneCollapsesFirst)
{
    GroupsOnBar bars;
    Fill(bars);
    CUTKRibbonGroup* a = bars.groups->GetAt(0);
    CUTKRibbonGroup* b = bars.groups->GetAt(1);
    // Margins as the ribbon gives them: the first group's left and top, then right and bottom.
    const CRect margins(4, 3, 8, 3);
    CClientDC dc(nullptr);
    const auto layOut = [&](int width) {
        bars.groups->CalcLayout(&dc, width, margins);
        EXPECT_EQ(a->GetRect().left, 4) << width;
        EXPECT_EQ(a->GetRect().top, 3) << width;
        EXPECT_EQ(b->GetRect().left, a->GetRect().right + 2) << width;   // group spacing
    };
    layOut(1000);
    EXPECT_FALSE(a->IsCollapsed());
    EXPECT_FALSE(b->IsCollapsed());
    // One pixel short of both at full size: only two-control columns are left, so the last
    // group collapses first.
    const int full = a->GetRect().Width() - 5 + 7 + b->GetRect().Width() - 5;
    layOut(full + 4 + 8 - 1);
    EXPECT_TRUE(b->IsCollapsed());
    EXPECT_TRUE(b->GetPopupButton()->IsVisible());
    EXPECT_FALSE(b->GetAt(0)->IsVisible());
    layOut(20);
    EXPECT_TRUE(a->IsCollapsed());
    EXPECT_TRUE(b->IsCollapsed());
    layOut(1000);
    EXPECT_FALSE(a->IsCollapsed());
    EXPECT_FALSE(b->IsCollapsed());
    EXPECT_TRUE(b->GetAt(0)->IsVisible());
    EXPECT_FALSE(b->GetPopupButton()->IsVisible());
}

// A ribbon of the test's heights and metrics, all unlike the plain bar's defaults (a caption of
// 17, spacing 2, a full height of 3 * 22 + 17 + 10).
struct GroupsOnFakeRibbon : FakeRibbon {
    GroupsOnBar bars{&site};

    GroupsOnFakeRibbon()
    {
        painter.captionHeight = 30;
        painter.editHeight = 26;
        painter.groupSpacing = 9;
        site.groupsFullHeight = 120;
        Fill(bars);
    }
};

TEST(RibbonGroupOnASite, GroupsLayOutToTheRibbonsHeightsAndItsPaintersMetrics)
{
    GroupsOnFakeRibbon ribbon;
    CUTKRibbonGroup* a = ribbon.bars.groups->GetAt(0);
    CUTKRibbonGroup* b = ribbon.bars.groups->GetAt(1);
    ASSERT_EQ(a->GetRibbonBar(), &ribbon.site);
    CClientDC dc(nullptr);
    ribbon.bars.groups->CalcLayout(&dc, 1000, CRect(4, 3, 8, 3));

    const CRect ra = a->GetRect();
    const CRect rb = b->GetRect();
    EXPECT_EQ(ra.TopLeft(), CPoint(4, 3));
    EXPECT_EQ(ra.Height(), 120 - 7);  // the ribbon's groups height less the frame
    EXPECT_EQ(rb.top, 3);
    EXPECT_EQ(rb.Height(), 120 - 7);
    EXPECT_EQ(rb.left, ra.right + 9);  // the painter's spacing
    // The caption band is the painter's height, and the option button sits in its right end.
    EXPECT_EQ(b->GetCaptionRect(), CRect(rb.left, rb.bottom - 30, rb.right, rb.bottom));
    EXPECT_EQ(b->GetOptionButton()->GetRect(),
              CRect(rb.right - 31, rb.bottom - 30, rb.right - 3, rb.bottom - 3));
    // The controls' row ends where the caption begins.
    for (int k = 0; k < b->GetCount(); ++k) {
        const CRect row = b->GetAt(k)->GetRowRect();
        EXPECT_EQ(row.top, 3) << k;
        EXPECT_EQ(row.bottom, 3 + 120 - 7 - 30) << k;
        EXPECT_LE(b->GetAt(k)->GetRect().bottom, row.bottom) << k;
    }
}

TEST(RibbonGroupOnASite, AGroupThatExpandsAgainAsksTheRibbonForCommandStates)
{
    GroupsOnFakeRibbon ribbon;
    CUTKRibbonGroup* b = ribbon.bars.groups->GetAt(1);
    CClientDC dc(nullptr);
    ribbon.bars.groups->CalcLayout(&dc, 20, CRect(4, 3, 8, 3));
    ASSERT_TRUE(b->IsCollapsed());
    EXPECT_FALSE(ribbon.site.commandUINeeded);  // collapsing shows no control again

    ribbon.bars.groups->CalcLayout(&dc, 1000, CRect(4, 3, 8, 3));
    ASSERT_FALSE(b->IsCollapsed());
    EXPECT_TRUE(ribbon.site.commandUINeeded);
}

// Squeezed, a group drops the captions of whole columns of small buttons, a column being as
// many buttons as the ribbon's button height fits in the groups row (the ribbon's, not the
// height of the bar its controls stand in); where no column is that full it collapses.
TEST(RibbonGroupOnASite, AGroupDropsCaptionsByColumnsOfTheRibbonsButtonHeight)
{
    struct Case {
        int buttonHeight;  // the ribbon's; 0 leaves the bar's (22: four to a column)
        bool collapsed;
        int withoutCaption;  // buttons shown as icons only
    };
    // A groups row of 120 with a caption of 30 leaves 88 for a column: 88 / height buttons.
    for (const Case c : {Case{0, true, 0}, Case{22, true, 0}, Case{29, false, 5},
                         Case{44, false, 2}}) {
        FakeRibbon ribbon;
        ribbon.painter.captionHeight = 30;
        ribbon.site.groupsFullHeight = 120;
        if (c.buttonHeight > 0) {
            ribbon.site.buttonSize = CSize(23, c.buttonHeight);
        }
        GroupsOnBar bars{&ribbon.site};
        CUTKRibbonGroup* group = bars.groups->Add(L"Edit", 100);
        for (int k = 0; k < 5; ++k) {
            group->Add(utkControlButton, 101 + k)->SetCaption(L"Button text");
        }
        CClientDC dc(nullptr);
        // Wide, all five keep their captions, in columns of three (the row's own height).
        bars.groups->CalcLayout(&dc, 1000, CRect(4, 3, 8, 3));
        ASSERT_FALSE(group->IsCollapsed()) << c.buttonHeight;
        ASSERT_EQ(group->GetAt(3)->GetReducedStyle(), utkButtonIconAndCaption) << c.buttonHeight;

        bars.groups->CalcLayout(&dc, 120, CRect(4, 3, 8, 3));
        EXPECT_EQ(group->IsCollapsed() != FALSE, c.collapsed) << c.buttonHeight;
        int withoutCaption = 0;
        for (int k = 0; k < group->GetCount(); ++k) {
            withoutCaption += group->GetAt(k)->GetReducedStyle() == utkButtonIcon ? 1 : 0;
        }
        EXPECT_EQ(withoutCaption, c.withoutCaption) << c.buttonHeight;
        if (!c.collapsed) {
            // The group fits the width it was given.
            EXPECT_LE(group->GetRect().right, 120 - 8) << c.buttonHeight;
        }
    }
}

// The ribbon's overflow popup and a collapsed group's popup measure their buttons as the ribbon
// does, whatever bar they would otherwise take their sizes from.
TEST(RibbonGroupOnASite, TheRibbonsPopupsMeasureTheirButtonsWithTheRibbonsSizes)
{
    for (const int size : {0, 30, 40}) {
        FakeRibbon ribbon;
        ribbon.painter.captionHeight = 30;
        ribbon.site.groupsFullHeight = 120;
        if (size > 0) {
            ribbon.site.buttonSize = CSize(size, size);
            ribbon.site.iconSize = CSize(size - 8, size - 8);
        }
        const CSize expected = ribbon.site.GetButtonSize();
        CClientDC dc(nullptr);

        const CUTKRef<CUTKRibbonBarMorePopupToolBar> more =
            UTKAdoptRef(new CUTKRibbonBarMorePopupToolBar(&ribbon.site));
        more->SetPaintManager(ribbon.theme.Get());
        CUTKControl* icon = more->GetControls()->Add(utkControlButton, 7);
        icon->SetStyle(utkButtonIcon);
        EXPECT_EQ(icon->GetSize(&dc), expected) << size;

        GroupsOnBar bars{&ribbon.site};
        CUTKRibbonGroup* group = bars.groups->Add(L"Edit", 100);
        group->Add(utkControlButton, 101)->SetStyle(utkButtonIcon);
        const CUTKRef<CUTKRibbonGroupPopupToolBar> popup =
            UTKAdoptRef(new CUTKRibbonGroupPopupToolBar(group));
        popup->SetPaintManager(ribbon.theme.Get());
        CUTKControl* copy = popup->GetGroup()->GetAt(0);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetSize(&dc), expected) << size;
    }
}

TEST(RibbonGroupOnASite, AGroupDrawsItsFaceThroughTheRibbonsPainterOverItsOwnRectangle)
{
    GroupsOnFakeRibbon ribbon;
    CUTKRibbonGroup* a = ribbon.bars.groups->GetAt(0);
    CClientDC dc(nullptr);
    ribbon.bars.groups->CalcLayout(&dc, 1000, CRect(4, 3, 8, 3));
    const CRect ra = a->GetRect();

    const COLORREF paper = RGB(0xFF, 0xFF, 0xFF);
    DrawCanvas canvas(ra.right + 20, ra.bottom + 20, paper);
    a->Draw(canvas.dc(), CRect(0, 0, canvas.Width(), canvas.Height()));
    // Inside the group, in the caption band left of the option button: the painter's face.
    const CPoint inCaption(ra.left + 2, ra.bottom - 2);
    EXPECT_EQ(canvas.At(inCaption.x, inCaption.y), FakeRibbonPartPainter::kGroupColour);
    // Outside the group nothing was drawn.
    EXPECT_EQ(canvas.At(ra.right + 5, ra.top + 5), paper);
    EXPECT_EQ(canvas.At(ra.left + 2, ra.bottom + 5), paper);
}

TEST(RibbonGroup, ACopyLandsInAnotherBarWithItsOwnControls)
{
    GroupsOnBar from;
    Fill(from);
    GroupsOnBar to;
    to.groups->Copy(from.groups.get());
    ASSERT_EQ(to.groups->GetCount(), 2);
    ASSERT_TRUE(to.Consistent());
    for (int g = 0; g < 2; ++g) {
        CUTKRibbonGroup* source = from.groups->GetAt(g);
        CUTKRibbonGroup* copy = to.groups->GetAt(g);
        EXPECT_EQ(GroupsOnBar::Ids(copy), GroupsOnBar::Ids(source));
        EXPECT_EQ(copy->GetCaption(), source->GetCaption());
        EXPECT_EQ(copy->GetID(), source->GetID());
        EXPECT_EQ(copy->IsShowOptionButton(), source->IsShowOptionButton());
        EXPECT_NE(copy->GetAt(0), source->GetAt(0));
        EXPECT_EQ(CUTKCommandBar::FromSite(copy->GetAt(0)->GetParentSite()), to.bar.get());
        EXPECT_EQ(copy->GetOptionButton()->GetID(), source->GetID());
        EXPECT_EQ(copy->GetPopupButton()->GetCaption(), source->GetCaption());
    }
    EXPECT_TRUE(from.Consistent());
}

std::string Describe(const CUTKRibbonGroups* groups)
{
    std::string text;
    for (int g = 0; g < groups->GetCount(); ++g) {
        const CUTKRibbonGroup* group = groups->GetAt(g);
        const CString caption = group->GetCaption();
        text += "[" + orvane::test::Narrow(std::wstring(caption.GetString())) + " " +
                std::to_string(group->GetID()) + (group->IsShowOptionButton() ? " option" : "") +
                (group->IsGroupVisibleFlag() ? "" : " hidden") + ": " + GroupsOnBar::Ids(group) +
                "]";
    }
    return text;
}

TEST(RibbonGroup, SavedGroupsComeBackWholeAndASecondSaveIsTheSame)
{
    GroupsOnBar from;
    Fill(from);
    from.groups->GetAt(0)->SetVisible(FALSE);
    from.groups->GetAt(1)->SetControlsGrouping(TRUE);
    const auto bytes = orvane::test::StoreArchiveBytes(from.groups.get(), 36);
    const std::wstring xml = orvane::test::StoreXml(from.groups.get());

    GroupsOnBar archived;
    ASSERT_TRUE(orvane::test::LoadArchiveBytes(bytes, archived.groups.get(), 36));
    EXPECT_EQ(Describe(archived.groups.get()), Describe(from.groups.get()));
    EXPECT_TRUE(archived.groups->GetAt(1)->IsControlsGrouping());
    EXPECT_TRUE(archived.Consistent());
    EXPECT_EQ(orvane::test::StoreArchiveBytes(archived.groups.get(), 36), bytes);

    GroupsOnBar fromXml;
    ASSERT_TRUE(orvane::test::LoadXml(xml, fromXml.groups.get()));
    EXPECT_EQ(Describe(fromXml.groups.get()), Describe(from.groups.get()));
    EXPECT_TRUE(fromXml.Consistent());
    EXPECT_EQ(orvane::test::StoreXml(fromXml.groups.get()), xml);
}

TEST(RibbonGroup, AControlOfAForeignClassRefusesTheLoadAndLeavesNothingInTheBar)
{
    GroupsOnBar from;
    Fill(from);
    std::wstring xml = orvane::test::StoreXml(from.groups.get());
    const size_t at = xml.find(L"CUTKControlCheckBox");
    ASSERT_NE(at, std::wstring::npos) << orvane::test::Narrow(xml);
    xml.replace(at, wcslen(L"CUTKControlCheckBox"), L"CUTKRibbonGroups");

    GroupsOnBar to;
    bool refused = false;
    try {
        (void)orvane::test::LoadXml(xml, to.groups.get());
    } catch (CArchiveException* e) {
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    // The first group loaded whole; the refused one took its buttons and controls back out.
    EXPECT_EQ(Describe(to.groups.get()), "[Clipboard 100: 101 102]");
    EXPECT_TRUE(to.Consistent());
}

}  // namespace
