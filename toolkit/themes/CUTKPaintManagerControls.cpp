// CUTKPaintManager: what the base answers about controls and bars (fonts, text orientation,
// text colours, entry faces, split-button parts, popup image cells, borders, the floating
// caption, MDI buttons, keyboard tips) and the expanded-items animation that walks a popup's
// controls.
#include "toolkit/themes/CUTKPaintManager.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/themes/PopupExpandPlan.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSpecialMDIFontSize = 80;  // tenths of a point at 96 pixels per inch

// Reads the bar type through the control's bar. A control without a bar counts as sitting on a
// normal bar, so callers need no null check on the bar, but the control itself must not be null.
int BarType(const IPaintedControl* control)
{
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr ? bar->GetBarType() : CUTKPaintManager::kBarTypeNormal;
}

// Companion to BarType with the same precondition: a control without a bar is treated as if docked
// at the top.
int BarPosition(const IPaintedControl* control)
{
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr ? bar->GetBarPosition() : CUTKPaintManager::kBarTop;
}

// The caption's enabled state: split-button popups use 4 for a disabled drop-down part and 5
// for a disabled button part; with the arrow below the caption (style 4) the caption belongs
// to the drop-down part.
BOOL IsCaptionEnabled(const IPaintedControl* control)
{
    const BOOL enabled = control->GetControlEnabled();
    if (enabled == 0) {
        return FALSE;
    }
    if (control->GetControlType() == CUTKPaintManager::kControlSplitButtonPopup) {
        // The enabled value is more than a flag here. With style 4, a value of 4 greys the caption
        // while 5 leaves it enabled; with another style it is the other way round. For other
        // control types, a nonzero value means enabled.
        const int disabledValue =
            control->GetControlStyle() == CUTKPaintManager::kButtonIconAndCaptionBelow ? 4 : 5;
        if (enabled == disabledValue) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

// A null control counts as enabled and gets the window colour. Any nonzero state does too,
// including the split-button values 4 and 5, because IsCaptionEnabled is not consulted here.
COLORREF CUTKPaintManager::GetControlEditBackColor(IPaintedControl* pControl)
{
    const BOOL enabled = pControl == nullptr || pControl->GetControlEnabled();
    return GetColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

void CUTKPaintManager::DrawControlEntry(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    // A control of a joined ribbon group gets the ribbon painter's face; the painter exists
    // only once a ribbon asked for it.
    if (m_pRibbonPainter != nullptr && m_pRibbonPainter->DrawGroupedButtonFace(pDC, pButton)) {
        return;
    }
    // The enabled state is handed on as the control reports it, not reduced to TRUE or FALSE, so
    // DrawRectangle can receive 4 or 5 for split-button popups. GetControlTextColor differs: it
    // passes the reduced caption state.
    DrawRectangle(pDC, pButton->GetControlRect(), pButton->GetControlSelected(),
                  pButton->GetControlPressed(), pButton->GetControlEnabled(),
                  pButton->GetControlChecked(), pButton->IsControlPopupOpen(), BarType(pButton),
                  BarPosition(pButton));
}

COLORREF CUTKPaintManager::GetControlTextColor(IPaintedControl* pButton)
{
    if (pButton == nullptr) {
        return GetColor(COLOR_BTNTEXT);
    }
    const BOOL enabled = IsCaptionEnabled(pButton);
    const int type = pButton->GetControlType();
    const int barType = BarType(pButton);
    // Outside popups, check boxes and radio buttons keep one text colour whether hovered, pressed
    // or checked; only the enabled state and the bar can change it. In a popup they follow the
    // general path below.
    if ((type == kControlCheckBox || type == kControlRadioButton) && barType != kBarTypePopup) {
        return GetRectangleTextColor(FALSE, FALSE, enabled, FALSE, FALSE, barType,
                                     BarPosition(pButton));
    }
    return GetRectangleTextColor(pButton->GetControlSelected(), pButton->GetControlPressed(),
                                 enabled, pButton->GetControlChecked(),
                                 pButton->IsControlPopupOpen(), barType, BarPosition(pButton));
}

// Measures the caption strip of a floating bar and, when bDraw is set, paints it too. Bars in any
// other position get a zero size. Both modes run the same calculation, so the measured size
// matches the painted strip.
CSize CUTKPaintManager::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetBarPosition() != kBarFloating) {
        return CSize(0, 0);
    }
    const CRect client = pBar->GetBarClientRect();
    HGDIOBJ font = m_fontSmCaption.m_hObject != nullptr ? m_fontSmCaption.m_hObject
                                                        : ::GetStockObject(DEFAULT_GUI_FONT);
    // The font has to be selected even when only measuring, since the strip's height depends on
    // it. The guard deselects it on return.
    CSelectGuard selectFont(*pDC, font);
    // One space is enough, because the height of a text extent comes from the font and not from
    // the characters.
    const int textHeight = pDC->GetTextExtent(CString(L" ")).cy;
    // The strip starts 3 pixels down and is at least 15 high: a text height of 13 gives a bottom
    // of 18 and a height of 15, while 20 gives 23 and 20. The returned size leaves out the 3 pixel
    // offset.
    CRect caption(3, 3, client.Width() - 3, std::max(textHeight + 3, 18));
    if (bDraw) {
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldText = pDC->SetTextColor(m_clrFloatingCaptionText.GetColor());
        pDC->FillSolidRect(caption, m_clrFloatingCaption.GetColor());
        // Room is left at the right for the hide and customise buttons.
        CRect text(5, 3, caption.right - 2 * caption.Height(), caption.bottom);
        UTKScriptText::Draw(pDC, pBar->GetBarTitle(), text,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(oldText);
        pDC->SetBkMode(oldMode);
    }
    return CSize(caption.Width(), caption.Height());
}

void CUTKPaintManager::FillDockBar(CDC* pDC, IPaintedDockBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    pDC->FillSolidRect(pBar->GetDockClientRect(), GetColor(COLOR_BTNFACE));
}

// The four values are thicknesses, one for each side, not corners; taken as a rectangle, the
// result would be empty.
CRect CUTKPaintManager::GetCommandBarBorders(IPaintedBar* /*pBar*/)
{
    return CRect(2, 2, 2, 2);
}

// Cuts the drop-down part off the control's rectangle and returns what remains for the command.
// The side that is cut depends on the bar type first, then on the style, then on the text
// orientation.
CRect CUTKPaintManager::GetSplitButtonCommandRect(IPaintedControl* pButton)
{
    if (pButton == nullptr) {
        return CRect(0, 0, 0, 0);
    }
    CRect rc = pButton->GetControlRect();
    if (BarType(pButton) == kBarTypePopup) {
        rc.right -= m_nSplitButtonPopupWidth;
    } else if (pButton->GetControlStyle() == kButtonIconAndCaptionBelow) {
        // With the arrow below the caption, the drop-down part is at the bottom for horizontal
        // text. Vertical text turns the layout, so the same extent comes off the left side
        // instead.
        if (GetControlTextOrientation(pButton) == kTextVertical) {
            rc.left += GetSplitDropDownHeight();
        } else {
            rc.bottom -= GetSplitDropDownHeight();
        }
    } else {
        // The extra pixel applies only to this layout: a control from 0 to 40 with a drop-down
        // width of 11 keeps 0 to 28 for the command.
        rc.right -= m_nSplitButtonDropDownWidth + 1;
    }
    return rc;
}

// Picks one of four fonts by orientation and default state. The pointer refers to a member of this
// manager, so the caller must not delete it. A null control gets the regular font.
CFont* CUTKPaintManager::GetControlFont(IPaintedControl* pControl)
{
    const BOOL defaultItem = pControl != nullptr && pControl->IsControlDefaultItem();
    if (GetControlTextOrientation(pControl) == kTextVertical) {
        return defaultItem ? &m_fontVertBold : &m_fontVert;
    }
    return defaultItem ? &m_fontBold : &m_fontRegular;
}

CFont* CUTKPaintManager::GetCommandBarFont(IPaintedBar* pBar)
{
    if (pBar == nullptr) {
        return &m_fontRegular;
    }
    const int orientation = pBar->GetBarTextOrientation();
    // Zero means the bar sets no orientation of its own, and its position decides. This must stay
    // in step with GetControlTextOrientation, or bar and control text would turn differently.
    if (orientation != 0) {
        return orientation == kTextVertical ? &m_fontVert : &m_fontRegular;
    }
    const int position = pBar->GetBarPosition();
    return position == kBarLeft || position == kBarRight ? &m_fontVert : &m_fontRegular;
}

int CUTKPaintManager::GetControlTextOrientation(IPaintedControl* pControl)
{
    // A control not (yet) on a bar has nothing to turn its text: horizontal.
    IPaintedBar* bar = pControl != nullptr ? pControl->GetControlBar() : nullptr;
    if (bar == nullptr) {
        return kTextHorizontal;
    }
    const int orientation = bar->GetBarTextOrientation();
    // An explicit orientation on the bar wins over its position, so a bar docked left can still
    // have horizontal text.
    if (orientation != 0) {
        return orientation;
    }
    const int position = bar->GetBarPosition();
    return position == kBarLeft || position == kBarRight ? kTextVertical : kTextHorizontal;
}

void CUTKPaintManager::DrawControlMDIButton(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    // A DC without a resolution (some memory and metafile DCs) counts as 96 pixels per inch.
    int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    if (dpi <= 0) {
        dpi = 96;
    }
    CFont marlett;
    // CreatePointFont scales by the DC's resolution, and the 96/dpi factor cancels that, keeping
    // the glyph at about 11 pixels. At 192 pixels per inch the size passed is 40 rather than 80.
    marlett.CreatePointFont(MulDiv(kSpecialMDIFontSize, 96, dpi), L"Marlett", pDC);
    DrawControlEntry(pDC, pButton);
    // Declared after the font so that it is destroyed first: the font has to leave the DC before
    // its own destructor deletes it.
    CSelectGuard selectFont(*pDC, marlett.m_hObject);
    const COLORREF oldText =
        pDC->SetTextColor(GetColor(static_cast<int>(GetControlTextColor(pButton))));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rc = pButton->GetControlRect();
    UTKScriptText::Draw(pDC, pButton->GetControlParameter(), rc,
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

// Plays the popup's expansion by stretching horizontal bands of the finished image, as planned by
// PlanPopupExpandStep, onto the destination. Blocks the calling thread meanwhile. Returns the
// number of steps played, or 0 when there was nothing to play with.
int CUTKPaintManager::AnimateExpandedItems(IPaintedBar* pPopupBar, CDC* pDestDC, CDC* pSrcDC,
                                           BOOL bExpandDown)
{
    const int steps = m_nAnimationSteps;
    if (steps <= 0 || pPopupBar == nullptr || pDestDC == nullptr || pSrcDC == nullptr) {
        return 0;
    }
    const CRect client = pPopupBar->GetBarClientRect();
    std::vector<PopupExpandRow> rows;
    const int count = pPopupBar->GetBarControlCount();
    for (int i = 0; i < count; ++i) {
        IPaintedControl* control = pPopupBar->GetBarControl(i);
        // Invisible controls must not become rows, since they take no part in the planned layout.
        if (control == nullptr || !control->IsControlVisible()) {
            continue;
        }
        const CRect rc = control->GetControlRect();
        rows.push_back({rc.top, rc.bottom, control->IsControlHiddenUntilExpand() != FALSE});
    }
    // The early return on steps <= 0 keeps this division valid. A time of 200 over 6 steps gives
    // 33 ms each, the remainder being dropped; a negative time counts as 0. Drawing time is not
    // subtracted, so the whole run takes longer than the configured time.
    const DWORD stepTime =
        static_cast<DWORD>(std::max(m_nAnimationTime, 0)) / static_cast<DWORD>(steps);
    // COLORONCOLOR drops surplus lines when a band is squeezed, instead of combining their pixels
    // as the default mode does, which would garble coloured images.
    const int oldMode = pDestDC->SetStretchBltMode(COLORONCOLOR);
    for (int i = 1; i <= steps; ++i) {
        for (const PopupExpandBlit& blit :
             PlanPopupExpandStep(rows, client.Height(), i, steps, bExpandDown != FALSE)) {
            // Bands with no height yet are skipped. Only heights are stretched; the full client
            // width is copied one to one.
            if (blit.destHeight > 0) {
                pDestDC->StretchBlt(0, blit.destTop, client.Width(), blit.destHeight, pSrcDC, 0,
                                    blit.srcTop, client.Width(), blit.srcHeight, SRCCOPY);
            }
        }
        ::Sleep(stepTime);
    }
    pDestDC->SetStretchBltMode(oldMode);
    return steps;
}

// The width is one image cell plus a pixel, or two cells plus a pixel with a double icon column: a
// cell of 20 gives 21 or 41. Bars that are not popups get 0.
int CUTKPaintManager::GetPopupBarGripperWidth(IPaintedBar* pBar)
{
    if (pBar == nullptr || pBar->GetBarType() != kBarTypePopup) {
        return 0;
    }
    const int cell = GetPopupBarImageSize(pBar).cx;
    return 1 + (pBar->IsBarDoubleIconColumn() ? 2 * cell : cell);
}

void CUTKPaintManager::DrawKeyboardTip(CDC* pDC, IPaintedKeyboardTip* pWnd, BOOL bSetRegion)
{
    // A call with bSetRegion set leaves the window's shape alone and paints nothing.
    if (bSetRegion || pDC == nullptr || pWnd == nullptr) {
        return;
    }
    const CRect client = pWnd->GetTipClientRect();
    CSelectGuard selectFont(*pDC, m_fontStatus.m_hObject);
    pDC->FillSolidRect(client, GetColor(COLOR_INFOBK));
    pDC->Draw3dRect(client, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText =
        pDC->SetTextColor(GetColor(pWnd->IsTipWindowEnabled() ? COLOR_INFOTEXT : COLOR_GRAYTEXT));
    CRect rcText = client;
    UTKScriptText::Draw(pDC, pWnd->GetTipWindowText(), rcText,
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

// Only menu bars use their own flag; a null bar and every other type, popups included, follow the
// toolbar flag.
BOOL CUTKPaintManager::IsFlatToolBar(IPaintedBar* pBar)
{
    if (pBar != nullptr && pBar->GetBarType() == kBarTypeMenuBar) {
        return m_bFlatMenuBar;
    }
    return m_bFlatToolBar;
}

CSize CUTKPaintManager::GetPopupBarImageSize(IPaintedBar* pBar)
{
    const CSize icon = pBar != nullptr ? pBar->GetBarIconSize() : CSize(16, 16);
    // The cell grows with the larger of icon and text. A 16 by 16 icon with a text height of 13
    // gives 20 by 22; a text height of 24 gives 28 by 24.
    return CSize(std::max<int>(icon.cx + 4, m_nTextHeight + 4),
                 std::max<int>(icon.cy + 6, m_nTextHeight));
}

CSize CUTKPaintManager::GetControlIconSize(IPaintedControl* pControl)
{
    if (pControl == nullptr) {
        return GetAutoIconSize(FALSE);
    }
    IPaintedBar* bar = pControl->GetControlBar();
    // The bar's large icons apply only with the caption below and outside popups; a control
    // without a bar falls back to its own icon size.
    if (pControl->GetControlStyle() == kButtonIconAndCaptionBelow && bar != nullptr &&
        bar->GetBarType() != kBarTypePopup) {
        return bar->GetBarLargeIconSize();
    }
    return pControl->GetControlOwnIconSize();
}

CSize CUTKPaintManager::ApplyControlFixedSize(IPaintedControl* pControl, int cx, int cy,
                                              BOOL bVertical)
{
    if (pControl == nullptr) {
        return CSize(cx, cy);
    }
    const int width = pControl->GetControlFixedWidth();
    const int height = pControl->GetControlFixedHeight();
    // Fixed sizes are given for the horizontal layout, so on a vertical bar they swap axes: a
    // fixed width of 100 turns 22 by 60 into 22 by 100. Zero or a negative value leaves that
    // measure as it was.
    if (bVertical) {
        if (width > 0) {
            cy = width;
        }
        if (height > 0) {
            cx = height;
        }
    } else {
        if (width > 0) {
            cx = width;
        }
        if (height > 0) {
            cy = height;
        }
    }
    return CSize(cx, cy);
}
