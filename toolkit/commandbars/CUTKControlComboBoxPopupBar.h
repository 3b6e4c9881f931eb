// CUTKControlComboBoxPopupBar: the drop-down of a command-bar combo box. It answers the list
// operations the combo asks of its popup through IUTKComboPopup (selection, searches, item
// texts, keys while the combo is focused, the items of a list); this base answers defaults, the
// list popup and the gallery popup implement them. The drop-down of a focused combo still
// hot-tracks and keeps the edit window's caret.
#pragma once

#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/IUTKControlSite.h"

#include <windows.h>

class CUTKControlComboBox;

class CUTKControlComboBoxPopupBar : public CUTKPopupBar, public IUTKComboPopup {
    DECLARE_SERIAL(CUTKControlComboBoxPopupBar)

public:
    CUTKControlComboBoxPopupBar();
    ~CUTKControlComboBoxPopupBar() override;

    // The combo's list operations, in slot order.
    int GetCurSel() const override;
    int FindString(int start, LPCWSTR text) const override;
    int FindStringExact(int start, LPCWSTR text) const override;
    int SetTopIndex(int index) override;
    void SetCurSel(int index) override;
    void GetText(int index, CString& text) const override;
    BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM keyData) override;
    // A drop-down that is no list has no items.
    int AddString(LPCWSTR text) override;
    int GetCount() const override;
    void ResetContent() override;
    int GetListIconId() const override;

    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    IUTKComboPopup* AsComboPopup() override { return this; }

    // The combo whose popup this is (not held); set by the combo, kept while the popup is
    // closed (the popup's owner control is cleared on closing).
    CUTKControlComboBox* GetOwnerCombo() const override { return m_ownerCombo; }
    void SetOwnerCombo(CUTKControlComboBox* combo) override { m_ownerCombo = combo; }

protected:
    CUTKControlComboBox* m_ownerCombo = nullptr;
};
