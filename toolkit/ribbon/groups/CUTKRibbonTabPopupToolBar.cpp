// The tab popup of a minimised ribbon: a private copy of the tab whose groups and controls live
// in the popup, laid out as wide as the ribbon within the monitor's work area, below the tab
// (above it when there is no room), scrolled by its own scroll buttons.
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"

#include "platform/framework/window/CClientDC.h"
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/RibbonNavigationKeys.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Shows a tab's groups in a popup and keeps that popup placed, scrolled and reachable by keyboard.
// The constructor copies the tab and makes this bar the parent of the copy; layout, drawing, hit
// testing and scrolling then work on the copy, while sizes, cues and keyboard tips come from the
// ribbon. CalcDynamicLayout has to run before the rest, as it leaves m_ptPlaced for CalcPopupRect
// and m_rcGroups for drawing and hit testing. Scrolling stores a new requested offset and runs
// that layout again.
IMPLEMENT_DYNAMIC(CUTKRibbonTabPopupToolBar, CUTKPopupToolBar)

BEGIN_MESSAGE_MAP(CUTKRibbonTabPopupToolBar, CUTKPopupToolBar)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
END_MESSAGE_MAP()

CUTKRibbonTabPopupToolBar::CUTKRibbonTabPopupToolBar(CUTKRibbonTab* pTab)
{
    CreateScrollButtons(this);
    if (pTab == nullptr) {
        return;
    }
    m_pRibbonBar = pTab->GetRibbonBar();
    // Created through the runtime class, so that a tab of a derived class gets a copy of the same
    // class.
    CObject* object = pTab->GetRuntimeClass()->CreateObject();
    m_pTab = UTKAdoptRef(dynamic_cast<CUTKRibbonTab*>(object));
    // Reached when nothing was created or the object is no ribbon tab; deleting null does nothing.
    // A plain tab then takes the copy.
    if (!m_pTab) {
        delete object;
        m_pTab = UTKAdoptRef(new CUTKRibbonTab);
    }
    // Set before Copy, because the parent is the bar whose controls the copied groups' controls
    // become.
    m_pTab->SetParent(this);
    m_pTab->SetRibbonBar(m_pRibbonBar);
    m_pTab->Copy(pTab);
    // Copy leaves the rectangle out, yet the layout needs it to find the monitor the tab is on.
    const CRect rc = pTab->GetRect();
    m_pTab->SetRect(rc.left, rc.top, rc.right, rc.bottom);
    SetHoverPopup(FALSE);
    ModifyFlags(0x200000, 0);
    if (m_pRibbonBar != nullptr) {
        EnableAnimation(m_pRibbonBar->IsAnimationEnabled());
    }
}

CUTKRibbonTabPopupToolBar::~CUTKRibbonTabPopupToolBar()
{
    // Done in the destructor body, while the base parts of this bar, which the copied groups'
    // controls belong to, still exist.
    if (m_pTab != nullptr) {
        m_pTab->OnRemoved();
        m_pTab.Reset();
    }
}

CRect CUTKRibbonTabPopupToolBar::PlacePopup(const CRect& rcRibbon, const CRect& rcExclude,
                                            const CRect& rcWork, int height)
{
    int x = rcRibbon.left;
    int y = rcExclude.bottom;
    int width = rcRibbon.Width();
    // A ribbon from -50 to 750 on a work area that starts at 0 gives x = 0 and a width of 800 - 50
    // = 750, so the right edge stays in line with the ribbon's.
    if (rcRibbon.left < rcWork.left) {
        x = rcWork.left;
        width -= rcWork.left - rcRibbon.left;
    }
    if (x + width > rcWork.right) {
        // The gap is taken off only when the width is cut: a ribbon from 1400 to 2200 with the
        // work area ending at 1920 gets 1920 - 1400 - 4 = 516, while one ending exactly at 1920
        // keeps its full width.
        width = rcWork.right - x - kWorkAreaRightGap;
    }
    // A ribbon wholly past the work area's right edge leaves no room at all, not less.
    if (width < 0) {
        width = 0;
    }
    if (y + height > rcWork.bottom) {
        // With an exclude rectangle from 970 to 994, a height of 95 and a work area ending at
        // 1040, the popup would reach 1089, so it goes above, at 970 - 95 = 875.
        y = rcExclude.top - height;
    }
    return CRect(x, y, x + width, y + height);
}

