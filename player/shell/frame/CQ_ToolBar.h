// CQ_ToolBar: the player's main toolbar: fixed in its own dock row (no gripper, no dock sides,
// no floating, no expand button, not closeable), and its tips are the player's state-dependent
// command tips, shown also while the player's window is inactive.
#pragma once

#include "toolkit/commandbars/CUTKToolBar.h"

class CQ_ToolBar : public CUTKToolBar {
    DECLARE_DYNCREATE(CQ_ToolBar)

public:
    CQ_ToolBar();
    ~CQ_ToolBar() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    DECLARE_MESSAGE_MAP()
};
