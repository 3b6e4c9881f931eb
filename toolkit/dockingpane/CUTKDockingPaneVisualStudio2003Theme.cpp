/*
 * Sets up the tab strips and paints the pane captions of one docking theme. The constructor
 * chooses the tab appearances and turns off gradient and bold captions, and RefreshMetrics takes
 * the caption colours from the system colours. DrawCaptionPart paints in layers:
 * DrawCaptionBackground comes first and answers the text colour, which the buttons and the title
 * then use.
 */
#include "toolkit/dockingpane/CUTKDockingPaneVisualStudio2003Theme.h"

#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

namespace UTKDockingPanePaintThemes {

CUTKDockingPaneVisualStudio2003Theme::CUTKDockingPaneVisualStudio2003Theme()
{
    // Flat panel tabs and Visual Studio pane tabs: appearances not built yet fall back to
    // the property page through the factory.
    m_pPanelTabPaintManager->SetAppearance(6);
    m_pPanelTabPaintManager->SetColorSet(CreateOfficePanelColorSet());
    m_pPaneTabPaintManager->SetAppearance(5);
    m_bGradientCaption = FALSE;
    m_bBoldCaption = FALSE;
}

void CUTKDockingPaneVisualStudio2003Theme::RefreshMetrics()
{
    // The base class goes first, so the caption colours set below are the ones that remain.
    CUTKDockingPaneGripperedTheme::RefreshMetrics();
    m_clrActiveCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION),
                                        GetColor(COLOR_GRADIENTACTIVECAPTION), 0.5f);
    m_clrNormalCaption.SetStandardValue(GetColor(COLOR_INACTIVECAPTION),
                                        ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION), 0.5f);
    m_clrNormalCaptionText.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrActiveCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

COLORREF CUTKDockingPaneVisualStudio2003Theme::DrawCaptionBackground(CDC* dc,
                                                                     DockingCaptionOwner* owner,
                                                                     CRect rect, BOOL active,
                                                                     BOOL vertical)
{
    // The gradient switch decides first and covers both active and inactive captions. Without it
    // an active caption is filled with the light colour alone, and an inactive one on a side panel
    // gets neither fill nor outline.
    if (m_bGradientCaption) {
        GetDrawHelpers()->GradientFillColorGradient(
            dc, &rect, active ? m_clrActiveCaption : m_clrNormalCaption, !vertical, nullptr);
    } else if (active) {
        dc->FillSolidRect(&rect, m_clrActiveCaption.clrLight);
    } else if (owner->GetOwnerType() != DockingCaptionOwner::typeSidePanel) {
        // A one-pixel outline without its corner pixels.
        const COLORREF line = GetColor(52);
        // For a rectangle from (0, 0) to (100, 20) the horizontal lines cover x 1 to 98 and the
        // vertical ones y 1 to 18, which leaves the four corners untouched.
        dc->FillSolidRect(rect.left + 1, rect.top, rect.Width() - 2, 1, line);
        dc->FillSolidRect(rect.left + 1, rect.bottom - 1, rect.Width() - 2, 1, line);
        dc->FillSolidRect(rect.left, rect.top + 1, 1, rect.Height() - 2, line);
        dc->FillSolidRect(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, line);
    }
    return GetCaptionTextColor(active);
}

void CUTKDockingPaneVisualStudio2003Theme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                           CRect rect, const CString& title,
                                                           BOOL active, BOOL vertical)
{
    const COLORREF text = DrawCaptionBackground(dc, owner, rect, active, vertical);
    // The insets follow the direction of the caption: two pixels come off the far end before the
    // buttons are drawn, so a horizontal caption ending at 200 gives them a right edge of 198. The
    // rectangle is a copy, and the caller's stays as it was.
    if (vertical) {
        rect.bottom -= 2;
    } else {
        rect.right -= 2;
    }
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, text, 14, 2, vertical);
    // The buttons were already drawn in the colour of the background step; a disabled caption
    // changes only the title's colour.
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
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

}  // namespace UTKDockingPanePaintThemes
