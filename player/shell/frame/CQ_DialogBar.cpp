// The control panel's bar: a plain strip without caption, sizing border or buttons.
#include "player/shell/frame/CQ_DialogBar.h"

IMPLEMENT_DYNCREATE(CQ_DialogBar, CUTKDialogBar)

CQ_DialogBar::CQ_DialogBar()
{
    SetBarID(kBarId);
    SetStyleBit22(FALSE);
    SetPending(kPendingRelayout);
    SetCloseable(FALSE);
    SetShowExpandButton(FALSE);
    SetCaptionVisible(FALSE);
    SetResizable(FALSE);
}

CQ_DialogBar::~CQ_DialogBar() = default;
