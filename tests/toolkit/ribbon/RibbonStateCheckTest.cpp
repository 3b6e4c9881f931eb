// The check of loaded ribbon state without windows, as a table: tabs none of which has a group,
// control types past the toolkit's or not their class's, widths, heights, icons and press
// repeats no group lays out, commands the ribbon has not got or has as another class, tab and
// group ids a command cannot carry, button styles and hide flags the toolkit has not got (and
// those no ribbon gives a group's control), button and icon sizes no ribbon lays out, the
// application button on another command or hidden, tabs, groups, quick-access entries and a
// group's controls twice, every tab hidden, a tab without a caption and no group that shows a
// control; the first fault in the order tabs, groups, the bar's sizes, controls, the
// application button, entries twice, what shows, and each fault in words with its number.
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Two tabs of one group each (the second tab's controls hidden by the layout: not selected, no
// room), a button, a combo box and a check box of known commands, the system button (no
// command) and a group's popup button (its group's id); the button and the check box are in the
// quick access toolbar too, the button and the check box in the first group, the combo box
// twice in the second; the second tab is a context's. The combo box was given a width, nothing
// else a size of its own. The running ribbon's own record is the same.
RibbonStateRecord Good()
{
    RibbonStateRecord record;
    record.carriesTabs = true;
    record.controls = {{1, 1001, true, "CUTKControlButton", 1, 0},
                       {9, 1003, true, "CUTKControlCheckBox", 9, 0},
                       {2, 3100, false, "CUTKRibbonControlSystemButton", 2, 0},
                       {3, 1000, false, "CUTKRibbonGroupControlPopup", 3, 0},
                       {5, 1102, true, "CUTKControlComboBox", 5, 110}};
    RibbonStateRecord::Group first{1000, true, {record.controls[0], record.controls[1]}, false,
                                   L"Clipboard"};
    RibbonStateRecord::Group second{2000, true, {record.controls[4], record.controls[4]}, false,
                                    L"Font"};
    second.controls[0].hideFlags = 0x80;
    second.controls[1].hideFlags = 0x82;
    record.tabs = {{100, {first}, true, L"&Home"},
                   {101, {second}, true, L"&Format", L"Picture Tools"}};
    record.quickAccess = {record.controls[0], record.controls[1]};
    record.hasSystemButton = true;
    record.systemButtonId = 3100;
    record.systemButtonMenu = true;
    return record;
}

// Sets the hide flags of a group's controls, one by one.
void SetHideFlags(RibbonStateRecord::Group& group, std::initializer_list<unsigned> flags)
{
    group.controls.resize(flags.size(), group.controls.empty() ? RibbonStateRecord::Control{}
                                                               : group.controls.front());
    size_t i = 0;
    for (const unsigned each : flags) {
        group.controls[i++].hideFlags = each;
    }
}

// 3002 is a command only an action has: any class may stand for it.
const RibbonCommandClasses kKnown = {{1001, {"CUTKControlButton"}},
                                     {1003, {"CUTKControlCheckBox"}},
                                     {1102, {"CUTKControlComboBox", "CUTKControlGallery"}},
                                     {3002, {}}};

}  // namespace

