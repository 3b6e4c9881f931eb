// The combo box's drawing: the field (background, text area, drop-down button and frame)
// through the theme's field painters, the text of a combo without an edit window, and the items
// of its list.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/controls/ControlTextEntry.h"
#include "toolkit/themes/CUTKDefaultTheme.h"
#include "toolkit/themes/CUTKOfficeTheme.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

namespace {

// Paints the combo's field and the rows of its drop-down list. The base class draws first, then
// the field is laid out to the right of the label and painted either by an Office theme or step by
// step from background to frame. Both ways use the same text routine, which leaves the text to the
// edit window when there is one. List rows are drawn separately, from the owner-draw data of the
// list and the texts and icon ids of the popup. Colours and fonts come from the paint and colour
// managers.
constexpr int kColorWindow = 5;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

} // namespace

void CUTKControlComboBox::Draw(CDC* pDC)
{
    // The theme draws the label and icon; the field follows here with the theme's painters.
    CUTKControlPopup::Draw(pDC);
    CUTKPaintManager* paint = GetPaintManager();
    if (pDC == nullptr || paint == nullptr) {
        return;
    }
    const BOOL enabled = GetEnabled();
    // The label takes the left part of the control. With left 100, right 260 and a label width of
    // 40, the field runs from 140 to 260; a label as wide as the control leaves no field and ends
    // the drawing.
    const CRect field(m_rcControl.left + m_labelWidth, m_rcControl.top, m_rcControl.right,
                      m_rcControl.bottom);
    if (field.Width() <= 0) {
        return;
    }
    // The return below keeps the generic fill, button and frame from being painted over the Office
    // theme's own field.
    if (auto* office = dynamic_cast<CUTKOfficeTheme*>(paint)) {
        // The Office themes fill and frame the field and its button themselves.
        office->DrawComboBoxField(pDC, this, field, m_dropDownButtonWidth);
        CUTKFontDC font(pDC, &paint->m_fontIconTitle);
        DrawComboText(pDC, CRect(field.left + 3, field.top + 1,
                                 field.right - m_dropDownButtonWidth, field.bottom - 1));
        return;
    }
    if (enabled) {
        // One pixel is left free on each side for the frame. A disabled combo gets no fill, so
        // what the base class drew stays visible.
        CRect inside = field;
        inside.DeflateRect(1, 1);
        pDC->FillSolidRect(inside, paint->GetColor(kColorWindow));
    }
    {
        CUTKFontDC font(pDC, &paint->m_fontIconTitle);
        // With a field from 140 to 260 and a button width of 14, the text area runs from 143 to
        // 246 and the button below from 246 to 260.
        const CRect text(field.left + 3, field.top + 1, field.right - m_dropDownButtonWidth,
                         field.bottom - 1);
        DrawComboText(pDC, text);
    }
    if (auto* theme = dynamic_cast<CUTKDefaultTheme*>(paint)) {
        const CRect button(field.right - m_dropDownButtonWidth, field.top, field.right,
                           field.bottom);
        theme->DrawComboBoxDropButton(pDC, button, enabled, m_selected != utkSelectedNone,
                                      m_popuped);
        // The frame comes last so that neither the text nor the button covers its edge.
        theme->DrawControlEditFrame(pDC, field, enabled, m_selected);
    }
}

