// CUTKControlComboBoxEditCtrl: the edit window of an editable command-bar combo box. Like the
// edit control's window it reports focus, typing and Return to its control and keeps the bar's
// hot tracking going (ControlTextEntryWindow); besides, a right click or the shell's suggestion
// list appearing closes the combo's drop-down first.
#pragma once

#include "toolkit/controls/ControlTextEntryWindow.h"

class CUTKControlComboBox;

class CUTKControlComboBoxEditCtrl : public ControlTextEntryWindowFor<CUTKControlComboBox> {
    DECLARE_DYNAMIC(CUTKControlComboBoxEditCtrl)

public:
    CUTKControlComboBoxEditCtrl() = default;

protected:
    void OnOwnerMenuOpening() override;
    // Closes the combo's drop-down (its popup bar leaves tracking).
    void CloseDropDown();

    LRESULT OnSuggestionsShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
