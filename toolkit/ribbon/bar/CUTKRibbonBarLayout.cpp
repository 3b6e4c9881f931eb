// The ribbon bar's layout: its height for a width (hidden below its least width or frame
// height), the caption row, the tab row with the system button and the controls beside the
// tabs, the quick access toolbar in the caption row, the tab row or below the groups, the tab
// strip and the groups area, and the groups' scrolling.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/bar/ContextHeaderFit.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The caption row's least height when there is no ribbon paint manager to ask.
constexpr int kMinCaptionHeight = 18;
// One step of the groups' scroll.
constexpr int kScrollStep = 40;
// Room left of the customise button beside ordinary quick-access controls, and the group gap.
constexpr int kGroupGap = 6;

// The system-command ids run from SC_SIZE (0xF000) to SC_RESTORE (0xF120), so one range test also
// takes in SC_MINIMIZE, SC_MAXIMIZE and SC_CLOSE. RepositionControls uses it to keep such controls
// out of the tab row.
BOOL IsCaptionButtonId(int id)
{
    return id >= SC_SIZE && id <= SC_RESTORE;
}

// Told by type, not by id. A null control gives FALSE, since dynamic_cast of a null pointer is
// null.
BOOL IsGroupsScrollButton(CUTKControl* control)
{
    return dynamic_cast<CUTKRibbonScrollableBar::CControlGroupsScroll*>(control) != nullptr;
}

// The hide flags of a control with some bits set or cleared, changed only when they differ.
void SetHideBits(CUTKControl* control, DWORD bits, BOOL on)
{
    const DWORD flags = control->GetHideFlags();
    const DWORD wanted = on ? (flags | bits) : (flags & ~bits);
    if (wanted != flags) {
        control->SetHideFlags(wanted);
    }
}

// A DC of the bar's window with the command-bar font in it, put back on every path.
class LayoutDC {
public:
    // A bar that has no window yet passes null, and CClientDC then opens the screen's DC, so
    // controls can still be measured.
    explicit LayoutDC(CUTKCommandBar* bar) : m_dc(bar->GetSafeHwnd() != nullptr ? bar : nullptr)
    {
        CUTKPaintManager* paint = bar->GetPaintManager();
        CFont* font = paint != nullptr ? paint->GetCommandBarFont(bar) : nullptr;
        if (font != nullptr && font->GetSafeHandle() != nullptr) {
            m_old = ::SelectObject(m_dc.GetSafeHdc(), font->GetSafeHandle());
        }
    }
    // The body runs before m_dc is destroyed, so the old font goes back while the DC is still
    // held.
    ~LayoutDC()
    {
        if (m_old != nullptr) {
            ::SelectObject(m_dc.GetSafeHdc(), m_old);
        }
    }
    LayoutDC(const LayoutDC&) = delete;
    LayoutDC& operator=(const LayoutDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    CClientDC m_dc;
    // Stays null when no font was selected, and the destructor then has nothing to put back.
    HGDIOBJ m_old = nullptr;
};

}  // namespace

// Zero when there is neither a frame hook nor the flag that asks for a caption without one. It
// reads the stored m_nQuickAccessHeight, so CalcDockingLayout must refresh that member before
// calling here.
int CUTKRibbonBar::GetCaptionHeight() const
{
    if (m_pFrameHook == nullptr && !m_bCaptionWithoutHook) {
        return 0;
    }
    const CUTKRibbonPaintManager* ribbon = GetRibbonPaintManager();
    int height = ribbon != nullptr && ribbon->GetCaptionHeight() > 0
                     ? ribbon->GetCaptionHeight()
                     : std::max(kMinCaptionHeight, ::GetSystemMetrics(SM_CYCAPTION) + 1);
    // A toolbar in the caption row can make the row taller. With a caption of 24, a toolbar of 26
    // and tabs of 23, the result is max(24, max(26, 21)) = 26.
    if (m_bQuickAccessVisible && !m_bShowQuickAccessBelow) {
        height = std::max(height, std::max(m_nQuickAccessHeight, GetTabsHeight() - 2));
    }
    return height;
}

