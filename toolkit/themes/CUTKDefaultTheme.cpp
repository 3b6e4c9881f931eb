// The Default theme's frames, fills, grippers, separators and icons: the classic raised and
// sunken look drawn from the theme colour table. Popup items, list items and fields are in
// CUTKDefaultThemePopup.cpp.
#include "toolkit/themes/CUTKDefaultTheme.h"

#include "toolkit/common/CUTKImageManagerIcon.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CUTKDefaultTheme, CUTKPaintManager)

namespace {

// Floating and popup positions count as not vertical, so separators there take the horizontal
// layout.
BOOL IsVerticalPosition(int position)
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight;
}

}  // namespace

// With the shadow flag off, DrawImage shows a hot icon in place instead of lifting it over a
// shadow.
CUTKDefaultTheme::CUTKDefaultTheme()
{
    m_iconsInfo.bUseFadedIcons = FALSE;
    m_iconsInfo.bIconsWithShadow = FALSE;
}

void CUTKDefaultTheme::RefreshMetrics()
{
    // The base refresh runs first so that it cannot overwrite the two caption colours set after
    // it.
    CUTKPaintManager::RefreshMetrics();
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

// Disabled wins over every other state. The colour has to suit the background that DrawRectangle
// paints for the same flags.
COLORREF CUTKDefaultTheme::GetRectangleTextColor(BOOL bSelected, BOOL /*bPressed*/, BOOL bEnabled,
                                                 BOOL bChecked, BOOL /*bPopuped*/, int barType,
                                                 int barPosition)
{
    if (!bEnabled) {
        return GetColor(COLOR_GRAYTEXT);
    }
    if (barType == kBarTypePopup) {
        // Only a selected, unchecked item gets the highlight text colour: DrawRectangle paints no
        // highlight bar behind a checked one, so that item keeps the normal text colour.
        return GetColor(!bSelected || bChecked ? m_nHighlightedTextColorIndex
                                               : COLOR_HIGHLIGHTTEXT);
    }
    return GetColor(barPosition == kBarPopup ? m_nHighlightedTextColorIndex : COLOR_BTNTEXT);
}

void CUTKDefaultTheme::FillCheckedPattern(CDC* pDC, CRect rc)
{
    // CreateBitmap expects scan lines padded to 16 bits, so each row of 8 pixels takes a whole
    // WORD.
    static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kRows);
    if (pattern == nullptr) {
        return;
    }
    HBRUSH brush = ::CreatePatternBrush(pattern);
    if (brush != nullptr) {
        HDC dc = pDC->GetSafeHdc();
        // A monochrome pattern brush has no colours of its own: 1 bits take the DC's background
        // colour and 0 bits its text colour. Both are set for the fill and put back afterwards.
        const COLORREF oldBk = ::SetBkColor(dc, GetColor(COLOR_BTNFACE));
        const COLORREF oldText = ::SetTextColor(dc, GetColor(COLOR_BTNHIGHLIGHT));
        // The old brush is kept so that it can be selected again before the pattern brush is
        // deleted; a brush must not be deleted while a DC holds it.
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        ::PatBlt(dc, rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
        ::SelectObject(dc, oldBrush);
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBk);
        ::DeleteObject(brush);
    }
    ::DeleteObject(pattern);
}

