// The gallery drop-down of a combo box: list operations on the gallery, tracking with the
// combo's notifications, keys and the confirming release.
#include "toolkit/commandbars/CUTKControlComboBoxGalleryPopupBar.h"

#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControls.h"

#include <windowsx.h>

// Forwards a combo box's list operations to a gallery sitting as the bar's first control, so the
// combo can drive it as it would a plain list. The operations look the gallery up afresh through
// GetGallery; without one, the queries answer -1 or empty text and SetCurSel does nothing. A key
// that moves the gallery's selection reaches the combo as OnSelChanged, Return as OnExecute, and a
// mouse release over the gallery as both, in that order. Entering and leaving tracking tell the
// combo's site that the list has dropped down or closed up.
IMPLEMENT_SERIAL(CUTKControlComboBoxGalleryPopupBar, CUTKControlComboBoxPopupBar, kUtkControlSchema)

BEGIN_MESSAGE_MAP(CUTKControlComboBoxGalleryPopupBar, CUTKControlComboBoxPopupBar)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
END_MESSAGE_MAP()

CUTKControlComboBoxGalleryPopupBar::CUTKControlComboBoxGalleryPopupBar() = default;

CUTKControlComboBoxGalleryPopupBar::~CUTKControlComboBoxGalleryPopupBar() = default;

CUTKControlGallery* CUTKControlComboBoxGalleryPopupBar::GetGallery() const
{
    // The runtime-class test has to stay in front of the static_cast, which checks nothing itself.
    CUTKControl* first = GetControl(0);
    return first != nullptr && first->IsKindOf(RUNTIME_CLASS(CUTKControlGallery))
               ? static_cast<CUTKControlGallery*>(first)
               : nullptr;
}

int CUTKControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CUTKControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->GetSelectedItem() : -1;
}

int CUTKControlComboBoxGalleryPopupBar::FindString(int start, LPCWSTR text) const
{
    CUTKControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->FindItem(start, text, FALSE) : -1;
}

int CUTKControlComboBoxGalleryPopupBar::FindStringExact(int start, LPCWSTR text) const
{
    CUTKControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->FindItem(start, text, TRUE) : -1;
}

int CUTKControlComboBoxGalleryPopupBar::SetTopIndex(int index)
{
    CUTKControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->ScrollToItem(index) : -1;
}

void CUTKControlComboBoxGalleryPopupBar::SetCurSel(int index)
{
    if (CUTKControlGallery* gallery = GetGallery()) {
        gallery->SetSelectedItem(index);
    }
}

void CUTKControlComboBoxGalleryPopupBar::GetText(int index, CString& text) const
{
    CUTKControlGallery* gallery = GetGallery();
    text = gallery != nullptr ? gallery->GetItemCaption(index) : CString();
}

BOOL CUTKControlComboBoxGalleryPopupBar::ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key,
                                                            LPARAM keyData)
{
    CUTKControlGallery* gallery = GetGallery();
    if (gallery == nullptr || !gallery->IsFocused()) {
        return FALSE;
    }
    // The selection is compared around the call because a handled key need not move it: going from
    // item 3 to item 4 calls OnSelChanged, while a handled key that leaves item 3 selected does
    // not.
    const int before = gallery->GetSelectedItem();
    const BOOL handled = gallery->OnHookKeyDown(key, keyData);
    if (handled && combo != nullptr && gallery->GetSelectedItem() != before) {
        combo->OnSelChanged();
    }
    return handled;
}

int CUTKControlComboBoxGalleryPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    if (combo != nullptr && nChar == VK_RETURN) {
        // Index 0 is the gallery's place in the bar, so Return executes the combo only while the
        // gallery is the selected control. Otherwise the key is reported as not handled, without
        // asking the base class.
        if (GetSelectedIndex() == 0 && GetGallery() != nullptr) {
            combo->OnExecute();
            return 1;
        }
        return 0;
    }
    return CUTKControlComboBoxPopupBar::OnHookKeyDown(nChar, lParam);
}

BOOL CUTKControlComboBoxGalleryPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst,
                                                         BOOL bKeyboard)
{
    // Leaving clears the owner control: note the combo first.
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    if (!CUTKControlComboBoxPopupBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard)) {
        return FALSE;
    }
    if (combo == nullptr) {
        return TRUE;
    }
    if (bMode != 0) {
        // This selects the same index that OnHookKeyDown tests before it lets Return execute the
        // combo.
        if (GetGallery() != nullptr) {
            SetSelected(0, utkSelectKeyboard);
        }
        combo->SyncListWithText();
        combo->NotifySite(kUtkNotifyComboDropDown);
    } else {
        combo->NotifySite(kUtkNotifyComboCloseUp);
    }
    return TRUE;
}

LRESULT CUTKControlComboBoxGalleryPopupBar::OnLButtonUpMessage(WPARAM wParam, LPARAM lParam)
{
    // The macros keep the sign of each coordinate: a low word of 0xFFFB reads as -5, not 65531, so
    // a point left of or above the window is not mistaken for one far inside.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    CUTKControlGallery* gallery = GetGallery();
    // The selection is reported before the combo executes. A release anywhere else goes on to the
    // bar's ordinary button handling.
    if (combo != nullptr && gallery != nullptr && gallery->GetRect().PtInRect(point)) {
        combo->OnSelChanged();
        combo->OnExecute();
        return 0;
    }
    OnLButtonUp(static_cast<UINT>(wParam), point);
    return 0;
}
