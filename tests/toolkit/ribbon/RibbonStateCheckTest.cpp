// The check of loaded ribbon state without windows, as a table: control types past the toolkit's,
// commands the ribbon has not got, tab and group ids a command cannot carry; the first fault in
// the order tabs, groups, controls, and each fault in words with its number.
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Two tabs of one group each, a button and a check box of known commands, the system button
// (no command) and a group's popup button (its group's id).
RibbonStateRecord Good()
{
    RibbonStateRecord record;
    record.tabIds = {100, 101};
    record.groupIds = {1000, 2000};
    record.controls = {{1, 1001, true}, {9, 1003, true}, {2, 3100, false}, {3, 1000, false}};
    return record;
}

const std::set<int> kKnown = {1001, 1003, 3002};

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
             r.tabIds = {-1, 0xFFFF};
             r.groupIds = {-1, 0xFFFF};
         },
         RibbonStateFault::None, 0, L""},
        {"a tab id past 16 bits", [](RibbonStateRecord& r) { r.tabIds[1] = 0x10000; },
         RibbonStateFault::TabIdOutOfRange, 0x10000, L"a tab's id 65536 is no id"},
        {"a tab id below -1", [](RibbonStateRecord& r) { r.tabIds[0] = -2; },
         RibbonStateFault::TabIdOutOfRange, -2, L"a tab's id -2 is no id"},
        {"a group id -7", [](RibbonStateRecord& r) { r.groupIds[1] = -7; },
         RibbonStateFault::GroupIdOutOfRange, -7, L"a group's id -7 is no command"},
        {"a control of type 0", [](RibbonStateRecord& r) { r.controls[0].type = 0; },
         RibbonStateFault::UnknownControlType, 0, L"a control of type 0, which no control has"},
        {"a control of type 12, past the radio button",
         [](RibbonStateRecord& r) { r.controls[1].type = 12; },
         RibbonStateFault::UnknownControlType, 12, L"a control of type 12, which no control has"},
        {"a group's popup button of type 999",
         [](RibbonStateRecord& r) { r.controls[3].type = 999; },
         RibbonStateFault::UnknownControlType, 999, L"a control of type 999, which no control has"},
        {"a command the ribbon has not got", [](RibbonStateRecord& r) { r.controls[1].id = 4242; },
         RibbonStateFault::UnknownCommand, 4242,
         L"a control's command 4242 is none of the ribbon's"},
        // The system button and a group's own buttons take the ids they are given.
        {"a system button of any id", [](RibbonStateRecord& r) { r.controls[2].id = 4242; },
         RibbonStateFault::None, 0, L""},
        // Tabs come first, then groups, then controls.
        {"a bad tab and a bad control",
         [](RibbonStateRecord& r) {
             r.controls[0].id = 4242;
             r.tabIds[1] = 70000;
         },
         RibbonStateFault::TabIdOutOfRange, 70000, L"a tab's id 70000 is no id"},
        {"a bad group and a bad control",
         [](RibbonStateRecord& r) {
             r.controls[0].type = 12;
             r.groupIds[0] = 70000;
         },
         RibbonStateFault::GroupIdOutOfRange, 70000, L"a group's id 70000 is no command"},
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
