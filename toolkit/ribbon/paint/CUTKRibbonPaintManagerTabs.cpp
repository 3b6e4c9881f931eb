// CUTKRibbonPaintManager: the ribbon tabs, the contextual bands behind them, and the tab
// strip's appearance and colour sets.
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabManagerItem.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

namespace {

// Works out how a ribbon tab should look and turns that into frames of the theme's images, and
// gives the tab manager the ribbon's own appearance and text colours. Painting enters through the
// appearance set: DrawTabControl lays the contextual bands and then the strip over them, and
// DrawSingleButton sends a tab to DrawTab before its content is drawn. DrawTab and the colour set
// both take their state from GetTabState, so a tab's face and its text agree even while the ribbon
// is minimized. That state is read afresh from the tab manager on each call.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
const CRect kTabMargins(5, 5, 5, 5);

}  // namespace

// Works from plain flags alone. Outside the minimized case the flags pass straight through, except
// that focus counts only for the selected tab.
RibbonTabState CUTKRibbonPaintManager::ResolveTabState(BOOL bSelected, BOOL bHot,
                                                       BOOL bManagerFocused, BOOL bMinimized,
                                                       BOOL bPopupOpen, BOOL bControlHot)
{
    RibbonTabState state;
    state.selected = bSelected;
    state.highlighted = bHot;
    state.focused = bSelected && bManagerFocused;
    if (bMinimized && bSelected) {
        if (bPopupOpen) {
            // The open tab popup shows the selected tab's groups: the tab looks selected.
            state.highlighted = FALSE;
            state.focused = FALSE;
        } else {
            // Focus has to be saved before it is cleared, because the highlight below depends on
            // it. With the popup closed, a selected tab that had focus on a hot strip ends as
            // highlighted only, so it is drawn like an ordinary hot tab.
            const BOOL wasFocused = state.focused;
            state.selected = FALSE;
            state.focused = FALSE;
            state.highlighted = bHot || (bControlHot && wasFocused);
        }
    }
    return state;
}

// A null tab, or one without a manager, gets the default state.
RibbonTabState CUTKRibbonPaintManager::GetTabState(CUTKTabManagerItem* pTab)
{
    CUTKTabManager* manager = pTab != nullptr ? pTab->GetTabManager() : nullptr;
    if (manager == nullptr) {
        return RibbonTabState();
    }
    // The cast gives null for a tab manager that is not a ribbon strip. IsStripMinimized then
    // answers FALSE and the popup and hot flags are FALSE, so such a tab never takes the minimized
    // branch.
    auto* strip = dynamic_cast<CUTKRibbonControlTab*>(manager);
    return ResolveTabState(manager->GetSelectedItem() == pTab, manager->GetHotItem() == pTab,
                           manager->HeaderHasFocus(), IsStripMinimized(strip),
                           strip != nullptr && strip->IsTabPopupOpen(),
                           strip != nullptr && strip->GetSelected() != 0);
}

// The tab must not be null; DrawTab checks that first. The rectangle is adjusted for the side the
// tabs are on, with position 0 standing in when there is no manager.
CUTKRibbonPaintManager::CTabPlace CUTKRibbonPaintManager::GetTabPlace(CUTKRibbonTab* pTab)
{
    CTabPlace place;
    place.rc = pTab->GetRect();
    CUTKTabManager* manager = pTab->GetTabManager();
    const int position = manager != nullptr ? manager->GetPosition() : 0;
    CUTKTabPaintManager::InflateRectForTabPosition(place.rc, 0, 1, -1, -1, position);
    place.state = GetTabState(pTab);
    place.pressed = manager != nullptr && manager->GetPressedItem() == pTab;
    return place;
}

// Colours count from 1, so 3 gives GREEN from kNames[2]. Zero, which means no context colour, and
// values above 7 give an empty string.
CString CUTKRibbonPaintManager::GetContextTabColorName(int color)
{
    static const wchar_t* const kNames[] = {L"BLUE",   L"YELLOW", L"GREEN", L"RED",
                                            L"PURPLE", L"CYAN",   L"ORANGE"};
    if (color < 1 || color > 7) {
        return CString();
    }
    return CString(kNames[color - 1]);
}

// The marker is replaced as text, not by printf formatting: "CONTEXTTAB%s" with colour 4 becomes
// CONTEXTTABRED.
CString CUTKRibbonPaintManager::ContextImageName(LPCWSTR format, int color)
{
    CString name(format);
    name.Replace(L"%s", GetContextTabColorName(color));
    return name;
}

