// CComboBox: a combo box.
#pragma once

#include "platform/framework/window/CItemBox.h"

// Drives a Windows combo box by turning calls into CB_ and clipboard messages sent to its window.
// Item text goes through the helpers of the shared CItemBoxT base. The class adds no data of its
// own, so its answers come straight from the control, which must exist first.
class CComboBox : public CItemBoxT<ItemBoxKind::comboBox> {
    DECLARE_DYNAMIC(CComboBox)

public:
    CComboBox() = default;

    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    void GetDroppedControlRect(LPRECT lprect) const
    {
        SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
    }
    int SetDroppedWidth(UINT nWidth)
    {
        return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
    }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    BOOL LimitText(int nMaxChars)
    {
        return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
    }
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        // Packs both ends into one LPARAM, start in the low word: 2 and 5 give 0x00050002, and an
        // end of -1 becomes 0xFFFF, which selects to the end of the text.
        return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
    }
    int SetExtendedUI(BOOL bExtended = TRUE)
    {
        return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, bExtended));
    }
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const
    {
        // The API rejects the structure unless cbSize is filled in beforehand.
        pcbi->cbSize = sizeof(COMBOBOXINFO);
        return ::GetComboBoxInfo(m_hWnd, pcbi);
    }
    int GetLBText(int nIndex, LPTSTR lpszText) const { return ItemText(nIndex, lpszText); }
    // The item's text; empty for a bad index.
    void GetLBText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetLBTextLen(int nIndex) const { return ItemTextLen(nIndex); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};
