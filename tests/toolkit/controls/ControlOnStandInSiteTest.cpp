// Controls held by stand-in sites (ControlSiteDoubles.h), with no command bar linked: what a
// control asks its bar, the manager, the thread's input and the bars' services when it is
// selected, hovered, renamed, added and executed.
#include "tests/toolkit/controls/ControlSiteDoubles.h"
#include "tests/toolkit/controls/ControlTestSite.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvane::test::ControlTestSite;
using orvane::test::FakeBarsSite;
using orvane::test::FakeControlServices;
using orvane::test::FakeControlSite;
using orvane::test::Joined;

// ---- selection and hover ----

struct SelectCase {
    const char* name;
    int popuped;  // the bar's open popup, -1 for none
    int select;
    // The calls the bar is expected to log, in order and joined by commas, so a missing, extra or
    // swapped call fails the comparison.
    const char* calls;
};

// The control has index 0, so an open popup of 2 belongs to another control and one of 0 is its
// own. The other popup has to be closed before the selection is announced, which is why SetPopuped
// comes first in the log.
TEST(ControlOnStandInSite, SelectionClosesAnotherControlsPopupOnlyFromTheKeyboard)
{
    const SelectCase cases[] = {
        {"keyboard, another popup open", 2, utkSelectedKeyboard,
         "SetPopuped -1, Selected 0, Redraw"},
        {"keyboard alt, another popup open", 2, utkSelectedKeyboardAlt,
         "SetPopuped -1, Selected 0, Redraw"},
        {"keyboard, its own popup open", 0, utkSelectedKeyboard, "Selected 0, Redraw"},
        {"keyboard, no popup open", -1, utkSelectedKeyboard, "Selected 0, Redraw"},
        {"mouse, another popup open", 2, utkSelectedMouse, "Selected 0, Redraw"},
    };
    for (const SelectCase& c : cases) {
        FakeControlSite bar;
        CUTKControl* control = bar.Controls()->Add(utkControlButton, 10);
        ASSERT_NE(nullptr, control);
        // The expected logs say "Selected 0" and the table counts 0 as the control's own popup, so
        // the rows mean nothing if the index differs.
        ASSERT_EQ(0, control->GetIndex());
        bar.popupedIndex = c.popuped;
        // Drops what Add made the bar log, so the comparison sees only the selection.
        bar.calls.clear();
        EXPECT_TRUE(control->SetSelected(c.select)) << c.name;
        EXPECT_EQ(std::string(c.calls), Joined(bar.calls)) << c.name;
        EXPECT_EQ(c.select, control->GetSelected()) << c.name;
        bar.calls.clear();
        EXPECT_FALSE(control->SetSelected(c.select)) << c.name << ": no change, nothing asked";
        EXPECT_EQ("", Joined(bar.calls)) << c.name;
        EXPECT_TRUE(control->SetSelected(utkSelectedNone)) << c.name;
        EXPECT_EQ("Unselected 0, Redraw animate", Joined(bar.calls)) << c.name;
    }
}

// SetSelected still returns true and tells the bar in both steps; only the redraw depends on the
// input. Going from mouse to keyboard counts as a change although the control is selected already.
TEST(ControlOnStandInSite, ADisabledControlSelectedByTheMouseIsNotRedrawn)
{
    FakeControlSite bar;
    CUTKControl* control = bar.Controls()->Add(utkControlButton, 10);
    ASSERT_NE(nullptr, control);
    control->SetEnabled(FALSE);
    bar.calls.clear();
    EXPECT_TRUE(control->SetSelected(utkSelectedMouse));
    EXPECT_EQ("Selected 0", Joined(bar.calls));
    bar.calls.clear();
    EXPECT_TRUE(control->SetSelected(utkSelectedKeyboard));
    EXPECT_EQ("Selected 0, Redraw", Joined(bar.calls)) << "the keyboard's selection is shown";
}

struct HoverCase {
    const char* name;
    int barType;
    // Together with the bar type this tells a submenu (utkBarFloating) from a context popup
    // (utkBarPopup).
    int position;
    int popuped;
    const char* calls;
};

