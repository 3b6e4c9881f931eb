// The Office theme's check box and radio marks drawn flat (visual styles when themed check
// boxes are on) and its icons by state: hot icons raised over their shadow, faded normal
// icons, disabled images or one-colour silhouettes.
#include "toolkit/themes/CUTKOfficeTheme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKImageManagerIcon.h"

namespace {

// Draws check box and radio marks of 13 by 13 pixels and chooses which image of an icon to show
// for a control's state. Both mark methods first give way to the base class when themed check
// boxes are on and the button theme is active, then answer the size alone if nothing is to be
// drawn, and finally paint the body before the tick or dot. DrawImage sorts the state by priority
// and leaves the disabled and hot looks to two local helpers, because more than one state ends in
// each.
constexpr int kMarkSize = 13;

}  // namespace

CSize CUTKOfficeTheme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                        BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (m_bThemedCheckBox && m_themeButton.IsAppThemed()) {
        return CUTKPaintManager::DrawCheckBoxMark(pDC, rc, bDraw, bSelected, bPressed, bChecked,
                                                  bEnabled);
    }
    if (!bDraw || pDC == nullptr) {
        return CSize(kMarkSize, kMarkSize);
    }
    // A disabled box gets a frame but no fill, so the background shows through.
    if (!bEnabled) {
        FrameColor(pDC, rc, 35);
    } else if (bSelected) {
        FillFramed(pDC, rc, 32, bPressed ? 33 : 31);
    } else if (bPressed) {
        FillFramed(pDC, rc, 32, 31);
    } else {
        FillFramed(pDC, rc, 52, COLOR_WINDOW);
    }
    // A checked value of 2 shares the colour of the disabled tick, which sets it apart from a full
    // check.
    const int tick = !bEnabled || bChecked == 2 ? 35 : COLOR_BTNTEXT;
    if (bChecked && HasColor(tick)) {
        CPen pen;
        if (pen.CreatePen(PS_SOLID, 1, GetColor(tick))) {
            CSelectGuard select(pDC->GetSafeHdc(), pen.m_hObject);
            const int cx = rc.left + rc.Width() / 2;
            // For a right-to-left context the x offsets from the centre change sign, which mirrors
            // the tick.
            const int dir = CUTKDrawHelpers::IsContextRTL(pDC) ? -1 : 1;
            // Three copies of the same stroke, each a row lower, make the tick three pixels thick.
            // In a box from 0 to 13 the centre is 6 and t runs from 7 to 9; the first stroke goes
            // (3, 5), (5, 7), (10, 2).
            for (int t = (rc.top + rc.bottom) / 2 + 1; t <= (rc.top + rc.bottom) / 2 + 3; ++t) {
                const POINT points[3] = {
                    {cx - 3 * dir, t - 2}, {cx - 1 * dir, t}, {cx + 4 * dir, t - 5}};
                pDC->Polyline(points, 3);
            }
        }
    }
    return CSize(kMarkSize, kMarkSize);
}

