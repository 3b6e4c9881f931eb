// The check of loaded ribbon state before a ribbon takes it over (RibbonStateCheck.h).
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

// The control types the toolkit has a class for: button (1) to radio button (11).
constexpr int kFirstControlType = 1;
constexpr int kLastControlType = 11;
// One popup class stands for the popup, the button popup and the split button popup; a
// control's type moves among them in place.
constexpr int kFirstPopupType = 2;
constexpr int kLastPopupType = 4;
// An id a command message can carry, or -1 for none.
constexpr int kLeastId = -1;
constexpr int kGreatestId = 0xFFFF;

using Record = RibbonStateRecord;

bool IsIdInRange(int id)
{
    return id >= kLeastId && id <= kGreatestId;
}

bool IsPopupType(int type)
{
    return type >= kFirstPopupType && type <= kLastPopupType;
}

bool IsTypeOfClass(const Record::Control& control)
{
    return control.type == control.classType ||
           (IsPopupType(control.type) && IsPopupType(control.classType));
}

bool IsSizeInRange(const Record::Size& size)
{
    return size.cx >= 0 && size.cx <= kRibbonGreatestSide && size.cy >= 0 &&
           size.cy <= kRibbonGreatestSide;
}

// How often each key is in a list.
template <typename Key>
using Counts = std::map<Key, int>;

Counts<int> TabIds(const Record& record)
{
    Counts<int> counts;
    for (const Record::Tab& tab : record.tabs) {
        ++counts[tab.id];
    }
    return counts;
}

Counts<int> GroupIds(const Record& record)
{
    Counts<int> counts;
    for (const Record::Tab& tab : record.tabs) {
        for (const Record::Group& group : tab.groups) {
            ++counts[group.id];
        }
    }
    return counts;
}

using QuickKey = std::pair<int, std::string>;

Counts<QuickKey> QuickAccessEntries(const Record& record)
{
    Counts<QuickKey> counts;
    for (const Record::Control& control : record.quickAccess) {
        ++counts[{control.id, control.className}];
    }
    return counts;
}

// The first key the loaded list has more often than the running ribbon's (and than once), in
// the loaded order.
template <typename Key, typename Keys>
const Key* FirstTwice(const Keys& loadedOrder, const Counts<Key>& loaded,
                      const Counts<Key>& running)
{
    for (const Key& key : loadedOrder) {
        const auto own = running.find(key);
        const int allowed = std::max(1, own != running.end() ? own->second : 0);
        if (loaded.at(key) > allowed) {
            return &key;
        }
    }
    return nullptr;
}

bool ShowsAControl(const Record::Group& group)
{
    return group.visible &&
           std::any_of(group.controls.begin(), group.controls.end(),
                       [](const Record::Control& control) {
                           return (control.hideFlags & kRibbonLastingHideFlags) == 0;
                       });
}

// Characters that draw nothing where a caption is drawn: format and direction marks, joiners,
// the soft hyphen, fillers and the blank braille pattern, variation selectors, control codes.
bool DrawsNothing(wchar_t c)
{
    const unsigned u = static_cast<unsigned>(c);
    return u < 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0xAD || u == 0x34F || u == 0x61C ||
           u == 0x115F || u == 0x1160 || (u >= 0x17B4 && u <= 0x17B5) || u == 0x180E ||
           (u >= 0x180B && u <= 0x180D) || (u >= 0x2000 && u <= 0x200F) ||
           (u >= 0x2028 && u <= 0x202F) || (u >= 0x205F && u <= 0x206F) || u == 0x2800 ||
           u == 0x3000 || u == 0x3164 || (u >= 0xFE00 && u <= 0xFE0F) || u == 0xFEFF ||
           u == 0xFFA0 || (u >= 0xFFF0 && u <= 0xFFF8) || std::iswspace(c);
}

// Whether a caption shows anything: a lone '&' only marks the next character's key, "&&" shows
// one; a caption of characters that draw nothing is as blank as an empty one.
bool ShowsText(const std::wstring& caption)
{
    for (size_t i = 0; i < caption.size(); ++i) {
        const wchar_t c = caption[i];
        if (c == L'&') {
            if (i + 1 < caption.size() && caption[i + 1] == L'&') {
                return true;
            }
        } else if (!DrawsNothing(c)) {
            return true;
        }
    }
    return false;
}

// The first carried tab whose caption shows nothing, where the running ribbon's tab of that id
// shows one (or it has none of that id).
const Record::Tab* FirstBlankTab(const Record& loaded, const Record& running)
{
    for (const Record::Tab& tab : loaded.tabs) {
        if (ShowsText(tab.caption)) {
            continue;
        }
        const bool ownBlank =
            std::any_of(running.tabs.begin(), running.tabs.end(), [&tab](const Record::Tab& own) {
                return own.id == tab.id && !ShowsText(own.caption);
            });
        if (!ownBlank) {
            return &tab;
        }
    }
    return nullptr;
}

