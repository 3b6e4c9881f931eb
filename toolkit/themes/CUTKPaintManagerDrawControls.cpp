// The base layout of a control's icon, caption, shortcut and glyphs in popup bars and on
// toolbars and menu bars, the measuring of edit and combo box fields, and the built-in buttons
// of bars (expand button, expand item, floating-caption buttons). The themes draw backgrounds
// and frames first and then come here for the text and the size.
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKPenDC.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

namespace {

// The icon a toolbar control shows at the width, or null when its style or lack of an
// image hides it.
CUTKImageManagerIcon* ShownIcon(IPaintedControl* control, int width)
{
    // The automatic style shows an icon on all types except popups. An icon id of zero or less
    // counts as no icon, and the image is then not requested.
    const int style = control->GetControlStyle();
    const BOOL byStyle = style == CUTKPaintManager::kButtonIcon ||
                         style == CUTKPaintManager::kButtonIconAndCaption ||
                         style == CUTKPaintManager::kButtonIconAndCaptionBelow ||
                         (style == CUTKPaintManager::kButtonAutomatic &&
                          control->GetControlType() != CUTKPaintManager::kControlPopup);
    if (!byStyle || control->GetControlIconId() <= 0) {
        return nullptr;
    }
    return control->GetControlImage(width);
}

int BarType(IPaintedControl* control)
{
    // A control without a bar is laid out as if it were on a normal toolbar.
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr ? bar->GetBarType() : CUTKPaintManager::kBarTypeNormal;
}

}  // namespace

