// The check of loaded ribbon state before a ribbon takes it over (RibbonStateCheck.h).
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

namespace {

// The control types the toolkit has a class for: button (1) to radio button (11).
constexpr int kFirstControlType = 1;
constexpr int kLastControlType = 11;
// An id a command message can carry, or -1 for none.
constexpr int kLeastId = -1;
constexpr int kGreatestId = 0xFFFF;

bool IsIdInRange(int id)
{
    return id >= kLeastId && id <= kGreatestId;
}

}  // namespace

RibbonStateCheckResult CheckRibbonState(const RibbonStateRecord& loaded,
                                        const std::set<int>& knownCommands)
{
    for (const int id : loaded.tabIds) {
        if (!IsIdInRange(id)) {
            return {RibbonStateFault::TabIdOutOfRange, id};
        }
    }
    for (const int id : loaded.groupIds) {
        if (!IsIdInRange(id)) {
            return {RibbonStateFault::GroupIdOutOfRange, id};
        }
    }
    for (const RibbonStateRecord::Control& control : loaded.controls) {
        if (control.type < kFirstControlType || control.type > kLastControlType) {
            return {RibbonStateFault::UnknownControlType, control.type};
        }
        if (control.command && knownCommands.count(control.id) == 0) {
            return {RibbonStateFault::UnknownCommand, control.id};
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
    case RibbonStateFault::UnknownControlType:
        return L"a control of type " + value + L", which no control has";
    case RibbonStateFault::UnknownCommand:
        return L"a control's command " + value + L" is none of the ribbon's";
    case RibbonStateFault::TabIdOutOfRange:
        return L"a tab's id " + value + L" is no id";
    case RibbonStateFault::GroupIdOutOfRange:
        return L"a group's id " + value + L" is no command";
    }
    return L"";
}
