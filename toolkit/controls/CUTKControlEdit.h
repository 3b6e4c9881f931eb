// CUTKControlEdit: a text field in a command bar, with an optional label, icon and pair of spin
// buttons. The control keeps its text while it has no window, shows a grey hint while empty
// and unfocused, takes the bar's keyboard focus while edited, and reports focus, changes, spin
// steps and Return to the bar's owner.
#pragma once

#include "toolkit/controls/CUTKControl.h"

#include <windows.h>
#include <richedit.h>

class CUTKControlEditCtrl;
class CUTKControlComboBoxAutoCompleteWnd;

// Record of the spin notifications: the control header, then the signed delta of the step.
struct NMUTKUPDOWN {
    NMUTKCONTROL hdr;
    int iDelta;
};

// Control notification codes of a text field.
constexpr int kUtkNotifyEditSetFocus = 256;   // EN_SETFOCUS
constexpr int kUtkNotifyEditKillFocus = 512;  // EN_KILLFOCUS
constexpr int kUtkNotifyEditChange = 768;     // EN_CHANGE
constexpr int kUtkNotifySpinUp = 0x1008;
constexpr int kUtkNotifySpinDown = 0x1009;
// The spin buttons' repeat timer on the bar window.
constexpr UINT_PTR kUtkSpinTimerId = 435;

class CUTKControlEdit : public CUTKControl {
    DECLARE_SERIAL(CUTKControlEdit)

public:
    // Press and selection states of the spin halves.
    enum : int { spinUp = 4, spinDown = 5 };

    CUTKControlEdit();
    ~CUTKControlEdit() override;

    void SetEnabled(BOOL enabled) override;                                 // 24
    void SetFocused(BOOL focused) override;                                 // 27
    BOOL IsFocused() const override;                                        // 28
    void SetRect(CRect rcControl) override;                                 // 30
    BOOL IsCaptionVisible() const override;                                 // 32
    BOOL Compare(CUTKControl* other) override;                              // 33
    void SetHideFlags(DWORD hideFlags) override;                            // 36
    // Reads back the label width the theme measured with the field.
    CSize GetSize(CDC* pDC) override;                                       // 38
    void OnCalcDynamicSize(DWORD layoutFlags) override;                     // 40
    void DoPropExchange(CUTKPropExchange* px) override;                     // 42
    void OnKeyboardActivate() override;                                     // 43
    void OnThemeChanged() override;                                         // 46
    void Copy(CUTKControl* source, BOOL recursive = FALSE) override;        // 51
    void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override; // 52
    BOOL HasChildWindow() const override;                                   // 53
    BOOL OnHookKeyDown(UINT key, LPARAM data) override;                     // 54
    void SetParent(IUTKControlSite* parent) override;                       // 56
    void OnMouseMove(CPoint point) override;                                // 63
    void OnMouseHover() override;                                           // 64
    BOOL SetSelected(int selected) override;                                // 65
    int GetCustomizeMinWidth() const override;                              // 71
    void OnRemoved() override;                                              // 74
    void OnActionChanged(int property) override;                            // 79
    void OnActionChanging(int property) override;                           // 80
    CUTKControl* Clone(BOOL recursive = FALSE) override;                    // 82

    // What the themes read of the field (CUTKControlEditPaintSubject.cpp).
    BOOL IsEditField() const override;
    int GetFieldLabelWidth() const override;
    BOOL HasFieldSpinButtons() const override;
    CRect GetFieldSpinButtonsRect() const override;
    void DrawFieldIcon(CDC* pDC, CRect rc) override;

    // Own virtual operations.
    virtual CUTKControlEditCtrl* CreateEditWindow();
    virtual void DrawEditIcon(CDC* pDC, CRect rc);
    virtual void OnEditSetFocus(CWnd* pOldWnd);
    virtual void OnEditKillFocus();
    virtual void DeflateEditRect(CRect& rc);
    virtual void OnEditChanged();
    virtual void GetEditCharFormat(CHARFORMAT2W& format);
    virtual void OnSpin(int step, int direction);

    // Text without the hint.
    CString GetEditText() const;
    void SetEditText(LPCWSTR text);
    // The field's own hint, else the action's, else "".
    CString GetEditHint() const;
    void SetEditHint(LPCWSTR hint);
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const { return m_readOnly; }
    void EnableShellAutoComplete(int flags);
    int GetShellAutoCompleteFlags() const { return m_shellAutoCompleteFlags; }
    CRect GetSpinButtonsRect() const;
    BOOL IsImageVisible() const;

    BOOL GetHasLabel() const { return m_hasLabel; }
    void SetHasLabel(BOOL hasLabel) { m_hasLabel = hasLabel; }
    int GetEditStyle() const { return m_editStyle; }
    void SetEditStyle(int style) { m_editStyle = style; }
    BOOL IsSpinButtons() const { return m_showSpinButtons; }
    void ShowSpinButtons(BOOL show) { m_showSpinButtons = show; }
    int GetEditIconId() const { return m_editIconId; }
    void SetEditIconId(int id) { m_editIconId = id; }
    int GetTextLimit() const { return m_textLimit; }
    void SetTextLimit(int limit) { m_textLimit = limit; }
    int GetLabelWidth() const { return m_labelWidth; }
    // The paint manager writes the label width it measured; a change re-places the window.
    void SetLabelWidth(int width);
    CUTKControlEditCtrl* GetEditCtrl() const { return m_pEdit; }
    // TRUE while the field shows its hint rather than text.
    BOOL IsHintShown() const;

protected:
    // Shows or hides the window by the control's visibility in its bar.
    void UpdateWindowVisibility();
    void DestroyEditWindow();
    void RunSpinLoop(CPoint point);
    void RefreshStaleText() const;

    CUTKControlEditCtrl* m_pEdit = nullptr; // owned
    BOOL m_hasLabel = FALSE;
    BOOL m_readOnly = FALSE;
    int m_labelWidth = 0;
    BOOL m_relayout = FALSE;
    CString m_editHint;
    BOOL m_focused = FALSE;
    CString m_textBeforeEdit;
    mutable CString m_text;
    mutable BOOL m_textStale = TRUE;
    CUTKControlComboBoxAutoCompleteWnd* m_pAutoComplete = nullptr; // owned
    int m_shellAutoCompleteFlags = 0;
    int m_editStyle = 0;
    BOOL m_showSpinButtons = FALSE;
    int m_editIconId = 0;
    int m_textLimit = 0;

    // Text, hint, colours and focus moves, shared with the combo box.
    friend class ControlTextEntry;

private:
    // The window's placement, shared with the combo box.
    friend class EditFieldPlacement;
    CUTKControlEditCtrl* EditObjectToPlace();
    BOOL WantsEditWindow() const { return TRUE; }
};
