// The scroll buttons of a groups row, their press-and-hold loop, and the hot group. The loop
// holds a reference on the button and on its bar while it dispatches messages, so that
// whatever a dispatched message destroys, neither is freed under it.
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/GroupsScrollHold.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

// Scrolls a row of ribbon groups sideways and tracks the highlighted group for the bar that
// carries this part. A press on a scroll button enters a hold loop, which calls back through a
// sink into the bar's own ScrollGroups. CreateScrollButtons has to run first: it sets the owner
// that SetHotGroup redraws and the two buttons that ShowScrollButtons and EnsureRectVisible work
// with.
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonScrollableBar, CControlGroupsScroll, CUTKControlButton)

namespace {

// The held button as the hold loop sees it.
class ScrollButtonSink final : public IGroupsScrollSink {
public:
    // Keeps plain pointers, so the caller must hold references on the button and the bar for as
    // long as the sink is in use. The window handle is the one the bar had when the press began.
    ScrollButtonSink(CUTKControl* button, CUTKCommandBar* bar, HWND window, BOOL scrollLeft)
        : m_button(button), m_bar(bar), m_window(window), m_scrollLeft(scrollLeft)
    {
    }

    void ScrollStep() override
    {
        // Checked before each step, because a message dispatched since the last one may have
        // closed the bar or taken the button out of it.
        if (!IsInBar()) {
            return;
        }
        if (CUTKRibbonScrollableBar* scrollable = CUTKRibbonScrollableBar::GetScrollableBar(m_bar)) {
            scrollable->ScrollGroups(m_scrollLeft);
        }
    }

    bool IsButtonShown() override { return IsInBar() && m_button->IsVisible(); }

private:
    bool IsInBar() const
    {
        // Comparing the bar's current handle with the one from the press also catches a bar whose
        // window was destroyed and created anew during the hold.
        return ::IsWindow(m_window) && m_bar->GetSafeHwnd() == m_window &&
               m_button->GetParentSite() == m_bar;
    }

    CUTKControl* m_button;
    CUTKCommandBar* m_bar;
    HWND m_window;
    BOOL m_scrollLeft;
};

}  // namespace

// ---- the scroll button ----

CUTKRibbonScrollableBar::CControlGroupsScroll::CControlGroupsScroll(BOOL bScrollLeft)
    : m_bScrollLeft(bScrollLeft)
{
    m_flags = utkFlagSkipFocus | utkFlagNoMovable;
}

void CUTKRibbonScrollableBar::CControlGroupsScroll::Draw(CDC* pDC)
{
    RibbonPopupPainter::DrawGroupsScrollButton(pDC, this, m_bScrollLeft);
}

void CUTKRibbonScrollableBar::CControlGroupsScroll::OnClick(BOOL /*keyboard*/, CPoint /*pt*/)
{
    // A keyboard click, or one without the button held, scrolls nothing.
    if (::GetKeyState(VK_LBUTTON) >= 0) {
        return;
    }
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite());
    const HWND window = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
    if (window == nullptr) {
        return;
    }
    // The code after the loop still writes m_pressed and asks the bar for its handle, so both
    // objects have to outlive the loop.
    const CUTKRef<CUTKControl> holdButton = UTKHoldRef<CUTKControl>(this);
    const CUTKRef<CUTKCommandBar> holdBar = UTKHoldRef(bar);

    m_pressed = utkPressedMouse;
    ScrollButtonSink sink(this, bar, window, m_bScrollLeft);
    // Returns when the hold is over. With a double-click time of 500 ms the repeats begin after
    // 400 ms and then come every 50 ms.
    GroupsScrollHold::Run(window, ::GetDoubleClickTime(), sink);
    m_pressed = utkPressedNone;

    const BOOL inBar = ::IsWindow(window) && bar->GetSafeHwnd() == window &&
                       GetParentSite() == bar;
    // A scroll step can make the layout hide this button; clearing the selection keeps it from
    // coming back highlighted.
    if (!IsVisible()) {
        CUTKControl::SetSelected(utkSelectedNone);
    }
    if (inBar) {
        bar->Redraw(&m_rcControl, FALSE);
    }
}

void CUTKRibbonScrollableBar::CControlGroupsScroll::OnLButtonDown(CPoint /*point*/)
{
    // Also in customise mode: the buttons are not customisable controls.
    OnClick(FALSE, CPoint(0, 0));
}

// ---- the scrollable part ----

void CUTKRibbonScrollableBar::ScrollGroups(BOOL /*bScrollLeft*/) {}

CRect CUTKRibbonScrollableBar::GetGroupsRect() const { return CRect(0, 0, 0, 0); }

CUTKRibbonGroup* CUTKRibbonScrollableBar::HitTestGroup(CPoint /*point*/) const { return nullptr; }

