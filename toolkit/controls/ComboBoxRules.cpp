// The combo box's window-free rules: completion, list synchronisation, drop-down height and key
// routing.
#include "toolkit/controls/ComboBoxRules.h"

#include <windows.h>

#include <algorithm>

// Answers the combo box's questions from the arguments alone, so calls share no state and need no
// order. The key tests fit together: with an edit, RouteListKey passes on exactly the keys
// IsListKey accepts, and without one it ignores exactly those IsDropDownToggle claims.
int ComboBoxRules::ListRows(int itemCount, int dropDownItemCount) noexcept
{
    int rows = dropDownItemCount;
    if (itemCount < rows) {
        rows = itemCount;
    }
    return std::max(rows, 1);
}

int ComboBoxRules::ListHeight(int itemHeight, int itemCount, int dropDownItemCount) noexcept
{
    // Three items of height 18 with room for eight give 3 * 18 + 4 = 58; an empty list still gets
    // one row.
    return itemHeight * ListRows(itemCount, dropDownItemCount) + kListBorderHeight;
}

BOOL ComboBoxRules::WantsCompletion(int textLength, int selStart, int selEnd) noexcept
{
    return textLength > 0 && selStart == selEnd && selEnd == textLength;
}

ComboBoxRules::Completion ComboBoxRules::CompletionSelection(int typedLength,
                                                             int itemLength) noexcept
{
    // Typing 2 characters of a 6 character item gives anchor 6 and caret 2. The minimum keeps the
    // caret inside a shorter item.
    return Completion{itemLength, std::min(typedLength, itemLength)};
}

ComboBoxRules::Sync ComboBoxRules::SyncFor(int exactIndex, int prefixIndex) noexcept
{
    if (exactIndex >= 0) {
        return Sync{exactIndex, -1};
    }
    return Sync{-1, prefixIndex >= 0 ? prefixIndex : -1};
}

BOOL ComboBoxRules::NoCompletionAfterKey(UINT key) noexcept
{
    return key == VK_DELETE || key == VK_BACK;
}

BOOL ComboBoxRules::IsDropDownToggle(UINT key, BOOL alt) noexcept
{
    return (key == VK_F4 && !alt) || ((key == VK_UP || key == VK_DOWN) && alt);
}

BOOL ComboBoxRules::IsListKey(UINT key, BOOL alt, BOOL hasEdit) noexcept
{
    if (!hasEdit) {
        return TRUE;
    }
    return !alt && (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN);
}

UINT ComboBoxRules::WheelKey(int delta) noexcept
{
    // A delta of zero counts as down.
    return delta > 0 ? VK_UP : VK_DOWN;
}

ComboBoxRules::ListKeyRoute ComboBoxRules::RouteListKey(UINT key, BOOL alt, BOOL hasEdit) noexcept
{
    if (hasEdit) {
        if (alt) {
            return ListKeyRoute::Ignore;
        }
        return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN
                   ? ListKeyRoute::ListDefault
                   : ListKeyRoute::Ignore;
    }
    // These keys open or close the drop-down, so the list must not act on them too.
    if (((key == VK_UP || key == VK_DOWN) && alt) || (key == VK_F4 && !alt)) {
        return ListKeyRoute::Ignore;
    }
    return ListKeyRoute::ListDialog;
}
