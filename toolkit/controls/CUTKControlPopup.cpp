// Popup controls: opening and closing their popup bar from clicks, hover, keyboard and
// selection; the split button's two parts; the shadow joining the control to its open popup;
// and what popups add to copying, comparing and saved state.
#include "toolkit/controls/CUTKControlPopup.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Ties a control to the bar it opens. Clicks, hover, keyboard and selection mostly do not open
// that bar themselves: they ask the parent through its SetPopuped with this control's index, and
// the control's own SetPopuped does the showing and closing. The popped-up flag, the selected part
// and the enabled value, which can disable one half of a split button, steer these paths. A loaded
// popup has only a bar id until RestoreCommandBarList turns it into a bar.
IMPLEMENT_SERIAL(CUTKControlPopup, CUTKControlButton, kUtkControlSchema)

CUTKControlPopup::CUTKControlPopup()
{
    m_controlType = utkControlPopup;
}

CUTKControlPopup::~CUTKControlPopup()
{
    // Clearing the bar gives up the control's reference to it.
    SetCommandBar(nullptr);
}

CUTKControlPopup* CUTKControlPopup::CreateControlPopup(int type)
{
    auto* popup = new CUTKControlPopup();
    // Any type other than the two button kinds leaves the plain popup type set by the constructor.
    if (type == utkControlButtonPopup || type == utkControlSplitButtonPopup) {
        popup->m_controlType = type;
    }
    return popup;
}

IUTKControlSite* CUTKControlPopup::GetCommandBarSite() const
{
    return m_commandBar.Get();
}

// For a bar the caller goes on holding: the control takes a reference of its own. AttachCommandBar
// instead takes over the reference the caller has.
void CUTKControlPopup::SetCommandBar(IUTKControlSite* bar)
{
    if (bar == m_commandBar) {
        return;
    }
    m_commandBar = bar;
}

void CUTKControlPopup::AttachCommandBar(IUTKControlSite* bar)
{
    // The bar held already keeps the one reference the control has.
    if (bar != m_commandBar) {
        m_commandBar.Attach(bar);
    }
}

BOOL CUTKControlPopup::IsPopupOpen() const
{
    return m_popuped;
}

// Asks where the parent is placed, which is a separate question from IsPopupBar; several tests
// below use both.
BOOL CUTKControlPopup::ParentAtPopupPosition() const
{
    return m_parent != nullptr && m_parent->GetPosition() == utkBarPopup;
}

BOOL CUTKControlPopup::IsOverButtonPart(const CRect& buttonPart, CPoint point)
{
    return buttonPart.PtInRect(point);
}

BOOL CUTKControlPopup::IsReleaseOnButtonPart(const CRect& control, int arrowWidth, CPoint point)
{
    // Only the horizontal position counts. With a right edge of 200 and an arrow 16 wide, x = 183
    // gives 199 and is on the button part; x = 184 gives 200 and is on the arrow.
    return point.x + arrowWidth < control.right;
}

CRect CUTKControlPopup::GetButtonPartRect()
{
    CUTKPaintManager* paint = GetPaintManager();
    // Without a paint manager the whole control counts as the button part.
    return paint != nullptr ? paint->GetSplitButtonCommandRect(this) : m_rcControl;
}

BOOL CUTKControlPopup::Compare(CUTKControl* other)
{
    if (!CUTKControl::Compare(other)) {
        return FALSE;
    }
    auto* popup = dynamic_cast<CUTKControlPopup*>(other);
    if (popup == nullptr) {
        return FALSE;
    }
    // Contents are compared only when both popups have a bar with controls; a bar missing on
    // either side is not counted as a difference.
    if (m_commandBar != nullptr && popup->m_commandBar != nullptr) {
        CUTKControls* mine = m_commandBar->GetControls();
        CUTKControls* theirs = popup->m_commandBar->GetControls();
        if (mine != nullptr && theirs != nullptr && !mine->Compare(theirs)) {
            return FALSE;
        }
    }
    return TRUE;
}

void CUTKControlPopup::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControl::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    if (px->IsLoading()) {
        // Loading only notes the id, since finding the bar needs the bar list that
        // RestoreCommandBarList receives later.
        int id = 0;
        ExchangeIntPropDefault(px, L"CommandBarId", id, 0);
        m_loadedBarId = static_cast<UINT>(id);
    } else {
        // A popup whose loaded bar is not restored yet keeps its link: saving 0 would lose it.
        int id = m_commandBar != nullptr ? static_cast<int>(m_commandBar->GetBarID())
                                         : static_cast<int>(m_loadedBarId);
        ExchangeIntPropDefault(px, L"CommandBarId", id, 0);
    }
    // Both ends are included: schemas 5 and 17 exchange the style here, 4 and 18 leave it as it
    // is.
    if (px->m_nSchema >= 5 && px->m_nSchema <= 17) {
        ExchangeIntPropDefault(px, L"Style", m_style, 0);
    }
}