// Lays out one row of a popup bar: icon gutter, caption, then a right-aligned shortcut. Measuring
// returns the row size after ApplyControlFixedSize, drawing returns zero. The icon itself is not
// drawn here; only its gutter is kept free.
CSize CUTKPaintManager::DrawControlPopupParent(CDC* pDC, IPaintedControl* pControl, BOOL bDraw)
{
    IPaintedBar* bar = pControl->GetControlBar();
    CUTKFontDC font(pDC, GetControlFont(pControl));
    const CSize cell = GetPopupBarImageSize(bar);
    int gutter = GetPopupBarGripperWidth(bar) - 1;
    int rowHeight = cell.cy;
    const int type = pControl->GetControlType();
    const int style = pControl->GetControlStyle();
    if (type == kControlLabel) {
        // A label without a visible icon is a text-only row: its height drops to the text height,
        // and it gives up the gutter too unless m_bShowLabelIcons is set.
        const BOOL iconShown =
            style != kButtonCaption && pControl->GetControlIconId() > 0 &&
            pControl->GetControlImage(GetControlIconSize(pControl).cx) != nullptr;
        if (!iconShown) {
            if (!m_bShowLabelIcons) {
                gutter = 0;
            }
            rowHeight = m_nTextHeight;
        }
    }
    // When measuring, the control may have no place yet, so the rectangles derived from rc mean
    // nothing then and only the drawing paths use them.
    const CRect rc = bDraw ? pControl->GetControlRect() : CRect(0, 0, 0, 0);
    CRect rcCaption(rc.left + gutter + m_nTextGap, rc.top, rc.right, rc.bottom);
    // The last 19 pixels of the row stay free of text, for the caption as well when there is a
    // shortcut.
    CRect rcShortcut(rc.left + gutter + 8, rc.top, rc.right - 19, rc.bottom);
    const CString shortcut =
        type == kControlButton ? pControl->GetControlShortcutText() : CString();
    const int shortcutWidth = shortcut.IsEmpty() ? 0 : pDC->GetTextExtent(shortcut).cx;
    if (!shortcut.IsEmpty()) {
        // The caption ends where the shortcut begins, so a long caption gets its ellipsis instead
        // of running into the key text. With a right edge of 200 and a shortcut 40 wide it ends at
        // 141.
        rcCaption.right = rc.right - 19 - shortcutWidth;
    }
    const BOOL cues = IsKeyboardCuesShown(pControl);
    CString caption = pControl->GetControlCaption();
    if (!cues) {
        StripMnemonics(caption);
    }
    const UINT flags = DT_END_ELLIPSIS | (cues ? 0 : DT_NOPREFIX);
    const BOOL selected = pControl->GetControlSelected() != 0;
    const BOOL enabled = IsControlCaptionEnabled(pControl);
    const CString description = pControl->GetControlDescription();

    // Two-part row: a bold caption line with the wrapped description beneath it. An empty
    // description falls through to the plain row even in this style.
    if (style == kButtonCaptionAndDescription && !description.IsEmpty()) {
        const int lineHeight = pDC->GetTextExtent(L" ").cy;
        CRect rcBold = rcCaption;
        rcBold.bottom = rc.top + lineHeight + 10;
        CSize captionSize;
        {
            // The bold font is limited to this inner block. Once it closes, the shortcut and
            // description are drawn in the control's own font, and the two-line measure below uses
            // that font as well.
            CUTKFontDC bold(pDC, &m_fontBold);
            CRect rcMeasure(0, 0, 0, 0);
            DrawControlText(pDC, caption, rcMeasure, flags, FALSE, selected, enabled);
            captionSize = rcMeasure.Size();
            if (bDraw) {
                DrawControlText(pDC, caption, rcBold, flags, TRUE, selected, enabled);
            }
        }
        if (bDraw) {
            if (!shortcut.IsEmpty()) {
                CRect rcKey(rcShortcut.left, rcBold.top, rcShortcut.right, rcBold.bottom);
                DrawControlText(pDC, shortcut, rcKey, flags | DT_RIGHT, TRUE, selected, enabled);
            }
            // The description starts 2 pixels above the bottom of the bold line's cell and wraps
            // up to 10 pixels before the right edge.
            CRect rcText(rcCaption.left, rcBold.bottom - 2, rc.right - 10, rc.bottom);
            UTKScriptText::Draw(pDC, description, rcText, DT_WORDBREAK | DT_NOPREFIX);
            return CSize(0, 0);
        }
        // Room is kept for two description lines whatever the text's length. With lines of 13 and
        // a caption 13 high this makes 13 + 26 + 19 = 58, unless the image cell is taller.
        CRect rcLines(0, 0, cell.cx / 2 + 10, 0);
        const int twoLines = pDC->DrawText(CString(L"1\n2"), rcLines, DT_CALCRECT);
        const int height = std::max<int>(cell.cy, captionSize.cy + twoLines + 19);
        // The description does not widen the row, since it wraps. The caption with its shortcut
        // sets the width, with a minimum derived from the image cell.
        const int width = std::max<int>(m_nTextGap + cell.cx / 2 + gutter + 32,
                                        gutter + m_nTextGap + captionSize.cx + shortcutWidth + 32);
        return ApplyControlFixedSize(pControl, width, height, FALSE);
    }

    if (bDraw) {
        DrawControlText(pDC, caption, rcCaption, flags, TRUE, selected, enabled);
        if (!shortcut.IsEmpty()) {
            DrawControlText(pDC, shortcut, rcShortcut, flags | DT_RIGHT, TRUE, selected, enabled);
        }
        return CSize(0, 0);
    }
    CRect rcMeasure(0, 0, 0, 0);
    DrawControlText(pDC, caption, rcMeasure, flags, FALSE, selected, enabled);
    // Of the 32 spare pixels 19 are the free right margin, which leaves 13 between the caption and
    // the shortcut when the row has exactly this width.
    return ApplyControlFixedSize(
        pControl, shortcutWidth + m_nTextGap + rcMeasure.Width() + gutter + 32, rowHeight, FALSE);
}

