// The check of loaded ribbon state without windows, as a table: tabs none of which has a group,
// control types past the toolkit's or not their class's, widths no screen shows, commands the
// ribbon has not got or has as another class, tab and group ids a command cannot carry; the
// first fault in the order tabs, groups, controls, and each fault in words with its number.
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two tabs of one group each, a button, a combo box and a check box of known commands, the
// system button (no command) and a group's popup button (its group's id).
RibbonStateRecord Good()
{
    RibbonStateRecord record;
    record.carriesTabs = true;
    record.tabs = {{100, {1000}}, {101, {2000}}};
    record.controls = {{1, 1001, true, "CUTKControlButton", 1, 0},
                       {9, 1003, true, "CUTKControlCheckBox", 9, 0},
                       {2, 3100, false, "CUTKRibbonControlSystemButton", 2, 0},
                       {3, 1000, false, "CUTKRibbonGroupControlPopup", 3, 0},
                       {5, 1102, true, "CUTKControlComboBox", 5, 110}};
    return record;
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
    };
    const Row rows[] = {
        {"nothing wrong", [](RibbonStateRecord&) {}, RibbonStateFault::None, 0, L""},
        {"the least and greatest ids a command carries",
         [](RibbonStateRecord& r) {
             r.tabs[0].id = -1;
             r.tabs[1].id = 0xFFFF;
             r.tabs[0].groupIds = {-1, 0xFFFF};
         },
         RibbonStateFault::None, 0, L""},
        {"a tab id past 16 bits", [](RibbonStateRecord& r) { r.tabs[1].id = 0x10000; },
         RibbonStateFault::TabIdOutOfRange, 0x10000, L"a tab's id 65536 is no id"},
        {"a tab id below -1", [](RibbonStateRecord& r) { r.tabs[0].id = -2; },
         RibbonStateFault::TabIdOutOfRange, -2, L"a tab's id -2 is no id"},
        {"a group id -7", [](RibbonStateRecord& r) { r.tabs[1].groupIds[0] = -7; },
         RibbonStateFault::GroupIdOutOfRange, -7, L"a group's id -7 is no command"},
        // The ribbon keeps a tab that shows groups.
        {"no tab at all", [](RibbonStateRecord& r) { r.tabs.clear(); },
         RibbonStateFault::NoTabWithGroup, 0, L"the ribbon has no tab"},
        {"two tabs without a group",
         [](RibbonStateRecord& r) {
             r.tabs[0].groupIds.clear();
             r.tabs[1].groupIds.clear();
         },
         RibbonStateFault::NoTabWithGroup, 2, L"none of the ribbon's 2 tabs has a group"},
        {"one tab of two with a group", [](RibbonStateRecord& r) { r.tabs[0].groupIds.clear(); },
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
        // A width lies between nothing (automatic) and what a screen can show.
        {"widths 0 and 32767",
         [](RibbonStateRecord& r) {
             r.controls[0].width = 0;
             r.controls[4].width = 32767;
         },
         RibbonStateFault::None, 0, L""},
        {"a combo box -50 wide", [](RibbonStateRecord& r) { r.controls[4].width = -50; },
         RibbonStateFault::WidthOutOfRange, -50,
         L"a CUTKControlComboBox -50 pixels wide, outside 0 to 32767"},
        {"a combo box 100000 wide", [](RibbonStateRecord& r) { r.controls[4].width = 100000; },
         RibbonStateFault::WidthOutOfRange, 100000,
         L"a CUTKControlComboBox 100000 pixels wide, outside 0 to 32767"},
        {"a system button 32768 wide", [](RibbonStateRecord& r) { r.controls[2].width = 32768; },
         RibbonStateFault::WidthOutOfRange, 32768,
         L"a CUTKRibbonControlSystemButton 32768 pixels wide, outside 0 to 32767"},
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
             r.tabs[0].groupIds[0] = 70000;
         },
         RibbonStateFault::GroupIdOutOfRange, 70000, L"a group's id 70000 is no command"},
        {"no tab with a group and a bad tab id",
         [](RibbonStateRecord& r) {
             r.tabs[0].groupIds.clear();
             r.tabs[1].groupIds.clear();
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RibbonStateRecord record = Good();
        row.damage(record);
        const RibbonStateCheckResult result = CheckRibbonState(record, kKnown);
        EXPECT_EQ(result.fault, row.fault);
        EXPECT_EQ(result.IsOk(), row.fault == RibbonStateFault::None);
        if (!result.IsOk()) {
            EXPECT_EQ(result.value, row.value);
        }
        EXPECT_EQ(DescribeRibbonStateFault(result), row.words);
    }
}
