// The ribbon painter lookup of the popup bars and application-menu controls.
#include "toolkit/ribbon/paint/RibbonPopupPainter.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

namespace RibbonPopupPainter {

// Hands drawing requests from popup bars and menu controls to the ribbon paint manager of the bar
// concerned. A control is first resolved to its bar through its parent site, and the bar's paint
// manager then passes through CUTKRibbonPaintManager::FromTheme. When that yields no ribbon
// painter, the drawing functions draw nothing and return false, which lets a caller fall back to
// its own drawing, while the queries return a neutral value. No painter is kept here: each call
// repeats the lookup.
CUTKRibbonPaintManager* ForBar(const CUTKCommandBar* pBar)
{
    return pBar != nullptr ? CUTKRibbonPaintManager::FromTheme(pBar->GetPaintManager()) : nullptr;
}

// The bar found by FromSite goes on unchecked because ForBar accepts a null bar and answers with
// null.
CUTKRibbonPaintManager* ForControl(const CUTKControl* pControl)
{
    return pControl != nullptr ? ForBar(CUTKCommandBar::FromSite(pControl->GetParentSite()))
                               : nullptr;
}

ListEdge GetListEdgeColors(const CUTKControl* pControl)
{
    ListEdge edge;
    // Without a ribbon painter the edge goes back just as it was constructed.
    if (CUTKRibbonPaintManager* painter = ForControl(pControl)) {
        edge.shadow = painter->m_clrRecentFileListEdgeShadow;
        edge.highlight = painter->m_clrRecentFileListEdgeHighLight;
    }
    return edge;
}

bool DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl)
{
    CUTKRibbonPaintManager* painter = ForControl(pControl);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawSystemPopupButton(pDC, pControl);
    return true;
}

bool DrawSystemButton(CDC* pDC, CUTKControl* pControl)
{
    CUTKRibbonPaintManager* painter = ForControl(pControl);
    if (painter == nullptr) {
        return false;
    }
    // pControl cannot be null here, since ForControl finds a painter only for a non-null control.
    painter->DrawSystemButton(pDC, pControl, pControl->GetRect());
    return true;
}

bool DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pMenu)
{
    CUTKRibbonPaintManager* painter = ForBar(pMenu);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawSystemPopupBackground(pDC, pMenu);
    return true;
}

bool DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    CUTKRibbonPaintManager* painter = ForBar(pPopup);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawMorePopupBackground(pDC, pPopup);
    return true;
}

bool DrawGroupsScrollButton(CDC* pDC, CUTKControl* pButton, BOOL bScrollLeft)
{
    CUTKRibbonPaintManager* painter = ForControl(pButton);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawGroupsScrollButton(pDC, pButton, bScrollLeft);
    return true;
}

bool FillBarClient(CDC* pDC, CUTKCommandBar* pBar)
{
    CUTKRibbonPaintManager* painter = ForBar(pBar);
    if (painter == nullptr) {
        return false;
    }
    painter->FillBarClient(pDC, pBar);
    return true;
}

bool DrawGroupsBackground(CDC* pDC, CUTKCommandBar* pBar, CUTKRibbonTab* pTab, const RECT& rc)
{
    CUTKRibbonPaintManager* painter = ForBar(pBar);
    if (painter == nullptr) {
        return false;
    }
    // The bar serves only to find the painter; what is drawn depends on the tab and the rectangle.
    painter->DrawGroupsBackground(pDC, pTab, CRect(rc));
    return true;
}

bool DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup, CUTKCommandBar* pPopup)
{
    CUTKRibbonPaintManager* painter = ForBar(pPopup);
    if (painter == nullptr) {
        return false;
    }
    // The popup, not the group, decides which painter is used.
    painter->DrawGroupPopupBackground(pDC, pGroup, pPopup);
    return true;
}

int GetGroupCaptionHeight(const CUTKCommandBar* pBar)
{
    CUTKRibbonPaintManager* painter = ForBar(pBar);
    // Zero means no ribbon painter, so a layout adding this height reserves no caption space.
    return painter != nullptr ? painter->GetGroupCaptionHeight() : 0;
}

bool IsGroupHotTracking(const CUTKCommandBar* pBar)
{
    CUTKRibbonPaintManager* painter = ForBar(pBar);
    return painter != nullptr && painter->IsHotTrackingGroups();
}

}  // namespace RibbonPopupPainter
