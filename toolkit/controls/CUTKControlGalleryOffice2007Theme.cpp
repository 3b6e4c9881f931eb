// CUTKControlGalleryOffice2007Theme: the Office 2007 gallery faces, labels, small scroll
// buttons and image scroll bars. Images are looked up at each draw; a missing one ends the
// drawing of its element.
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"

#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/IUTKControlSite.h"
#include "toolkit/controls/Office2007PainterImage.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

namespace {

// Draws a gallery and its scroll bars in the Office 2007 look from named theme images and a few
// colours of the style text. RefreshMetrics loads the colours and button heights; the drawing
// methods then ask the gallery or scroll bar for geometry and hover state on each call and keep
// none of it. PressedAndHot and PartState turn that state into a number that picks a source
// rectangle from an image. A colour equal to kNone means that the face or frame is not painted.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kSeparator = RGB(197, 197, 197);
constexpr int kButtonColumn = 15;
constexpr int kGlyphCell = 9;

void Fill(CDC* dc, const CRect& rc, COLORREF color)
{
    if (color != kNone && !rc.IsRectEmpty())
        dc->FillSolidRect(&rc, color);
}

void Frame(CDC* dc, const CRect& rc, COLORREF color)
{
    if (color == kNone || rc.IsRectEmpty())
        return;
    dc->FillSolidRect(rc.left, rc.top, rc.Width(), 1, color);
    // The right and bottom of a CRect lie outside it, so the far lines are drawn at bottom - 1 and
    // right - 1 to stay within rc.
    dc->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, color);
    dc->FillSolidRect(rc.left, rc.top, 1, rc.Height(), color);
    dc->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), color);
}

BOOL IsOnPopupBar(const CUTKControlGallery* gallery)
{
    const IUTKControlSite* bar = gallery->GetParentSite();
    // Type and position both have to say popup; a gallery without a parent site counts as not on
    // one.
    return bar != nullptr && bar->GetType() == utkBarTypePopup &&
           bar->GetPosition() == utkBarPopup;
}

// The part drawn pressed and the part drawn hot: while a press is tracked the record's part
// is the pressed one and none is hot.
void PressedAndHot(const CUTKScrollBase* bar, int* pressed, int* hot)
{
    const int part = bar->GetScrollBarPosInfo().hotPart;
    const BOOL tracking = bar->GetTrackInfo() != nullptr;
    *pressed = tracking ? part : UTK_HTNONE;
    *hot = tracking ? UTK_HTNONE : part;
}

// 3 pressed, 2 hot, 1 when another part is hot or pressed, else 0.
int PartState(int part, int pressed, int hot)
{
    if (pressed == part)
        return 3;
    if (hot == part)
        return 2;
    // With the down button hot, that button gets 2 and its neighbours get 1, so the whole group
    // changes when the pointer is on one part.
    return (pressed != UTK_HTNONE || hot != UTK_HTNONE) ? 1 : 0;
}

// Glyph cell n (from 1) of a strip of 9 x 9 cells, centred in rc; a strip too small for the
// cell draws nothing.
void DrawGlyphCell(CDC* dc, const Office2007PainterImage& glyphs, int cell, const CRect& rc)
{
    const CSize extent = glyphs.GetExtent();
    if (cell < 1 || extent.cx < kGlyphCell || extent.cy < cell * kGlyphCell)
        return;
    // Cell 10 is the source from y 81 to 90, which is why the strip must be at least 90 high for
    // it.
    const CRect src(0, (cell - 1) * kGlyphCell, kGlyphCell, cell * kGlyphCell);
    const int x = rc.left + (rc.Width() - kGlyphCell) / 2;
    const int y = rc.top + (rc.Height() - kGlyphCell) / 2;
    glyphs.DrawTransparent(dc, CRect(x, y, x + kGlyphCell, y + kGlyphCell), src);
}

}  // namespace

CUTKControlGalleryOffice2007Theme::CUTKControlGalleryOffice2007Theme(
    CUTKPaintManager* paintManager)
    : CUTKControlGalleryPaintManager(paintManager)
{
    // The three colours are still -1 at this point; until RefreshMetrics reads them, no border is
    // painted, and no face either unless the gallery is on a popup bar.
    m_cyPopupUp = 21;
}

