// The Office theme's popup items (gutter, label fill, selection, icon cell, check glyphs,
// split divider and submenu arrow, before the base draws caption and shortcut), split buttons
// on toolbars and items of command lists. Edit and combo box fields are in
// CUTKOfficeThemeFields.cpp.
#include "toolkit/themes/CUTKOfficeTheme.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

namespace {

// Tested twice in DrawControlPopupParent: when the bit is clear, a label is filled from its own
// left edge and the icon cell moves right by half the text gap.
constexpr DWORD kStyleGutterUnderCaption = 0x400000;

// The types drawn with a submenu arrow. DrawControlPopupParent and DrawListBoxControl both ask
// here, and the list also shortens the caption to make room, so a type added here changes both.
BOOL IsPopupType(int type) noexcept
{
    return type == CUTKPaintManager::kControlPopup ||
           type == CUTKPaintManager::kControlButtonPopup ||
           type == CUTKPaintManager::kControlSplitButtonPopup;
}

}  // namespace

// Measuring goes straight to the base, and the base's size is also the answer when drawing, so
// nothing computed here affects the layout. The layers go back to front on one DC: a fill moved
// after the divider, icon or glyph would cover it.
CSize CUTKOfficeTheme::DrawControlPopupParent(CDC* pDC, IPaintedControl* pControl, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pControl == nullptr) {
        return CUTKPaintManager::DrawControlPopupParent(pDC, pControl, bDraw);
    }
    CUTKFontDC font(pDC, GetControlFont(pControl));
    IPaintedBar* bar = pControl->GetControlBar();
    const DWORD barStyle = bar != nullptr ? bar->GetBarStyleBits() : 0;
    const int type = pControl->GetControlType();
    const BOOL enabled = pControl->GetControlEnabled() != 0;
    const int selected = pControl->GetControlSelected();
    const int checked = pControl->GetControlChecked();
    const BOOL doubleColumn = bar != nullptr && bar->IsBarDoubleIconColumn();
    const CSize imageSize = GetControlIconSize(pControl);
    // The cell is at least as wide as a text row is high, while the check box keeps to the icon.
    // With 16 by 16 icons and a text height of 22 the cell is 26 wide and the box 20 by 20.
    const int cellWidth = std::max<int>(imageSize.cx + 4, m_nTextHeight + 4);
    const CSize boxSize(imageSize.cx + 4, imageSize.cy + 4);
    const int gutter = GetPopupBarGripperWidth(bar);
    const CRect rc = pControl->GetControlRect();

    // An item revealed by expanding the popup gets its own gutter strip, starting one pixel left
    // of the item. An item that starts at or beyond the gutter's width is left without one.
    if (pControl->IsControlHiddenUntilExpand() && rc.left < gutter) {
        DrawPopupBarGutter(pDC, rc.left - 1, rc.top, gutter, rc.Height(), TRUE);
    }
    if (type == kControlLabel) {
        // A label starts after the gutter only when label icons are on, the style bit is set and
        // the gutter is not narrower than rc.left; otherwise the fill begins at the label's own
        // left edge.
        const BOOL fromLeft = !m_bShowLabelIcons || (barStyle & kStyleGutterUnderCaption) == 0 ||
                              gutter < rc.left;
        FillPopupLabel(pDC, CRect(fromLeft ? rc.left : rc.left + gutter, rc.top, rc.right,
                                  rc.bottom));
    } else {
        // The checked state is passed as FALSE so that the row shows only selection; the smaller
        // box around the icon carries the check.
        DrawRectangle(pDC, rc, selected, FALSE, enabled, FALSE, FALSE, kBarTypePopup, kBarPopup);
    }
    if (type == kControlSplitButtonPopup) {
        DrawSplitPopupDivider(pDC, pControl);
    }

    CRect cell(rc.left, rc.top, rc.left + cellWidth, rc.bottom);
    if ((barStyle & kStyleGutterUnderCaption) == 0) {
        cell.OffsetRect(m_nTextGap / 2, 0);
    }
    if (doubleColumn) {
        cell.OffsetRect(cellWidth, 0);
    }
    const CPoint centre = cell.CenterPoint();
    // Right and bottom are the left and top plus the full size, so that halving an odd size loses
    // no pixel: a 19 wide box around x 13 runs from 4 to 23, not to 22.
    const CRect box(centre.x - boxSize.cx / 2, centre.y - boxSize.cy / 2,
                    centre.x - boxSize.cx / 2 + boxSize.cx, centre.y - boxSize.cy / 2 + boxSize.cy);
    if (checked) {
        DrawRectangle(pDC, box, selected, FALSE, enabled, checked, FALSE, kBarTypePopup,
                      kBarPopup);
    }
    BOOL iconDrawn = FALSE;
    // A caption-only item does not ask for its image, and a control may answer null; both leave
    // iconDrawn FALSE, so a checked item falls back to a glyph.
    if (pControl->GetControlStyle() != kButtonCaption) {
        if (CUTKImageManagerIcon* icon = pControl->GetControlImage(imageSize.cx)) {
            const CSize fitted = FitImageSize(icon, imageSize.cx, imageSize.cy);
            DrawImage(pDC,
                      CPoint((cell.left + cell.right - fitted.cx) / 2,
                             (cell.top + cell.bottom - fitted.cy) / 2),
                      fitted, icon, selected, FALSE, enabled, checked, FALSE, FALSE);
            iconDrawn = TRUE;
        }
    }
    if (checked && (!iconDrawn || doubleColumn)) {
        COLORREF glyph = GetColor(40);
        if (enabled) {
            // The glyph has to stand out from colour 36: black when that colour passes the
            // distance test against black with a limit of 50, white when it is too close to black.
            glyph = CUTKColorManager::ColorDistanceExceeds(GetColor(36), RGB(0, 0, 0), FALSE, 50.0f)
                        ? RGB(0, 0, 0)
                        : RGB(255, 255, 255);
        }
        if (glyph != CLR_INVALID) {
            if (type == kControlRadioButton) {
                DrawRadioDot(pDC, box, enabled, glyph);
            } else {
                DrawCheckMark(pDC, box, enabled, glyph);
            }
        }
    }
    // Set before the base call and not put back here, so a caller that needs the DC's earlier text
    // colour or background mode must save them itself.
    const COLORREF text = GetControlTextColor(pControl);
    pDC->SetTextColor(text);
    pDC->SetBkMode(TRANSPARENT);
    if (IsPopupType(type)) {
        DrawPopupItemArrow(pDC, pControl);
    }
    return CUTKPaintManager::DrawControlPopupParent(pDC, pControl, TRUE);
}