// Picks one look from the state flags, testing the popup cases first, then enabled, then disabled.
// bSelected and bPressed are typed BOOL but carry codes above 1, so they must not be reduced to
// TRUE or FALSE on the way here.
void CUTKDefaultTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                     BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int barType,
                                     int barPosition)
{
    if (pDC == nullptr) {
        return;
    }
    // An unchecked popup item gets the highlight bar or nothing at all, whether or not it is
    // enabled.
    if (barType == kBarTypePopup && !bChecked) {
        if (bSelected || bPressed) {
            pDC->FillSolidRect(rc, GetColor(COLOR_HIGHLIGHT));
        }
        return;
    }
    // This case ignores selection, press and enabled state: the checked mark looks the same in all
    // of them.
    if (barType == kBarTypePopup && m_bPopupItemHighlightStyle && barPosition == kBarPopup) {
        FillCheckedPattern(pDC, rc);
        DrawSunken(pDC, rc);
        return;
    }
    if (bEnabled) {
        // Only a checked button at rest shows the dither. Once selected or pressed it falls to the
        // next branch and keeps just the sunken frame.
        if (bChecked && !bSelected && !bPressed) {
            FillCheckedPattern(pDC, rc);
            DrawSunken(pDC, rc);
        } else if (bChecked || bPopuped || bPressed == kPressedExecuting || bPressed == 3) {
            DrawSunken(pDC, rc);
        } else if (bSelected && bPressed) {
            DrawSunken(pDC, rc);
        } else if (bSelected || bPressed) {
            // Exactly one of the two flags is set here, for example selected but not pressed, and
            // the button stands out instead of sinking.
            DrawRaised(pDC, rc);
        }
        return;
    }
    // A disabled checked button stays sunken but loses the dither.
    if (bChecked) {
        DrawSunken(pDC, rc);
    }
    // Keyboard selection stays visible on a disabled control; other selection values draw no frame
    // there.
    if (bSelected == kSelectedKeyboard || bSelected == kSelectedKeyboardAlt) {
        DrawSunken(pDC, rc);
    }
}

// Draws the button part and the arrow part as two rectangles through DrawRectangle, so that either
// can be disabled on its own. The arrow part gets a frame only while the control is selected,
// pressed or open.
void CUTKDefaultTheme::DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    // Zero disables both parts, 4 disables only the arrow and 5 only the button part.
    const int enabled = pButton->GetControlEnabled();
    const BOOL buttonEnabled = enabled != 0 && enabled != 5;
    const BOOL arrowEnabled = enabled != 0 && enabled != 4;
    const int selected = pButton->GetControlSelected();
    const BOOL pressed = pButton->GetControlPressed();
    const BOOL checked = pButton->GetControlChecked();
    const BOOL popuped = pButton->IsControlPopupOpen();
    IPaintedBar* bar = pButton->GetControlBar();
    // A control without a bar is drawn as if it were on a top bar.
    const int position = bar != nullptr ? bar->GetBarPosition() : kBarTop;
    CRect rcButton = rc;
    CRect rcArrow = rc;
    if (pButton->GetControlStyle() == kButtonIconAndCaptionBelow) {
        // The arrow is a strip of m pixels, at the left for vertical text and at the bottom
        // otherwise. With rc 60 high from 0 and m = 16, the button ends at 44 and the arrow runs
        // from 44 to 60.
        const int m = GetSplitDropDownHeight();
        if (GetControlTextOrientation(pButton) == kTextVertical) {
            rcButton.left += m;
            rcArrow.right = rcArrow.left + m;
        } else {
            rcButton.bottom -= m;
            rcArrow.top = rcArrow.bottom - m;
        }
        // An open popup counts as selected, so the button part stays framed while its menu shows.
        DrawRectangle(pDC, rcButton, selected != 0 || popuped, pressed, buttonEnabled, checked,
                      popuped, kBarTypeNormal, position);
        if ((selected != 0 || pressed || popuped) && arrowEnabled) {
            // Passed as selected, not pressed and not checked, the arrow comes out raised, or
            // sunken while the popup is open.
            DrawRectangle(pDC, rcArrow, TRUE, FALSE, arrowEnabled, FALSE, popuped,
                          kBarTypeNormal, position);
        }
        return;
    }
    // The extra pixel goes to the arrow: with rc.right = 100 and a width of 12, the button ends at
    // 87 and the arrow covers 87 to 100.
    rcButton.right -= m_nSplitButtonDropDownWidth + 1;
    rcArrow.left = rcButton.right;
    DrawRectangle(pDC, rcButton, selected != 0 || popuped, pressed, buttonEnabled, checked,
                  popuped, kBarTypeNormal, position);
    if ((selected != 0 || pressed || popuped) && arrowEnabled) {
        DrawRectangle(pDC, rcArrow, TRUE, FALSE, arrowEnabled, FALSE, popuped, kBarTypeNormal,
                      position);
    }
    // The glyph's enabled flag follows the arrow part, so 4 turns it off while 5 leaves it on.
    DrawControlPopupGlyph(pDC, pButton, CPoint(rc.right - 7, (rc.top + rc.bottom) / 2),
                          selected != 0, popuped, enabled == 4 ? FALSE : enabled != 0, FALSE);
}

