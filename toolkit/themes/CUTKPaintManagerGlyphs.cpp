// CUTKPaintManager: the glyphs every theme shares (check boxes, radio buttons, check marks,
// drop-down and popup arrows, the smooth circle) and the small drawing routines the themes are
// written with. Every pen and brush made here is deselected and deleted before returning.
#include "toolkit/themes/CUTKPaintManager.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/UTKDrawFunctions.h"

#include <vssym32.h>

#include <cmath>
#include <vector>

namespace {

// Supplies the drawing primitives and the marks built on them. Colours arrive in two forms: some
// routines take a finished COLORREF, others a value that is first resolved through GetColor, and
// the marks resolve theirs before calling the primitives. Check boxes and radio buttons try the
// visual style first and fall back to the classic frame controls, each with its own mapping from
// flags to state. Arrows go through Triangle, and the radio dot goes through DrawSmoothCircle,
// which softens its rim with BlendPixel. Other routines work on raw 32-bit pixels.
constexpr int kMarkSize = 13;

// Pressed counts only together with selected; a pressed but unselected box keeps the normal look.
// Disabled overrides both.
int CheckBoxThemeState(BOOL selected, BOOL pressed, BOOL checked, BOOL enabled)
{
    int s = 0;
    if (!enabled) {
        s = 3;
    } else if (selected && pressed) {
        s = 2;
    } else if (selected) {
        s = 1;
    }
    // States come in groups of four, one group for each check value: 1 to 4 unchecked, 5 to 8
    // checked, 9 to 12 for the value 2. A selected, enabled, checked box gives 1 + 1 + 4 = 6.
    return 1 + s + (checked == 1 ? 4 : 0) + (checked == 2 ? 8 : 0);
}

// Flags for the classic fallback. Unlike the themed mapping, pressed applies here without
// selected.
UINT FrameControlState(BOOL pressed, BOOL checked, BOOL enabled)
{
    UINT state = 0;
    if (checked != 0) {
        state |= DFCS_CHECKED;
    }
    if (pressed) {
        state |= DFCS_PUSHED;
    }
    // The check value 2 is shown as a checked box in the inactive look, even when the control is
    // enabled.
    if (!enabled || checked == 2) {
        state |= DFCS_INACTIVE;
    }
    return state;
}

}  // namespace

// The end x1 is excluded: from 10 to 14 paints pixels 10 to 13. VerticalLine treats y1 the same
// way.
void CUTKPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr)
{
    if (pDC != nullptr) {
        pDC->FillSolidRect(x0, y, x1 - x0, 1, clr);
    }
}

void CUTKPaintManager::VerticalLine(CDC* pDC, int x, int y0, int y1, COLORREF clr)
{
    if (pDC != nullptr) {
        pDC->FillSolidRect(x, y0, 1, y1 - y0, clr);
    }
}

// Draws with the pen already selected in the DC and leaves out the end pixel, as LineTo does. The
// current position is left at (x1, y1).
void CUTKPaintManager::Line(CDC* pDC, int x0, int y0, int x1, int y1)
{
    if (pDC != nullptr) {
        pDC->MoveTo(x0, y0);
        pDC->LineTo(x1, y1);
    }
}

// Here clr is resolved through GetColor, unlike the colour of HorizontalLine and VerticalLine,
// which is used as given.
void CUTKPaintManager::DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, int clr)
{
    if (pDC == nullptr) {
        return;
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetColor(clr));
    // Declared after the pen so that it is destroyed first; the pen must be out of the DC before
    // its destructor deletes it.
    CSelectGuard select(*pDC, pen.m_hObject);
    Line(pDC, x0, y0, x1, y1);
}

void CUTKPaintManager::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    if (pDC == nullptr) {
        return;
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clr);
    CBrush brush;
    brush.CreateSolidBrush(clr);
    // Outline and interior share one colour, so the corner points themselves are painted too. Both
    // guards are released before the pen and brush they select.
    CSelectGuard selectPen(*pDC, pen.m_hObject);
    CSelectGuard selectBrush(*pDC, brush.m_hObject);
    const POINT points[3] = {pt0, pt1, pt2};
    pDC->Polygon(points, 3);
}

