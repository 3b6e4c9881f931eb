// CListBox: a list box.
#pragma once

#include "platform/framework/window/CItemBox.h"

// Reads and changes a Win32 list box by turning method calls into LB_ messages sent to the window.
// Item text goes through helpers inherited from the item box template, while selection, caret,
// geometry and tab stops are sent straight from here. The class adds no fields, so answers come
// from the control, and its LB_ERR (-1) reaches callers through the int results.
class CListBox : public CItemBoxT<ItemBoxKind::listBox> {
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;

    int GetText(int nIndex, LPTSTR lpszBuffer) const { return ItemText(nIndex, lpszBuffer); }
    // The item's text; empty (and LB_ERR returned by GetTextLen) for a bad index.
    void GetText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetTextLen(int nIndex) const { return ItemTextLen(nIndex); }
    int GetSel(int nIndex) const
    {
        return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
    }
    int SetSel(int nIndex, BOOL bSelect = TRUE)
    {
        // This message takes the flag in wParam and the index in lParam, the reverse of its
        // neighbours. It serves multiple-selection boxes, where index -1 applies to every item.
        return static_cast<int>(SendMessage(LB_SETSEL, bSelect, nIndex));
    }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    {
        return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                                            reinterpret_cast<LPARAM>(rgIndex)));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpRect)));
    }
    // Item nearest to the point; bOutside is set when the point lies outside the items.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const
    {
        const DWORD r =
            static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
        // The reply packs two values: 0x00010004 means item 4 with the point outside. The index
        // has only 16 bits.
        bOutside = HIWORD(r) != 0;
        return LOWORD(r);
    }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE)
    {
        return static_cast<int>(
            SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
    }
    void SetHorizontalExtent(int cxExtent)
    {
        SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent));
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops)
    {
        return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                             reinterpret_cast<LPARAM>(rgTabStops)));
    }
};