void CUTKControlGalleryOffice2007Theme::RefreshMetrics()
{
    // The base refresh reads the system's scroll-bar sizes again.
    CUTKControlGalleryPaintManager::RefreshMetrics();
    // Must follow the base call, which sets m_cyPopupUp to 19 and would otherwise overwrite the
    // 21.
    m_cyPopupUp = 21;
    m_cyPopupDown = 19;
    m_clrSelectedFace = Office2007PainterImage::StyleColor(L"Toolbar", L"ControlGallerySelected");
    m_clrNormalFace = Office2007PainterImage::StyleColor(L"Toolbar", L"ControlGalleryNormal");
    m_clrBorder = Office2007PainterImage::StyleColor(L"Toolbar", L"ControlGalleryBorder");
}

void CUTKControlGalleryOffice2007Theme::FillBackground(CDC* pDC, CUTKControlGallery* gallery,
                                                       CRect rc)
{
    if (pDC == nullptr || gallery == nullptr || m_pPaintManager == nullptr)
        return;
    COLORREF face = m_clrNormalFace;
    // The popup bar is tested first, so a gallery on one keeps the same face whether selected or
    // not. Elsewhere a disabled gallery keeps the normal face even when selected.
    if (IsOnPopupBar(gallery))
        face = m_pPaintManager->GetColor(41);
    else if (gallery->GetSelected() != utkSelectedNone && gallery->GetEnabled())
        face = m_clrSelectedFace;
    // Face, border and separator go in this order because the later ones are painted over the
    // earlier.
    Fill(pDC, rc, face);
    if (gallery->GetShowBorders())
        Frame(pDC, rc, m_clrBorder);
    // The separator test holds only on a popup bar without borders.
    if (gallery->HasSeparator())
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, kSeparator);
}

void CUTKControlGalleryOffice2007Theme::DrawLabel(CDC* pDC, CUTKControlGalleryItem* label,
                                                  CRect rc)
{
    if (pDC == nullptr || label == nullptr || m_pPaintManager == nullptr || rc.IsRectEmpty())
        return;
    CUTKPaintManager* paint = m_pPaintManager;
    Fill(pDC, rc, paint->GetColor(56));
    // The line covers the last pixel row of the face. Its colour is fixed here, while the base
    // class asks the paint manager for one.
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, kSeparator);
    DrawLabelCaption(pDC, label, rc);
}

void CUTKControlGalleryOffice2007Theme::DrawScrollButtons(CDC* pDC, CUTKControlGallery* gallery)
{
    if (pDC == nullptr || gallery == nullptr)
        return;
    const Office2007PainterImage up(L"CONTROLGALLERYUP");
    // The up image decides for all three buttons: without it none is drawn, whereas a missing down
    // or popup image leaves out only its own button.
    if (!up)
        return;
    const Office2007PainterImage down(L"CONTROLGALLERYDOWN");
    const Office2007PainterImage popup(L"CONTROLGALLERYPOPUP");
    const UTK_SCROLLBAR_POSINFO& s = gallery->GetScrollBarPosInfo();
    const CRect control = gallery->GetRect();
    // The column is measured from the control's right edge, not taken from the scroll bar's
    // rectangle.
    const int left = control.right - kButtonColumn;
    int pressed = UTK_HTNONE;
    int hot = UTK_HTNONE;
    PressedAndHot(gallery, &pressed, &hot);
    const BOOL enabled = gallery->GetEnabled();
    // A gallery entered from the keyboard with no item chosen offers its popup button.
    const int selected = gallery->GetSelected();
    if (pressed == UTK_HTNONE && hot == UTK_HTNONE && enabled &&
        (selected == utkSelectedKeyboard || selected == utkSelectedKeyboardAlt) &&
        gallery->GetSelectedItem() == -1)
        hot = UTK_HTSCROLLPOPUP;

    struct Button {
        const Office2007PainterImage* image;
        int part;
        CRect rc;
        BOOL disabled;
    };
    const int offset = gallery->GetScrollOffset();
    // Neighbours share an edge: down starts at pxUpArrow, where up ends, and popup starts at
    // pxPopup. With a maximum offset of 0, both up and down are disabled at offset 0.
    const Button buttons[3] = {
        {&up, UTK_HTSCROLLUP, CRect(left, s.pxTop, control.right, s.pxUpArrow),
         !enabled || offset <= 0},
        {&down, UTK_HTSCROLLDOWN, CRect(left, s.pxUpArrow, control.right, s.pxPopup),
         !enabled || offset >= gallery->GetMaxOffset()},
        {&popup, UTK_HTSCROLLPOPUP, CRect(left, s.pxPopup, control.right, s.pxBottom), !enabled},
    };
    for (const Button& button : buttons) {
        if (!*button.image || button.rc.IsRectEmpty())
            continue;
        // Disabled outranks pressed and hot. The states run from 0 to 4, one for each of the
        // image's five parts.
        const int state = button.disabled ? 4 : PartState(button.part, pressed, hot);
        button.image->DrawTransparent(pDC, button.rc, button.image->GetSource(state, 5));
    }
}

