// CUTKControlComboBoxList: the usual drop-down of a command-bar combo box, a popup bar whose
// window is a standard list box. It opens below the combo as many rows high as it has items (up
// to the combo's DropDownItemCount), follows the mouse with its selection, hands the combo's
// navigation keys and typed letters to the list box, paints itself flicker-free with the
// theme's frame, and saves its items as "Item%i" values.
#pragma once

#include "toolkit/commandbars/CUTKControlComboBoxPopupBar.h"

#include <windows.h>

class CUTKControlComboBoxList : public CUTKControlComboBoxPopupBar {
    DECLARE_SERIAL(CUTKControlComboBoxList)

public:
    // Site notification sent when the list opens (the site may fill it).
    static constexpr UINT kInitPopupMessage = 0x285B;
    // Window id of the list while it is a child of the site (owner-draw measuring finds it).
    static constexpr UINT kListWindowId = 0xE1C0;
    // Most items a saved "Items" section is trusted with.
    static constexpr DWORD kMaxStoredItems = 1000000;

    CUTKControlComboBoxList();
    ~CUTKControlComboBoxList() override;

    // Own virtual operations, in slot order.
    virtual BOOL CreateListWindow();
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

    // The combo popup's list operations on the list box.
    int GetCurSel() const override;
    int FindString(int start, LPCWSTR text) const override;
    int FindStringExact(int start, LPCWSTR text) const override;
    int SetTopIndex(int index) override;
    void SetCurSel(int index) override;
    void GetText(int index, CString& text) const override;
    BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM keyData) override;

    BOOL Popup(CUTKControl* pControl, BOOL bSelectFirst = FALSE) override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    int OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                      LRESULT& result) override;
    void Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CUTKPropExchange* pPX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Items (the list window is made when missing).
    int AddString(LPCWSTR text) override;
    int GetCount() const override;
    void ResetContent() override;
    int GetItemHeight() const;

    // List-box styles added at creation ("Style" word of the bar): the owner-draw bits 0x30
    // make the list a child of the site while it is created.
    DWORD GetListStyles() const { return m_dwStyle; }
    void SetListStyles(DWORD styles) { m_dwStyle = styles; }
    int GetListIconId() const override { return m_listIconId; }
    void SetListIconId(int id) { m_listIconId = id; }
    BOOL HasItemIcons() const { return m_itemIcons; }
    void SetItemIcons(BOOL itemIcons) { m_itemIcons = itemIcons; }

protected:
    void OnListPaint();
    void DrawThemedSelection(CDC* dc, const CRect& client);
    void OnListNcPaint();
    void OnListMouseMove(CPoint point);
    void OnListLButtonUp();
    // Applies the item-icon rule to the item height.
    void ApplyItemIconHeight();

    int m_listIconId = -1;  // "ListIconId"
    BOOL m_itemIcons = FALSE;
};