void CUTKPaintManager::Draw3dRect(CDC* pDC, CRect rc, int clrTopLeft, int clrBottomRight)
{
    if (pDC != nullptr) {
        pDC->Draw3dRect(rc, GetColor(clrTopLeft), GetColor(clrBottomRight));
    }
}

// A value of -1 leaves out the frame or the fill. DrawMessageBarButton uses this to draw a frame
// alone.
void CUTKPaintManager::DrawFilledRect(CDC* pDC, CRect rc, int clrFrame, int clrFill)
{
    if (pDC == nullptr) {
        return;
    }
    if (clrFill != -1) {
        pDC->FillSolidRect(rc, GetColor(clrFill));
    }
    // A frame in the fill's colour would not show, so it is skipped.
    if (clrFrame != -1 && clrFrame != clrFill) {
        Draw3dRect(pDC, rc, clrFrame, clrFrame);
    }
}

void CUTKPaintManager::GradientFill(CDC* pDC, LPCRECT rc, COLORREF clr1, COLORREF clr2, BOOL bHorz,
                                    LPCRECT rcClip)
{
    if (pDC == nullptr || rc == nullptr) {
        return;
    }
    GetDrawHelpers()->GradientFillClipped(pDC, rc, clr1, clr2, bHorz, rcClip);
}

// Moves clr towards a base colour by factor: 0 gives clr and 1 gives the base. The sign selects
// the base: a negative factor uses clrGiven and its absolute value, any other reads the pixel
// already on the DC.
void CUTKPaintManager::BlendPixel(CDC* pDC, int x, int y, COLORREF clr, COLORREF clrGiven,
                                  double factor)
{
    if (pDC == nullptr) {
        return;
    }
    COLORREF base = clrGiven;
    if (factor < 0) {
        factor = -factor;
    } else {
        base = pDC->GetPixel(x, y);
        // Outside the bitmap (or the clip) there is no pixel to blend with.
        if (base == CLR_INVALID) {
            return;
        }
    }
    auto channel = [factor](int c, int b) {
        // With clr at 0, a base of 200 and a factor of 0.25 this gives 50. A factor above 1 can
        // overshoot the byte range, hence the clamp.
        const double v = c + factor * (b - c);
        return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    pDC->SetPixelV(x, y,
                   RGB(channel(GetRValue(clr), GetRValue(base)),
                       channel(GetGValue(clr), GetGValue(base)),
                       channel(GetBValue(clr), GetBValue(base))));
}

// Accepts only a square that is not empty; other rectangles draw nothing. The right and bottom
// edges are excluded.
void CUTKPaintManager::DrawSmoothCircle(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr,
                                        COLORREF clrFill)
{
    if (pDC == nullptr || x1 - x0 != y1 - y0 || x1 <= x0) {
        return;
    }
    // For a 6-pixel square at the origin the radius is 2.25 and the centre is (2.5, 2.5). Pixels
    // nearer than 1.25 are filled, those up to 3.25 form the rim, and the corner at distance 3.54
    // is left alone.
    const double r = (x1 - x0 - 1) / 2.0 - 0.25;
    const double cx = (x0 + x1 - 1) / 2.0;
    const double cy = (y0 + y1 - 1) / 2.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (d < r - 1) {
                pDC->SetPixelV(x, y, clrFill);
            } else if (d <= r + 1) {
                // The sign of d - r does the smoothing. Inside the radius it is negative, so clr
                // is mixed with itself and stays solid; outside, clr fades into the background. In
                // the 6-pixel square, pixel (0, 2) lies at 2.55 and takes about 30 percent of the
                // background.
                BlendPixel(pDC, x, y, clr, clr, d - r);
            }
        }
    }
}