// Marks off the submenu part, the last m_nSplitButtonPopupWidth pixels: with the default 20 and a
// right edge at 200 it starts at 180. An open, selected and enabled item gets that whole part
// framed and filled, any other state a one-pixel line that stops one pixel short of the top and
// bottom.
void CUTKOfficeTheme::DrawSplitPopupDivider(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const CRect rc = pButton->GetControlRect();
    const BOOL enabled = pButton->GetControlEnabled() != 0;
    const BOOL selected = pButton->GetControlSelected() != 0;
    const int x = rc.right - m_nSplitButtonPopupWidth;
    if (pButton->IsControlPopupOpen() && selected && enabled) {
        FillFramed(pDC, CRect(x, rc.top, rc.right, rc.bottom), 32, 33);
        return;
    }
    // The disabled case supplies a text colour and the others a colour index; the cast lets both
    // travel in the same int.
    const int clr = !enabled ? static_cast<int>(GetControlTextColor(pButton))
                             : (selected ? 32 : COLOR_BTNSHADOW);
    FillColor(pDC, CRect(x, rc.top + 1, x + 1, rc.bottom - 1), clr);
}

// Points right, with its tip 8 pixels inside the right edge: for an item from 0 to 20 high ending
// at 200 the corners are (189, 7), (192, 10) and (189, 13).
void CUTKOfficeTheme::DrawPopupItemArrow(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const CRect rc = pButton->GetControlRect();
    const int mid = (rc.top + rc.bottom) / 2;
    // The same condition under which DrawSplitPopupDivider fills the submenu part, so colour 47 is
    // used exactly on that fill. Change both together.
    const BOOL openSplit = pButton->GetControlType() == kControlSplitButtonPopup &&
                           pButton->GetControlEnabled() != 0 &&
                           pButton->GetControlSelected() != 0 && pButton->IsControlPopupOpen();
    const COLORREF clr = openSplit ? GetColor(47) : GetControlTextColor(pButton);
    if (clr != CLR_INVALID) {
        Triangle(pDC, CPoint(rc.right - 11, mid - 3), CPoint(rc.right - 8, mid),
                 CPoint(rc.right - 11, mid + 3), clr);
    }
}

