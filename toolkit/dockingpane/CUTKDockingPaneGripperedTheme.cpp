/*
 * Paints docking captions in the system button-face colour and fills the length the title leaves
 * free with two raised bars. The colours are taken from the system each time the metrics are
 * refreshed, on top of what the default theme sets. Drawing then runs in a fixed order of buttons,
 * icon, title and bars, because the bars start from the measured title width.
 */
#include "toolkit/dockingpane/CUTKDockingPaneGripperedTheme.h"

#include "toolkit/dockingpane/DockingCaptionOwner.h"

namespace UTKDockingPanePaintThemes {

CUTKDockingPaneGripperedTheme::CUTKDockingPaneGripperedTheme()
{
    m_nCaptionButtonStyle = 1;
}

void CUTKDockingPaneGripperedTheme::RefreshMetrics()
{
    // The base goes first so that the four caption colours set below are the ones that remain.
    CUTKDockingPaneDefaultTheme::RefreshMetrics();
    m_clrActiveCaption.SetStandardSolid(GetColor(COLOR_BTNFACE));
    m_clrNormalCaption.SetStandardSolid(GetColor(COLOR_BTNFACE));
    m_clrActiveCaptionText.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrNormalCaptionText.SetStandardValue(GetColor(COLOR_BTNTEXT));
}

void CUTKDockingPaneGripperedTheme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                                CRect rect)
{
    DrawGripperedCaption(dc, container, rect, m_rcCaptionMargin.top);
}

void CUTKDockingPaneGripperedTheme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                    CRect rect, const CString& title,
                                                    BOOL active, BOOL vertical)
{
    const COLORREF text = GetCaptionTextColor(active);
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, text, 14, 2, vertical);
    // A disabled caption changes only the title colour; the buttons above already got the active
    // or normal one.
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    if (vertical) {
        rect.left += 1;
        rect.top += 4;
    } else {
        rect.left += 4;
        rect.top += 1;
    }
    DrawCaptionIcon(dc, owner, rect, vertical);
    const int width = DrawCaptionText(dc, title, rect, vertical, TRUE);
    const COLORREF light = GetColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetColor(COLOR_BTNSHADOW);
    if (vertical) {
        const int start = rect.top + width + 4;
        // Each bar is 3 pixels thick with one free pixel between: for middle 10 they cover 7 to 9
        // and 11 to 13.
        const int middle = (rect.left + rect.right) / 2;
        if (start < rect.bottom) {
            dc->Draw3dRect(middle - 3, start, 3, rect.bottom - start, light, dark);
            dc->Draw3dRect(middle + 1, start, 3, rect.bottom - start, light, dark);
        }
    } else {
        // With left 4, a title width of 60 and right 200, the bars start at 68 and are 132 long. A
        // title that reaches the edge leaves no bars, which keeps the length positive.
        const int start = rect.left + width + 4;
        const int middle = (rect.top + rect.bottom) / 2;
        if (start < rect.right) {
            dc->Draw3dRect(start, middle - 3, rect.right - start, 3, light, dark);
            dc->Draw3dRect(start, middle + 1, rect.right - start, 3, light, dark);
        }
    }
}

}  // namespace UTKDockingPanePaintThemes
