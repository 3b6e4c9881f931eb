// The player's popup menus: tips allowed while the window is inactive, through the bar filter.
#include "player/shell/frame/CQ_PopupBar.h"

#include "player/shell/frame/CQ_ToolTipContext.h"

IMPLEMENT_DYNCREATE(CQ_PopupBar, CUTKPopupBar)

CQ_PopupBar::CQ_PopupBar() = default;
CQ_PopupBar::~CQ_PopupBar() = default;

INT_PTR CQ_PopupBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR hit = CUTKPopupBar::OnToolHitTest(point, pTI);
    if (pTI != nullptr) {
        pTI->uFlags |= TTF_ALWAYSTIP;
    }
    return hit;
}

BOOL CQ_PopupBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsBarToolTipMessage(message)) {
        RelayBarToolTipMessage(GetToolTipContext(), this, message, wParam, lParam);
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