// The bar and the scrollable part are separate bases of one object, so this is a cast across the
// hierarchy, which only dynamic_cast can do.
CUTKRibbonScrollableBar* CUTKRibbonScrollableBar::GetScrollableBar(CUTKCommandBar* pBar)
{
    // The ribbon and its tab and group popups are the bars with a scrollable part.
    return pBar != nullptr ? dynamic_cast<CUTKRibbonScrollableBar*>(pBar) : nullptr;
}

void CUTKRibbonScrollableBar::CreateScrollButtons(CUTKCommandBar* pOwner)
{
    m_nGroupsScrollOffset = 0;
    m_pScrollOwner = pOwner;
    CUTKControls* controls = pOwner != nullptr ? pOwner->GetControls() : nullptr;
    if (controls == nullptr) {
        return;
    }
    // The bar's controls take over the new buttons' references.
    m_pControlScrollRight = new CControlGroupsScroll(FALSE);
    controls->Append(m_pControlScrollRight);
    m_pControlScrollLeft = new CControlGroupsScroll(TRUE);
    controls->Append(m_pControlScrollLeft);
}

void CUTKRibbonScrollableBar::ShowScrollButtons(BOOL bLeftVisible, BOOL bRightVisible)
{
    if (m_pControlScrollLeft == nullptr || m_pControlScrollRight == nullptr) {
        return;
    }
    const CRect g = GetGroupsRect();
    if (bLeftVisible) {
        // Clears just this one bit, so a button hidden for another reason as well stays hidden.
        m_pControlScrollLeft->SetHideFlags(m_pControlScrollLeft->GetHideFlags() & ~utkHideDynamic);
        m_pControlScrollLeft->SetRect(
            CRect(g.left - 1, g.top, g.left + kScrollButtonWidth, g.bottom));
    } else {
        m_pControlScrollLeft->SetHideFlags(m_pControlScrollLeft->GetHideFlags() | utkHideDynamic);
    }
    if (bRightVisible) {
        m_pControlScrollRight->SetHideFlags(m_pControlScrollRight->GetHideFlags() &
                                            ~utkHideDynamic);
        // The outer edge lies one pixel outside the groups rectangle: for groups from 0 to 600 the
        // right button spans 588 to 601, the left one -1 to 12.
        m_pControlScrollRight->SetRect(
            CRect(g.right - kScrollButtonWidth, g.top, g.right + 1, g.bottom));
    } else {
        m_pControlScrollRight->SetHideFlags(m_pControlScrollRight->GetHideFlags() |
                                            utkHideDynamic);
    }
}

void CUTKRibbonScrollableBar::EnsureRectVisible(CUTKRibbonGroups* pGroups, CRect rc)
{
    if (pGroups == nullptr) {
        return;
    }
    int offset = pGroups->GetScrollOffset();
    const CRect g = GetGroupsRect();
    const BOOL leftShown = m_pControlScrollLeft != nullptr && m_pControlScrollLeft->IsVisible();
    const BOOL rightShown = m_pControlScrollRight != nullptr && m_pControlScrollRight->IsVisible();
    // The left edge has priority when both sides stick out. With groups from 0 to 600 and an
    // offset of 80, rc.left = 5 gives 73, which puts the edge at 12; rc.right = 650 gives 142,
    // which puts it at 588, just short of the right button.
    if (rc.left < kScrollButtonWidth && leftShown) {
        offset += rc.left - kScrollButtonWidth;
    } else if (rc.right > g.right && rightShown) {
        offset += rc.right - (g.right - g.left) + kScrollButtonWidth;
    }
    if (offset < 0) {
        offset = 0;
    }
    if (offset == m_nGroupsScrollOffset) {
        return;
    }
    m_nGroupsScrollOffset = offset;
    // The layout goes through the tab's parent, which is the popup when the groups belong to a
    // popup's copy of the tab.
    CUTKRibbonTab* tab = pGroups->GetTab();
    if (CUTKCommandBar* shownOn = tab != nullptr ? tab->GetParent() : nullptr) {
        shownOn->OnRecalcLayout();
    }
}

void CUTKRibbonScrollableBar::SetHotGroup(CUTKRibbonGroup* pGroup)
{
    if (pGroup == m_pHotGroup) {
        return;
    }
    // Reads the old group's rectangle, so that group must still exist when the hot group changes.
    if (m_pHotGroup != nullptr && m_pScrollOwner != nullptr) {
        const CRect rc = m_pHotGroup->GetRect();
        m_pScrollOwner->Redraw(&rc, TRUE);
    }
    m_pHotGroup = pGroup;
    if (m_pHotGroup != nullptr && m_pScrollOwner != nullptr) {
        const CRect rc = m_pHotGroup->GetRect();
        m_pScrollOwner->Redraw(&rc, TRUE);
    }
}
