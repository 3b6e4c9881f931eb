// CUTKRibbonPaintManager: the system button, round (with its icon or the frame's) or as the
// file button, and where it shows again over the application menu it opened.
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

namespace {

// The bar that holds a control, or null.
CUTKCommandBar* BarOf(const CUTKControl* pControl)
{
    // A null control yields null, and RibbonOf and FrameOf pass that on, so their callers need no
    // check of their own.
    return pControl != nullptr ? CUTKCommandBar::FromSite(pControl->GetParentSite()) : nullptr;
}

// The ribbon a control stands in directly, or null.
CUTKRibbonSite* RibbonOf(const CUTKControl* pControl)
{
    CUTKCommandBar* bar = BarOf(pControl);
    return bar != nullptr ? bar->GetRibbonSite() : nullptr;
}

// The frame window a control's bar lies in.
HWND FrameOf(CUTKControl* pControl)
{
    CUTKCommandBar* bar = BarOf(pControl);
    HWND window = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
    return window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
}

}  // namespace

// Chooses the shape from the control's present state; DrawSystemButtonFace takes it as an argument
// and does not work it out again.
void CUTKRibbonPaintManager::DrawSystemButton(CDC* pDC, CUTKControl* pControl, CRect rc)
{
    DrawSystemButtonFace(pDC, pControl, rc, IsCircularSystemButton(pControl));
}

BOOL CUTKRibbonPaintManager::IsCircularSystemButton(CUTKControl* pControl)
{
    CUTKRibbonSite* bar = RibbonOf(pControl);
    // The control is read last on purpose: a null control gives a null ribbon, which ends the test
    // before GetStyle is reached.
    return bar != nullptr && HasCaptionArea(bar) && bar->IsTabsVisible() &&
           pControl->GetStyle() == CUTKPaintManager::kButtonAutomatic;
}

