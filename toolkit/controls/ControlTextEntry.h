// The text entry of a command-bar text field, one piece for the edit control and the editable
// combo box: the text kept while there is no window, the grey hint, the shell's auto-completer,
// the field's colours and icon room, the window following the control's state, and the bar's
// keyboard focus moving into the field and back out. Both controls keep the members used here
// under the same names and befriend this class, as they do EditFieldPlacement.
#pragma once

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/IUTKControlSite.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <richedit.h>

class ControlTextEntry {
public:
    // Answers of OnHookKeyDown.
    static constexpr BOOL kKeyNotHandled = 0;
    static constexpr BOOL kKeyHandled = 1;
    static constexpr BOOL kKeyToWindow = 2;
    // Action property codes a field reacts to.
    static constexpr int kActionEnabled = 0;
    static constexpr int kActionVisible = 2;
    static constexpr int kActionEditHint = 4;

    static BOOL IsKeyDown(int key);

    template <class Field>
    static HWND Window(const Field& field)
    {
        return field.m_pEdit != nullptr ? field.m_pEdit->GetSafeHwnd() : nullptr;
    }

    // ---- text and hint ----

    // The window's text is read back only when typing has changed it since.
    template <class Field>
    static void RefreshStaleText(const Field& field)
    {
        if (field.m_textStale && Window(field) != nullptr) {
            field.m_text = field.m_pEdit->GetText();
            field.m_textStale = FALSE;
        }
    }

    // Text without the hint.
    template <class Field>
    static CString GetEditText(const Field& field)
    {
        RefreshStaleText(field);
        const CString hint = GetEditHint(field);
        if (!hint.IsEmpty() && field.m_text == hint) {
            return CString();
        }
        return field.m_text;
    }

    // An empty text shows the hint.
    template <class Field>
    static void SetEditText(Field& field, LPCWSTR text)
    {
        CString value = text != nullptr ? text : L"";
        if (value.IsEmpty()) {
            value = GetEditHint(field);
        }
        SetTextQuiet(field, value);
    }

    // The text as it is, hint or not, without the field taking it for typing.
    template <class Field>
    static void SetTextQuiet(Field& field, LPCWSTR text)
    {
        const CString value = text != nullptr ? text : L"";
        field.m_text = value;
        if (Window(field) != nullptr && field.m_pEdit->GetText() != value) {
            field.m_pEdit->SetTextQuiet(value);
            field.m_pEdit->ApplyCharFormat();
        }
        field.m_textStale = FALSE;
    }

    // The field's own hint, else the action's, else "".
    template <class Field>
    static CString GetEditHint(const Field& field)
    {
        if (!field.m_editHint.IsEmpty()) {
            return field.m_editHint;
        }
        // An action without a hint leaves the field blank: its other texts are never shown here.
        return field.m_action != nullptr ? field.m_action->GetEditHint() : CString();
    }

    template <class Field>
    static BOOL IsHintShown(const Field& field)
    {
        RefreshStaleText(field);
        const CString hint = GetEditHint(field);
        return !hint.IsEmpty() && field.m_text == hint;
    }

    template <class Field>
    static void SetEditHint(Field& field, LPCWSTR hint)
    {
        const CString oldHint = GetEditHint(field);
        RefreshStaleText(field);
        if (!oldHint.IsEmpty() && field.m_text == oldHint) {
            // Emptied as it is: SetEditText would put the action's hint there.
            SetTextQuiet(field, L"");
        }
        field.m_editHint = hint != nullptr ? hint : L"";
        if (field.WantsEditWindow() && GetEditText(field).IsEmpty() &&
            !GetEditHint(field).IsEmpty()) {
            SetEditText(field, L"");
        }
    }

    // Entering the field: a shown hint gives way to an empty text, and the text is remembered
    // for Escape.
    template <class Field>
    static void BeginEditing(Field& field)
    {
        if (IsHintShown(field)) {
            field.m_text.Empty();
            if (field.m_pEdit != nullptr) {
                field.m_pEdit->SetTextQuiet(L"");
                field.m_pEdit->ApplyCharFormat();
            }
            field.m_textStale = FALSE;
        }
        field.m_textBeforeEdit = GetEditText(field);
    }

    // The window hands its text back as it goes.
    template <class Field>
    static void KeepWindowText(Field& field, const CString& text)
    {
        field.m_text = text;
        field.m_textStale = FALSE;
    }

    template <class Field>
    static void MarkTextStale(Field& field)
    {
        field.m_textStale = TRUE;
    }

    // ---- the shell's auto-completer ----

    template <class Field>
    static void EnableShellAutoComplete(Field& field, int flags)
    {
        field.m_shellAutoCompleteFlags = flags;
        delete field.m_pAutoComplete;
        field.m_pAutoComplete = nullptr;
        if (Window(field) == nullptr || flags == 0) {
            return;
        }
        field.m_pAutoComplete = new CUTKControlComboBoxAutoCompleteWnd();
        if (FAILED(field.m_pAutoComplete->Bind(Window(field), static_cast<DWORD>(flags)))) {
            delete field.m_pAutoComplete;
            field.m_pAutoComplete = nullptr;
        }
    }