// Both arguments are ignored: the width follows from the ribbon and the monitor, the height from
// the ribbon's full groups height.
CSize CUTKRibbonTabPopupToolBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    // Without the ribbon's window there is nothing to place the popup against.
    HWND ribbon = m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonWindow() : nullptr;
    if (ribbon == nullptr || m_pTab == nullptr) {
        return CSize(0, 0);
    }
    CRect rcRibbon;
    ::GetWindowRect(ribbon, &rcRibbon);
    // The copy carries the tab's rectangle in the ribbon's client coordinates; mapping its two
    // corners turns it into screen coordinates like the other rectangles.
    CRect rcTab = m_pTab->GetRect();
    ::MapWindowPoints(ribbon, nullptr, reinterpret_cast<POINT*>(&rcTab), 2);
    RECT work{};
    // The tab, not the whole ribbon, picks the monitor, so a ribbon that spans two screens opens
    // its popup on the one with the tab.
    GetMultiMonitorApi()->GetWorkAreaFromRect(&work, rcTab);
    const int height = m_pRibbonBar->GetGroupsFullHeight();
    // m_rcExclude must be set by now: its bottom is where the popup starts, its top where it ends
    // when it has to go above.
    const CRect placed = PlacePopup(rcRibbon, m_rcExclude, work, height);
    m_ptPlaced = placed.TopLeft();

    // The popup may be measured before it has a window; a null window gives a device context for
    // the screen instead.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CUTKPaintManager* paintManager = GetPaintManager();
    CUTKFontDC font(&dc, paintManager != nullptr ? paintManager->GetCommandBarFont(this)
                                                 : nullptr);
    UpdateShortcuts();
    m_rcGroups = CRect(0, 0, placed.Width(), height);
    if (CUTKRibbonGroups* groups = m_pTab->GetGroups()) {
        // The last argument is a set of four margins packed into a CRect, not an area.
        groups->CalcLayout(&dc, placed.Width(),
                           CRect(kGroupsMarginLeft, kGroupsMarginTop, kGroupsMarginRight,
                                 kGroupsMarginBottom));
    }
    // No vertical scrolling of the controls: the groups scroll sideways instead.
    m_bScrolling = FALSE;
    m_scrollUp.rc.SetRectEmpty();
    m_scrollDown.rc.SetRectEmpty();
    return placed.Size();
}

CRect CUTKRibbonTabPopupToolBar::CalcPopupRect(CPoint /*pt*/, CSize sz)
{
    // The layout placed it; no flipping or clamping by the popup rules.
    return CRect(m_ptPlaced, sz);
}

void CUTKRibbonTabPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    RibbonPopupPainter::FillBarClient(pDC, this);
    RibbonPopupPainter::DrawGroupsBackground(pDC, this, m_pTab, m_rcGroups);
    pDC->SetBkMode(TRANSPARENT);
    if (CUTKRibbonGroups* groups = m_pTab != nullptr ? m_pTab->GetGroups() : nullptr) {
        for (int i = 0; i < groups->GetCount(); ++i) {
            CUTKRibbonGroup* group = groups->GetAt(i);
            if (group == nullptr || !group->IsVisible()) {
                continue;
            }
            const CRect rcGroup = group->GetRect();
            CRect meet;
            // Groups wholly outside the clip box, such as those scrolled out of view, are skipped.
            if (meet.IntersectRect(&rcClipBox, &rcGroup)) {
                group->Draw(pDC, rcClipBox);
            }
        }
    }
    // Drawn last, because the buttons lie over the ends of the groups row.
    for (CControlGroupsScroll* button : {m_pControlScrollLeft, m_pControlScrollRight}) {
        if (button != nullptr && button->IsVisible()) {
            button->Draw(pDC);
        }
    }
}

