// CUTKControlEditCtrl: the edit window of a command-bar edit control. It reports focus, typing
// and keys to its control, passes mouse movement and customisation clicks on to the bar, and
// lets the bar's tooltip see its messages first (ControlTextEntryWindow, shared with the combo
// box's window).
#pragma once

#include "toolkit/controls/ControlTextEntryWindow.h"

class CUTKControlEdit;

class CUTKControlEditCtrl : public ControlTextEntryWindowFor<CUTKControlEdit> {
    DECLARE_DYNAMIC(CUTKControlEditCtrl)

public:
    CUTKControlEditCtrl() = default;
};