// Expects 32-bit pixels with no gap between rows. Each byte is read before the same position is
// written, so pDest may be one of the two sources. The fourth byte of each destination pixel is
// not touched.
void CUTKPaintManager::BlendBits(BYTE* pDest, const BYTE* pSrcA, int cx, int cy, const BYTE* pSrcB,
                                 int alpha) noexcept
{
    if (pDest == nullptr || pSrcA == nullptr || pSrcB == nullptr || cx <= 0 || cy <= 0) {
        return;
    }
    const size_t pixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
    const int inverse = 255 - alpha;
    for (size_t i = 0; i < pixels; ++i) {
        const size_t at = i * 4;
        for (size_t c = 0; c < 3; ++c) {
            // Alpha weights pSrcB and the remainder weights pSrcA. With A at 100, B at 200 and
            // alpha 128 this is (25600 + 12700) >> 8 = 149. The shift divides by 256 rather than
            // 255, so results round down slightly.
            pDest[at + c] =
                static_cast<BYTE>((pSrcB[at + c] * alpha + pSrcA[at + c] * inverse) >> 8);
        }
    }
}

void CUTKPaintManager::StripMnemonics(CString& text)
{
    ::StripMnemonics(text);
}

BOOL CUTKPaintManager::FontExists(LPCWSTR face)
{
    // The leading :: selects the free function; without it the method would call itself. The same
    // holds for StripMnemonics above.
    return ::FontExists(face);
}

// GDI drawing generally does not maintain the alpha byte, so the area is copied to a 32-bit
// bitmap, its alpha is set, and it is copied back. If either the bitmap or the memory DC cannot be
// created, the target stays unchanged.
void CUTKPaintManager::SetRectAlphaOpaque(CDC* pDC, CRect rc)
{
    if (pDC == nullptr || rc.IsRectEmpty()) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rc.Width();
    // A negative height makes the bitmap top-down.
    info.bmiHeader.biHeight = -rc.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(*pDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(*pDC);
    if (bitmap != nullptr && memory != nullptr && bits != nullptr) {
        // Scoped to this block so that the bitmap is deselected before the memory DC and the
        // bitmap are deleted below.
        CSelectGuard select(memory, bitmap);
        ::BitBlt(memory, 0, 0, rc.Width(), rc.Height(), *pDC, rc.left, rc.top, SRCCOPY);
        BYTE* pixel = static_cast<BYTE*>(bits);
        const size_t count = static_cast<size_t>(rc.Width()) * static_cast<size_t>(rc.Height());
        for (size_t i = 0; i < count; ++i) {
            // The fourth byte of each pixel holds alpha; the colour bytes before it are kept.
            pixel[i * 4 + 3] = 0xFF;
        }
        ::BitBlt(*pDC, rc.left, rc.top, rc.Width(), rc.Height(), memory, 0, 0, SRCCOPY);
    }
    // Cleanup stands outside the success test because one of the two objects may exist when the
    // other failed.
    if (memory != nullptr) {
        ::DeleteDC(memory);
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
}

// With bDraw FALSE or a null DC it only reports the mark's size, which is 13 by 13 whatever the
// size of rc.
CSize CUTKPaintManager::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                         BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        // The classic control is drawn when theming is switched off, when no theme is active, and
        // also when the themed call fails.
        if (!(m_bThemedCheckBox && m_themeButton.IsAppThemed() &&
              SUCCEEDED(m_themeButton.DrawThemeBackground(
                  *pDC, BP_CHECKBOX, CheckBoxThemeState(bSelected, bPressed, bChecked, bEnabled),
                  &rc, nullptr)))) {
            pDC->DrawFrameControl(&rc, DFC_BUTTON,
                                  DFCS_BUTTONCHECK |
                                      FrameControlState(bPressed, bChecked, bEnabled));
        }
    }
    return CSize(kMarkSize, kMarkSize);
}

CSize CUTKPaintManager::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                            BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        // Radio buttons share the check box switch m_bThemedCheckBox and its state mapping; only
        // the part differs.
        if (!(m_bThemedCheckBox && m_themeButton.IsAppThemed() &&
              SUCCEEDED(m_themeButton.DrawThemeBackground(
                  *pDC, BP_RADIOBUTTON, CheckBoxThemeState(bSelected, bPressed, bChecked, bEnabled),
                  &rc, nullptr)))) {
            pDC->DrawFrameControl(&rc, DFC_BUTTON,
                                  DFCS_BUTTONRADIO |
                                      FrameControlState(bPressed, bChecked, bEnabled));
        }
    }
    return CSize(kMarkSize, kMarkSize);
}