void CUTKControlPopup::OnKeyboardActivate()
{
    if (m_commandBar != nullptr && m_parent != nullptr) {
        m_parent->SetPopuped(m_index, TRUE);
        return;
    }
    CUTKControl::OnKeyboardActivate();
}

void CUTKControlPopup::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControl::Copy(source, recursive);
    auto* popup = dynamic_cast<CUTKControlPopup*>(source);
    if (popup == nullptr || popup == this) {
        return;
    }
    m_shadowWithPopup = popup->m_shadowWithPopup;
    // A recursive copy gets its own clone of the bar. Otherwise both popups share one bar, and a
    // change to its controls shows in both.
    if (recursive && popup->m_commandBar != nullptr) {
        // A clone comes with the one reference this control keeps.
        AttachCommandBar(UTKCloneBar(popup->m_commandBar, TRUE));
    } else {
        SetCommandBar(popup->m_commandBar);
    }
}

CUTKControl* CUTKControlPopup::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlPopup();
    clone->Copy(this, recursive);
    return clone;
}

void CUTKControlPopup::OnClick(BOOL keyboard, CPoint pt)
{
    if (!GetEnabled()) {
        return;
    }
    const BOOL customize = m_parent != nullptr && m_parent->IsCustomizeMode();
    if (customize) {
        if (IUTKControlBarsSite* bars = GetBarsSite()) {
            bars->SetDragControl(this);
        }
    }
    // A click on an open popup closes it by ending the parent's tracking. In a parent at popup
    // position the click goes on instead, so a submenu stays open.
    if (m_popuped && !ParentAtPopupPosition()) {
        if (m_parent != nullptr) {
            m_parent->SetTrackingMode(FALSE);
        }
        if (customize) {
            CustomizeStartDrag(pt);
        }
        return;
    }
    // Customise mode skips the split logic, so a click on either part can open the popup and start
    // a drag but never runs the command.
    if (IsSplitButton() && !customize) {
        if (keyboard) {
            // With only the arrow enabled, the keyboard opens the popup, as there is no command to
            // run.
            if (m_enabled == kSplitArrowOnly) {
                if (m_parent != nullptr) {
                    m_parent->SetPopuped(m_index, TRUE);
                }
            } else {
                OnExecute();
            }
            return;
        }
        const BOOL onButton = IsOverButtonPart(GetButtonPartRect(), pt);
        if (onButton) {
            // Inside a popup bar the press only stops the hover timer, and OnLButtonUp runs the
            // command on release. Elsewhere TrackPress follows the press on the button part.
            if (IsInPopupBar()) {
                if (m_parent != nullptr && m_parent->GetSiteHwnd() != nullptr) {
                    m_parent->GetSiteWnd()->KillTimer(IUTKControlSite::kHoverTimerId);
                }
            } else if (m_enabled != kSplitArrowOnly) {
                TrackPress(GetButtonPartRect());
            }
            return;
        }
        // Reached only for the arrow part, which does nothing when just the button is enabled.
        if (m_enabled == kSplitButtonOnly) {
            return;
        }
    }
    if (m_parent != nullptr) {
        // While customising, a bar that cannot be customised is not opened; the drag below still
        // starts.
        if (!customize || m_commandBar == nullptr || m_commandBar->IsCustomizable()) {
            m_parent->SetPopuped(m_index, keyboard);
        }
    }
    if (customize) {
        CustomizeStartDrag(pt);
    }
}

void CUTKControlPopup::OnLButtonUp(CPoint point)
{
    // Without a bar the control acts as an ordinary button.
    if (m_commandBar == nullptr) {
        CUTKControlButton::OnLButtonUp(point);
        return;
    }
    // Only split buttons inside popup bars execute on release; the other cases were dealt with at
    // the press in OnClick.
    if (!IsSplitButton() || !GetEnabled() || !IsInPopupBar()) {
        return;
    }
    CUTKPaintManager* paint = GetPaintManager();
    const int arrowWidth = paint != nullptr ? paint->m_nSplitButtonPopupWidth : 0;
    if (IsReleaseOnButtonPart(m_rcControl, arrowWidth, point) && m_enabled != kSplitArrowOnly) {
        OnExecute();
    }
}

