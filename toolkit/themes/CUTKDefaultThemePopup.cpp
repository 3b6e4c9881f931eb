// The Default theme's popup items (icon cell, check glyphs, submenu arrow, split separator and
// selection bar, before the base draws caption and shortcut), items of command lists, and the
// edit and combo box fields' frames, drop buttons and spin buttons.
#include "toolkit/themes/CUTKDefaultTheme.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

// Paints from back to front: hidden-item face and gutter, selection bar, check cell, icon, check
// glyph, then the arrow part. The base class runs last, with the font, text colour and background
// mode chosen here still on the DC.
CSize CUTKDefaultTheme::DrawControlPopupParent(CDC* pDC, IPaintedControl* pControl, BOOL bDraw)
{
    // A measuring call, or one without a DC or control, paints nothing here; the base class alone
    // works out the size.
    if (!bDraw || pDC == nullptr || pControl == nullptr) {
        return CUTKPaintManager::DrawControlPopupParent(pDC, pControl, bDraw);
    }
    // Declared at function scope so that it lives until after the base call on the last line.
    CUTKFontDC font(pDC, GetControlFont(pControl));
    IPaintedBar* bar = pControl->GetControlBar();
    const int type = pControl->GetControlType();
    const BOOL iconShown = pControl->GetControlStyle() != kButtonCaption;
    int enabledValue = pControl->GetControlEnabled();
    // A split item whose enabled value is 5 is drawn as disabled throughout; any other non-zero
    // value counts as enabled.
    if (type == kControlSplitButtonPopup && enabledValue == 5) {
        enabledValue = 0;
    }
    const BOOL enabled = enabledValue != 0;
    const BOOL selected = pControl->GetControlSelected() != 0;
    // Kept as the raw number because DrawRectangle and DrawImage receive it as it is; the tests
    // below only ask whether it is non-zero.
    const int checked = pControl->GetControlChecked();
    const BOOL doubleColumn = bar != nullptr && bar->IsBarDoubleIconColumn();
    const CSize iconSize = GetControlIconSize(pControl);
    // The icon gets 2 pixels on each side, but the cell is never narrower than the text height:
    // with a text height of 22, a 16 pixel icon gives 22 and a 32 pixel icon gives 36.
    const int w = std::max<int>(m_nTextHeight, iconSize.cx + 4);
    const CRect rc = pControl->GetControlRect();
    CRect rcCell(rc.left, rc.top, rc.left + w, rc.bottom);
    // A fixed 20 by 20 box around the cell's centre, whatever the cell's size. A cell from x = 0
    // to 22 has its centre at 11, so the box runs from 1 to 21.
    const CRect rcGlyph((rcCell.left + rcCell.right) / 2 - 10, (rcCell.top + rcCell.bottom) / 2 - 10,
                        (rcCell.left + rcCell.right) / 2 + 10, (rcCell.top + rcCell.bottom) / 2 + 10);
    const int gutter = GetPopupBarGripperWidth(bar);

    if (pControl->IsControlHiddenUntilExpand()) {
        pDC->FillSolidRect(rc, GetColor(COLOR_3DLIGHT));
        // The gutter is measured from x = 0, not from the item. With a gutter of 24, an item
        // starting at 2 gets a strip 22 pixels wide, and one starting at 24 or beyond gets none.
        if (rc.left < gutter) {
            DrawPopupBarGutter(pDC, rc.left, rc.top, gutter - rc.left, rc.Height(), TRUE);
        }
    }
    // Chosen once for the whole item: it is the base class's text colour, the arrow's default
    // colour and the separator's colour when the item is disabled.
    const COLORREF text = GetRectangleTextColor(selected, FALSE, enabled, FALSE, FALSE,
                                                kBarTypePopup, kBarPopup);
    pDC->SetTextColor(text);
    pDC->SetBkMode(TRANSPARENT);

    const BOOL split = type == kControlSplitButtonPopup;
    // Only a selected, enabled split item with its popup open counts as open. Its right 20 pixels
    // are then left out of the selection bar and drawn sunken instead.
    const BOOL splitOpen = split && pControl->IsControlPopupOpen() && selected && enabled;
    const int textStart = rcCell.right + 1;
    if (selected) {
        // With this style the bar spans the whole item, icon cell included. Otherwise it starts
        // one pixel right of the cell, and the icon gets a selection frame of its own further
        // down.
        if (m_bPopupItemHighlightStyle) {
            CRect rcBar = rc;
            if (splitOpen) {
                // 20 pixels is the width of the arrow part and must match the separator's position
                // below: for a right edge of 200 both the bar's end and the separator are at 180.
                rcBar.right -= 20;
            }
            // The fifth argument is TRUE here, where the cell and icon calls pass the item's own
            // enabled state, so the bar under a disabled item looks the same as under an enabled
            // one.
            DrawRectangle(pDC, rcBar, TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypePopup, kBarPopup);
        } else {
            CRect rcBar(textStart, rc.top, rc.right, rc.bottom);
            if (splitOpen) {
                rcBar.right -= 20;
            }
            DrawRectangle(pDC, rcBar, TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypePopup, kBarPopup);
        }
    }
    // Comes after the selection bar, which may cover the cell, and before the icon, which has to
    // lie on top of this face.
    if (checked) {
        DrawRectangle(pDC, rcCell, selected, FALSE, enabled, checked, FALSE, kBarTypePopup,
                      kBarPopup);
    }
    CRect rcIcon = rcCell;
    // With two columns the first cell is kept for the check and the icon moves one cell and one
    // pixel to the right, by 23 for a cell 22 wide.
    if (doubleColumn) {
        rcIcon.OffsetRect(rcCell.Width() + 1, 0);
    }
    CUTKImageManagerIcon* icon = iconShown ? pControl->GetControlImage(iconSize.cx) : nullptr;
    if (icon != nullptr) {
        // The fitted size can differ from the requested one, so the icon is centred by what is
        // really drawn: 16 pixels in a cell from 0 to 22 start at x = 3.
        const CSize fitted = FitImageSize(icon, iconSize.cx, iconSize.cy);
        if (!m_bPopupItemHighlightStyle) {
            // In double column mode the check is already shown in the first cell, so the icon is
            // framed and drawn as unchecked.
            DrawRectangle(pDC, rcIcon, selected, FALSE, enabled, doubleColumn ? FALSE : checked,
                          FALSE, kBarTypeNormal, kBarPopup);
        }
        DrawImage(pDC,
                  CPoint((rcIcon.left + rcIcon.right - fitted.cx) / 2,
                         (rcIcon.top + rcIcon.bottom - fitted.cy) / 2),
                  fitted, icon, selected, FALSE, enabled, doubleColumn ? FALSE : checked, FALSE,
                  FALSE);
    }
    // In a single column an icon takes the glyph's place and the checked cell behind it shows the
    // state alone. The glyph is drawn when there is no icon, or when the icon sits in the second
    // column.
    if (checked && (icon == nullptr || doubleColumn)) {
        const COLORREF glyph = GetColor(enabled ? m_nHighlightedTextColorIndex : COLOR_GRAYTEXT);
        if (type == kControlRadioButton) {
            DrawRadioDot(pDC, rcGlyph, enabled, glyph);
        } else {
            DrawCheckMark(pDC, rcGlyph, enabled, glyph);
        }
    }
    if (type == kControlPopup || type == kControlButtonPopup || split) {
        const int cy = (rc.top + rc.bottom) / 2;
        COLORREF arrow = text;
        if (split) {
            const COLORREF line = !enabled ? text
                                           : GetColor(selected ? COLOR_BTNSHADOW
                                                               : m_nHighlightedTextColorIndex);
            // The line stops one pixel short of the item's top and bottom. It is drawn before the
            // sunken edge, which starts on the same column.
            VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, line);
            if (splitOpen) {
                DrawSunken(pDC, CRect(rc.right - 20, rc.top, rc.right, rc.bottom));
                // The selection bar stops short of this part, so the arrow does not use the text
                // colour picked for the bar.
                arrow = GetColor(m_nHighlightedTextColorIndex);
            }
        }
        // A triangle pointing right, 3 pixels wide and 6 high. For a right edge of 200 and cy = 11
        // its corners are (189, 8), (192, 11) and (189, 14).
        Triangle(pDC, CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 8, cy),
                 CPoint(rc.right - 11, cy + 3), arrow);
    }
    return CUTKPaintManager::DrawControlPopupParent(pDC, pControl, TRUE);
}