TEST(RibbonStateCheck, EachFaultIsFoundAndSaidWithItsNumber)
{
    struct Row {
        const char* what;
        void (*damage)(RibbonStateRecord&);
        RibbonStateFault fault;
        int value;
        const wchar_t* words;
        // The running ribbon's own record, where it differs from Good().
        void (*running)(RibbonStateRecord&) = nullptr;
    };
    const Row rows[] = {
        {"nothing wrong", [](RibbonStateRecord&) {}, RibbonStateFault::None, 0, L""},
        {"the least and greatest ids a command carries",
         [](RibbonStateRecord& r) {
             r.tabs[0].id = -1;
             r.tabs[1].id = 0xFFFF;
             r.tabs[0].groups = {{-1, true, {}, false, L"Least"},
                                 {0xFFFF, true, {r.controls[0]}, false, L"Greatest"}};
         },
         RibbonStateFault::None, 0, L""},
        {"a tab id past 16 bits", [](RibbonStateRecord& r) { r.tabs[1].id = 0x10000; },
         RibbonStateFault::TabIdOutOfRange, 0x10000, L"a tab's id 65536 is no id"},
        {"a tab id below -1", [](RibbonStateRecord& r) { r.tabs[0].id = -2; },
         RibbonStateFault::TabIdOutOfRange, -2, L"a tab's id -2 is no id"},
        {"a group id -7", [](RibbonStateRecord& r) { r.tabs[1].groups[0].id = -7; },
         RibbonStateFault::GroupIdOutOfRange, -7, L"a group's id -7 is no command"},
        // The ribbon keeps a tab that shows groups.
        {"no tab at all", [](RibbonStateRecord& r) { r.tabs.clear(); },
         RibbonStateFault::NoTabWithGroup, 0, L"the ribbon has no tab"},
        {"two tabs without a group",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups.clear();
             r.tabs[1].groups.clear();
         },
         RibbonStateFault::NoTabWithGroup, 2, L"none of the ribbon's 2 tabs has a group"},
        {"one tab of two with a group", [](RibbonStateRecord& r) { r.tabs[0].groups.clear(); },
         RibbonStateFault::None, 0, L""},
        // A non-customisable ribbon's state carries no tabs: the running ribbon keeps its own.
        {"no tabs carried",
         [](RibbonStateRecord& r) {
             r.carriesTabs = false;
             r.tabs.clear();
         },
         RibbonStateFault::None, 0, L""},
        {"a control of type 0", [](RibbonStateRecord& r) { r.controls[0].type = 0; },
         RibbonStateFault::UnknownControlType, 0, L"a control of type 0, which no control has"},
        {"a control of type 12, past the radio button",
         [](RibbonStateRecord& r) { r.controls[1].type = 12; },
         RibbonStateFault::UnknownControlType, 12, L"a control of type 12, which no control has"},
        {"a group's popup button of type 999",
         [](RibbonStateRecord& r) { r.controls[3].type = 999; },
         RibbonStateFault::UnknownControlType, 999, L"a control of type 999, which no control has"},
        // A control is of its class's type; one popup class is a popup, a button popup and a
        // split button popup.
        {"an edit given a combo box's type",
         [](RibbonStateRecord& r) {
             r.controls[0] = {5, 3002, true, "CUTKControlEdit", 6, 0};
         },
         RibbonStateFault::TypeOfOtherClass, 5,
         L"a CUTKControlEdit of type 5, where its class has 6"},
        {"a check box given a button's type", [](RibbonStateRecord& r) { r.controls[1].type = 1; },
         RibbonStateFault::TypeOfOtherClass, 1,
         L"a CUTKControlCheckBox of type 1, where its class has 9"},
        {"a popup button as a split button popup and as a popup",
         [](RibbonStateRecord& r) {
             r.controls[2].type = 4;
             r.controls[3].type = 2;
         },
         RibbonStateFault::None, 0, L""},
        {"a popup class given a button's type", [](RibbonStateRecord& r) { r.controls[3].type = 1; },
         RibbonStateFault::TypeOfOtherClass, 1,
         L"a CUTKRibbonGroupControlPopup of type 1, where its class has 3"},
        // A width lies between nothing (automatic) and what a group lays out beside the others
        // on a screen.
        {"widths 0 and 512",
         [](RibbonStateRecord& r) {
             r.controls[0].width = 0;
             r.controls[4].width = 512;
         },
         RibbonStateFault::None, 0, L""},
        {"a combo box 513 wide", [](RibbonStateRecord& r) { r.controls[4].width = 513; },
         RibbonStateFault::WidthOutOfRange, 513,
         L"a CUTKControlComboBox 513 pixels wide, outside 0 to 512"},
        {"a combo box as wide as a window can be",
         [](RibbonStateRecord& r) { r.controls[4].width = 32767; },
         RibbonStateFault::WidthOutOfRange, 32767,
         L"a CUTKControlComboBox 32767 pixels wide, outside 0 to 512"},
        {"a combo box -50 wide", [](RibbonStateRecord& r) { r.controls[4].width = -50; },
         RibbonStateFault::WidthOutOfRange, -50,
         L"a CUTKControlComboBox -50 pixels wide, outside 0 to 512"},
        {"a combo box 100000 wide", [](RibbonStateRecord& r) { r.controls[4].width = 100000; },
         RibbonStateFault::WidthOutOfRange, 100000,
         L"a CUTKControlComboBox 100000 pixels wide, outside 0 to 512"},
        {"a system button 32768 wide", [](RibbonStateRecord& r) { r.controls[2].width = 32768; },
         RibbonStateFault::WidthOutOfRange, 32768,
         L"a CUTKRibbonControlSystemButton 32768 pixels wide, outside 0 to 512"},
        {"a command the ribbon has not got", [](RibbonStateRecord& r) { r.controls[1].id = 4242; },
         RibbonStateFault::UnknownCommand, 4242,
         L"a control's command 4242 is none of the ribbon's"},
        // The system button and a group's own buttons take the ids they are given.
        {"a system button of any id", [](RibbonStateRecord& r) { r.controls[2].id = 4242; },
         RibbonStateFault::None, 0, L""},
        // A loaded control is of the class the ribbon built for its command.
        {"a button's command as a combo box",
         [](RibbonStateRecord& r) {
             r.controls[0] = {5, 1001, true, "CUTKControlComboBox", 5, 0};
         },
         RibbonStateFault::ClassOfOtherCommand, 1001,
         L"command 1001 as a CUTKControlComboBox, which the ribbon has as a CUTKControlButton"},
        {"a command built as a combo box and as a gallery, loaded as the gallery",
         [](RibbonStateRecord& r) {
             r.controls[4] = {10, 1102, true, "CUTKControlGallery", 10, 0};
         },
         RibbonStateFault::None, 0, L""},
        {"a command of an action alone, of any class",
         [](RibbonStateRecord& r) {
             r.controls[0] = {6, 3002, true, "CUTKControlEdit", 6, 0};
         },
         RibbonStateFault::None, 0, L""},
        // A button style and hide flags the toolkit has.
        {"styles automatic to caption and description, flags of every reason",
         [](RibbonStateRecord& r) {
             r.controls[0].style = 0;
             r.controls[1].style = 5;
             r.controls[1].hideFlags = 0xBF;
         },
         RibbonStateFault::None, 0, L""},
        {"a button of style 99", [](RibbonStateRecord& r) { r.controls[0].style = 99; },
         RibbonStateFault::StyleOutOfRange, 99,
         L"a CUTKControlButton of button style 99, outside 0 to 5"},
        {"a check box of style -5", [](RibbonStateRecord& r) { r.controls[1].style = -5; },
         RibbonStateFault::StyleOutOfRange, -5,
         L"a CUTKControlCheckBox of button style -5, outside 0 to 5"},
        {"a button hidden by every flag",
         [](RibbonStateRecord& r) { r.controls[0].hideFlags = ~0u; },
         RibbonStateFault::HideFlagsOutOfRange, -1,
         L"a CUTKControlButton hidden by flags 0xFFFFFFFF, which no ribbon sets"},
        {"a popup button hidden by flag 0x40",
         [](RibbonStateRecord& r) { r.controls[3].hideFlags = 0x40; },
         RibbonStateFault::HideFlagsOutOfRange, 0x40,
         L"a CUTKRibbonGroupControlPopup hidden by flags 0x40, which no ribbon sets"},
        // The bar's buttons and icons: its paint manager's (0 by 0) or its own, within the
        // largest icon; no other size fits the ribbon's rows.
        {"buttons and icons 256 by 256 where the ribbon's are",
         [](RibbonStateRecord& r) {
             r.buttonSize = {256, 256};
             r.iconSize = {256, 256};
         },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) {
             r.buttonSize = {256, 256};
             r.iconSize = {256, 256};
         }},
        {"the theme's buttons and icons where the ribbon has its own",
         [](RibbonStateRecord&) {}, RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) {
             r.buttonSize = {22, 22};
             r.iconSize = {16, 16};
         }},
        {"buttons 64 by 64", [](RibbonStateRecord& r) { r.buttonSize = {64, 64}; },
         RibbonStateFault::ButtonSizeNotOwn, 64,
         L"the ribbon's buttons 64 by 64 pixels, where it lays out its theme's"},
        {"buttons 256 by 256 where the ribbon's are 22 by 22",
         [](RibbonStateRecord& r) { r.buttonSize = {256, 256}; },
         RibbonStateFault::ButtonSizeNotOwn, 256,
         L"the ribbon's buttons 256 by 256 pixels, where it lays out 22 by 22",
         [](RibbonStateRecord& r) { r.buttonSize = {22, 22}; }},
        {"icons 24 by 24", [](RibbonStateRecord& r) { r.iconSize = {24, 24}; },
         RibbonStateFault::IconSizeNotOwn, 24,
         L"the ribbon's icons 24 by 24 pixels, where it lays out its theme's"},
        {"buttons 5000 by 5000", [](RibbonStateRecord& r) { r.buttonSize = {5000, 5000}; },
         RibbonStateFault::ButtonSizeOutOfRange, 5000,
         L"the ribbon's buttons 5000 by 5000 pixels, outside 0 to 256"},
        {"buttons -10 by -10", [](RibbonStateRecord& r) { r.buttonSize = {-10, -10}; },
         RibbonStateFault::ButtonSizeOutOfRange, -10,
         L"the ribbon's buttons -10 by -10 pixels, outside 0 to 256"},
        {"buttons 22 by 257", [](RibbonStateRecord& r) { r.buttonSize = {22, 257}; },
         RibbonStateFault::ButtonSizeOutOfRange, 22,
         L"the ribbon's buttons 22 by 257 pixels, outside 0 to 256"},
        {"icons 1000 by 1000", [](RibbonStateRecord& r) { r.iconSize = {1000, 1000}; },
         RibbonStateFault::IconSizeOutOfRange, 1000,
         L"the ribbon's icons 1000 by 1000 pixels, outside 0 to 256"},
        // The application menu opens from the ribbon's own application button.
        {"the application button on another command",
         [](RibbonStateRecord& r) { r.systemButtonId = 4242; },
         RibbonStateFault::SystemButtonCommand, 4242,
         L"the application button on command 4242, where the ribbon's is 3100"},
        {"the application button on another command, where the ribbon's opens no menu",
         [](RibbonStateRecord& r) { r.systemButtonId = 4242; },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.systemButtonMenu = false; }},
        {"an application button where the ribbon has none",
         [](RibbonStateRecord& r) { r.systemButtonId = 4242; },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.hasSystemButton = false; }},
        // A tab, group or quick-access entry no more often than the ribbon has it.
        {"a tab twice", [](RibbonStateRecord& r) { r.tabs.push_back(r.tabs[0]); },
         RibbonStateFault::TabTwice, 100, L"tab 100 more than once"},
        {"a tab given another's id", [](RibbonStateRecord& r) { r.tabs[1].id = 100; },
         RibbonStateFault::TabTwice, 100, L"tab 100 more than once"},
        {"a tab twice where the ribbon has it twice",
         [](RibbonStateRecord& r) { r.tabs[1].id = 100; }, RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.tabs[1].id = 100; }},
        {"a group twice in one tab",
         [](RibbonStateRecord& r) { r.tabs[0].groups.push_back(r.tabs[0].groups[0]); },
         RibbonStateFault::GroupTwice, 1000, L"group 1000 more than once"},
        {"a group in two tabs",
         [](RibbonStateRecord& r) { r.tabs[1].groups.push_back(r.tabs[0].groups[0]); },
         RibbonStateFault::GroupTwice, 1000, L"group 1000 more than once"},
        {"a control twice in the quick access toolbar",
         [](RibbonStateRecord& r) { r.quickAccess.push_back(r.quickAccess[0]); },
         RibbonStateFault::QuickAccessTwice, 1001,
         L"command 1001 more than once in the quick access toolbar"},
        {"a control twice in the quick access toolbar of a ribbon that allows it",
         [](RibbonStateRecord& r) { r.quickAccess.push_back(r.quickAccess[0]); },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.duplicateQuickAccess = true; }},
        {"one command as a combo box and as a gallery in the quick access toolbar",
         [](RibbonStateRecord& r) {
             r.quickAccess = {{5, 1102, true, "CUTKControlComboBox", 5, 0},
                              {10, 1102, true, "CUTKControlGallery", 10, 0}};
         },
         RibbonStateFault::None, 0, L""},
        // A shown tab with a shown group that shows a control.
        {"every tab hidden",
         [](RibbonStateRecord& r) {
             r.tabs[0].visible = false;
             r.tabs[1].visible = false;
         },
         RibbonStateFault::NoTabShown, 2, L"every one of the ribbon's 2 tabs is hidden"},
        {"one tab of two hidden", [](RibbonStateRecord& r) { r.tabs[0].visible = false; },
         RibbonStateFault::None, 0, L""},
        {"every group hidden",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups[0].visible = false;
             r.tabs[1].groups[0].visible = false;
         },
         RibbonStateFault::NoGroupShown, 0, L"no shown tab has a shown group with a control"},
        {"the one shown group in a hidden tab",
         [](RibbonStateRecord& r) {
             r.tabs[0].visible = false;
             r.tabs[1].groups[0].visible = false;
         },
         RibbonStateFault::NoGroupShown, 0, L"no shown tab has a shown group with a control"},
        {"every control hidden for good (generic, removed, until expanded)",
         [](RibbonStateRecord& r) {
             SetHideFlags(r.tabs[0].groups[0], {0x01, 0x10});
             SetHideFlags(r.tabs[1].groups[0], {0x20, 0x81});
         },
         RibbonStateFault::NoGroupShown, 0, L"no shown tab has a shown group with a control"},
        {"groups without controls",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups[0].controls.clear();
             r.tabs[1].groups[0].controls.clear();
         },
         RibbonStateFault::NoGroupShown, 0, L"no shown tab has a shown group with a control"},
        {"one control of a group hidden for good, the other out of room",
         [](RibbonStateRecord& r) { SetHideFlags(r.tabs[0].groups[0], {0x10, 0x02}); },
         RibbonStateFault::None, 0, L""},
        // The state of a ribbon that is not customisable carries no tabs: the ribbon keeps its
        // own, and the tabs' rules are not the state's.
        {"no tabs carried, and so none shown",
         [](RibbonStateRecord& r) {
             r.carriesTabs = false;
             r.tabs.clear();
             r.hasSystemButton = false;
         },
         RibbonStateFault::None, 0, L""},
        // Tabs come first, then groups, then controls; of a control the range of its type, its
        // command, its class, its type and its width in that order.
        {"a bad tab and a bad control",
         [](RibbonStateRecord& r) {
             r.controls[0].id = 4242;
             r.tabs[1].id = 70000;
         },
         RibbonStateFault::TabIdOutOfRange, 70000, L"a tab's id 70000 is no id"},
        {"a bad group and a bad control",
         [](RibbonStateRecord& r) {
             r.controls[0].type = 12;
             r.tabs[0].groups[0].id = 70000;
         },
         RibbonStateFault::GroupIdOutOfRange, 70000, L"a group's id 70000 is no command"},
        {"no tab with a group and a bad tab id",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups.clear();
             r.tabs[1].groups.clear();
             r.tabs[1].id = 70000;
         },
         RibbonStateFault::NoTabWithGroup, 2, L"none of the ribbon's 2 tabs has a group"},
        {"a width and an unknown command of one control",
         [](RibbonStateRecord& r) {
             r.controls[4].width = -1;
             r.controls[4].id = 4242;
         },
         RibbonStateFault::UnknownCommand, 4242,
         L"a control's command 4242 is none of the ribbon's"},
        // A button's command as a combo box read as a button (no "Type"): its class is wrong,
        // not its type.
        {"a button's command as a combo box of a button's type",
         [](RibbonStateRecord& r) {
             r.controls[0] = {1, 1001, true, "CUTKControlComboBox", 5, 0};
         },
         RibbonStateFault::ClassOfOtherCommand, 1001,
         L"command 1001 as a CUTKControlComboBox, which the ribbon has as a CUTKControlButton"},
        {"a type and a width of one control",
         [](RibbonStateRecord& r) {
             r.controls[4].type = 6;
             r.controls[4].width = -1;
         },
         RibbonStateFault::TypeOfOtherClass, 6,
         L"a CUTKControlComboBox of type 6, where its class has 5"},
        {"a tab twice and a bad control",
         [](RibbonStateRecord& r) {
             r.tabs.push_back(r.tabs[0]);
             r.controls[1].style = 6;
         },
         RibbonStateFault::StyleOutOfRange, 6,
         L"a CUTKControlCheckBox of button style 6, outside 0 to 5"},
        {"every tab hidden and a group twice",
         [](RibbonStateRecord& r) {
             r.tabs[0].visible = false;
             r.tabs[1].visible = false;
             r.tabs[1].groups.push_back(r.tabs[0].groups[0]);
         },
         RibbonStateFault::GroupTwice, 1000, L"group 1000 more than once"},
        {"the buttons' size and the application button",
         [](RibbonStateRecord& r) {
             r.systemButtonId = 4242;
             r.buttonSize = {0, -1};
         },
         RibbonStateFault::ButtonSizeOutOfRange, 0,
         L"the ribbon's buttons 0 by -1 pixels, outside 0 to 256"},
        {"the application button and a control's width",
         [](RibbonStateRecord& r) {
             r.systemButtonId = 4242;
             r.controls[4].width = -1;
         },
         RibbonStateFault::WidthOutOfRange, -1,
         L"a CUTKControlComboBox -1 pixels wide, outside 0 to 512"},
        {"the application button and a tab twice",
         [](RibbonStateRecord& r) {
             r.systemButtonId = 4242;
             r.tabs[1].id = 100;
         },
         RibbonStateFault::SystemButtonCommand, 4242,
         L"the application button on command 4242, where the ribbon's is 3100"},
        // A control's own height and icons a group can lay out, and a press repeat a held
        // button can make.
        {"a press repeated every 10000 ms",
         [](RibbonStateRecord& r) { r.controls[1].pressInterval = 10000; },
         RibbonStateFault::None, 0, L""},
        // Sizes the program gave a control: the ribbon's own, or the bar's, and a width and
        // height within the bounds where the program sized it; a size on a control the ribbon
        // sizes itself pushes its neighbours and groups out.
        {"a combo box 256 high and its width 512",
         [](RibbonStateRecord& r) {
             r.controls[4].height = 256;
             r.controls[4].width = 512;
         },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.controls[4].height = 60; }},
        {"a button 256 wide", [](RibbonStateRecord& r) { r.controls[0].width = 256; },
         RibbonStateFault::WidthNotOwn, 256,
         L"a CUTKControlButton 256 pixels wide, where the ribbon sizes it itself"},
        {"a check box 40 high", [](RibbonStateRecord& r) { r.controls[1].height = 40; },
         RibbonStateFault::HeightNotOwn, 40,
         L"a CUTKControlCheckBox 40 pixels high, where the ribbon sizes it itself"},
        {"a combo box 40 high", [](RibbonStateRecord& r) { r.controls[4].height = 40; },
         RibbonStateFault::HeightNotOwn, 40,
         L"a CUTKControlComboBox 40 pixels high, where the ribbon sizes it itself"},
        {"a button with icons 24 by 24",
         [](RibbonStateRecord& r) { r.controls[0].iconSize = {24, 24}; },
         RibbonStateFault::ControlIconSizeNotOwn, 24,
         L"a CUTKControlButton with icons 24 by 24 pixels, where the ribbon lays out the bar's"},
        {"a button with icons 256 by 256 where the ribbon's are 32 by 32",
         [](RibbonStateRecord& r) { r.controls[0].iconSize = {256, 256}; },
         RibbonStateFault::ControlIconSizeNotOwn, 256,
         L"a CUTKControlButton with icons 256 by 256 pixels, where the ribbon lays out 32 by 32",
         [](RibbonStateRecord& r) { r.controls[0].iconSize = {32, 32}; }},
        {"a button with its own icons, and one with the bar's",
         [](RibbonStateRecord& r) {
             r.controls[0].iconSize = {32, 32};
             r.controls[1].iconSize = {0, 0};
         },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) {
             r.controls[0].iconSize = {32, 32};
             r.controls[1].iconSize = {16, 16};
         }},
        {"a command only an action has, its control of any size within the bounds",
         [](RibbonStateRecord& r) {
             r.controls[0] = {6, 3002, true, "CUTKControlEdit", 6, 200};
             r.controls[0].iconSize = {48, 48};
         },
         RibbonStateFault::None, 0, L""},
        {"a combo box 100000 high", [](RibbonStateRecord& r) { r.controls[4].height = 100000; },
         RibbonStateFault::HeightOutOfRange, 100000,
         L"a CUTKControlComboBox 100000 pixels high, outside 0 to 256"},
        {"a combo box -5 high", [](RibbonStateRecord& r) { r.controls[4].height = -5; },
         RibbonStateFault::HeightOutOfRange, -5,
         L"a CUTKControlComboBox -5 pixels high, outside 0 to 256"},
        {"a button with icons 1000 by 1000",
         [](RibbonStateRecord& r) { r.controls[0].iconSize = {1000, 1000}; },
         RibbonStateFault::ControlIconSizeOutOfRange, 1000,
         L"a CUTKControlButton with icons 1000 by 1000 pixels, outside 0 to 256"},
        {"a button with icons 16 by -16",
         [](RibbonStateRecord& r) { r.controls[0].iconSize = {16, -16}; },
         RibbonStateFault::ControlIconSizeOutOfRange, 16,
         L"a CUTKControlButton with icons 16 by -16 pixels, outside 0 to 256"},
        {"a check box repeating every -5 ms",
         [](RibbonStateRecord& r) { r.controls[1].pressInterval = -5; },
         RibbonStateFault::PressIntervalOutOfRange, -5,
         L"a CUTKControlCheckBox repeating every -5 ms while pressed, outside 0 to 10000"},
        {"a button repeating every 100000 ms",
         [](RibbonStateRecord& r) { r.controls[0].pressInterval = 100000; },
         RibbonStateFault::PressIntervalOutOfRange, 100000,
         L"a CUTKControlButton repeating every 100000 ms while pressed, outside 0 to 10000"},
        // The vertical bar's and the bar's own layout's flags: nothing in a ribbon clears them
        // from a group's control, which would stay hidden for good. The tab row's controls
        // take the first while the tabs are hidden.
        {"a group's control hidden as on a vertical bar",
         [](RibbonStateRecord& r) { SetHideFlags(r.tabs[0].groups[0], {0x00, 0x04}); },
         RibbonStateFault::HideFlagsOutOfRange, 0x04,
         L"a CUTKControlCheckBox hidden by flags 0x4, which no ribbon sets"},
        {"a group's control hidden by the bar's own layout",
         [](RibbonStateRecord& r) { SetHideFlags(r.tabs[1].groups[0], {0x88}); },
         RibbonStateFault::HideFlagsOutOfRange, 0x88,
         L"a CUTKControlComboBox hidden by flags 0x88, which no ribbon sets"},
        {"a control out of the groups hidden with the tabs",
         [](RibbonStateRecord& r) { r.controls[4].hideFlags = 0x04; }, RibbonStateFault::None, 0,
         L""},
        // The application button shows, and with it the menu and the recent files.
        {"the application button hidden",
         [](RibbonStateRecord& r) { r.systemButtonHideFlags = 0x01; },
         RibbonStateFault::SystemButtonHidden, 0x01,
         L"the application button hidden by flags 0x1, where the ribbon's shows"},
        {"the application button removed by the user and out of room",
         [](RibbonStateRecord& r) { r.systemButtonHideFlags = 0x12; },
         RibbonStateFault::SystemButtonHidden, 0x12,
         L"the application button hidden by flags 0x12, where the ribbon's shows"},
        {"the application button out of room, which the layout decides",
         [](RibbonStateRecord& r) { r.systemButtonHideFlags = 0x02; }, RibbonStateFault::None,
         0, L""},
        {"the application button hidden where the ribbon's is hidden",
         [](RibbonStateRecord& r) { r.systemButtonHideFlags = 0x01; }, RibbonStateFault::None,
         0, L"", [](RibbonStateRecord& r) { r.systemButtonHideFlags = 0x01; }},
        // Every tab shows its caption; a lone '&' marks a key and shows nothing.
        {"a tab without a caption", [](RibbonStateRecord& r) { r.tabs[1].caption.clear(); },
         RibbonStateFault::TabWithoutCaption, 101, L"tab 101 without a caption"},
        {"tabs whose captions are a key mark and white space",
         [](RibbonStateRecord& r) {
             r.tabs[0].caption = L"&";
             r.tabs[1].caption = L" \t";
         },
         RibbonStateFault::TabWithoutCaption, 100, L"tab 100 without a caption"},
        {"a tab whose caption is an ampersand",
         [](RibbonStateRecord& r) { r.tabs[0].caption = L"&&"; }, RibbonStateFault::None, 0,
         L""},
        {"a tab without a caption where the ribbon's has none either",
         [](RibbonStateRecord& r) { r.tabs[1].caption.clear(); }, RibbonStateFault::None, 0,
         L"", [](RibbonStateRecord& r) { r.tabs[1].caption.clear(); }},
        {"tabs whose captions draw nothing: spaces, marks, fillers, a blank braille pattern",
         [](RibbonStateRecord& r) {
             r.tabs[0].caption = L"\u200B\u200E\u200F\u00AD\u3164\u2800\u00A0\u2060\uFEFF";
         },
         RibbonStateFault::TabWithoutCaption, 100, L"tab 100 without a caption"},
        {"a tab of a left-to-right and a right-to-left mark",
         [](RibbonStateRecord& r) { r.tabs[1].caption = L"\u200E\u200F"; },
         RibbonStateFault::TabWithoutCaption, 101, L"tab 101 without a caption"},
        {"tabs in scripts whose letters join or stack, and a mark beside a letter",
         [](RibbonStateRecord& r) {
             r.tabs[0].caption = L"\u1780\u17D2\u1798";
             r.tabs[1].caption = L"\u200F\u0635\u0641\u062D\u0629";
         },
         RibbonStateFault::None, 0, L""},
        {"a group without a caption", [](RibbonStateRecord& r) { r.tabs[1].groups[0].caption.clear(); },
         RibbonStateFault::GroupWithoutCaption, 2000, L"group 2000 without a caption"},
        {"a group whose caption is a soft hyphen and a zero-width space",
         [](RibbonStateRecord& r) { r.tabs[0].groups[0].caption = L"\u00AD\u200B"; },
         RibbonStateFault::GroupWithoutCaption, 1000, L"group 1000 without a caption"},
        {"a group without a caption where the ribbon's has none either",
         [](RibbonStateRecord& r) { r.tabs[0].groups[0].caption.clear(); },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) { r.tabs[0].groups[0].caption.clear(); }},
        {"a context tab without its context's caption",
         [](RibbonStateRecord& r) { r.tabs[1].contextCaption.clear(); },
         RibbonStateFault::ContextWithoutCaption, 101,
         L"tab 101 without the caption of its context"},
        {"a context caption given to a tab of none, and another context's",
         [](RibbonStateRecord& r) {
             r.tabs[0].contextCaption = L"Table Tools";
             r.tabs[1].contextCaption = L"Drawing";
         },
         RibbonStateFault::None, 0, L""},
        {"a hidden tab without a caption",
         [](RibbonStateRecord& r) {
             r.tabs[1].caption.clear();
             r.tabs[1].visible = false;
         },
         RibbonStateFault::TabWithoutCaption, 101, L"tab 101 without a caption"},
        // A command no more often in a group than the ribbon has it there.
        {"a command twice in a group",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups[0].controls.push_back(r.tabs[0].groups[0].controls[0]);
         },
         RibbonStateFault::ControlTwiceInGroup, 1001, L"command 1001 more than once in group 1000"},
        {"a command 2000 times in a group",
         [](RibbonStateRecord& r) {
             r.tabs[0].groups[0].controls.assign(2000, r.controls[1]);
         },
         RibbonStateFault::ControlTwiceInGroup, 1003, L"command 1003 more than once in group 1000"},
        {"a command twice in a group that has it twice",
         [](RibbonStateRecord&) {}, RibbonStateFault::None, 0, L""},
        {"a command three times in a group that has it twice",
         [](RibbonStateRecord& r) {
             r.tabs[1].groups[0].controls.push_back(r.tabs[1].groups[0].controls[0]);
         },
         RibbonStateFault::ControlTwiceInGroup, 1102, L"command 1102 more than once in group 2000"},
        // A joined group's controls in no more rows than a group holds: the first shown control
        // starts one, and so does each marked to start a row.
        {"a joined group in three rows",
         [](RibbonStateRecord& r) {
             r.tabs[1].groups[0].joined = true;
             r.tabs[1].groups[0].controls.push_back(r.controls[1]);
             for (RibbonStateRecord::Control& control : r.tabs[1].groups[0].controls) {
                 control.flags = 0x80;
             }
         },
         RibbonStateFault::None, 0, L""},
        {"a joined group in four rows",
         [](RibbonStateRecord& r) {
             RibbonStateRecord::Group& group = r.tabs[1].groups[0];
             group.joined = true;
             group.controls.push_back(r.controls[1]);
             group.controls.push_back(r.controls[0]);
             for (RibbonStateRecord::Control& control : group.controls) {
                 control.flags = 0x80;
             }
         },
         RibbonStateFault::TooManyRows, 2000,
         L"group 2000 in 4 rows of controls, more than the 3 a group holds"},
        {"a joined group in four rows, one control of it hidden for good",
         [](RibbonStateRecord& r) {
             RibbonStateRecord::Group& group = r.tabs[1].groups[0];
             group.joined = true;
             group.controls.push_back(r.controls[1]);
             group.controls.push_back(r.controls[0]);
             for (RibbonStateRecord::Control& control : group.controls) {
                 control.flags = 0x80;
             }
             group.controls[1].hideFlags = 0x10;
         },
         RibbonStateFault::None, 0, L""},
        {"a joined group in four rows where the ribbon's has four",
         [](RibbonStateRecord& r) {
             RibbonStateRecord::Group& group = r.tabs[1].groups[0];
             group.joined = true;
             group.controls.push_back(r.controls[1]);
             group.controls.push_back(r.controls[0]);
             for (RibbonStateRecord::Control& control : group.controls) {
                 control.flags = 0x80;
             }
         },
         RibbonStateFault::None, 0, L"",
         [](RibbonStateRecord& r) {
             RibbonStateRecord::Group& group = r.tabs[1].groups[0];
             group.joined = true;
             group.controls.push_back(r.controls[1]);
             group.controls.push_back(r.controls[0]);
             for (RibbonStateRecord::Control& control : group.controls) {
                 control.flags = 0x80;
             }
         }},
        {"a group in columns with every control starting a row",
         [](RibbonStateRecord& r) {
             RibbonStateRecord::Group& group = r.tabs[0].groups[0];
             group.controls.push_back(r.controls[4]);
             group.controls.push_back(r.controls[0]);
             group.controls.back().id = 3002;
             for (RibbonStateRecord::Control& control : group.controls) {
                 control.flags = 0x80;
             }
         },
         RibbonStateFault::None, 0, L""},
        {"a command in two groups",
         [](RibbonStateRecord& r) {
             r.tabs[1].groups[0].controls.push_back(r.tabs[0].groups[0].controls[0]);
         },
         RibbonStateFault::None, 0, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RibbonStateRecord record = Good();
        row.damage(record);
        RibbonStateRecord running = Good();
        if (row.running != nullptr) {
            row.running(running);
        }
        const RibbonStateCheckResult result = CheckRibbonState(record, running, kKnown);
        EXPECT_EQ(result.fault, row.fault);
        EXPECT_EQ(result.IsOk(), row.fault == RibbonStateFault::None);
        if (!result.IsOk()) {
            EXPECT_EQ(result.value, row.value);
        }
        EXPECT_EQ(DescribeRibbonStateFault(result), row.words);
    }
}
