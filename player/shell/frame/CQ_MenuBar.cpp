// The player's menu bar: fixed in place.
#include "player/shell/frame/CQ_MenuBar.h"

IMPLEMENT_DYNCREATE(CQ_MenuBar, CUTKMenuBar)

BEGIN_MESSAGE_MAP(CQ_MenuBar, CUTKMenuBar)
END_MESSAGE_MAP()

CQ_MenuBar::CQ_MenuBar()
{
    SetStyleBit22(FALSE);
    // A whole dock row of its own; no dock sides and no floating, so it cannot be moved.
    ModifyFlags(0x40, 0x1F);
}

CQ_MenuBar::~CQ_MenuBar() = default;