// The first carried group whose caption shows nothing, where the running ribbon's group of that
// id shows one (or it has none of that id).
const Record::Group* FirstBlankGroup(const Record& loaded, const Record& running)
{
    for (const Record::Tab& tab : loaded.tabs) {
        for (const Record::Group& group : tab.groups) {
            if (ShowsText(group.caption)) {
                continue;
            }
            bool ownBlank = false;
            for (const Record::Tab& own : running.tabs) {
                ownBlank = ownBlank ||
                           std::any_of(own.groups.begin(), own.groups.end(),
                                       [&group](const Record::Group& ownGroup) {
                                           return ownGroup.id == group.id &&
                                                  !ShowsText(ownGroup.caption);
                                       });
            }
            if (!ownBlank) {
                return &group;
            }
        }
    }
    return nullptr;
}

// The first carried tab whose context caption shows nothing where the running ribbon's tabs of
// that id each show one: its context would lose its header.
const Record::Tab* FirstBlankContext(const Record& loaded, const Record& running)
{
    for (const Record::Tab& tab : loaded.tabs) {
        if (ShowsText(tab.contextCaption)) {
            continue;
        }
        bool own = false;
        bool ownBlank = false;
        for (const Record::Tab& runningTab : running.tabs) {
            if (runningTab.id == tab.id) {
                own = true;
                ownBlank = ownBlank || !ShowsText(runningTab.contextCaption);
            }
        }
        if (own && !ownBlank) {
            return &tab;
        }
    }
    return nullptr;
}

// The rows a joined group's shown controls break into: the first starts one, and so does each
// later control marked to start a row.
int RowsOf(const Record::Group& group)
{
    int rows = 0;
    for (const Record::Control& control : group.controls) {
        if ((control.hideFlags & kRibbonLastingHideFlags) != 0) {
            continue;
        }
        if (rows == 0 || (control.flags & kRibbonRowStartFlag) != 0) {
            ++rows;
        }
    }
    return rows;
}

// The first joined group in more rows than a group holds and than the running ribbon's group
// of that id has.
const Record::Group* FirstOverfullGroup(const Record& loaded, const Record& running)
{
    for (const Record::Tab& tab : loaded.tabs) {
        for (const Record::Group& group : tab.groups) {
            if (!group.joined || RowsOf(group) <= kRibbonGroupRows) {
                continue;
            }
            int own = 0;
            for (const Record::Tab& runningTab : running.tabs) {
                for (const Record::Group& runningGroup : runningTab.groups) {
                    if (runningGroup.id == group.id && runningGroup.joined) {
                        own = std::max(own, RowsOf(runningGroup));
                    }
                }
            }
            if (RowsOf(group) > own) {
                return &group;
            }
        }
    }
    return nullptr;
}

// How often each command stands in each group (by the group's id).
using GroupControlKey = std::pair<int, int>;

Counts<GroupControlKey> GroupControls(const Record& record)
{
    Counts<GroupControlKey> counts;
    for (const Record::Tab& tab : record.tabs) {
        for (const Record::Group& group : tab.groups) {
            for (const Record::Control& control : group.controls) {
                ++counts[{group.id, control.id}];
            }
        }
    }
    return counts;
}

// The running ribbon's own controls of a command and class (the system button and a group's
// own buttons by their ids too).
using ControlKey = std::pair<int, std::string>;
using OwnControls = std::map<ControlKey, std::vector<const Record::Control*>>;

OwnControls OwnControlsOf(const Record& running)
{
    OwnControls own;
    const auto add = [&own](const Record::Control& control) {
        own[{control.id, control.className}].push_back(&control);
    };
    std::for_each(running.controls.begin(), running.controls.end(), add);
    for (const Record::Tab& tab : running.tabs) {
        for (const Record::Group& group : tab.groups) {
            std::for_each(group.controls.begin(), group.controls.end(), add);
        }
    }
    return own;
}

bool IsZero(const Record::Size& size)
{
    return size.cx == 0 && size.cy == 0;
}