void CUTKOfficeTheme::FillPopupLabel(CDC* pDC, CRect rc)
{
    FillColor(pDC, rc, 56);
}

// Draws the frame in one of two layouts. With the caption below the icon, the drop-down part is a
// strip at the bottom, or at the left for vertical text; in the other styles it is at the right
// and also gets its glyph here.
void CUTKOfficeTheme::DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const int enabledValue = pButton->GetControlEnabled();
    const BOOL enabled = enabledValue != 0;
    const int selected = pButton->GetControlSelected();
    const int pressed = pButton->GetControlPressed();
    const int checked = pButton->GetControlChecked();
    const BOOL popuped = pButton->IsControlPopupOpen();
    IPaintedBar* bar = pButton->GetControlBar();
    const int position = bar != nullptr ? bar->GetBarPosition() : kBarTop;
    // The two parts are told apart only while the button is hot or pressed; an open popup or a
    // disabled button shows one undivided frame.
    const BOOL active = (selected || pressed) && !popuped && enabled;
    if (pButton->GetControlStyle() == kButtonIconAndCaptionBelow) {
        const int m = GetSplitDropDownHeight();
        const BOOL vertical = GetControlTextOrientation(pButton) == kTextVertical;
        // A press on a hot button must look pressed on the command part alone. The whole frame is
        // therefore drawn unpressed first, and the command part is drawn over it in its pressed
        // state.
        const BOOL pressedAndSelected = selected && pressed && !popuped && enabled;
        DrawRectangle(pDC, rc, selected, pressedAndSelected ? FALSE : pressed, enabled, checked,
                      popuped, kBarTypeNormal, position);
        // The separator lies inside the command part's edge: with m 12 and a height of 66 it is
        // row 53, and the command part ends at 54, so the pressed rectangle below covers it.
        if (active) {
            if (vertical) {
                FillColor(pDC, CRect(rc.left + m, rc.top, rc.left + m + 1, rc.bottom), 32);
            } else {
                FillColor(pDC, CRect(rc.left, rc.bottom - m - 1, rc.right, rc.bottom - m), 32);
            }
        }
        if (pressedAndSelected) {
            CRect button = rc;
            if (vertical) {
                button.left += m;
            } else {
                button.bottom -= m;
            }
            DrawRectangle(pDC, button, selected, pressed, enabled, checked, popuped,
                          kBarTypeNormal, position);
        }
        return;
    }
    CRect button = rc;
    // With the popup open the frame takes the full width, drop-down included.
    if (!popuped) {
        button.right -= m_nSplitButtonDropDownWidth;
    }
    DrawRectangle(pDC, button, selected, pressed, enabled, checked, popuped, kBarTypeNormal,
                  position);
    // Starts one pixel early so that the two frames share an edge: with the default width 11 and a
    // right edge at 50, the command part ends at 39 and this one begins at 38. It is drawn as hot
    // even when the command part is pressed.
    if (active) {
        DrawRectangle(pDC, CRect(rc.right - m_nSplitButtonDropDownWidth - 1, rc.top, rc.right,
                                 rc.bottom),
                      TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypeNormal, position);
    }
    // An enabled value of 4 counts as enabled for the frame but draws the glyph disabled.
    DrawControlPopupGlyph(pDC, pButton, CPoint(rc.right - 7, (rc.top + rc.bottom) / 2),
                          selected != 0, popuped, enabled && enabledValue != 4, FALSE);
}

