// CUTKRibbonTheme: the fields of combo boxes and edits: face and frame by state, the combo's
// drop button and the edit's spin buttons from the Office 2007 images. A field in the frame
// caption a ribbon draws into is made opaque, so it stays visible on a glass caption.
#include "toolkit/themes/CUTKRibbonTheme.h"

#include "toolkit/common/CUTKOffice2007Image.h"

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// An index into the theme's colour table, not a colour. The drawing code asks HasColor first and
// leaves the frame out when the theme has no such entry.
constexpr int kEditBorder = 53;
constexpr int kSpinWidth = 17;

BOOL IsKeyboardSelected(int selected) noexcept
{
    return selected == CUTKPaintManager::kSelectedKeyboard ||
           selected == CUTKPaintManager::kSelectedKeyboardAlt;
}

// A control that belongs to no bar counts as not being on a popup.
BOOL IsOnPopupBar(IPaintedControl* control)
{
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr && bar->GetBarType() == CUTKPaintManager::kBarTypePopup;
}

// A spin half's state of the 10-state strip: the upper half 0..4, the lower 5..9. hot is the
// selection value that marks the half hot (4 upper, 5 lower), and the press value that
// presses it.
int SpinHalfState(BOOL enabled, int selected, int pressed, int hot) noexcept
{
    const int base = hot == 4 ? 0 : 5;
    if (!enabled) {
        return base + 4;
    }
    // The press test must come before the hot test, because a pressed half can be the selected one
    // too. Selected 5 and pressed 5 gives 5 + 3 = 8 for the lower half and 0 + 1 = 1 for the
    // upper, which is merely next to the hot one.
    if (selected && pressed == hot) {
        return base + 3;
    }
    if (selected == hot) {
        return base + 2;
    }
    return base + (selected ? 1 : 0);
}

// The arrow cell of the 16-cell glyph strip: up 0..3, down 4..7.
int SpinArrowCell(BOOL enabled, int selected, int pressed, int hot) noexcept
{
    const int base = hot == 4 ? 0 : 4;
    if (!enabled) {
        return base + 3;
    }
    // Unlike the button faces, the arrows have one cell for both hot and pressed, so these strips
    // differ in their state numbers and the two functions cannot be merged.
    if (selected == hot || (selected && pressed == hot)) {
        return base + 2;
    }
    return base + (selected ? 1 : 0);
}

}  // namespace

void CUTKRibbonTheme::DrawComboBoxField(CDC* pDC, IPaintedControl* pComboBox, CRect field,
                                        int dropDownWidth)
{
    if (pDC == nullptr || pComboBox == nullptr || field.Width() <= 0) {
        return;
    }
    // Looked up before any painting, so without the drop-button image the field gets neither face
    // nor frame.
    CUTKOffice2007Image* image = GetImage(L"TOOLBARBUTTONSCOMBODROPDOWN");
    if (image == nullptr) {
        return;
    }
    const CRect button(field.right - dropDownWidth, field.top, field.right, field.bottom);
    const BOOL enabled = pComboBox->GetControlEnabled() != 0;
    const int selected = pComboBox->GetControlSelected();
    const BOOL dropped = pComboBox->IsControlPopupOpen();
    int state = 0;
    if (!enabled) {
        FillColor(pDC, field, COLOR_BTNFACE);
        state = 4;
    } else if (dropped) {
        FillColor(pDC, field, COLOR_WINDOW);
        state = 3;
    } else if (selected) {
        FillColor(pDC, field, COLOR_WINDOW);
        // State 1 is kept for an editable field that has no focus and a selection value of exactly
        // 1. Every other selected field shows state 2.
        const BOOL plain = !pComboBox->IsFieldEditable() || pComboBox->IsFieldFocused();
        state = plain ? 2 : (selected == 1 ? 1 : 2);
    } else {
        // On a popup bar, or when the colour is missing, an idle field is not filled and the bar's
        // own background shows through.
        if (!IsOnPopupBar(pComboBox) && m_clrControlEditNormal != kNoColor) {
            pDC->FillSolidRect(field, m_clrControlEditNormal);
        }
        state = 0;
    }
    // The frame follows the fills, which would cover it. The button comes after both and lies over
    // the frame's right end, since it takes the field's full height.
    if (HasColor(kEditBorder)) {
        Draw3dRect(pDC, field, kEditBorder, kEditBorder);
    }
    const CRect src = image->GetSource(state, 5);
    if (!button.IsRectEmpty() && !src.IsRectEmpty()) {
        image->DrawImageFlags(pDC, button, src, CRect(2, 2, 2, 2), kNoColor, 0);
    }
    DrawControlPopupGlyph(pDC, pComboBox, button.CenterPoint(), selected, dropped, enabled,
                          FALSE);
    // The combo box draws its text after this, left of the button.
    if (IsInFrameCaption(pComboBox, pComboBox->GetControlRect())) {
        SetRectAlphaOpaque(pDC, pComboBox->GetControlRect());
    }
}

