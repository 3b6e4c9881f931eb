// CUTKRibbonSystemTheme: the bar's background, the caption row in markup with the quick access
// path, the application menu's background and the round system button over it.
#include "toolkit/ribbon/paint/CUTKRibbonSystemTheme.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/paint/RibbonMarkupTemplates.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/SkinFrameSubject.h"

using namespace ribbonmarkup;

namespace {

// Asks the toolkit's colour manager rather than ::GetSysColor, so the plain fills below take
// whatever colour the manager holds for the index.
COLORREF SysColor(int index)
{
    return GetColorManager()->GetColor(index);
}

}  // namespace

void CUTKRibbonSystemTheme::DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    if (pDC == nullptr || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    pPopup->GetClientRect(&rc);
    // The order of painting is the stacking order: the markup covers the whole client area, the
    // button goes over it, and the column's strip is filled last. Moving the markup down would
    // wipe out the other two.
    DrawMarkup(pDC, rc, kSystemPopupMarkup);
    CRect button;
    if (CUTKControl* opener = GetSystemButtonOver(pPopup, &button)) {
        DrawSystemButtonMarkup(pDC, opener, button);
    }
    if (CUTKControl* column = GetFirstColumnControl(pPopup)) {
        FillRect(pDC, column->GetRowRect(), SysColor(COLOR_MENUBAR));
    }
}

void CUTKRibbonSystemTheme::DrawSystemButtonMarkup(CDC* pDC, CUTKControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr) {
        return;
    }
    // Just a circular button gets the markup face. Any other one is handed to the common paint
    // manager, which is not given rc, and without a paint manager nothing is drawn.
    if (!IsCircularSystemButton(pControl)) {
        if (m_pPaintManager != nullptr) {
            m_pPaintManager->DrawControlToolBarParent(pDC, pControl, TRUE);
        }
        return;
    }
    DrawSystemButtonMarkupFace(pDC, pControl, rc);
}

void CUTKRibbonSystemTheme::DrawSystemButtonMarkupFace(CDC* pDC, CUTKControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr) {
        return;
    }
    const BOOL open = pControl->IsPopupOpen();
    const BOOL hot = pControl->GetSelected() != 0;
    // An open popup wins over the hot state, so a button that is both gets 4. The same order picks
    // the markup below, which keeps the face and the icon in step.
    const int state = open ? 4 : hot ? 2 : 0;
    const BOOL composited = pControl->IsInRibbonCaption();
    // Runs before rc is shifted below, so it gets the caller's rectangle with a top that may be
    // negative. When it reports success, neither the markup nor the separate icon is drawn.
    if (DrawWholeFaceIcon(pDC, pControl, rc, state)) {
        return;
    }
    CUTKImageManagerIcon* icon = pControl->GetImage(32);
    int offset = 0;
    // A negative top is moved out of rc and added back after the centring, because integer
    // division rounds towards zero. With top -6 and bottom 40, rc becomes 0 to 46, (46 - 45) / 2
    // gives 0 and y is -6; halving -11 directly would give -5. The icon call gets the shifted rc
    // and the offset separately for the same reason.
    if (rc.top < 0) {
        offset = rc.top;
        rc.OffsetRect(0, -rc.top);
    }
    const int x = (rc.left + rc.right - 46) / 2;
    const int y = (rc.top + rc.bottom - 45) / 2 + offset;
    DrawMarkup(pDC, CRect(x, y, x + 46, y + 45),
               open ? kSystemButtonPressedMarkup : hot ? kSystemButtonHotMarkup
                                                       : kSystemButtonMarkup);
    DrawSystemButtonIcon(pDC, pControl, icon, rc, offset, state, composited);
}

