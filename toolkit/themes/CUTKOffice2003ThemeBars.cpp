// The Office 2003 theme's bar faces: gradients with rounded toolbar corners, framed floating
// toolbars, popup bars, dock and message bars, and the bar borders. Clip changes are undone
// before each returns. Grippers and separators are in CUTKOffice2003ThemeGrippers.cpp.
#include "toolkit/themes/CUTKOffice2003Theme.h"

#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <algorithm>

namespace {

// Paints bar backgrounds with the gradients that RefreshMetrics prepared. FillCommandBarEntry
// chooses by position and hands what it does not handle to the base theme. A docked toolbar is
// built in layers: the dock's background first, then the toolbar face with one edge and the
// corners clipped out, which makes it look rounded. BackgroundRect gives the background layer a
// span shared by bars of one parent, and FillDockBar applies the same minimum width so that dock
// and bars continue one another.
constexpr DWORD kDockStyleOneColour = 0x4100;

BOOL IsVerticalPosition(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight;
}

// The rectangle a flat bar's background gradient spans: the parent window's width (in the
// bar's coordinates) for docked bars, so neighbouring bars continue one gradient, at least half
// the screen's width.
CRect BackgroundRect(IPaintedBar* bar, const CRect& client, BOOL useParent)
{
    const int halfScreen = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    const HWND window = bar->GetBarWindow();
    const HWND parent = useParent && window != nullptr ? ::GetParent(window) : nullptr;
    if (parent != nullptr) {
        CRect parentRect(0, 0, 0, 0);
        ::GetWindowRect(parent, &parentRect);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&parentRect), 2);
        const int width = parentRect.Width() > halfScreen ? parentRect.Width() : halfScreen;
        // The left edge is the parent's, seen from the bar. For a bar 100 pixels inside a
        // 1200-pixel parent, with half the screen at 960, the rectangle runs from -100 to 1100, so
        // the bar shows the slice that begins 100 pixels into the gradient.
        return CRect(parentRect.left, client.top, parentRect.left + width, client.bottom);
    }
    return CRect(client.left, client.top, client.left + std::max<int>(client.Width(), halfScreen),
                 client.bottom);
}