// Lays out a control on a toolbar or menu bar, or one without a bar. The cases are tested from
// special to general and each returns: text below the icon, a bar with text under its icons, a
// popup without icon, check and radio marks, fields, then the ordinary icon-and-caption buttons.
// Their order matters, because later cases rely on what the earlier ones have taken out.
CSize CUTKPaintManager::DrawControlToolBarParent(CDC* pDC, IPaintedControl* pControl, BOOL bDraw)
{
    // The ribbon painters come here without DrawControl.
    const CFullColourIcons fullColour(this, IsRibbonControl(pControl));
    IPaintedBar* bar = pControl->GetControlBar();
    CUTKFontDC font(pDC, GetControlFont(pControl));
    const CRect rc = bDraw ? pControl->GetControlRect() : CRect(0, 0, 0, 0);
    const CSize iconSize = GetControlIconSize(pControl);
    const CSize buttonSize = pControl->GetControlButtonSize();
    const BOOL vert = GetControlTextOrientation(pControl) == kTextVertical;
    const int type = pControl->GetControlType();
    const int style = pControl->GetControlStyle();
    const int barType = BarType(pControl);

    CUTKImageManagerIcon* icon = ShownIcon(pControl, iconSize.cx);
    // The size actually drawn, which may differ from the nominal icon size. Centring uses this
    // one, while cell sizes are built from iconSize or the button size.
    const CSize imageSize = icon != nullptr ? FitImageSize(icon, iconSize.cx, iconSize.cy)
                                            : CSize(0, 0);
    const int selected = pControl->GetControlSelected();
    const BOOL pressed = pControl->GetControlPressed();
    const BOOL enabled = IsControlCaptionEnabled(pControl);
    const BOOL checked = pControl->GetControlChecked();
    const BOOL popuped = pControl->IsControlPopupOpen();
    const BOOL checkGlyph = type == kControlCheckBox || type == kControlRadioButton;

    if (bDraw) {
        pDC->SetBkMode(TRANSPARENT);
    }
    // Check boxes and radio buttons get no button frame; their branch below draws the mark and
    // sets the text colour itself.
    if (bDraw && !checkGlyph) {
        if (type == kControlSplitButtonPopup) {
            DrawSplitButtonFrame(pDC, pControl, rc);
        } else {
            DrawControlEntry(pDC, pControl);
        }
        pDC->SetTextColor(GetControlTextColor(pControl));
    }
    // Does nothing when measuring or without an image, so the branches can call it
    // unconditionally.
    auto drawIcon = [&](CPoint pt) {
        if (bDraw && icon != nullptr) {
            DrawImage(pDC, pt, imageSize, icon, selected, pressed, enabled, checked, popuped, TRUE);
        }
    };

    if (style == kButtonIconAndCaptionBelow) {
        const int dropDown = GetSplitDropDownHeight();
        // A control height of 22 gives 2 * 22 - 3 = 41, which is raised to the minimum of 42.
        int w = std::max(2 * GetControlHeight() - 3, 42);
        // A fixed control height makes the button three rows tall. Otherwise an icon of 32 and a
        // drop-down part of 26 give 65: the icon takes 3 to 35 and the caption strip 38 to 64.
        int h = m_nFixedControlHeight > 0 ? 3 * m_nFixedControlHeight
                                          : iconSize.cy + dropDown + 7;
        // On a vertical bar the button is turned, so the caption strip becomes a column at the
        // left with the icon to its right.
        if (vert) {
            std::swap(w, h);
        }
        const BOOL glyph = pControl->HasControlPopupBar();
        if (bDraw) {
            if (!vert) {
                drawIcon(CPoint((rc.left + rc.right) / 2 - imageSize.cx / 2, rc.top + 3));
                DrawTwoLineControlText(
                    pDC, pControl,
                    CRect(rc.left, rc.bottom - 1 - dropDown, rc.right, rc.bottom - 1), TRUE,
                    FALSE, glyph);
            } else {
                drawIcon(CPoint(rc.left + dropDown + 4, (rc.top + rc.bottom) / 2 - imageSize.cy / 2));
                DrawTwoLineControlText(pDC, pControl,
                                       CRect(rc.left, rc.top, rc.left + dropDown, rc.bottom), TRUE,
                                       TRUE, glyph);
            }
        } else {
            // The caption can only enlarge the button along its text: a caption 50 wide lifts the
            // 42 to 55. Drawing calls skip this step, so the size they return leaves the caption
            // out.
            const CSize text = DrawTwoLineControlText(pDC, pControl, rc, FALSE, vert, glyph);
            if (!vert) {
                w = std::max<int>(w, text.cx + 5);
            } else {
                h = std::max<int>(h, text.cy + 6);
            }
        }
        return ApplyControlFixedSize(pControl, w, h, vert);
    }

    // Without an icon, or for check and radio marks, the bar's text-below setting is ignored and
    // the control takes one of the layouts further down.
    if (bar != nullptr && bar->IsBarTextBelowIcons() && icon != nullptr && !checkGlyph) {
        CUTKFontDC below(pDC, pControl->IsControlDefaultItem() ? &m_fontBold : &m_fontRegular);
        const BOOL glyph = type == kControlPopup;
        if (bDraw) {
            CRect rcIcon = rc;
            if (type == kControlSplitButtonPopup) {
                // The icon is centred over the button part alone, while the caption below is
                // centred over the whole width including the arrow part.
                rcIcon.right -= m_nSplitButtonDropDownWidth;
            }
            drawIcon(CPoint((rcIcon.left + rcIcon.right) / 2 - imageSize.cx / 2, rc.top + 4));
            DrawControlCaptionText(pDC, pControl,
                                   CRect(rc.left, rc.top + buttonSize.cy - 4, rc.right, rc.bottom),
                                   TRUE, FALSE, TRUE, glyph);
            return CSize(0, 0);
        }
        const CSize text = DrawControlCaptionText(pDC, pControl, rc, FALSE, FALSE, TRUE, glyph);
        const int h = text.cy + iconSize.cy;
        int w =
            std::max<int>(text.cx, iconSize.cx + 10) + (type == kControlSplitButtonPopup ? 11 : 0);
        // The button is at least as wide as it is tall. Text of 20 by 13 under an icon of 16 gives
        // a height of 29 and a width of 26, which is raised to 29.
        w = std::max(w, h);
        return ApplyControlFixedSize(pControl, w, h, FALSE);
    }

    // A popup shown as text alone. On a menu bar it carries no arrow; on other bars the glyph is
    // part of the measured text size.
    if (type == kControlPopup && icon == nullptr) {
        const BOOL glyph = barType != kBarTypeMenuBar;
        const CSize text = DrawControlCaptionText(pDC, pControl, rc, bDraw, vert, TRUE, glyph);
        if (bDraw) {
            return CSize(0, 0);
        }
        return ApplyControlFixedSize(pControl, text.cx + 6, text.cy + 6, vert);
    }

    // The mark is a 13 pixel square, 3 pixels in from the start and 5 pixels before the text, so
    // the caption begins 21 pixels in. Across the bar it is centred: in a height of 22 it takes 4
    // to 17.
    if (checkGlyph) {
        CRect rcGlyph;
        CRect rcText = rc;
        if (!vert) {
            rcGlyph = CRect(rc.left + 3, (rc.top + rc.bottom - 13) / 2, rc.left + 16,
                            (rc.top + rc.bottom - 13) / 2 + 13);
            rcText.left = rcGlyph.right + 5;
        } else {
            rcGlyph = CRect((rc.left + rc.right - 13) / 2, rc.top + 3,
                            (rc.left + rc.right - 13) / 2 + 13, rc.top + 16);
            rcText.top = rcGlyph.bottom + 5;
        }
        if (bDraw) {
            if (type == kControlCheckBox) {
                DrawCheckBoxMark(pDC, rcGlyph, TRUE, selected != 0, pressed, checked, enabled);
            } else {
                DrawRadioButtonMark(pDC, rcGlyph, TRUE, selected != 0, pressed, checked, enabled);
            }
            pDC->SetTextColor(GetControlTextColor(pControl));
            // Keyboard selection shows as system-coloured text on an opaque background with a
            // focus rectangle. A mouse selection changes just the mark and the text colour.
            const BOOL keyboard = selected == kSelectedKeyboard || selected == kSelectedKeyboardAlt;
            if (keyboard) {
                pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
                pDC->SetBkColor(GetColor(COLOR_BTNFACE));
                pDC->SetBkMode(OPAQUE);
            }
            CalcControlTextSize(pDC, pControl, rcText, TRUE, FALSE, buttonSize.cx, buttonSize.cy,
                                FALSE);
            if (keyboard) {
                // The text is measured again to place the frame one pixel outside it, repeating
                // the centring used when it was drawn. With text 60 wide in 21 to 121, the text
                // takes 41 to 101 and the frame 40 to 102. Vertical captions are framed by the
                // whole text cell.
                const CSize text =
                    DrawControlCaptionText(pDC, pControl, rcText, FALSE, vert, FALSE, FALSE);
                CRect focus = rcText;
                if (!vert) {
                    focus.left += (rcText.Width() - text.cx) / 2 - 1;
                    focus.right = focus.left + text.cx + 2;
                    focus.top = (rcText.top + rcText.bottom - text.cy) / 2 - 1;
                    focus.bottom = focus.top + text.cy + 2;
                }
                pDC->DrawFocusRect(focus);
            }
            return CSize(0, 0);
        }
        CSize size = CalcControlTextSize(pDC, pControl, rcText, FALSE, FALSE, buttonSize.cx,
                                         buttonSize.cy, FALSE);
        // CalcControlTextSize knows nothing of the mark, so the mark and its gap are added along
        // the run of the text: a caption of 60 measures 68 and the control 86.
        if (!vert) {
            size.cx += 13 + 5;
        } else {
            size.cy += 13 + 5;
        }
        return ApplyControlFixedSize(pControl, size.cx, size.cy, vert);
    }

    // DrawControl sends edits and combo boxes to DrawControlField before this point. A direct
    // call, or a custom control, gets no further layout here and a zero size.
    if (type == kControlComboBox || type == kControlEdit || type == kControlCustom) {
        return CSize(0, 0);
    }

    const BOOL captionVisible = pControl->IsControlCaptionVisible();
    // Icon placement.
    if (bDraw && icon != nullptr) {
        CPoint pt = !vert ? CPoint(rc.left + 3, (rc.top + rc.bottom) / 2 - imageSize.cy / 2)
                          : CPoint((rc.left + rc.right) / 2 - imageSize.cx / 2, rc.top + 3);
        // An icon on its own is centred in the button. Popups and split buttons are left out,
        // because their arrow needs the right-hand side and a centred icon would move towards it.
        if (!captionVisible && (type == kControlButton || type == kControlButtonPopup ||
                                type == kControlLabel || type == kControlGallery)) {
            if (!vert) {
                pt.x = (rc.left + rc.right) / 2 - imageSize.cx / 2;
            } else {
                pt.y = (rc.top + rc.bottom) / 2 - imageSize.cy / 2;
            }
        }
        drawIcon(pt);
    }

    if (type == kControlSplitButtonPopup) {
        // Without an icon there is no image cell to measure, so a 22 pixel square stands in for
        // it.
        const CSize cellSize = icon != nullptr ? buttonSize : CSize(22, 22);
        if (!captionVisible) {
            return ApplyControlFixedSize(pControl, cellSize.cx + m_nSplitButtonDropDownWidth,
                                         cellSize.cy, vert);
        }
        // The caption is laid out in the button part only, and the arrow width is added back to
        // the result below. Leaving out either half would let the text run under the arrow or make
        // the button too narrow.
        CRect rcCaption = rc;
        rcCaption.right -= m_nSplitButtonDropDownWidth;
        CSize size = CalcControlTextSize(pDC, pControl, rcCaption, bDraw, FALSE, cellSize.cx,
                                         cellSize.cy, icon != nullptr);
        size.cx += m_nSplitButtonDropDownWidth;
        return bDraw ? CSize(0, 0) : ApplyControlFixedSize(pControl, size.cx, size.cy, vert);
    }
    // A popup reaching this point has an icon, since those without one were handled above. That is
    // why the icon flag below is a constant TRUE.
    if (type == kControlPopup) {
        if (!captionVisible) {
            if (bDraw) {
                DrawControlPopupGlyph(pDC, pControl, CPoint(rc.right - 7, (rc.top + rc.bottom) / 2),
                                      selected != 0, popuped, enabled, FALSE);
                return CSize(0, 0);
            }
            // The width is the button height plus 7 for the arrow, so a height of 22 gives 29 by
            // 22.
            return ApplyControlFixedSize(pControl, buttonSize.cy + 7, buttonSize.cy, vert);
        }
        const CSize size = CalcControlTextSize(pDC, pControl, rc, bDraw, barType != kBarTypeMenuBar,
                                               buttonSize.cx, buttonSize.cy, TRUE);
        return bDraw ? CSize(0, 0) : ApplyControlFixedSize(pControl, size.cx, size.cy, vert);
    }
    // Buttons, button popups, labels and galleries.
    if (!captionVisible) {
        return bDraw ? CSize(0, 0)
                     : ApplyControlFixedSize(pControl, buttonSize.cx, buttonSize.cy, vert);
    }
    // The 22 matters only for vertical captions, where it is the least column width; a horizontal
    // caption without an icon does not use the cell width.
    const CSize cellSize = icon != nullptr ? buttonSize : CSize(22, buttonSize.cy);
    const CSize size = CalcControlTextSize(pDC, pControl, rc, bDraw, FALSE, cellSize.cx,
                                           cellSize.cy, icon != nullptr);
    return bDraw ? CSize(0, 0) : ApplyControlFixedSize(pControl, size.cx, size.cy, vert);
}