// CalcDockingLayout adds this offset to the bar's height and RepositionControls moves the rows
// down by it. Both must use the same value, or the rows would not fill the height that was
// reported.
int CUTKRibbonBar::GetFrameTopOffset() const
{
    return m_pFrameHook != nullptr && m_pFrameHook->m_bDwmEnabled ? m_pFrameHook->m_nFrameBorder
                                                                   : 0;
}

// The tallest control plus 4, and at least a standard button plus 4, so an empty toolbar still has
// a height. With buttons of 22 and one control of 24 the row is 28.
int CUTKRibbonBar::GetQuickAccessHeight()
{
    LayoutDC dc(this);
    int height = GetButtonSize().cy + 4;
    if (m_pQuickAccessControls) {
        for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
            CUTKControl* control = m_pQuickAccessControls->GetAt(i);
            // Measured whether it found room last time or not: the row's height must not
            // depend on the last layout.
            if (control != nullptr && control->IsVisible(utkHideWrap)) {
                height = std::max(height, static_cast<int>(control->GetSize(dc.Get()).cy) + 4);
            }
        }
    }
    return height;
}

// Serves both measuring and committing: controls are placed only when dwMode has LM_COMMIT. The
// shown state and the toolbar's height are updated in either case, except that a hidden ribbon
// returns height 0 before the toolbar is measured.
CSize CUTKRibbonBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    m_bCommandUINeeded = FALSE;
    // Without a site window the frame's height is unknown, and INT_MAX lets the height test pass,
    // leaving the width to decide.
    int frameHeight = INT_MAX;
    if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        CRect rc;
        ::GetWindowRect(site->GetSafeHwnd(), &rc);
        frameHeight = rc.Height();
    }
    // -1 means no separate limit for the height: the least width then serves for both.
    const int minFrameHeight = m_nMinFrameHeight == -1 ? m_nMinWidth : m_nMinFrameHeight;
    const BOOL shown = nLength >= m_nMinWidth && frameHeight >= minFrameHeight;
    // The hook is asked for a frame layout only when the state flips, so a pass that changes
    // nothing does not request another one.
    if (shown != m_bRibbonShown) {
        m_bRibbonShown = shown;
        if (m_pFrameHook != nullptr) {
            m_pFrameHook->DelayRecalcFrameLayout();
        }
    }
    if (!shown) {
        return CSize(nLength, 0);
    }
    // Must come before GetCaptionHeight below, which reads this member, and before
    // RepositionControls, which sizes the toolbar's row from it.
    m_nQuickAccessHeight = GetQuickAccessHeight();
    const BOOL below = m_bQuickAccessVisible && m_bShowQuickAccessBelow;
    const int groupsHeight = GetGroupsHeight();
    // With caption 30, no frame offset, groups 92 and tabs 23 the height is 145. A toolbar of 26
    // below the groups makes it 172; with the groups row gone and no toolbar below, it is 53 + 2 =
    // 55.
    int height = GetCaptionHeight() + GetFrameTopOffset() + groupsHeight + GetTabsHeight();
    if (below) {
        height += m_nQuickAccessHeight + 1;
    } else if (groupsHeight == 0) {
        height += 2;
    }
    const BOOL commit = (dwMode & LM_COMMIT) != 0;
    if (commit) {
        LayoutDC dc(this);
        RepositionControls(dc.Get(), nLength, height);
    }
    // Runs after the controls are placed, for a request raised during this pass. Clearing the flag
    // afterwards also drops a request raised by the update itself.
    if (m_bCommandUINeeded) {
        OnUpdateCmdUI();
        m_bCommandUINeeded = FALSE;
    }
    // The commit has just done the pending relayout, so only the redraw is left. A measuring pass
    // leaves the request pending, because it placed nothing.
    if (commit && (GetPending() & kPendingRelayout) != 0) {
        ClearPending(kPendingRelayout);
        Redraw();
    }
    return CSize(nLength, height);
}

