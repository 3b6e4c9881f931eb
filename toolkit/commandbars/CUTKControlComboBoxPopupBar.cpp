// The combo box's drop-down base: default answers of the list operations and the keys a
// focused combo leaves to its popup.
#include "toolkit/commandbars/CUTKControlComboBoxPopupBar.h"

#include "toolkit/controls/CUTKControlComboBox.h"

IMPLEMENT_SERIAL(CUTKControlComboBoxPopupBar, CUTKPopupBar, kUtkControlSchema)

CUTKControlComboBoxPopupBar::CUTKControlComboBoxPopupBar()
{
    // A focused combo raises the mouse lock; its own drop-down must still hot-track, and the
    // caret of its edit window stays visible while the drop-down tracks.
    SetTrackLockExempt(TRUE);
    SetHideCaret(FALSE);
}

CUTKControlComboBoxPopupBar::~CUTKControlComboBoxPopupBar() = default;

int CUTKControlComboBoxPopupBar::GetCurSel() const
{
    return -1;
}

int CUTKControlComboBoxPopupBar::FindString(int, LPCWSTR) const
{
    return -1;
}

int CUTKControlComboBoxPopupBar::FindStringExact(int, LPCWSTR) const
{
    return -1;
}

int CUTKControlComboBoxPopupBar::SetTopIndex(int)
{
    return -1;
}

void CUTKControlComboBoxPopupBar::SetCurSel(int)
{
}

void CUTKControlComboBoxPopupBar::GetText(int, CString& text) const
{
    text.Empty();
}

BOOL CUTKControlComboBoxPopupBar::ProcessHookKeyDown(CUTKControlComboBox*, UINT, LPARAM)
{
    return FALSE;
}

int CUTKControlComboBoxPopupBar::AddString(LPCWSTR)
{
    return -1;
}

int CUTKControlComboBoxPopupBar::GetCount() const
{
    return 0;
}

void CUTKControlComboBoxPopupBar::ResetContent()
{
}

int CUTKControlComboBoxPopupBar::GetListIconId() const
{
    return -1;
}

int CUTKControlComboBoxPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    if (combo == nullptr) {
        return CUTKPopupBar::OnHookKeyDown(nChar, lParam);
    }
    if (nChar == VK_ESCAPE) {
        // A focused combo restores its text and selection itself.
        return combo->IsFocused() ? 0 : CUTKPopupBar::OnHookKeyDown(nChar, lParam);
    }
    if (nChar == VK_TAB) {
        return 0;
    }
    return ProcessHookKeyDown(combo, nChar, lParam) ? 1 : 0;
}
