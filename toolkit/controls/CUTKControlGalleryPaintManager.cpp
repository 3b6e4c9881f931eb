// CUTKControlGalleryPaintManager: the gallery's scroll-bar painter, its button sizes and the
// drawing of the gallery's face, labels and small scroll buttons.
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"

#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

namespace {

// Paints a gallery's face, headings and small scroll buttons with plain fills, lines and polygons,
// in colours asked from the paint manager by number at each draw. RefreshMetrics fixes the button
// sizes; the drawing methods read the gallery's current state and store nothing. A colour of -1
// leaves out the fill or line it was meant for. DrawLabelCaption is split from DrawLabel so that a
// derived painter can change the heading's background and still draw the same text.
void HorizontalLine(CDC* pDC, int left, int right, int y, COLORREF color)
{
    if (color != static_cast<COLORREF>(-1) && right > left) {
        pDC->FillSolidRect(left, y, right - left, 1, color);
    }
}

void Frame(CDC* pDC, const CRect& rc, COLORREF color)
{
    if (color == static_cast<COLORREF>(-1) || rc.IsRectEmpty()) {
        return;
    }
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, color);
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, color);
    // The side lines run the full height, so the corner pixels are painted twice in the same
    // colour.
    pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), color);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), color);
}

void Triangle(CDC* pDC, POINT a, POINT b, POINT c, COLORREF color)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    // The old pen and brush are kept and selected back at the end, because the local ones are
    // deleted on return and GDI objects must not be deleted while selected in a device context.
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    const POINT points[3] = {a, b, c};
    pDC->Polygon(points, 3);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

}  // namespace

CUTKControlGalleryPaintManager::CUTKControlGalleryPaintManager(CUTKPaintManager* paintManager)
    : CUTKScrollBarPaintManager(paintManager)
{
}

void CUTKControlGalleryPaintManager::RefreshMetrics()
{
    // The base refresh goes first so that the fixed sizes below have the last word.
    CUTKScrollBarPaintManager::RefreshMetrics();
    // Fixed sizes, whatever the system's scroll bars measure.
    m_cyPopupUp = 19;
    m_cyPopupDown = 19;
    m_cxPopup = 16;
}

void CUTKControlGalleryPaintManager::DrawLabel(CDC* pDC, CUTKControlGalleryItem* label, CRect rc)
{
    if (pDC == nullptr || label == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    CUTKPaintManager* paint = m_pPaintManager;
    const COLORREF face = paint->GetColor(56);
    if (face != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(&rc, face);
    }
    // Drawn after the face, on the last pixel row inside rc, which the fill has already covered.
    HorizontalLine(pDC, rc.left, rc.right, rc.bottom - 1, paint->GetColor(52));
    DrawLabelCaption(pDC, label, rc);
}

// Does no null checks of its own: a caller has to test the device context, the label and
// m_pPaintManager first, as DrawLabel does.
void CUTKControlGalleryPaintManager::DrawLabelCaption(CDC* pDC, CUTKControlGalleryItem* label,
                                                      CRect rc)
{
    CUTKPaintManager* paint = m_pPaintManager;
    CRect text = rc;
    // Takes 10 pixels off the left and right: a heading 200 wide leaves 180 for the text, and a
    // longer caption ends in an ellipsis.
    text.DeflateRect(10, 0);
    const CString caption = label->GetCaption();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(paint->GetColor(44));
    CFont* oldFont = pDC->SelectObject(&paint->m_fontBold);
    UTKScriptText::Draw(pDC->GetSafeHdc(), caption, caption.GetLength(), &text,
                        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Font, colour and background mode are put back, so later drawing on the same device context
    // does not inherit them.
    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CUTKControlGalleryPaintManager::FillBackground(CDC* pDC, CUTKControlGallery* gallery, CRect rc)
{
    if (pDC == nullptr || gallery == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    CUTKPaintManager* paint = m_pPaintManager;
    const COLORREF face = paint->GetColor(41);
    if (face != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(&rc, face);
    }
    if (gallery->GetShowBorders()) {
        Frame(pDC, rc, paint->GetColor(52));
    }
    if (gallery->HasSeparator()) {
        // One row above the last, so the bottom pixel row keeps the face colour.
        HorizontalLine(pDC, rc.left, rc.right, rc.bottom - 2, paint->GetColor(39));
    }
}

void CUTKControlGalleryPaintManager::DrawScrollButtons(CDC* pDC, CUTKControlGallery* gallery)
{
    if (pDC == nullptr || gallery == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    CUTKPaintManager* paint = m_pPaintManager;
    const UTK_SCROLLBAR_POSINFO& s = gallery->GetScrollBarPosInfo();
    CRect bar;
    gallery->GetScrollBarRect(&bar);
    if (bar.IsRectEmpty()) {
        return;
    }
    const COLORREF back = paint->GetColor(30);
    // The whole bar is filled first; any gap between pxUpArrow and pxDownArrow, which no button
    // covers, shows this colour.
    if (back != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(&bar, back);
    }
    const BOOL tracking = gallery->GetTrackInfo() != nullptr;
    const BOOL enabled = gallery->GetEnabled();
    const int offset = gallery->GetScrollOffset();
    struct Button {
        int part;
        CRect rc;
        BOOL disabled;
    };
    const Button buttons[3] = {
        {UTK_HTSCROLLUP, CRect(bar.left, s.pxTop, bar.right, s.pxUpArrow), !enabled || offset == 0},
        {UTK_HTSCROLLDOWN, CRect(bar.left, s.pxDownArrow, bar.right, s.pxPopup),
         !enabled || offset >= gallery->GetMaxOffset()},
        {UTK_HTSCROLLPOPUP, CRect(bar.left, s.pxPopup, bar.right, s.pxBottom), !enabled},
    };
    for (const Button& button : buttons) {
        if (button.rc.IsRectEmpty()) {
            continue;
        }
        // hotPart names one part for both cases: with a press being tracked it is drawn pressed,
        // otherwise hot. A disabled button is neither.
        const BOOL pressed = !button.disabled && tracking && s.hotPart == button.part;
        const BOOL hot = !button.disabled && !tracking && s.hotPart == button.part;
        const BOOL selected = pressed || hot;
        paint->DrawRectangle(pDC, button.rc, selected, pressed, !button.disabled, FALSE, FALSE,
                             CUTKPaintManager::kBarTypeNormal, CUTKPaintManager::kBarPopup);
        // Asked with the same flags as the rectangle, so that the arrow's colour belongs to the
        // face just drawn.
        const COLORREF text = paint->GetRectangleTextColor(
            selected, pressed, !button.disabled, FALSE, FALSE, CUTKPaintManager::kBarTypeNormal,
            CUTKPaintManager::kBarPopup);
        const int cx = button.rc.CenterPoint().x;
        const int cy = button.rc.CenterPoint().y;
        if (button.part == UTK_HTSCROLLUP) {
            // Around a centre of (50, 20) the base runs from x 46 to 54 at y 22 and the tip is at
            // y 18.
            Triangle(pDC, {cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}, text);
        } else if (button.part == UTK_HTSCROLLDOWN) {
            Triangle(pDC, {cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}, text);
        } else {
            Triangle(pDC, {cx - 4, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}, text);
            // A bar 9 wide and 2 high above the triangle tells the popup button from the down
            // button. It covers cy - 4 and cy - 3, which leaves one free row before the triangle
            // starts at cy - 1.
            pDC->FillSolidRect(cx - 4, cy - 4, 9, 2, text);
        }
    }
}