void CUTKDefaultTheme::FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    CRect rc = pBar->GetBarClientRect();
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    const int position = pBar->GetBarPosition();
    if (position == kBarFloating || position == kBarPopup) {
        // Floating and popup bars get a double edge: this outer frame, then a raised one a pixel
        // further in. Docked bars get at most the raised one.
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
        DrawRaised(pDC, rc);
    } else if (!IsFlatToolBar(pBar)) {
        DrawRaised(pDC, rc);
    }
}

// Returns the room the gripper takes, and for docked bars the size is the same with bDraw off, so
// measuring and drawing agree. Dialog bars are sorted out first, whatever their position.
CSize CUTKDefaultTheme::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CSize(0, 0);
    }
    if (pBar->IsBarDialogBar()) {
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    const CRect client = pBar->GetBarClientRect();
    switch (pBar->GetBarPosition()) {
    case kBarTop:
    case kBarBottom:
        if (bDraw && pDC != nullptr) {
            // The strip covers x 3 to 6 and the returned width is 6, so the bar's content can
            // start right at its edge.
            DrawRaised(pDC, CRect(3, 3, 6, client.bottom - 3));
        }
        return CSize(6, 0);
    case kBarLeft:
    case kBarRight:
        if (bDraw && pDC != nullptr) {
            DrawRaised(pDC, CRect(3, 3, client.right - 3, 6));
        }
        // The strip ends at y = 6; the reported 8 leaves two pixels free below it.
        return CSize(0, 8);
    case kBarFloating:
        return CUTKPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
    default:
        return CSize(0, 0);
    }
}

CSize CUTKDefaultTheme::DrawDialogBarGripper(CDC* pDC, IPaintedBar* /*pBar*/, BOOL bDraw)
{
    // The two branches meet at 18, where both give 22; a text height of 20 gives 24, and smaller
    // text keeps the minimum of 22.
    const int h = m_nTextHeight >= 18 ? m_nTextHeight + 4 : 22;
    if (bDraw && pDC != nullptr) {
        DrawRaised(pDC, CRect(3, 3, 6, h));
    }
    return CSize(6, h);
}

