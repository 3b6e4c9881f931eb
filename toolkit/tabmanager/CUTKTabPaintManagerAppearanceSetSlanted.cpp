// The appearances whose tabs are polygons: a slanted leading edge as wide as the tab is deep,
// slants on both sides drawn left to right, and sheet-like trapezoids. Outlines are written
// for a top strip and turned onto the others.
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSets.h"

#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/tabmanager/TabOutline.h"

using PM = CUTKTabPaintManager;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Stands for "no colour": passed for light edges that are not wanted, and checked in a returned
// face before the joining line is drawn.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// The depth is measured across the strip, so it is the height in a top or bottom strip and the
// width in a left or right one.
int DepthOf(const CRect& rect, int position)
{
    return position == PM::positionTop || position == PM::positionBottom ? rect.Height()
                                                                         : rect.Width();
}

BOOL IsSelectedItem(CUTKTabManagerItem* item)
{
    CUTKTabManager* manager = item->GetTabManager();
    return manager != nullptr && manager->GetSelectedItem() == item;
}

// A tab with slants half its depth wide at both ends: face, border, optional light edges and,
// for the selected tab, the line of its face that joins it to the page.
void DrawTrapezoid(CDC* dc, PM::CColorSet* colors, CUTKTabManagerItem* item, int position,
                   COLORREF border, COLORREF light, COLORREF light2)
{
    const TabOutline tab(item->m_rcItem, position);
    const int l = tab.Length();
    const int d = tab.Depth();
    // Points are given along the strip and then in depth from the outer edge. With length 80 and
    // depth 20 the slant is 10 wide, and the border runs (-10, 19), (0, 0), (79, 0), (89, 19):
    // both feet stand outside the tab's rectangle, over its neighbours.
    const int s = d / 2;
    const COLORREF face = tab.FillPolygon(
        dc, {{-s + 1, d}, {1, 1}, {l - 1, 1}, {l - 1 + s, d}},
        [&](CDC* target, const CRect& bounds) {
            return colors->FillPropertyButton(target, bounds, item);
        });
    tab.PolyLine(dc, border, {{-s, d - 1}, {0, 0}, {l - 1, 0}, {l - 1 + s, d - 1}});
    tab.PolyLine(dc, light2, {{1, 1}, {l - 2, 1}});
    tab.PolyLine(dc, light, {{-s + 2, d - 1}, {1, 2}});
    // Drawn last so that it covers the foot of the light edge. It ends one pixel short of the
    // border's feet on both sides, which leaves the outline closed at the corners.
    if (IsSelectedItem(item) && face != kNone) {
        tab.PolyLine(dc, face, {{-s + 1, d - 1}, {l - 2 + s, d - 1}});
    }
}

// The right slant of the tab before reaches half the depth into a tab: at the caption's line
// it stands about a quarter of the depth in, past the caption's usual margin. The caption
// starts that much further in, and the tab is that much longer.
int SlantIndent(PM::CAppearanceSet* set, CUTKTabManagerItem* item)
{
    CUTKTabManager* manager = item != nullptr ? item->GetTabManager() : nullptr;
    // A quarter of the whole header's height, rounded down: 20 gives 5. GetButtonLength and
    // DrawSingleButton must both use this value, so that the length added to a tab is exactly what
    // its caption gives up. Without an item or manager there is no indent.
    return manager != nullptr ? set->GetHeaderHeight(manager) / 4 : 0;
}

// The tab's rectangle with its near end moved in by the indent, along the strip.
CRect IndentedCaptionRect(const CRect& rect, int indent, int position)
{
    // The far end stays where it is, so the caption's rectangle gets shorter rather than shifted.
    CRect indented = rect;
    if (position == PM::positionLeft || position == PM::positionRight) {
        indented.top += indent;
    } else {
        indented.left += indent;
    }
    return indented;
}

}  // namespace

PM::CAppearanceSetPropertyPage2003::CAppearanceSetPropertyPage2003()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

CRect PM::CAppearanceSetPropertyPage2003::GetHeaderMargin()
{
    CRect margin = m_rcHeaderMargin;
    // Room for the first tab's leading slant, which reaches out of its rectangle by nearly the
    // tab's depth.
    margin.left += m_nRowHeight;
    return margin;
}