void CUTKRibbonSystemTheme::DrawBarBackground(CDC* pDC, CUTKRibbonSite* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetRibbonWindow() == nullptr) {
        return;
    }
    CRect r;
    ::GetClientRect(pBar->GetRibbonWindow(), &r);
    // With a frame hook the caption row lies inside the client area and is painted elsewhere, so
    // the fills start below it. DrawClosingLines receives this reduced rectangle too.
    if (pBar->GetFrameHook() != nullptr) {
        r.top += pBar->GetCaptionHeight();
    }
    FillRect(pDC, CRect(r.left, r.top, r.right, r.top + m_nTabsHeight), m_clrRibbonFace);
    FillRect(pDC, CRect(r.left, r.top + m_nTabsHeight, r.right, r.bottom), m_clrRibbonFace);
    if (pBar->IsQuickAccessBelow()) {
        const COLORREF shadow = SysColor(COLOR_BTNSHADOW);
        // One colour for both edge pairs makes a flat one-pixel frame instead of a raised one.
        pDC->Draw3dRect(pBar->GetQuickAccessRect(), shadow, shadow);
    }
    DrawClosingLines(pDC, pBar, r);
}

void CUTKRibbonSystemTheme::DrawQuickAccessPath(CDC* pDC, CUTKRibbonSite* pBar, CRect rc)
{
    if (!ShowsQuickAccessAbove(pBar)) {
        return;
    }
    const CRect q = pBar->GetQuickAccessRect();
    // The path is built from the quick access width, not from rc. Both callers pass an rc 11
    // pixels wider (14 more on the left, 3 fewer on the right) and 4 pixels lower than the quick
    // access height.
    DrawMarkup(pDC, rc, FormatQuickAccessPath(q.Width(), pBar->GetQuickAccessHeight()));
}

void CUTKRibbonSystemTheme::DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    // On glass the image painter draws everything.
    if (pBar->IsFrameGlassCaption()) {
        CUTKRibbonPaintManager::DrawFrameCaption(pDC, pBar, bActive);
        return;
    }
    const CRect caption = pBar->GetCaptionRect();
    DrawMarkup(pDC, caption, bActive ? kCaptionActiveMarkup : kCaptionInactiveMarkup);
    const CRect q = pBar->GetQuickAccessRect();
    const int qh = pBar->GetQuickAccessHeight();
    DrawQuickAccessPath(pDC, pBar, CRect(q.left - 14, q.top + 4, q.right - 3, q.top + qh));
    // The small icon stands in where there is no system button. The window comes from the hook if
    // there is one, otherwise from the root ancestor of the ribbon window.
    if (pBar->GetSystemButton() == nullptr) {
        IUTKSkinFrame* hook = pBar->GetFrameHook();
        HWND frame = hook != nullptr ? hook->GetFrameWindow()
                                     : ::GetAncestor(pBar->GetRibbonWindow(), GA_ROOT);
        if (HICON icon = CUTKFramePaintManager::GetFrameSmallIcon(frame)) {
            const int cx = ::GetSystemMetrics(SM_CXSMICON);
            const int cy = ::GetSystemMetrics(SM_CYSMICON);
            ::DrawIconEx(pDC->m_hDC, caption.left + 10, (caption.Height() - cy) / 2, icon, cx,
                         cy, 0, nullptr, DI_NORMAL);
        }
    }
    DrawBarContextHeaders(pDC, pBar);
    DrawFrameCaptionText(pDC, pBar, bActive, FALSE);
}

void CUTKRibbonSystemTheme::DrawCaptionBar(CDC* pDC, CUTKRibbonSite* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect caption = pBar->GetCaptionRect();
    // The rectangle starts one row above the caption, and the active colours are used whatever the
    // window's state, as no such flag is passed in.
    DrawMarkup(pDC, CRect(caption.left, caption.top - 1, caption.right, caption.bottom),
               kCaptionActiveMarkup);
    const CRect q = pBar->GetQuickAccessRect();
    const int qh = pBar->GetQuickAccessHeight();
    DrawQuickAccessPath(pDC, pBar, CRect(q.left - 14, 2, q.right - 3, qh - 2));
    DrawBarContextHeaders(pDC, pBar);
}
