// The faults of the ribbon state check in words (RibbonStateCheck.h).
#include "toolkit/ribbon/bar/RibbonStateCheck.h"

#include <cwchar>

namespace {

// Each char becomes one wchar_t by itself, with no code page, so the text has to be plain ASCII,
// as class names are; an empty name gives an empty string.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The result carries flags as an int; the cast back to unsigned prints their bits, so 130 reads
// "0x82".
std::wstring HexFlags(int flags)
{
    // The longest text is "0x" with eight digits and the terminator, 11 characters, so 16 hold any
    // 32-bit value.
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"0x%X", static_cast<unsigned>(flags));
    return text;
}

// A size the ribbon has: "32 by 32", or its theme's or bar's where it is 0 by 0.
std::wstring OwnSize(const RibbonStateCheckResult& result, const wchar_t* unset)
{
    // Only both sides at zero mean unset: 0 by 16 is still written out as numbers. The caller
    // gives the words for unset, since a bar falls back to its theme and a control to its bar.
    if (result.ownWidth == 0 && result.ownHeight == 0) {
        return unset;
    }
    return std::to_wstring(result.ownWidth) + L" by " + std::to_wstring(result.ownHeight);
}

}  // namespace

// Turns the fault into a phrase without capital or full stop. What value and expected hold depends
// on the fault, so each case must read them as the check filled them in: expected may be a height,
// a type, a command, a group or a count of rows.
std::wstring DescribeRibbonStateFault(const RibbonStateCheckResult& result)
{
    const std::wstring value = std::to_wstring(result.value);
    const std::wstring side = std::to_wstring(kRibbonGreatestSide);
    switch (result.fault) {
    case RibbonStateFault::None:
        return L"";
    case RibbonStateFault::NoTabWithGroup:
        // The value is the number of tabs here: 0 gives "the ribbon has no tab", 3 gives "none of
        // the ribbon's 3 tabs has a group".
        return result.value == 0 ? std::wstring(L"the ribbon has no tab")
                                 : L"none of the ribbon's " + value + L" tabs has a group";
    case RibbonStateFault::TabIdOutOfRange:
        return L"a tab's id " + value + L" is no id";
    case RibbonStateFault::GroupIdOutOfRange:
        return L"a group's id " + value + L" is no command";
    case RibbonStateFault::ButtonSizeOutOfRange:
        // A size travels as value (width) and expected (height): 300 and 32 read "300 by 32
        // pixels, outside 0 to 256".
        return L"the ribbon's buttons " + value + L" by " + std::to_wstring(result.expected) +
               L" pixels, outside 0 to " + side;
    case RibbonStateFault::IconSizeOutOfRange:
        return L"the ribbon's icons " + value + L" by " + std::to_wstring(result.expected) +
               L" pixels, outside 0 to " + side;
    case RibbonStateFault::SystemButtonCommand:
        return L"the application button on command " + value + L", where the ribbon's is " +
               std::to_wstring(result.expected);
    case RibbonStateFault::SystemButtonHidden:
        // Takes the raw number, not the decimal text made above, as flags are only readable in
        // hex.
        return L"the application button hidden by flags " + HexFlags(result.value) +
               L", where the ribbon's shows";
    case RibbonStateFault::UnknownControlType:
        return L"a control of type " + value + L", which no control has";
    case RibbonStateFault::TypeOfOtherClass:
        return L"a " + Wide(result.className) + L" of type " + value + L", where its class has " +
               std::to_wstring(result.expected);
    case RibbonStateFault::WidthOutOfRange:
        // Widths have their own bound, 512; heights and icons share the smaller one, 256.
        return L"a " + Wide(result.className) + L" " + value + L" pixels wide, outside 0 to " +
               std::to_wstring(kRibbonGreatestControlWidth);
    case RibbonStateFault::HeightOutOfRange:
        return L"a " + Wide(result.className) + L" " + value + L" pixels high, outside 0 to " +
               side;
    case RibbonStateFault::ControlIconSizeOutOfRange:
        return L"a " + Wide(result.className) + L" with icons " + value + L" by " +
               std::to_wstring(result.expected) + L" pixels, outside 0 to " + side;
    case RibbonStateFault::PressIntervalOutOfRange:
        return L"a " + Wide(result.className) + L" repeating every " + value +
               L" ms while pressed, outside 0 to " +
               std::to_wstring(kRibbonGreatestPressInterval);
    case RibbonStateFault::UnknownCommand:
        return L"a control's command " + value + L" is none of the ribbon's";
    case RibbonStateFault::ClassOfOtherCommand:
        // A command may have been built with controls of several classes; the phrase names just
        // the one the result carries.
        return L"command " + value + L" as a " + Wide(result.className) +
               L", which the ribbon has as a " + Wide(result.builtClass);
    case RibbonStateFault::StyleOutOfRange:
        return L"a " + Wide(result.className) + L" of button style " + value +
               L", outside 0 to " + std::to_wstring(kRibbonLastButtonStyle);
    case RibbonStateFault::HideFlagsOutOfRange:
        return L"a " + Wide(result.className) + L" hidden by flags " + HexFlags(result.value) +
               L", which no ribbon sets";
    case RibbonStateFault::TabTwice:
        return L"tab " + value + L" more than once";
    case RibbonStateFault::GroupTwice:
        return L"group " + value + L" more than once";
    case RibbonStateFault::ControlTwiceInGroup:
        // The expected field holds the group's id here, not a number that was hoped for.
        return L"command " + value + L" more than once in group " +
               std::to_wstring(result.expected);
    case RibbonStateFault::QuickAccessTwice:
        return L"command " + value + L" more than once in the quick access toolbar";
    case RibbonStateFault::TooManyRows:
        // The value is the group and expected its rows: 12 and 4 read "group 12 in 4 rows of
        // controls, more than the 3 a group holds".
        return L"group " + value + L" in " + std::to_wstring(result.expected) +
               L" rows of controls, more than the " + std::to_wstring(kRibbonGroupRows) +
               L" a group holds";
    case RibbonStateFault::TabWithoutCaption:
        return L"tab " + value + L" without a caption";
    case RibbonStateFault::GroupWithoutCaption:
        return L"group " + value + L" without a caption";
    case RibbonStateFault::ContextWithoutCaption:
        // The number is the tab's id, as the record keeps no id for a context.
        return L"tab " + value + L" without the caption of its context";
    case RibbonStateFault::ButtonSizeNotOwn:
        // Two sizes meet here: the loaded one in value and expected, the ribbon's own in ownWidth
        // and ownHeight. A loaded 48 by 48 against 0 by 0 ends in "where it lays out its theme's".
        return L"the ribbon's buttons " + value + L" by " + std::to_wstring(result.expected) +
               L" pixels, where it lays out " + OwnSize(result, L"its theme's");
    case RibbonStateFault::IconSizeNotOwn:
        return L"the ribbon's icons " + value + L" by " + std::to_wstring(result.expected) +
               L" pixels, where it lays out " + OwnSize(result, L"its theme's");
    case RibbonStateFault::WidthNotOwn:
        // No own width is printed, since this fault means the ribbon leaves it at 0 and works it
        // out.
        return L"a " + Wide(result.className) + L" " + value +
               L" pixels wide, where the ribbon sizes it itself";
    case RibbonStateFault::HeightNotOwn:
        return L"a " + Wide(result.className) + L" " + value +
               L" pixels high, where the ribbon sizes it itself";
    case RibbonStateFault::ControlIconSizeNotOwn:
        return L"a " + Wide(result.className) + L" with icons " + value + L" by " +
               std::to_wstring(result.expected) + L" pixels, where the ribbon lays out " +
               OwnSize(result, L"the bar's");
    case RibbonStateFault::NoTabShown:
        // The value counts the tabs again; a single one gets its own wording to avoid "every one
        // of the ribbon's 1 tabs".
        return result.value == 1 ? std::wstring(L"the ribbon's one tab is hidden")
                                 : L"every one of the ribbon's " + value + L" tabs is hidden";
    case RibbonStateFault::NoGroupShown:
        return L"no shown tab has a shown group with a control";
    }
    // Reached only by a number that is no enumerator. The switch has no default, so a compiler can
    // warn when a new fault is left without words.
    return L"";
}
