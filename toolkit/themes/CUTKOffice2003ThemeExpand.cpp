// The Office 2003 theme's built-in buttons: the expand button at the end of toolbars (gradient
// face, rounded end, chevron glyph) and the expand item at the foot of popup menus (gripper
// image and double chevrons).
#include "toolkit/themes/CUTKOffice2003Theme.h"

#include "platform/base/CSelectGuard.h"

namespace {

// Measures, places and paints the theme's two built-in controls and hands other kinds to
// CUTKOfficeTheme. DrawSpecialControl serves two passes told apart by bDraw: without it the
// toolbar button is placed at the end of its bar, with it the control is painted inside its
// current rectangle. For the toolbar button the painting pass trims the clip, fills the face and
// then calls DrawExpandGlyph twice, shadow first. Colours come from the theme's shared gradients
// and colour table, so they follow the last metrics refresh.
BOOL IsVerticalBar(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight ||
           position == CUTKPaintManager::kBarPopup;
}

}  // namespace

// Kind 1, the menu item, reports its height of 18 in both passes. Kind 0, the toolbar button,
// positions itself and so returns an empty size.
CSize CUTKOffice2003Theme::DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton,
                                              IPaintedBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    if (kind == 1) {
        if (bDraw && pDC != nullptr && pButton != nullptr) {
            DrawControlEntry(pDC, pButton);
            const CRect rc = pButton->GetControlRect();
            const int cx = (rc.left + rc.right) / 2;
            if (m_ilGripper.GetSafeHandle() != nullptr) {
                m_ilGripper.Draw(pDC, 0, CPoint(cx - 7, rc.top + 1), ILD_NORMAL);
            }
            CPen pen;
            if (pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) {
                CSelectGuard select(pDC->GetSafeHdc(), pen.m_hObject);
                // Offsets 0 and 1 make one chevron two pixels thick, 4 and 5 the second one four
                // rows lower. Polyline leaves out its last point, so with rc.top 0 and dy 0 the
                // stroke runs from (cx - 2, 5) through (cx, 7) and ends at (cx + 2, 5), which
                // makes it symmetric.
                for (int dy : {0, 1, 4, 5}) {
                    const POINT points[3] = {{cx - 2, rc.top + 5 + dy},
                                             {cx, rc.top + 7 + dy},
                                             {cx + 3, rc.top + 4 + dy}};
                    pDC->Polyline(points, 3);
                }
            }
        }
        return CSize(0, 18);
    }
    if (kind != 0) {
        return CUTKOfficeTheme::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
    }
    if (pButton == nullptr || pBar == nullptr) {
        return CSize(0, 0);
    }
    const BOOL vertical = IsVerticalBar(pBar->GetBarPosition());
    if (!bDraw) {
        const CRect client = pBar->GetBarClientRect();
        const int cx = client.Width();
        const int cy = client.Height();
        // The button takes the last 12 pixels of the bar: a 200 by 26 horizontal client gives
        // (188, 1, 200, 26), a 26 by 200 vertical one (0, 188, 26, 200).
        pButton->PlaceControl(vertical ? CRect(0, cy - 12, cx, cy) : CRect(cx - 12, 1, cx, cy));
        return CSize(0, 0);
    }
    if (pDC == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pButton->GetControlRect();
    const BOOL selected = pButton->GetControlSelected() != 0;
    const BOOL open = pButton->IsControlPopupOpen();
    const HDC dc = pDC->GetSafeHdc();
    ClipScope clip(pDC);
    // The button continues the toolbar's rounded end and leaves the line facing the rest of it.
    if (vertical) {
        ::ExcludeClipRect(dc, rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
        ::ExcludeClipRect(dc, rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
        ::ExcludeClipRect(dc, rc.left + 1, rc.top, rc.right - 1, rc.top + 1);
    } else {
        ::ExcludeClipRect(dc, rc.right - 1, rc.top, rc.right, rc.top + 1);
        ::ExcludeClipRect(dc, rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
        ::ExcludeClipRect(dc, rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1);
    }
    // An open popup outranks the hot state, so a button that is both open and selected gets the
    // pressed look.
    if (open) {
        if (m_bSchemeColors) {
            FillGradient(pDC, rc, m_grcPressedHighlight, vertical);
        } else {
            FillColor(pDC, rc, 36);
        }
    } else if (!selected) {
        FillGradient(pDC, rc, m_grcExpandButton, vertical);
    } else if (m_bSchemeColors) {
        FillGradient(pDC, rc, m_grcSelectedHighlight, vertical);
    } else {
        FillColor(pDC, rc, 31);
    }
    BOOL hidden = pBar->IsBarControlsHidden();
    // For this kind lpParam, when given, must point to a BOOL, which overrides the bar's own
    // answer.
    if (lpParam != nullptr) {
        hidden = *static_cast<BOOL*>(lpParam);
    }
    CRect shadow = rc;
    shadow.OffsetRect(1, 1);
    // The highlight copy, one pixel down and right, goes first so that the real glyph covers it
    // where they overlap.
    DrawExpandGlyph(pDC, vertical, shadow, hidden, GetColor(COLOR_BTNHIGHLIGHT));
    DrawExpandGlyph(pDC, vertical, rc, hidden, GetColor(selected && !open ? 45 : 46));
    return CSize(0, 0);
}

void CUTKOffice2003Theme::DrawExpandGlyph(CDC* pDC, BOOL bVertical, CRect rc,
                                          BOOL bHiddenControls, COLORREF clr)
{
    if (pDC == nullptr || clr == CLR_INVALID) {
        return;
    }
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, clr)) {
        return;
    }
    // Declared after the pen and therefore destroyed before it: GDI does not delete a pen that is
    // still selected into a DC.
    CSelectGuard select(pDC->GetSafeHdc(), pen.m_hObject);
    if (bVertical) {
        // On a vertical bar the main triangle points right. For a button from 188 to 200, mid is
        // 194 and the triangle's base spans 192 to 196.
        const int mid = (rc.top + rc.bottom) / 2;
        Line(pDC, rc.right - 10, mid - 2, rc.right - 10, mid + 3);
        Triangle(pDC, CPoint(rc.right - 5, mid), CPoint(rc.right - 7, mid - 2),
                 CPoint(rc.right - 7, mid + 2), clr);
        if (bHiddenControls) {
            for (int dy : {0, 4}) {
                Triangle(pDC, CPoint(rc.left + 5, rc.top + 3 + dy),
                         CPoint(rc.left + 6, rc.top + 4 + dy), CPoint(rc.left + 7, rc.top + 3 + dy),
                         clr);
            }
        }
        return;
    }
    const int cx = rc.left + (rc.right - rc.left) / 2;
    Line(pDC, cx - 2, rc.bottom - 10, cx + 3, rc.bottom - 10);
    Triangle(pDC, CPoint(cx - 2, rc.bottom - 7), CPoint(cx + 2, rc.bottom - 7),
             CPoint(cx, rc.bottom - 5), clr);
    // Two small triangles four pixels apart, pointing right here and down on a vertical bar, are
    // added when the bar has hidden controls.
    if (bHiddenControls) {
        for (int dx : {0, 4}) {
            Triangle(pDC, CPoint(rc.left + 3 + dx, rc.top + 5),
                     CPoint(rc.left + 4 + dx, rc.top + 6), CPoint(rc.left + 3 + dx, rc.top + 7),
                     clr);
        }
    }
}