bool SameSize(const Record::Size& a, const Record::Size& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

// A size of the loaded control the ribbon's own controls of its command and class have, or the
// bar's (0 by 0); with none of them, any within the bounds.
RibbonStateCheckResult CheckOwnSizes(const Record::Control& control, const OwnControls& own)
{
    using Fault = RibbonStateFault;
    const auto found = own.find({control.id, control.className});
    if (found == own.end()) {
        return {};
    }
    const std::vector<const Record::Control*>& mine = found->second;
    const auto sizesItself = [&mine](int Record::Control::*side) {
        return std::all_of(mine.begin(), mine.end(),
                           [side](const Record::Control* each) { return each->*side == 0; });
    };
    if (control.width != 0 && sizesItself(&Record::Control::width)) {
        return {Fault::WidthNotOwn, control.width, control.className};
    }
    if (control.height != 0 && sizesItself(&Record::Control::height)) {
        return {Fault::HeightNotOwn, control.height, control.className};
    }
    if (!IsZero(control.iconSize) &&
        std::none_of(mine.begin(), mine.end(), [&control](const Record::Control* each) {
            return SameSize(each->iconSize, control.iconSize);
        })) {
        RibbonStateCheckResult result{Fault::ControlIconSizeNotOwn, control.iconSize.cx,
                                      control.className, control.iconSize.cy};
        result.ownWidth = mine.front()->iconSize.cx;
        result.ownHeight = mine.front()->iconSize.cy;
        return result;
    }
    return {};
}

RibbonStateCheckResult CheckControl(const Record::Control& control,
                                    const RibbonCommandClasses& commands)
{
    using Fault = RibbonStateFault;
    if (control.type < kFirstControlType || control.type > kLastControlType) {
        return {Fault::UnknownControlType, control.type};
    }
    if (control.command) {
        const auto known = commands.find(control.id);
        if (known == commands.end()) {
            return {Fault::UnknownCommand, control.id};
        }
        // Before its type: a control of another command's class is of its class's type only
        // by chance.
        const std::set<std::string>& built = known->second;
        if (!built.empty() && built.count(control.className) == 0) {
            return {Fault::ClassOfOtherCommand, control.id, control.className, 0, *built.begin()};
        }
    }
    if (!IsTypeOfClass(control)) {
        return {Fault::TypeOfOtherClass, control.type, control.className, control.classType};
    }
    if (control.width < 0 || control.width > kRibbonGreatestControlWidth) {
        return {Fault::WidthOutOfRange, control.width, control.className};
    }
    if (control.height < 0 || control.height > kRibbonGreatestSide) {
        return {Fault::HeightOutOfRange, control.height, control.className};
    }
    if (!IsSizeInRange(control.iconSize)) {
        return {Fault::ControlIconSizeOutOfRange, control.iconSize.cx, control.className,
                control.iconSize.cy};
    }
    if (control.pressInterval < 0 || control.pressInterval > kRibbonGreatestPressInterval) {
        return {Fault::PressIntervalOutOfRange, control.pressInterval, control.className};
    }
    if (control.style < 0 || control.style > kRibbonLastButtonStyle) {
        return {Fault::StyleOutOfRange, control.style, control.className};
    }
    if ((control.hideFlags & ~kRibbonKnownHideFlags) != 0) {
        return {Fault::HideFlagsOutOfRange, static_cast<int>(control.hideFlags),
                control.className};
    }
    return {};
}

}  // namespace

RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const RibbonStateRecord& running,
                                        const RibbonCommandClasses& commands)
{
    using Fault = RibbonStateFault;
    // Without a tab that holds a group the ribbon shows no groups at all, and a save keeps it so.
    if (loaded.carriesTabs &&
        std::none_of(loaded.tabs.begin(), loaded.tabs.end(),
                     [](const Record::Tab& tab) { return !tab.groups.empty(); })) {
        return {Fault::NoTabWithGroup, static_cast<int>(loaded.tabs.size())};
    }
    for (const Record::Tab& tab : loaded.tabs) {
        if (!IsIdInRange(tab.id)) {
            return {Fault::TabIdOutOfRange, tab.id};
        }
    }
    for (const Record::Tab& tab : loaded.tabs) {
        for (const Record::Group& group : tab.groups) {
            if (!IsIdInRange(group.id)) {
                return {Fault::GroupIdOutOfRange, group.id};
            }
        }
    }
    if (!IsSizeInRange(loaded.buttonSize)) {
        return {Fault::ButtonSizeOutOfRange, loaded.buttonSize.cx, {}, loaded.buttonSize.cy};
    }
    if (!IsSizeInRange(loaded.iconSize)) {
        return {Fault::IconSizeOutOfRange, loaded.iconSize.cx, {}, loaded.iconSize.cy};
    }
    const struct {
        Record::Size Record::*size;
        Fault fault;
    } barSizes[] = {{&Record::buttonSize, Fault::ButtonSizeNotOwn},
                    {&Record::iconSize, Fault::IconSizeNotOwn}};
    for (const auto& bar : barSizes) {
        const Record::Size& size = loaded.*bar.size;
        const Record::Size& own = running.*bar.size;
        if (!IsZero(size) && !SameSize(size, own)) {
            RibbonStateCheckResult result{bar.fault, size.cx, {}, size.cy};
            result.ownWidth = own.cx;
            result.ownHeight = own.cy;
            return result;
        }
    }
    const OwnControls own = OwnControlsOf(running);
    for (const Record::Control& control : loaded.controls) {
        RibbonStateCheckResult result = CheckControl(control, commands);
        if (result.IsOk()) {
            result = CheckOwnSizes(control, own);
        }
        if (!result.IsOk()) {
            return result;
        }
    }
    for (const Record::Tab& tab : loaded.tabs) {
        for (const Record::Group& group : tab.groups) {
            for (const Record::Control& control : group.controls) {
                if ((control.hideFlags & kRibbonNoGroupHideFlags) != 0) {
                    return {Fault::HideFlagsOutOfRange, static_cast<int>(control.hideFlags),
                            control.className};
                }
            }
        }
    }
    // The application menu belongs to the ribbon's own application button: the button of
    // another command opens none, and a hidden one none at all (nor the recent files in it).
    if (loaded.hasSystemButton && running.hasSystemButton && running.systemButtonMenu &&
        loaded.systemButtonId != running.systemButtonId) {
        return {Fault::SystemButtonCommand, loaded.systemButtonId, {}, running.systemButtonId};
    }
    const auto hides = [](unsigned flags) {
        return (flags & ~kRibbonSystemButtonLayoutFlags) != 0;
    };
    if (loaded.hasSystemButton && running.hasSystemButton &&
        hides(loaded.systemButtonHideFlags) && !hides(running.systemButtonHideFlags)) {
        return {Fault::SystemButtonHidden, static_cast<int>(loaded.systemButtonHideFlags)};
    }
    // An entry twice: a tab or group the ribbon finds by its id is found once, and a command
    // the ribbon does not let twice into the quick access toolbar is there once.
    std::vector<int> tabOrder;
    std::vector<int> groupOrder;
    for (const Record::Tab& tab : loaded.tabs) {
        tabOrder.push_back(tab.id);
        for (const Record::Group& group : tab.groups) {
            groupOrder.push_back(group.id);
        }
    }
    if (const int* id = FirstTwice(tabOrder, TabIds(loaded), TabIds(running))) {
        return {Fault::TabTwice, *id};
    }
    if (const int* id = FirstTwice(groupOrder, GroupIds(loaded), GroupIds(running))) {
        return {Fault::GroupTwice, *id};
    }
    // A control a group finds by its command is found once; the copies push the group's other
    // controls out of their rows.
    std::vector<GroupControlKey> groupControlOrder;
    for (const Record::Tab& tab : loaded.tabs) {
        for (const Record::Group& group : tab.groups) {
            for (const Record::Control& control : group.controls) {
                groupControlOrder.emplace_back(group.id, control.id);
            }
        }
    }
    if (const GroupControlKey* entry = FirstTwice(groupControlOrder, GroupControls(loaded),
                                                  GroupControls(running))) {
        return {Fault::ControlTwiceInGroup, entry->second, {}, entry->first};
    }
    if (!running.duplicateQuickAccess) {
        std::vector<QuickKey> quickOrder;
        for (const Record::Control& control : loaded.quickAccess) {
            quickOrder.emplace_back(control.id, control.className);
        }
        if (const QuickKey* entry = FirstTwice(quickOrder, QuickAccessEntries(loaded),
                                               QuickAccessEntries(running))) {
            return {Fault::QuickAccessTwice, entry->first, entry->second};
        }
    }
    if (loaded.carriesTabs) {
        if (const Record::Tab* tab = FirstBlankTab(loaded, running)) {
            return {Fault::TabWithoutCaption, tab->id};
        }
        if (const Record::Tab* tab = FirstBlankContext(loaded, running)) {
            return {Fault::ContextWithoutCaption, tab->id};
        }
        if (const Record::Group* group = FirstBlankGroup(loaded, running)) {
            return {Fault::GroupWithoutCaption, group->id};
        }
        if (const Record::Group* group = FirstOverfullGroup(loaded, running)) {
            return {Fault::TooManyRows, group->id, {}, RowsOf(*group)};
        }
        const auto shown = [](const Record::Tab& tab) { return tab.visible; };
        if (std::none_of(loaded.tabs.begin(), loaded.tabs.end(), shown)) {
            return {Fault::NoTabShown, static_cast<int>(loaded.tabs.size())};
        }
        const bool groupShown =
            std::any_of(loaded.tabs.begin(), loaded.tabs.end(), [](const Record::Tab& tab) {
                return tab.visible &&
                       std::any_of(tab.groups.begin(), tab.groups.end(), ShowsAControl);
            });
        if (!groupShown) {
            return {Fault::NoGroupShown};
        }
    }
    return {};
}