CSize CUTKOfficeTheme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                           BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (m_bThemedCheckBox && m_themeButton.IsAppThemed()) {
        return CUTKPaintManager::DrawRadioButtonMark(pDC, rc, bDraw, bSelected, bPressed,
                                                     bChecked, bEnabled);
    }
    if (!bDraw || pDC == nullptr) {
        return CSize(kMarkSize, kMarkSize);
    }
    // These starting values are the disabled look; the enabled cases below replace both.
    int fill = 51;
    int border = 35;
    if (bEnabled && (bSelected || bPressed)) {
        // Only selected and pressed together give the strong fill, as in the check box; either one
        // alone gives 31.
        fill = bSelected && bPressed ? 33 : 31;
        border = 32;
    } else if (bEnabled) {
        fill = COLOR_WINDOW;
        border = 52;
    }
    // Ellipse fills and outlines in one call, so a missing colour for either drops the whole
    // shape, unlike FillFramed, which can still draw the other part.
    auto ellipse = [&](CRect area, int fillColor, int borderColor) {
        if (!HasColor(fillColor) || !HasColor(borderColor)) {
            return;
        }
        CPen pen;
        CBrush brush;
        if (!pen.CreatePen(PS_SOLID, 1, GetColor(borderColor)) ||
            !brush.CreateSolidBrush(GetColor(fillColor))) {
            return;
        }
        CSelectGuard selectPen(pDC->GetSafeHdc(), pen.m_hObject);
        CSelectGuard selectBrush(pDC->GetSafeHdc(), brush.m_hObject);
        pDC->Ellipse(area);
    };
    ellipse(rc, fill, border);
    if (bChecked) {
        const int dot = !bEnabled || bChecked == 2 ? 35 : COLOR_BTNTEXT;
        // A dot 5 wide with 4 pixels on each side adds up to 13, so it is centred only when rc has
        // the mark's size.
        ellipse(CRect(rc.left + 4, rc.top + 4, rc.left + 9, rc.top + 9), dot, dot);
    }
    return CSize(kMarkSize, kMarkSize);
}

void CUTKOfficeTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CUTKImageManagerIcon* pImage,
                                BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                BOOL bPopuped, BOOL /*bToolBarImage*/)
{
    if (pDC == nullptr || pImage == nullptr) {
        return;
    }
    // Also runs for enabled controls whose checked value is 2, which is why bEnabled is tested
    // again inside.
    auto drawDisabled = [&]() {
        // Builds the disabled image on first need from the bar face colours and leaves it with the
        // icon, so later calls skip this step for as long as the icon reports having one.
        if (m_iconsInfo.bOfficeStyleDisabledIcons && !pImage->HasDisabledIcon()) {
            pImage->CreateDisabledIcon(m_grcBarFace.clrLight.GetColor(),
                                       m_grcBarFace.clrDark.GetColor());
        }
        if (pImage->HasDisabledIcon() || (!bEnabled && m_iconsInfo.bUseDisabledIcons)) {
            pImage->DrawImage(pDC, pt, pImage->GetDisabledIcon(), sz);
        } else if (HasColor(40)) {
            // Reached when there is no disabled image and either the control is enabled or
            // disabled images are switched off: the normal icon is drawn in the single colour 40.
            pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, GetColor(40));
        }
    };
    auto drawHot = [&]() {
        if (m_iconsInfo.bIconsWithShadow && !pImage->GetShadowIcon().IsEmpty()) {
            // The shadow goes first and the icon over it, two pixels apart: for a point of (10,
            // 10) they land at (11, 11) and (9, 9).
            pImage->DrawImage(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetShadowIcon(), sz);
            pImage->DrawImage(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz);
        } else {
            pImage->DrawImage(pDC, pt, pImage->GetHotIcon(), sz);
        }
    };
    // The order sets the priority: disabled beats an open popup, which beats checked, which beats
    // selected. A checked value of 2 looks disabled only until it is pressed, then it takes the
    // checked icon.
    if (!bEnabled) {
        drawDisabled();
    } else if (bPopuped) {
        pImage->DrawImage(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetIcon(), sz);
    } else if (bChecked == 2 && !bPressed) {
        drawDisabled();
    } else if (bChecked) {
        pImage->DrawImage(pDC, pt, pImage->GetCheckedIcon(), sz);
    } else if (bSelected) {
        if (bPressed) {
            pImage->DrawImage(pDC, pt, pImage->GetPressedIcon(), sz);
        } else {
            drawHot();
        }
    } else if (bPressed == kPressedMouse) {
        drawHot();
    } else if (bPressed) {
        pImage->DrawImage(pDC, pt, pImage->GetPressedIcon(), sz);
    } else {
        pImage->DrawImage(pDC, pt, IsFadingIcons() ? pImage->GetFadedIcon() : pImage->GetIcon(),
                          sz);
    }
}