// Finds the system button that opened a popup and where it falls on that popup, so the popup can
// paint the button again over itself. Null means there is nothing to paint, and prc is written
// only when a control is returned.
CUTKControl* CUTKRibbonPaintManager::GetSystemButtonOver(CUTKCommandBar* pPopup, CRect* prc)
{
    CUTKControl* opener = pPopup != nullptr ? pPopup->GetControlPopup() : nullptr;
    if (dynamic_cast<CUTKRibbonControlSystemButton*>(opener) == nullptr) {
        return nullptr;
    }
    CUTKCommandBar* bar = BarOf(opener);
    CUTKRibbonSite* ribbon = bar != nullptr ? bar->GetRibbonSite() : nullptr;
    if (ribbon == nullptr || !HasCaptionArea(ribbon) || bar->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    // Goes from the bar's client coordinates through the screen to the popup's. A button from 0 to
    // 40 in a bar at screen row 200, under a popup at row 230, becomes -30 to 10; rows 0 to 10
    // overlap, so it counts. The caller gets the full rectangle with its negative top, not just
    // the overlap.
    CRect rc = opener->GetRect();
    bar->ClientToScreen(&rc);
    pPopup->ScreenToClient(&rc);
    CRect client;
    pPopup->GetClientRect(&client);
    CRect meet;
    if (!meet.IntersectRect(rc, client)) {
        return nullptr;
    }
    *prc = rc;
    return opener;
}

void CUTKRibbonPaintManager::DrawSystemButtonFace(CDC* pDC, CUTKControl* pControl, CRect rc,
                                                  BOOL bCircular)
{
    if (pDC == nullptr || pControl == nullptr) {
        return;
    }
    // An open popup takes precedence over the hot state in each choice below, so a button under
    // the mouse still looks pressed while its menu is showing.
    const BOOL open = pControl->IsPopupOpen();
    const BOOL hot = pControl->GetSelected() != 0;
    if (!bCircular) {
        CUTKOffice2007Image* image = LoadImage(L"FILEBUTTON");
        // Without the image the paint manager draws the button as an ordinary toolbar control,
        // icon and caption included in that call, so nothing more is added here.
        if (image == nullptr) {
            if (m_pPaintManager != nullptr) {
                m_pPaintManager->DrawControlToolBarParent(pDC, pControl, TRUE);
            }
            return;
        }
        DrawImageState(pDC, image, rc, open ? 2 : hot ? 1 : 0, 3, CRect(3, 3, 3, 3));
        if (pControl->GetStyle() == CUTKPaintManager::kButtonIcon) {
            if (CUTKImageManagerIcon* icon = pControl->GetImage(16)) {
                // The icon is 16 wide and at most 16 high. In a button 56 by 24 a full-size icon
                // lands at (20, 4).
                const CSize size(16, std::min(icon->GetHeight(), 16));
                const CPoint at((rc.left + rc.right - size.cx) / 2,
                                (rc.top + rc.bottom - size.cy) / 2);
                DrawIconState(pDC, icon, at, size, open ? 4 : hot ? 2 : 0, FALSE);
            }
        } else if (m_clrFileButtonText != CLR_NONE && m_pPaintManager != nullptr) {
            // Reached for styles other than the icon one, and only with a text colour set;
            // CLR_NONE leaves the button without a caption.
            pDC->SetTextColor(m_clrFileButtonText);
            pDC->SetBkMode(TRANSPARENT);
            CString caption = UTKLayoutText::Line(pControl->GetCaption());
            CUTKPaintManager::StripMnemonics(caption);
            // The last argument tells the painter whether the text lies in the ribbon's caption,
            // where it may need composed drawing.
            m_pPaintManager->DrawComposedText(
                pDC, caption, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                pControl->GetParentSite() != nullptr &&
                    pControl->GetParentSite()->IsRectInRibbonCaption(rc));
        }
        return;
    }

    // Icon states are 0, 2 and 4. The face image has just three pictures, so the same value is
    // halved to 0, 1 and 2 when the face is drawn.
    const int state = open ? 4 : hot ? 2 : 0;
    const BOOL composited = pControl->IsInRibbonCaption();
    // Comes before the face images are loaded, because a large icon replaces the face instead of
    // lying on it.
    if (DrawWholeFaceIcon(pDC, pControl, rc, state)) {
        return;
    }
    CUTKImageManagerIcon* icon = pControl->GetImage(32);
    CUTKOffice2007Image* image = nullptr;
    // Both sides must reach 55 for the larger face. If that image cannot be loaded, the ordinary
    // one is used.
    if (rc.Width() >= 55 && rc.Height() >= 55) {
        image = LoadImage(L"FRAMESYSTEMBUTTON52");
    }
    if (image == nullptr) {
        image = LoadImage(L"FRAMESYSTEMBUTTON");
    }
    if (image == nullptr) {
        return;
    }
    // A button reaching above the bar is drawn into the bar, its parts centred as before.
    int offset = 0;
    // Centring at top 0 and adding the offset afterwards keeps the rounding the same as for a
    // button inside the bar. For rows -11 to 30 and a face 40 high, (41 - 40) / 2 is 0 and the
    // face starts at -11; dividing the negative sum directly would give -10.
    if (rc.top < 0) {
        offset = rc.top;
        rc.OffsetRect(0, -rc.top);
    }
    // The three states are stacked in one image, so an image 42 by 126 gives a face 42 by 42,
    // drawn at its own size.
    const CSize face(image->GetWidth(), image->GetHeight() / 3);
    const CRect target(CPoint((rc.left + rc.right - face.cx) / 2,
                              (rc.top + rc.bottom - face.cy) / 2 + offset),
                       face);
    DrawImageState(pDC, image, target, state / 2, 3, CRect(0, 0, 0, 0));
    DrawSystemButtonIcon(pDC, pControl, icon, rc, offset, state, composited);
}

BOOL CUTKRibbonPaintManager::DrawWholeFaceIcon(CDC* pDC, CUTKControl* pControl, const CRect& rc,
                                               int state)
{
    CUTKImageManagerIcon* icon = pControl->GetImage(32);
    // A request for size 32 can return a wider icon. Only such an icon is treated as a complete
    // button face; one of 32 or less goes on top of the face image in DrawSystemButtonIcon.
    if (icon == nullptr || icon->GetWidth() <= 32) {
        return FALSE;
    }
    const CSize size(icon->GetWidth(), icon->GetHeight());
    DrawIconState(pDC, icon,
                  CPoint((rc.left + rc.right - size.cx) / 2, (rc.top + rc.bottom - size.cy) / 2),
                  size, state, pControl->IsInRibbonCaption());
    return TRUE;
}

void CUTKRibbonPaintManager::DrawIconState(CDC* pDC, CUTKImageManagerIcon* pIcon, CPoint at,
                                           CSize size, int state, BOOL bComposited)
{
    // The flag is stored in the icon object, which outlives this call, so it is cleared after
    // drawing to keep later uses of the icon from being composited.
    pIcon->m_bDrawComposited = bComposited;
    pIcon->DrawImage(pDC, at, pIcon->GetIconForState(state), size);
    pIcon->m_bDrawComposited = FALSE;
}

// Expects rc already shifted to top 0 together with the offset that undoes the shift, as
// DrawSystemButtonFace prepares them. Without an icon of its own the button shows the frame's
// large icon at 32 by 32, and nothing if the frame has none.
void CUTKRibbonPaintManager::DrawSystemButtonIcon(CDC* pDC, CUTKControl* pControl,
                                                  CUTKImageManagerIcon* pIcon, const CRect& rc,
                                                  int offset, int state, BOOL bComposited)
{
    if (pIcon != nullptr) {
        // The added 1 rounds the vertical position up: an icon 31 high in a button 40 high starts
        // at row 5, not 4.
        const CSize size(pIcon->GetWidth(), pIcon->GetHeight());
        DrawIconState(pDC, pIcon,
                      CPoint((rc.left + rc.right - size.cx) / 2,
                             offset + (rc.top + rc.bottom - size.cy + 1) / 2),
                      size, state, bComposited);
    } else if (HICON large = CUTKFramePaintManager::GetFrameLargeIcon(FrameOf(pControl))) {
        ::DrawIconEx(pDC->m_hDC, (rc.left + rc.right - 33) / 2,
                     (rc.top + rc.bottom - 31) / 2 + offset, large, 32, 32, 0, nullptr,
                     DI_NORMAL);
    }
}
