// The text field's edit window: focus, typing, Return and the right button report to the
// control; mouse movement keeps the bar's hot tracking going; in customisation mode clicks
// belong to the bar, not to the text.
#include "toolkit/controls/ControlTextEntryWindow.h"

#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlEdit.h"
#include "toolkit/controls/ControlTextEntry.h"

// Connects a native edit control to the bar control that owns it. Messages arrive through the map,
// and EN_CHANGE, which Windows sends to the parent, is reflected back here by MFC. The handlers in
// the plain class find the owner through GetOwnerControl and report through the Owner... virtuals,
// which the template below forwards to the concrete control type. Without an owner the handlers
// fall back to the edit's default behaviour or skip the report, so the window can outlive its link
// to the control.
BEGIN_MESSAGE_MAP(ControlTextEntryWindow, CUTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

BOOL ControlTextEntryWindow::IsCustomizing() const
{
    // TRUE implies that both the owner and its bar exist; the button handlers rely on this and use
    // them unchecked in customisation mode.
    CUTKControl* owner = GetOwnerControl();
    IUTKControlSite* bar = owner != nullptr ? owner->GetParentSite() : nullptr;
    return bar != nullptr && bar->IsCustomizeMode();
}

LRESULT ControlTextEntryWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Owner and bar are looked up afresh for each message, because messages also arrive while
    // there is no owner. The bar's filter runs before the message map dispatches to the handlers.
    if (CUTKControl* owner = GetOwnerControl()) {
        if (IUTKControlSite* bar = owner->GetParentSite()) {
            bar->FilterToolTipMessage(message, wParam, lParam);
        }
    }
    return CUTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

void ControlTextEntryWindow::OnSetFocus(CWnd* pOldWnd)
{
    // Returning without Default keeps the edit control from processing the focus, so no text
    // editing starts while the bar is being customised.
    if (IsCustomizing()) {
        return;
    }
    if (GetOwnerControl() != nullptr) {
        OwnerEditSetFocus(pOldWnd);
    }
    Default();
    // Putting the caret at position 0 and scrolling to it brings the start of a long text into
    // view before the whole is selected.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    // Selected after the click that gave the focus has placed the caret.
    PostMessage(EM_SETSEL, 0, -1);
}

void ControlTextEntryWindow::OnKillFocus(CWnd* pNewWnd)
{
    CUTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    if (GetOwnerControl() != nullptr) {
        OwnerEditKillFocus();
    }
}

void ControlTextEntryWindow::OnDestroy()
{
    // The text must be read here, while the window still exists; afterwards the control's m_text
    // is the only copy.
    if (GetOwnerControl() != nullptr) {
        OwnerKeepText(GetText());
    }
    Default();
}

void ControlTextEntryWindow::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!IsCustomizing()) {
        Default();
        return;
    }
    CUTKControl* owner = GetOwnerControl();
    if (owner->IsCustomizeMovable()) {
        owner->OnClick(FALSE, CPoint(0, 0));
    }
}

void ControlTextEntryWindow::OnRButtonDown(UINT nFlags, CPoint point)
{
    CUTKControl* owner = GetOwnerControl();
    if (IsCustomizing()) {
        IUTKControlSite* bar = owner->GetParentSite();
        // The point is in this window's client coordinates, while the bar expects its own, so it
        // is converted before being relayed.
        MapWindowPoints(bar->GetSiteWnd(), &point, 1);
        bar->RelayRButtonDown(nFlags, point);
        return;
    }
    if (owner == nullptr) {
        Default();
        return;
    }
    OnOwnerMenuOpening();
    owner->SetFocused(TRUE);
    // FALSE means no menu was handled here, and the edit control then gets the click after all.
    if (!ShowContextMenu(owner, point)) {
        Default();
    }
}

void ControlTextEntryWindow::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CUTKControl* owner = GetOwnerControl();
    IUTKControlSite* bar = owner != nullptr ? owner->GetParentSite() : nullptr;
    // Default has already run, so the window handle is checked again before its coordinates are
    // mapped.
    if (bar != nullptr && bar->GetSiteHwnd() != nullptr && m_hWnd != nullptr) {
        MapWindowPoints(bar->GetSiteWnd(), &point, 1);
        bar->RelayMouseMove(nFlags, point);
    }
}

void ControlTextEntryWindow::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    CUTKControl* owner = GetOwnerControl();
    // Return executes the control and stops here: Default is skipped, so the edit control never
    // sees the key. Every other key goes on to it.
    if (nChar == VK_RETURN && owner != nullptr && ::GetFocus() == m_hWnd) {
        owner->OnExecute();
        return;
    }
    Default();
}

void ControlTextEntryWindow::OnEditChange()
{
    if (GetOwnerControl() == nullptr) {
        return;
    }
    // The stale mark comes first so that an owner reading its text from OwnerEditChanged fetches
    // the new text from the window. It is set even for quiet changes;
    // ControlTextEntry::SetTextQuiet clears it again at its end.
    OwnerTextStale();
    if (::GetFocus() == m_hWnd && !m_quiet) {
        OwnerEditChanged();
    }
    SetZeroMargins();
    ApplyCharFormat();
}

// ---- bound to the control's type ----

template <class Owner>
CUTKControl* ControlTextEntryWindowFor<Owner>::GetOwnerControl() const
{
    return m_owner;
}

template <class Owner>
BOOL ControlTextEntryWindowFor<Owner>::FillCharFormat(CHARFORMAT2W& format)
{
    // FALSE leaves format untouched, so the caller has to check the answer before using it.
    if (m_owner == nullptr) {
        return FALSE;
    }
    m_owner->GetEditCharFormat(format);
    return TRUE;
}

template <class Owner>
void ControlTextEntryWindowFor<Owner>::OwnerEditSetFocus(CWnd* pOldWnd)
{
    // No null check here or in the forwarders below: the base class calls them only after
    // GetOwnerControl has answered non-null.
    m_owner->OnEditSetFocus(pOldWnd);
}

template <class Owner>
void ControlTextEntryWindowFor<Owner>::OwnerEditKillFocus()
{
    m_owner->OnEditKillFocus();
}

template <class Owner>
void ControlTextEntryWindowFor<Owner>::OwnerEditChanged()
{
    m_owner->OnEditChanged();
}

template <class Owner>
void ControlTextEntryWindowFor<Owner>::OwnerKeepText(const CString& text)
{
    // Goes through ControlTextEntry because the fields befriend that class. It also clears the
    // stale mark, so later reads use the kept text.
    ControlTextEntry::KeepWindowText(*m_owner, text);
}

template <class Owner>
void ControlTextEntryWindowFor<Owner>::OwnerTextStale()
{
    ControlTextEntry::MarkTextStale(*m_owner);
}

// The template's members are defined only in this file and the header declares these
// instantiations extern, so a further owner type needs a line here and one there.
template class ControlTextEntryWindowFor<CUTKControlEdit>;
template class ControlTextEntryWindowFor<CUTKControlComboBox>;
