// CUTKFramePaintManager: borders, caption and caption buttons of a skinned frame drawn from the
// Office 2007 images; the parts the system frame painter shares (frame measures, border
// columns, icon, buttons and title).
#include "toolkit/themes/CUTKFramePaintManager.h"

#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <algorithm>

namespace {

// The colour key passed with the corner, button face and glyph images.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The result can be null when there is no such image. Each caller tests for that and leaves the
// part out, and none of them frees the image.
CUTKOffice2007Image* LoadSkinImage(LPCWSTR name)
{
    return GetOffice2007Images()->LoadFile(name);
}

// The result becomes part of an image name. SC_RESTORE has no case of its own: it shares the
// default with every other id.
LPCWSTR CaptionButtonPart(int id)
{
    switch (id) {
    case SC_CLOSE:
        return L"CLOSE";
    case SC_MINIMIZE:
        return L"MINIMIZE";
    case SC_MAXIMIZE:
        return L"MAXIMIZE";
    default:
        return L"RESTORE";
    }
}

}  // namespace

// Gathers what the painter needs to know about the frame in one go. On FALSE nothing has been
// written to the measures.
BOOL CUTKFramePaintManager::ReadFrameMeasures(IUTKSkinFrame* frame, FrameMeasures* m)
{
    HWND window = frame != nullptr ? frame->GetFrameWindow() : nullptr;
    CRect rcWindow;
    if (window == nullptr || !::GetWindowRect(window, &rcWindow)) {
        return FALSE;
    }
    // Starts out relative to the client area itself; mapping both corners to the screen makes it
    // comparable with the window rectangle.
    CRect rcClient;
    ::GetClientRect(window, &rcClient);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    m->width = rcWindow.Width();
    m->height = rcWindow.Height();
    m->border = std::max(frame->GetFrameBorderWidth(), 0);
    // Only the vertical placement of the client area counts, so mirroring does not matter.
    m->bottomBorder = std::max(static_cast<int>(rcWindow.bottom - rcClient.bottom), 0);
    m->clientTop = std::max(static_cast<int>(rcClient.top - rcWindow.top), 0);
    m->captionBottom = frame->GetCaptionHeight();
    // Preset to 0 in case the call leaves it alone. Without a status bar the stored height is
    // forced to 0, whatever came back.
    int statusHeight = 0;
    m->statusBar = frame->HasSkinnedStatusBar(&statusHeight);
    m->statusHeight = m->statusBar ? std::max(statusHeight, 0) : 0;
    m->active = frame->IsFrameActive();
    m->maximized = (::GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZE) != 0;
    return TRUE;
}

void CUTKFramePaintManager::FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // An inverted rectangle counts as empty too, so callers can pass computed strips without
    // checking that anything is left of them.
    if (clr == CLR_NONE || rc.IsRectEmpty()) {
        return;
    }
    pDC->FillSolidRect(rc, clr);
}

void CUTKFramePaintManager::FillColumns(CDC* pDC, const FrameMeasures& m, int x0, int x1, int y0,
                                        int y1, COLORREF clr)
{
    FillRect(pDC, CRect(x0, y0, x1, y1), clr);
    // The mirror is taken from the window's width: at 800 wide, columns 1 to 2 on the left become
    // 798 to 799 on the right.
    FillRect(pDC, CRect(m.width - x1, y0, m.width - x0, y1), clr);
}

// Has to run before anything is drawn into the buffer, since the copy would overwrite it.
void CUTKFramePaintManager::StartCaptionBuffer(CDC* buffer, CDC* pDC, const FrameMeasures& m,
                                               BOOL copyDestination)
{
    // Same layout on both sides, so the copies in and out are not mirrored; what the painter
    // leaves undrawn (a missing image) keeps what was there.
    CUTKDrawHelpers::SetContextRTL(buffer, ::GetLayout(pDC->m_hDC));
    if (copyDestination) {
        ::BitBlt(buffer->m_hDC, 0, 0, m.width, m.captionBottom, pDC->m_hDC, 0, 0, SRCCOPY);
    }
}