CRect PM::CAppearanceSetPropertyPage2003::GetButtonDrawRect(const CUTKTabManagerItem* item)
{
    CRect rect = item->m_rcItem;
    const int position = m_pPaintManager->GetPosition();
    // The near end needs the whole slant and the other sides just the 2 pixels of allowance. At
    // depth 20 the rectangle grows by 22 there, while the outline starts at 4 - 20 = -16.
    InflateRectForTabPosition(rect, 2 + DepthOf(rect, position), 2, 2, 2, position);
    return rect;
}

CRect PM::CAppearanceSetPropertyPage2003::FillTabControl(CUTKTabManager* manager, CDC* dc,
                                                         CRect rect)
{
    CColorSet* colors = m_pPaintManager->GetColorSet();
    const CRect header = GetHeaderRect(rect, manager);
    colors->FillHeader(dc, header, manager);
    const CRect page = GetClientRect(rect, manager);
    const COLORREF border = colors->m_clrPageBorder;
    // Style 0 fills and frames the page on four sides, style 1 leaves the border to
    // DrawSingleLineBorder and does not fill, and other values leave the page untouched.
    if (m_pPaintManager->m_nClientFrame == 0) {
        (void)colors->FillClient(dc, page, manager);
        HorizontalLine(dc, page.left, page.top, page.Width(), border);
        HorizontalLine(dc, page.left, page.bottom - 1, page.Width(), border);
        VerticalLine(dc, page.left, page.top, page.Height(), border);
        VerticalLine(dc, page.right - 1, page.top, page.Height(), border);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        DrawSingleLineBorder(dc, page, manager->GetPosition(), border, border);
    }
    return header;
}

// Selection is tested before hover, so a selected hot tab keeps the page border and joins the page
// in one colour. A hot tab gets the same colour three times, which makes its light edges read as a
// thicker border.
PM::CAppearanceSetPropertyPage2003::EdgeColors
PM::CAppearanceSetPropertyPage2003::EdgeColorsFor(CUTKTabManagerItem* item)
{
    CColorSet* colors = m_pPaintManager->GetColorSet();
    if (IsSelectedItem(item)) {
        return {colors->m_clrPageBorder, kWhite, kWhite};
    }
    if (m_bHotEdge && item->IsHot()) {
        const COLORREF hot = colors->m_clrStateSelectedBorder.clrDark;
        return {hot, hot, hot};
    }
    return {colors->m_clrTabBorder, colors->m_clrTabLightEdge, colors->m_clrTabLightEdge2};
}

void PM::CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* dc, CUTKTabManagerItem* item)
{
    CColorSet* colors = m_pPaintManager->GetColorSet();
    const int position = m_pPaintManager->GetPosition();
    const TabOutline tab(item->m_rcItem, position);
    const int l = tab.Length();
    const int d = tab.Depth();
    const EdgeColors edges = EdgeColorsFor(item);
    // With length 80 and depth 20 the face is (79, 19), (79, 2), (4, 2), (-12, 18).
    const COLORREF face = tab.FillPolygon(
        dc, {{l - 1, d - 1}, {l - 1, 2}, {4, 2}, {8 - d, d - 2}},
        [&](CDC* target, const CRect& bounds) {
            return colors->FillPropertyButton(target, bounds, item);
        });
    // The leading edge falls at 45 degrees: at depth 20 it goes from (2, 2) to (-14, 18), 16 each
    // way. Changing one of these offsets means changing the face and the light edges with it.
    tab.PolyLine(dc, edges.border,
                 {{l, d - 2}, {l, 2}, {l - 2, 0}, {7, 0}, {2, 2}, {6 - d, d - 2}, {4 - d, d - 2}});
    // Here the first light colour follows the far end and the second the top and the slant,
    // whereas DrawTrapezoid uses the first for the slant and the second for the top.
    tab.PolyLine(dc, edges.light, {{l - 1, d - 2}, {l - 1, 2}, {l - 3, 0}});
    tab.PolyLine(dc, edges.light2, {{l - 3, 1}, {6, 1}, {1, 4}, {6 - d, d - 1}});
    if (IsSelectedItem(item) && face != kNone) {
        // Follows the light edges because they reach the same last line, which must end up in the
        // face colour for the tab to look open to the page.
        tab.PolyLine(dc, face, {{7 - d, d - 1}, {l - 1, d - 1}});
    }
    m_pPaintManager->DrawSingleButton(dc, item, item->m_rcItem, TRUE);
}