void CUTKControlComboBox::DrawComboText(CDC* pDC, CRect rc)
{
    if (pDC == nullptr) {
        return;
    }
    const BOOL enabled = GetEnabled();
    const BOOL hasEdit = GetEditHwnd() != nullptr;
    CUTKColorManager* colors = GetColorManager();
    // The highlight stands in for a caret and is drawn only without an edit window. It goes down
    // before the icon and text, which would otherwise be covered.
    if (enabled && m_focused && !hasEdit) {
        pDC->FillSolidRect(CRect(rc.left - 1, rc.top + 1, rc.right - 1, rc.bottom - 1),
                           colors->GetColor(COLOR_HIGHLIGHT));
    }
    // The icon is drawn even beside an edit window; the text that follows starts after the width
    // it took.
    rc.left += ControlTextEntry::DrawEditIcon(*this, pDC, rc);
    if (hasEdit) {
        return;
    }
    const CString text = GetListText();
    const CString hint = GetEditHint();
    COLORREF color = 0;
    CString shown;
    // Real text wins over the hint, and being disabled wins over focus in the choice of colour.
    // The hint shows only while the combo is enabled and unfocused; otherwise an empty combo draws
    // no text.
    if (!text.IsEmpty()) {
        shown = text;
        color = colors->GetColor(!enabled ? COLOR_GRAYTEXT
                                 : m_focused ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_WINDOWTEXT);
    } else if (!hint.IsEmpty() && enabled && !m_focused) {
        shown = hint;
        color = colors->GetColor(COLOR_GRAYTEXT);
    } else {
        return;
    }
    const COLORREF oldColor = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    UTKScriptText::Draw(pDC, shown, rc, kTextFormat);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

void CUTKControlComboBox::DrawListItem(LPDRAWITEMSTRUCT drawItem)
{
    CUTKPaintManager* paint = GetPaintManager();
    IUTKComboPopup* popup = GetComboPopupSite();
    if (drawItem == nullptr || paint == nullptr || popup == nullptr) {
        return;
    }
    CDC* pDC = CDC::FromHandle(drawItem->hDC);
    CRect rc(drawItem->rcItem);
    // An empty list draws its focus item with id -1: nothing to draw but the background.
    const int count = GetCount();
    const int item = static_cast<int>(drawItem->itemID);
    // The item count is checked only for a list popup, since for another kind, such as a gallery,
    // GetListPopup gives null and the count does not describe its items.
    const BOOL valid = drawItem->itemID != static_cast<UINT>(-1) && item >= 0 &&
                       (GetListPopup() == nullptr || item < count);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    if (selected && valid) {
        paint->DrawRectangle(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, utkBarTypePopup,
                             utkBarPopup);
    } else {
        pDC->FillSolidRect(rc, paint->GetColor(kColorWindow));
    }
    if (!valid) {
        return;
    }
    CString text;
    popup->GetText(item, text);
    // -1 means rows without icons. Otherwise the row index is added to the base id: base 500 and
    // row 3 give image 503.
    if (popup->GetListIconId() != -1) {
        CUTKImageManager* images = GetCommandBarSite()->GetImageManager();
        CUTKImageManagerIcon* icon =
            images != nullptr
                ? images->GetImage(static_cast<UINT>(popup->GetListIconId() + item), 0)
                : nullptr;
        if (icon != nullptr) {
            const CSize extent = icon->GetExtent();
            // Centres the icon vertically: a row from 40 to 60 with a 16-pixel icon puts its top
            // at 50 - 8 = 42. With the row's left at 0, the icon covers 2 to 18 and the text
            // starts at 21.
            const CPoint pt(rc.left + 2, (rc.top + rc.bottom) / 2 - extent.cy / 2);
            icon->DrawImage(pDC, pt, selected ? icon->GetHotIcon() : icon->GetIcon(), extent);
            rc.left += extent.cx + 2;
        }
    }
    rc.left += 3;
    CUTKFontDC font(pDC, &paint->m_fontRegular);
    // The flags match those given to DrawRectangle above, so the text colour belongs to the
    // background just painted.
    const COLORREF oldColor = pDC->SetTextColor(paint->GetRectangleTextColor(
        selected, FALSE, TRUE, FALSE, FALSE, utkBarTypePopup, utkBarPopup));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    UTKScriptText::Draw(pDC, text, rc, kTextFormat);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

// Leaves the structure as the caller filled it; a derived class can override this to set its own
// row size.
void CUTKControlComboBox::MeasureListItem(LPMEASUREITEMSTRUCT)
{
}
