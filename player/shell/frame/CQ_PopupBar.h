// CQ_PopupBar: the player's popup menus: every tool carries the flag that lets its tip show
// while the player's window is inactive, and tips go through the player's bar filter.
// InitPlayerCommandBars makes it the class of every popup bar.
#pragma once

#include "toolkit/commandbars/CUTKPopupBar.h"

class CQ_PopupBar : public CUTKPopupBar {
    DECLARE_DYNCREATE(CQ_PopupBar)

public:
    CQ_PopupBar();
    ~CQ_PopupBar() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
