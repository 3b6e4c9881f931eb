// The popup of one collapsed ribbon group: a private copy of the group, laid out at its full
// size in a popup as tall as the ribbon's groups row less 7 pixels. The source group keeps its
// own controls meanwhile.
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"

#include "platform/framework/window/CClientDC.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/RibbonNavigationKeys.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Builds a second group object from the source group and runs measuring, drawing and hit testing
// on it. The constructor makes that copy and sets the borders, CalcDynamicLayout places it and
// returns the popup's size, and DrawCommandBar paints it. The ribbon bar supplies icon and button
// sizes, the animation setting and the keyboard tips, with the base popup as fallback when there
// is no ribbon bar. Mouse messages keep one hot group, which is either the copy or null.
IMPLEMENT_DYNCREATE(CUTKRibbonGroupPopupToolBar, CUTKPopupToolBar)

BEGIN_MESSAGE_MAP(CUTKRibbonGroupPopupToolBar, CUTKPopupToolBar)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
END_MESSAGE_MAP()

CUTKRibbonGroupPopupToolBar::CUTKRibbonGroupPopupToolBar(CUTKRibbonGroup* pGroup)
{
    // Clone passes null here, so the methods below must test m_pGroup and m_pRibbonBar before
    // using them.
    if (pGroup == nullptr) {
        return;
    }
    // The popup shows the groups; it has no scroll buttons of its own.
    m_pScrollOwner = this;
    m_pRibbonBar = pGroup->GetRibbonBar();
    // Creating through the runtime class keeps the type of a derived group. If that yields no
    // CUTKRibbonGroup, a plain one takes its place.
    CObject* object = pGroup->GetRuntimeClass()->CreateObject();
    m_pGroup = UTKAdoptRef(dynamic_cast<CUTKRibbonGroup*>(object));
    if (!m_pGroup) {
        delete object;
        m_pGroup = UTKAdoptRef(new CUTKRibbonGroup);
    }
    // The bar and the ribbon are set before OnAdded and Copy, so both run on a group that already
    // knows where it is shown.
    m_pGroup->SetOwnerBar(this);
    m_pGroup->SetRibbonBar(m_pRibbonBar);
    m_pGroup->OnAdded();
    m_pGroup->Copy(pGroup);
    m_pSourceGroup = pGroup;
    CUTKPaintManager* ribbonTheme =
        m_pRibbonBar != nullptr ? m_pRibbonBar->GetPaintManager() : nullptr;
    // The bottom border leaves room for the group caption: a caption height of 17 gives a border
    // of 18.
    SetPopupToolBarBorders(
        CRect(2, 2, 3, RibbonPopupPainter::GetGroupCaptionHeight(ribbonTheme) + 1));
    SetHoverPopup(FALSE);
    ModifyFlags(0x200000, 0);
    if (m_pRibbonBar != nullptr) {
        EnableAnimation(m_pRibbonBar->IsAnimationEnabled());
    }
}

CUTKRibbonGroupPopupToolBar::~CUTKRibbonGroupPopupToolBar()
{
    // OnRemoved has to run before the reference is dropped, while the copy and this bar both still
    // exist.
    if (m_pGroup != nullptr) {
        m_pGroup->OnRemoved();
        m_pGroup.Reset();
    }
}

CSize CUTKRibbonGroupPopupToolBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    if (m_pGroup == nullptr || m_pRibbonBar == nullptr) {
        return CSize(0, 0);
    }
    // The previous flag is saved and put back, so a layout started inside another one does not
    // clear it for the outer call.
    const BOOL nested = m_bInLayout;
    m_bInLayout = TRUE;
    // Without a window the DC is built on null, which lets the popup be measured before it is
    // created.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CUTKPaintManager* paintManager = GetPaintManager();
    CUTKFontDC font(&dc, paintManager != nullptr ? paintManager->GetCommandBarFont(this)
                                                 : nullptr);
    UpdateShortcuts();
    const int height = m_pRibbonBar->GetGroupsFullHeight();
    // CalcWidth and Reposition must stay between BeginLayout and EndLayout. ReduceSize is not
    // called here, unlike in the tab's layout, so the copy keeps its full width.
    m_pGroup->BeginLayout(&dc);
    const int width = m_pGroup->CalcWidth(&dc);
    m_pGroup->Reposition(width, 0, 0);
    m_pGroup->EndLayout();
    m_bScrolling = FALSE;
    m_scrollUp.rc.SetRectEmpty();
    m_scrollDown.rc.SetRectEmpty();
    m_bInLayout = nested;
    const CRect borders = GetBorders();
    // Only the side borders are added to the width; the height comes from the ribbon alone. With
    // side borders of 2 and 3, a group 120 wide and a groups height of 94, the result is 125 by
    // 87.
    return CSize(borders.left + borders.right + width, height - kHeightReduction);
}

void CUTKRibbonGroupPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    if (m_pGroup == nullptr) {
        CUTKPopupToolBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    RibbonPopupPainter::DrawGroupPopupBackground(pDC, m_pGroup, this);
    m_pGroup->Draw(pDC, rcClipBox);
}

void CUTKRibbonGroupPopupToolBar::CreateKeyboardTips()
{
    if (m_pRibbonBar == nullptr || m_pGroup == nullptr) {
        CUTKPopupToolBar::CreateKeyboardTips();
        return;
    }
    // Every group of the tab gets its tips, so that the letters are those the ribbon gave; only
    // the shown group's (the copy's) are visible.
    CUTKRibbonTab* tab = m_pSourceGroup != nullptr ? m_pSourceGroup->GetTab() : nullptr;
    CUTKRibbonGroups* groups = tab != nullptr ? tab->GetGroups() : nullptr;
    // Without a tab there are no neighbours to count, so only the copy gets tips.
    if (groups == nullptr) {
        m_pRibbonBar->CreateGroupKeyboardTips(this, m_pGroup, TRUE);
        return;
    }
    for (int i = 0; i < groups->GetCount(); ++i) {
        CUTKRibbonGroup* group = groups->GetAt(i);
        if (group == nullptr) {
            continue;
        }
        // The copy stands in for its source at the same place in the tab's order. The other
        // groups, and a hidden source, are passed with FALSE.
        if (group == m_pSourceGroup && group->IsVisible()) {
            m_pRibbonBar->CreateGroupKeyboardTips(this, m_pGroup, TRUE);
        } else {
            m_pRibbonBar->CreateGroupKeyboardTips(this, group, FALSE);
        }
    }
}

BOOL CUTKRibbonGroupPopupToolBar::ProcessSpecialKey(int key)
{
    // Escape leaves the tips standing for the handlers below; other keys hide them first.
    if (key != utkKeyEscape) {
        HideKeyboardTips();
    }
    // Ribbon navigation gets the key first, and the base popup sees only what it did not handle.
    if (RibbonProcessNavigationKey(this, key)) {
        return TRUE;
    }
    return CUTKPopupToolBar::ProcessSpecialKey(key);
}

CUTKCommandBar* CUTKRibbonGroupPopupToolBar::Clone(BOOL bRecursive)
{
    // The clone holds no group copy.
    auto* clone = new CUTKRibbonGroupPopupToolBar(nullptr);
    clone->SetCommandBars(GetCommandBars());
    clone->Copy(this, bRecursive);
    return clone;
}

BOOL CUTKRibbonGroupPopupToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Each change of tracking mode, on or off, starts without a hot group.
    SetHotGroup(nullptr);
    return CUTKPopupToolBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

CSize CUTKRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize()
                                   : CUTKPopupToolBar::GetIconSize();
}

CSize CUTKRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize()
                                   : CUTKPopupToolBar::GetButtonSize();
}

BOOL CUTKRibbonGroupPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->IsKeyboardCuesVisible()
                                   : CUTKPopupToolBar::IsKeyboardCuesVisible();
}

// There is nothing to scroll, since the popup takes its width from the whole group;
// CalcDynamicLayout also empties both scroll button rectangles.
void CUTKRibbonGroupPopupToolBar::ScrollGroups(BOOL /*bScrollLeft*/) {}

CRect CUTKRibbonGroupPopupToolBar::GetGroupsRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr) {
        GetClientRect(&client);
    }
    return client;
}

CUTKRibbonGroup* CUTKRibbonGroupPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pGroup != nullptr && m_pGroup->GetRect().PtInRect(point) ? m_pGroup : nullptr;
}

LRESULT CUTKRibbonGroupPopupToolBar::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    CUTKMouseManager* mouse = GetThreadMouseManager();
    // The group is hot only while the mouse is not locked, the top parent is active and no control
    // has its popup open (index -1). The pointer position is not tested, so the whole popup counts
    // as the group.
    const BOOL tracking = mouse != nullptr && !mouse->IsMouseLocked() &&
                          CUTKMouseManager::IsTopParentActive(m_hWnd) &&
                          !mouse->IsTrackedLock(this) && GetPopupedIndex() == -1 &&
                          RibbonPopupPainter::IsGroupHotTracking(this);
    CUTKRibbonGroup* hot = tracking ? m_pGroup : nullptr;
    // Acting only on a change avoids setting the hot group again on each move. The leave request
    // brings the WM_MOUSELEAVE that clears it.
    if (hot != m_pHotGroup) {
        SetHotGroup(hot);
        if (hot != nullptr && mouse != nullptr) {
            mouse->TrackMouseLeave(m_hWnd);
        }
    }
    return CUTKPopupToolBar::OnMouseMoveMessage(wParam, lParam);
}

LRESULT CUTKRibbonGroupPopupToolBar::OnMouseLeaveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    SetHotGroup(nullptr);
    OnMouseLeave();
    return 0;
}
