// Status-bar panes, switches, borders and the size gripper, and message-bar buttons, drawn
// from the records the bars fill. Button faces come from the theme's DrawRectangle, so a pane
// or switch looks like a toolbar button of the same theme.
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/themes/StatusBarRecords.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <climits>

#include <algorithm>

namespace {

// Paints status-bar panes and message-bar buttons into the caller's DC and keeps no state between
// calls. A pane is layered back to front: background, button face, icon, then markup or plain
// text, and the result of the face step decides which text colour the content starts from. Hot and
// pressed state comes from the pane and its bar, which may be absent. A switch row is measured by
// a call with a null DC, which stores the widths a later drawing call reads. Borders and the
// gripper use the visual style when the bar is themed, and plain lines otherwise.
constexpr int kSwitchWidth = 18;

}  // namespace

// Returns TRUE only when a face was painted, so the caller knows whether the text needs the face's
// colour. An idle, unchecked button paints nothing and keeps the background beneath it.
BOOL CUTKPaintManager::DrawStatusBarButtonFace(CDC* pDC, CRect rc, IPaintedStatusPane* pPane)
{
    if (pPane == nullptr) {
        return FALSE;
    }
    const IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    const BOOL hot = bar != nullptr && bar->GetHotPane() == pPane->GetPaneIndex();
    // The pane's own flag and the bar's pressed index are alternatives. Without a bar only the
    // pane's flag counts, and the pane cannot be hot.
    const BOOL pressed = pPane->IsPanePressed() ||
                         (bar != nullptr && bar->GetPressedPane() == pPane->GetPaneIndex());
    const BOOL checked = pPane->IsPaneChecked();
    if (!hot && !pressed && !checked) {
        return FALSE;
    }
    DrawRectangle(pDC, rc, hot, pressed, TRUE, checked, FALSE, kBarTypeNormal, kBarBottom);
    return TRUE;
}

