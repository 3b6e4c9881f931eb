// CUTKRibbonPaintManager: the bar background, the caption row in the frame or in the bar, the
// context headers, the system button and caption text on glass.
#include "toolkit/ribbon/CUTKRibbonPaintManager.h"

#include <vssym32.h>

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKOffice2007Image.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

namespace {

// The frame window a control's bar lies in.
HWND FrameOf(CUTKControl* pControl)
{
    // Each step tolerates a missing control, bar or window and ends in null. GA_ROOT walks up the
    // parent chain, so the result is the top-level window however deep the bar is nested.
    CUTKCommandBar* bar = pControl != nullptr ? pControl->GetParent() : nullptr;
    HWND window = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
    return window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
}

}  // namespace

void CUTKRibbonPaintManager::DrawBarBackground(CDC*, CUTKRibbonBar*) {}
void CUTKRibbonPaintManager::DrawFrameCaption(CDC*, CUTKRibbonBar*, BOOL) {}
void CUTKRibbonPaintManager::DrawCaptionBar(CDC*, CUTKRibbonBar*) {}
void CUTKRibbonPaintManager::DrawFrameBorderBesideTabs(CDC*, CUTKRibbonBar*) {}
void CUTKRibbonPaintManager::DrawSystemButton(CDC* pDC, CUTKControl* pControl, CRect rc)
{
    DrawSystemButtonFace(pDC, pControl, rc, IsCircularSystemButton(pControl));
}

BOOL CUTKRibbonPaintManager::IsCircularSystemButton(CUTKControl*)
{
    return FALSE;
}

CUTKControl* CUTKRibbonPaintManager::GetSystemButtonOver(CUTKCommandBar*, CRect*)
{
    return nullptr;
}
void CUTKRibbonPaintManager::DrawContextHeaders(CDC*, CUTKRibbonBar*,
                                                CUTKRibbonTabContextHeader* const*, int)
{
}

BOOL CUTKRibbonPaintManager::IsRectInCaption(CUTKCommandBar*, const CRect&)
{
    return FALSE;
}

