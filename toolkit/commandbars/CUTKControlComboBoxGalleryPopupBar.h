// CUTKControlComboBoxGalleryPopupBar: a combo box drop-down whose first control is a gallery.
// The combo's list operations act on that gallery (selection, searches, top item, captions);
// opening selects the gallery from the keyboard and brings the selection in step with the
// combo's text; a release over the gallery confirms the item into the combo.
#pragma once

#include "toolkit/commandbars/CUTKControlComboBoxPopupBar.h"

class CUTKControlGallery;

class CUTKControlComboBoxGalleryPopupBar : public CUTKControlComboBoxPopupBar {
    DECLARE_SERIAL(CUTKControlComboBoxGalleryPopupBar)

public:
    CUTKControlComboBoxGalleryPopupBar();
    ~CUTKControlComboBoxGalleryPopupBar() override;

    int GetCurSel() const override;
    int FindString(int start, LPCWSTR text) const override;
    int FindStringExact(int start, LPCWSTR text) const override;
    int SetTopIndex(int index) override;
    void SetCurSel(int index) override;
    void GetText(int index, CString& text) const override;
    // Moves over the gallery with the keys; a changed selection reaches the combo.
    BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM keyData) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;

    // The first control when it is a gallery, else null.
    CUTKControlGallery* GetGallery() const;

protected:
    LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
