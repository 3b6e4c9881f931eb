// The native colour set: tabs in the visual styles' "TAB" parts (turned or mirrored for left,
// right and bottom strips), the page in the pane part, buttons in the "TOOLBAR" parts; the
// default set's classic look whenever visual styles are off.
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"

#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

using PM = CUTKTabPaintManager;

namespace {

constexpr int kTabItem = 5;           // TABP_TOPTABITEM
constexpr int kTabItemLeftEdge = 6;   // TABP_TOPTABITEMLEFTEDGE
constexpr int kTabItemRightEdge = 7;  // TABP_TOPTABITEMRIGHTEDGE
constexpr int kTabPane = 9;           // TABP_PANE
constexpr int kFillColorHint = 3821;  // TMT_FILLCOLORHINT
constexpr int kToolbarButton = 1;     // TP_BUTTON

}  // namespace

PM::CColorSetWinNative::CColorSetWinNative() = default;

PM::CColorSetWinNative::~CColorSetWinNative() = default;

BOOL PM::CColorSetWinNative::IsAppThemed()
{
    // Asked again at each draw, so the fallback to the classic look follows the state of the theme
    // handle that RefreshMetrics opened last.
    return m_themeTab.IsThemeOpen() && m_themeTab.IsAppThemed();
}

BOOL PM::CColorSetWinNative::IsToolbarThemed()
{
    return m_themeToolbar.IsThemeOpen() && m_themeToolbar.IsAppThemed();
}

void PM::CColorSetWinNative::RefreshMetrics()
{
    // Runs first, because the themed branch below overrides part of the set's colours and starts
    // from the page face this call leaves behind.
    CColorSetDefault::RefreshMetrics();
    // The faces follow the visual style and the face colour: drawn again after a change.
    m_partCache.Clear();
    // Must come before the IsAppThemed test, which looks at this very handle.
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    if (IsAppThemed()) {
        m_csPropertyPage3DHighlight.SetStandardValue(static_cast<COLORREF>(-1));
        m_csPropertyPage3DShadow.SetStandardValue(static_cast<COLORREF>(-1));
        m_csPropertyPage3DDarkShadow.SetStandardValue(static_cast<COLORREF>(-1));
        m_clrHighlightText = m_clrButtonText;
        // Starts as the current page face and is stored only when the theme lookup succeeds, so a
        // style without a fill hint leaves the face unchanged.
        COLORREF page = m_clrPageFace.GetStandardColor();
        if (SUCCEEDED(m_themeTab.GetThemeColor(kTabPane, 0, kFillColorHint, &page))) {
            m_clrPageFace.SetStandardValue(page);
        }
    }
    // Opened whether or not the tab theme is in use; FillStateButton and FillNavigateButton check
    // it separately from the tabs.
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
}

// Serves the left, right and bottom strips. The caller passes the rectangle already widened and in
// its final place, and any position other than left or right gets the bottom turn.
void PM::CColorSetWinNative::DrawRotatedPart(CDC* dc, CRect rect, int part, int state,
                                             int position)
{
    // The part is drawn upright (as a top tab) on the face colour, then turned into place.
    CUTKThemePartCache::Turn turn = CUTKThemePartCache::turnBottom;
    if (position == positionLeft) {
        turn = CUTKThemePartCache::turnLeft;
    } else if (position == positionRight) {
        turn = CUTKThemePartCache::turnRight;
    }
    (void)m_partCache.DrawTurned(m_themeTab, dc->m_hDC, part, state, rect, turn,
                                 Sys(COLOR_BTNFACE));
}

