// The Office theme's edit and combo box fields: a window-coloured inside framed when selected,
// the combo box's drop-down button as a button face, and flat spin buttons.
#include "toolkit/themes/CUTKOfficeTheme.h"

#include "toolkit/common/CUTKFontDC.h"

// Paints the edit and combo box fields on top of the base manager's drawing, and returns the size
// the base reports. In both, the field is the control's rectangle less its label width, and the
// enabled, selected and popup-type states choose the colours. The combo box hands its field to the
// virtual DrawComboBoxField, so a derived theme can replace that part alone, while the edit paints
// its field, icon and spin buttons in one pass. Backgrounds come first, since the icon and arrows
// would otherwise be covered.
CSize CUTKOfficeTheme::DrawControlComboBox(CDC* pDC, IPaintedControl* pComboBox, BOOL bDraw)
{
    const CSize size = CUTKPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    if (bDraw && pDC != nullptr && pComboBox != nullptr) {
        const CRect rc = pComboBox->GetControlRect();
        DrawComboBoxField(pDC, pComboBox,
                          CRect(rc.left + pComboBox->GetFieldLabelWidth(), rc.top, rc.right,
                                rc.bottom),
                          ComboDropDownWidth(rc.Height()));
    }
    return size;
}

// The drop-down button is cut from the right end of the field, so a field ending at 200 with a
// width of 12 has its button from 188 to 200. A label that uses up the whole control leaves no
// field and nothing is drawn.
void CUTKOfficeTheme::DrawComboBoxField(CDC* pDC, IPaintedControl* pComboBox, CRect field,
                                        int dropDownWidth)
{
    if (pDC == nullptr || pComboBox == nullptr || field.Width() <= 0) {
        return;
    }
    const CRect button(field.right - dropDownWidth, field.top, field.right, field.bottom);
    const BOOL enabled = pComboBox->GetControlEnabled() != 0;
    const int selected = pComboBox->GetControlSelected();
    const BOOL dropped = pComboBox->IsControlPopupOpen();
    IPaintedBar* bar = pComboBox->GetControlBar();
    CRect inner = button;
    inner.DeflateRect(1, 1);
    if (enabled) {
        // Leaves the outermost pixel on the left, top and bottom for the frame, and runs one
        // column into the button so that no gap shows between the two.
        FillColor(pDC, CRect(field.left + 1, field.top + 1, button.left + 1, field.bottom - 1),
                  COLOR_WINDOW);
        if (selected) {
            FrameColor(pDC, field, 32);
            // Passing the open state as pressed gives the button fill 31 while the list is closed
            // and 33 while it is open. It follows the field's frame because the two overlap on the
            // right edge.
            DrawRectangle(pDC, button, TRUE, dropped, TRUE, FALSE, FALSE, kBarTypeNormal,
                          bar != nullptr ? bar->GetBarPosition() : kBarTop);
        } else if (bar != nullptr && bar->GetBarType() == kBarTypePopup) {
            FrameColor(pDC, field, 53);
            FillFramed(pDC, inner, COLOR_WINDOW, 53);
        } else {
            FrameColor(pDC, inner, COLOR_WINDOW);
        }
    } else {
        // A disabled field can still hold the keyboard selection, which shows only as frame 32
        // instead of 40.
        const BOOL keyboard = selected == kSelectedKeyboard || selected == kSelectedKeyboardAlt;
        FillFramed(pDC, CRect(field.left + 1, field.top, field.right, field.bottom),
                   keyboard ? 32 : 40, COLOR_BTNFACE);
    }
    // The first match wins: disabled, then open, then selected. An open list therefore shows 47
    // whether or not the box is selected.
    const int glyph = !enabled ? 40 : dropped ? 47 : selected ? 45 : 46;
    // DrawDropDownGlyph takes a finished colour, so the check the drawing helpers make has to be
    // done here.
    if (HasColor(glyph)) {
        DrawDropDownGlyph(pDC, inner, GetColor(glyph));
    }
}

CSize CUTKOfficeTheme::DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw)
{
    const CSize size = CUTKPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw || pDC == nullptr || pEdit == nullptr) {
        return size;
    }
    const CRect rc = pEdit->GetControlRect();
    const CRect field(rc.left + pEdit->GetFieldLabelWidth(), rc.top, rc.right, rc.bottom);
    const BOOL enabled = pEdit->GetControlEnabled() != 0;
    const int selected = pEdit->GetControlSelected();
    const BOOL spin = pEdit->HasFieldSpinButtons();
    IPaintedBar* bar = pEdit->GetControlBar();
    if (enabled) {
        // With spin buttons the window colour stops 17 pixels before the right edge, otherwise 1
        // before it: for a right edge of 200, at 183 or 199.
        FillColor(pDC,
                  CRect(field.left + 1, field.top + 1, field.right - (spin ? 18 : 2) + 1,
                        field.bottom - 1),
                  COLOR_WINDOW);
        if (selected) {
            FrameColor(pDC, field, 32);
        } else if (bar != nullptr && bar->GetBarType() == kBarTypePopup) {
            FrameColor(pDC, field, 53);
        }
    } else {
        const BOOL keyboard = selected == kSelectedKeyboard || selected == kSelectedKeyboardAlt;
        FillFramed(pDC, CRect(field.left + 1, field.top, field.right, field.bottom),
                   keyboard ? 32 : 40, COLOR_BTNFACE);
    }
    pEdit->DrawFieldIcon(pDC,
                         CRect(field.left + 3, field.top + 1, field.right - 3, field.bottom - 1));
    if (!spin) {
        return size;
    }
    const CRect buttons = pEdit->GetFieldSpinButtonsRect();
    if (buttons.IsRectEmpty()) {
        return size;
    }
    // The lower half takes the odd pixel: buttons from 2 to 21 split at 11, into 9 rows above and
    // 10 below.
    const int middle = (buttons.top + buttons.bottom) / 2;
    const CRect upper(buttons.left, buttons.top, buttons.right, middle);
    const CRect lower(buttons.left, middle, buttons.right, buttons.bottom);
    if (enabled && selected) {
        FillColor(pDC, buttons, 31);
        const int pressed = pEdit->GetControlPressed();
        // Pressed value 4 marks the upper button and 5 the lower; other values leave both in the
        // hot fill 31.
        if (pressed == 4) {
            FillColor(pDC, upper, 33);
        } else if (pressed == 5) {
            FillColor(pDC, lower, 33);
        }
        // The left edge and the divider are drawn after the pressed fill, which would otherwise
        // cover them.
        FillColor(pDC, CRect(buttons.left, buttons.top, buttons.left + 1, buttons.bottom), 32);
        FillColor(pDC, CRect(buttons.left, middle, buttons.right, middle + 1), 32);
    } else if (enabled) {
        FrameColor(pDC, buttons, COLOR_WINDOW);
    }
    const int arrow = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    const CPoint up = upper.CenterPoint();
    // The arrow is placed around the centre of its half: for a centre of (10, 6) the tip is at
    // (10, 5) and the base runs from (8, 7) to (12, 7). The lower arrow is the same shape upside
    // down.
    TriangleColor(pDC, CPoint(up.x, up.y - 1), CPoint(up.x - 2, up.y + 1),
                  CPoint(up.x + 2, up.y + 1), arrow);
    const CPoint down = lower.CenterPoint();
    TriangleColor(pDC, CPoint(down.x, down.y + 1), CPoint(down.x - 2, down.y - 1),
                  CPoint(down.x + 2, down.y - 1), arrow);
    return size;
}