void CUTKFramePaintManager::DrawBottomBorder(CDC* pDC, const FrameMeasures& m)
{
    const COLORREF* clr = BorderColors(m.active);
    // The last row spans the full width. An active maximised frame uses the innermost border
    // colour for it instead of the outermost.
    FillRect(pDC, CRect(0, m.height - 1, m.width, m.height),
             m.active && m.maximized ? m_clrFrameBorderActive[3] : clr[0]);
    // A border one pixel high is just the row above. With a height of 600 and a border of 8, this
    // band fills rows 592 to 598 and leaves column 0 on both sides alone.
    if (m.bottomBorder > 1) {
        FillRect(pDC, CRect(1, m.height - m.bottomBorder, m.width - 1, m.height - 1), clr[3]);
    }
}

// Expects the background to be in place already. The title gets the space left over, so its
// rectangle is narrowed first by the icon and then by the buttons before the text is drawn.
void CUTKFramePaintManager::DrawCaptionContents(CDC* pDC, IUTKSkinFrame* frame,
                                                const FrameMeasures& m)
{
    const int top = m.border;
    const int bottom = m.captionBottom;
    HWND window = frame->GetFrameWindow();
    CRect rcTitle(7, top, m.width, bottom - 3);

    if (HICON icon = GetFrameSmallIcon(window)) {
        const int cx = ::GetSystemMetrics(SM_CXSMICON);
        const int cy = ::GetSystemMetrics(SM_CYSMICON);
        // Centred between border and caption bottom, then raised by one pixel: with top 4, bottom
        // 30 and a 16 pixel icon, y is 5 + 4 - 1 = 8.
        const int y = (bottom - top - cy) / 2 + top - 1;
        const DWORD layout = ::GetLayout(pDC->m_hDC);
        const BOOL rtl = CUTKDrawHelpers::IsContextRTL(pDC);
        // A mirrored DC would flip the picture itself. The extra flag keeps the icon readable
        // while its position is still mirrored, and the old layout is put back afterwards.
        if (rtl) {
            CUTKDrawHelpers::SetContextRTL(pDC, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
        }
        ::DrawIconEx(pDC->m_hDC, 7, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
        if (rtl) {
            CUTKDrawHelpers::SetContextRTL(pDC, layout);
        }
        // The icon starts at 7, so this leaves 5 pixels after it: a 16 pixel icon puts the title
        // at 28.
        rcTitle.left = cx + 12;
    }

    const int count = frame->GetCaptionButtonCount();
    for (int i = 0; i < count; ++i) {
        UTKSkinCaptionButton button;
        // A hidden button is skipped entirely, so it does not take room from the title either.
        if (!frame->GetCaptionButton(i, &button) || !button.bVisible) {
            continue;
        }
        // On an inactive frame the buttons are drawn as disabled, which also keeps them from
        // showing a hot face.
        DrawFrameCaptionButton(pDC, button.rc, button.id, button.bSelected, button.bPressed,
                               button.bEnabled && m.active);
        // Taking the minimum finds the leftmost visible button in whatever order the frame lists
        // them.
        rcTitle.right = std::min(rcTitle.right, button.rc.left);
    }
    rcTitle.right -= m.border;
    DrawCaptionText(pDC, rcTitle, window, m.active);
}

// The order of painting matters: sides and bottom first, then the caption, then the status bar
// strips over the sides, and the bottom corner images last, over everything they touch.
void CUTKFramePaintManager::DrawFrame(CDC* pDC, IUTKSkinFrame* frame)
{
    FrameMeasures m;
    if (pDC == nullptr || !ReadFrameMeasures(frame, &m)) {
        return;
    }
    const COLORREF* clr = BorderColors(m.active);
    const int b = m.border;
    const int t = m.captionBottom;
    // Without a status bar this is the window's full height. With one 22 pixels high in a window
    // of 600 it is 577. Only the outermost column goes on to the bottom.
    const int sideBottom = t + m.SideHeight();

    // Side borders, column by column from the outside in.
    if (b > 0) {
        FillColumns(pDC, m, 0, 1, t, m.height, clr[0]);
    }
    if (b > 1) {
        FillColumns(pDC, m, 1, 2, t, sideBottom, clr[1]);
    }
    if (m_bFlatFrame) {
        // The flat look has its wide band in the third colour and a single inner line in the
        // fourth: a border of 8 gives columns 2 to 6 and then column 7.
        if (b >= 3) {
            FillColumns(pDC, m, 2, b - 1, t, sideBottom, clr[2]);
            FillColumns(pDC, m, b - 1, b, t, sideBottom, clr[3]);
        }
    } else {
        // Here it is the other way round: column 2 alone takes the third colour and the rest,
        // columns 3 to 7 for a border of 8, takes the fourth.
        if (b >= 3) {
            FillColumns(pDC, m, 2, 3, t, sideBottom, clr[2]);
        }
        if (b >= 4) {
            FillColumns(pDC, m, 3, b, t, sideBottom, clr[3]);
        }
    }

    // Bottom border.
    const int h = m.height;
    const int o = m.bottomBorder;
    if (m_bFlatFrame) {
        FillRect(pDC, CRect(0, h - 1, m.width, h),
                 m.active && m.maximized ? m_clrFrameBorderActive[3] : clr[0]);
        if (o > 1) {
            // The inner line of the flat look runs along the client area's bottom edge, between
            // the side borders. For a height of 600 and a border of 8 it is row 592, with the band
            // on rows 593 to 598.
            FillRect(pDC, CRect(b, h - o, m.width - b, h - o + 1), clr[3]);
            FillRect(pDC, CRect(1, h - o + 1, m.width - 1, h - 1), clr[2]);
        }
    } else {
        DrawBottomBorder(pDC, m);
    }

    // Picks one of the two stacked states in the frame images; ReadInactiveCaptionBack relies on
    // the inactive one being the lower half.
    const int state = m.active ? 0 : 1;
    const CRect captionMargins(0, 5, 0, 3);
    if (frame->IsFrameCaptionVisible()) {
        // Background, icon, buttons and title are all drawn into this buffer rather than straight
        // onto the window's DC.
        CUTKBufferDC dc(pDC->m_hDC, CRect(0, 0, m.width, t));
        CUTKOffice2007Image* left = LoadSkinImage(L"FRAMETOPLEFT");
        CUTKOffice2007Image* right = LoadSkinImage(L"FRAMETOPRIGHT");
        CUTKOffice2007Image* center = LoadSkinImage(L"FRAMETOPCENTER");
        // The three images cover the caption; only a missing one needs what the DC shows
        // (reading a window DC back is slow under X).
        StartCaptionBuffer(&dc, pDC, m, left == nullptr || right == nullptr || center == nullptr);
        // A missing side image counts as zero wide, so the centre image stretches to that edge.
        const int leftWidth = left != nullptr ? left->GetWidth() : 0;
        const int rightWidth = right != nullptr ? right->GetWidth() : 0;
        if (left != nullptr) {
            left->DrawImagePart(&dc, CRect(0, 0, leftWidth, t), left->GetSource(state, 2),
                                captionMargins);
        }
        if (right != nullptr) {
            right->DrawImagePart(&dc, CRect(m.width - rightWidth, 0, m.width, t),
                                 right->GetSource(state, 2), captionMargins);
        }
        if (center != nullptr) {
            center->DrawImagePart(&dc, CRect(leftWidth, 0, m.width - rightWidth, t),
                                  center->GetSource(state, 2), captionMargins);
        }
        DrawCaptionContents(&dc, frame, m);
    } else {
        // The ribbon draws the caption; only its border parts are the frame's.
        if (CUTKOffice2007Image* left = LoadSkinImage(L"FRAMETOPLEFT")) {
            CRect src = left->GetSource(state, 2);
            // Takes only the outer columns, as many as the border is wide: from an image 20 wide,
            // a border of 8 uses columns 0 to 7. An image narrower than the border is used whole.
            src.right = std::min(src.right, src.left + b);
            left->DrawImagePart(pDC, CRect(0, 0, src.Width(), t), src, captionMargins);
        }
        if (CUTKOffice2007Image* right = LoadSkinImage(L"FRAMETOPRIGHT")) {
            CRect src = right->GetSource(state, 2);
            // The right image is cut from its other end, since its outer edge is on the right.
            src.left = std::max(src.left, src.right - b);
            right->DrawImagePart(pDC, CRect(m.width - src.Width(), 0, m.width, t), src,
                                 captionMargins);
        }
        if (CUTKOffice2007Image* center = LoadSkinImage(L"FRAMETOPCENTER")) {
            CRect src = center->GetSource(state, 2);
            // Only the top rows, up to the border's width, are used. That leaves no fixed rows to
            // protect, hence the empty margins.
            src.bottom = std::min(src.bottom, src.top + b);
            center->DrawImagePart(pDC, CRect(b, 0, m.width - b, src.Height()), src, CRect());
        }
        frame->DrawRibbonFrameCaption(pDC);
    }

    if (!m.statusBar) {
        return;
    }
    // The side borders beside a skinned status bar continue its face.
    const int stripTop = h - o - m.statusHeight;
    const int stripBottom = h - o;
    if (m_bFlatFrame) {
        FillColumns(pDC, m, 1, b, stripTop, stripBottom, clr[2]);
        if (o > 1) {
            // Draws the inner line over the fill just made, so it has to come second.
            FillColumns(pDC, m, b - 1, b, stripTop, stripBottom, clr[3]);
        }
    } else if (b > 1) {
        // The left strip continues the light part of the status bar and the right strip the dark
        // part. Both are one pixel narrower than the border, because the outermost column keeps
        // its own line.
        if (CUTKOffice2007Image* light = LoadSkinImage(L"STATUSBARLIGHT")) {
            light->DrawImagePart(pDC, CRect(1, stripTop, b, stripBottom),
                                 CRect(0, 0, b - 1, light->GetExtent().cy), CRect());
        }
        if (CUTKOffice2007Image* dark = LoadSkinImage(L"STATUSBARDARK")) {
            dark->DrawImagePart(pDC, CRect(m.width - b, stripTop, m.width - 1, stripBottom),
                                CRect(0, 0, b - 1, dark->GetExtent().cy), CRect());
        }
    }
    // The corners go with the rounded bottom from GetFrameRegion, which also needs a border of
    // more than 3 pixels.
    if (b >= 4) {
        if (CUTKOffice2007Image* corner = LoadSkinImage(L"FRAMEBOTTOMLEFT")) {
            const CRect src = corner->GetSource(state, 2);
            // Drawn at its own size against the window's bottom edge, not stretched to the border.
            corner->DrawImageTransparent(pDC, CRect(CPoint(0, h - src.Height()), src.Size()), src,
                                         CRect(), kMagenta);
        }
        if (CUTKOffice2007Image* corner = LoadSkinImage(L"FRAMEBOTTOMRIGHT")) {
            const CRect src = corner->GetSource(state, 2);
            corner->DrawImageTransparent(
                pDC, CRect(CPoint(m.width - src.Width(), h - src.Height()), src.Size()), src,
                CRect(), kMagenta);
        }
    }
}

// Draws the face first, only for a hot or pressed button, and the glyph over it. A missing image
// drops just its own layer.
void CUTKFramePaintManager::DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected,
                                                   BOOL bPressed, BOOL bEnabled)
{
    if (pDC == nullptr || rc.IsRectEmpty()) {
        return;
    }
    const LPCWSTR part = CaptionButtonPart(id);
    CString name;
    // A disabled button is never hot: its face stays the caption's.
    if (bEnabled && (bSelected || bPressed)) {
        // A face made for this button is preferred, such as FRAMECAPTIONCLOSEBUTTON for SC_CLOSE;
        // the face common to all buttons is the fallback.
        name.Format(L"FRAMECAPTION%sBUTTON", part);
        CUTKOffice2007Image* face = LoadSkinImage(name);
        if (face == nullptr) {
            face = LoadSkinImage(L"FRAMECAPTIONBUTTON");
        }
        if (face != nullptr) {
            // The pressed face needs both flags. A button that is pressed but not selected, or the
            // reverse, shows the hot face.
            face->DrawImageTransparent(pDC, rc, face->GetSource(bSelected && bPressed ? 1 : 0, 2),
                                       CRect(3, 3, 3, 3), kMagenta);
        }
    }

    const int height = rc.Height();
    // The glyph size follows the button's height: 27 and more takes 23, 15 to 26 takes 17,
    // anything lower 13. A close button 20 high loads FRAMECAPTIONCLOSE17.
    name.Format(L"FRAMECAPTION%s%i", part, height >= 27 ? 23 : height >= 15 ? 17 : 13);
    CUTKOffice2007Image* glyph = LoadSkinImage(name);
    if (glyph == nullptr) {
        return;
    }
    // The image has five states, of which the first four are used: normal, hot, pressed and
    // disabled. Disabled is tested first and wins over the other flags.
    const int state = !bEnabled ? 3 : bPressed && bSelected ? 2 : bPressed || bSelected ? 1 : 0;
    const CRect src = glyph->GetSource(state, 5);
    // The glyph is centred and never scaled: 17 pixels in a button 28 wide start 5 pixels in.
    const CPoint at(rc.left + (rc.Width() - src.Width()) / 2,
                    rc.top + (rc.Height() - src.Height()) / 2);
    glyph->DrawImageTransparent(pDC, CRect(at, src.Size()), src, CRect(), kMagenta);
}
