// The check of loaded ribbon state before a ribbon takes it over (RibbonStateCheck.h).
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <algorithm>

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

bool IsIdInRange(int id)
{
    return id >= kLeastId && id <= kGreatestId;
}

bool IsPopupType(int type)
{
    return type >= kFirstPopupType && type <= kLastPopupType;
}

bool IsTypeOfClass(const RibbonStateRecord::Control& control)
{
    return control.type == control.classType ||
           (IsPopupType(control.type) && IsPopupType(control.classType));
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

}  // namespace

RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const RibbonCommandClasses& commands)
{
    using Fault = RibbonStateFault;
    // Without a tab that holds a group the ribbon shows no groups at all, and a save keeps it so.
    if (loaded.carriesTabs &&
        std::none_of(loaded.tabs.begin(), loaded.tabs.end(),
                     [](const RibbonStateRecord::Tab& tab) { return !tab.groupIds.empty(); })) {
        return {Fault::NoTabWithGroup, static_cast<int>(loaded.tabs.size())};
    }
    for (const RibbonStateRecord::Tab& tab : loaded.tabs) {
        if (!IsIdInRange(tab.id)) {
            return {Fault::TabIdOutOfRange, tab.id};
        }
    }
    for (const RibbonStateRecord::Tab& tab : loaded.tabs) {
        for (const int id : tab.groupIds) {
            if (!IsIdInRange(id)) {
                return {Fault::GroupIdOutOfRange, id};
            }
        }
    }
    for (const RibbonStateRecord::Control& control : loaded.controls) {
        if (control.type < kFirstControlType || control.type > kLastControlType) {
            return {Fault::UnknownControlType, control.type};
        }
        if (control.command) {
            const auto known = commands.find(control.id);
            if (known == commands.end()) {
                return {Fault::UnknownCommand, control.id};
            }
            // Before its type: a control of another command's class is of its class's type
            // only by chance.
            const std::set<std::string>& built = known->second;
            if (!built.empty() && built.count(control.className) == 0) {
                return {Fault::ClassOfOtherCommand, control.id, control.className, 0,
                        *built.begin()};
            }
        }
        if (!IsTypeOfClass(control)) {
            return {Fault::TypeOfOtherClass, control.type, control.className, control.classType};
        }
        if (control.width < 0 || control.width > kRibbonGreatestControlWidth) {
            return {Fault::WidthOutOfRange, control.width, control.className};
        }
    }
    return {};
}

std::wstring DescribeRibbonStateFault(const RibbonStateCheckResult& result)
{
    const std::wstring value = std::to_wstring(result.value);
    switch (result.fault) {
    case RibbonStateFault::None:
        return L"";
    case RibbonStateFault::NoTabWithGroup:
        return result.value == 0 ? std::wstring(L"the ribbon has no tab")
                                 : L"none of the ribbon's " + value + L" tabs has a group";
    case RibbonStateFault::TabIdOutOfRange:
        return L"a tab's id " + value + L" is no id";
    case RibbonStateFault::GroupIdOutOfRange:
        return L"a group's id " + value + L" is no command";
    case RibbonStateFault::UnknownControlType:
        return L"a control of type " + value + L", which no control has";
    case RibbonStateFault::TypeOfOtherClass:
        return L"a " + Wide(result.className) + L" of type " + value + L", where its class has " +
               std::to_wstring(result.expected);
    case RibbonStateFault::WidthOutOfRange:
        return L"a " + Wide(result.className) + L" " + value + L" pixels wide, outside 0 to " +
               std::to_wstring(kRibbonGreatestControlWidth);
    case RibbonStateFault::UnknownCommand:
        return L"a control's command " + value + L" is none of the ribbon's";
    case RibbonStateFault::ClassOfOtherCommand:
        return L"command " + value + L" as a " + Wide(result.className) + L", which the ribbon has as a " +
               Wide(result.builtClass);
    }
    return L"";
}
