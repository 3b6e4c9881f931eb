// CUTKRibbonSystemTheme: the ribbon drawn in system colours, its faces from markup templates
// and its glyphs as GDI lines and triangles.
#include "toolkit/ribbon/paint/CUTKRibbonSystemTheme.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/RibbonMarkupTemplates.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/SkinFrameSubject.h"

using namespace ribbonmarkup;

namespace {

// Paints the ribbon without the theme images: faces are markup templates rendered through
// DrawMarkup, and small glyphs are drawn over them with PolyLine and Triangle. The parsed
// templates are kept between paints along with the colours they were parsed with, so
// RefreshMetrics has to run after a colour change; it empties them and reads the system colours
// again. Contextual tabs are the exception and go back to the base painter's images. For buttons
// in a joined group, DrawGroupedButtonFace draws the segment and tells the caller whether the
// theme's own face should still follow.
COLORREF SysColor(int index)
{
    return GetColorManager()->GetColor(index);
}

// A polyline of one-pixel width in a colour.
void PolyLine(CDC* pDC, COLORREF clr, std::initializer_list<POINT> points)
{
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, clr)) {
        return;
    }
    CPen* old = pDC->SelectObject(&pen);
    const POINT* first = points.begin();
    pDC->MoveTo(first->x, first->y);
    for (const POINT* p = first + 1; p != points.end(); ++p) {
        pDC->LineTo(p->x, p->y);
    }
    // The old pen goes back before the local one is destroyed, as GDI does not delete a pen that
    // is still selected into a DC.
    pDC->SelectObject(old);
}

// The face of a quick-access button as the bar's buttons have it; returns the glyph's centre.
CPoint DrawQuickAccessFace(CDC* pDC, CUTKPaintManager* pPaintManager, CUTKControl* pControl)
{
    const CRect rc = pControl->GetRect();
    pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected(), pControl->GetPressed(),
                                 pControl->GetEnabled(), FALSE, pControl->IsPopupOpen(),
                                 CUTKPaintManager::kBarTypeNormal, CUTKPaintManager::kBarTop);
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

}  // namespace

// The cache is built from the context, so the context must exist first. Members are initialized in
// the order the header declares them, which puts the context ahead of the cache.
CUTKRibbonSystemTheme::CUTKRibbonSystemTheme(CUTKPaintManager* owner)
    : CUTKRibbonPaintManager(owner), m_pMarkupContext(MarkupCreateContext(nullptr)),
      m_pTemplates(std::make_unique<RibbonMarkupCache>(m_pMarkupContext))
{
    m_bDrawGroupButtonBubble = FALSE;
}

CUTKRibbonSystemTheme::~CUTKRibbonSystemTheme()
{
    // The trees go before the context they were parsed in.
    m_pTemplates.reset();
}

void CUTKRibbonSystemTheme::DrawMarkup(CDC* pDC, CRect rc, LPCWSTR markup)
{
    if (pDC == nullptr || markup == nullptr || m_pTemplates == nullptr) {
        return;
    }
    m_pTemplates->Draw(pDC->m_hDC, rc, markup);
}

// The height loses 4 and the width gains 11; m is half the reduced height. For width 100 and
// height 26, h is 22, m is 11 and w is 111, giving the points (11,0), (11,22), (100,22), (111,22),
// (111,11), (111,0) and (100,0).
CString CUTKRibbonSystemTheme::FormatQuickAccessPath(int width, int quickAccessHeight)
{
    const int h = quickAccessHeight - 4;
    const int m = h / 2;
    const int w = width + 11;
    CString path;
    // Format does not check its arguments, so these fourteen integers must match the placeholders
    // of kQuickAccessPathFormat in number and order.
    path.Format(kQuickAccessPathFormat, m, 0, m, h, w - m, h, w, h, w, m, w, 0, w - m, 0);
    return path;
}

