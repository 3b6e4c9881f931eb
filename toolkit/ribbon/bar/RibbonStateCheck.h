// The check loaded ribbon state passes before a ribbon takes it over, beyond what reading it
// checks: a ribbon left with a shown tab that shows a group with a control in it, every tab,
// context and group with a caption that draws something (not only characters that draw
// nothing, such as joiners, direction marks, the soft hyphen or fillers), every control of a
// kind the toolkit has and of its class's kind, of a size a group can lay out (width, height,
// icons), of a button style, hide flags and a press repeat the toolkit has, its command one
// the ribbon already has (a button of another command would show no icon and do nothing) and
// of the class the ribbon built for that command, no joined group in more rows than a group
// holds, the application button on the ribbon's own command (on another its menu never opens)
// and shown, button and icon sizes a ribbon can lay out (its own), no tab, group, quick-access
// entry or control of a group twice where the ribbon has it once, and tab and group ids a
// command can carry. Window-free: the state comes in as a record the ribbon builds from what
// it loaded, and the running ribbon as one too.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct RibbonStateRecord {
    struct Size {
        int cx = 0;
        int cy = 0;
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
        // The button style it is drawn in (its own, or the bar's default).
        int style = 0;
        unsigned hideFlags = 0;
        // Its own height and icons (0, 0 by 0: the bar's), and the milliseconds between the
        // runs of its command while it is held pressed (0: it runs once, when released).
        int height = 0;
        Size iconSize;
        int pressInterval = 0;
        // Its flags (0x80: it starts a row of a joined group).
        unsigned flags = 0;
    };
    struct Group {
        int id = 0;
        bool visible = true;
        std::vector<Control> controls;
        // Its controls stand in rows, joined.
        bool joined = false;
        std::wstring caption;
    };
    struct Tab {
        int id = 0;
        std::vector<Group> groups;
        bool visible = true;
        std::wstring caption;
        // The caption of the context it belongs to, drawn above it in the caption row.
        std::wstring contextCaption;
    };
    // A customisable ribbon's state carries its tabs; any other keeps the running ribbon's.
    bool carriesTabs = false;
    std::vector<Tab> tabs;
    std::vector<Control> controls;
    // The quick access toolbar's entries, in order (also in controls).
    std::vector<Control> quickAccess;
    // A command may stand in the quick access toolbar more than once.
    bool duplicateQuickAccess = false;
    bool hasSystemButton = false;
    int systemButtonId = 0;
    unsigned systemButtonHideFlags = 0;
    // The application button opens a menu (the program's, which only its own command finds).
    bool systemButtonMenu = false;
    // The bar's own sizes; 0 by 0 is the paint manager's.
    Size buttonSize;
    Size iconSize;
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
    ButtonSizeOutOfRange,  // the bar's "ButtonSize" outside 0 to kRibbonGreatestSide a side
    IconSizeOutOfRange,    // the bar's "IconSize" outside 0 to kRibbonGreatestSide a side
    UnknownControlType,  // a "Type" no control class has
    TypeOfOtherClass,    // a "Type" that is not its "Class"'s
    WidthOutOfRange,     // a "Width" below 0 or wider than a ribbon lays out
    HeightOutOfRange,    // a "Height" below 0 or taller than kRibbonGreatestSide
    ControlIconSizeOutOfRange,  // a control's "IconSize" outside 0 to kRibbonGreatestSide a side
    PressIntervalOutOfRange,    // an "ExecuteOnPressInterval" outside 0 to
                                // kRibbonGreatestPressInterval
    UnknownCommand,      // an "Id" of no command the ribbon has
    ClassOfOtherCommand, // a "Class" other than the one the ribbon built for its command
    StyleOutOfRange,     // a button style ("Style", "CustomStyle") the toolkit has not got
    HideFlagsOutOfRange, // "HideFlags" with a reason to hide the toolkit has not got, or one
                         // no ribbon gives a control of a group
    SystemButtonCommand, // the application button on a command other than the ribbon's, whose
                         // button opens a menu
    SystemButtonHidden,  // the application button hidden where the ribbon's shows
    TabTwice,            // a tab id more often than the ribbon has it (at least once)
    GroupTwice,          // a group id the same
    ControlTwiceInGroup, // a command in one group more often than the ribbon has it there
    QuickAccessTwice,    // a command's control in the quick access toolbar the same
    TabWithoutCaption,   // a tab whose caption shows nothing, where the ribbon's has one
    GroupWithoutCaption, // a group whose caption shows nothing, where the ribbon's has one
    ContextWithoutCaption,  // a tab's context caption that shows nothing, where the ribbon's
                            // shows one
    ButtonSizeNotOwn,    // the bar's "ButtonSize" other than the ribbon's own (or the theme's)
    IconSizeNotOwn,      // the bar's "IconSize" the same
    WidthNotOwn,         // a "Width" on a control the ribbon sizes itself
    HeightNotOwn,        // a "Height" the same
    ControlIconSizeNotOwn,  // a control's "IconSize" other than the ribbon's own for it (or the
                            // bar's)
    TooManyRows,         // a joined group's controls breaking into more rows than it holds
    NoTabShown,          // tabs carried, and every one hidden
    NoGroupShown,        // no shown tab has a shown group with a control that shows
};