BOOL CUTKControlPopup::OnLButtonDblClk(CPoint point)
{
    // Split buttons, and popups without a bar, treat a double click as another click.
    if ((m_controlType != utkControlPopup && m_controlType != utkControlButtonPopup) ||
        m_commandBar == nullptr) {
        OnClick(FALSE, point);
        return FALSE;
    }
    // The first click may have closed the popup, so the press is relayed to the parent to open it.
    // The flag is tested again afterwards because opening can fail.
    if (!m_popuped && m_parent != nullptr) {
        m_parent->RelayLButtonDown(0, point);
    }
    if (!m_popuped) {
        return FALSE;
    }
    // A double click runs the popup's default item if it has one; expanding hidden commands is the
    // second choice.
    const int defaultItem = m_commandBar->GetDefaultItem();
    if (CUTKControl* item = m_commandBar->GetControl(defaultItem)) {
        item->OnExecute();
        return TRUE;
    }
    // Only popup bars hide commands until expanded.
    if (m_commandBar->HasHiddenCommands() && !m_commandBar->IsExpanded()) {
        m_commandBar->ExpandBar();
        return TRUE;
    }
    return FALSE;
}

void CUTKControlPopup::OnMouseMove(CPoint point)
{
    if (!IsSplitButton() || !GetEnabled() || m_selected == utkSelectedNone ||
        m_commandBar == nullptr) {
        return;
    }
    // The selected value also records which half is hot, and the parent is redrawn only when the
    // pointer crosses from one half to the other.
    const int state =
        IsOverButtonPart(GetButtonPartRect(), point) ? utkSelectedSplitButton : utkSelectedSplitArrow;
    if (state != m_selected) {
        m_selected = state;
        RedrawParent(FALSE);
    }
}

void CUTKControlPopup::OnMouseHover()
{
    // Hover opens the popup when the parent is in tracking mode 2 or is itself a popup bar at
    // popup position. Otherwise the button's own hover handling applies.
    if (m_commandBar != nullptr && GetEnabled() && m_parent != nullptr &&
        (m_parent->GetTrackingMode() == 2 ||
         (m_parent->IsPopupBar() && ParentAtPopupPosition()))) {
        m_parent->SetPopuped(m_index, FALSE);
        return;
    }
    CUTKControlButton::OnMouseHover();
}

BOOL CUTKControlPopup::SetSelected(int selected)
{
    // When the base refuses the selection, no popup is opened or closed.
    if (!CUTKControl::SetSelected(selected)) {
        return FALSE;
    }
    if (m_commandBar == nullptr || m_parent == nullptr) {
        return TRUE;
    }
    // Plain popups, and any kind inside a popup bar, open and close as the selection moves. Button
    // and split popups on other bars open only when the selection came from the keyboard, so
    // passing over them with the mouse does not drop them down.
    if (m_controlType == utkControlPopup || m_parent->IsPopupBar()) {
        if (GetEnabled() && selected != utkSelectedNone && m_parent->GetTrackingMode() == 2 &&
            !ParentAtPopupPosition()) {
            m_parent->SetPopuped(m_index, FALSE);
        } else if (selected == utkSelectedNone && m_popuped && !ParentAtPopupPosition()) {
            m_parent->SetPopuped(-1);
        }
    } else if (GetEnabled() &&
               (selected == utkSelectedKeyboard || selected == utkSelectedKeyboardAlt) &&
               m_parent->GetTrackingMode() == 2) {
        m_parent->SetPopuped(m_index, TRUE);
    }
    return TRUE;
}

BOOL CUTKControlPopup::SetPopuped(BOOL popuped)
{
    // Refused without a bar, without a parent window, or when the split button's arrow is
    // disabled; the flag then keeps its value.
    if (m_commandBar == nullptr || (IsSplitButton() && m_enabled == kSplitButtonOnly) ||
        m_parent == nullptr || m_parent->GetSiteHwnd() == nullptr) {
        return FALSE;
    }
    // Set before the redraws below, since painting reads it through IsPopupOpen.
    m_popuped = popuped;
    if (!popuped) {
        m_commandBar->SetTrackingMode(FALSE);
        RedrawParent(TRUE);
        return TRUE;
    }
    // Show the pressed look before the popup appears.
    RedrawParent(FALSE);
    if (CWnd* site = GetSite()) {
        if (site->GetSafeHwnd() != nullptr) {
            ::UpdateWindow(site->GetSafeHwnd());
        }
    }
    ::UpdateWindow(m_parent->GetSiteHwnd());
    // A bar that is already tracking is on screen, so it is not popped up a second time.
    if (m_commandBar->GetTrackingMode() != 0) {
        return TRUE;
    }
    const BOOL selectFirst =
        m_selected == utkSelectedKeyboard || m_selected == utkSelectedKeyboardAlt;
    // If the bar does not appear, the flag goes back to FALSE so that it does not claim an open
    // popup.
    if (!m_commandBar->Popup(this, selectFirst)) {
        m_popuped = FALSE;
        return FALSE;
    }
    // Comes after Popup because the shadow needs the window of the open bar.
    UpdateShadow();
    return TRUE;
}