// Measures an edit or combo box and draws its icon and label, but not the field itself. The label
// width and drop-down width are left in members, as the return value has no room for them.
CSize CUTKPaintManager::DrawControlField(CDC* pDC, IPaintedControl* pControl, BOOL bDraw,
                                         BOOL bComboBox)
{
    IPaintedBar* bar = pControl->GetControlBar();
    const BOOL inPopup = bar != nullptr && bar->GetBarType() == kBarTypePopup;
    int height = 0;
    {
        CUTKFontDC title(pDC, &m_fontIconTitle);
        // Text 13 high gives a field of 20. The minimum of 20 applies to combo boxes alone, and a
        // fixed control height overrides both.
        height = m_nFixedControlHeight > 0 ? m_nFixedControlHeight
                                           : pDC->GetTextExtent(L" ").cy + 7;
        if (bComboBox && m_nFixedControlHeight <= 0) {
            height = std::max(height, 20);
        }
    }
    const BOOL captionShown = pControl->IsControlCaptionVisible();
    CUTKFontDC regular(pDC, &m_fontRegular);
    // The label uses another font than the field, so a taller label font raises the height as
    // well.
    if (captionShown && m_nFixedControlHeight <= 0) {
        height = std::max<int>(height, pDC->GetTextExtent(L" ").cy + 7);
    }
    const CSize iconSize = GetControlIconSize(pControl);
    CUTKImageManagerIcon* icon = inPopup ? nullptr : ShownIcon(pControl, iconSize.cx);
    CString plain = pControl->GetControlCaption();
    StripMnemonics(plain);
    const int captionWidth = plain.IsEmpty() ? 0 : UTKScriptText::Extent(pDC, plain).cx;
    int labelWidth = 0;
    // In a popup the label area starts after the gripper column and counts the caption whether or
    // not it is visible. On other bars the icon and the caption count only when shown.
    if (inPopup) {
        labelWidth = GetPopupBarGripperWidth(bar) + m_nTextGap + captionWidth + 5;
    } else {
        if (icon != nullptr) {
            labelWidth += iconSize.cx + 4;
            // An icon can raise the height above a fixed control height too.
            height = std::max<int>(height, pControl->GetControlButtonSize().cy);
        }
        if (captionShown) {
            labelWidth += captionWidth + 5;
        }
    }
    // In a popup bar nothing is painted here; the call just refreshes the measurements.
    if (bDraw && !inPopup) {
        const CRect rc = pControl->GetControlRect();
        const BOOL enabled = pControl->GetControlEnabled() != 0;
        int textLeft = rc.left + 2;
        if (icon != nullptr) {
            const CSize fitted = FitImageSize(icon, iconSize.cx, iconSize.cy);
            DrawImage(pDC, CPoint(rc.left + 3, (rc.top + rc.bottom - fitted.cy) / 2), fitted, icon,
                      FALSE, FALSE, enabled, FALSE, FALSE, TRUE);
            textLeft = rc.left + iconSize.cx + 6;
        }
        if (captionShown) {
            pDC->SetTextColor(GetRectangleTextColor(FALSE, FALSE, enabled, FALSE, FALSE,
                                                    bar ? bar->GetBarType() : kBarTypeNormal,
                                                    bar ? bar->GetBarPosition() : kBarTop));
            DrawControlCaptionText(pDC, pControl, CRect(textLeft, rc.top, rc.right, rc.bottom),
                                   TRUE, FALSE, FALSE, FALSE);
        }
    }
    // The control's fixed width is taken as the total: labelWidth is reported separately and not
    // added to it.
    const int width = pControl->GetControlFixedWidth();
    // Overwritten on every call, drawing or measuring, and shared by all fields of this paint
    // manager. Read both members right after the call for the control in question, before another
    // field is laid out.
    m_nLastFieldLabelWidth = labelWidth;
    m_nLastFieldDropDownWidth = ComboDropDownWidth(height);
    if (bDraw) {
        return CSize(0, 0);
    }
    return inPopup ? CSize(GetPopupBarGripperWidth(bar) + width, height) : CSize(width, height);
}

