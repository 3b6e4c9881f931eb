// The check loaded ribbon state passes before a ribbon takes it over, beyond what reading it
// checks: every control of a kind the toolkit has, every control's command one the ribbon
// already has (a button of another command would show no icon and do nothing), and tab and
// group ids a command can carry. Window-free: the state comes in as a record the ribbon builds
// from what it loaded.
#pragma once

#include <set>
#include <string>
#include <vector>

struct RibbonStateRecord {
    struct Control {
        int type = 0;
        int id = 0;
        // Stands for a command (a group's, the quick access toolbar's or the tab row's control);
        // the system button and a group's own buttons take the ids they are given.
        bool command = false;
    };
    std::vector<int> tabIds;
    std::vector<int> groupIds;
    std::vector<Control> controls;
};

enum class RibbonStateFault {
    None,
    UnknownControlType,  // a "Type" no control class has
    UnknownCommand,      // an "Id" of no command the ribbon has
    TabIdOutOfRange,     // a tab "Id" outside -1 to 65535
    GroupIdOutOfRange,   // a group "Id" outside -1 to 65535 (it is its option button's command)
};

struct RibbonStateCheckResult {
    RibbonStateFault fault = RibbonStateFault::None;
    int value = 0;  // the number at fault
    bool IsOk() const { return fault == RibbonStateFault::None; }
};

// The first fault of the record in the order tabs, groups, controls; knownCommands are the
// command ids of the ribbon that would take it over.
RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const std::set<int>& knownCommands);
// The fault in words, e.g. "a control's command 4242 is none of the ribbon's".
std::wstring DescribeRibbonStateFault(const RibbonStateCheckResult& result);
