// The editable combo box's window: the text field's shared window, and besides a right click
// and the shell's suggestion list appearing close the combo's drop-down.
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"

#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"

IMPLEMENT_DYNAMIC(CUTKControlComboBoxEditCtrl, CUTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CUTKControlComboBoxEditCtrl, ControlTextEntryWindowFor<CUTKControlComboBox>)
    ON_MESSAGE(CUTKControlComboBoxAutoCompleteWnd::kSuggestionsShownMessage, OnSuggestionsShown)
END_MESSAGE_MAP()

void CUTKControlComboBoxEditCtrl::CloseDropDown()
{
    IUTKControlSite* popup = m_owner != nullptr ? m_owner->GetCommandBarSite() : nullptr;
    if (popup != nullptr && popup->GetTrackingMode() != 0) {
        popup->SetTrackingMode(FALSE);
    }
}

void CUTKControlComboBoxEditCtrl::OnOwnerMenuOpening()
{
    CloseDropDown();
}

LRESULT CUTKControlComboBoxEditCtrl::OnSuggestionsShown(WPARAM, LPARAM)
{
    // The shell's suggestions and the combo's list never show together.
    CloseDropDown();
    return 0;
}