PM::CAppearanceSetVisualStudio2005::CAppearanceSetVisualStudio2005()
{
    // With slants at both ends neighbouring tabs overlap, so the drawing order decides whose slant
    // stays visible.
    m_bButtonsReverseZOrder = TRUE;
}

CRect PM::CAppearanceSetVisualStudio2005::GetHeaderMargin()
{
    CRect margin = m_rcHeaderMargin;
    // Half a row, not a whole one as in the base, because these slants are half as wide as the tab
    // is deep.
    margin.left += m_nRowHeight / 2;
    return margin;
}

CRect PM::CAppearanceSetVisualStudio2005::GetButtonDrawRect(const CUTKTabManagerItem* item)
{
    CRect rect = item->m_rcItem;
    const int position = m_pPaintManager->GetPosition();
    const int slant = DepthOf(rect, position) / 2;
    // Both ends slope, so both get the slant: depth 20 adds 12 at each end and 2 on the other
    // sides.
    InflateRectForTabPosition(rect, 2 + slant, 2, 2 + slant, 2, position);
    return rect;
}

int PM::CAppearanceSetVisualStudio2005::GetButtonLength(CDC* dc, CUTKTabManagerItem* item)
{
    // Makes up for the indent that DrawSingleButton takes from the caption; without it the text
    // would lose that space.
    return CAppearanceSetPropertyPage2003::GetButtonLength(dc, item) + SlantIndent(this, item);
}

void PM::CAppearanceSetVisualStudio2005::DrawSingleButton(CDC* dc, CUTKTabManagerItem* item)
{
    const EdgeColors edges = EdgeColorsFor(item);
    const int position = m_pPaintManager->GetPosition();
    DrawTrapezoid(dc, m_pPaintManager->GetColorSet(), item, position, edges.border, edges.light,
                  edges.light2);
    m_pPaintManager->DrawSingleButton(
        dc, item, IndentedCaptionRect(item->m_rcItem, SlantIndent(this, item), position), TRUE);
}

PM::CAppearanceSetExcel::CAppearanceSetExcel()
{
    m_rcHeaderMargin.SetRect(2, 3, 2, 0);
}

CRect PM::CAppearanceSetExcel::GetHeaderMargin()
{
    CRect margin = m_rcHeaderMargin;
    margin.left += m_nRowHeight / 2;
    // The far slant of the last tab gets room too, so at a row height of 20 both margins are 2 +
    // 10 = 12.
    margin.right += m_nRowHeight / 2;
    return margin;
}

CRect PM::CAppearanceSetExcel::GetButtonDrawRect(const CUTKTabManagerItem* item)
{
    CRect rect = item->m_rcItem;
    const int position = m_pPaintManager->GetPosition();
    const int slant = DepthOf(rect, position) / 2;
    InflateRectForTabPosition(rect, 2 + slant, 2, 2 + slant, 2, position);
    return rect;
}

int PM::CAppearanceSetExcel::GetButtonLength(CDC* dc, CUTKTabManagerItem* item)
{
    return CAppearanceSetFlat::GetButtonLength(dc, item) + SlantIndent(this, item);
}

void PM::CAppearanceSetExcel::DrawSingleButton(CDC* dc, CUTKTabManagerItem* item)
{
    CColorSet* colors = m_pPaintManager->GetColorSet();
    const int position = m_pPaintManager->GetPosition();
    // The border colour is the same for selected and other tabs and there are no light edges; the
    // selected tab differs by its face and the line joining it to the page.
    DrawTrapezoid(dc, colors, item, position, colors->m_clrFrameBorder, kNone, kNone);
    m_pPaintManager->DrawSingleButton(
        dc, item, IndentedCaptionRect(item->m_rcItem, SlantIndent(this, item), position), TRUE);
}
