// The window-free rules of a command-bar combo box: when typed text is completed and which part
// of it is then selected, how the list follows the edit text, how tall the drop-down opens, and
// where each key of the focused combo goes. The combo and its list popup gather the inputs from
// their windows and apply the answers, so every case runs as a table without a window.
#pragma once

#include <windows.h>

class ComboBoxRules {
public:
    // Border height added to the rows of an open list.
    static constexpr int kListBorderHeight = 4;

    // The rows shown by an open list: DropDownItemCount, fewer when the list holds fewer
    // items, and at least one.
    static int ListRows(int itemCount, int dropDownItemCount) noexcept;
    static int ListHeight(int itemHeight, int itemCount, int dropDownItemCount) noexcept;

    // Text is completed only while the caret stands at the end of a non-empty text with no
    // selection (a completion never overwrites a selection the user made).
    static BOOL WantsCompletion(int textLength, int selStart, int selEnd) noexcept;

    // The edit after completing typed text to an item: the item's full text, with the added
    // part selected from the item's end back to the end of what was typed (caret at the typed
    // end, so the next key replaces the suggestion).
    struct Completion {
        int anchor = 0;  // EM_SETSEL start: the item text's end
        int caret = 0;   // EM_SETSEL end: the typed text's end
    };
    static Completion CompletionSelection(int typedLength, int itemLength) noexcept;

    // What synchronising the list with the edit text does: an exact match is selected; else the
    // first prefix match is scrolled to the top and the selection cleared.
    struct Sync {
        int select = -1;  // item to select, -1 none
        int top = -1;     // item to scroll to the top, -1 leave the scroll position
    };
    static Sync SyncFor(int exactIndex, int prefixIndex) noexcept;

    // The no-completion flag after a key: set by Delete and Backspace, cleared by any other.
    static BOOL NoCompletionAfterKey(UINT key) noexcept;

    // Keys of the focused combo, in the order the combo asks (see OnHookKeyDown).
    static BOOL IsDropDownToggle(UINT key, BOOL alt) noexcept;
    // Keys that go to the list popup: paging and arrows without Alt when there is an edit
    // window, any key without one (letters pick items).
    static BOOL IsListKey(UINT key, BOOL alt, BOOL hasEdit) noexcept;
    // A wheel turn away from the user moves up the list, any other down.
    static UINT WheelKey(int delta) noexcept;

    // Where the list popup sends a key of its combo.
    enum class ListKeyRoute {
        Ignore,        // answer 0
        ListDefault,   // the list box's own window procedure as WM_KEYDOWN
        ListDialog,    // the list box through dialog-message processing (typing selects)
    };
    static ListKeyRoute RouteListKey(UINT key, BOOL alt, BOOL hasEdit) noexcept;
};
