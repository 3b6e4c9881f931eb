// CUTKOffice2007Theme: what the theme draws itself: status bar, pane borders and gripper,
// message bar and its buttons, the MDI workspace. Every colour may be -1 (its style key is
// missing): such a colour is never handed to GDI, its part is left undrawn.
#include "toolkit/themes/CUTKOffice2007Theme.h"

#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <algorithm>

namespace {

// Draws the parts of the Office 2007 look that differ from the base theme in shape, not just in
// colour. The overrides of base methods first ask HasImageSet and, without a set, pass the whole
// call to CUTKOffice2003Theme. Otherwise they paint from the members and colour indexes that
// RefreshMetrics filled, so a refresh must come before the first paint. Painting goes mostly
// through the small helpers below, which skip missing colours and empty rectangles, so callers can
// pass unchecked values.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// RefreshMetrics fills this index from the toolbar separator key.
constexpr int kSeparatorIndex = 39;
constexpr int kCloseImageStates = 5;

void Fill(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoColor && !rc.IsRectEmpty()) {
        pDC->FillSolidRect(rc, clr);
    }
}

// Four one-pixel strips that lie inside rc: a 10 by 6 rectangle at the origin gets rows 0 and 5
// and columns 0 and 9. Content drawn afterwards has to be deflated by one to keep the frame
// visible.
void Frame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr == kNoColor || rc.IsRectEmpty()) {
        return;
    }
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
    pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
}

// Top to bottom; nothing when either end is missing.
void VerticalGradient(CDC* pDC, const CRect& rc, COLORREF top, COLORREF bottom)
{
    if (top != kNoColor && bottom != kNoColor && !rc.IsRectEmpty()) {
        GetDrawHelpers()->GradientFill(pDC, &rc, top, bottom, FALSE);
    }
}

// Both ends are tested, since a gradient read with one key missing still carries a valid colour at
// its other end.
void VerticalGradient(CDC* pDC, const CRect& rc, const CUTKPaintManagerColorGradient& gradient)
{
    if (gradient.clrLight.GetColor() != kNoColor && gradient.clrDark.GetColor() != kNoColor &&
        !rc.IsRectEmpty()) {
        GetDrawHelpers()->GradientFillColorGradient(pDC, &rc, gradient, FALSE, nullptr);
    }
}

}  // namespace

COLORREF CUTKOffice2007Theme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                    BOOL bChecked, BOOL bPopuped, int barType,
                                                    int barPosition)
{
    if (!HasImageSet()) {
        return CUTKOffice2003Theme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked,
                                                          bPopuped, barType, barPosition);
    }
    // Without a "MenuBarText" key idle captions keep the Office colour rather than none.
    if (barType == kBarTypeMenuBar && bEnabled && !bSelected && !bPressed && !bChecked &&
        !bPopuped && m_clrMenuBarText != kNoColor) {
        return m_clrMenuBarText;
    }
    // Calls CUTKOfficeTheme directly and so passes over the Office 2003 version, which is used
    // above when there is no image set.
    return CUTKOfficeTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                  barType, barPosition);
}

void CUTKOffice2007Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                                  BOOL bGripperPane)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
        return;
    }
    if (pDC == nullptr || bGripperPane) {
        return;
    }
    // The lines stop two rows short of the pane's bottom, and a pane of two rows or fewer gets
    // none.
    const int length = rc.Height() - 2;
    if (length <= 0) {
        return;
    }
    // A dark line in the pane's last column and a white one just outside it, as right is
    // exclusive. For (10, 2, 60, 22) they are columns 59 and 60, rows 2 to 19.
    Fill(pDC, CRect(rc.right - 1, rc.top, rc.right, rc.top + length), GetColor(kSeparatorIndex));
    Fill(pDC, CRect(rc.right, rc.top, rc.right + 1, rc.top + length), RGB(255, 255, 255));
}

void CUTKOffice2007Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::DrawStatusBarGripper(pDC, rcClient);
        return;
    }
    if (pDC == nullptr) {
        return;
    }
    const COLORREF dot = GetColor(kSeparatorIndex);
    // Rows of three, two and one dots from the bottom, right-aligned: a triangle.
    for (int row = 0; row < 3; ++row) {
        // For a client ending at (100, 22) the dot rows start at y 19, 15 and 11, and the columns
        // at x 97, 93 and 89. The upper rows drop the leftmost columns, leaving six dots.
        const int y = rcClient.bottom - 3 - 4 * row;
        for (int column = 0; column < 3 - row; ++column) {
            const int x = rcClient.right - 3 - 4 * column;
            // The white square goes first, so the dark dot covers their shared pixel and the white
            // shows as an edge at the lower right.
            Fill(pDC, CRect(x + 1, y + 1, x + 3, y + 3), RGB(255, 255, 255));
            Fill(pDC, CRect(x, y, x + 2, y + 2), dot);
        }
    }
}

void CUTKOffice2007Theme::FillMessageBar(CDC* pDC, CUTKMessageBar* pBar)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::FillMessageBar(pDC, pBar);
        return;
    }
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    // The face covers the whole client area first, so it stays visible around the message
    // rectangle, or fills the bar when that rectangle is empty.
    Fill(pDC, pBar->m_rcClient, m_clrMessageBarFace);
    CRect message = pBar->GetMessageRect();
    if (message.IsRectEmpty()) {
        return;
    }
    Frame(pDC, message, m_clrMessageBarFrame);
    // Keeps the gradient off the frame just drawn.
    message.DeflateRect(1, 1);
    VerticalGradient(pDC, message, m_grcMessageBar);
}