// Returns a frame index from 0 to 4. The tests run in order of precedence: disabled, open popup,
// checked, pressed, hot.
int CUTKRibbonPaintManager::GroupedButtonState(BOOL bEnabled, int selected, int pressed,
                                               BOOL bChecked, BOOL bPopupOpen)
{
    const BOOL hot = selected != 0;
    if (!bEnabled) {
        return selected == 2 || selected == 3 ? 1 : 0;
    }
    if (bPopupOpen) {
        return 3;
    }
    if (bChecked && !pressed) {
        return hot ? 4 : 3;
    }
    // A pressed value of 2 or 3 counts even when the control is not hot, while 1 needs the control
    // to be hot as well. So pressed 1 with selected 0 falls through to the hot frame, 1.
    if (pressed == 2 || pressed == 3 || (hot && pressed != 0)) {
        return 2;
    }
    return hot || pressed != 0 ? 1 : 0;
}

void CUTKRibbonPaintManager::DrawTabFace(CDC* pDC, CRect rc, int contextColor,
                                         const RibbonTabState& state, BOOL bPressed)
{
    if (!state.selected && !state.highlighted) {
        return;
    }
    if (contextColor != 0) {
        CUTKOffice2007Image* image = LoadImage(ContextImageName(L"CONTEXTTAB%s", contextColor));
        // The image's height tells which layout it has. Below 70 it holds three frames: hot 0,
        // selected 1, focused 2. Otherwise it holds five, of which 1 is used for hot and 3 for
        // selected, and a selected tab that is also focused or hot borrows frame 5 of RIBBONTAB.
        if (image != nullptr && image->GetHeight() < 70) {
            DrawImageState(pDC, image, rc, state.selected ? (state.focused ? 2 : 1) : 0, 3,
                           kTabMargins);
        } else if (state.selected && (state.focused || state.highlighted)) {
            DrawImageState(pDC, L"RIBBONTAB", rc, 5, 6, kTabMargins, kMagenta);
        } else if (image != nullptr) {
            DrawImageState(pDC, image, rc, state.selected ? 3 : 1, 5, kTabMargins);
        }
        return;
    }
    // Focus outranks hot: selected and focused gives 5, selected and hot 4, selected 3. An
    // unselected tab here is hot, because idle ones returned above, and gives 2 when pressed and 1
    // otherwise.
    const int index = state.selected ? (state.focused ? 5 : 3 + (state.highlighted ? 1 : 0))
                                     : (bPressed ? 2 : 1);
    DrawImageState(pDC, L"RIBBONTAB", rc, index, 6, kTabMargins, kMagenta);
}

// The face comes from the virtual DrawTabFace, so a derived theme can replace it and keep the
// separators drawn here.
void CUTKRibbonPaintManager::DrawTab(CDC* pDC, CUTKRibbonTab* pTab)
{
    if (pDC == nullptr || pTab == nullptr) {
        return;
    }
    const CTabPlace place = GetTabPlace(pTab);
    const CRect& r = place.rc;
    DrawTabFace(pDC, r, pTab->GetContextColor(), place.state, place.pressed);
    // A tab shrunk to fit is parted from the next one.
    if (pTab->GetLength() < pTab->GetIdealLength()) {
        if (CUTKOffice2007Image* separator = LoadImage(L"RIBBONTABSEPARATOR")) {
            DrawImageState(pDC, separator,
                           CRect(r.right, r.top, r.right + separator->GetWidth(), r.bottom - 1), 0,
                           1, CRect(0, 0, 0, 0));
        }
    }
    if (const CUTKRibbonTabContextHeader* header = pTab->GetContextHeader()) {
        // A context holding a single tab passes both this test and the next, and gets a line on
        // each side.
        if (header->m_pFirstTab == pTab) {
            DrawImageState(pDC, L"CONTEXTTABSEPARATOR",
                           CRect(r.left, r.top, r.left + 1, r.bottom - 1), 0, 1,
                           CRect(0, 0, 0, 0));
        }
        if (header->m_pLastTab == pTab) {
            DrawImageState(pDC, L"CONTEXTTABSEPARATOR",
                           CRect(r.right, r.top, r.right + 1, r.bottom - 1), 0, 1,
                           CRect(0, 0, 0, 0));
        }
    }
}

void CUTKRibbonPaintManager::DrawContextTabBackgrounds(CDC* pDC, CUTKRibbonSite* pBar,
                                                       CRect rcStrip)
{
    DrawContextBands(pDC, StripOf(pBar), rcStrip);
}

