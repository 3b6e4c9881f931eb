// CUTKRibbonPaintManager: the bar background, the caption row in the frame or in the bar, the
// context headers, the frame border beside the tabs and caption text on glass.
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/SkinFrameSubject.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <vssym32.h>

#include <algorithm>

// Paints what lies around the ribbon's controls, from colours and images the manager holds and
// from geometry asked of the site on each call. The caption row has two entry points,
// DrawFrameCaption and DrawCaptionBar; both lay the background first, then the quick access plate
// and the context headers. On a glass caption areas are filled black, which the desktop compositor
// shows as glass, and text goes through DrawGlowCaptionText. In the flat frame one tall image
// spans the caption and the tab row: DrawBarBackground draws its lower part and DrawFrameCaption
// the rest, so their arithmetic must stay in step.
void CUTKRibbonPaintManager::DrawBarBackground(CDC* pDC, CUTKRibbonSite* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetRibbonWindow() == nullptr) {
        return;
    }
    CRect r;
    ::GetClientRect(pBar->GetRibbonWindow(), &r);
    if (pBar->GetFrameHook() != nullptr) {
        r.top += pBar->GetCaptionHeight();
    }
    const CRect strip = pBar->GetTabStripRect();
    // Takes its height from the tab strip but runs the full client width, so the space beside the
    // tabs is covered too. What lies above strip.top is not touched here and belongs to the
    // caption drawing.
    const CRect tabRow(r.left, strip.top, r.right, strip.bottom);
    FillRect(pDC, tabRow, m_clrRibbonFace);
    FillRect(pDC, CRect(r.left, strip.bottom, r.right, r.bottom), m_clrRibbonFace);
    if (m_bFlatFrame) {
        if (pBar->IsFrameGlassCaption()) {
            // A GDI fill with black leaves the alpha at zero, so the face colour laid just before
            // gives way to glass in this row.
            FillRect(pDC, tabRow, RGB(0, 0, 0));
            if (CUTKOffice2007Image* image = LoadImage(L"RIBBONTABBACKGROUNDDWM")) {
                // The image is aligned to the bottom of the strip. With a strip 24 high and an
                // image 60 high, hh is 24 and rows 36 to 60 are drawn here, while DrawFrameCaption
                // puts rows 0 to 36 above strip.top. An image shorter than the strip is drawn
                // whole at the bottom, and the rows above it stay black.
                const int hh = std::min(strip.Height(), image->GetHeight());
                const CRect source(0, image->GetHeight() - hh, image->GetWidth(),
                                   image->GetHeight());
                image->DrawImagePart(pDC, CRect(r.left, strip.bottom - hh, r.right, strip.bottom),
                                     source, CRect(10, 0, 10, 0));
            }
        } else if (!IsFrameActive(pBar)) {
            // Repaints the tab row alone, so the group area keeps the normal face colour while the
            // frame is inactive.
            FillRect(pDC, tabRow, m_clrRibbonInactiveFace);
        }
    }
    if (pBar->IsQuickAccessBelow()) {
        DrawImageState(pDC, L"RIBBONQUICKACCESSFRAME", pBar->GetQuickAccessRect(), 0, 1,
                       CRect(3, 3, 3, 3));
    }
    DrawClosingLines(pDC, pBar, r);
}

// Closes off a bar that shows neither groups nor a quick access row under its tabs. The
// rectangle's bottom is exclusive, so with a bottom of 50 the shadow goes on row 48 and the
// highlight on row 49, the last one inside the client area.
void CUTKRibbonPaintManager::DrawClosingLines(CDC* pDC, CUTKRibbonSite* pBar, const CRect& r)
{
    if (AreGroupsVisible(pBar) || pBar->IsQuickAccessBelow()) {
        return;
    }
    HorizontalLine(pDC, r.left, r.bottom - 2, r.right, m_clrMinimizedFrameEdgeShadow);
    HorizontalLine(pDC, r.left, r.bottom - 1, r.right, m_clrMinimizedFrameEdgeHighLight);
}

