// The Office 2003 theme's bars: gradient faces with rounded toolbar corners, dock and message
// bars, dotted grippers, two-line separators, popup gutters, tear-off and status grippers, and
// the toolbar expand button with its glyph. Clip changes are undone before each returns.
#include "toolkit/themes/CUTKOffice2003Theme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <algorithm>

namespace {

constexpr DWORD kDockStyleOneColour = 0x4100;
constexpr int kStatusGripperPart = 3;

BOOL IsVerticalPosition(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight;
}

// Saves the DC's state (clip region included) and restores it when the scope ends.
class SavedDC {
public:
    explicit SavedDC(CDC* dc) : m_dc(dc->GetSafeHdc()), m_saved(::SaveDC(m_dc)) {}
    ~SavedDC()
    {
        if (m_saved != 0) {
            ::RestoreDC(m_dc, m_saved);
        }
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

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
        return CRect(parentRect.left, client.top, parentRect.left + width, client.bottom);
    }
    return CRect(client.left, client.top, client.left + std::max<int>(client.Width(), halfScreen),
                 client.bottom);
}

// The row of the first visible control, or an empty rectangle.
BOOL FirstBand(IPaintedBar* bar, CRect* band)
{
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
            FillColor(pDC, join, 41);
        }
        return;
    }
    if (IsFlatToolBar(pBar)) {
        FillGradient(pDC, BackgroundRect(pBar, rc, position <= kBarRight), m_grcDockBarFace, TRUE);
        if (position == kBarFloating) {
            FrameColor(pDC, rc, 61);
            FrameColor(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61);
            corners(2);
        }
        return;
    }
    const COLORREF faceDark = m_grcToolBarFace.clrDark.GetColor();
    if (position == kBarTop || position == kBarBottom) {
        FillColor(pDC, rc, COLOR_BTNFACE);
        SavedDC saved(pDC);
        if (pBar->GetBarWindow() != nullptr && ::GetParent(pBar->GetBarWindow()) != nullptr) {
            FillGradient(pDC, BackgroundRect(pBar, rc, TRUE), m_grcDockBarFace, TRUE);
        }
        pDC->ExcludeClipRect(CRect(rc.left, rc.top, rc.left + 3, rc.bottom));
        CUTKDrawHelpers::ExcludeCorners(pDC,
                                        CRect(rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1));
        CRect band;
        const int split = FirstBand(pBar, &band) ? std::min<int>(band.bottom + 1, rc.bottom - 1)
                                                 : rc.bottom - 1;
        FillGradient(pDC, CRect(rc.left, rc.top + 1, rc.right, split), m_grcToolBarFace, FALSE);
        if (faceDark != CLR_INVALID && split < rc.bottom - 1) {
            pDC->FillSolidRect(CRect(rc.left, split, rc.right, rc.bottom - 1), faceDark);
        }
        FillColor(pDC, CRect(rc.left + 5, rc.bottom - 1, rc.left + 5 + w - 7, rc.bottom),
                  m_clrToolBarShadow.GetColor());
        return;
    }
    if (IsVerticalPosition(position)) {
        FillColor(pDC, rc, COLOR_BTNFACE);
        SavedDC saved(pDC);
        const HWND parent =
            pBar->GetBarWindow() != nullptr ? ::GetParent(pBar->GetBarWindow()) : nullptr;
        if (parent != nullptr) {
            if ((::GetWindowLongW(parent, GWL_STYLE) & kDockStyleOneColour) != 0) {
                FillColor(pDC, rc, m_grcDockBarFace.clrDark.GetColor());
            } else {
                FillGradient(pDC, BackgroundRect(pBar, rc, TRUE), m_grcDockBarFace, TRUE);
            }
        }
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
            if (textHeight >= 15) {
                captionTop = rc.top + textHeight + 2;
            }
        }
        const CRect body(rc.left + 2, captionTop, rc.right - 2, rc.bottom - 2);
        int top = body.top;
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
    FrameColor(pDC, message, m_clrToolBarShadow.GetColor());
    FillColor(pDC, CRect(message.left + 1, message.top + 1, message.right - 1, message.bottom - 1),
              COLOR_INFOBK);
}

