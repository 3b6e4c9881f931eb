// The ribbon bar's input: hit testing of the caption, the mouse on tabs, groups and caption,
// the customise menu on the right button, keys, keyboard tips and the frame hook's sink.
#include "toolkit/ribbon/CUTKRibbonBar.h"

// Gives the ribbon bar's answers to input. OnInputMessage returns FALSE, which makes OnWndMsg pass
// the message on to CUTKMenuBar, and keys, accelerators, keyboard tips, drops and hook messages
// are forwarded there directly.
BOOL CUTKRibbonBar::OnInputMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
int CUTKRibbonBar::CaptionHitTest(CPoint) const { return HTNOWHERE; }
void CUTKRibbonBar::ShowQuickAccessMenu(CPoint, CUTKControl*) {}
BOOL CUTKRibbonBar::ProcessSpecialKey(int key) { return CUTKMenuBar::ProcessSpecialKey(key); }
BOOL CUTKRibbonBar::PreviewAccel(UINT chAccel) { return CUTKMenuBar::PreviewAccel(chAccel); }
void CUTKRibbonBar::CreateKeyboardTips() { CUTKMenuBar::CreateKeyboardTips(); }
void CUTKRibbonBar::CreateGroupKeyboardTips(CUTKCommandBar*, CUTKRibbonGroups*) {}

void CUTKRibbonBar::OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    CUTKMenuBar::OnKeyboardTip(pTip);
}

void CUTKRibbonBar::OnPopupRButtonUp(CUTKCommandBar* pPopup, CPoint point)
{
    CUTKMenuBar::OnPopupRButtonUp(pPopup, point);
}

// The mark, the index and the side are reference parameters, so the results of the base class go
// directly to the caller.
void CUTKRibbonBar::FindDropIndex(CUTKControl* pDraggedControl, CPoint point, CRect& rcMark,
                                  int& nDropIndex, BOOL& bDropAfter)
{
    CUTKMenuBar::FindDropIndex(pDraggedControl, point, rcMark, nDropIndex, bDropAfter);
}

void CUTKRibbonBar::OnCustomizeDrop(CUTKControl* pDataObject, DWORD& dropEffect, CPoint ptDrop,
                                    CPoint ptDrag)
{
    CUTKMenuBar::OnCustomizeDrop(pDataObject, dropEffect, ptDrop, ptDrag);
}

// Both message parameters and the result are references: changes made by the base class reach the
// caller along with the returned code.
int CUTKRibbonBar::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                                 LRESULT& result)
{
    return CUTKMenuBar::OnHookMessage(hWnd, message, wParam, lParam, result);
}

BOOL CUTKRibbonBar::SwitchTab(BOOL) { return FALSE; }
