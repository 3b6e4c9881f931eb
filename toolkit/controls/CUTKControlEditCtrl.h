// CUTKControlEditCtrl: the edit window of a command-bar edit control. It reports focus, typing
// and keys to its control, passes mouse movement and customisation clicks on to the bar, and
// lets the bar's tooltip see its messages first.
#pragma once

#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

class CUTKControlEdit;

class CUTKControlEditCtrl : public CUTKCommandBarEditCtrl {
    DECLARE_DYNAMIC(CUTKControlEditCtrl)

public:
    CUTKControlEditCtrl() = default;

    // The control this window belongs to (not owned); the control clears it before it
    // destroys the window.
    void SetOwner(CUTKControlEdit* owner) { m_owner = owner; }
    CUTKControlEdit* GetOwner() const { return m_owner; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL FillCharFormat(CHARFORMAT2W& format) override;
    CUTKControl* GetOwnerControl() const override;

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditChange();
    DECLARE_MESSAGE_MAP()

    CUTKControlEdit* m_owner = nullptr;
};
