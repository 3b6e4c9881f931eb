// The Office 2003 theme's dotted grippers (toolbars, dialog bars, tear-off and status bars),
// two-line separators and popup gutters.
#include "toolkit/themes/CUTKOffice2003Theme.h"

#include <algorithm>

namespace {

// Paints the theme's grippers, separators and gutters from small solid fills, with most colours
// looked up by index in the theme's table. The command bar methods first sort by bar position:
// docked bars are drawn here, while popups and some floating cases go to CUTKOfficeTheme. Methods
// with a bDraw flag double as measuring calls, so their sizes must agree with what they paint.
// Gripper dots share one recipe, a light 2 by 2 square with a dark one laid over it one pixel up
// and left, repeated every four pixels.
constexpr int kStatusGripperPart = 3;

BOOL IsVerticalPosition(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight;
}

}  // namespace

CSize CUTKOffice2003Theme::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CSize(0, 0);
    }
    // Dialog bars are sorted out before the position is looked at, so they get their own gripper
    // even when floating.
    if (pBar->IsBarDialogBar()) {
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    const int position = pBar->GetBarPosition();
    if ((pBar->GetBarType() == kBarTypePopup && position == kBarPopup) ||
        position == kBarFloating) {
        return CUTKOfficeTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
    const CRect client = pBar->GetBarClientRect();
    auto dot = [&](int x, int y, int clr) { FillColor(pDC, CRect(x, y, x + 2, y + 2), clr); };
    if (position == kBarTop || position == kBarBottom) {
        // A missing DC is treated as a measuring call. Drawing returns an empty size instead, so
        // the gripper's size has to be taken from the measuring call.
        if (!bDraw || pDC == nullptr) {
            return CSize(6, 0);
        }
        // The dark dot's top, y - 3, has to stay above Height - 7. A bar 26 high gets four dots,
        // with tops at 5, 9, 13 and 17; the next, at 21, fails the test against 19.
        for (int y = 8; y - 3 < client.Height() - 7; y += 4) {
            dot(7, y - 2, COLOR_WINDOW);
            dot(6, y - 3, 38);
        }
        return CSize(0, 0);
    }
    if (IsVerticalPosition(position)) {
        if (!bDraw || pDC == nullptr) {
            return CSize(0, 9);
        }
        for (int x = 8; x - 3 < client.Width() - 7; x += 4) {
            dot(x - 2, 7, COLOR_WINDOW);
            dot(x - 3, 6, 38);
        }
        return CSize(0, 0);
    }
    return CSize(0, 0);
}

CSize CUTKOffice2003Theme::DrawDialogBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    // The height never drops below 25, and the two branches meet at the threshold: text height 18
    // gives 25, 19 gives 25 and 24 gives 30.
    const CSize size(8, m_nTextHeight >= 19 ? m_nTextHeight + 6 : 25);
    if (!bDraw || pDC == nullptr || pBar == nullptr) {
        return size;
    }
    CRect band = pBar->GetBarClientRect();
    band.DeflateRect(3, 3);
    band.bottom = std::min<int>(band.bottom, size.cy);
    const HWND window = pBar->GetBarWindow();
    const HWND focus = ::GetFocus();
    // The caption strip shows as active while the bar's window or one of its descendants has the
    // keyboard focus. GetFocus returns null when the focus belongs to another thread's window,
    // which counts as inactive.
    const BOOL active =
        window != nullptr && focus != nullptr && (focus == window || ::IsChild(window, focus));
    if (!active) {
        FillGradient(pDC, band, m_grcToolBarFace, FALSE);
    } else if (m_bSchemeColors) {
        FillGradient(pDC, band, m_grcCheckedHighlight, FALSE);
    } else {
        FillColor(pDC, band, 36);
    }
    // With a band from 3 to 25 the dots start at 7, 11, 15 and 19, since y must stay below 20.
    for (int y = band.top + 4; y < band.bottom - 5; y += 4) {
        FillColor(pDC, CRect(6, y + 1, 8, y + 3), COLOR_WINDOW);
        FillColor(pDC, CRect(5, y, 7, y + 2), 38);
    }
    return size;
}

