// The system button of a ribbon's tab row.
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

// Implements the ribbon's system button in two forms, told apart by its own style: zero is the
// round button, anything else the simple one. The form decides the minimum size, the effect of a
// double click and the rectangle the opened menu must avoid. Painting is offered to the ribbon
// painter first, with the base popup control as the fallback.
IMPLEMENT_SERIAL(CUTKRibbonControlSystemButton, CUTKControlPopup, kUtkControlSchema)

CUTKRibbonControlSystemButton::CUTKRibbonControlSystemButton()
{
    m_controlType = utkControlPopup;
    m_flags = 0x18;
    // The menu covers the button's lower part: no shadow around it while the menu is open.
    m_shadowWithPopup = FALSE;
}

BOOL CUTKRibbonControlSystemButton::IsSimpleStyle() const { return GetStyle() != 0; }

CSize CUTKRibbonControlSystemButton::GetSize(CDC* pDC)
{
    CSize size = CUTKControlPopup::GetSize(pDC);
    if (IsSimpleStyle()) {
        // Each side is raised on its own and never reduced: a measured 40 x 30 becomes 54 x 30.
        size.cx = size.cx < kSimpleMinWidth ? kSimpleMinWidth : size.cx;
        size.cy = size.cy < kSimpleMinHeight ? kSimpleMinHeight : size.cy;
    }
    return size;
}

void CUTKRibbonControlSystemButton::Draw(CDC* pDC)
{
    if (!RibbonPopupPainter::DrawSystemButton(pDC, this)) {
        CUTKControlPopup::Draw(pDC);
    }
}

BOOL CUTKRibbonControlSystemButton::OnLButtonDblClk(CPoint /*point*/)
{
    if (IUTKControlBarsSite* bars = GetBarsSite()) {
        bars->ClosePopups();
    }
    IUTKControlSite* parent = GetParentSite();
    CWnd* site = parent != nullptr ? parent->GetSite() : nullptr;
    // The handle is tested first because GetStyle needs a live window.
    const BOOL childSite = site != nullptr && site->GetSafeHwnd() != nullptr &&
                           (site->GetStyle() & WS_CHILD) != 0;
    if (IsSimpleStyle() || childSite || site == nullptr || site->GetSafeHwnd() == nullptr) {
        OnExecute();
    } else {
        // Only a round button on a live top-level window gets here. SendMessage returns after the
        // frame has handled the message, so no member is touched afterwards.
        site->SendMessage(WM_SYSCOMMAND, kCloseCommand, 0);
    }
    return TRUE;
}

CUTKControl* CUTKRibbonControlSystemButton::Clone(BOOL recursive)
{
    return CUTKControlPopup::Clone(recursive);
}

void CUTKRibbonControlSystemButton::AdjustExcludeRect(CRect& rc, BOOL vertical)
{
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite());
    CUTKRibbonSite* ribbon = bar != nullptr ? bar->GetRibbonSite() : nullptr;
    if (ribbon != nullptr) {
        if (IsSimpleStyle()) {
            // The rectangle stays as passed in, and the base class is not asked.
            return;
        }
        const BOOL captionRow = ribbon->GetFrameHook() != nullptr || ribbon->IsCaptionWithoutHook();
        // GetParentSite gives the bar holding the button, while GetCommandBarSite gives the
        // button's own popup. With the overlap of 18, a bottom of 40 becomes 22.
        CUTKCommandBar* menu = CUTKCommandBar::FromSite(GetCommandBarSite());
        if (captionRow && ribbon->IsTabsVisible() && menu != nullptr &&
            menu->IsKindOf(RUNTIME_CLASS(CUTKRibbonSystemPopupBar))) {
            // The menu opens over the round button's lower part.
            rc.bottom -= kMenuOverlap;
            return;
        }
    }
    CUTKControlPopup::AdjustExcludeRect(rc, vertical);
}