void CUTKControlPopup::OnCustomizeDragOver(CUTKControl* dragged, CPoint point, DWORD& effect)
{
    (void)point;
    (void)effect;
    if (m_commandBar == nullptr || m_parent == nullptr || !m_commandBar->IsCustomizable()) {
        return;
    }
    // A popup dragged over a popup inside its own chain must not open it.
    if (auto* draggedPopup = dynamic_cast<CUTKControlPopup*>(dragged)) {
        // Walks from the parent up through the bars that opened it. Finding the dragged popup's
        // own bar there means the pointer is inside that popup's submenus, so the parent's open
        // popup and selection are dropped.
        for (IUTKControlSite* bar = m_parent; bar != nullptr; bar = bar->GetParentCommandBar()) {
            if (bar == draggedPopup->m_commandBar) {
                m_parent->SetPopuped(-1);
                m_parent->SetSelected(-1, utkSelectMouse);
                return;
            }
        }
    }
    m_parent->SetPopuped(m_index, FALSE);
}

BOOL CUTKControlPopup::IsCustomizeDragOverAvail(IUTKControlSite* bar, CPoint, DWORD&)
{
    // Refuses a target bar that is this popup's bar or was opened from it, however deep: dropping
    // there would put the popup inside itself.
    for (IUTKControlSite* current = bar; current != nullptr;
         current = current->GetParentCommandBar()) {
        if (m_commandBar != nullptr && current == m_commandBar.Get()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CUTKControlPopup::RestoreCommandBarList(CUTKCommandBarList* list)
{
    // A loaded "CommandBarId" takes the list's bar of that id (none: the popup stays without
    // a bar). The id is cleared before that bar restores in turn, so each link is followed once.
    if (m_loadedBarId == 0 || list == nullptr) {
        return;
    }
    IUTKControlSite* bar = UTKFindListedBar(list, m_loadedBarId);
    m_loadedBarId = 0;
    if (bar != nullptr) {
        SetCommandBar(bar);
        UTKRestoreBarList(bar, list);
    }
}

void CUTKControlPopup::AdjustExcludeRect(CRect& rc, BOOL vertical)
{
    // The rectangle is changed in place by the paint manager and stays as given when there is
    // none.
    if (CUTKPaintManager* paint = GetPaintManager()) {
        paint->AdjustExcludeRect(rc, this, vertical);
    }
}

void CUTKControlPopup::UpdateShadow()
{
    // A range test on the type numbers, so it relies on the popup types lying between the plain
    // popup and the split button.
    if (m_controlType < utkControlPopup || m_controlType > utkControlSplitButtonPopup ||
        m_commandBar == nullptr || m_parent == nullptr || !m_shadowWithPopup) {
        return;
    }
    // No shadow is joined for a submenu, for a floating popup bar or while customising.
    if (ParentAtPopupPosition() ||
        (m_parent->GetPosition() == utkBarFloating && m_parent->IsPopupBar()) ||
        m_parent->IsCustomizeMode()) {
        return;
    }
    // Only popup bars cast the shadow.
    if (!m_commandBar->IsShowShadow()) {
        return;
    }
    CUTKPaintManager* paint = GetPaintManager();
    CUTKShadowManager* shadows = paint != nullptr ? paint->GetShadowManager() : nullptr;
    if (shadows == nullptr || m_parent->GetSiteHwnd() == nullptr ||
        m_commandBar->GetSiteHwnd() == nullptr) {
        return;
    }
    // The control's rectangle is in the parent's client coordinates and the shadow needs screen
    // ones. With the parent's client origin at (100, 200), a rectangle from (10, 5) to (60, 25)
    // becomes (110, 205) to (160, 225).
    CRect rc = m_rcControl;
    ::MapWindowPoints(m_parent->GetSiteHwnd(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
    shadows->SetShadowForControl(rc.left, rc.top, rc.right, rc.bottom, m_commandBar->GetSiteWnd());
}

void CUTKControlPopup::ExpandPopupBar()
{
    // Only an open plain popup expands; button and split popups ignore the request.
    if (m_controlType != utkControlPopup || !m_popuped) {
        return;
    }
    // Other bars expand nothing.
    if (m_commandBar != nullptr) {
        m_commandBar->ExpandBar();
    }
}