// The bar is told to close its popup even when none is open. Tracking is set again only if three
// things hold: the bar is a popup, it is not placed as a context popup, and a popup was open. Each
// of the last three rows breaks one of them.
TEST(ControlOnStandInSite, HoverClosesTheOpenPopupAndKeepsASubmenuTracking)
{
    const HoverCase cases[] = {
        {"submenu with a popup open", utkBarTypePopup, utkBarFloating, 1,
         "SetPopuped -1, SetTrackingMode 1 0"},
        {"context popup with a popup open", utkBarTypePopup, utkBarPopup, 1, "SetPopuped -1"},
        {"submenu with none open", utkBarTypePopup, utkBarFloating, -1, "SetPopuped -1"},
        {"toolbar with a popup open", utkBarTypeNormal, utkBarTop, 1, "SetPopuped -1"},
    };
    for (const HoverCase& c : cases) {
        FakeControlSite bar;
        bar.type = c.barType;
        bar.position = c.position;
        bar.popupedIndex = c.popuped;
        CUTKControl* control = bar.Controls()->Add(utkControlButton, 10);
        ASSERT_NE(nullptr, control);
        bar.calls.clear();
        control->OnMouseHover();
        EXPECT_EQ(std::string(c.calls), Joined(bar.calls)) << c.name;
    }
}

// ---- what the control reads of its bar ----

TEST(ControlOnStandInSite, CaptionChangesAskTheBarForARelayout)
{
    FakeControlSite bar;
    CUTKControl* control = bar.Controls()->Add(utkControlButton, 0);
    ASSERT_NE(nullptr, control);
    bar.calls.clear();
    control->SetCaption(L"New");
    EXPECT_EQ("SetPending 1", Joined(bar.calls));
    bar.calls.clear();
    control->SetCaption(L"New");
    EXPECT_EQ("", Joined(bar.calls)) << "the same caption";
    // The text before the tab is unchanged, so this shows that the whole string is compared and
    // not just the part before the shortcut.
    control->SetCaption(L"New\tF2");
    EXPECT_EQ("SetPending 1", Joined(bar.calls)) << "only the shortcut changed";
}

// The control's own style comes before the bar's default. Changing only bar.type then turns the
// caption on with the icon style still set, so the control has to ask the bar at each call and
// must not store the answer.
TEST(ControlOnStandInSite, StyleAndCaptionFollowTheBar)
{
    FakeControlSite bar;
    bar.defaultButtonStyle = utkButtonCaption;
    CUTKControl* control = bar.Controls()->Add(utkControlButton, 0);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(utkButtonCaption, control->GetStyle()) << "the bar's default";
    control->SetStyle(utkButtonIcon);
    EXPECT_EQ(utkButtonIcon, control->GetStyle()) << "its own before the bar's";
    EXPECT_FALSE(control->IsCaptionVisible()) << "no caption on a toolbar";
    bar.type = utkBarTypePopup;
    EXPECT_TRUE(control->IsCaptionVisible()) << "a menu shows every caption";
    EXPECT_EQ(CSize(23, 22), control->GetButtonSize());
}

// ---- the manager's actions ----

TEST(ControlOnStandInSite, AddedControlsShareTheManagersActions)
{
    // Declared before the bar and so destroyed after it, which keeps the shared actions' manager
    // alive as long as the bar that points to it.
    FakeBarsSite manager;
    FakeControlSite bar;
    // Has to be set before the first Add, because that is when a control gets its action from the
    // manager.
    bar.barsSite = &manager;
    CUTKControl* first = bar.Controls()->Add(utkControlButton, 500);
    CUTKControl* second = bar.Controls()->Add(utkControlButton, 500);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, first->GetAction());
    EXPECT_EQ(500, first->GetAction()->GetID());
    EXPECT_EQ(first->GetAction(), second->GetAction()) << "found, not made again";
    // Two controls with the same id log a single creation: the second Add finds the action made by
    // the first.
    EXPECT_EQ("CreateAction 500", Joined(manager.calls));

    // Disabling the action through one control shows on the other, since neither keeps a state of
    // its own that would hide it.
    first->GetAction()->SetEnabled(FALSE);
    EXPECT_FALSE(second->GetEnabled());
    manager.customizeMode = TRUE;
    // The action was set to disabled just above, so the customise mode overrides the stored state
    // when it is read.
    EXPECT_TRUE(first->GetAction()->GetEnabled()) << "every action is enabled to customise";

    manager.actionsEnabled = FALSE;
    manager.calls.clear();
    CUTKControl* plain = bar.Controls()->Add(utkControlButton, 600);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->GetAction()) << "actions off: the id only";
    EXPECT_EQ(600, plain->GetID());
    EXPECT_EQ("", Joined(manager.calls));
}

// ---- execution: the bar, the manager, the thread's input and the owner window ----

struct ExecuteCase {
    const char* name;
    bool returnCommand;  // the root bar runs a menu loop that waits for the chosen command
    BOOL closeOnExecute;
    bool manager;
    const char* barCalls;
    const char* managerCalls;
    const char* inputCalls;
    // Whether the command reaches the owner window. It is false for the menu loop, which gets the
    // id through returnCmd instead.
    bool commandSent;
};