CRect CUTKOffice2003Theme::GetCommandBarBorders(IPaintedBar* pBar)
{
    if (pBar != nullptr &&
        (pBar->GetBarPosition() == kBarTop || pBar->GetBarPosition() == kBarBottom)) {
        return CRect(4, 2, 2, 2);
    }
    return CUTKOfficeTheme::GetCommandBarBorders(pBar);
}

CSize CUTKOffice2003Theme::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CSize(0, 0);
    }
    if (pBar->IsBarDialogBar()) {
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    const int position = pBar->GetBarPosition();
    if ((pBar->GetBarType() == kBarTypePopup && position == kBarPopup) ||
        position == kBarFloating) {
        return CUTKOfficeTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
    const CRect client = pBar->GetBarClientRect();
    auto dot = [&](int x, int y, int clr) { FillColor(pDC, CRect(x, y, x + 2, y + 2), clr); };
    if (position == kBarTop || position == kBarBottom) {
        if (!bDraw || pDC == nullptr) {
            return CSize(6, 0);
        }
        for (int y = 8; y - 3 < client.Height() - 7; y += 4) {
            dot(7, y - 2, COLOR_WINDOW);
            dot(6, y - 3, 38);
        }
        return CSize(0, 0);
    }
    if (IsVerticalPosition(position)) {
        if (!bDraw || pDC == nullptr) {
            return CSize(0, 9);
        }
        for (int x = 8; x - 3 < client.Width() - 7; x += 4) {
            dot(x - 2, 7, COLOR_WINDOW);
            dot(x - 3, 6, 38);
        }
        return CSize(0, 0);
    }
    return CSize(0, 0);
}

CSize CUTKOffice2003Theme::DrawDialogBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    const CSize size(8, m_nTextHeight >= 19 ? m_nTextHeight + 6 : 25);
    if (!bDraw || pDC == nullptr || pBar == nullptr) {
        return size;
    }
    CRect band = pBar->GetBarClientRect();
    band.DeflateRect(3, 3);
    band.bottom = std::min<int>(band.bottom, size.cy);
    const HWND window = pBar->GetBarWindow();
    const HWND focus = ::GetFocus();
    const BOOL active =
        window != nullptr && focus != nullptr && (focus == window || ::IsChild(window, focus));
    if (!active) {
        FillGradient(pDC, band, m_grcToolBarFace, FALSE);
    } else if (m_bSchemeColors) {
        FillGradient(pDC, band, m_grcCheckedHighlight, FALSE);
    } else {
        FillColor(pDC, band, 36);
    }
    for (int y = band.top + 4; y < band.bottom - 5; y += 4) {
        FillColor(pDC, CRect(6, y + 1, 8, y + 3), COLOR_WINDOW);
        FillColor(pDC, CRect(5, y, 7, y + 2), 38);
    }
    return size;
}

