// CUTKControlComboBox: a drop-down control of a command bar, control type 5: a text area with
// an optional label and icon, a drop-down button, an optional edit window (editable combos) and
// a drop-down list. It keeps the edit text and the list selection in step, completes typed text
// from the list, rolls an unconfirmed selection back on closing, and reports the standard
// combo-box notification codes to the bar's owner.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlPopup.h"

#include <windows.h>
#include <richedit.h>

class CUTKControlComboBoxAutoCompleteWnd;
class CUTKControlComboBoxEditCtrl;
class CUTKControlComboBoxList;
class CUTKControlComboBoxPopupBar;

// Control notification codes of a combo box (the standard CBN_ values).
constexpr int kUtkNotifyComboSelChange = 1;
constexpr int kUtkNotifyComboSetFocus = 3;
constexpr int kUtkNotifyComboKillFocus = 4;
constexpr int kUtkNotifyComboEditChange = 5;
constexpr int kUtkNotifyComboDropDown = 7;
constexpr int kUtkNotifyComboCloseUp = 8;
constexpr int kUtkNotifyComboSelEndOk = 9;
constexpr int kUtkNotifyComboSelEndCancel = 10;

class CUTKControlComboBox : public CUTKControlPopup {
    DECLARE_SERIAL(CUTKControlComboBox)

public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultDropDownItemCount = 12;

    // itemIcons: list items show the icons of ListIconId + index, and the item height follows.
    explicit CUTKControlComboBox(BOOL itemIcons = FALSE);
    ~CUTKControlComboBox() override;

    // Overrides, in slot order.
    void SetEnabled(BOOL enabled) override;
    void SetFocused(BOOL focused) override;
    BOOL IsFocused() const override;
    // What the themes read: whether the text can be typed in (an edit window), and the focus.
    BOOL IsFieldEditable() const override { return m_dropDown; }
    BOOL IsFieldFocused() const override { return IsFocused(); }
    void SetRect(CRect rcControl) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(CUTKControl* other) override;
    void SetHideFlags(DWORD hideFlags) override;
    void OnExecute() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void DoPropExchange(CUTKPropExchange* px) override;
    void OnKeyboardActivate() override;
    void OnThemeChanged() override;
    void Copy(CUTKControl* source, BOOL recursive = FALSE) override;
    void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT key, LPARAM data) override;
    BOOL OnHookMouseWheel(UINT keyFlags, short delta, CPoint pt) override;
    void SetParent(IUTKControlSite* parent) override;
    BOOL SetPopuped(BOOL popuped) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL SetSelected(int selected) override;
    int GetCustomizeMinWidth() const override;
    void OnRemoved() override;
    void OnActionChanged(int property) override;
    void OnActionChanging(int property) override;
    void RestoreCommandBarList(CUTKCommandBarList* list) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

    // Own virtual operations, in slot order.
    virtual CString GetListText() const;
    virtual void GetEditCharFormat(CHARFORMAT2W& format);
    virtual void DrawComboText(CDC* pDC, CRect rc);
    virtual CString GetText() const;
    virtual void OnEditChanged();
    virtual void OnSelChanged();
    virtual CUTKControlComboBoxEditCtrl* CreateEditWindow();
    virtual void OnEditSetFocus(CWnd* pOldWnd);
    virtual void OnEditKillFocus();
    virtual void DeflateEditRect(CRect& rc);
    virtual void DrawListItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureListItem(LPMEASUREITEMSTRUCT measureItem);

    // Editable style: creates or deletes the edit object.
    void SetDropDown(BOOL dropDown);
    BOOL GetDropDown() const { return m_dropDown; }
    void EnableShellAutoComplete(int flags);
    int GetShellAutoCompleteFlags() const { return m_shellAutoCompleteFlags; }
    CUTKControlComboBoxAutoCompleteWnd* GetAutoCompleter() const { return m_pAutoComplete; }
    // Text without the hint.
    CString GetEditText() const;
    void SetEditText(LPCWSTR text);
    CString GetEditHint() const;
    void SetEditHint(LPCWSTR hint);

    int GetCurSel() const;
    void SetCurSel(int index);
    // The list popup when the popup is one (null for a gallery or no popup); the concrete bars,
    // for callers above the controls (through the command bars' installed casts).
    CUTKControlComboBoxList* GetListPopup() const;
    CUTKControlComboBoxPopupBar* GetComboPopup() const;
    // The drop-down as the combo reaches it (null without one).
    IUTKComboPopup* GetComboPopupSite() const;
    // Items of the list popup (made when missing).
    int AddString(LPCWSTR text);
    int GetCount() const;
    void ResetContent();

    BOOL GetAutoComplete() const { return m_autoComplete; }
    void SetAutoComplete(BOOL autoComplete) { m_autoComplete = autoComplete; }
    int GetComboStyle() const { return m_comboStyle; }
    void SetComboStyle(int style) { m_comboStyle = style; }
    int GetDropDownItemCount() const { return m_dropDownItemCount; }
    void SetDropDownItemCount(int count) { m_dropDownItemCount = count; }
    int GetEditIconId() const { return m_editIconId; }
    void SetEditIconId(int id) { m_editIconId = id; }
    int GetTextLimit() const { return m_textLimit; }
    void SetTextLimit(int limit) { m_textLimit = limit; }
    int GetEditStyle() const { return m_editStyle; }
    void SetEditStyle(int style) { m_editStyle = style; }
    int GetLabelWidth() const { return m_labelWidth; }
    // A label width given from outside (a ribbon group aligning the labels of a column); the
    // next measure writes the theme's again.
    void SetLabelWidth(int width);
    int GetDropDownButtonWidth() const { return m_dropDownButtonWidth; }
    CUTKControlComboBoxEditCtrl* GetEditCtrl() const { return m_pEdit; }
    HWND GetEditHwnd() const;
    BOOL IsHintShown() const;
    BOOL IsConfirmed() const { return m_confirmed; }
    int GetSelectionAtEntry() const { return m_selectionAtEntry; }

    // Synchronises the list with the edit text (exact match selected, else the first prefix
    // match scrolled to the top with no selection). exactIndex, when not -1, is an item already
    // known to be the first exact match of the text, so the list is not searched again.
    void SyncListWithText(int exactIndex = -1);