// With bDraw off it reports the gap to reserve; when drawing it places a line in that gap and
// returns an empty size, so a drawing call's result is no measurement.
CSize CUTKDefaultTheme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                                IPaintedControl* pControl, BOOL bDraw)
{
    const BOOL popup = pBar != nullptr && pBar->GetBarType() == kBarTypePopup;
    if (!bDraw) {
        return popup ? CSize(8, 8) : CSize(6, 6);
    }
    if (pDC == nullptr || pBar == nullptr || pControl == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetControlRect();
    const CRect row = pControl->GetControlRowRect();
    const BOOL wrap = pControl->IsControlWrapped();
    CRect line;
    if (popup) {
        // Offsets 5 to 3 before the item are the middle two of the 8 pixels reported when
        // measuring, which leaves three free on either side. A wrapped item gets an upright line
        // at its left, another a level line above it.
        line = wrap ? CRect(rc.left - 5, row.top + 3, rc.left - 3, row.bottom - 3)
                    : CRect(rc.left + 11, rc.top - 5, rc.right - 11, rc.top - 3);
    } else if (IsVerticalPosition(pBar->GetBarPosition())) {
        // A wrapped control starts a new row, so the line runs along the row's edge instead of
        // before the control.
        line = wrap ? CRect(row.right + 2, row.top + 4, row.right + 4, row.bottom)
                    : CRect(row.left, rc.top - 4, row.right, rc.top - 2);
    } else {
        // Offsets 4 to 2 are the middle two of the 6 measured pixels.
        line = wrap ? CRect(row.left + 4, row.top - 4, row.right, row.top - 2)
                    : CRect(rc.left - 4, row.top, rc.left - 2, row.bottom);
    }
    // The line rectangle is two pixels thick, so its frame has no inside: one shadow line beside
    // one highlight line, which reads as a groove.
    Draw3dRect(pDC, line, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    return CSize(0, 0);
}

// Changes rc in place. For x from 10 to 50, a control on a popup bar gives 11 to 49 and one on a
// horizontal bar 9 to 51; combo boxes and controls without a bar leave it untouched.
void CUTKDefaultTheme::AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical)
{
    if (pControl == nullptr || pControl->GetControlBar() == nullptr ||
        pControl->GetControlType() == kControlComboBox) {
        return;
    }
    if (pControl->GetControlBar()->GetBarType() == kBarTypePopup) {
        rc.DeflateRect(1, 0);
    } else if (bVertical) {
        rc.InflateRect(0, 1);
    } else {
        rc.InflateRect(1, 0);
    }
}

CRect CUTKDefaultTheme::GetCommandBarBorders(IPaintedBar* pBar)
{
    if (pBar != nullptr && pBar->GetBarType() == kBarTypePopup) {
        // The four values are border widths, one for each side, not the corners of a rectangle.
        return CRect(3, 3, 3, 3);
    }
    return CUTKPaintManager::GetCommandBarBorders(pBar);
}

CSize CUTKDefaultTheme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    if (bDraw && pDC != nullptr) {
        // The bottom pixel row is left unpainted. The returned height is 8 whatever the height of
        // rcGripper.
        pDC->FillSolidRect(CRect(rcGripper.left, rcGripper.top, rcGripper.right,
                                 rcGripper.bottom - 1),
                           GetColor(bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    return CSize(0, 8);
}

void CUTKDefaultTheme::DrawPopupResizeGripper(CDC* pDC, CRect rcGripper, int kind)
{
    if (pDC == nullptr) {
        return;
    }
    const COLORREF light = GetColor(COLOR_WINDOW);
    const COLORREF dark = GetColor(38);
    // Kind 2 is a row of four dots around the middle; any other kind is a triangle of three dots
    // in the bottom right corner.
    if (kind == 2) {
        const int x = (rcGripper.left + rcGripper.right) / 2;
        for (int o : {x - 8, x - 4, x, x + 4}) {
            // Each light square lies one pixel right of and below its dark one and must be drawn
            // first, so that the dark square covers the overlap and the light shows as an edge.
            pDC->FillSolidRect(o + 1, rcGripper.top + 4, 2, 2, light);
            pDC->FillSolidRect(o, rcGripper.top + 3, 2, 2, dark);
        }
        return;
    }
    const POINT corners[3] = {{rcGripper.right - 3, rcGripper.bottom - 3},
                              {rcGripper.right - 7, rcGripper.bottom - 3},
                              {rcGripper.right - 3, rcGripper.bottom - 7}};
    for (const POINT& pt : corners) {
        pDC->FillSolidRect(pt.x, pt.y, 2, 2, light);
        pDC->FillSolidRect(pt.x - 1, pt.y - 1, 2, 2, dark);
    }
}

// Tests the states in order of precedence: disabled, checked value 2, idle or hot or pressed, and
// last checked or open. The first match draws and returns.
void CUTKDefaultTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CUTKImageManagerIcon* pImage,
                                 BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                 BOOL bPopuped, BOOL /*bToolBarImage*/)
{
    if (pDC == nullptr || pImage == nullptr) {
        return;
    }
    const BOOL alpha = pImage->IsAlpha();
    // Shared by disabled icons and by alpha icons with checked value 2.
    auto drawDisabled = [&]() {
        if (!m_iconsInfo.bUseDisabledIcons && !alpha) {
            // The highlight copy goes down first, one pixel right and below, and the shadow copy
            // over it gives an engraved look.
            pImage->DrawMono(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetIcon(), sz,
                             GetColor(COLOR_BTNHIGHLIGHT));
            pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, GetColor(COLOR_BTNSHADOW));
            return;
        }
        if (m_iconsInfo.bOfficeStyleDisabledIcons && !pImage->HasDisabledIcon()) {
            // The disabled image is made on first need from the bar face colours and then found by
            // HasDisabledIcon.
            pImage->CreateDisabledIcon(m_grcBarFace.clrLight.GetColor(),
                                       m_grcBarFace.clrDark.GetColor());
        }
        pImage->DrawImage(pDC, pt, pImage->GetDisabledIcon(), sz);
    };
    if (!bEnabled) {
        drawDisabled();
        return;
    }
    // While pressed, checked value 2 falls through and is drawn like an ordinary checked icon.
    if (bChecked == 2 && !bPressed) {
        if (!alpha) {
            pImage->DrawMono(pDC, pt, pImage->GetCheckedIcon(), sz, GetColor(COLOR_BTNSHADOW));
        } else {
            drawDisabled();
        }
        return;
    }
    if (!bPopuped && !bChecked) {
        if (!bSelected && !bPressed) {
            pImage->DrawImage(pDC, pt, IsFadingIcons() ? pImage->GetFadedIcon() : pImage->GetIcon(),
                              sz);
        } else if (bPressed == kPressedExecuting || bPressed == 3 || (bSelected && bPressed)) {
            // The pressed image moves one pixel right and down, as if it sank with the sunken
            // frame.
            pImage->DrawImage(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetPressedIcon(), sz);
        } else if (!bSelected && bPressed != kPressedMouse) {
            // Other press values without a selection show nothing.
        } else if (m_iconsInfo.bIconsWithShadow && !pImage->GetShadowIcon().IsEmpty()) {
            // The shadow goes first so that the hot icon lies over it; moved in opposite
            // directions, they end up two pixels apart each way.
            pImage->DrawImage(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetShadowIcon(), sz);
            pImage->DrawImage(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz);
        } else {
            pImage->DrawImage(pDC, pt, pImage->GetHotIcon(), sz);
        }
        return;
    }
    // An icon whose popup is open stays in place and shows its normal image unless it is also
    // checked.
    pImage->DrawImage(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetIcon(), sz);
}

CSize CUTKDefaultTheme::GetPopupBarImageSize(IPaintedBar* pBar)
{
    const CSize icon = pBar != nullptr ? pBar->GetBarIconSize() : CSize(16, 16);
    // Each side is the icon plus 4 but at least the text height: a 16 pixel icon gives 20, or 24
    // when the text is 24 high.
    return CSize(std::max<int>(icon.cx + 4, m_nTextHeight),
                 std::max<int>(icon.cy + 4, m_nTextHeight));
}

CSize CUTKDefaultTheme::DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton,
                                           IPaintedBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    // For kinds 2 and 3 the face colour is laid under an active button before the base draws over
    // it; an open popup counts as active only for kind 3. The base call always runs and supplies
    // the size.
    if (bDraw && pDC != nullptr && pButton != nullptr && (kind == 2 || kind == 3)) {
        if (pButton->GetControlPressed() || pButton->GetControlSelected() ||
            (kind == 3 && pButton->IsControlPopupOpen())) {
            pDC->FillSolidRect(pButton->GetControlRect(), GetColor(COLOR_BTNFACE));
        }
    }
    return CUTKPaintManager::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
}