// Draws one of two faces: the flat file button, which returns early, or the circular button made
// of a face image with an icon on top. In both, open wins over hot, so a button that is open and
// under the mouse is drawn as open.
void CUTKRibbonPaintManager::DrawSystemButtonFace(CDC* pDC, CUTKControl* pControl, CRect rc,
                                                  BOOL bCircular)
{
    if (pDC == nullptr || pControl == nullptr) {
        return;
    }
    const BOOL open = pControl->IsPopupOpen();
    const BOOL hot = pControl->GetSelected() != 0;
    if (!bCircular) {
        CUTKOffice2007Image* image = LoadImage(L"FILEBUTTON");
        // Without the image the paint manager draws the button as an ordinary toolbar control, and
        // with neither of them nothing is drawn.
        if (image == nullptr) {
            if (m_pPaintManager != nullptr) {
                m_pPaintManager->DrawControlToolBarParent(pDC, pControl, TRUE);
            }
            return;
        }
        DrawImageState(pDC, image, rc, open ? 2 : hot ? 1 : 0, 3, CRect(3, 3, 3, 3));
        if (pControl->GetStyle() == CUTKPaintManager::kButtonIcon) {
            if (CUTKImageManagerIcon* icon = pControl->GetImage(16)) {
                // The width is fixed at 16 and only the height follows the icon, up to 16: a
                // height of 12 stays 12, while 24 becomes 16.
                const CSize size(16, std::min(icon->GetHeight(), 16));
                const CPoint at((rc.left + rc.right - size.cx) / 2,
                                (rc.top + rc.bottom - size.cy) / 2);
                // Icon states count 0, 2, 4 where the face images count 0, 1, 2; mixing the two
                // scales would pick the wrong picture.
                DrawIconState(pDC, icon, at, size, open ? 4 : hot ? 2 : 0, FALSE);
            }
        } else if (m_clrFileButtonText != CLR_NONE && m_pPaintManager != nullptr) {
            pDC->SetTextColor(m_clrFileButtonText);
            pDC->SetBkMode(TRANSPARENT);
            // Stripping works on this local string, so the control's own caption keeps its
            // mnemonic marks.
            CString caption = pControl->GetCaption();
            CUTKPaintManager::StripMnemonics(caption);
            m_pPaintManager->DrawComposedText(pDC, caption, rc,
                                              DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                                              IsRectInCaption(pControl->GetParent(), rc));
        }
        return;
    }

    // Kept on the icon scale of 0, 2 and 4; it is halved below to select the face image.
    const int state = open ? 4 : hot ? 2 : 0;
    const BOOL composited = pControl->IsInRibbonCaption();
    CUTKImageManagerIcon* icon = pControl->GetImage(32);
    // An icon wider than 32 replaces the whole button: it is centred at its own size and no face
    // is drawn. One of exactly 32 goes on to be laid over the face.
    if (icon != nullptr && icon->GetWidth() > 32) {
        const CSize size(icon->GetWidth(), icon->GetHeight());
        DrawIconState(pDC, icon,
                      CPoint((rc.left + rc.right - size.cx) / 2,
                             (rc.top + rc.bottom - size.cy) / 2),
                      size, state, composited);
        return;
    }
    CUTKOffice2007Image* image = nullptr;
    // Both sides must reach 55 for the larger face, so 60 by 54 takes the smaller one. The smaller
    // one also steps in when the larger cannot be loaded.
    if (rc.Width() >= 55 && rc.Height() >= 55) {
        image = LoadImage(L"FRAMESYSTEMBUTTON52");
    }
    if (image == nullptr) {
        image = LoadImage(L"FRAMESYSTEMBUTTON");
    }
    if (image == nullptr) {
        return;
    }
    // A button reaching above the bar is drawn into the bar, its parts centred as before.
    int offset = 0;
    if (rc.top < 0) {
        // The amount above zero is taken off before centring and added back after, because integer
        // division truncates toward zero. With top -11, bottom 40 and a face 38 high, direct
        // centring gives -9 / 2 = -4, while the shifted sum gives 13 / 2 - 11 = -5, the same
        // rounding as for a button lower down.
        offset = rc.top;
        rc.OffsetRect(0, -rc.top);
    }
    // The image holds three states stacked vertically, so one face is a third of its height: an
    // image 42 by 126 gives a face of 42 by 42.
    const CSize face(image->GetWidth(), image->GetHeight() / 3);
    const CRect target(CPoint((rc.left + rc.right - face.cx) / 2,
                              (rc.top + rc.bottom - face.cy) / 2 + offset),
                       face);
    DrawImageState(pDC, image, target, state / 2, 3, CRect(0, 0, 0, 0));
    // rc has been shifted by now, so offset must go along with it or the icon would leave the
    // face.
    DrawSystemButtonIcon(pDC, pControl, icon, rc, offset, state, composited);
}

void CUTKRibbonPaintManager::DrawIconState(CDC* pDC, CUTKImageManagerIcon* pIcon, CPoint at,
                                           CSize size, int state, BOOL bComposited)
{
    // The flag lives on the icon object, not in the call, so it is cleared again after drawing;
    // otherwise a later draw of the same icon would still be composited. pIcon must not be null.
    pIcon->m_bDrawComposited = bComposited;
    pIcon->DrawImage(pDC, at, pIcon->GetIconForState(state), size);
    pIcon->m_bDrawComposited = FALSE;
}