CSize CUTKOffice2003Theme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                                   IPaintedControl* pControl, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    const int position = pBar->GetBarPosition();
    const BOOL floatingToolBar =
        position == kBarFloating && pBar->GetBarType() != kBarTypePopup;
    const BOOL horizontal = position == kBarTop || position == kBarBottom || floatingToolBar;
    if (!bDraw) {
        return floatingToolBar ? CSize(6, 0)
                               : CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl,
                                                                          FALSE);
    }
    if (!horizontal && !IsVerticalPosition(position)) {
        return CUTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    if (pDC == nullptr || pControl == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetControlRect();
    const CRect row = pControl->GetControlRowRect();
    const BOOL wrap = pControl->IsControlWrapped();
    const BOOL light = !m_bSingleLineSeparators;
    auto hline = [&](int x0, int y, int x1, int clr) { FillColor(pDC, CRect(x0, y, x1, y + 1), clr); };
    auto vline = [&](int x, int y0, int y1, int clr) { FillColor(pDC, CRect(x, y0, x + 1, y1), clr); };
    if (horizontal) {
        if (!wrap) {
            vline(rc.left - 4, row.top + 4, row.bottom - 4, 39);
            if (light) {
                vline(rc.left - 3, row.top + 5, row.bottom - 3, COLOR_BTNHIGHLIGHT);
            }
        } else if (!floatingToolBar) {
            hline(row.left + 4, row.top - 4, row.right, 39);
            hline(row.left + 5, row.top - 3, row.right, COLOR_BTNHIGHLIGHT);
        }
        return CSize(0, 0);
    }
    if (!wrap) {
        hline(row.left + 4, rc.top - 4, row.right - 4, 39);
        if (light) {
            hline(row.left + 5, rc.top - 3, row.right - 3, COLOR_BTNHIGHLIGHT);
        }
    } else {
        vline(row.right + 2, row.top + 4, row.bottom, 39);
        vline(row.right + 3, row.top + 5, row.bottom, COLOR_BTNHIGHLIGHT);
    }
    return CSize(0, 0);
}

void CUTKOffice2003Theme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy,
                                             BOOL bExpanded)
{
    FillGradient(pDC, CRect(x, y, x + cx, y + cy),
                 bExpanded ? m_grcExpandedGripper : m_grcPopupGripper, TRUE);
}

CSize CUTKOffice2003Theme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected,
                                              BOOL bDraw)
{
    if (!bDraw || pDC == nullptr) {
        return CSize(0, 9);
    }
    CRect area(1, 1, rcGripper.right + 1, rcGripper.Height() + 1);
    FillColor(pDC, area, 41);
    area.DeflateRect(1, 1);
    if (bSelected) {
        FillFramed(pDC, area, 32, 31);
    } else {
        FillColor(pDC, area, m_clrTearOffGripper.GetColor());
    }
    const int mid = (area.left + area.right) / 2;
    const int half = rcGripper.Width() / 2 > 42 ? 32 : rcGripper.Width() / 2 - 10;
    for (int x = mid - half + 3; x - 3 < mid + half; x += 4) {
        FillColor(pDC, CRect(x - 2, 5, x, 7), COLOR_BTNHIGHLIGHT);
        FillColor(pDC, CRect(x - 3, 4, x - 1, 6), 38);
    }
    return CSize(0, 9);
}

void CUTKOffice2003Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                                  BOOL bGripperPane)
{
    if (m_bThemedStatusBar && m_themeStatusBar.IsAppThemed()) {
        CUTKPaintManager::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
        return;
    }
    FrameColor(pDC, rc, m_clrStatusPaneBorder.GetColor());
}

void CUTKOffice2003Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (pDC == nullptr) {
        return;
    }
    if (m_themeStatusBar.IsAppThemed()) {
        const CRect part(rcClient.right - 18, rcClient.top, rcClient.right, rcClient.bottom);
        if (SUCCEEDED(m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), kStatusGripperPart,
                                                           0, &part, nullptr))) {
            return;
        }
    }
    const int w = rcClient.Width();
    const int h = rcClient.Height();
    const int x0 = rcClient.left;
    const int y0 = rcClient.top;
    for (int o : {0, 5, 10}) {
        for (int k = 0; k < 3; ++k) {
            LineColor(pDC, x0 + w - o - k, y0 + h - 1, x0 + w, y0 + h - o - 1 - k,
                      COLOR_BTNSHADOW);
        }
        LineColor(pDC, x0 + w - o - 3, y0 + h - 1, x0 + w, y0 + h - o - 4, COLOR_BTNHIGHLIGHT);
    }
}