CSize CUTKRibbonTheme::DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pEdit == nullptr) {
        return CUTKOffice2007Theme::DrawControlEdit(pDC, pEdit, bDraw);
    }
    const BOOL enabled = pEdit->GetControlEnabled() != 0;
    const int selected = pEdit->GetControlSelected();
    const BOOL onPopup = IsOnPopupBar(pEdit);
    const int text = onPopup ? (enabled ? (selected ? 45 : 44) : 35) : (enabled ? 46 : 60);
    // Set before the call below, so that the label's drawing starts with this colour in the DC.
    pDC->SetTextColor(GetColor(text));
    // The label (and icon) as every theme draws it.
    const CSize size = CUTKPaintManager::DrawControlEdit(pDC, pEdit, TRUE);

    const CRect rc = pEdit->GetControlRect();
    // The label takes its width from the left: a control from 0 to 120 with a label of 40 has its
    // field at 40 to 120. A label that fills the control leaves no field, and drawing stops there.
    const CRect field(rc.left + pEdit->GetFieldLabelWidth(), rc.top, rc.right, rc.bottom);
    if (field.Width() <= 0) {
        return size;
    }
    // A disabled field's face and frame start one pixel further right than the enabled ones. A
    // keyboard selection shows as frame colour 32 in place of the normal border.
    if (!enabled) {
        const CRect face(field.left + 1, field.top, field.right, field.bottom);
        FillColor(pDC, face, COLOR_BTNFACE);
        const int frame = IsKeyboardSelected(selected) ? 32 : kEditBorder;
        if (HasColor(frame)) {
            Draw3dRect(pDC, face, frame, frame);
        }
    } else {
        if (selected) {
            FillColor(pDC, field, COLOR_WINDOW);
        } else if (!onPopup && m_clrControlEditNormal != kNoColor) {
            pDC->FillSolidRect(field, m_clrControlEditNormal);
        }
        if (HasColor(kEditBorder)) {
            Draw3dRect(pDC, field, kEditBorder, kEditBorder);
        }
    }
    pEdit->DrawFieldIcon(pDC,
                         CRect(field.left + 3, field.top + 1, field.right - 3, field.bottom - 1));
    if (pEdit->HasFieldSpinButtons() && !DrawSpinButtons(pDC, pEdit, field)) {
        return size;
    }
    // This comes last because it has to cover everything painted above, label included.
    if (IsInFrameCaption(pEdit, rc)) {
        SetRectAlphaOpaque(pDC, rc);
    }
    return size;
}

BOOL CUTKRibbonTheme::DrawSpinButtons(CDC* pDC, IPaintedControl* pEdit, CRect field)
{
    // The column lies inside the one-pixel frame. A field 120 by 22 gives 102 to 119 across and 1
    // to 21 down, so the middle is 11 and each half is 10 high, which selects the small glyphs;
    // the larger ones need halves of at least 13 by 13.
    const CRect column(field.right - 1 - kSpinWidth, field.top + 1, field.right - 1,
                       field.bottom - 1);
    // Having no room for the buttons counts as success, so the caller goes on with the rest of the
    // edit.
    if (column.IsRectEmpty()) {
        return TRUE;
    }
    const int middle = (column.top + column.bottom) / 2;
    const CRect upper(column.left, column.top, column.right, middle);
    const CRect lower(column.left, middle, column.right, column.bottom);
    CUTKOffice2007Image* buttons = GetImage(L"TOOLBARBUTTONSPINARROWSVERTICAL");
    CUTKOffice2007Image* arrows =
        GetImage(upper.Width() < 13 || upper.Height() < 13 ? L"TOOLBARBUTTONSPINARROWGLYPHS"
                                                           : L"CONTROLGALLERYSCROLLARROWGLYPHS");
    if (buttons == nullptr || arrows == nullptr) {
        return FALSE;
    }
    const BOOL enabled = pEdit->GetControlEnabled() != 0;
    const int selected = pEdit->GetControlSelected();
    const int pressed = pEdit->GetControlPressed();
    const CRect none(0, 0, 0, 0);
    struct Half {
        CRect rc;
        int hot;
    };
    // The second value is the selection and press number that belongs to the half. Both state
    // functions use it to find the half's place in their strips.
    for (const Half& half : {Half{upper, 4}, Half{lower, 5}}) {
        const CRect face = buttons->GetSource(SpinHalfState(enabled, selected, pressed, half.hot),
                                              10);
        if (!face.IsRectEmpty() && !half.rc.IsRectEmpty()) {
            buttons->DrawImageFlags(pDC, half.rc, face, none, kMagenta, 0);
        }
        const CRect cell =
            arrows->GetSource(SpinArrowCell(enabled, selected, pressed, half.hot), 16);
        if (cell.IsRectEmpty()) {
            continue;
        }
        const CPoint at(half.rc.left + (half.rc.Width() - cell.Width()) / 2,
                        half.rc.top + (half.rc.Height() - cell.Height()) / 2);
        arrows->DrawImageFlags(pDC, CRect(at, cell.Size()), cell, none, kMagenta, 0);
    }
    return TRUE;
}