COLORREF PM::CColorSetWinNative::FillPropertyButton(CDC* dc, CRect rect,
                                                    CUTKTabManagerItem* item)
{
    if (!IsAppThemed()) {
        return CColorSetDefault::FillPropertyButton(dc, rect, item);
    }
    // An item without a manager is treated as a top tab, and last becomes 0.
    CUTKTabManager* manager = item->GetTabManager();
    const int position = manager != nullptr ? manager->GetPosition() : positionTop;
    const BOOL selected = item->IsSelected();
    if (selected) {
        // The selected tab reaches further towards the page than its neighbours: on a top strip a
        // tab ending at 30 is drawn to 32. The bottom and right strips get their extra pixels in
        // the switch below, selected or not.
        if (position == positionTop) {
            rect.bottom += 2;
        } else if (position == positionLeft) {
            rect.right += 1;
        }
    }
    const int last = manager != nullptr ? manager->GetItemCount() - 1 : 0;
    int part = kTabItem;
    // The first tab takes the left edge part even when selected, and a lone tab counts as first.
    // The last tab takes the right edge part only while unselected. With four tabs and index 3
    // selected, index 0 gets the left edge and the rest get the plain part.
    if (item->GetIndex() == 0) {
        part = kTabItemLeftEdge;
    } else if (item->GetIndex() == last && !selected) {
        part = kTabItemRightEdge;
    }
    // Selection wins over hot, so a selected tab looks the same under the mouse.
    const int state = selected ? 3 : (item->IsHot() ? 2 : 1);
    switch (position) {
    // One extra pixel at both ends along the strip makes neighbouring tabs overlap: tabs at 0 to
    // 20 and 20 to 40 are drawn from -1 to 21 and from 19 to 41. The other positions do the same
    // along their own direction.
    case positionLeft:
        DrawRotatedPart(dc, CRect(rect.left - 1, rect.top - 1, rect.right, rect.bottom + 1), part,
                        state, position);
        break;
    case positionBottom:
        DrawRotatedPart(dc, CRect(rect.left - 1, rect.top, rect.right + 1, rect.bottom + 2), part,
                        state, position);
        break;
    case positionRight:
        DrawRotatedPart(dc, CRect(rect.left, rect.top - 1, rect.right + 2, rect.bottom + 1), part,
                        state, position);
        break;
    default: {
        const CRect part0(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom);
        (void)m_partCache.DrawBackground(m_themeTab, dc->m_hDC, part, state, part0);
        break;
    }
    }
    return static_cast<COLORREF>(-1);
}

COLORREF PM::CColorSetWinNative::FillClient(CDC* dc, CRect rect, CUTKTabManager* manager)
{
    if (!IsAppThemed()) {
        return CColorSetDefault::FillClient(dc, rect, manager);
    }
    // The pane grows one pixel towards the tabs when they lie below or to the right of it.
    if (manager->GetPosition() == positionBottom) {
        rect.bottom += 1;
    } else if (manager->GetPosition() == positionRight) {
        rect.right += 1;
    }
    (void)m_partCache.DrawBackground(m_themeTab, dc->m_hDC, kTabPane, 0, rect);
    return 0;
}

// Called by DrawTabStrip after the header clip is set and before the rows are drawn. The excluded
// pixel stays out of the clip until that method restores the DC.
void PM::CColorSetWinNative::AdjustHeaderClip(CDC* dc, CRect rect, CUTKTabManager* manager)
{
    (void)rect;
    if (!IsAppThemed() || m_pPaintManager == nullptr) {
        return;
    }
    const CRect page =
        m_pPaintManager->GetAppearanceSet()->GetClientRect(manager->GetControlRect(), manager);
    // The pixel sits at the page corner next to the first tab. For a bottom strip with page.bottom
    // at 200 it is row 198.
    CPoint corner(page.left, page.top);
    if (manager->GetPosition() == positionBottom) {
        corner.y = page.bottom - 2;
    } else if (manager->GetPosition() == positionRight) {
        corner.x = page.right - 2;
    }
    // The right and bottom edges are exclusive, so exactly one pixel is cut out.
    dc->ExcludeClipRect(corner.x, corner.y, corner.x + 1, corner.y + 1);
}

void PM::CColorSetWinNative::FillStateButton(CDC* dc, CRect rect, CUTKTabManagerItem* item)
{
    // An unselected item takes the default set's face even when the toolbar theme is available.
    if (IsToolbarThemed() && item->IsSelected()) {
        (void)m_partCache.DrawBackground(m_themeToolbar, dc->m_hDC, kToolbarButton,
                                         item->IsHot() ? 6 : 5, rect);
        return;
    }
    CColorSetDefault::FillStateButton(dc, rect, item);
}

void PM::CColorSetWinNative::FillNavigateButton(CDC* dc, CUTKTabManagerNavigateButton* button,
                                                CRect& rect)
{
    if (!IsToolbarThemed()) {
        CColorSetDefault::FillNavigateButton(dc, button, rect);
        return;
    }
    // A disabled button gets no face, but the text colour below is still set for it. Pressed wins
    // over hot.
    if (button->IsEnabled()) {
        const int state = button->IsPressed() ? 3 : (button->IsHot() ? 2 : 1);
        (void)m_partCache.DrawBackground(m_themeToolbar, dc->m_hDC, kToolbarButton, state, rect);
    }
    dc->SetTextColor(Sys(COLOR_BTNTEXT));
}