void CUTKControlGalleryOffice2007Theme::DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar)
{
    if (dc == nullptr || scrollBar == nullptr)
        return;
    const int style = scrollBar->GetScrollBarStyle();
    if (style != 5 && style != 6) {
        CUTKControlGalleryPaintManager::DrawScrollBar(dc, scrollBar);
        return;
    }
    const UTK_SCROLLBAR_POSINFO& s = scrollBar->GetScrollBarPosInfo();
    const CRect bar(s.rc);
    if (bar.Width() <= 0)
        return;
    const BOOL vertical = s.vertical;
    const BOOL light = style == 5;
    const Office2007PainterImage background(
        vertical ? (light ? L"CONTROLGALLERYSCROLLVERTICALLIGHT"
                          : L"CONTROLGALLERYSCROLLVERTICALDARK")
                 : (light ? L"CONTROLGALLERYSCROLLHORIZONTALLIGHT"
                          : L"CONTROLGALLERYSCROLLHORIZONTALDARK"));
    // A horizontal bar without its background image goes to the base painter; a vertical one
    // carries on and is drawn without a background.
    if (!vertical && !background) {
        CUTKControlGalleryPaintManager::DrawScrollBar(dc, scrollBar);
        return;
    }
    const Office2007PainterImage glyphs(L"CONTROLGALLERYSCROLLARROWGLYPHS");
    if (!glyphs)
        return;

    int pressed = UTK_HTNONE;
    int hot = UTK_HTNONE;
    PressedAndHot(scrollBar, &pressed, &hot);
    // Widened before the subtraction, so that limits far apart do not overflow.
    const long long range = static_cast<long long>(s.posMax) - s.posMin;
    // Limits of 0 and 99 leave the bar enabled with a page of 99 and disable it with a page of
    // 100.
    const BOOL enabled = range >= s.page && scrollBar->IsScrollBarEnabled();
    const BOOL thumbFits = s.pxThumbBottom <= s.pxDownArrow && s.pxThumbTop < s.pxThumbBottom;

    // A rectangle [start, end) along the axis, across it the bar less inset on each side.
    auto axisRect = [&](int start, int end, int inset) {
        // For a vertical bar from x 100 to 117, a span of 0 to 17 with inset 1 gives (101, 0, 116,
        // 17). A horizontal bar swaps the axes, so the code below serves both.
        return vertical ? CRect(bar.left + inset, start, bar.right - inset, end)
                        : CRect(start, bar.top + inset, end, bar.bottom - inset);
    };
    const CRect backgroundMargins = vertical ? CRect(1, 0, 1, 0) : CRect(0, 1, 0, 1);

    if (background)
        background.DrawPart(dc, bar, background.GetSource(0, 2), backgroundMargins);

    const Office2007PainterImage arrows(
        vertical ? (light ? L"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT"
                          : L"CONTROLGALLERYSCROLLARROWSVERTICALDARK")
                 : (light ? L"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT"
                          : L"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK"));
    struct Arrow {
        int part;
        CRect rc;
        int cells[3];  // glyph cell when normal, when lit, when the bar is disabled
    };
    // The glyph numbers count from 1 as DrawGlyphCell expects. Cell 16, the highest used, needs a
    // strip 144 pixels high.
    const Arrow arrowButtons[2] = {
        {UTK_HTSCROLLUP, axisRect(s.pxTop, s.pxUpArrow, 1),
         {vertical ? 1 : 9, vertical ? 2 : 10, vertical ? 4 : 12}},
        {UTK_HTSCROLLDOWN, axisRect(s.pxDownArrow, s.pxBottom, 1),
         {vertical ? 5 : 13, vertical ? 6 : 14, vertical ? 8 : 16}},
    };
    for (const Arrow& arrow : arrowButtons) {
        if (arrow.rc.IsRectEmpty())
            continue;
        const int state = PartState(arrow.part, pressed, hot);
        // The button face appears only while some part is hot or pressed; at rest the glyph lies
        // straight on the background. The glyph comes after the face, which would cover it.
        if (enabled && state != 0 && arrows)
            arrows.DrawTransparent(dc, arrow.rc, arrows.GetSource(state, 4), CRect(3, 3, 3, 3));
        // State 1 counts as lit too, so both arrows change their glyph when any part of an enabled
        // bar is hot or pressed.
        const int cell = !enabled ? arrow.cells[2] : (state == 0 ? arrow.cells[0] : arrow.cells[1]);
        DrawGlyphCell(dc, glyphs, cell, arrow.rc);
    }

    // The page areas below are measured from the thumb's edges, so they are left out together with
    // a thumb that is empty or runs past the down arrow.
    if (!thumbFits)
        return;
    if (enabled && background) {
        // Only the stretch between the arrow and the thumb is repainted with the background's
        // second part, and the thumb is drawn afterwards.
        if (pressed == UTK_HTSCROLLUPPAGE)
            background.DrawPart(dc, axisRect(s.pxUpArrow, s.pxThumbTop, 0),
                                background.GetSource(1, 2), backgroundMargins);
        else if (pressed == UTK_HTSCROLLDOWNPAGE)
            background.DrawPart(dc, axisRect(s.pxThumbBottom, s.pxDownArrow, 0),
                                background.GetSource(1, 2), backgroundMargins);
    }
    const Office2007PainterImage thumb(vertical ? L"CONTROLGALLERYSCROLLTHUMBVERTICAL"
                                                : L"CONTROLGALLERYSCROLLTHUMBHORIZONTAL");
    if (!thumb)
        return;
    int thumbState = 0;
    // A disabled bar stays at state 0 whatever the pointer does. The same number later picks the
    // gripper's part, so the two match.
    if (enabled && pressed == UTK_HTSCROLLTHUMB)
        thumbState = 2;
    else if (enabled && hot == UTK_HTSCROLLTHUMB)
        thumbState = 1;
    const CRect thumbRect = axisRect(s.pxThumbTop, s.pxThumbBottom, 0);
    thumb.DrawTransparent(dc, thumbRect, thumb.GetSource(thumbState, 3), CRect(5, 5, 5, 5));
    // The thumb is drawn with margins of 5 on each side; the gripper appears from a length of 11
    // on.
    if (s.pxThumbBottom - s.pxThumbTop <= 10)
        return;
    const Office2007PainterImage gripper(vertical ? L"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL"
                                                  : L"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL");
    if (!gripper)
        return;
    const CRect src = gripper.GetSource(thumbState, 3);
    if (src.IsRectEmpty())
        return;
    // The gripper keeps its own size and is centred: 8 wide in a thumb 17 wide, it starts 4 pixels
    // in.
    const int x = thumbRect.left + (thumbRect.Width() - src.Width()) / 2;
    const int y = thumbRect.top + (thumbRect.Height() - src.Height()) / 2;
    gripper.DrawTransparent(dc, CRect(x, y, x + src.Width(), y + src.Height()), src);
}
