// ControlTextEntryWindow: the edit window of a command-bar text field, one piece for the edit
// control's and the editable combo box's. It reports focus, typing and Return to its control,
// hands its text back as it goes, passes mouse movement and customisation clicks on to the bar
// and lets the bar's tooltip see its messages first. ControlTextEntryWindowFor binds it to the
// control's type (defined for the two owners in ControlTextEntryWindow.cpp); the message map
// stays in the class that is no template.
#pragma once

#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

class ControlTextEntryWindow : public CUTKCommandBarEditCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    ControlTextEntryWindow() = default;

    // The owner's side of the field; called only while there is an owner.
    virtual void OwnerEditSetFocus(CWnd* pOldWnd) = 0;
    virtual void OwnerEditKillFocus() = 0;
    virtual void OwnerEditChanged() = 0;
    virtual void OwnerKeepText(const CString& text) = 0;
    virtual void OwnerTextStale() = 0;
    // Called as a right click opens the owner's context menu, before the owner takes the focus.
    virtual void OnOwnerMenuOpening() {}

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditChange();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsCustomizing() const;
};

template <class Owner>
class ControlTextEntryWindowFor : public ControlTextEntryWindow {
public:
    // The control this window belongs to (not owned); the control clears it before it
    // destroys the window.
    void SetOwner(Owner* owner) { m_owner = owner; }
    Owner* GetOwner() const { return m_owner; }

protected:
    BOOL FillCharFormat(CHARFORMAT2W& format) override;
    CUTKControl* GetOwnerControl() const override;
    void OwnerEditSetFocus(CWnd* pOldWnd) override;
    void OwnerEditKillFocus() override;
    void OwnerEditChanged() override;
    void OwnerKeepText(const CString& text) override;
    void OwnerTextStale() override;

    Owner* m_owner = nullptr;
};

class CUTKControlEdit;
class CUTKControlComboBox;
extern template class ControlTextEntryWindowFor<CUTKControlEdit>;
extern template class ControlTextEntryWindowFor<CUTKControlComboBox>;
