// The popup of one collapsed ribbon group.
#include "toolkit/ribbon/CUTKRibbonPopupBars.h"

// A popup bar for one ribbon group that leaves tracking, sizes, drawing, layout and special keys
// to CUTKPopupToolBar. Only cloning and the two mouse messages take a path of their own. A change
// in the base class's behaviour therefore shows up here directly.
IMPLEMENT_DYNCREATE(CUTKRibbonGroupPopupToolBar, CUTKPopupToolBar)

BEGIN_MESSAGE_MAP(CUTKRibbonGroupPopupToolBar, CUTKPopupToolBar)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
END_MESSAGE_MAP()

CUTKRibbonGroupPopupToolBar::CUTKRibbonGroupPopupToolBar(CUTKRibbonGroup* /*pGroup*/) {}

CUTKRibbonGroupPopupToolBar::~CUTKRibbonGroupPopupToolBar() = default;

BOOL CUTKRibbonGroupPopupToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    return CUTKPopupToolBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

CSize CUTKRibbonGroupPopupToolBar::GetIconSize() const { return CUTKPopupToolBar::GetIconSize(); }

CSize CUTKRibbonGroupPopupToolBar::GetButtonSize() const
{
    return CUTKPopupToolBar::GetButtonSize();
}

BOOL CUTKRibbonGroupPopupToolBar::IsKeyboardCuesVisible() const
{
    return CUTKPopupToolBar::IsKeyboardCuesVisible();
}

void CUTKRibbonGroupPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CUTKPopupToolBar::DrawCommandBar(pDC, rcClipBox);
}

void CUTKRibbonGroupPopupToolBar::CreateKeyboardTips() {}

CSize CUTKRibbonGroupPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    return CUTKPopupToolBar::CalcDynamicLayout(nLength, dwMode);
}

BOOL CUTKRibbonGroupPopupToolBar::ProcessSpecialKey(int key)
{
    return CUTKPopupToolBar::ProcessSpecialKey(key);
}

CUTKCommandBar* CUTKRibbonGroupPopupToolBar::Clone(BOOL /*bRecursive*/)
{
    // The constructor ignores its group argument, so null is fine here.
    auto* clone = new CUTKRibbonGroupPopupToolBar(nullptr);
    // The qualified call runs CUTKPopupBar's Copy itself, bypassing any override further down the
    // hierarchy. The recursive argument plays no part, and the new bar is handed to the caller.
    clone->CUTKPopupBar::Copy(this);
    return clone;
}

void CUTKRibbonGroupPopupToolBar::ScrollGroups(BOOL /*bScrollLeft*/) {}

CRect CUTKRibbonGroupPopupToolBar::GetGroupsRect() const { return CRect(0, 0, 0, 0); }

CUTKRibbonGroup* CUTKRibbonGroupPopupToolBar::HitTestGroup(CPoint /*point*/) const
{
    return nullptr;
}

LRESULT CUTKRibbonGroupPopupToolBar::OnMouseMoveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Default() hands the message MFC is currently dispatching to the default window procedure
    // with its original parameters, which is why neither argument is used.
    return Default();
}

LRESULT CUTKRibbonGroupPopupToolBar::OnMouseLeaveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Default();
}