// The order of the steps matters. The system button and the left controls push x to the right, a
// toolbar in the tab row starts from that x, the right controls move the right edge inwards, and
// the tab strip gets what remains.
void CUTKRibbonBar::RepositionControls(CDC* pDC, int cx, int /*cy*/)
{
    // 1. The rows without a caption.
    const int tabsH = GetTabsHeight();
    const int groupsH = GetGroupsHeight();
    const BOOL captionShown = m_pFrameHook != nullptr || m_bCaptionWithoutHook;
    CRect rcTabRow(2, 0, cx - 2, tabsH);
    CRect rcGroups(0, tabsH, cx, tabsH + groupsH);
    int border = 4;

    // 2. The caption row on top of them.
    if (captionShown) {
        border = m_pFrameHook != nullptr ? m_pFrameHook->m_nFrameBorder : 0;
        const int top = GetFrameTopOffset();
        const int captionH = GetCaptionHeight();
        // The rectangle reaches over the frame border on three sides. With border 8, caption 30
        // and DWM on, top is 8 and it spans 0 to 38; with DWM off, top is 0 and it spans -8 to 30.
        m_rcCaption.SetRect(-border, top - border, cx + border, top + captionH);
        rcTabRow.OffsetRect(0, captionH + top);
        rcGroups.OffsetRect(0, captionH + top);
        m_rcCaptionText.SetRect(0, 0, cx, m_rcCaption.bottom);
        // Copied before the text rectangle may be emptied: without a hook there is no caption text
        // to place, but the free room is still the whole row.
        m_rcCaptionFree = m_rcCaptionText;
        if (m_pFrameHook == nullptr) {
            m_rcCaptionText.SetRectEmpty();
        }
    } else {
        m_rcCaption.SetRectEmpty();
        m_rcCaptionText.SetRectEmpty();
        m_rcCaptionFree.SetRectEmpty();
    }

    // 3. The quick access toolbar's controls, and the tab row's (hidden with the tabs or not:
    // the flag is this layout's to set or clear).
    std::vector<CUTKControl*> quickAccess;
    std::vector<CUTKControl*> tabRow;
    CUTKControl* customize = m_pQuickAccessCustomizeButton;
    CUTKControl* more = m_pQuickAccessMoreButton;
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* control = GetControl(i);
        // These two are set aside here and appended after the ordinary quick-access controls in
        // step 8, whatever their place among the bar's controls.
        if (control == nullptr || control == customize || control == more) {
            continue;
        }
        if (IsQuickAccessControl(control)) {
            quickAccess.push_back(control);
        } else if (control->IsVisible(utkHideDock) &&
                   CUTKRibbonGroup::FromControl(control) == nullptr &&
                   !IsCaptionButtonId(control->GetID()) && control != m_pSystemButton &&
                   control != static_cast<CUTKControl*>(m_pTabControl) &&
                   !IsGroupsScrollButton(control)) {
            tabRow.push_back(control);
        }
    }

    // 4. The system button's width.
    const BOOL simpleSystem =
        m_pSystemButton != nullptr && m_pSystemButton->GetStyle() != utkButtonAutomatic;
    const int sbW = ContextHeaderFit::SystemButtonWidth(
        simpleSystem != FALSE, m_nQuickAccessHeight, tabsH, ::GetSystemMetrics(SM_CXSMICON));

    // 5. The quick access toolbar's row.
    const BOOL quickShown = m_bQuickAccessVisible;
    const BOOL below = quickShown && m_bShowQuickAccessBelow;
    // With a caption this comes back to GetFrameTopOffset, since m_rcCaption.top had the border
    // taken off it.
    const int t = captionShown ? m_rcCaption.top + border : 4;
    if (below) {
        m_rcQuickAccess.SetRect(0, rcGroups.bottom, cx, rcGroups.bottom + m_nQuickAccessHeight);
    } else {
        // Provisional: step 6 may move the left edge past a wider system button, step 8 replaces
        // the rectangle when the toolbar shares the tab row, and the right edge is cut to the last
        // placed control.
        m_rcQuickAccess.SetRect(sbW + 3, t - 2, m_rcCaption.right,
                                t - 2 + m_nQuickAccessHeight - 1);
    }

    // 6. The system button.
    int x = 2;
    if (m_pSystemButton != nullptr) {
        CUTKControl* button = m_pSystemButton;
        const CSize size = button->GetSize(pDC);
        CRect rc;
        if (simpleSystem) {
            const CUTKRibbonPaintManager* ribbon = GetRibbonPaintManager();
            const CRect margin = ribbon != nullptr ? ribbon->GetFileButtonMargin() : CRect();
            const int left = margin.left + 1;
            const int top = (tabsH - size.cy) / 2 + rcTabRow.top + margin.top;
            // The top margin lowers the top edge but leaves the bottom where centring put it. With
            // tabs of 24 at row top 30, a button of 20 and a margin of 1, it runs from 33 to 52.
            rc.SetRect(left, top, left + size.cx, top + size.cy - margin.top);
            x = rc.right + margin.right + 4;
        } else if (!captionShown) {
            const int top = rcTabRow.top + (tabsH - size.cy) / 2;
            rc.SetRect(0, top, size.cx, top + size.cy);
            x = rc.right;
        } else if (m_bTabsVisible) {
            rc.SetRect(0, t - 1, sbW, t - 1 + sbW - 1);
            x = rc.right;
        } else {
            const int top = m_rcCaption.top + (m_rcCaption.Height() - size.cy) / 2;
            rc.SetRect(0, top, size.cx, top + size.cy);
            if (quickShown && !below) {
                // Without tabs the button keeps its own width in the caption row, so the toolbar
                // must start clear of that width and not of sbW.
                m_rcQuickAccess.left = size.cx + 15;
            }
        }
        SetHideBits(button, utkHideWrap, !captionShown && !m_bTabsVisible);
        button->SetRect(rc);
        button->SetWrap(TRUE);
    }

    // 7. The tab row's controls on the left.
    for (CUTKControl* control : tabRow) {
        // Flag 0x1 puts a control at the right end of the row; step 9 places those.
        if ((control->GetFlags() & 0x1) != 0) {
            continue;
        }
        // Set and cleared here on every layout. The gathering in step 3 ignored this flag, so
        // controls hidden along with the tabs come back with them.
        SetHideBits(control, utkHideDock, !m_bTabsVisible);
        if (!control->IsVisible()) {
            continue;
        }
        const CSize size = control->GetSize(pDC);
        if (control->GetBeginGroup()) {
            x += kGroupGap;
        }
        const int top = rcTabRow.top + (rcTabRow.Height() - size.cy) / 2;
        control->SetRect(CRect(x, top, x + size.cx, top + size.cy));
        control->SetRowRect(rcTabRow);
        control->SetWrap(FALSE);
        x += size.cx;
    }

    // 8. The quick access toolbar.
    ContextHeaderFit::QuickAccessRow row;
    row.hidden = !quickShown;
    row.noCaptionNoTabs = !captionShown && !m_bTabsVisible;
    row.above = !below;
    row.inTabRow = quickShown && !below && !captionShown;
    row.simpleSystemButton = simpleSystem != FALSE;
    if (row.inTabRow) {
        m_rcQuickAccess.SetRect(x + 5, rcTabRow.top, m_rcQuickAccess.right, rcTabRow.bottom);
        row.startX = x + 5;
    } else {
        row.startX = m_rcQuickAccess.left + (below ? 2 : 0);
    }
    // In the last case the limit follows the caption's height: 800 wide with a caption of 30 gives
    // 710. When there is no caption its rectangle is empty, and the limit is cx itself.
    row.rightLimit = below                           ? cx - 15
                     : IsFrameGlassCaption()         ? cx - 115
                                                     : cx - 3 * m_rcCaption.Height();
    row.rect = m_rcQuickAccess;

    // The same index runs through ordered, items and placed.items, so the order fixed here must
    // not change before the results are applied.
    std::vector<CUTKControl*> ordered = quickAccess;
    if (customize != nullptr) {
        ordered.push_back(customize);
    }
    if (more != nullptr) {
        ordered.push_back(more);
    }
    std::vector<ContextHeaderFit::QuickAccessItem> items(ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i) {
        CUTKControl* control = ordered[i];
        ContextHeaderFit::QuickAccessItem& item = items[i];
        item.kind = control == customize ? ContextHeaderFit::QuickAccessItem::customize
                    : control == more    ? ContextHeaderFit::QuickAccessItem::more
                                         : ContextHeaderFit::QuickAccessItem::ordinary;
        // The room and the overflow button's own flag are the rule's to decide.
        item.visible =
            control->IsVisible(control == more ? utkHideWrap | utkHideGeneric : utkHideWrap);
        if (item.visible) {
            item.size = control->GetSize(pDC);
        }
        item.beginGroup = control->GetBeginGroup() != FALSE;
    }
    const ContextHeaderFit::QuickAccessResult placed =
        ContextHeaderFit::LayoutQuickAccess(row, items);
    for (size_t i = 0; i < ordered.size(); ++i) {
        CUTKControl* control = ordered[i];
        // Both hide flags are settled before the IsVisible test below, so a control that found no
        // room, or an overflow button with nothing to overflow, keeps its old rectangle.
        SetHideBits(control, utkHideWrap, placed.items[i].noRoom);
        if (control == more) {
            SetHideBits(control, utkHideGeneric, !placed.overflow);
        }
        if (control->IsVisible()) {
            control->SetRect(CRect(placed.items[i].rc));
        }
        control->SetRowRect(m_rcQuickAccess);
    }
    if (!below) {
        m_rcQuickAccess.right = placed.endX;
    }
    const int tabStripLeft = row.inTabRow ? placed.endX : x;

    // 9. The tab row's controls on the right, from the last.
    int right = cx;
    // Going backwards keeps the controls in their order on screen. At 800 wide, with A of 20
    // followed by B of 30, B takes 770 to 800 and A then takes 750 to 770.
    for (auto it = tabRow.rbegin(); it != tabRow.rend(); ++it) {
        CUTKControl* control = *it;
        if ((control->GetFlags() & 0x1) == 0) {
            continue;
        }
        SetHideBits(control, utkHideDock, !m_bTabsVisible);
        // No group gap is used on this side, and the setting is cleared on the control itself, not
        // just passed over.
        if (control->GetBeginGroup()) {
            control->SetBeginGroup(FALSE);
        }
        if (!control->IsVisible()) {
            continue;
        }
        const CSize size = control->GetSize(pDC);
        const int top = rcTabRow.top + (rcTabRow.Height() - size.cy) / 2;
        control->SetRect(CRect(right - size.cx, top, right, top + size.cy));
        control->SetRowRect(rcTabRow);
        control->SetWrap(TRUE);
        right -= size.cx;
    }

    // 10. The tab strip between them.
    if (!m_bTabsVisible) {
        rcTabRow.bottom = rcTabRow.top;
    }
    // The extra pixel at the bottom makes the strip overlap the top line of the groups row.
    const CRect strip(tabStripLeft, rcTabRow.top, right, rcTabRow.bottom + 1);
    // Controls from both sides can meet or cross in a narrow bar, which makes the width small or
    // negative; the strip is then empty instead of inverted.
    if (m_bTabsVisible && strip.Width() >= 6) {
        m_rcTabStrip = strip;
    } else {
        m_rcTabStrip.SetRectEmpty();
    }
    if (m_pTabControl != nullptr) {
        CUTKControl* tabControl = m_pTabControl;
        SetHideBits(tabControl, utkHideGeneric, !m_bTabsVisible);
        tabControl->SetRect(m_rcTabStrip);
        // The tab paint manager places the tabs; the strip's own relayout slot would only ask
        // this layout again.
        if (CUTKTabPaintManager* tabPaint = m_pTabControl->GetPaintManager()) {
            tabPaint->RepositionTabControl(m_pTabControl, pDC, m_rcTabStrip);
        }
    }

    // 11 to 13. The groups, the caption and the context headers.
    SetGroupsRect(pDC, rcGroups);
    if (m_pFrameHook != nullptr) {
        LayoutCaption();
    }
    if (captionShown) {
        LayoutContextHeaders();
    } else {
        DeleteContextHeaders();
    }
}