// The returned size depends only on the automatic icon size and the text height, not on the
// control, so items of one list all measure the same. A measuring call can therefore pass no
// control at all.
CSize CUTKDefaultTheme::DrawListBoxControl(CDC* pDC, IPaintedControl* pButton, CRect rcButton,
                                           BOOL bSelected, BOOL bDraw,
                                           CUTKCommandBars* /*pCommandBars*/)
{
    const CSize icon = GetAutoIconSize(FALSE);
    const CSize item(std::max<int>(icon.cx + 4, m_nTextHeight),
                     std::max<int>(icon.cy + 4, m_nTextHeight));
    if (!bDraw || pDC == nullptr || pButton == nullptr) {
        return item;
    }
    CUTKFontDC font(pDC, &m_fontRegular);
    // Clears the whole item first, so a bar left from an earlier selection disappears when the
    // item is drawn unselected.
    pDC->FillSolidRect(rcButton, GetColor(COLOR_BTNFACE));
    const int type = pButton->GetControlType();
    const int style = pButton->GetControlStyle();
    // The automatic style shows an icon except on a plain popup; the two icon styles show it for
    // every type.
    const BOOL iconShown = (style == kButtonAutomatic && type != kControlPopup) ||
                           style == kButtonIcon || style == kButtonIconAndCaption;
    const CRect rcCell(rcButton.left, rcButton.top, rcButton.left + item.cx, rcButton.bottom);
    if (iconShown) {
        if (CUTKImageManagerIcon* image = pButton->GetControlImage(icon.cx)) {
            DrawRectangle(pDC, rcCell, bSelected, FALSE, TRUE, FALSE, FALSE, kBarTypeNormal,
                          kBarPopup);
            DrawImage(pDC,
                      CPoint((rcCell.left + rcCell.right - icon.cx) / 2,
                             (rcCell.top + rcCell.bottom - icon.cy) / 2),
                      icon, image, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
        }
    }
    // The caption starts after the cell even when no icon is drawn, which keeps the captions of a
    // list aligned.
    CRect rcText(rcCell.right, rcButton.top, rcButton.right, rcButton.bottom);
    if (bSelected) {
        pDC->FillSolidRect(rcText, GetColor(COLOR_HIGHLIGHT));
    }
    // Moved only after the fill, so the 4 pixel margin before the caption is highlighted too.
    rcText.left += 4;
    CString caption = pButton->GetControlCaption();
    // Works on the local string, not on the control. DT_NOPREFIX below then draws any ampersand
    // still in it as a plain character.
    StripMnemonics(caption);
    const COLORREF oldText = pDC->SetTextColor(GetColor(bSelected ? COLOR_HIGHLIGHTTEXT
                                                                  : COLOR_BTNTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    UTKScriptText::Draw(pDC, caption, rcText,
                        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    const int cy = (rcButton.top + rcButton.bottom) / 2;
    if (type == kControlPopup || type == kControlButtonPopup || type == kControlSplitButtonPopup) {
        // The arrow and separator read the DC's text colour, so they must come before the restore
        // at the end. For a right edge of 200 the arrow spans x = 188 to 191.
        Triangle(pDC, CPoint(rcButton.right - 12, cy - 3), CPoint(rcButton.right - 7 - 2, cy),
                 CPoint(rcButton.right - 12, cy + 3), pDC->GetTextColor());
        if (type == kControlSplitButtonPopup) {
            VerticalLine(pDC, rcButton.right - 20, rcButton.top + 1, rcButton.bottom - 1,
                         pDC->GetTextColor());
        }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    return item;
}

// Adds nothing to the base drawing: unlike DrawControlEdit, it paints no field over the result.
CSize CUTKDefaultTheme::DrawControlComboBox(CDC* pDC, IPaintedControl* pComboBox, BOOL bDraw)
{
    return CUTKPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
}

// The base class draws first and its size is returned in every case. The field is then painted
// over the result in layers: background, icon, frame, spin buttons.
CSize CUTKDefaultTheme::DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw)
{
    const CSize size = CUTKPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw || pDC == nullptr || pEdit == nullptr) {
        return size;
    }
    const BOOL enabled = pEdit->GetControlEnabled() != 0;
    CRect field = pEdit->GetControlRect();
    // Only the part right of the label is the field: a control from 0 to 200 with a 60 pixel label
    // has its field from 60 to 200.
    field.left += pEdit->GetFieldLabelWidth();
    // A disabled field gets no window-coloured background. The fill leaves the outermost pixel
    // free, where the frame may draw its sunken edge.
    if (enabled) {
        CRect inside = field;
        inside.DeflateRect(1, 1);
        pDC->FillSolidRect(inside, GetColor(COLOR_WINDOW));
    }
    // Must follow the fill, which would wipe the icon out, and precede the frame, whose inner line
    // shares the icon box's top and bottom rows.
    pEdit->DrawFieldIcon(pDC,
                         CRect(field.left + 3, field.top + 1, field.right - 3, field.bottom - 1));
    // The selection value goes through unconverted, because the frame tells keyboard selection
    // from other kinds.
    DrawControlEditFrame(pDC, field, enabled, pEdit->GetControlSelected());
    if (pEdit->HasFieldSpinButtons()) {
        DrawControlEditSpin(pDC, pEdit);
    }
    return size;
}

// The frame has two rings: an outer one on rc, drawn sunken only when enabled and selected, and an
// inner one a pixel further in that is drawn in every state.
void CUTKDefaultTheme::DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    if (pDC == nullptr) {
        return;
    }
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    if (bEnabled) {
        if (bSelected) {
            DrawSunken(pDC, rc);
        }
        Draw3dRect(pDC, inner, COLOR_BTNFACE, COLOR_BTNFACE);
        return;
    }
    // Although typed BOOL, bSelected carries the kind of selection. A caller that reduces it to
    // TRUE or FALSE could lose the darker line of a keyboard-selected disabled field.
    const BOOL keyboard = bSelected == kSelectedKeyboard || bSelected == kSelectedKeyboardAlt;
    Draw3dRect(pDC, inner, keyboard ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT,
               keyboard ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
}

void CUTKDefaultTheme::DrawComboBoxDropButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected,
                                              BOOL bDropped)
{
    if (pDC == nullptr) {
        return;
    }
    // One pixel is left free on the left and two on the other sides: rc (0, 0, 20, 22) gives a
    // button of (1, 2, 18, 20).
    CRect button(rc.left + 1, rc.top + 2, rc.right - 2, rc.bottom - 2);
    CRect glyph = button;
    if (bEnabled) {
        pDC->FillSolidRect(button, GetColor(COLOR_BTNFACE));
        if (bDropped) {
            // Fills the single free column at rc.left, so the face joins up with the area left of
            // the button.
            pDC->FillSolidRect(button.left - 1, button.top, 1, button.Height(),
                               GetColor(COLOR_BTNFACE));
            DrawSunken(pDC, button);
            // The glyph moves one pixel right and down with the sunken face, which makes the
            // button look pushed in.
            glyph.OffsetRect(1, 1);
        } else if (bSelected) {
            pDC->FillSolidRect(button.left - 1, button.top, 1, button.Height(),
                               GetColor(COLOR_BTNFACE));
            DrawRaised(pDC, button);
        } else {
            Draw3dRect(pDC, button, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
        }
    }
    // Drawn last, over whichever face was chosen. A disabled button gets no face, only this glyph.
    DrawDropDownGlyph(pDC, glyph, GetColor(COLOR_BTNTEXT));
}

// Draws one of three looks: separate up and down buttons when selected, one flat face when merely
// enabled, and bare grey arrows when disabled.
void CUTKDefaultTheme::DrawControlEditSpin(CDC* pDC, IPaintedControl* pEdit)
{
    if (pDC == nullptr || pEdit == nullptr) {
        return;
    }
    const CRect spin = pEdit->GetFieldSpinButtonsRect();
    if (spin.IsRectEmpty()) {
        return;
    }
    // The halves meet at this row and an odd pixel goes to the lower one: a height of 21 from 0
    // gives 10 rows above and 11 below. Each half then shrinks by a pixel on every side.
    const int middle = (spin.top + spin.bottom) / 2;
    CRect upper(spin.left, spin.top, spin.right, middle);
    CRect lower(spin.left, middle, spin.right, spin.bottom);
    upper.DeflateRect(1, 1);
    lower.DeflateRect(1, 1);
    const BOOL enabled = pEdit->GetControlEnabled() != 0;
    if (enabled && pEdit->GetControlSelected() != 0) {
        pDC->FillSolidRect(spin, GetColor(COLOR_BTNFACE));
        // The value 4 pushes in the upper button and 5 the lower one, by swapping the light and
        // dark edge colours. Other values leave both raised.
        const int pressed = pEdit->GetControlPressed();
        Draw3dRect(pDC, upper, pressed == 4 ? COLOR_BTNSHADOW : COLOR_WINDOW,
                   pressed == 4 ? COLOR_WINDOW : COLOR_BTNSHADOW);
        Draw3dRect(pDC, lower, pressed == 5 ? COLOR_BTNSHADOW : COLOR_WINDOW,
                   pressed == 5 ? COLOR_WINDOW : COLOR_BTNSHADOW);
    } else if (enabled) {
        CRect inside = spin;
        inside.DeflateRect(1, 1);
        pDC->FillSolidRect(inside, GetColor(COLOR_BTNFACE));
        Draw3dRect(pDC, inside, COLOR_WINDOW, COLOR_WINDOW);
    }
    const COLORREF arrow = GetColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const CPoint up = upper.CenterPoint();
    // Five pixels wide with its tip on top: around a centre of (10, 5) the corners are (10, 4),
    // (8, 6) and (12, 6). The lower arrow mirrors this.
    Triangle(pDC, CPoint(up.x, up.y - 1), CPoint(up.x - 2, up.y + 1), CPoint(up.x + 2, up.y + 1),
             arrow);
    const CPoint down = lower.CenterPoint();
    Triangle(pDC, CPoint(down.x, down.y + 1), CPoint(down.x - 2, down.y - 1),
             CPoint(down.x + 2, down.y - 1), arrow);
}
