// The Visual Studio 2008 theme's drawing: the rounded popup selection with its text colour,
// the menu bar's framed selection, popuped controls, double-line popup separators, the gutter
// edge, wider popup borders and the popup exclude rectangle.
#include "toolkit/themes/CUTKVisualStudio2008Theme.h"

#include "toolkit/common/UTKDrawFunctions.h"

// Draws popup menus, the menu bar's selection and popuped controls in this theme's own look and
// hands every other case to the Whidbey theme. DrawRectangle picks the look from bar type and item
// state, and GetRectangleTextColor makes a matching choice for the text, so a change to one
// usually concerns the other. The colours come from the members and indexes filled by
// RefreshMetrics, which has to run before any drawing. SetPixelAlpha softens the corners of the
// popup selection by mixing with pixels already on the DC.
void CUTKVisualStudio2008Theme::SetPixelAlpha(CDC* pDC, int x, int y, COLORREF clr, int alpha)
{
    if (pDC == nullptr) {
        return;
    }
    // Full strength needs no GetPixel, so the colour is written directly.
    if (alpha >= 255) {
        pDC->SetPixel(x, y, clr);
        return;
    }
    // GetPixel answers CLR_INVALID outside the bitmap or the clip: nothing to blend with.
    const COLORREF present = pDC->GetPixel(x, y);
    if (present == CLR_INVALID) {
        return;
    }
    // A negative alpha counts as 0 and leaves the pixel's colour as it was. With alpha 60 the
    // share is 60 / 255, about 0.24, so a channel of 150 over 250 comes out near 226.
    pDC->SetPixel(x, y, BlendColors(clr, present, (alpha < 0 ? 0 : alpha) / 255.0));
}

COLORREF CUTKVisualStudio2008Theme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed,
                                                         BOOL bEnabled, BOOL bChecked,
                                                         BOOL bPopuped, int barType,
                                                         int barPosition)
{
    // Stricter than the test in DrawRectangle, which ignores bEnabled: a disabled selected item
    // still gets the rounded frame, but its text colour comes from the Whidbey theme.
    if (barType == kBarTypePopup && barPosition == kBarPopup && bSelected && !bPressed &&
        bEnabled) {
        return m_clrPopupSelectionText;
    }
    return CUTKWhidbeyTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked,
                                                   bPopuped, barType, barPosition);
}

void CUTKVisualStudio2008Theme::DrawPopupSelection(CDC* pDC, CRect rc)
{
    // The fill stays one pixel inside the frame, and the straight edges stop three pixels short of
    // each corner to leave room for the pixels placed below.
    CRect fill = rc;
    fill.DeflateRect(1, 1);
    FillGradient(pDC, fill, m_grcPopupSelection, FALSE);
    const COLORREF border = m_clrPopupSelectionBorder;
    HorizontalLine(pDC, rc.left + 3, rc.top, rc.right - 3, border);
    HorizontalLine(pDC, rc.left + 3, rc.bottom - 1, rc.right - 3, border);
    VerticalLine(pDC, rc.left, rc.top + 3, rc.bottom - 3, border);
    VerticalLine(pDC, rc.right - 1, rc.top + 3, rc.bottom - 3, border);

    // Each corner: its inner pixel solid, the two next to it faint, the two after half.
    struct Corner {
        int x, y;    // the corner's pixel
        int dx, dy;  // toward the inside
    };
    // A CRect's right and bottom lie one past its last pixel, hence the - 1. For a rectangle of
    // 100 by 20 at the origin the last corner is (99, 19), and its steps of -1 lead to the inner
    // pixel (98, 18).
    const Corner corners[] = {{rc.left, rc.top, 1, 1},
                              {rc.right - 1, rc.top, -1, 1},
                              {rc.left, rc.bottom - 1, 1, -1},
                              {rc.right - 1, rc.bottom - 1, -1, -1}};
    for (const Corner& c : corners) {
        SetPixelAlpha(pDC, c.x + c.dx, c.y + c.dy, border, 255);
        // These pixels lie on the outer edge, beyond the fill, so they mix with the background,
        // which must be painted first. Along the top from left = 10, pixel 10 is untouched, 11 is
        // faint, 12 is about half and the solid line starts at 13.
        SetPixelAlpha(pDC, c.x + c.dx, c.y, border, 60);
        SetPixelAlpha(pDC, c.x, c.y + c.dy, border, 60);
        SetPixelAlpha(pDC, c.x + 2 * c.dx, c.y, border, 120);
        SetPixelAlpha(pDC, c.x, c.y + 2 * c.dy, border, 120);
    }
}