void CUTKPaintManager::DrawCheckMark(CDC* pDC, CRect rcCheck, BOOL /*bEnabled*/, COLORREF clr)
{
    if (pDC == nullptr) {
        return;
    }
    const int cx = rcCheck.left + rcCheck.Width() / 2;
    const int cy = rcCheck.top + rcCheck.Height() / 2;
    // A right-to-left DC flips x, which would turn the tick around. The other set of points is
    // already reversed, with the long stroke on the left, so the tick looks the usual way on
    // screen.
    const BOOL mirrored = (pDC->GetLayout() & LAYOUT_RTL) != 0;

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetColor(static_cast<int>(clr)));
    CSelectGuard select(*pDC, pen.m_hObject);
    // Each pass draws the tick twice, one row apart, making it 2 pixels thick. A bold second pass
    // starts one row lower and overlaps the first, which makes 3.
    const int passes = m_bBoldCheckMarks ? 2 : 1;
    for (int dy = 0; dy < passes; ++dy) {
        if (!mirrored) {
            const POINT first[3] = {
                {cx - 4, cy - 1 + dy}, {cx - 2, cy + 1 + dy}, {cx + 3, cy - 4 + dy}};
            const POINT second[3] = {
                {cx - 4, cy + dy}, {cx - 2, cy + 2 + dy}, {cx + 3, cy - 3 + dy}};
            pDC->Polyline(first, 3);
            pDC->Polyline(second, 3);
        } else {
            const POINT first[3] = {
                {cx - 4, cy - 3 + dy}, {cx, cy + 1 + dy}, {cx + 3, cy - 2 + dy}};
            const POINT second[3] = {
                {cx - 4, cy - 2 + dy}, {cx, cy + 2 + dy}, {cx + 3, cy - 1 + dy}};
            pDC->Polyline(first, 3);
            pDC->Polyline(second, 3);
        }
    }
}

void CUTKPaintManager::DrawRadioDot(CDC* pDC, CRect rcCheck, BOOL /*bEnabled*/, COLORREF clr)
{
    const COLORREF colour = GetColor(static_cast<int>(clr));
    const CPoint centre = rcCheck.CenterPoint();
    // The dot is a 6-pixel square around the centre with the same rim and fill colour. A null DC
    // is caught inside DrawSmoothCircle.
    DrawSmoothCircle(pDC, centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3, colour, colour);
}

void CUTKPaintManager::DrawDropDownGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    int f = rc.Width() / 2;
    // f is both half the width and the height of the arrow, and never less than 2. A width of 16
    // gives 8 and then 4; a width of 10 gives 5 and then 2.
    f = f > 5 ? f - 4 : 2;
    const CPoint centre = rc.CenterPoint();
    // Raises the base by half the height to centre the arrow. With f = 4 and the centre at (8, 8),
    // the points are (4, 6), (12, 6) and (8, 10).
    const int y = centre.y - f / 2;
    Triangle(pDC, CPoint(centre.x - f, y), CPoint(centre.x + f, y), CPoint(centre.x, y + f),
             GetColor(static_cast<int>(clr)));
}

void CUTKPaintManager::DrawControlPopupGlyph(CDC* pDC, IPaintedControl* /*pButton*/, CPoint pt,
                                             BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                                             BOOL bVert)
{
    // Takes the text colour of a button in the same state, so the arrow matches its caption.
    // Pressed and checked are passed as FALSE and do not affect it.
    const COLORREF clr = GetColor(static_cast<int>(GetRectangleTextColor(
        bSelected, FALSE, bEnabled, FALSE, bPopuped, kBarTypeNormal, kBarTop)));
    if (bVert) {
        // The vertical form points left with its tip at pt; the other form points down with its
        // tip one pixel below pt.
        Triangle(pDC, CPoint(pt.x + 2, pt.y - 2), CPoint(pt.x + 2, pt.y + 2), pt, clr);
    } else {
        Triangle(pDC, CPoint(pt.x - 2, pt.y - 1), CPoint(pt.x + 2, pt.y - 1),
                 CPoint(pt.x, pt.y + 1), clr);
    }
}