struct RibbonStateCheckResult {
    RibbonStateFault fault = RibbonStateFault::None;
    int value = 0;            // the number at fault (a size's width)
    std::string className;    // the class of the control at fault
    int expected = 0;         // the type its class has (TypeOfOtherClass), the ribbon's
                              // command (SystemButtonCommand), a size's height, the group
                              // (ControlTwiceInGroup), the rows it breaks into (TooManyRows)
    std::string builtClass;   // a class the ribbon built for the command (ClassOfOtherCommand)
    // The ribbon's own size where a size is not it (0 by 0: the theme's or the bar's).
    int ownWidth = 0;
    int ownHeight = 0;
    bool IsOk() const { return fault == RibbonStateFault::None; }
};

// The widest a control may be: its group still fits beside the others, collapsed or shrunk, on
// the narrowest screen a ribbon is laid out on (1024 pixels). A group wider than the ribbon
// collapses last, after every group to its right, and leaves their room empty.
inline constexpr int kRibbonGreatestControlWidth = 512;
// The largest side of the bar's buttons and icons, and of a control's height and icons: the
// largest icon a Windows icon file holds. A ribbon lays three rows of its buttons out in a
// group; more is an empty pale area.
inline constexpr int kRibbonGreatestSide = 256;
// The longest wait between the runs of a held button's command: longer, a press runs it once.
inline constexpr int kRibbonGreatestPressInterval = 10000;
// The button styles: automatic (0) to caption and description (5).
inline constexpr int kRibbonLastButtonStyle = 5;
// The reasons to hide a control the toolkit has (generic, no room, vertical bar, the bar's own
// layout, removed by the user, until expanded, not in the selected tab).
inline constexpr unsigned kRibbonKnownHideFlags = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x80;
// Of those, the ones that last: the rest the ribbon's layout sets and clears itself.
inline constexpr unsigned kRibbonLastingHideFlags = 0x01 | 0x10 | 0x20;
// Those no ribbon gives a control of a group (the vertical bar's, the bar's own layout's): they
// would hide it for good, as nothing in a ribbon clears them there.
inline constexpr unsigned kRibbonNoGroupHideFlags = 0x04 | 0x08;
// What the ribbon's layout sets on the application button and clears itself.
inline constexpr unsigned kRibbonSystemButtonLayoutFlags = 0x02;
// The rows of controls a group holds, and the flag that starts a row of a joined group: more
// rows run out of the group, under its caption.
inline constexpr int kRibbonGroupRows = 3;
inline constexpr unsigned kRibbonRowStartFlag = 0x80;

// A size the ribbon's layout holds is the one the program gave (or left to the theme, 0): no
// user sets a ribbon's button or icon sizes or a control's, and any other draws icons over
// their neighbours and pushes the tabs and group captions out of the ribbon. A control the
// ribbon sizes itself (width or height 0) stays so; one the program sized (a combo box, a
// gallery) may take another size within the bounds above.
//
// The first fault of the record, given the running ribbon's own record (its application
// button's command and whether it shows, how often it has each tab, group, quick-access entry
// and control of a group, whether it allows a command twice in the quick access toolbar, which
// of its tabs have captions, the rows of its joined groups): in the order tabs (groups at all,
// ids), the bar's sizes, controls (of each its type's range, its command, its class, its type,
// its width, height, icons and press repeat, its style, its hide flags, then its sizes against
// the ribbon's own), the flags of the groups' controls, the application button (its command,
// shown), entries twice (tabs, groups, controls in a group, quick access), and last what shows
// (tabs, their contexts and groups with captions that draw something, a joined group's rows, a
// tab, a group with a control).
RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const RibbonStateRecord& running,
                                        const RibbonCommandClasses& commands);
// The fault in words, e.g. "a control's command 4242 is none of the ribbon's".
std::wstring DescribeRibbonStateFault(const RibbonStateCheckResult& result);
