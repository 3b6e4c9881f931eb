// CQ_MenuBar: the player's menu bar, fixed in its own dock row (no gripper, no dock sides, no
// floating). InitPlayerCommandBars makes it the class of every menu bar.
#pragma once

#include "toolkit/commandbars/CUTKMenuBar.h"

class CQ_MenuBar : public CUTKMenuBar {
    DECLARE_DYNCREATE(CQ_MenuBar)

public:
    CQ_MenuBar();
    ~CQ_MenuBar() override;

protected:
    DECLARE_MESSAGE_MAP()
};