CSize CUTKOffice2003Theme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                                   IPaintedControl* pControl, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    const int position = pBar->GetBarPosition();
    // A floating toolbar lays its controls out in rows like a top or bottom bar, so it shares the
    // horizontal branch but has its own measured width of 6.
    const BOOL floatingToolBar =
        position == kBarFloating && pBar->GetBarType() != kBarTypePopup;
    const BOOL horizontal = position == kBarTop || position == kBarBottom || floatingToolBar;
    if (!bDraw) {
        return floatingToolBar ? CSize(6, 0)
                               : CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl,
                                                                          FALSE);
    }
    if (!horizontal && !IsVerticalPosition(position)) {
        return CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    if (pDC == nullptr || pControl == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetControlRect();
    const CRect row = pControl->GetControlRowRect();
    const BOOL wrap = pControl->IsControlWrapped();
    const BOOL light = !m_bSingleLineSeparators;
    auto hline = [&](int x0, int y, int x1, int clr) {
        FillColor(pDC, CRect(x0, y, x1, y + 1), clr);
    };
    auto vline = [&](int x, int y0, int y1, int clr) {
        FillColor(pDC, CRect(x, y0, x + 1, y1), clr);
    };
    if (horizontal) {
        if (!wrap) {
            // The line sits in the gap before the control. With rc.left 50 and a row from 0 to 26,
            // the dark line is column 46, rows 4 to 21, and the light one column 47, rows 5 to 22.
            vline(rc.left - 4, row.top + 4, row.bottom - 4, 39);
            if (light) {
                vline(rc.left - 3, row.top + 5, row.bottom - 3, COLOR_BTNHIGHLIGHT);
            }
        } else if (!floatingToolBar) {
            // A control that wrapped starts a new row, so its separator turns and runs along the
            // gap above that row. A wrapped control on a floating toolbar gets no line.
            hline(row.left + 4, row.top - 4, row.right, 39);
            hline(row.left + 5, row.top - 3, row.right, COLOR_BTNHIGHLIGHT);
        }
        return CSize(0, 0);
    }
    if (!wrap) {
        hline(row.left + 4, rc.top - 4, row.right - 4, 39);
        if (light) {
            hline(row.left + 5, rc.top - 3, row.right - 3, COLOR_BTNHIGHLIGHT);
        }
    } else {
        // On a vertical bar a wrapped control starts a new column, and the line stands just right
        // of the row rectangle.
        vline(row.right + 2, row.top + 4, row.bottom, 39);
        vline(row.right + 3, row.top + 5, row.bottom, COLOR_BTNHIGHLIGHT);
    }
    return CSize(0, 0);
}

void CUTKOffice2003Theme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy,
                                             BOOL bExpanded)
{
    // cx and cy are sizes, not edges: x 2 with cx 24 fills columns 2 to 25.
    FillGradient(pDC, CRect(x, y, x + cx, y + cy),
                 bExpanded ? m_grcExpandedGripper : m_grcPopupGripper, TRUE);
}

CSize CUTKOffice2003Theme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected,
                                              BOOL bDraw)
{
    if (!bDraw || pDC == nullptr) {
        return CSize(0, 9);
    }
    // The area starts at (1, 1) wherever rcGripper lies; only its right edge and height are used.
    // Colour 41 stays visible as a one-pixel rim once the area is deflated and filled again.
    CRect area(1, 1, rcGripper.right + 1, rcGripper.Height() + 1);
    FillColor(pDC, area, 41);
    area.DeflateRect(1, 1);
    if (bSelected) {
        FillFramed(pDC, area, 32, 31);
    } else {
        FillColor(pDC, area, m_clrTearOffGripper.GetColor());
    }
    const int mid = (area.left + area.right) / 2;
    // Half the length of the dot row, capped at 32: width 100 gives 32, width 60 gives 20. At
    // width 20 or less the result is zero or negative, and the loop then draws no dots.
    const int half = rcGripper.Width() / 2 > 42 ? 32 : rcGripper.Width() / 2 - 10;
    for (int x = mid - half + 3; x - 3 < mid + half; x += 4) {
        FillColor(pDC, CRect(x - 2, 5, x, 7), COLOR_BTNHIGHLIGHT);
        FillColor(pDC, CRect(x - 3, 4, x - 1, 6), 38);
    }
    return CSize(0, 9);
}

void CUTKOffice2003Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                                  BOOL bGripperPane)
{
    // The native border needs both the theme's own flag and a themed application; otherwise a
    // plain frame is drawn.
    if (m_bThemedStatusBar && m_themeStatusBar.IsAppThemed()) {
        CUTKPaintManager::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
        return;
    }
    FrameColor(pDC, rc, m_clrStatusPaneBorder.GetColor());
}

void CUTKOffice2003Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (pDC == nullptr) {
        return;
    }
    if (m_themeStatusBar.IsAppThemed()) {
        const CRect part(rcClient.right - 18, rcClient.top, rcClient.right, rcClient.bottom);
        // If the visual style call fails, control drops through to the hand-drawn gripper below.
        if (SUCCEEDED(m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), kStatusGripperPart,
                                                           0, &part, nullptr))) {
            return;
        }
    }
    const int w = rcClient.Width();
    const int h = rcClient.Height();
    const int x0 = rcClient.left;
    const int y0 = rcClient.top;
    // Three diagonal ridges in the bottom right corner. Each takes five diagonals: three in shadow
    // colour, one highlight and one left unpainted, which is why the offsets step by 5.
    for (int o : {0, 5, 10}) {
        for (int k = 0; k < 3; ++k) {
            LineColor(pDC, x0 + w - o - k, y0 + h - 1, x0 + w, y0 + h - o - 1 - k,
                      COLOR_BTNSHADOW);
        }
        LineColor(pDC, x0 + w - o - 3, y0 + h - 1, x0 + w, y0 + h - o - 4, COLOR_BTNHIGHLIGHT);
    }
}
