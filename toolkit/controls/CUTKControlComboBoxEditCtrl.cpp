// The editable combo box's window: focus, typing and Return report to the combo; mouse movement
// keeps the bar's hot tracking going; a right click and the shell's suggestion list appearing
// close the combo's drop-down; in customisation mode clicks belong to the bar.
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"

IMPLEMENT_DYNAMIC(CUTKControlComboBoxEditCtrl, CUTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CUTKControlComboBoxEditCtrl, CUTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
    ON_MESSAGE(CUTKControlComboBoxAutoCompleteWnd::kSuggestionsShownMessage, OnSuggestionsShown)
END_MESSAGE_MAP()

namespace {

BOOL IsCustomizing(const CUTKControlComboBox* owner)
{
    CUTKCommandBar* bar = owner != nullptr ? owner->GetParent() : nullptr;
    return bar != nullptr && bar->IsCustomizeMode();
}

} // namespace

LRESULT CUTKControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_owner != nullptr) {
        if (CUTKCommandBar* bar = m_owner->GetParent()) {
            bar->FilterToolTipMessage(message, wParam, lParam);
        }
    }
    return CUTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

CUTKControl* CUTKControlComboBoxEditCtrl::GetOwnerControl() const
{
    return m_owner;
}

BOOL CUTKControlComboBoxEditCtrl::FillCharFormat(CHARFORMAT2W& format)
{
    if (m_owner == nullptr) {
        return FALSE;
    }
    m_owner->GetEditCharFormat(format);
    return TRUE;
}

void CUTKControlComboBoxEditCtrl::CloseDropDown()
{
    CUTKCommandBar* popup = m_owner != nullptr ? m_owner->GetCommandBar() : nullptr;
    if (popup != nullptr && popup->GetTrackingMode() != 0) {
        popup->SetTrackingMode(FALSE);
    }
}

void CUTKControlComboBoxEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizing(m_owner)) {
        return;
    }
    if (m_owner != nullptr) {
        m_owner->OnEditSetFocus(pOldWnd);
    }
    Default();
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    // Selected after the click that gave the focus has placed the caret.
    PostMessage(EM_SETSEL, 0, -1);
}

void CUTKControlComboBoxEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CUTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    if (m_owner != nullptr) {
        m_owner->OnEditKillFocus();
    }
}

void CUTKControlComboBoxEditCtrl::OnDestroy()
{
    if (m_owner != nullptr) {
        m_owner->m_text = GetText();
        m_owner->m_textStale = FALSE;
    }
    Default();
}

void CUTKControlComboBoxEditCtrl::OnLButtonDown(UINT, CPoint)
{
    if (!IsCustomizing(m_owner)) {
        Default();
        return;
    }
    if (m_owner->IsCustomizeMovable()) {
        m_owner->OnClick(FALSE, CPoint(0, 0));
    }
}

void CUTKControlComboBoxEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizing(m_owner)) {
        CUTKCommandBar* bar = m_owner->GetParent();
        MapWindowPoints(bar, &point, 1);
        bar->OnRButtonDown(nFlags, point);
        return;
    }
    if (m_owner == nullptr) {
        Default();
        return;
    }
    CloseDropDown();
    m_owner->SetFocused(TRUE);
    if (!ShowContextMenu(m_owner, point)) {
        Default();
    }
}

void CUTKControlComboBoxEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CUTKCommandBar* bar = m_owner != nullptr ? m_owner->GetParent() : nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr && m_hWnd != nullptr) {
        MapWindowPoints(bar, &point, 1);
        bar->OnMouseMove(nFlags, point);
    }
}

void CUTKControlComboBoxEditCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_RETURN && m_owner != nullptr && ::GetFocus() == m_hWnd) {
        m_owner->OnExecute();
        return;
    }
    Default();
}

void CUTKControlComboBoxEditCtrl::OnEditChange()
{
    if (m_owner == nullptr) {
        return;
    }
    m_owner->m_textStale = TRUE;
    if (::GetFocus() == m_hWnd && !m_quiet) {
        m_owner->OnEditChanged();
    }
    SetZeroMargins();
    ApplyCharFormat();
}

LRESULT CUTKControlComboBoxEditCtrl::OnSuggestionsShown(WPARAM, LPARAM)
{
    // The shell's suggestions and the combo's list never show together.
    CloseDropDown();
    return 0;
}