void CUTKRibbonSystemTheme::RefreshMetrics()
{
    // The base runs first so that the system colours and metrics set below are the ones that
    // remain.
    CUTKRibbonPaintManager::RefreshMetrics();
    // The trees hold the colours they were parsed with.
    if (m_pTemplates != nullptr) {
        m_pTemplates->Clear();
    }

    m_clrRibbonFace = SysColor(COLOR_BTNFACE);
    m_clrMinimizedFrameEdgeShadow = SysColor(COLOR_BTNSHADOW);
    m_clrMinimizedFrameEdgeHighLight = SysColor(COLOR_BTNHIGHLIGHT);
    m_clrGroupCaptionText = SysColor(COLOR_BTNTEXT);
    // Normal, highlighted and selected tabs share one text colour, so only the face shows which
    // state a tab is in.
    if (m_pTabPaintManager != nullptr) {
        if (CUTKTabPaintManager::CColorSet* colors = m_pTabPaintManager->GetColorSet()) {
            colors->m_clrButtonText.SetStandardValue(SysColor(COLOR_BTNTEXT));
            colors->m_clrHighlightText.SetStandardValue(SysColor(COLOR_BTNTEXT));
            colors->m_clrSelectedText.SetStandardValue(SysColor(COLOR_BTNTEXT));
        }
    }
    m_clrRecentFileListEdgeShadow = SysColor(COLOR_BTNSHADOW);
    m_clrRecentFileListEdgeHighLight = SysColor(COLOR_BTNHIGHLIGHT);
    m_nGroupSpacing = 2;
    m_bFlatFrame = FALSE;
}

void CUTKRibbonSystemTheme::DrawGroupsBackground(CDC* pDC, CUTKRibbonTab*, CRect rc)
{
    DrawMarkup(pDC, rc, kGroupsBackgroundMarkup);
}

// The pressed flag matters only for a contextual tab, where it is passed on to the base. An idle
// tab gets no face, and the background stays visible.
void CUTKRibbonSystemTheme::DrawTabFace(CDC* pDC, CRect rc, int contextColor,
                                        const RibbonTabState& state, BOOL bPressed)
{
    if (contextColor != 0) {
        CUTKRibbonPaintManager::DrawTabFace(pDC, rc, contextColor, state, bPressed);
        return;
    }
    // The focused test comes before the hot one, so a selected tab that is both takes the focused
    // face.
    if (state.selected && state.focused) {
        DrawMarkup(pDC, rc, kTabSelectedFocusedMarkup);
    } else if (state.selected && state.highlighted) {
        DrawMarkup(pDC, rc, kTabSelectedHotMarkup);
    } else if (state.selected) {
        DrawMarkup(pDC, rc, kTabSelectedMarkup);
    } else if (state.highlighted) {
        DrawMarkup(pDC, rc, kTabHotMarkup);
    }
}

void CUTKRibbonSystemTheme::DrawGroupFace(CDC* pDC, CRect rc, int, BOOL bHighlighted)
{
    // The caption is the bottom strip of the group: with a caption height of 17, a group from 0 to
    // 90 has its caption from 73 to 90.
    const CRect caption(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);
    if (bHighlighted) {
        DrawMarkup(pDC, rc, kGroupHotFrameMarkup);
        DrawMarkup(pDC, caption, kGroupCaptionHotMarkup);
        // The inner layer covers the whole group and goes on last, over both the frame and the
        // caption.
        DrawMarkup(pDC, rc, kGroupHotInnerMarkup);
    } else {
        DrawMarkup(pDC, rc, kGroupFrameMarkup);
        DrawMarkup(pDC, caption, kGroupCaptionMarkup);
    }
}

// The size is fixed and returned whether or not anything is drawn, so a caller can measure with
// bDraw FALSE or without a DC.
CSize CUTKRibbonSystemTheme::DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw)
{
    if (bDraw && pDC != nullptr && pControl != nullptr && m_pPaintManager != nullptr) {
        const CRect rc = pControl->GetRect();
        m_pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected(), pControl->GetPressed(),
                                       TRUE, FALSE, FALSE, CUTKPaintManager::kBarTypeNormal,
                                       CUTKPaintManager::kBarTop);
        // Centres a glyph counted as 6 wide and 8 high. In a 15 by 14 button at the origin this
        // gives x0 = 4 and y0 = 3.
        const int x0 = (rc.left + rc.right - 6) / 2;
        const int y0 = (rc.top + rc.bottom - 8) / 2;
        const COLORREF black = RGB(0, 0, 0);
        const COLORREF white = RGB(255, 255, 255);
        PolyLine(pDC, black, {{x0, y0 + 5}, {x0, y0}, {x0 + 6, y0}});
        // The diagonal stops at x0 + 6, y0 + 6, because the end point is not painted; that is the
        // corner of the triangle drawn next.
        PolyLine(pDC, black, {{x0 + 3, y0 + 3}, {x0 + 7, y0 + 7}});
        CUTKPaintManager::Triangle(pDC, CPoint(x0 + 3, y0 + 6), CPoint(x0 + 6, y0 + 3),
                                   CPoint(x0 + 6, y0 + 6), black);
        // The white lines follow the black ones one pixel further right and down, which gives the
        // glyph an engraved edge.
        PolyLine(pDC, white, {{x0 + 1, y0 + 5}, {x0 + 1, y0 + 1}, {x0 + 6, y0 + 1}});
        PolyLine(pDC, white, {{x0 + 4, y0 + 7}, {x0 + 7, y0 + 7}, {x0 + 7, y0 + 2}});
        pDC->SetPixel(x0 + 4, y0 + 3, white);
    }
    return CSize(15, 14);
}