// The rectangle is stored even when there are no groups to lay out, so HitTestGroup has to check
// the groups' height as well.
void CUTKRibbonBar::SetGroupsRect(CDC* pDC, CRect rcGroups)
{
    m_rcGroups = rcGroups;
    CUTKRibbonTab* tab = GetSelectedTab();
    if (tab == nullptr || GetGroupsHeight() == 0 || tab->GetGroups() == nullptr) {
        // No groups row (minimised, or no tab): its scroll buttons go with it.
        ShowScrollButtons(FALSE, FALSE);
        return;
    }
    // The first group's place, then the room kept free at the right and the bottom.
    tab->GetGroups()->CalcLayout(pDC, rcGroups.Width(),
                                 CRect(rcGroups.left + 4, rcGroups.top + 3, 8, 3));
}

void CUTKRibbonBar::ScrollGroups(BOOL bScrollLeft)
{
    if (CUTKCommandBars* bars = GetCommandBars()) {
        bars->ClosePopups();
    }
    HideKeyboardTips();
    CUTKRibbonTab* tab = GetSelectedTab();
    const int current = tab != nullptr && tab->GetGroups() != nullptr
                            ? tab->GetGroups()->GetScrollOffset()
                            : m_nGroupsScrollPos;
    // Scrolling left stops at 0: from 25 it goes to 0, not -15. Scrolling right has no upper limit
    // here, so 25 becomes 65.
    const int wanted = bScrollLeft ? std::max(0, current - kScrollStep) : current + kScrollStep;
    // Compared with the last position asked for, not the one the groups report. If 80 was asked
    // for and the groups stand at 40, another step right wants 80 again and nothing is laid out.
    if (wanted == m_nGroupsScrollPos) {
        return;
    }
    m_nGroupsScrollPos = wanted;
    // The scrolling side is a separate class, looked up at run time; a bar that does not derive
    // from it only records the position.
    if (auto* scrollable = dynamic_cast<CUTKRibbonScrollableBar*>(this)) {
        scrollable->SetGroupsScrollOffset(wanted);
    }
    RelayoutBar();
}