// The row of the first visible control, or an empty rectangle.
BOOL FirstBand(IPaintedBar* bar, CRect* band)
{
    // Only the first visible control counts. When there is none, *band is left as it was, so
    // callers test the result before reading it.
    for (int i = 0; i < bar->GetBarControlCount(); ++i) {
        IPaintedControl* control = bar->GetBarControl(i);
        if (control != nullptr && control->IsControlVisible()) {
            *band = control->GetControlRowRect();
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

BOOL CUTKOffice2003Theme::IsFramedFloatingBar(IPaintedBar* pBar)
{
    // The position is not tested here; the caller has to check for kBarFloating itself.
    return pBar != nullptr && !IsFlatToolBar(pBar) && (pBar->GetBarFlagBits() & 0xF) != 0;
}

void CUTKOffice2003Theme::FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect rc = pBar->GetBarClientRect();
    const int w = rc.Width();
    const int h = rc.Height();
    const int position = pBar->GetBarPosition();
    auto corners = [&](int inset) {
        PixelColor(pDC, inset, inset, 61);
        PixelColor(pDC, w - inset, inset, 61);
        PixelColor(pDC, inset, h - inset, 61);
        PixelColor(pDC, w - inset, h - inset, 61);
    };
    if (position == kBarPopup) {
        FillFramed(pDC, rc, 43, 41);
        const CRect join = PopupJoinRect(pBar);
        if (!join.IsRectEmpty()) {
            // Uses the popup's own face colour, so the part of the frame inside the join rectangle
            // disappears.
            FillColor(pDC, join, 41);
        }
        return;
    }
    if (IsFlatToolBar(pBar)) {
        // Positions up to kBarRight are the docked ones. A floating flat bar is measured from its
        // own client area instead of its parent's.
        FillGradient(pDC, BackgroundRect(pBar, rc, position <= kBarRight), m_grcDockBarFace, TRUE);
        if (position == kBarFloating) {
            FrameColor(pDC, rc, 61);
            FrameColor(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61);
            corners(2);
        }
        return;
    }
    // FillGradient refuses a missing colour itself, but FillSolidRect would paint CLR_INVALID as
    // if it were a colour, so the direct fills below test this value first.
    const COLORREF faceDark = m_grcToolBarFace.clrDark.GetColor();
    if (position == kBarTop || position == kBarBottom) {
        FillColor(pDC, rc, COLOR_BTNFACE);
        ClipScope clip(pDC);
        if (pBar->GetBarWindow() != nullptr && ::GetParent(pBar->GetBarWindow()) != nullptr) {
            FillGradient(pDC, BackgroundRect(pBar, rc, TRUE), m_grcDockBarFace, TRUE);
        }
        // From here the left three columns and the corners are clipped out, and the dock
        // background painted above stays visible there. That background therefore has to be drawn
        // before this line.
        pDC->ExcludeClipRect(CRect(rc.left, rc.top, rc.left + 3, rc.bottom));
        CUTKDrawHelpers::ExcludeCorners(pDC,
                                        CRect(rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1));
        CRect band;
        // The gradient covers just the first row of controls, and any further rows get its dark
        // end as a solid colour. In a bar 50 high whose first row ends at 24, the split is 25:
        // gradient from 1 to 25, solid from 25 to 49. The minimum keeps the last pixel row free
        // for the shadow line.
        const int split = FirstBand(pBar, &band) ? std::min<int>(band.bottom + 1, rc.bottom - 1)
                                                 : rc.bottom - 1;
        FillGradient(pDC, CRect(rc.left, rc.top + 1, rc.right, split), m_grcToolBarFace, FALSE);
        if (faceDark != CLR_INVALID && split < rc.bottom - 1) {
            pDC->FillSolidRect(CRect(rc.left, split, rc.right, rc.bottom - 1), faceDark);
        }
        // For a width of 200 the line covers x = 5 to 197, two pixels in from each end of the
        // toolbar face.
        FillColor(pDC, CRect(rc.left + 5, rc.bottom - 1, rc.left + 5 + w - 7, rc.bottom),
                  m_clrToolBarShadow.GetColor());
        return;
    }
    if (IsVerticalPosition(position)) {
        FillColor(pDC, rc, COLOR_BTNFACE);
        ClipScope clip(pDC);
        const HWND parent =
            pBar->GetBarWindow() != nullptr ? ::GetParent(pBar->GetBarWindow()) : nullptr;
        if (parent != nullptr) {
            // Either bit of the mask is enough. The solid dark end matches what FillDockBar paints
            // for the same bits.
            if ((::GetWindowLongW(parent, GWL_STYLE) & kDockStyleOneColour) != 0) {
                FillColor(pDC, rc, m_grcDockBarFace.clrDark.GetColor());
            } else {
                FillGradient(pDC, BackgroundRect(pBar, rc, TRUE), m_grcDockBarFace, TRUE);
            }
        }
        // The horizontal layout turned a quarter: the top three rows are left to the dock, the
        // face gradient runs from left to right, and the shadow line takes the last column.
        pDC->ExcludeClipRect(CRect(rc.left, rc.top, rc.right, rc.top + 3));
        CUTKDrawHelpers::ExcludeCorners(pDC,
                                        CRect(rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom));
        CRect band;
        const int split = FirstBand(pBar, &band) ? std::min<int>(band.right + 1, rc.right - 1)
                                                 : rc.right - 1;
        FillGradient(pDC, CRect(rc.left + 1, rc.top, split, rc.bottom), m_grcToolBarFace, TRUE);
        if (faceDark != CLR_INVALID && split < rc.right - 1) {
            pDC->FillSolidRect(CRect(split, rc.top, rc.right - 1, rc.bottom), faceDark);
        }
        FillColor(pDC, CRect(rc.right - 1, rc.top + 5, rc.right, rc.top + 5 + h - 7),
                  m_clrToolBarShadow.GetColor());
        return;
    }
    if (position == kBarFloating && IsFramedFloatingBar(pBar)) {
        FillColor(pDC, rc, 30);
        FrameColor(pDC, rc, 61);
        FrameColor(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61);
        int captionTop = rc.top + 17;
        {
            CFont* font = pBar->GetBarCaptionFont();
            CUTKFontDC select(pDC, font != nullptr ? font : &m_fontSmCaption);
            const int textHeight = pDC->GetTextExtent(L" ").cy;
            // A text height of 15 gives 17, the same as the default, so the caption grows without
            // a jump: a height of 20 gives 22.
            if (textHeight >= 15) {
                captionTop = rc.top + textHeight + 2;
            }
        }
        const CRect body(rc.left + 2, captionTop, rc.right - 2, rc.bottom - 2);
        int top = body.top;
        // Gives each row of controls its own gradient by cutting the body at every control that
        // starts lower than the last cut. With a body from 17 to 78 and controls at 20, 20 and 45,
        // the slices are 17 to 20, 20 to 45 and, after the loop, 45 to 78.
        for (int i = 0; i < pBar->GetBarControlCount(); ++i) {
            IPaintedControl* control = pBar->GetBarControl(i);
            if (control == nullptr || !control->IsControlVisible()) {
                continue;
            }
            const int controlTop = control->GetControlRect().top;
            if (controlTop > top && controlTop < body.bottom) {
                FillGradient(pDC, CRect(body.left, top, body.right, controlTop), m_grcToolBarFace,
                             FALSE);
                top = controlTop;
            }
        }
        FillGradient(pDC, CRect(body.left, top, body.right, body.bottom), m_grcToolBarFace, FALSE);
        corners(2);
        return;
    }
    CUTKOfficeTheme::FillCommandBarEntry(pDC, pBar);
}

void CUTKOffice2003Theme::FillDockBar(CDC* pDC, IPaintedDockBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect rc = pBar->GetDockClientRect();
    if ((pBar->GetDockWindowStyle() & kDockStyleOneColour) != 0) {
        FillColor(pDC, rc, m_grcDockBarFace.clrDark.GetColor());
        return;
    }
    // With half the screen at 960, a side dock 30 pixels wide shows only the first 30 pixels of
    // the gradient and so looks almost even.
    const int width = std::max<int>(rc.Width(), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    FillGradient(pDC, CRect(rc.left, rc.top, rc.left + width, rc.bottom), m_grcDockBarFace, TRUE);
}

void CUTKOffice2003Theme::FillMessageBar(CDC* pDC, CUTKMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    FillGradient(pDC, pBar->m_rcClient, m_grcDockBarFace, TRUE);
    const CRect message = pBar->GetMessageRect();
    // With no message area the gradient alone is the finished background.
    if (message.IsRectEmpty()) {
        return;
    }
    FrameColor(pDC, message, m_clrToolBarShadow.GetColor());
    FillColor(pDC, CRect(message.left + 1, message.top + 1, message.right - 1, message.bottom - 1),
              COLOR_INFOBK);
}

CRect CUTKOffice2003Theme::GetCommandBarBorders(IPaintedBar* pBar)
{
    if (pBar != nullptr &&
        (pBar->GetBarPosition() == kBarTop || pBar->GetBarPosition() == kBarBottom)) {
        // The left border of 4 keeps controls clear of the three columns that FillCommandBarEntry
        // leaves to the dock, and the bottom border of 2 keeps them off the shadow line.
        return CRect(4, 2, 2, 2);
    }
    return CUTKOfficeTheme::GetCommandBarBorders(pBar);
}