// A menu loop receives 700 through the pointer and nothing is sent, while a toolbar leaves the
// pointer alone and sends 700 to its owner. Popups are closed by one party only: by the bar itself
// if it closes on execute, otherwise by the manager, and without a manager through SendTrackLost
// to the thread's input. The used commands are recorded in every row that has a manager.
TEST(ControlOnStandInSite, ExecuteClosesThePopupsMarksTheCommandUsedAndSendsIt)
{
    const ExecuteCase cases[] = {
        {"menu loop closing on execute", true, TRUE, true, "SetTrackingMode 0 1", "", "",
         false},
        {"menu loop, the manager closes", true, FALSE, true, "", "ClosePopups", "", false},
        {"toolbar with a manager", false, FALSE, true, "UpdatePending, Redraw animate",
         "ClosePopups", "TakeKeyInHand", true},
        {"toolbar without a manager", false, FALSE, false, "UpdatePending, Redraw animate", "",
         "SendTrackLost, TakeKeyInHand", true},
    };
    for (const ExecuteCase& c : cases) {
        FakeControlServices services;
        ControlTestSite owner;
        FakeBarsSite manager;
        FakeControlSite bar;
        UINT chosen = 0;
        // A null pointer tells the control that no menu loop is waiting for the id.
        bar.returnCmd = c.returnCommand ? &chosen : nullptr;
        bar.closeOnExecute = c.closeOnExecute;
        bar.barsSite = c.manager ? &manager : nullptr;
        bar.ownerSite = owner.Wnd();
        // Keeps the two Adds from logging CreateAction. The manager's log is not cleared before
        // OnExecute, so such entries would break the comparison.
        manager.actionsEnabled = FALSE;
        CUTKControl* opener = bar.Controls()->Add(utkControlPopup, 800);
        CUTKControl* control = bar.Controls()->Add(utkControlButton, 700);
        ASSERT_NE(nullptr, opener);
        ASSERT_NE(nullptr, control);
        // Makes the bar look as if this popup control had opened it, which is where the 800 in the
        // used commands comes from.
        bar.controlPopup = opener;
        bar.calls.clear();

        control->OnExecute();
        EXPECT_EQ(std::string(c.barCalls), Joined(bar.calls)) << c.name;
        EXPECT_EQ(std::string(c.managerCalls), Joined(manager.calls)) << c.name;
        EXPECT_EQ(std::string(c.inputCalls), Joined(services.input.calls)) << c.name;
        if (c.manager) {
            EXPECT_EQ((std::vector<UINT>{700, 800}), manager.usedCommands)
                << c.name << ": the command and the popup that opened its bar";
        }
        EXPECT_EQ(c.returnCommand ? 700u : 0u, chosen) << c.name;
        EXPECT_EQ(c.commandSent ? std::vector<WPARAM>{700} : std::vector<WPARAM>{},
                  owner.commands)
            << c.name;
        // The opener belongs to this same bar, so the pointer is dropped before the bar and its
        // controls go away at the end of the round.
        bar.controlPopup = nullptr;
    }
}

// ---- the bars' services ----

TEST(ControlOnStandInSite, APopupControlsBarIsNumberedIntoTheSavedListByTheServices)
{
    FakeControlServices services;
    FakeControlSite bar;
    FakeControlSite popupBar;
    bar.type = utkBarTypeMenuBar;
    popupBar.type = utkBarTypePopup;
    // Add returns the base type, so the cast also checks that utkControlPopup produced a popup
    // control.
    auto* popup = dynamic_cast<CUTKControlPopup*>(bar.Controls()->Add(utkControlPopup, 900));
    ASSERT_NE(nullptr, popup);
    popup->SetCommandBar(&popupBar);
    EXPECT_EQ(&popupBar, popup->GetCommandBarSite());
    // Passed by reference as a running counter: the services give the popup's bar number 7 and
    // leave 8 for the next one.
    DWORD nextId = 7;
    popup->GenerateCommandBarList(nextId, nullptr, nullptr);
    EXPECT_EQ(8u, nextId) << "numbered by the services";
    EXPECT_EQ("GenerateBarList 7", Joined(services.calls));
    // Also needed for the end of the test: popupBar is destroyed before bar, and the popup control
    // would otherwise still point to it.
    popup->SetCommandBar(nullptr);
    services.calls.clear();
    popup->GenerateCommandBarList(nextId, nullptr, nullptr);
    EXPECT_EQ("", Joined(services.calls)) << "without a bar there is nothing to number";
}

}  // namespace
