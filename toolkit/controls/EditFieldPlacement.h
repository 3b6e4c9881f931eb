// Placement of a command-bar text field's edit window over its control, one piece for the edit
// control and the editable combo box: creating the window, its font, margins, colours and text,
// its rectangle, its visibility in the bar, and hiding the field in vertically docked bars.
// Both controls keep the members used here under the same names and befriend this class; each
// answers EditObjectToPlace (its window object, created on demand where the control does
// that) and WantsEditWindow (whether the control has a window at all).
#pragma once

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

class EditFieldPlacement {
public:
    // The layout bit of a vertically docked bar.
    static constexpr DWORD kVerticalLayout = 0x10;

    // Shows the window while the control is in its bar's layout and visible, else hides it; never
    // moves, sizes, reorders or activates it.
    template <class Field>
    static void UpdateWindowVisibility(Field& field)
    {
        HWND window = field.m_pEdit != nullptr ? field.m_pEdit->GetSafeHwnd() : nullptr;
        if (window == nullptr) {
            return;
        }
        const BOOL inLayout = field.m_controls != nullptr && field.m_parent != nullptr &&
                              !field.m_controls->IsOriginalControls();
        const BOOL show =
            inLayout && field.IsVisible(0) && field.m_parent->GetSiteHwnd() != nullptr;
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE |
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Places the window over rcControl, rightInset pixels short of its right edge (room for spin
    // or drop-down buttons). A window that became right-to-left or lives in another bar is made
    // again; an unchanged rectangle with a window in place does nothing unless a re-layout is due.
    // TRUE when the window was placed.
    template <class Field>
    static BOOL Place(Field& field, CRect rcControl, int rightInset)
    {
        const CString text = field.GetEditText();
        HWND barWindow = field.m_parent != nullptr ? field.m_parent->GetSiteHwnd() : nullptr;
        HWND window = field.m_pEdit != nullptr ? field.m_pEdit->GetSafeHwnd() : nullptr;
        if (window != nullptr && ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0 ||
                                  ::GetParent(window) != barWindow)) {
            field.DestroyEditWindow();
            window = nullptr;
        }
        if (rcControl == field.m_rcControl && (window != nullptr || !field.WantsEditWindow()) &&
            !field.m_relayout) {
            return FALSE;
        }
        field.m_rcControl = rcControl;
        auto* edit = barWindow != nullptr ? field.EditObjectToPlace() : nullptr;
        if (edit == nullptr) {
            field.m_relayout = FALSE;
            return FALSE;
        }
        if (window == nullptr) {
            if (!edit->CreateEdit(static_cast<DWORD>(field.m_editStyle) | WS_CHILD | ES_AUTOHSCROLL,
                                  field.m_parent->GetSiteWnd())) {
                return FALSE;
            }
            if (!field.GetEnabled()) {
                edit->EnableWindow(FALSE);
            }
            if (field.m_shellAutoCompleteFlags != 0) {
                field.EnableShellAutoComplete(field.m_shellAutoCompleteFlags);
            }
            if (field.m_textLimit != 0) {
                edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(field.m_textLimit));
            }
        }
        if (CUTKPaintManager* paint = field.GetPaintManager()) {
            const HFONT font = static_cast<HFONT>(paint->m_fontRegular.GetSafeHandle());
            edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        edit->SetZeroMargins();
        edit->ApplyCharFormat();
        // A focused field keeps what is being typed; any other shows its text, or its hint.
        if (::GetFocus() != edit->GetSafeHwnd()) {
            field.SetEditText(text);
        }
        edit->SetOpaqueAlpha(field.IsInRibbonCaption());

        CRect rc(rcControl.left + field.m_labelWidth + 4, rcControl.top + 3,
                 rcControl.right - rightInset, rcControl.bottom - 3);
        field.DeflateEditRect(rc);
        edit->MoveWindow(rc, TRUE);
        UpdateWindowVisibility(field);
        field.m_relayout = FALSE;
        return TRUE;
    }

    // New hide flags: the window follows them and the bar lays out again.
    template <class Field>
    static void SetHideFlags(Field& field, DWORD hideFlags)
    {
        field.m_hideFlags = hideFlags;
        UpdateWindowVisibility(field);
        field.RequestParentRelayout();
    }

    // Text fields have no vertical form: a vertically docked bar hides them (hide flag 4).
    template <class Field>
    static void FollowDocking(Field& field, DWORD layoutFlags)
    {
        const DWORD flags = (layoutFlags & kVerticalLayout) != 0
                                ? (field.m_hideFlags | utkHideDock)
                                : (field.m_hideFlags & ~DWORD{utkHideDock});
        if (flags != field.m_hideFlags) {
            field.SetHideFlags(flags);
        }
    }

    // Destroys the window (which hands its text back to the control as it goes) and the
    // auto-completer bound to it.
    template <class Field>
    static void DestroyWindow(Field& field)
    {
        if (field.m_pEdit != nullptr && field.m_pEdit->GetSafeHwnd() != nullptr) {
            field.m_pEdit->DestroyWindow();
        }
        delete field.m_pAutoComplete;
        field.m_pAutoComplete = nullptr;
    }

};