void CUTKRibbonSystemTheme::DrawQuickAccessButton(CDC* pDC, CUTKControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    const CPoint centre = DrawQuickAccessFace(pDC, m_pPaintManager, pControl);
    const int cx = centre.x;
    const int cy = centre.y;
    const COLORREF light = SysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF text = SysColor(COLOR_BTNTEXT);
    // The light copy sits one pixel below the dark one and is drawn first, so the dark glyph
    // covers it where they overlap. In the other order the highlight would cut into the glyph.
    PolyLine(pDC, light, {{cx - 2, cy - 2}, {cx + 3, cy - 2}});
    CUTKPaintManager::Triangle(pDC, CPoint(cx - 2, cy + 1), CPoint(cx + 2, cy + 1),
                               CPoint(cx, cy + 3), light);
    PolyLine(pDC, text, {{cx - 2, cy - 3}, {cx + 3, cy - 3}});
    CUTKPaintManager::Triangle(pDC, CPoint(cx - 2, cy), CPoint(cx + 2, cy), CPoint(cx, cy + 2),
                               text);
}

void CUTKRibbonSystemTheme::DrawQuickAccessMoreButton(CDC* pDC, CUTKControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr || m_pPaintManager == nullptr) {
        return;
    }
    const CPoint centre = DrawQuickAccessFace(pDC, m_pPaintManager, pControl);
    const int cx = centre.x;
    const int cy = centre.y;
    const COLORREF light = SysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF text = SysColor(COLOR_BTNTEXT);
    // Two arrows point right, the second four pixels after the first. Each light triangle is
    // larger than the dark one drawn over it later, so a light rim is left along the slanted
    // sides.
    CUTKPaintManager::Triangle(pDC, CPoint(cx - 3, cy - 2), CPoint(cx - 1, cy),
                               CPoint(cx - 3, cy + 2), light);
    CUTKPaintManager::Triangle(pDC, CPoint(cx + 1, cy - 2), CPoint(cx + 3, cy),
                               CPoint(cx + 1, cy + 2), light);
    CUTKPaintManager::Triangle(pDC, CPoint(cx - 3, cy - 1), CPoint(cx - 2, cy),
                               CPoint(cx - 3, cy + 1), text);
    CUTKPaintManager::Triangle(pDC, CPoint(cx + 1, cy - 1), CPoint(cx + 2, cy),
                               CPoint(cx + 1, cy + 1), text);
}

void CUTKRibbonSystemTheme::DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft)
{
    if (pDC == nullptr || pControl == nullptr) {
        return;
    }
    const CRect rc = pControl->GetRect();
    // The face depends only on the direction; the control's hot and pressed states are not
    // consulted.
    DrawMarkup(pDC, rc, bLeft ? kScrollLeftMarkup : kScrollRightMarkup);
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    const COLORREF text = SysColor(COLOR_BTNTEXT);
    if (bLeft) {
        CUTKPaintManager::Triangle(pDC, CPoint(cx - 1, cy), CPoint(cx + 1, cy - 2),
                                   CPoint(cx + 1, cy + 2), text);
    } else {
        CUTKPaintManager::Triangle(pDC, CPoint(cx - 1, cy - 2), CPoint(cx + 1, cy),
                                   CPoint(cx - 1, cy + 2), text);
    }
}

void CUTKRibbonSystemTheme::DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    // The window must exist, because its client rectangle is needed below. That rectangle starts
    // at 0, 0, so the DC has to use the popup's client coordinates.
    if (pDC == nullptr || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    pPopup->GetClientRect(&rc);
    FillRect(pDC, rc, m_clrRibbonFace);
    if (m_pPaintManager != nullptr) {
        // The frame goes on after the fill, which would otherwise cover it. Both edges take the
        // same colour, so it looks flat rather than raised.
        m_pPaintManager->Draw3dRect(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    }
}

CSize CUTKRibbonSystemTheme::DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl)
{
    if (pControl == nullptr || m_pPaintManager == nullptr) {
        return CSize(0, 0);
    }
    // The markup supplies only the back. The theme then draws the control over it, and the size
    // that call returns is passed on.
    DrawMarkup(pDC, pControl->GetRect(),
               pControl->GetSelected() != 0 ? kButtonFaceHotMarkup : kButtonFaceMarkup);
    return m_pPaintManager->DrawControlToolBarParent(pDC, pControl, TRUE);
}

