// The bookmark pane's list: a report list whose name column shows a name in any script. A name
// the list itself would draw as boxes or unjoined (a script Wine's list does not shape, a face
// it is not linked to, emoji past the basic plane, a Chinese word beside an Arabic one) is
// drawn in the list's custom draw through the toolkit's script drawing, in the cell, colours
// and place the list gives its own texts; every other cell the list draws itself.
#pragma once

#include "WinNT_SP/Include_VS2005/ui/ListCtrlEx.h"

#include <windows.h>
#include <commctrl.h>

class BookmarkList : public CListCtrlEx {
public:
    static constexpr int kNameColumn = 2;
    // The room the list leaves between a cell's left edge and its text.
    static constexpr int kTextIndent = 6;

protected:
    void OnNameDraw(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // Draws the row's name cell when the list would not draw it right; false when it would.
    bool DrawName(const NMLVCUSTOMDRAW& draw);
};
