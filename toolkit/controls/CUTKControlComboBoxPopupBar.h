// CUTKControlComboBoxPopupBar: the drop-down of a command-bar combo box. It answers the list
// operations the combo asks of its popup (selection, searches, item texts, keys while the combo
// is focused); this base answers defaults, the list popup and the gallery popup implement them.
// The drop-down of a focused combo still hot-tracks and keeps the edit window's caret.
#pragma once

#include <windows.h>

#include "toolkit/commandbars/CUTKPopupBar.h"

class CUTKControlComboBox;

class CUTKControlComboBoxPopupBar : public CUTKPopupBar {
    DECLARE_SERIAL(CUTKControlComboBoxPopupBar)

public:
    CUTKControlComboBoxPopupBar();
    ~CUTKControlComboBoxPopupBar() override;

    // Own virtual operations, in slot order.
    virtual int GetCurSel() const;
    virtual int FindString(int start, LPCWSTR text) const;
    virtual int FindStringExact(int start, LPCWSTR text) const;
    virtual int SetTopIndex(int index);
    virtual void SetCurSel(int index);
    virtual void GetText(int index, CString& text) const;
    virtual BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM keyData);

    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;

    // The combo whose popup this is (not held); set by the combo, kept while the popup is
    // closed (the popup's owner control is cleared on closing).
    CUTKControlComboBox* GetOwnerCombo() const { return m_ownerCombo; }
    void SetOwnerCombo(CUTKControlComboBox* combo) { m_ownerCombo = combo; }

protected:
    CUTKControlComboBox* m_ownerCombo = nullptr;
};