BOOL CUTKRibbonSystemTheme::DrawGroupedButtonSegment(CDC* pDC, CUTKControl* pControl)
{
    // A hot control gets no segment, which leaves its look entirely to the theme.
    if (pDC == nullptr || pControl == nullptr || pControl->GetSelected() != 0) {
        return FALSE;
    }
    BOOL first = FALSE;
    BOOL last = FALSE;
    // The place in the joined group picks the shape: of three controls the first gets the left
    // segment, the second the centre and the third the right. A control that is both first and
    // last gets the full button face.
    GetGroupedPlace(pControl, &first, &last);
    LPCWSTR markup = first && last ? kButtonFaceMarkup
                     : first       ? kSegmentLeftMarkup
                     : last        ? kSegmentRightMarkup
                                   : kSegmentCenterMarkup;
    DrawMarkup(pDC, pControl->GetRect(), markup);
    // The theme draws its own face over the segment.
    return FALSE;
}

void CUTKRibbonSystemTheme::DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup)
{
    CUTKRibbonPaintManager::DrawGroup(pDC, pGroup);
}
CSize CUTKRibbonSystemTheme::DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw)
{
    // The base's measuring and text; the back is this theme's and no icon bubble is drawn.
    return CUTKRibbonPaintManager::DrawGroupPopupButton(pDC, pControl, bDraw);
}
void CUTKRibbonSystemTheme::DrawTab(CDC* pDC, CUTKRibbonTab* pTab)
{
    // The base returns at once for a null tab. For a contextual tab it adds the separators and
    // calls DrawTabFace, which leads back to the base's image face.
    if (pTab == nullptr || pTab->GetContextColor() != 0) {
        CUTKRibbonPaintManager::DrawTab(pDC, pTab);
        return;
    }
    // No separators in system colours.
    CTabPlace place = GetTabPlace(pTab);
    DrawTabFace(pDC, place.rc, 0, place.state, place.pressed);
}
void CUTKRibbonSystemTheme::DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup*,
                                                     CUTKCommandBar* pPopup)
{
    if (pDC == nullptr || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    // The mode stays set on the DC after the return, so text drawn on it later does not paint a
    // box over the fill.
    pDC->SetBkMode(TRANSPARENT);
    CRect rc;
    pPopup->GetClientRect(&rc);
    FillRect(pDC, rc, m_clrRibbonFace);
}

// The control must not be null, as only the DC is checked. A button that does not stand for a
// group gets the theme's toolbar face, with its enabled, pressed and popup states; a group's
// button gets markup instead.
void CUTKRibbonSystemTheme::DrawGroupButtonBack(CDC* pDC, CUTKControl* pControl, BOOL bOfGroup,
                                                int)
{
    if (pDC == nullptr) {
        return;
    }
    const CRect rc = pControl->GetRect();
    if (!bOfGroup) {
        if (m_pPaintManager != nullptr) {
            m_pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected(),
                                           pControl->GetPressed(), pControl->GetEnabled(),
                                           FALSE, pControl->IsPopupOpen(),
                                           CUTKPaintManager::kBarTypeNormal,
                                           CUTKPaintManager::kBarTop);
        }
        return;
    }
    // An open popup outranks hot, so the button keeps its popup face while the mouse is over it.
    DrawMarkup(pDC, rc,
               pControl->IsPopupOpen()          ? kGroupButtonPopupMarkup
               : pControl->GetSelected() != 0 ? kGroupButtonHotMarkup
                                                : kGroupButtonMarkup);
}
BOOL CUTKRibbonSystemTheme::DrawGroupedButtonFace(CDC* pDC, IPaintedControl* pControl)
{
    auto* control = dynamic_cast<CUTKControl*>(pControl);
    // A hot control is left to the theme, just as DrawGroupedButtonSegment would refuse it.
    if (!IsInJoinedGroup(control) || control->GetSelected() != 0) {
        return FALSE;
    }
    // The segment's own result is not used, since it is FALSE on every path; the answer to the
    // caller comes from the idle test below. Being disabled does not enter that test, so a
    // disabled control can count as idle.
    DrawGroupedButtonSegment(pDC, control);
    // An idle control's face is its segment: a theme whose idle toolbar face is not clear (a
    // visual style may fill it) would cover all of the segment's frame but its corners. A
    // pressed, checked or open control gets the theme's face over the segment.
    const BOOL idle =
        control->GetPressed() == 0 && control->GetChecked() == 0 && !control->IsPopupOpen();
    return idle;
}