void CUTKPaintManager::DrawStatusBarPane(CDC* pDC, CRect rc, IPaintedStatusPane* pPane)
{
    if (pDC == nullptr || pPane == nullptr) {
        return;
    }
    const COLORREF background = pPane->GetPaneBackground();
    // A background of -1 means the pane has none of its own, so what is already on the DC stays.
    if (background != static_cast<COLORREF>(-1)) {
        CRect rcFill = rc;
        if (pPane->HasPaneBorder()) {
            // Leaves the outermost pixel on each side to the border.
            rcFill.DeflateRect(1, 1);
        }
        pDC->FillSolidRect(rcFill, background);
    }
    BOOL face = FALSE;
    if (pPane->IsPaneButton()) {
        // Uses the full rectangle, so this must come before the margins shrink rc; the face then
        // reaches the pane's edges and only the content is inset.
        face = DrawStatusBarButtonFace(pDC, rc, pPane);
    }
    CFont paneFont;
    CUTKFontDC font(pDC, nullptr);
    if (HFONT hFont = pPane->GetPaneFont()) {
        // Attach only borrows the pane's font handle; the Detach at the end gives it up again.
        paneFont.Attach(hFont);
        font.SetFont(&paneFont);
    }
    const CRect margins = pPane->GetPaneMargins();
    rc.left += margins.left;
    rc.top += margins.top;
    rc.right -= margins.right;
    rc.bottom -= margins.bottom;

    const BOOL enabled = pPane->IsPaneEnabled();
    const IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    COLORREF text = m_clrStatusTextColor;
    if (face) {
        const BOOL hot = bar != nullptr && bar->GetHotPane() == pPane->GetPaneIndex();
        text = GetRectangleTextColor(hot, pPane->IsPanePressed(), TRUE, pPane->IsPaneChecked(),
                                     FALSE, kBarTypeNormal, kBarBottom);
    }
    // Colour precedence: the pane's own colour replaces the face or bar colour, but only while the
    // pane is enabled. The grey set next overrides everything for a disabled pane.
    if (enabled && pPane->GetPaneTextColor() != static_cast<COLORREF>(-1)) {
        text = pPane->GetPaneTextColor();
    }
    if (!enabled) {
        text = GetColor(COLOR_GRAYTEXT);
    }
    const COLORREF oldText = pDC->SetTextColor(text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);

    CUTKImageManagerIcon* icon = nullptr;
    if (const UINT iconId = pPane->GetPaneIconId()) {
        CUTKImageManager* images =
            bar != nullptr ? bar->GetPaneImageManager() : ::GetImageManager();
        icon = images->GetImage(iconId, 16);
    }
    // A disabled pane loses its text unless its bar asks for it; the icon is still drawn, in its
    // disabled form.
    const BOOL drawText = enabled || (bar != nullptr && bar->IsDisabledTextDrawn());
    const CSize iconSize = icon != nullptr ? icon->GetExtent() : CSize(0, 0);
    // Includes a gap of 2 pixels after the icon, so a 16-pixel icon takes 18. An icon wider than
    // the content area gets width 0, which also stops it being drawn below.
    const int iconWidth = icon != nullptr && iconSize.cx <= rc.Width() ? iconSize.cx + 2 : 0;
    // Markup content takes the pane's font and text colour as its defaults.
    CUTKMarkupUIElement* markup = drawText ? pPane->GetPaneMarkup() : nullptr;
    SIZE markupSize{0, 0};
    if (markup != nullptr) {
        // Reads back the font now selected in the DC, so it has to follow the font selection and
        // the choice of text colour above.
        MarkupSetDefaultFont(MarkupGetElementContext(markup),
                             static_cast<HFONT>(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT)),
                             text);
        // The unbounded size makes the element report its natural extent, which the alignment
        // below needs.
        markupSize = MarkupMeasureElement(markup, INT_MAX, INT_MAX);
    }
    const CString paneText = pPane->GetPaneText();
    // Markup takes precedence over plain text, and hidden or empty text takes no width, so an icon
    // alone is aligned by its own width.
    const int textWidth = markup != nullptr                 ? markupSize.cx
                          : drawText && !paneText.IsEmpty() ? pDC->GetTextExtent(paneText).cx
                                                            : 0;
    const int total = iconWidth + textWidth;
    int x = rc.left;
    // Content that is too wide stays at the left edge, so its beginning remains visible.
    // Otherwise, with left 10, width 100 and a total of 40, alignment 1 gives x = 40 and alignment
    // 2 gives x = 70.
    if (total <= rc.Width()) {
        const int alignment = pPane->GetPaneAlignment();
        if (alignment == 1) {
            x = rc.left + (rc.Width() - total) / 2;
        } else if (alignment == 2) {
            x = rc.right - total;
        }
    }
    if (iconWidth > 0) {
        const CPoint pt(x, (rc.top + rc.bottom - iconSize.cy) / 2);
        if (enabled) {
            icon->Draw(pDC, pt);
        } else {
            icon->DrawImage(pDC, pt, icon->GetDisabledIcon(), iconSize);
        }
        x += iconWidth;
    }
    if (markup != nullptr) {
        const int top = rc.top + (rc.Height() - markupSize.cy) / 2;
        // The target keeps the measured height but ends at the pane's content edge, even when the
        // markup measured wider.
        const RECT target{x, top, rc.right, top + markupSize.cy};
        MarkupRenderElement(markup, pDC->GetSafeHdc(), &target);
    } else if (drawText && !paneText.IsEmpty()) {
        CRect rcText(x, rc.top, rc.right, rc.bottom);
        UTKScriptText::Draw(pDC, paneText, rcText,
                            DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    if (paneFont.m_hObject != nullptr) {
        // The font is released from the DC before the handle is detached. Without the Detach, the
        // CFont destructor would delete a font that belongs to the pane.
        font.SetFont(nullptr);
        paneFont.Detach();
    }
}

// Returns the width of the whole row in both modes. A null DC only measures: three switches are
// each given 18 and the result is 54.
int CUTKPaintManager::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, IPaintedStatusPane* pPane)
{
    if (pPane == nullptr) {
        return 0;
    }
    const int count = pPane->GetSwitchCount();
    if (pDC == nullptr) {
        for (int i = 0; i < count; ++i) {
            pPane->SetSwitchWidth(i, kSwitchWidth);
        }
        return kSwitchWidth * count;
    }
    const IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    CUTKImageManager* images = bar != nullptr ? bar->GetPaneImageManager() : ::GetImageManager();
    const BOOL paneEnabled = pPane->IsPaneEnabled();
    int x = rc.left;
    for (int i = 0; i < count; ++i) {
        const PaintedSwitch item = pPane->GetSwitch(i);
        // A switch that was not measured, or has no positive width, falls back to the default.
        const int width = item.width > 0 ? item.width : kSwitchWidth;
        const CRect rcSwitch(x, rc.top, x + width, rc.bottom);
        // The face follows the enabled state of the pane alone; a switch's own enabled flag
        // affects only its icon below.
        DrawRectangle(pDC, rcSwitch, item.hot, item.pressed, paneEnabled, item.checked, FALSE,
                      kBarTypeNormal, kBarTop);
        if (CUTKImageManagerIcon* icon = images->GetImage(item.id, 16)) {
            const CSize size = icon->GetExtent();
            const CPoint pt((rcSwitch.left + rcSwitch.right - size.cx) / 2,
                            (rcSwitch.top + rcSwitch.bottom - size.cy) / 2);
            // Disabled is tested before checked, so a checked switch that is disabled shows the
            // disabled icon.
            if (!paneEnabled || !item.enabled) {
                icon->DrawImage(pDC, pt, icon->GetDisabledIcon(), size);
            } else if (item.checked) {
                icon->DrawImage(pDC, pt, icon->GetCheckedIcon(), size);
            } else {
                icon->Draw(pDC, pt);
            }
        }
        // Advances even when no icon was found, so the switches after it keep their positions.
        // Nothing here stops the row at rc.right.
        x += width;
    }
    return x - rc.left;
}