void CUTKRibbonPaintManager::DrawSystemButtonIcon(CDC* pDC, CUTKControl* pControl,
                                                  CUTKImageManagerIcon* pIcon, const CRect& rc,
                                                  int offset, int state, BOOL bComposited)
{
    if (pIcon != nullptr) {
        // The added 1 in the vertical position rounds an odd gap downwards: a 32 high icon in a
        // height of 51 starts at 20 / 2 = 10, not 9. Without a control icon the frame's large icon
        // is drawn at 32 by 32 instead, and it is not destroyed here.
        const CSize size(pIcon->GetWidth(), pIcon->GetHeight());
        DrawIconState(pDC, pIcon,
                      CPoint((rc.left + rc.right - size.cx) / 2,
                             offset + (rc.top + rc.bottom - size.cy + 1) / 2),
                      size, state, bComposited);
    } else if (HICON large = CUTKFramePaintManager::GetFrameLargeIcon(FrameOf(pControl))) {
        ::DrawIconEx(pDC->m_hDC, (rc.left + rc.right - 33) / 2,
                     (rc.top + rc.bottom - 31) / 2 + offset, large, 32, 32, 0, nullptr,
                     DI_NORMAL);
    }
}

// Draws the caption with a glow through a buffered paint, and falls back to plain DrawText when
// the window is maximised before Windows 7, when theming is off or when no buffer can be had.
void CUTKRibbonPaintManager::DrawGlowCaptionText(CDC* pDC, CRect rc, const CString& text,
                                                 HWND hwndFrame, BOOL bActive)
{
    if (pDC == nullptr) {
        return;
    }
    const UINT flags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    const BOOL maximized = hwndFrame != nullptr && ::IsZoomed(hwndFrame);
    if (maximized && !GetOSVersionInfo()->IsWin7OrGreater()) {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(text, rc, flags);
        return;
    }
    CUTKWinThemeWrapper window;
    window.OpenThemeData(hwndFrame, L"WINDOW");
    if (!window.IsAppThemed()) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(text, rc, flags);
        return;
    }
    CRect wide = rc;
    // Widens the buffer, not the text: the glow spreads past the letters and would be cut off at
    // the sides. A rc from 10 to 110 gets a buffer from 5 to 115.
    wide.InflateRect(5, 0);
    BP_PAINTPARAMS params = {};
    params.cbSize = sizeof(params);
    HDC buffer = nullptr;
    // A top-down DIB carries an alpha channel, which DTT_COMPOSITED text needs.
    HPAINTBUFFER paint =
        window.BeginBufferedPaint(pDC->m_hDC, &wide, BPBF_TOPDOWNDIB, &params, &buffer);
    if (paint == nullptr || buffer == nullptr) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(text, rc, flags);
        return;
    }
    ::BitBlt(buffer, wide.left, wide.top, wide.Width(), wide.Height(), pDC->m_hDC, wide.left,
             wide.top, SRCCOPY);
    ::SetTextColor(buffer, RGB(0, 0, 0));
    HGDIOBJ oldFont = nullptr;
    CUTKFramePaintManager* frame =
        m_pPaintManager != nullptr ? m_pPaintManager->GetFramePaintManager() : nullptr;
    // If there is no caption font, the buffer's current font is used and oldFont stays null, so
    // nothing is restored later.
    if (frame != nullptr && frame->m_fontFrameCaption.m_hObject != nullptr) {
        oldFont = ::SelectObject(buffer, frame->m_fontFrameCaption.m_hObject);
    }
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    // iGlowSize is only honoured when DTT_GLOWSIZE is set.
    options.dwFlags = DTT_COMPOSITED | DTT_GLOWSIZE;
    options.iGlowSize = 8;
    window.DrawThemeTextEx(buffer, maximized ? WP_MAXCAPTION : WP_CAPTION, bActive ? 1 : 2, text,
                           text.GetLength(), flags, &rc, &options);
    if (oldFont != nullptr) {
        ::SelectObject(buffer, oldFont);
    }
    // TRUE copies the buffer to the target, so the text appears only now. The buffer DC is gone
    // afterwards, which is why the font is put back first.
    window.EndBufferedPaint(paint, TRUE);
}

void CUTKRibbonPaintManager::FillBarClient(CDC* pDC, CUTKCommandBar* pBar)
{
    // A bar without a window has no client area to fill. pDC is not checked here.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    pBar->GetClientRect(&rc);
    FillRect(pDC, rc, m_clrRibbonFace);
}
