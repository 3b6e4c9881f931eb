// Docking theme 8: the explorer look; without visual styles the Visual Studio tab look and
// plain raised caption buttons.
#include "toolkit/dockingpane/CUTKDockingPaneWinExplorerTheme.h"

#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

namespace UTKDockingPanePaintThemes {

namespace {

// Two raised bars 3 pixels thick, one each side of the middle line, from start to the end.
void DrawRaisedBars(CDC* dc, CRect rect, int start, BOOL vertical, COLORREF light, COLORREF dark)
{
    // With a rectangle from row 0 to row 20 the middle is 10: the bars cover rows 7 to 9 and 11 to
    // 13, and row 10 stays free between them. A start at or beyond the end draws nothing, which
    // happens when a long title leaves no room.
    if (vertical) {
        const int middle = (rect.left + rect.right) / 2;
        if (start < rect.bottom) {
            dc->Draw3dRect(middle - 3, start, 3, rect.bottom - start, light, dark);
            dc->Draw3dRect(middle + 1, start, 3, rect.bottom - start, light, dark);
        }
    } else {
        const int middle = (rect.top + rect.bottom) / 2;
        if (start < rect.right) {
            dc->Draw3dRect(start, middle - 3, rect.right - start, 3, light, dark);
            dc->Draw3dRect(start, middle + 1, rect.right - start, 3, light, dark);
        }
    }
}

}  // namespace

CUTKDockingPaneWinExplorerTheme::CUTKDockingPaneWinExplorerTheme()
{
    m_bBoldCaption = FALSE;
    m_rcCaptionMargin.SetRect(0, 0, 0, 0);
    m_nTextCaptionMargin = 9;
    m_nCaptionButtonStyle = 5;
}

CUTKDockingPaneWinExplorerTheme::~CUTKDockingPaneWinExplorerTheme()
{
    m_themeRebar.CloseThemeData();
}

BOOL CUTKDockingPaneWinExplorerTheme::IsRebarThemeActive()
{
    // Asked at each refresh and again at each caption drawing, so tabs and captions follow the
    // same condition.
    return m_themeRebar.IsThemeOpen() && m_themeRebar.IsAppThemed();
}

void CUTKDockingPaneWinExplorerTheme::RefreshMetrics()
{
    CUTKDockingPaneGripperedTheme::RefreshMetrics();
    // Opened again at every refresh, before the test that depends on the handle.
    m_themeRebar.OpenThemeData(nullptr, L"REBAR");
    if (IsRebarThemeActive()) {
        for (CUTKTabPaintManager* tabs : {m_pPaneTabPaintManager, m_pPanelTabPaintManager}) {
            tabs->SetAppearance(0);
            tabs->SetColor(8);
            tabs->m_bHotTracking = TRUE;
        }
    } else {
        // Both branches set appearance and hot tracking, so a refresh after the visual style goes
        // away undoes what the themed branch did to them.
        m_pPaneTabPaintManager->SetAppearance(6);
        m_pPanelTabPaintManager->SetAppearance(5);
        m_pPaneTabPaintManager->m_bHotTracking = FALSE;
        m_pPanelTabPaintManager->m_bHotTracking = FALSE;
    }
}

// Paints in layers: the rebar background if there is one, then buttons, icon, title and last the
// bars in the space after the title.
void CUTKDockingPaneWinExplorerTheme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                      CRect rect, const CString& title,
                                                      BOOL active, BOOL vertical)
{
    if (IsRebarThemeActive()) {
        // The background is laid out over the owner's whole client area but clipped to the
        // caption, so the caption shows its own section of one continuous picture. Without an
        // owner window the caption rectangle serves for both.
        CRect back = rect;
        HWND window = owner->GetOwnerWindow();
        if (window != nullptr) {
            ::GetClientRect(window, &back);
        }
        (void)m_themeRebar.DrawThemeBackground(dc->m_hDC, 0, 0, &back, &rect);
    }
    const COLORREF text = GetCaptionTextColor(active);
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, text, 16, 2, vertical);
    // The disabled colour applies to the title only; the buttons above were already given the
    // colour of the active state.
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    // Insets the content by 4 pixels along the caption and 1 across it.
    if (vertical) {
        rect.left += 1;
        rect.top += 4;
    } else {
        rect.left += 4;
        rect.top += 1;
    }
    DrawCaptionIcon(dc, owner, rect, vertical);
    const int width = DrawCaptionText(dc, title, rect, vertical, TRUE);
    // The bars begin 4 pixels past the title: with rect.left at 4 and a title 50 wide, they start
    // at 58.
    DrawRaisedBars(dc, rect, (vertical ? rect.top : rect.left) + width + 4, vertical,
                   GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
}

}  // namespace UTKDockingPanePaintThemes
