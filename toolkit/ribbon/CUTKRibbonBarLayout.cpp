// The ribbon bar's layout and caption: the caption row, the tab row, the quick access toolbar's
// place, the groups area and the context headers, the frame caption the bar may draw into, and
// the drawing of the bar.
#include "toolkit/ribbon/CUTKRibbonBar.h"

#include "toolkit/ribbon/CUTKFrameSkinHook.h"

int CUTKRibbonBar::GetCaptionHeight() const { return 0; }
int CUTKRibbonBar::GetFrameTopOffset() const { return 0; }
int CUTKRibbonBar::GetQuickAccessHeight() { return 0; }

CSize CUTKRibbonBar::CalcDockingLayout(int nLength, DWORD dwMode, int nWidth)
{
    return CUTKMenuBar::CalcDockingLayout(nLength, dwMode, nWidth);
}

void CUTKRibbonBar::RepositionControls(CDC*, int, int) {}
void CUTKRibbonBar::LayoutCaption() {}
void CUTKRibbonBar::AddCaptionButton(int, BOOL, BOOL, CRect&) {}
void CUTKRibbonBar::LayoutContextHeaders() {}
void CUTKRibbonBar::SetGroupsRect(CDC*, CRect rcGroups) { m_rcGroups = rcGroups; }

void CUTKRibbonBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CUTKMenuBar::DrawCommandBar(pDC, rcClipBox);
}

void CUTKRibbonBar::EnsureControlVisible(CUTKControl* pControl)
{
    CUTKMenuBar::EnsureControlVisible(pControl);
}

void CUTKRibbonBar::ScrollGroups(BOOL) {}
CRect CUTKRibbonBar::GetGroupsRect() const { return m_rcGroups; }
CUTKRibbonGroup* CUTKRibbonBar::HitTestGroup(CPoint) const { return nullptr; }
BOOL CUTKRibbonBar::IsFrameGlassCaption() const { return FALSE; }
BOOL CUTKRibbonBar::IsRectInRibbonCaption(const RECT&) const { return FALSE; }
BOOL CUTKRibbonBar::IsRectInFrameCaption(const RECT&) const { return FALSE; }

void CUTKRibbonBar::SetFrameHook(CUTKFrameSkinHook* pFrameHook)
{
    if (m_pFrameHook != pFrameHook) {
        delete m_pFrameHook;
        m_pFrameHook = pFrameHook;
    }
}
