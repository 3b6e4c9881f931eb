// The tab popup of a minimised ribbon.
#include "toolkit/ribbon/CUTKRibbonPopupBars.h"

// Works out where a ribbon's tab popup goes on the screen and otherwise relies on CUTKPopupToolBar
// for tracking, sizes, drawing, layout and keys. IMPLEMENT_DYNAMIC gives the class runtime type
// information but no creation by class name, so a popup has to be constructed directly.
IMPLEMENT_DYNAMIC(CUTKRibbonTabPopupToolBar, CUTKPopupToolBar)

BEGIN_MESSAGE_MAP(CUTKRibbonTabPopupToolBar, CUTKPopupToolBar)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
END_MESSAGE_MAP()

CUTKRibbonTabPopupToolBar::CUTKRibbonTabPopupToolBar(CUTKRibbonTab* /*pTab*/) {}

CUTKRibbonTabPopupToolBar::~CUTKRibbonTabPopupToolBar() = default;

// Places the popup below rcExclude at the ribbon's width, trims it to the work area at the sides
// and moves it above rcExclude if it does not fit below. All rectangles must share one coordinate
// system.
CRect CUTKRibbonTabPopupToolBar::PlacePopup(const CRect& rcRibbon, const CRect& rcExclude,
                                            const CRect& rcWork, int height)
{
    int x = rcRibbon.left;
    int y = rcExclude.bottom;
    int width = rcRibbon.Width();
    if (rcRibbon.left < rcWork.left) {
        x = rcWork.left;
        // The part cut off at the left is taken from the width, so the right edge stays put: left
        // -8 and width 816 with a work area from 0 become x 0 and width 808.
        width -= rcWork.left - rcRibbon.left;
    }
    if (x + width > rcWork.right) {
        // The gap is kept only when the popup is trimmed: with the work area ending at 800, that
        // 808 becomes 800 - kWorkAreaRightGap, while a popup ending exactly at 800 is left alone.
        width = rcWork.right - x - kWorkAreaRightGap;
    }
    // A ribbon wholly past the work area's right edge leaves no room at all, not less.
    if (width < 0) {
        width = 0;
    }
    if (y + height > rcWork.bottom) {
        // With rcExclude from 956 to 980, a height of 100 and a work area ending at 1040, 1080 is
        // too low, so y becomes 856. The new position is not checked against the top of the work
        // area.
        y = rcExclude.top - height;
    }
    return CRect(x, y, x + width, y + height);
}

INT_PTR CUTKRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CUTKPopupToolBar::OnToolHitTest(point, pTI);
}

BOOL CUTKRibbonTabPopupToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    return CUTKPopupToolBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

CSize CUTKRibbonTabPopupToolBar::GetIconSize() const { return CUTKPopupToolBar::GetIconSize(); }

CSize CUTKRibbonTabPopupToolBar::GetButtonSize() const
{
    return CUTKPopupToolBar::GetButtonSize();
}

BOOL CUTKRibbonTabPopupToolBar::IsKeyboardCuesVisible() const
{
    return CUTKPopupToolBar::IsKeyboardCuesVisible();
}

void CUTKRibbonTabPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CUTKPopupToolBar::DrawCommandBar(pDC, rcClipBox);
}

void CUTKRibbonTabPopupToolBar::EnsureControlVisible(CUTKControl* /*pControl*/) {}

void CUTKRibbonTabPopupToolBar::CreateKeyboardTips() {}

void CUTKRibbonTabPopupToolBar::OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    CUTKPopupToolBar::OnKeyboardTip(pTip);
}

CSize CUTKRibbonTabPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    return CUTKPopupToolBar::CalcDynamicLayout(nLength, dwMode);
}

BOOL CUTKRibbonTabPopupToolBar::ProcessSpecialKey(int key)
{
    return CUTKPopupToolBar::ProcessSpecialKey(key);
}

CRect CUTKRibbonTabPopupToolBar::CalcPopupRect(CPoint pt, CSize sz)
{
    // pt becomes the top left corner as given, without any fitting to the work area.
    return CRect(pt, sz);
}

void CUTKRibbonTabPopupToolBar::ScrollGroups(BOOL /*bScrollLeft*/) {}

CRect CUTKRibbonTabPopupToolBar::GetGroupsRect() const { return m_rcGroups; }

CUTKRibbonGroup* CUTKRibbonTabPopupToolBar::HitTestGroup(CPoint /*point*/) const
{
    return nullptr;
}

LRESULT CUTKRibbonTabPopupToolBar::OnMouseMoveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The message goes on to the default window procedure with the parameters MFC has kept for it.
    return Default();
}

LRESULT CUTKRibbonTabPopupToolBar::OnMouseLeaveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Default();
}