void CUTKRibbonTabPopupToolBar::ScrollGroups(BOOL bScrollLeft)
{
    if (m_pTab == nullptr || m_pTab->GetGroups() == nullptr) {
        return;
    }
    // An open child popup and the keyboard tips would be left at their old places once the
    // controls move, so both go first.
    SetPopuped(-1);
    HideKeyboardTips();
    // Starts from the offset the groups really have, as the requested one may have been beyond
    // what the layout allowed.
    int offset = m_pTab->GetGroups()->GetScrollOffset();
    if (bScrollLeft) {
        // Stops at the left end: from 30 a step of 40 gives 0, not -10.
        offset = offset - kScrollStep < 0 ? 0 : offset - kScrollStep;
    } else {
        offset += kScrollStep;  // the layout clamps it
    }
    if (offset == m_nGroupsScrollOffset) {
        return;
    }
    // Stored before the layout, which is what puts the new offset into effect.
    m_nGroupsScrollOffset = offset;
    const CSize size = CalcDynamicLayout(0, 0);
    UpdateLocation(size);
    Redraw(nullptr, FALSE);
}

CRect CUTKRibbonTabPopupToolBar::GetGroupsRect() const { return m_rcGroups; }

CUTKRibbonGroup* CUTKRibbonTabPopupToolBar::HitTestGroup(CPoint point) const
{
    if (m_pTab == nullptr || m_pTab->GetGroups() == nullptr || !m_rcGroups.PtInRect(point)) {
        return nullptr;
    }
    return m_pTab->GetGroups()->HitTest(point);
}

void CUTKRibbonTabPopupToolBar::EnsureControlVisible(CUTKControl* pControl)
{
    // Only controls inside a group scroll with the row; the scroll buttons, for instance, belong
    // to none.
    if (pControl == nullptr || CUTKRibbonGroup::FromControl(pControl) == nullptr || m_pTab == nullptr) {
        return;
    }
    // With neither button shown the whole row fits, so there is nothing to scroll.
    const BOOL scrolling = (m_pControlScrollLeft != nullptr && m_pControlScrollLeft->IsVisible()) ||
                           (m_pControlScrollRight != nullptr && m_pControlScrollRight->IsVisible());
    if (scrolling) {
        EnsureRectVisible(m_pTab->GetGroups(), pControl->GetRect());
    }
}

INT_PTR CUTKRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR hit = CUTKPopupToolBar::OnToolHitTest(point, pTI);
    // The base call has already filled in the tool; the rectangle is changed only when the
    // caller's structure is large enough and tool tips are in use.
    if (hit == -1 || pTI == nullptr || pTI->cbSize < TTTOOLINFOW_V2_SIZE ||
        GetToolTipContext() == nullptr || m_pControls == nullptr) {
        return hit;
    }
    // A control of a group anchors its tip to the groups area, not to itself.
    CUTKControl* control = m_pControls->HitTest(point);
    if (control != nullptr && CUTKRibbonGroup::FromControl(control) != nullptr) {
        pTI->rect = m_rcGroups;
    }
    return hit;
}

BOOL CUTKRibbonTabPopupToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Cleared on entering as well as on leaving tracking, so that no highlight carries over from
    // one to the other.
    SetHotGroup(nullptr);
    return CUTKPopupToolBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

// Taken from the ribbon so that the copied controls are measured as they are there; the base value
// serves a popup without a ribbon.
CSize CUTKRibbonTabPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize()
                                   : CUTKPopupToolBar::GetIconSize();
}

CSize CUTKRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize()
                                   : CUTKPopupToolBar::GetButtonSize();
}

BOOL CUTKRibbonTabPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->IsKeyboardCuesVisible()
                                   : CUTKPopupToolBar::IsKeyboardCuesVisible();
}

void CUTKRibbonTabPopupToolBar::CreateKeyboardTips()
{
    if (m_pRibbonBar != nullptr && m_pTab != nullptr) {
        // The ribbon builds the tips, but for this bar and the copy's groups, so they lead to the
        // popup's controls and not to the ribbon's own.
        m_pRibbonBar->CreateGroupKeyboardTips(this, m_pTab->GetGroups());
    }
}

