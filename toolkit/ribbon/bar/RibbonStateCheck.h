// The check loaded ribbon state passes before a ribbon takes it over, beyond what reading it
// checks: a ribbon left with a tab that shows a group, every control of a kind the toolkit has
// and of its class's kind, as wide as a screen can show, its command one the ribbon already has
// (a button of another command would show no icon and do nothing) and of the class the ribbon
// built for that command, and tab and group ids a command can carry. Window-free: the state
// comes in as a record the ribbon builds from what it loaded.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct RibbonStateRecord {
    struct Tab {
        int id = 0;
        std::vector<int> groupIds;
    };
    struct Control {
        int type = 0;
        int id = 0;
        // Stands for a command (a group's, the quick access toolbar's or the tab row's control);
        // the system button and a group's own buttons take the ids they are given.
        bool command = false;
        // The run-time class, and the type a new control of that class has.
        std::string className;
        int classType = 0;
        int width = 0;
    };
    // A customisable ribbon's state carries its tabs; any other keeps the running ribbon's.
    bool carriesTabs = false;
    std::vector<Tab> tabs;
    std::vector<Control> controls;
};

// The commands of the ribbon that would take the state over, each with the classes of the
// controls it built for it; none for a command only an action of the manager has, which a
// control of any class may stand for.
using RibbonCommandClasses = std::map<int, std::set<std::string>>;

enum class RibbonStateFault {
    None,
    NoTabWithGroup,      // tabs carried, and none of them has a group
    TabIdOutOfRange,     // a tab "Id" outside -1 to 65535
    GroupIdOutOfRange,   // a group "Id" outside -1 to 65535 (it is its option button's command)
    UnknownControlType,  // a "Type" no control class has
    TypeOfOtherClass,    // a "Type" that is not its "Class"'s
    WidthOutOfRange,     // a "Width" below 0 or wider than a screen can show
    UnknownCommand,      // an "Id" of no command the ribbon has
    ClassOfOtherCommand, // a "Class" other than the one the ribbon built for its command
};

struct RibbonStateCheckResult {
    RibbonStateFault fault = RibbonStateFault::None;
    int value = 0;            // the number at fault
    std::string className;    // the class of the control at fault
    int expected = 0;         // the type its class has (TypeOfOtherClass)
    std::string builtClass;   // a class the ribbon built for the command (ClassOfOtherCommand)
    bool IsOk() const { return fault == RibbonStateFault::None; }
};

// The widest a control may be: no screen shows more, and window sizes travel in 16-bit halves.
inline constexpr int kRibbonGreatestControlWidth = 32767;

// The first fault of the record in the order tabs, groups, controls; of a control its type's
// range, its command, its class, its type and its width.
RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const RibbonCommandClasses& commands);
// The fault in words, e.g. "a control's command 4242 is none of the ribbon's".
std::wstring DescribeRibbonStateFault(const RibbonStateCheckResult& result);