// The button keeps a 9 to 14 proportion to the height and is at least 15 wide. MulDiv rounds to
// nearest: height 20 gives 13 and so 15, height 23 gives 15 and so 16.
int CUTKPaintManager::ComboDropDownWidth(int height) noexcept
{
    const int w = ::MulDiv(height, 9, 14);
    return w >= 14 ? w + 1 : 15;
}

CSize CUTKPaintManager::DrawControlComboBox(CDC* /*pDC*/, IPaintedControl* /*pComboBox*/,
                                            BOOL /*bDraw*/)
{
    // No combo box class yet: DrawControl measures type 5 through DrawControlField.
    return CSize(0, 0);
}

CSize CUTKPaintManager::DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw)
{
    if (pDC == nullptr || pEdit == nullptr) {
        return CSize(0, 0);
    }
    return DrawControlField(pDC, pEdit, bDraw, FALSE);
}

// Handles a bar's built-in buttons by kind: 0 is the expand button, 1 the expand item, 2 the close
// button and 3 the drop-down arrow of a floating caption. The measuring cases of 0 and 1 come
// before the general null check, so measuring kind 1 needs neither a DC nor a button.
CSize CUTKPaintManager::DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton,
                                           IPaintedBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    // Measuring the expand button also moves it: the button is placed at the end of the bar's
    // client area, so this call has a side effect and must precede drawing.
    if (kind == 0 && !bDraw) {
        if (pButton == nullptr || pBar == nullptr) {
            return CSize(0, 0);
        }
        const CRect client = pBar->GetBarClientRect();
        const int position = pBar->GetBarPosition();
        const BOOL vertical = position == kBarLeft || position == kBarRight || position == kBarPopup;
        // The button is an 11 pixel strip with a margin of 2. A horizontal client area of 100 by
        // 30 gives 87, 2 to 98, 28; a vertical one of 30 by 100 gives 2, 87 to 28, 98.
        const CRect rc = vertical ? CRect(2, client.Height() - 13, client.Width() - 2, client.Height() - 2)
                                  : CRect(client.Width() - 13, 2, client.Width() - 2, client.Height() - 2);
        pButton->PlaceControl(rc);
        return rc.Size();
    }
    if (kind == 1 && !bDraw) {
        return CSize(0, 12);
    }
    if (pDC == nullptr || pButton == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pButton->GetControlRect();
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    switch (kind) {
    case 0: {
        DrawControlEntry(pDC, pButton);
        const COLORREF clr = GetControlTextColor(pButton);
        BOOL hidden = FALSE;
        // lpParam must be null or point to a BOOL, which then takes precedence over the bar's own
        // state. With neither a parameter nor a bar, nothing counts as hidden.
        if (lpParam != nullptr) {
            hidden = *static_cast<BOOL*>(lpParam);
        } else if (pBar != nullptr) {
            hidden = pBar->IsBarControlsHidden();
        }
        const int position = pBar != nullptr ? pBar->GetBarPosition() : kBarTop;
        const BOOL vertical = position == kBarLeft || position == kBarRight || position == kBarPopup;
        // Used by the chevron lines below; the triangle is given its colour directly.
        CUTKPenDC pen(pDC->GetSafeHdc(), clr);
        if (vertical) {
            Triangle(pDC, CPoint(rc.left + 6, rc.top + 3), CPoint(rc.left + 6, rc.top + 7),
                     CPoint(rc.left + 4, rc.top + 5), clr);
            if (hidden) {
                // Offsets 0 and 1 draw one chevron two pixels thick, 4 and 5 the second one. The
                // last point lies one step beyond the mirrored first, because GDI leaves out the
                // end pixel of a polyline.
                for (int dy : {0, 1, 4, 5}) {
                    const POINT pts[3] = {{rc.right - 8, rc.top + 2 + dy},
                                          {rc.right - 6, rc.top + 4 + dy},
                                          {rc.right - 3, rc.top + 1 + dy}};
                    pDC->Polyline(pts, 3);
                }
            }
        } else {
            Triangle(pDC, CPoint(cx - 2, rc.bottom - 7), CPoint(cx + 2, rc.bottom - 7),
                     CPoint(cx, rc.bottom - 5), clr);
            if (hidden) {
                // The same double chevron turned sideways, pointing right, with the offsets now
                // applied to x.
                for (int dx : {0, 1, 4, 5}) {
                    const POINT pts[3] = {{rc.left + 2 + dx, rc.top + 4},
                                          {rc.left + 4 + dx, rc.top + 6},
                                          {rc.left + 1 + dx, rc.top + 9}};
                    pDC->Polyline(pts, 3);
                }
            }
        }
        return CSize(0, 0);
    }
    case 1: {
        DrawControlEntry(pDC, pButton);
        // The expand item's chevrons are black in every state; only the background drawn before
        // them follows the button's state.
        CUTKPenDC pen(pDC->GetSafeHdc(), RGB(0, 0, 0));
        for (int dy : {0, 1, 4, 5}) {
            const POINT pts[3] = {
                {cx - 2, rc.top + 2 + dy}, {cx, rc.top + 4 + dy}, {cx + 3, rc.top + 1 + dy}};
            pDC->Polyline(pts, 3);
        }
        return CSize(0, 12);
    }
    case 2: {
        DrawControlEntry(pDC, pButton);
        const BOOL active = pButton->GetControlPressed() || pButton->GetControlSelected();
        // An idle button sits directly on the floating caption and takes the caption's text
        // colour. Once hot or pressed it has a background of its own and needs the matching
        // control colour.
        const COLORREF clr = active ? GetControlTextColor(pButton) : m_clrFloatingCaptionText.GetColor();
        CFont marlett;
        LOGFONT lf = {};
        // Eight points at a fixed 96 dpi, which rounds to -11; the negative sign asks for
        // character height rather than cell height.
        lf.lfHeight = -::MulDiv(8, 96, 72);
        // Marlett is a symbol font, and without this character set the font mapper could
        // substitute a text font and show a plain letter.
        lf.lfCharSet = SYMBOL_CHARSET;
        ::lstrcpynW(lf.lfFaceName, L"Marlett", LF_FACESIZE);
        marlett.CreateFontIndirect(&lf);
        // Declared after the CFont on purpose: destructors run in reverse order, so the font is
        // out of the DC before it is deleted.
        CUTKFontDC font(pDC, &marlett);
        const COLORREF oldColor = pDC->SetTextColor(clr);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        CRect rcText = rc;
        // In Marlett the letter r is the close cross.
        pDC->DrawText(CString(L"r"), rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        // Mode and colour are put back here because this path does not run inside DrawControl,
        // which restores them for ordinary controls.
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColor);
        return CSize(0, 0);
    }
    case 3: {
        DrawControlEntry(pDC, pButton);
        // An open popup keeps the button in its active colour even after the mouse has left it.
        const BOOL active = pButton->GetControlSelected() || pButton->IsControlPopupOpen();
        const COLORREF clr = active ? GetControlTextColor(pButton) : m_clrFloatingCaptionText.GetColor();
        // A downward arrow around the centre, 7 pixels wide at the top and 4 rows high.
        Triangle(pDC, CPoint(cx - 3, cy - 2), CPoint(cx + 3, cy - 2), CPoint(cx, cy + 1), clr);
        return CSize(0, 0);
    }
    default:
        return CSize(0, 0);
    }
}
