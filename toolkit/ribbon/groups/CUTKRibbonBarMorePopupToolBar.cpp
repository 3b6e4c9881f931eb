// The popup of the quick-access controls that did not fit.
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"

#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

// Takes icon and button sizes from the ribbon bar given to the constructor, or from the popup
// toolbar's own defaults when that pointer is null, and paints the background through the ribbon
// painter.
IMPLEMENT_DYNAMIC(CUTKRibbonBarMorePopupToolBar, CUTKPopupToolBar)

CUTKRibbonBarMorePopupToolBar::CUTKRibbonBarMorePopupToolBar(IUTKRibbonGroupsSite* pRibbonBar)
    : m_pRibbonBar(pRibbonBar)
{
    SetPopupToolBarBorders(CRect(kBorder, kBorder, kBorder, kBorder));
    SetHoverPopup(FALSE);
}

CSize CUTKRibbonBarMorePopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize()
                                   : CUTKPopupToolBar::GetIconSize();
}

CSize CUTKRibbonBarMorePopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize()
                                   : CUTKPopupToolBar::GetButtonSize();
}

void CUTKRibbonBarMorePopupToolBar::FillCommandBarEntry(CDC* pDC)
{
    // A FALSE from the painter leaves the fill to the base class, so the background is filled here
    // on either path.
    if (!RibbonPopupPainter::DrawMorePopupBackground(pDC, this)) {
        CUTKPopupToolBar::FillCommandBarEntry(pDC);
    }
}