// Measures or draws one row of a command list. The size depends on the icon size and text height,
// not on the caption, so rows are equally high: a 16 by 16 icon and text height 22 give a 26 pixel
// column and a height of 22.
CSize CUTKOfficeTheme::DrawListBoxControl(CDC* pDC, IPaintedControl* pButton, CRect rcButton,
                                          BOOL bSelected, BOOL bDraw,
                                          CUTKCommandBars* /*pCommandBars*/)
{
    const CSize icon = GetAutoIconSize(FALSE);
    const int column = std::max<int>(icon.cx, m_nTextHeight) + 4;
    const CSize size(column, std::max<int>(icon.cy + 6, m_nTextHeight));
    if (!bDraw || pDC == nullptr) {
        return size;
    }
    FillColor(pDC, rcButton, 41);
    DrawPopupBarGutter(pDC, 0, rcButton.top, column + 1, rcButton.Height(), FALSE);
    // A row without a control still gets its background and gutter, but answers an empty size.
    if (pButton == nullptr) {
        return CSize(0, 0);
    }
    if (bSelected) {
        DrawRectangle(pDC, rcButton, TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypePopup, kBarPopup);
    }
    const int type = pButton->GetControlType();
    const int style = pButton->GetControlStyle();
    // An automatic style counts as showing an icon except on a plain popup, whose row then has
    // just its caption and arrow.
    const BOOL iconShown = (style == kButtonAutomatic && type != kControlPopup) ||
                           style == kButtonIcon || style == kButtonIconAndCaption;
    if (iconShown) {
        if (CUTKImageManagerIcon* image = pButton->GetControlImage(icon.cx)) {
            const CSize fitted = FitImageSize(image, icon.cx, icon.cy);
            DrawImage(pDC,
                      CPoint(rcButton.left + (column - fitted.cx) / 2,
                             (rcButton.top + rcButton.bottom - fitted.cy) / 2),
                      fitted, image, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
        }
    }
    CUTKFontDC font(pDC, &m_fontRegular);
    // The row is coloured as enabled whatever the control's own state is.
    const COLORREF text =
        GetRectangleTextColor(bSelected, FALSE, TRUE, FALSE, FALSE, kBarTypePopup, kBarPopup);
    const COLORREF oldText = pDC->SetTextColor(text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rcButton.left + column + 8, rcButton.top, rcButton.right, rcButton.bottom);
    const int mid = (rcButton.top + rcButton.bottom) / 2;
    CString caption = pButton->GetControlCaption();
    // The text is drawn with DT_NOPREFIX, which would show the ampersands literally, so they are
    // taken out of this local copy.
    StripMnemonics(caption);
    if (IsPopupType(type)) {
        if (text != CLR_INVALID) {
            Triangle(pDC, CPoint(rcButton.right - 7, mid), CPoint(rcButton.right - 12, mid - 5),
                     CPoint(rcButton.right - 12, mid + 5), text);
        }
        // Keeps the caption clear of the arrow: for a right edge at 200 the arrow spans 188 to 193
        // and the text ends at 181. A split item ends it at 180 instead, where its divider is
        // drawn.
        rcText.right = rcButton.right - 12 - 7;
        if (type == kControlSplitButtonPopup) {
            FillColor(pDC, CRect(rcButton.right - 20, rcButton.top + 1, rcButton.right - 19,
                                 rcButton.bottom - 1),
                      bSelected ? 32 : COLOR_BTNSHADOW);
            rcText.right = rcButton.right - 20;
        }
    }
    if (type == kControlComboBox || type == kControlEdit) {
        const int captionWidth = pDC->GetTextExtent(caption).cx;
        // The caption starts 8 pixels after the column, so the 13 leaves a gap of 5 before the
        // field: with column 26 and a caption 40 wide, the text runs from 34 to 74 and the field
        // starts at 79.
        const CRect field(rcButton.left + captionWidth + column + 13, rcButton.top,
                          rcButton.right, rcButton.bottom);
        FillFramed(pDC, field, bSelected ? 32 : COLOR_BTNFACE, COLOR_WINDOW);
        if (type == kControlComboBox) {
            // The button's width follows the font's line height, not the width of the blank: a
            // height of 13 gives 15 pixels.
            const int buttonWidth = pDC->GetTextExtent(L" ").cy + 2;
            const CRect button(field.right - buttonWidth, field.top, field.right, field.bottom);
            if (bSelected) {
                DrawRectangle(pDC, button, TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypePopup,
                              kBarPopup);
            } else {
                FillColor(pDC, CRect(button.left + 2, button.top + 2, button.right - 2,
                                     button.bottom - 2),
                          COLOR_BTNFACE);
            }
            const COLORREF glyph = GetColor(bSelected ? 45 : 46);
            if (glyph != CLR_INVALID) {
                DrawDropDownGlyph(pDC, CRect(button.left + 1, button.top + 1, button.right - 1,
                                             button.bottom - 1),
                                  glyph);
            }
        }
        // A long caption pushes the field to the right; the smaller limit keeps the text out of
        // the field and inside the row.
        rcText.right = std::min<int>(rcText.right, field.left);
    }
    UTKScriptText::Draw(pDC, caption, rcText,
                        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The DC is the caller's, so the background mode and text colour it came with are put back.
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    return size;
}
