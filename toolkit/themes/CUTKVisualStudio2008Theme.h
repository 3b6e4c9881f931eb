// CUTKVisualStudio2008Theme: theme 7, the Whidbey theme with a rounded, gradient-filled
// selection of popup menu items in a text colour of its own, double-line separators and gutter
// edges in popup menus, wider popup borders and a full colour set for the Aero scheme.
#pragma once

#include "toolkit/themes/CUTKWhidbeyTheme.h"

// It keeps the Whidbey theme's runtime class: callers that ask which class a theme is see the
// Whidbey family.
class CUTKVisualStudio2008Theme : public CUTKWhidbeyTheme {
public:
    CUTKVisualStudio2008Theme();
    ~CUTKVisualStudio2008Theme() override = default;

    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                   BOOL bPopuped, int barType, int barPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                       BOOL bChecked, BOOL bPopuped, int barType, int barPosition) override;
    CSize DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar, IPaintedControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical) override;
    void RefreshMetrics() override;
    CRect GetCommandBarBorders(IPaintedBar* pBar) override;
    void DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return utkThemeVisualStudio2008; }

    // Alpha 255 sets the pixel to the colour; any other alpha (0-255) blends alpha/255 of the
    // colour over the pixel there. A pixel outside the DC's bitmap or clip is left alone.
    static void SetPixelAlpha(CDC* pDC, int x, int y, COLORREF clr, int alpha);

    CUTKPaintManagerColorGradient m_grcPopupSelection;  // fill of a selected popup item
    CUTKPaintManagerColor m_clrPopupSelectionBorder;    // its rounded frame
    CUTKPaintManagerColor m_clrPopupSelectionText;      // its text when enabled

private:
    // The rounded, gradient-filled frame of a selected popup item.
    void DrawPopupSelection(CDC* pDC, CRect rc);
    // The menu bar's selected item: a white-edged frame around a highlight fill.
    void DrawMenuBarSelection(CDC* pDC, CRect rc, BOOL bPopuped);
};