BOOL CUTKRibbonPaintManager::AreGroupsVisible(CUTKRibbonSite* pBar)
{
    // The site's groups flag is not enough by itself: without a selected tab, or with the ribbon
    // minimized, there is no group area to count on.
    return pBar->IsGroupsVisible() && pBar->GetSelectedTab() != nullptr && !pBar->IsMinimized();
}

// A hooked frame answers for itself. Without a hook the root window is compared with the calling
// thread's active window, and a bar that has no root window counts as active.
BOOL CUTKRibbonPaintManager::IsFrameActive(CUTKRibbonSite* pBar)
{
    if (IUTKSkinFrame* hook = pBar->GetFrameHook()) {
        return hook->IsFrameActive();
    }
    HWND frame = ::GetAncestor(pBar->GetRibbonWindow(), GA_ROOT);
    return frame == nullptr || ::GetActiveWindow() == frame;
}

BOOL CUTKRibbonPaintManager::ShowsQuickAccessAbove(CUTKRibbonSite* pBar)
{
    if (pBar->IsQuickAccessBelow() || !pBar->IsQuickAccessVisible()) {
        return FALSE;
    }
    CUTKControls* controls = pBar->GetQuickAccessControls();
    if (controls == nullptr) {
        return FALSE;
    }
    // One visible control is enough. An empty list, or one whose controls are all hidden, gives
    // FALSE, so DrawQuickAccessArea does not leave an empty plate in the caption.
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        if (control != nullptr && control->IsVisible()) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUTKRibbonPaintManager::HasCaptionArea(CUTKRibbonSite* pBar)
{
    return pBar->GetFrameHook() != nullptr || pBar->IsCaptionWithoutHook();
}

// Draws the plate behind the quick access controls, but only next to a round system button. The
// caller chooses just the top edge: DrawCaptionBar passes 0 and DrawFrameCaption a position taken
// from the controls' rectangle.
void CUTKRibbonPaintManager::DrawQuickAccessArea(CDC* pDC, CUTKRibbonSite* pBar, int top)
{
    CUTKControl* system = pBar->GetSystemButton();
    if (!ShowsQuickAccessAbove(pBar) || system == nullptr || !IsCircularSystemButton(system)) {
        return;
    }
    const CRect q = pBar->GetQuickAccessRect();
    const int height = pBar->GetQuickAccessHeight();
    // Starts 15 pixels left of the controls to reach towards the round button. With q.left at 60
    // the plate begins at 45, and the image's left margin of 16 ends at 61, so its left end lies
    // almost wholly outside the controls.
    const CRect area(q.left - 15, top, q.right, top + height);
    const BOOL glass = pBar->GetFrameHook() != nullptr && IsRectInCaption(pBar, q);
    CUTKOffice2007Image* image =
        LoadImage(glass ? L"RIBBONQUICKACCESSAREADWM" : L"RIBBONQUICKACCESSAREA");
    if (image == nullptr) {
        return;
    }
    image->PreserveOrientation();
    DrawImageState(pDC, image, area, 0, 1, CRect(16, 3, 16, 3));
}

void CUTKRibbonPaintManager::DrawCaptionBar(CDC* pDC, CUTKRibbonSite* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect caption = pBar->GetCaptionRect();
    // Index 0 of 2 is the state DrawFrameCaption uses for an active frame, so this row looks the
    // same whether or not the frame is active. The rectangle begins one pixel above the caption: a
    // caption from 0 to 24 is drawn from -1 to 24.
    DrawImageState(pDC, L"FRAMETOPCENTER",
                   CRect(caption.left, caption.top - 1, caption.right, caption.bottom), 0, 2,
                   CRect(0, 5, 0, 3));
    DrawQuickAccessArea(pDC, pBar, 0);
    DrawBarContextHeaders(pDC, pBar);
}

void CUTKRibbonPaintManager::DrawBarContextHeaders(CDC* pDC, CUTKRibbonSite* pBar)
{
    std::vector<CUTKRibbonTabContextHeader*>& headers = pBar->GetContextHeaders();
    if (!headers.empty()) {
        DrawContextHeaders(pDC, pBar, headers.data(), static_cast<int>(headers.size()));
    }
}

// Works from back to front: background, quick access plate, icon, context headers, text. Each step
// paints over the earlier ones, so changing the order would hide something, for instance a
// background drawn after the text.
void CUTKRibbonPaintManager::DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect caption = pBar->GetCaptionRect();
    const BOOL glass = pBar->IsFrameGlassCaption();
    if (glass) {
        FillRect(pDC, caption, RGB(0, 0, 0));
        if (m_bFlatFrame) {
            if (CUTKOffice2007Image* image = LoadImage(L"RIBBONTABBACKGROUNDDWM")) {
                const CRect strip = pBar->GetTabStripRect();
                // The rows of the image left over once the tab row has taken its share. An image
                // 60 high over a strip 24 high leaves 36, drawn to end exactly at strip.top, where
                // the part from DrawBarBackground begins. Zero or less means the tab row already
                // uses the whole image.
                const int part = image->GetHeight() - strip.Height();
                if (part > 0) {
                    CRect client;
                    ::GetClientRect(pBar->GetRibbonWindow(), &client);
                    image->DrawImagePart(pDC,
                                         CRect(client.left, strip.top - part, client.right,
                                               strip.top),
                                         CRect(0, 0, image->GetWidth(), part),
                                         CRect(10, 0, 10, 0));
                }
            }
        }
    } else {
        const int state = bActive ? 0 : 1;
        const CRect margins(0, 5, 0, 3);
        CUTKOffice2007Image* left = LoadImage(L"FRAMETOPLEFT");
        // The left piece's width fixes where the centre starts, so without that image the method
        // ends here, before the icon, headers and text.
        if (left == nullptr) {
            return;
        }
        CUTKOffice2007Image* right = LoadImage(L"FRAMETOPRIGHT");
        const int leftWidth = left->GetWidth();
        // A missing right piece counts as zero wide, which lets the centre run to the caption's
        // right edge. With both pieces 8 wide in a caption from 0 to 800, the centre covers 8 to
        // 792.
        const int rightWidth = right != nullptr ? right->GetWidth() : 0;
        DrawImageState(pDC, left,
                       CRect(caption.left, caption.top, caption.left + leftWidth, caption.bottom),
                       state, 2, margins, RGB(255, 0, 255));
        DrawImageState(pDC, right,
                       CRect(caption.right - rightWidth, caption.top, caption.right,
                             caption.bottom),
                       state, 2, margins);
        DrawImageState(pDC, L"FRAMETOPCENTER",
                       CRect(caption.left + leftWidth, caption.top, caption.right - rightWidth,
                             caption.bottom),
                       state, 2, margins);
    }
    const CRect q = pBar->GetQuickAccessRect();
    DrawQuickAccessArea(pDC, pBar, q.top + 2);
    DrawFrameIcon(pDC, pBar, glass);
    DrawBarContextHeaders(pDC, pBar);
    DrawFrameCaptionText(pDC, pBar, bActive, glass);
}