void CUTKVisualStudio2008Theme::DrawMenuBarSelection(CDC* pDC, CRect rc, BOOL bPopuped)
{
    const COLORREF outer = GetColor(COLOR_WINDOW);
    // The outer lines begin and end one pixel in, which leaves the four corner pixels of rc as
    // they were.
    HorizontalLine(pDC, rc.left + 1, rc.top, rc.right - 1, outer);
    HorizontalLine(pDC, rc.left + 1, rc.bottom - 1, rc.right - 1, outer);
    VerticalLine(pDC, rc.left, rc.top + 1, rc.bottom - 1, outer);
    VerticalLine(pDC, rc.right - 1, rc.top + 1, rc.bottom - 1, outer);

    CRect frame = rc;
    frame.DeflateRect(1, 1);
    const COLORREF inner = GetColor(32);
    pDC->Draw3dRect(frame, inner, inner);
    // The inner frame's corners are overwritten with an even mix of both frame colours, so this
    // must follow Draw3dRect.
    const COLORREF corner = BlendColors(inner, outer, 0.5);
    pDC->SetPixel(frame.left, frame.top, corner);
    pDC->SetPixel(frame.right - 1, frame.top, corner);
    pDC->SetPixel(frame.left, frame.bottom - 1, corner);
    pDC->SetPixel(frame.right - 1, frame.bottom - 1, corner);

    CRect fill = frame;
    fill.DeflateRect(1, 1);
    // An open popup takes precedence over the scheme gradient, and the flat colour 31 is the last
    // resort.
    if (bPopuped) {
        FillGradient(pDC, fill, m_grcPopuped, FALSE);
    } else if (m_bSchemeColors) {
        FillGradient(pDC, fill, m_grcSelectedHighlight, FALSE);
    } else {
        pDC->FillSolidRect(fill, GetColor(31));
    }
}

void CUTKVisualStudio2008Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                              BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                              int barType, int barPosition)
{
    if (pDC == nullptr) {
        return;
    }
    // Once the bar is of popup type the branches below are not tried: an item that misses this
    // inner test goes to the Whidbey drawing, even when it is popuped.
    if (barType == kBarTypePopup) {
        if (barPosition == kBarPopup && bSelected && !bChecked && !bPressed) {
            DrawPopupSelection(pDC, rc);
            return;
        }
    } else if (barType == kBarTypeMenuBar && bSelected && !bChecked && !bPressed && bEnabled) {
        DrawMenuBarSelection(pDC, rc, bPopuped);
        return;
    } else if (bPopuped && bEnabled) {
        // Besides controls of other bars, this takes popuped menu bar items that are pressed,
        // checked or not selected. The gradient covers all of rc, so the frame has to be drawn
        // after it.
        FillGradient(pDC, rc, m_grcPopuped, FALSE);
        const COLORREF frame = GetColor(32);
        pDC->Draw3dRect(rc, frame, frame);
        return;
    }
    CUTKWhidbeyTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                    barType, barPosition);
}

CSize CUTKVisualStudio2008Theme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                                         IPaintedControl* pControl, BOOL bDraw)
{
    // Measuring calls and other bars go to the Whidbey theme. The null tests stand before the
    // bar's type is read.
    if (!bDraw || pDC == nullptr || pBar == nullptr || pControl == nullptr ||
        pBar->GetBarType() != kBarTypePopup || pBar->GetBarPosition() != kBarPopup) {
        return CUTKWhidbeyTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    const CRect rc = pControl->GetControlRect();
    const COLORREF dark = GetColor(39);
    const COLORREF light = GetColor(COLOR_BTNHIGHLIGHT);
    if (pControl->IsControlWrapped()) {
        const CRect band = pControl->GetControlRowRect();
        // The pair of lines fills the two columns just left of the control and reaches one pixel
        // past its row at either end.
        VerticalLine(pDC, rc.left - 2, band.top - 1, band.bottom + 1, dark);
        VerticalLine(pDC, rc.left - 1, band.top - 1, band.bottom + 1, light);
    } else {
        // Starts the line beyond the gutter: with rc.left 4, a gripper width of 24 and the text
        // gap of 10 it begins at 37.
        const int left = rc.left + GetPopupBarGripperWidth(pBar) + m_nTextGap - 1;
        HorizontalLine(pDC, left, rc.top - 2, rc.right + 1, dark);
        HorizontalLine(pDC, left, rc.top - 1, rc.right + 1, light);
    }
    return CSize(0, 0);
}

void CUTKVisualStudio2008Theme::AdjustExcludeRect(CRect& rc, IPaintedControl* pControl,
                                                  BOOL /*bVertical*/)
{
    const IPaintedBar* bar = pControl != nullptr ? pControl->GetControlBar() : nullptr;
    if (bar != nullptr && bar->GetBarType() == kBarTypePopup) {
        // Widens sideways only, so 10 to 50 becomes 9 to 51. Any bar of popup type qualifies,
        // whatever its position, and a control without a bar leaves rc alone.
        rc.InflateRect(1, 0);
    }
}

CRect CUTKVisualStudio2008Theme::GetCommandBarBorders(IPaintedBar* pBar)
{
    if (pBar != nullptr && pBar->GetBarType() == kBarTypePopup &&
        pBar->GetBarPosition() == kBarPopup) {
        return CRect(4, 3, 4, 3);
    }
    return CUTKWhidbeyTheme::GetCommandBarBorders(pBar);
}

void CUTKVisualStudio2008Theme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy,
                                                   BOOL bExpanded)
{
    if (pDC == nullptr) {
        return;
    }
    const CRect rc(x, y, x + cx, y + cy);
    FillGradient(pDC, rc, bExpanded ? m_grcExpandedGripper : m_grcPopupGripper, TRUE);
    VerticalLine(pDC, x + cx, y, y + cy, GetColor(39));
    VerticalLine(pDC, x + cx + 1, y, y + cy, GetColor(COLOR_BTNHIGHLIGHT));
}