    template <class Field>
    static void HookAutoComplete(Field& field, BOOL hook)
    {
        if (field.m_pAutoComplete != nullptr) {
            field.m_pAutoComplete->SetHook(hook);
        }
    }

    // ---- look ----

    // The field's icon (null without one).
    template <class Field>
    static CUTKImageManagerIcon* EditIcon(const Field& field)
    {
        if (field.m_editIconId <= 0) {
            return nullptr;
        }
        CUTKImageManager* images = field.GetImageManager();
        return images != nullptr ? images->GetImage(static_cast<UINT>(field.m_editIconId), 0)
                                 : nullptr;
    }

    // Draws the field's icon at the left of rc, centred in its height; answers the room it
    // takes before the text (0 without an icon).
    template <class Field>
    static int DrawEditIcon(const Field& field, CDC* pDC, const CRect& rc)
    {
        CUTKImageManagerIcon* icon = EditIcon(field);
        if (icon == nullptr) {
            return 0;
        }
        const CSize extent = icon->GetExtent();
        const CPoint pt(rc.left, (rc.top + rc.bottom) / 2 - extent.cy / 2);
        icon->DrawImage(pDC, pt, field.GetEnabled() ? icon->GetIcon() : icon->GetDisabledIcon(),
                        extent);
        return extent.cx + 2;
    }

    // Room for the field's icon left of the text.
    template <class Field>
    static void DeflateEditRect(const Field& field, CRect& rc)
    {
        if (CUTKImageManagerIcon* icon = EditIcon(field)) {
            rc.left += icon->GetExtent().cx + 2;
        }
    }

    // Grey while disabled or showing the hint; the theme's field background.
    template <class Field>
    static void GetEditCharFormat(Field& field, CHARFORMAT2W& format)
    {
        format = CHARFORMAT2W{};
        format.cbSize = sizeof(CHARFORMAT2W);
        format.dwMask = CFM_COLOR | CFM_BACKCOLOR;
        const BOOL normal = field.GetEnabled() && !IsHintShown(field);
        format.crTextColor =
            GetColorManager()->GetColor(normal ? kColorWindowText : kColorGrayText);
        CUTKPaintManager* paint = field.GetPaintManager();
        format.crBackColor = paint != nullptr ? paint->GetControlEditBackColor(&field)
                                              : ::GetSysColor(COLOR_WINDOW);
    }

    // ---- the window following the control ----

    template <class Field>
    static void ApplyCharFormat(Field& field)
    {
        if (Window(field) != nullptr) {
            field.m_pEdit->ApplyCharFormat();
        }
    }

    template <class Field>
    static void FollowEnabled(Field& field)
    {
        if (Window(field) != nullptr) {
            field.m_pEdit->EnableWindow(field.GetEnabled());
            field.m_pEdit->ApplyCharFormat();
        }
    }

    template <class Field>
    static void SetEnabled(Field& field, BOOL enabled)
    {
        // The idle update sets the state it already has many times a second: only a change
        // reformats the field and redraws the bar.
        if (enabled == field.m_enabled) {
            return;
        }
        field.m_enabled = enabled;
        FollowEnabled(field);
        field.RedrawParent(TRUE);
    }

    // What the field adds to the control's reaction to a changed action property.
    template <class Field>
    static void OnActionChanged(Field& field, int property)
    {
        if (property == kActionVisible) {
            field.UpdateWindowVisibility();
        } else if (property == kActionEnabled) {
            FollowEnabled(field);
        } else if (property == kActionEditHint) {
            if (GetEditText(field).IsEmpty()) {
                SetEditText(field, L"");
            }
        }
    }

    // The action's hint is about to change: the old one leaves the field.
    template <class Field>
    static void OnActionChanging(Field& field, int property)
    {
        if (property == kActionEditHint && IsHintShown(field)) {
            SetTextQuiet(field, L"");
        }
    }

    template <class Field>
    static void OnRemoved(Field& field)
    {
        field.UpdateWindowVisibility();
        if (field.m_controls == nullptr) {
            field.DestroyEditWindow();
        }
    }

    // ---- the bar's keyboard focus ----

    // The field takes the focus: its window gets it, the bar tracks with the field selected and
    // hovering elsewhere closes nothing.
    static void TakeBarFocus(IUTKControlSite* bar, int index, HWND window);
    // The field gives the focus up: to the window it came from (or the bar's site), or, when
    // it has already gone outside the bar, the remembered window is forgotten.
    static void ReturnBarFocus(IUTKControlSite* bar, HWND window);
    // Remembers where the focus came from, once per visit of the bar.
    static void RememberFocusReturn(IUTKControlSite* bar, CWnd* oldWnd);
    // Keyboard activation: the bar's key tips go; FALSE when a disabled field takes nothing.
    static BOOL BeginKeyboardActivate(const CUTKControl& field);
    // Alt with a key (Ctrl up) goes to the frame's accelerators; TRUE when one took it.
    static BOOL FrameAccel(const CUTKControl& field, UINT key);
    // Escape leaves the field: a popup bar takes the key, any other bar lets it through.
    static BOOL EscapeAnswer(const CUTKControl& field);

private:
    static constexpr int kColorWindowText = 8;
    static constexpr int kColorGrayText = 17;
};