void CUTKOffice2007Theme::DrawMessageBarButton(CDC* pDC, CUTKMessageBarButton* pButton)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::DrawMessageBarButton(pDC, pButton);
        return;
    }
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const CRect rc = pButton->m_rcButton;
    // A button its bar had no room for.
    if (rc.IsRectEmpty()) {
        return;
    }
    const BOOL close = pButton->m_nID == SC_CLOSE;
    // The highlight indexes: 31 and 32 hot face and border, 33 and 50 pressed ones. Only a
    // close button shows itself pressed.
    if (close && pButton->m_bPressed) {
        Fill(pDC, rc, GetColor(33));
        Frame(pDC, rc, GetColor(50));
    } else if (pButton->m_bHot) {
        Fill(pDC, rc, GetColor(31));
        Frame(pDC, rc, GetColor(32));
    } else if (!close) {
        Fill(pDC, rc, RGB(255, 255, 255));
        Frame(pDC, rc, m_clrMessageBarFrame);
    }
    if (!close) {
        return;
    }
    CUTKOffice2007Image* image = GetImage(L"FRAMECAPTIONCLOSE17");
    if (image == nullptr) {
        return;
    }
    const CRect src = image->GetSource(0, kCloseImageStates);
    if (src.IsRectEmpty()) {
        return;
    }
    // Centres the image: a 17 by 17 image in a 21 by 21 button at (100, 4) lands at (102, 6). A
    // larger image overhangs the button on both sides.
    const CPoint at(rc.left + (rc.Width() - src.Width()) / 2,
                    rc.top + (rc.Height() - src.Height()) / 2);
    image->DrawImageTransparent(pDC, CRect(at, src.Size()), src, CRect(0, 0, 0, 0), kMagenta);
}

void CUTKOffice2007Theme::FillStatusBar(CDC* pDC, IPaintedStatusBar* pBar)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::FillStatusBar(pDC, pBar);
        return;
    }
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect rc = pBar->GetStatusClientRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    // One shadow row, the upper gradient to row 9, the lower one below it.
    const int split = std::min<int>(rc.top + 9, rc.bottom);
    Fill(pDC, CRect(rc.left, rc.top, rc.right, rc.top + 1), m_clrStatusBarShadow);
    VerticalGradient(pDC, CRect(rc.left, rc.top + 1, rc.right, split), m_grcStatusBarUpper);
    VerticalGradient(pDC, CRect(rc.left, split, rc.right, rc.bottom), m_grcStatusBarLower);
}

void CUTKOffice2007Theme::FillWorkspace(CDC* pDC, CRect rc)
{
    if (!HasImageSet()) {
        CUTKOffice2003Theme::FillWorkspace(pDC, rc);
        return;
    }
    // An empty exclusion rectangle leaves the clip at rc alone.
    FillWorkspace(pDC, rc, CRect(0, 0, 0, 0));
}

// Does not fall back to the base theme itself; the two-argument overload does that before calling
// here.
void CUTKOffice2007Theme::FillWorkspace(CDC* pDC, CRect rc, CRect rcExclude)
{
    if (pDC == nullptr || rc.IsRectEmpty()) {
        return;
    }
    // The clip is narrowed inside a saved DC state, so every way out restores the caller's.
    const int saved = pDC->SaveDC();
    if (saved == 0) {
        return;
    }
    // Also cuts off the top image where it is wider than the workspace.
    pDC->IntersectClipRect(rc);
    if (!rcExclude.IsRectEmpty()) {
        pDC->ExcludeClipRect(rcExclude);
    }
    CUTKOffice2007Image* image = GetImage(L"WORKSPACETOPLEFT");
    const CRect src = image != nullptr ? image->GetSource(0, 1) : CRect(0, 0, 0, 0);
    if (!src.IsRectEmpty()) {
        // The image's last column stretches over a workspace wider than the image.
        const CRect top(rc.left, rc.top, rc.left + std::max(src.Width(), rc.Width()),
                        rc.top + src.Height());
        image->DrawImagePart(pDC, top, src, CRect(src.Width() - 1, 0, 0, 0));
        const int rest = rc.bottom - top.bottom;
        if (rest > 0) {
            // Two thirds of the remaining height run from the top to the middle colour, the last
            // third from middle to bottom: 300 rows split into 200 and 100. With a single row
            // left, upper is 0 and the second gradient takes it.
            const int upper = rest * 2 / 3;
            VerticalGradient(pDC, CRect(rc.left, top.bottom, rc.right, top.bottom + upper),
                             m_clrWorkspaceClientTop, m_clrWorkspaceClientMiddle);
            VerticalGradient(pDC, CRect(rc.left, top.bottom + upper, rc.right, rc.bottom),
                             m_clrWorkspaceClientMiddle, m_clrWorkspaceClientBottom);
        }
    }
    // Everything after a successful SaveDC comes through here; an early return added above would
    // leave the caller's clip narrowed.
    pDC->RestoreDC(saved);
}
