// CUTKControlComboBoxEditCtrl: the edit window of an editable command-bar combo box. Like the
// edit control's window it reports focus, typing and Return to its control and keeps the bar's
// hot tracking going; besides, a right click or the shell's suggestion list appearing closes
// the combo's drop-down first.
#pragma once

#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

class CUTKControlComboBox;

class CUTKControlComboBoxEditCtrl : public CUTKCommandBarEditCtrl {
    DECLARE_DYNAMIC(CUTKControlComboBoxEditCtrl)

public:
    CUTKControlComboBoxEditCtrl() = default;

    // The combo this window belongs to (not owned); cleared before the combo destroys it.
    void SetOwner(CUTKControlComboBox* owner) { m_owner = owner; }
    CUTKControlComboBox* GetOwner() const { return m_owner; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL FillCharFormat(CHARFORMAT2W& format) override;
    CUTKControl* GetOwnerControl() const override;
    // Closes the combo's drop-down (its popup bar leaves tracking).
    void CloseDropDown();

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditChange();
    LRESULT OnSuggestionsShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CUTKControlComboBox* m_owner = nullptr;
};