// The themed path looks only at bGripperPane and ignores the pane, so a null pane is accepted in
// both paths.
void CUTKPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                               BOOL bGripperPane)
{
    if (m_bThemedStatusBar && m_themeStatusBar.IsAppThemed()) {
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), bGripperPane ? 2 : 1, 0, &rc,
                                             nullptr);
        return;
    }
    // Without a theme, button panes get no sunken edge; a missing pane is treated as an ordinary
    // one.
    if (pPane == nullptr || !pPane->IsPaneButton()) {
        Draw3dRect(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
}

void CUTKPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (m_bThemedStatusBar && m_themeStatusBar.IsAppThemed()) {
        CRect rc = rcClient;
        // The themed gripper takes the rightmost 18 pixels over the full height of the rectangle.
        rc.left = rc.right - 18;
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), 3, 0, &rc, nullptr);
        return;
    }
    // The lines are placed from the rectangle's size, so the gripper sits in its corner when
    // the rectangle starts at the client origin.
    const int w = rcClient.Width();
    const int h = rcClient.Height();
    const int x0 = rcClient.left;
    const int y0 = rcClient.top;
    // Each offset draws one diagonal ridge of two shadow lines and a highlight. In a 100 by 20
    // rectangle at the origin, offset 0 starts with a line from (97, 18) to (99, 16), and offset 8
    // with one from (89, 18) to (99, 8).
    for (int o : {0, 4, 8}) {
        DrawLine(pDC, x0 + w - o - 3, y0 + h - 2, x0 + w - 1, y0 + h - o - 4, COLOR_BTNSHADOW);
        DrawLine(pDC, x0 + w - o - 4, y0 + h - 2, x0 + w - 1, y0 + h - o - 5, COLOR_BTNSHADOW);
        DrawLine(pDC, x0 + w - o - 5, y0 + h - 2, x0 + w - 1, y0 + h - o - 6, COLOR_BTNHIGHLIGHT);
    }
}

void CUTKPaintManager::DrawMessageBarButton(CDC* pDC, CUTKMessageBarButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const CRect rc = pButton->m_rcButton;
    // A button its bar had no room for.
    if (rc.IsRectEmpty()) {
        return;
    }
    const BOOL close = pButton->m_nID == SC_CLOSE;
    // Pressed is tested before hot, so a button that is both gets the pressed face, with the hot
    // flag passed along.
    if (pButton->m_bPressed) {
        pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        DrawRectangle(pDC, rc, pButton->m_bHot, TRUE, TRUE, FALSE, FALSE, kBarTypeNormal, kBarTop);
    } else if (pButton->m_bHot) {
        pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        DrawRectangle(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kBarTypeNormal, kBarTop);
    } else if (!close) {
        // An idle button gets a flat frame, while an idle close button gets no face at all and
        // shows only its cross.
        pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        DrawFilledRect(pDC, rc, COLOR_BTNSHADOW, -1);
    }
    if (close) {
        // Each stroke of the cross is drawn twice, one pixel apart horizontally, to thicken it.
        // Line creates no pen, so the cross takes whichever pen is selected in the DC. LineTo
        // omits its end point: with the centre at (8, 8) the strokes cover x from 4 to 11 and y
        // from 5 to 11.
        const int cx = (rc.left + rc.right) / 2;
        const int cy = (rc.top + rc.bottom) / 2;
        Line(pDC, cx - 4, cy - 3, cx + 3, cy + 4);
        Line(pDC, cx - 3, cy - 3, cx + 4, cy + 4);
        Line(pDC, cx - 4, cy + 3, cx + 3, cy - 4);
        Line(pDC, cx - 3, cy + 3, cx + 4, cy - 4);
    }
}
