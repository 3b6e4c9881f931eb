// The edit control's window: focus, typing, Return and the right button report to the control;
// mouse movement keeps the bar's hot tracking going; in customisation mode clicks belong to the
// bar, not to the text.
#include "toolkit/controls/CUTKControlEditCtrl.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControlEdit.h"

IMPLEMENT_DYNAMIC(CUTKControlEditCtrl, CUTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CUTKControlEditCtrl, CUTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

namespace {

BOOL IsCustomizing(const CUTKControlEdit* owner)
{
    CUTKCommandBar* bar = owner != nullptr ? owner->GetParent() : nullptr;
    return bar != nullptr && bar->IsCustomizeMode();
}

} // namespace

LRESULT CUTKControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_owner != nullptr) {
        if (CUTKCommandBar* bar = m_owner->GetParent()) {
            bar->FilterToolTipMessage(message, wParam, lParam);
        }
    }
    return CUTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

CUTKControl* CUTKControlEditCtrl::GetOwnerControl() const { return m_owner; }

BOOL CUTKControlEditCtrl::FillCharFormat(CHARFORMAT2W& format)
{
    if (m_owner == nullptr) {
        return FALSE;
    }
    m_owner->GetEditCharFormat(format);
    return TRUE;
}

void CUTKControlEditCtrl::OnSetFocus(CWnd* pOldWnd)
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

void CUTKControlEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CUTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    if (m_owner != nullptr) {
        m_owner->OnEditKillFocus();
    }
}

void CUTKControlEditCtrl::OnDestroy()
{
    if (m_owner != nullptr) {
        m_owner->m_text = GetText();
        m_owner->m_textStale = FALSE;
    }
    Default();
}

void CUTKControlEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!IsCustomizing(m_owner)) {
        Default();
        return;
    }
    if (m_owner->IsCustomizeMovable()) {
        m_owner->OnClick(FALSE, CPoint(0, 0));
    }
}

void CUTKControlEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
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
    m_owner->SetFocused(TRUE);
    if (!ShowContextMenu(m_owner, point)) {
        Default();
    }
}

void CUTKControlEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CUTKCommandBar* bar = m_owner != nullptr ? m_owner->GetParent() : nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr && m_hWnd != nullptr) {
        MapWindowPoints(bar, &point, 1);
        bar->OnMouseMove(nFlags, point);
    }
}

void CUTKControlEditCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_RETURN && m_owner != nullptr && ::GetFocus() == m_hWnd) {
        m_owner->OnExecute();
        return;
    }
    Default();
}

void CUTKControlEditCtrl::OnEditChange()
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
