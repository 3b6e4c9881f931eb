// CItemBoxT: what the list box and the combo box wrappers share. The two controls answer the
// same requests about their list of strings, each under its own message codes (LB_ and CB_),
// which the template picks by kind; CListBox and CComboBox add what only they have.
#pragma once

#include "platform/framework/window/CWnd.h"

// Lets one class template drive two kinds of control. The kind, fixed at compile time, selects the
// window class, the error value and every message code, and the shared methods then send those
// codes without testing the kind again. The strings, selection and item data live in the control,
// not in the object, so a window must exist before the methods are used. Larger bodies are
// compiled once in the source file, while the one-message wrappers stay inline.
enum class ItemBoxKind { listBox, comboBox };

// A request's message to the given kind of control.
template <ItemBoxKind Kind>
constexpr UINT ItemBoxMessage(UINT listBox, UINT comboBox) noexcept
{
    // GetCount, for example, sends LB_GETCOUNT for a list box and CB_GETCOUNT for a combo box.
    return Kind == ItemBoxKind::listBox ? listBox : comboBox;
}

template <ItemBoxKind Kind>
class CItemBoxT : public CWnd {
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID);
    int GetCount() const { return static_cast<int>(SendMessage(kGetCount)); }
    // Returns -1 when nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(kGetCurSel)); }
    // Passing -1 clears the selection, and the control then returns -1 even though nothing failed.
    int SetCurSel(int nSelect)
    {
        return static_cast<int>(SendMessage(kSetCurSel, static_cast<WPARAM>(nSelect)));
    }
    // Returns the index the string received, which in a sorting control need not be the last one.
    // Negative results mean failure.
    int AddString(LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(kAddString, 0, reinterpret_cast<LPARAM>(lpszString)));
    }
    // Ignores the sort style and puts the string exactly at nIndex; -1 appends.
    int InsertString(int nIndex, LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(kInsertString, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszString)));
    }
    // Returns the number of strings left. Later items move down by one, so a loop that deletes
    // several should run from the highest index to the lowest.
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(kDeleteString, nIndex)); }
    void ResetContent() { SendMessage(kResetContent); }
    // Matches the start of an item without regard to case. The search begins after nStartAfter and
    // wraps round, so -1 covers the list from the top.
    int FindString(int nStartAfter, LPCTSTR lpszString) const
    {
        return static_cast<int>(SendMessage(kFindString, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszString)));
    }
    // Searches like FindString, but the whole item must match: "ab" does not find "abc".
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return static_cast<int>(SendMessage(kFindStringExact, static_cast<WPARAM>(nIndexStart),
                                            reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Combines the prefix search of FindString with selecting the item found; without a match the
    // selection stays as it was.
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return static_cast<int>(SendMessage(kSelectString, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszString)));
    }
    // An error comes back as -1 converted to DWORD_PTR, which looks the same as a stored value of
    // -1.
    DWORD_PTR GetItemData(int nIndex) const
    {
        return static_cast<DWORD_PTR>(SendMessage(kGetItemData, static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return static_cast<int>(SendMessage(kSetItemData, static_cast<WPARAM>(nIndex),
                                            static_cast<LPARAM>(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    // The control stores only the pointer value, so whoever allocated the object must free it.
    int SetItemDataPtr(int nIndex, void* pData)
    {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    // For a combo box, -1 asks for the height of the selection field rather than of a list item.
    int GetItemHeight(int nIndex) const
    {
        return static_cast<int>(SendMessage(kGetItemHeight, static_cast<WPARAM>(nIndex)));
    }
    // The height travels in the low word, so only its lower 16 bits reach the control.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return static_cast<int>(
            SendMessage(kSetItemHeight, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(kGetTopIndex)); }
    int SetTopIndex(int nIndex)
    {
        return static_cast<int>(SendMessage(kSetTopIndex, static_cast<WPARAM>(nIndex)));
    }

    // Owner-drawn items (reflected from the parent).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Overrides return -1, 0 or 1 as the first item sorts before, equal to or after the second.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    // Protected, so the template serves only as a base class.
    CItemBoxT() = default;

    // An item's text, under the name each control gives it (GetText, GetLBText).
    int ItemText(int nIndex, LPTSTR lpszBuffer) const
    {
        // The message carries no buffer size, so lpszBuffer must have room for ItemTextLen(nIndex)
        // + 1 characters.
        return static_cast<int>(SendMessage(kGetText, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    // Empty for a bad index.
    void ItemText(int nIndex, CString& rString) const;
    // The length leaves out the terminating null, and a bad index gives kError.
    int ItemTextLen(int nIndex) const
    {
        return static_cast<int>(SendMessage(kGetTextLen, static_cast<WPARAM>(nIndex)));
    }

    // Owner-draw messages go to the parent window, which reflects them here so that the control
    // can handle its own items.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Both are window classes the system predefines, so no registration comes before creation.
    static constexpr const wchar_t* kClassName =
        Kind == ItemBoxKind::listBox ? L"LISTBOX" : L"COMBOBOX";
    // Both constants equal -1; each kind still uses its own name.
    static constexpr int kError = Kind == ItemBoxKind::listBox ? LB_ERR : CB_ERR;
    static constexpr UINT kGetCount = ItemBoxMessage<Kind>(LB_GETCOUNT, CB_GETCOUNT);
    static constexpr UINT kGetCurSel = ItemBoxMessage<Kind>(LB_GETCURSEL, CB_GETCURSEL);
    static constexpr UINT kSetCurSel = ItemBoxMessage<Kind>(LB_SETCURSEL, CB_SETCURSEL);
    static constexpr UINT kAddString = ItemBoxMessage<Kind>(LB_ADDSTRING, CB_ADDSTRING);
    static constexpr UINT kInsertString = ItemBoxMessage<Kind>(LB_INSERTSTRING, CB_INSERTSTRING);
    static constexpr UINT kDeleteString = ItemBoxMessage<Kind>(LB_DELETESTRING, CB_DELETESTRING);
    static constexpr UINT kResetContent = ItemBoxMessage<Kind>(LB_RESETCONTENT, CB_RESETCONTENT);
    static constexpr UINT kFindString = ItemBoxMessage<Kind>(LB_FINDSTRING, CB_FINDSTRING);
    static constexpr UINT kFindStringExact =
        ItemBoxMessage<Kind>(LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT);
    static constexpr UINT kSelectString = ItemBoxMessage<Kind>(LB_SELECTSTRING, CB_SELECTSTRING);
    static constexpr UINT kGetItemData = ItemBoxMessage<Kind>(LB_GETITEMDATA, CB_GETITEMDATA);
    static constexpr UINT kSetItemData = ItemBoxMessage<Kind>(LB_SETITEMDATA, CB_SETITEMDATA);
    static constexpr UINT kGetItemHeight = ItemBoxMessage<Kind>(LB_GETITEMHEIGHT, CB_GETITEMHEIGHT);
    static constexpr UINT kSetItemHeight = ItemBoxMessage<Kind>(LB_SETITEMHEIGHT, CB_SETITEMHEIGHT);
    static constexpr UINT kGetTopIndex = ItemBoxMessage<Kind>(LB_GETTOPINDEX, CB_GETTOPINDEX);
    static constexpr UINT kSetTopIndex = ItemBoxMessage<Kind>(LB_SETTOPINDEX, CB_SETTOPINDEX);
    // The combo box has separate codes for its list items because WM_GETTEXT on it reads the edit
    // or selection field.
    static constexpr UINT kGetText = ItemBoxMessage<Kind>(LB_GETTEXT, CB_GETLBTEXT);
    static constexpr UINT kGetTextLen = ItemBoxMessage<Kind>(LB_GETTEXTLEN, CB_GETLBTEXTLEN);
};

// Made once, in CItemBox.cpp.
extern template class CItemBoxT<ItemBoxKind::listBox>;
// Including files use the instantiations in CItemBox.cpp instead of making their own. Another kind
// would need a line both here and there.
extern template class CItemBoxT<ItemBoxKind::comboBox>;