protected:
    void UpdateWindowVisibility();
    void DestroyEditWindow();
    // After the popup was replaced (copy, restored bar state): the old one no longer calls
    // back into this combo, the new one does, and its window belongs to the bar's site.
    // oldHold holds old's window object, which is the drop-down itself.
    void AdoptPopup(IUTKComboPopup* old, CUTKRef<CWnd> oldHold);
    void RefreshStaleText() const;
    void SetEditTextQuiet(LPCWSTR text);
    // Completion of typed text from the list (one key completes at most once); answers the item
    // the text was completed to, or -1.
    int CompleteText();
    BOOL IsEditComposing() const;

    CUTKControlComboBoxEditCtrl* m_pEdit = nullptr; // owned; only while DropDown is set
    BOOL m_dropDown = FALSE;
    int m_comboStyle = 0;
    int m_selectionAtEntry = -1;
    CString m_textBeforeEdit;
    BOOL m_relayout = FALSE;
    int m_labelWidth = 0;
    int m_dropDownButtonWidth = 0;
    CString m_editHint;
    BOOL m_autoComplete = FALSE;
    BOOL m_noCompletion = FALSE;
    int m_shellAutoCompleteFlags = 0;
    CUTKControlComboBoxAutoCompleteWnd* m_pAutoComplete = nullptr; // owned
    BOOL m_focused = FALSE;
    int m_editIconId = 0;
    BOOL m_confirmed = FALSE;
    int m_dropDownItemCount = kDefaultDropDownItemCount;
    mutable CString m_text;
    mutable BOOL m_textStale = TRUE;
    int m_textLimit = 0;
    int m_editStyle = 0;
    int m_selectionWithoutList = -1;
    BOOL m_selChanging = FALSE;

    // Text, hint, colours and focus moves, shared with the edit control.
    friend class ControlTextEntry;

private:
    // The window's placement, shared with the edit control: only an editable combo has one.
    friend class EditFieldPlacement;
    CUTKControlComboBoxEditCtrl* EditObjectToPlace() const { return m_pEdit; }
    BOOL WantsEditWindow() const { return m_dropDown; }
};