void CUTKRibbonPaintManager::DrawContextBands(CDC* pDC, CUTKTabManager* pStrip, CRect rcStrip)
{
    if (pDC == nullptr || pStrip == nullptr) {
        return;
    }
    // Each context yields one band, drawn when the loop reaches its first tab; its other tabs are
    // skipped, or the band would be painted again for each.
    for (int i = 0; i < pStrip->GetItemCount(); ++i) {
        auto* tab = dynamic_cast<CUTKRibbonTab*>(pStrip->GetItem(i));
        const CUTKRibbonTabContextHeader* header =
            tab != nullptr ? tab->GetContextHeader() : nullptr;
        if (header == nullptr || header->m_pFirstTab != tab || header->m_pLastTab == nullptr ||
            header->m_color == 0) {
            continue;
        }
        // The band runs from the first tab's left edge to the last tab's right edge, and from the
        // top of the strip down to the last tab's bottom.
        const CRect last = header->m_pLastTab->GetRect();
        DrawImageState(pDC, ContextImageName(L"CONTEXTTAB%sBACKGROUND", header->m_color),
                       CRect(tab->GetRect().left, rcStrip.top, last.right, last.bottom), 0, 1,
                       CRect(2, 2, 2, 2));
    }
}

CUTKRibbonPaintManager::CRibbonAppearanceSet::CRibbonAppearanceSet(
    CUTKRibbonPaintManager* pRibbonPaintManager)
    : m_pRibbonPaintManager(pRibbonPaintManager)
{
    m_rcHeaderMargin.SetRect(0, 1, 0, 0);
}

int CUTKRibbonPaintManager::CRibbonAppearanceSet::GetHeaderHeight(CUTKTabManager*)
{
    return m_pRibbonPaintManager->GetTabsHeight() + 1;
}

void CUTKRibbonPaintManager::CRibbonAppearanceSet::DrawTabControl(CUTKTabManager* manager,
                                                                  CDC* dc, CRect rect)
{
    // The bands must come before the strip, which would otherwise be painted over by them.
    m_pRibbonPaintManager->DrawContextBands(dc, manager, manager->GetHeaderRect());
    m_pPaintManager->DrawTabStrip(manager, dc, rect);
}

void CUTKRibbonPaintManager::CRibbonAppearanceSet::DrawSingleButton(CDC* dc,
                                                                    CUTKTabManagerItem* item)
{
    // An item that is not a ribbon tab casts to null, which DrawTab ignores, so only the manager's
    // own drawing below applies to it.
    m_pRibbonPaintManager->DrawTab(dc, dynamic_cast<CUTKRibbonTab*>(item));
    m_pPaintManager->DrawSingleButton(dc, item, item->GetRect(), TRUE);
}

void CUTKRibbonPaintManager::CRibbonAppearanceSet::DrawText(CDC* dc, CUTKTabManager* manager,
                                                            const CString& text, CRect* rect,
                                                            UINT format)
{
    // A measuring call needs its result written back through rect, so it is settled here, before
    // any choice of theme or glass.
    if ((format & DT_CALCRECT) != 0) {
        UTKScriptText::Draw(dc, text, rect, format);
        return;
    }
    CUTKPaintManager* theme = m_pRibbonPaintManager->GetPaintManager();
    if (theme == nullptr) {
        UTKScriptText::Draw(dc, text, rect, format);
        return;
    }
    // On the glass of a composited caption the text is drawn through the visual styles.
    auto* strip = dynamic_cast<CUTKRibbonControlTab*>(manager);
    theme->DrawComposedText(
        dc, text, *rect, format,
        strip != nullptr && strip->GetParentSite() != nullptr &&
            strip->GetParentSite()->IsRectInRibbonCaption(*rect));
}

void CUTKRibbonPaintManager::CRibbonColorSet::RefreshMetrics()
{
    CColorSetOffice2003::RefreshMetrics();
}

void CUTKRibbonPaintManager::CRibbonColorSet::SetTextColor(CDC* dc, CUTKTabManagerItem* item)
{
    // The resolved state is used rather than the manager's selection: in a minimized ribbon with
    // its popup closed, the selected tab does not get the selected text colour. Disabled outranks
    // both selected and highlighted.
    const RibbonTabState state = GetTabState(item);
    COLORREF color = m_clrButtonText;
    if (!item->IsEnabled()) {
        color = m_clrDisabledText;
    } else if (state.selected) {
        color = m_clrSelectedText;
    } else if (state.highlighted) {
        color = m_clrHighlightText;
    }
    // An image set without the tab text keys leaves them -1: the text keeps the system's.
    dc->SetTextColor(color != CLR_NONE ? color : ::GetSysColor(COLOR_BTNTEXT));
}

CUTKTabManager* CUTKRibbonPaintManager::StripOf(CUTKRibbonSite* pBar)
{
    return pBar != nullptr ? pBar->GetTabControl() : nullptr;
}

BOOL CUTKRibbonPaintManager::IsStripMinimized(CUTKRibbonControlTab* pStrip)
{
    CUTKRibbonSite* bar = pStrip != nullptr ? pStrip->GetRibbonBar() : nullptr;
    return bar != nullptr && bar->IsMinimized();
}
