/*
 * Draws docked captions, side panels and floating frames with solid system colours. The three
 * drawing entry points paint their own background or border, work out the caption rectangle and
 * then hand over to DrawCaptionPart, which fills it and draws buttons, icon and title.
 * RefreshMetrics loads the caption colours that DrawCaptionPart picks from, so it has to run
 * before painting and again when the system colours change.
 */
#include "toolkit/dockingpane/CUTKDockingPaneDefaultTheme.h"

#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

namespace UTKDockingPanePaintThemes {

CUTKDockingPaneDefaultTheme::CUTKDockingPaneDefaultTheme()
{
    m_pPaneTabPaintManager->SetAppearance(0);
    m_pPanelTabPaintManager->SetAppearance(0);
    m_nCaptionButtonStyle = 0;
}

void CUTKDockingPaneDefaultTheme::RefreshMetrics()
{
    // The base refresh comes first, so that the four caption settings below are the ones that
    // last.
    CUTKDockingPanePaintManager::RefreshMetrics();
    m_clrActiveCaption.SetStandardSolid(GetColor(COLOR_ACTIVECAPTION));
    m_clrNormalCaption.SetStandardSolid(GetColor(COLOR_INACTIVECAPTION));
    m_clrActiveCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
    m_clrNormalCaptionText.SetStandardValue(GetColor(COLOR_INACTIVECAPTIONTEXT));
}

BOOL CUTKDockingPaneDefaultTheme::IsOwnerActive(DockingCaptionOwner* owner) const
{
    // With highlighting switched off no owner counts as active, and captions are drawn in the
    // inactive colours even when they have the focus.
    return m_bHighlightActiveCaption && owner != nullptr && owner->IsActive();
}

void CUTKDockingPaneDefaultTheme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                  CRect rect, const CString& title, BOOL active,
                                                  BOOL vertical)
{
    const CUTKPaintManagerColorGradient& gradient = active ? m_clrActiveCaption : m_clrNormalCaption;
    // Just the dark end of the gradient is used, and RefreshMetrics sets it as a solid colour. The
    // fill has to come before buttons, icon and text, which are drawn over it.
    dc->FillSolidRect(&rect, gradient.clrDark);
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, GetColor(COLOR_BTNTEXT), 14, 0,
                       vertical);
    const COLORREF text = GetCaptionTextColor(active);
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    // The indent before icon and title is 4 pixels along the caption and 1 across it, so the two
    // axes swap for a vertical caption.
    if (vertical) {
        rect.left += 1;
        rect.top += 4;
    } else {
        rect.left += 4;
        rect.top += 1;
    }
    DrawCaptionIcon(dc, owner, rect, vertical);
    (void)DrawCaptionText(dc, title, rect, vertical, FALSE);
}

void CUTKDockingPaneDefaultTheme::DrawGripperedCaption(CDC* dc, DockingCaptionOwner* container,
                                                       CRect rect, int top)
{
    const BOOL vertical = container->IsCaptionVertical();
    CRect caption;
    CRect corner;
    // With a caption font height of 17 and top 2, a horizontal caption runs from 2 to 18 below the
    // top of the rectangle, and the corner fill from 0 to 20. That leaves 2 pixels of face colour
    // above and below the caption; a vertical one has them left and right.
    if (vertical) {
        caption.SetRect(rect.left + top, rect.top, rect.left + m_nCaptionFontHeight + 1,
                        rect.bottom);
        corner.SetRect(rect.left, rect.top, caption.right + 2, rect.bottom);
    } else {
        caption.SetRect(rect.left, rect.top + top, rect.right,
                        rect.top + m_nCaptionFontHeight + 1);
        corner.SetRect(rect.left, rect.top, rect.right, caption.bottom + 2);
    }
    dc->FillSolidRect(&corner, GetColor(COLOR_BTNFACE));
    DrawCaptionPart(dc, container, caption, container->GetTitle(), IsOwnerActive(container),
                    vertical);
}

void CUTKDockingPaneDefaultTheme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                              CRect rect)
{
    DrawGripperedCaption(dc, container, rect, 2);
}

void CUTKDockingPaneDefaultTheme::DrawSidePanel(CDC* dc, DockingCaptionOwner* panel, CRect rect)
{
    dc->FillSolidRect(&rect, GetColor(COLOR_BTNFACE));
    dc->Draw3dRect(&rect, GetColor(COLOR_WINDOWFRAME), GetColor(COLOR_WINDOWFRAME));
    // The rectangle passed in covers the whole panel, while the caption's own place comes from
    // GetSidePanelCaptionRect. Sides 0 and 1 have a vertical caption.
    const int side = panel->GetDockedSide();
    DrawCaptionPart(dc, panel, GetSidePanelCaptionRect(panel), panel->GetTitle(),
                    IsOwnerActive(panel), side == 0 || side == 1);
}

void CUTKDockingPaneDefaultTheme::DrawFloatingFrame(CDC* dc, DockingCaptionOwner* frame,
                                                    CRect rect)
{
    // Three nested one-pixel rings make the border, with the rectangle shrunk after each, so the
    // caption band starts 3 pixels inside the frame.
    dc->Draw3dRect(&rect, GetColor(COLOR_BTNFACE), RGB(0, 0, 0));
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, GetColor(COLOR_BTNFACE), GetColor(COLOR_BTNFACE));
    rect.DeflateRect(1, 1);
    CRect caption(rect.left, rect.top, rect.right, rect.top + m_nCaptionFontHeight + 3);
    dc->FillSolidRect(&caption, GetColor(COLOR_BTNFACE));
    // With a font height of 17 the band is 20 high and the caption inside it 16, the same as
    // DrawCaption gives a docked container.
    caption.DeflateRect(1, 2, 1, 2);
    DrawCaptionPart(dc, frame, caption, frame->GetTitle(), IsOwnerActive(frame), FALSE);
}

}  // namespace UTKDockingPanePaintThemes