void CUTKRibbonPaintManager::DrawFrameIcon(CDC* pDC, CUTKRibbonSite* pBar, BOOL bGlass)
{
    IUTKSkinFrame* hook = pBar->GetFrameHook();
    CUTKControl* system = pBar->GetSystemButton();
    // Drawn only in a hooked frame, and not when the system button has the automatic style, since
    // that is the style of the round button, which carries an icon of its own.
    if (hook == nullptr ||
        (system != nullptr && system->GetStyle() == CUTKPaintManager::kButtonAutomatic)) {
        return;
    }
    HICON icon = CUTKFramePaintManager::GetFrameSmallIcon(hook->GetFrameWindow());
    if (icon == nullptr) {
        return;
    }
    const CRect caption = pBar->GetCaptionRect();
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    // On glass the icon moves down by half the frame border. With a caption bottom of 30, an icon
    // 16 high and a border of 8, y is 7 + 4 - 1 = 10; off glass it is 6. The centring runs from
    // row 0 to caption.bottom, not from caption.top.
    const int topOffset = bGlass ? hook->GetFrameBorderWidth() : 0;
    const int x = caption.left + hook->GetFrameBorderWidth() + 1;
    const int y = (caption.bottom - cy) / 2 + topOffset / 2 - 1;
    ::DrawIconEx(pDC->m_hDC, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
    if (CUTKOffice2007Image* separator = LoadImage(L"SYSTEMICONSEPARATOR")) {
        const int sx = x + cy + 6;
        const int sy = y + (cy - separator->GetHeight()) / 2;
        DrawImageState(pDC, separator, CRect(CPoint(sx, sy), separator->GetExtent()), 0, 1,
                       CRect(0, 0, 0, 0));
    }
}

void CUTKRibbonPaintManager::DrawFrameCaptionText(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive,
                                                  BOOL bGlass)
{
    IUTKSkinFrame* hook = pBar->GetFrameHook();
    // Without a hook the title is read from the bar's root window, so a caption drawn inside the
    // bar still shows the frame's text.
    HWND frame = hook != nullptr ? hook->GetFrameWindow()
                                 : ::GetAncestor(pBar->GetRibbonWindow(), GA_ROOT);
    if (frame == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    CUTKFramePaintManager* framePainter = m_pPaintManager->GetFramePaintManager();
    CString text;
    // The length leaves out the terminating null, hence the extra character in both the buffer and
    // the call. ReleaseBuffer then cuts the string to what was really copied.
    const int length = ::GetWindowTextLengthW(frame);
    ::GetWindowTextW(frame, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    CRect rc = pBar->GetCaptionTextRect();
    // A maximized window reaches past the screen edge by its border, so the text area is pushed
    // down to stay centred in the part that can be seen.
    if (::IsZoomed(frame) && hook != nullptr) {
        rc.top += hook->GetFrameBorderWidth() / 2;
    }
    // The caption font must be in the DC before the measurement below, or the width would belong
    // to some other font and the centring would be off.
    CUTKFontDC font(pDC, framePainter != nullptr ? &framePainter->m_fontFrameCaption : nullptr);
    // For a text 100 wide in an area from 200 to 500, left becomes 300 and right 400. A text as
    // wide as the area or wider keeps the whole area.
    const int width = pDC->GetTextExtent(text).cx;
    if (width < rc.Width()) {
        // Centred when it fits.
        rc.left += (rc.Width() - width) / 2;
        rc.right = rc.left + width;
    }
    pDC->SetBkMode(TRANSPARENT);
    // Only the glow path is given the string. The frame painter receives the window instead, so
    // there the text read above matters only through the measured width.
    if (bGlass) {
        DrawGlowCaptionText(pDC, rc, text, frame, bActive);
    } else if (framePainter != nullptr) {
        framePainter->DrawCaptionText(pDC, rc, frame, bActive);
    }
}

// Draws a one-pixel line on each side of the tab row, in the frame's border rather than in the
// bar. The DC must therefore use the frame window's coordinates, with the origin at the window's
// top left corner.
void CUTKRibbonPaintManager::DrawFrameBorderBesideTabs(CDC* pDC, CUTKRibbonSite* pBar)
{
    if (pDC == nullptr || pBar == nullptr || !m_bFlatFrame) {
        return;
    }
    IUTKSkinFrame* hook = pBar->GetFrameHook();
    if (hook == nullptr || !HasCaptionArea(pBar) || m_pPaintManager == nullptr) {
        return;
    }
    HWND frame = hook->GetFrameWindow();
    CUTKFramePaintManager* framePainter = m_pPaintManager->GetFramePaintManager();
    if (frame == nullptr || framePainter == nullptr) {
        return;
    }
    CRect window;
    ::GetWindowRect(frame, &window);
    POINT client = {0, 0};
    ::ClientToScreen(frame, &client);
    // Width of the left border, also used for the right one. With the window at 100 and its client
    // area at 108, b is 8: the left line fills column 7, the last before the client area, and in a
    // window 800 wide the right line fills column 792, the first after it.
    const int b = client.x - window.left;
    // The strip in the frame window's coordinates.
    CRect strip = pBar->GetTabStripRect();
    ::MapWindowPoints(pBar->GetRibbonWindow(), nullptr, reinterpret_cast<POINT*>(&strip), 2);
    strip.OffsetRect(-window.left, -window.top);
    const COLORREF clr = hook->IsFrameActive() ? framePainter->m_clrFrameBorderActive[0]
                                               : framePainter->m_clrFrameBorderInactive[0];
    // Both lines stop one pixel short of the strip's bottom.
    FillRect(pDC, CRect(b - 1, strip.top, b, strip.top + strip.Height() - 1), clr);
    FillRect(pDC, CRect(window.Width() - b, strip.top, window.Width() - b + 1,
                        strip.top + strip.Height() - 1),
             clr);
}

void CUTKRibbonPaintManager::DrawContextHeaders(CDC* pDC, CUTKRibbonSite* pBar,
                                                CUTKRibbonTabContextHeader* const* ppHeaders,
                                                int count)
{
    if (pDC == nullptr || pBar == nullptr || ppHeaders == nullptr || count <= 0) {
        return;
    }
    CUTKFontDC font(pDC, m_pTabPaintManager != nullptr ? m_pTabPaintManager->GetFont() : nullptr);
    pDC->SetBkMode(TRANSPARENT);
    COLORREF text = CLR_NONE;
    if (m_pTabPaintManager != nullptr && m_pTabPaintManager->GetColorSet() != nullptr) {
        text = m_pTabPaintManager->GetColorSet()->m_clrButtonText;
    }
    // CLR_NONE means no colour set was found. The DC's colour is then left alone, and headers off
    // glass are drawn without their captions; the glass path picks its own colour.
    if (text != CLR_NONE) {
        pDC->SetTextColor(text);
    }
    IUTKSkinFrame* hook = pBar->GetFrameHook();
    const BOOL glass = pBar->IsFrameGlassCaption();
    for (int i = 0; i < count; ++i) {
        const CUTKRibbonTabContextHeader* header = ppHeaders[i];
        if (header == nullptr) {
            continue;
        }
        if (!DrawImageState(pDC, ContextImageName(L"CONTEXTTAB%sHEADER", header->m_color),
                            header->m_rcRect, 0, 1, CRect(2, 4, 2, 2))) {
            return;
        }
        CRect rc = header->m_rcRect;
        // Insets the text by 6 and lowers its top by the border less 2. With a border of 8, a
        // header from 0 to 30 gets a text area from 6 to 30, which moves the vertical centre from
        // 15 to 18. Without a hook the top rises by 2 instead.
        rc.left += 6;
        rc.top += (hook != nullptr ? hook->GetFrameBorderWidth() : 0) - 2;
        // The buffered glow drawing selects the frame caption font itself. The tab font set above
        // serves the plain branch and the fallbacks that draw straight into the DC.
        if (glass) {
            DrawGlowCaptionText(pDC, rc, header->m_strCaption, hook->GetFrameWindow(),
                                hook->IsFrameActive());
        } else if (text != CLR_NONE) {
            UTKScriptText::Draw(pDC, header->m_strCaption, rc,
                                DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        }
    }
}

BOOL CUTKRibbonPaintManager::IsRectInCaption(const CUTKRibbonSite* pBar, const CRect& rc)
{
    return pBar != nullptr && pBar->IsRectInRibbonCaption(rc);
}

// Draws text that stays readable on glass, where plain GDI text would lose its alpha. It works in
// a buffer with themed text and a glow, and falls back to plain text in the DC when there is no
// theme or no buffer.
void CUTKRibbonPaintManager::DrawGlowCaptionText(CDC* pDC, CRect rc, const CString& text,
                                                 HWND hwndFrame, BOOL bActive)
{
    if (pDC == nullptr) {
        return;
    }
    const UINT flags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    const BOOL maximized = hwndFrame != nullptr && ::IsZoomed(hwndFrame);
    // Before Windows 7 the glass of a maximized window turns dark, so black text with a glow would
    // suit it badly; white text is drawn directly instead.
    if (maximized && !GetOSVersionInfo()->IsWin7OrGreater()) {
        pDC->SetTextColor(RGB(255, 255, 255));
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    CUTKWinThemeWrapper window;
    OpenCaptionTheme(&window, hwndFrame);
    if (!window.IsAppThemed()) {
        pDC->SetTextColor(RGB(0, 0, 0));
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    // Leaves 5 pixels on each side for the glow, which would otherwise be cut off at the first and
    // last letters. A text from 100 to 200 gets a buffer from 95 to 205, while the text itself is
    // still laid out in rc.
    CRect wide = rc;
    wide.InflateRect(5, 0);
    BP_PAINTPARAMS params = {};
    params.cbSize = sizeof(params);
    HDC buffer = nullptr;
    // Composited theme text needs a 32-bit top-down bitmap, which this format gives. The buffer DC
    // uses the target's coordinates, so wide and rc stay valid in it. The background is copied in
    // first because the whole buffer is written back at the end, not just the letters.
    HPAINTBUFFER paint =
        window.BeginBufferedPaint(pDC->m_hDC, &wide, BPBF_TOPDOWNDIB, &params, &buffer);
    if (paint == nullptr || buffer == nullptr) {
        pDC->SetTextColor(RGB(0, 0, 0));
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    ::BitBlt(buffer, wide.left, wide.top, wide.Width(), wide.Height(), pDC->m_hDC, wide.left,
             wide.top, SRCCOPY);
    ::SetTextColor(buffer, RGB(0, 0, 0));
    // The buffer is a separate DC and does not take over the font selected in pDC. The old font
    // has to go back before EndBufferedPaint, after which the buffer DC can no longer be used.
    HGDIOBJ oldFont = nullptr;
    CUTKFramePaintManager* frame =
        m_pPaintManager != nullptr ? m_pPaintManager->GetFramePaintManager() : nullptr;
    if (frame != nullptr && frame->m_fontFrameCaption.m_hObject != nullptr) {
        oldFont = ::SelectObject(buffer, frame->m_fontFrameCaption.m_hObject);
    }
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_COMPOSITED | DTT_GLOWSIZE;
    options.iGlowSize = 8;
    // In both caption parts state 1 is active and 2 is inactive.
    window.DrawThemeTextEx(buffer, maximized ? WP_MAXCAPTION : WP_CAPTION, bActive ? 1 : 2, text,
                           text.GetLength(), flags, &rc, &options);
    if (oldFont != nullptr) {
        ::SelectObject(buffer, oldFont);
    }
    // TRUE copies the buffer to the target; with FALSE the drawing would be thrown away.
    window.EndBufferedPaint(paint, TRUE);
}

void CUTKRibbonPaintManager::OpenCaptionTheme(CUTKWinThemeWrapper* pWrapper, HWND hwndFrame)
{
    // The caption parts used by DrawGlowCaptionText belong to this theme class, so the two must be
    // changed together.
    pWrapper->OpenThemeData(hwndFrame, L"WINDOW");
}

void CUTKRibbonPaintManager::FillBarClient(CDC* pDC, CUTKCommandBar* pBar)
{
    // Without a window there is no client area to measure, so the call does nothing.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    pBar->GetClientRect(&rc);
    FillRect(pDC, rc, m_clrRibbonFace);
}