CRect CUTKRibbonBar::GetGroupsRect() const
{
    return m_rcGroups;
}

CUTKRibbonGroup* CUTKRibbonBar::HitTestGroup(CPoint point) const
{
    if (GetGroupsHeight() == 0 || !m_rcGroups.PtInRect(point)) {
        return nullptr;
    }
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* control = GetControl(i);
        // A visible scroll button lies over the groups row, so a point on it belongs to the button
        // and not to the group beneath.
        if (control != nullptr && IsGroupsScrollButton(control) && control->IsVisible() &&
            control->GetRect().PtInRect(point)) {
            return nullptr;
        }
    }
    CUTKRibbonTab* tab = GetSelectedTab();
    return tab != nullptr && tab->GetGroups() != nullptr ? tab->GetGroups()->HitTest(point)
                                                         : nullptr;
}

void CUTKRibbonBar::EnsureControlVisible(CUTKControl* pControl)
{
    CUTKRibbonGroup* group = CUTKRibbonGroup::FromControl(pControl);
    if (pControl == nullptr || group == nullptr) {
        CUTKMenuBar::EnsureControlVisible(pControl);
        return;
    }
    CUTKRibbonTab* tab = group->GetTab();
    // The control's tab has to be selected before the scroll buttons are examined, because their
    // visibility depends on the selected tab's groups.
    if (tab != nullptr && tab != GetSelectedTab()) {
        for (int i = 0; i < GetTabCount(); ++i) {
            if (GetTab(i) == tab) {
                SelectTab(i);
                break;
            }
        }
    }
    // A visible scroll button is the sign that the row can scroll; without one, the groups are
    // left where they are.
    bool scrolls = false;
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* control = GetControl(i);
        if (control != nullptr && IsGroupsScrollButton(control) && control->IsVisible()) {
            scrolls = true;
        }
    }
    auto* scrollable = dynamic_cast<CUTKRibbonScrollableBar*>(this);
    if (scrolls && tab != nullptr && scrollable != nullptr) {
        scrollable->EnsureRectVisible(tab->GetGroups(), pControl->GetRect());
    }
}