void CUTKRibbonTabPopupToolBar::OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    CUTKControl* control = pTip != nullptr ? DYNAMIC_DOWNCAST(CUTKControl, pTip->GetOwnerTarget())
                                           : nullptr;
    if (control == nullptr) {
        return;
    }
    CUTKRibbonGroup* group = CUTKRibbonGroup::FromControl(control);
    // The hide flags are compared for equality, so a control that is hidden for a further reason
    // too is not opened this way.
    if (!pTip->IsTipVisible() && control->GetHideFlags() == utkHideWrap && group != nullptr &&
        group->GetPopupButton() != nullptr) {
        // Hidden inside a collapsed group: open the group's popup and activate it there.
        CUTKRibbonGroupControlPopup* popupButton = group->GetPopupButton();
        EnsureControlVisible(popupButton);
        popupButton->OnKeyboardActivate();
        // The popup holds its own copies of the controls, so the control is found there by its
        // position in the group. The checks below cover a popup that did not open or that has
        // fewer controls.
        const int position = group->IndexOf(control);
        IUTKControlSite* popup = popupButton->GetCommandBarSite();
        CUTKControls* controls = popup != nullptr ? popup->GetControls() : nullptr;
        if (controls != nullptr && popup->GetSiteWnd()->GetSafeHwnd() != nullptr &&
            position >= 0 && position < controls->GetCount()) {
            controls->GetAt(position)->OnKeyboardActivate();
        }
        return;
    }
    if (control->IsVisible()) {
        control->OnKeyboardActivate();
    }
}

BOOL CUTKRibbonTabPopupToolBar::ProcessSpecialKey(int key)
{
    // Escape leaves the tips alone at this point; any other key takes them down before it is
    // handled.
    if (key != utkKeyEscape) {
        HideKeyboardTips();
    }
    if (RibbonProcessNavigationKey(this, key)) {
        return TRUE;
    }
    // Whether the ribbon's tracking came from the keyboard: the entered-by-mouse mark is no
    // guide, the opening animation of the first popup takes it away.
    if (key == utkKeyEscape && m_pRibbonBar != nullptr &&
        m_pRibbonBar->GetKeyboardSelection() == 0) {
        // Closes the open popups together when the ribbon was not entered by keyboard. The key
        // counts as handled even without a bars site.
        if (IUTKControlBarsSite* bars = GetBarsSite()) {
            bars->ClosePopups();
        }
        return TRUE;
    }
    return CUTKPopupToolBar::ProcessSpecialKey(key);
}

LRESULT CUTKRibbonTabPopupToolBar::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: a position of -5 arrives as 65531 in the low word.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CUTKMouseManager* mouse = GetThreadMouseManager();
    // When any condition fails, such as a child popup being open, the hot group becomes null, so
    // an existing highlight is removed and not left standing.
    const BOOL tracking = mouse != nullptr && !mouse->IsMouseLocked() &&
                          CUTKMouseManager::IsTopParentActive(m_hWnd) &&
                          !mouse->IsTrackedLock(this) && GetPopupedIndex() == -1 &&
                          RibbonPopupPainter::IsGroupHotTracking(this);
    CUTKRibbonGroup* hot = tracking ? HitTestGroup(point) : nullptr;
    if (hot != m_pHotGroup) {
        SetHotGroup(hot);
        if (hot != nullptr && mouse != nullptr) {
            // Windows sends WM_MOUSELEAVE only on request, and without it the highlight would
            // remain after the mouse has left the popup.
            mouse->TrackMouseLeave(m_hWnd);
        }
    }
    return CUTKPopupToolBar::OnMouseMoveMessage(wParam, lParam);
}

LRESULT CUTKRibbonTabPopupToolBar::OnMouseLeaveMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    SetHotGroup(nullptr);
    // Called directly because this handler takes the message without passing it to the base
    // class's handler.
    OnMouseLeave();
    return 0;
}
