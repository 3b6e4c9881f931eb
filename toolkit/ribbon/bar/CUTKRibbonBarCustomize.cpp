// The ribbon bar's quick-access customisation: which controls may stand in the quick access
// toolbar, the customise menu built from the ribbon's menu resources for a control, the
// execution of its commands (0x2862 from the ribbon's own popups) and the overflow popup.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlToolbars.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"

namespace {

// Ids of the toolkit's own range: a menu item with one of these that the ribbon does not run
// falls back to WM_COMMAND to its owner (which is how 9608 to 9610 reach the bar).
constexpr int kOwnCommandFirst = 9000;
// Both ends belong to the range: OnExecuteMessage returns 0 for 9000 and for 10000 alike, unless
// its switch has already run the command.
constexpr int kOwnCommandLast = 10000;

// What the customise menu offers for its control.
struct CustomizeContext {
    BOOL inQuickAccess = FALSE;
    // Greys the add item, where cannotAdd hides it.
    BOOL allowed = FALSE;
    // Hides both the add and the remove item.
    BOOL cannotAdd = FALSE;
    BOOL customizable = FALSE;
    BOOL quickAccessShown = FALSE;
    BOOL below = FALSE;
    BOOL allowMinimize = FALSE;
    BOOL minimized = FALSE;
    BOOL hasTabs = FALSE;
    // Decides whether the list of commands and its heading appear.
    BOOL hasOriginals = FALSE;
    // Lets the "more" item stay, under another caption, when the quick access toolbar itself
    // cannot be customised.
    BOOL barsCustomizable = FALSE;
};

// The menu resources may use alias ids for three of the commands. They are mapped to the ids
// handled here, and other ids pass unchanged.
int MapAlias(int id)
{
    switch (id) {
    case kRibbonIdMoreAlias:
        return kRibbonIdQuickAccessMore;
    case kRibbonIdBelowAlias:
        return kRibbonIdQuickAccessBelow;
    case kRibbonIdAboveAlias:
        return kRibbonIdQuickAccessAbove;
    default:
        return id;
    }
}

}  // namespace

// The duplicate test comes first and applies to every kind of control. A group button is then
// judged by its id alone and its flags are not read; other controls are refused by the
// no-quick-access flag.
BOOL CUTKRibbonBar::IsAllowQuickAccessControl(CUTKControl* pControl) const
{
    if (pControl == nullptr) {
        return FALSE;
    }
    if (!m_bAllowDuplicateQuickAccess && m_pQuickAccessControls->FindDuplicate(pControl)) {
        return FALSE;
    }
    if (IsGroupButton(pControl)) {
        return pControl->GetID() > 0;
    }
    return (pControl->GetFlags() & kRibbonFlagNoQuickAccess) == 0;
}

// Loads the menu resource, then shows, hides, greys or checks its items according to the state of
// the bar and of pControl. Returns null when a menu cannot be loaded. The caller receives the
// reference to the returned popup, and the site has already been sent the popup by then, so it can
// change the items before they are shown.
CUTKPopupBar* CUTKRibbonBar::CreateQuickAccessCustomizeMenu(CUTKControl* pControl)
{
    CUTKCommandBars* bars = GetCommandBars();
    CWnd* site = GetSite();
    const auto notifySite = [&](CUTKPopupBar* popup) {
        if (site != nullptr && site->GetSafeHwnd() != nullptr) {
            site->SendMessage(CUTKCommandBars::kMsgToolbarsContextMenu,
                              reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(popup));
        }
    };
    // With the toolbar hidden there is nothing to add to, so the general toolbars popup is given
    // instead. It is not recorded in m_pCustomizeMenu.
    if (!m_bQuickAccessVisible) {
        if (bars == nullptr) {
            return nullptr;
        }
        CUTKPopupBar* popup = bars->CreateToolbarsPopup();
        if (popup != nullptr) {
            notifySite(popup);
        }
        return popup;
    }
    // A gallery drawn inline in a popup stands for the control that opened that popup.
    if (pControl != nullptr && pControl->GetType() == utkControlGallery &&
        pControl->GetCommandBarSite() == nullptr) {
        IUTKControlSite* parent = pControl->GetParentSite();
        if (parent != nullptr && parent->IsPopupBar() && parent->GetControlPopup() != nullptr) {
            pControl = parent->GetControlPopup();
        }
    }
    const BOOL forDropDown = pControl != nullptr && pControl->GetID() == kRibbonIdQuickAccessCustomize;
    CMenu menu;
    if (!GetResourceManager()->LoadMenu(&menu, forDropDown ? kRibbonMenuQuickAccess
                                                             : kRibbonMenuControl)) {
        return nullptr;
    }
    // The items are those of the first sub-menu; a resource without one gives no menu.
    HMENU items = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    if (items == nullptr) {
        return nullptr;
    }
    // The adopted reference releases the popup on the early return below; Detach at the end hands
    // it to the caller.
    auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(bars));
    popup->SetOwnerWindow(this);
    if (!popup->LoadMenu(items, TRUE)) {
        return nullptr;
    }
    CUTKControls* controls = popup->GetControls();
    auto* toolbars = new CUTKControlToolbars;
    // The list of toolbars opens the drop-down menu, but follows the first two items in a
    // control's menu.
    controls->InsertAt(toolbars, forDropDown ? 0 : 2);  // the collection takes the reference
    toolbars->SetBeginGroup(TRUE);

    CustomizeContext context;
    context.inQuickAccess = IsQuickAccessControl(pControl);
    context.allowed = IsAllowQuickAccessControl(pControl);
    // The flag alone does not decide: a group button with a positive id is allowed in spite of it,
    // so cannotAdd stays FALSE for it unless it is temporary. A control without the flag that is
    // refused only as a duplicate also keeps FALSE.
    context.cannotAdd = pControl == nullptr ||
                        ((pControl->GetFlags() & kRibbonFlagNoQuickAccess) != 0 &&
                         !context.allowed) ||
                        pControl->IsTemporary();
    context.customizable = m_bQuickAccessCustomizable;
    context.quickAccessShown = m_bQuickAccessVisible;
    context.below = m_bShowQuickAccessBelow;
    context.allowMinimize = m_bAllowMinimize;
    context.minimized = m_bMinimized;
    context.hasTabs = GetTabCount() > 0;
    CUTKControls* originals = m_pQuickAccessControls->GetOriginalControls();
    context.hasOriginals = originals != nullptr && originals->GetCount() > 0;
    context.barsCustomizable = bars != nullptr && bars->IsCustomizeAvail();

    // The count is read again on each pass because the command list below inserts controls during
    // the loop.
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* item = controls->GetAt(i);
        const int id = MapAlias(item->GetID());
        if (id != item->GetID()) {
            // The item itself takes the mapped id, so the command it sends later matches the cases
            // in OnExecuteMessage.
            item->SetID(id);
        }
        BOOL handled = TRUE;
        switch (id) {
        case kRibbonIdQuickAccessRemove:
            item->SetVisible(context.inQuickAccess && !context.cannotAdd && context.customizable);
            break;
        case kRibbonIdQuickAccessAdd:
            item->SetVisible(!context.inQuickAccess && !context.cannotAdd &&
                             context.customizable);
            item->SetEnabled(context.allowed);
            break;
        case kRibbonIdQuickAccessMore:
            // When the toolbar cannot be customised, the item is kept only if the command bars can
            // be, and then takes the caption for that.
            if (!context.customizable) {
                if (context.barsCustomizable) {
                    item->SetCaption(GetResourceManager()->LoadString(kRibbonStringCustomize));
                } else {
                    item->SetVisible(FALSE);
                }
            }
            break;
        case kRibbonIdQuickAccessBelow:
            item->SetVisible(context.quickAccessShown && !context.below);
            break;
        case kRibbonIdQuickAccessAbove:
            item->SetVisible(context.quickAccessShown && context.below);
            break;
        case kRibbonIdMinimize:
            item->SetVisible(context.allowMinimize);
            item->SetChecked(context.minimized);
            item->SetEnabled(context.hasTabs);
            break;
        case kRibbonIdCommandList:
            // The item from the resource only marks where the list goes. It stays hidden, and one
            // entry for each original control is inserted before it.
            item->SetVisible(FALSE);
            if (context.customizable && context.hasOriginals) {
                for (int k = 0; k < originals->GetCount(); ++k) {
                    CUTKControl* original = originals->GetAt(k);
                    auto* entry = new CControlQuickAccessCommand(
                        m_pQuickAccessControls, original,
                        m_pQuickAccessControls->FindDuplicate(original));
                    entry->SetID(original->GetID());
                    entry->SetCaption(original->GetCaption());
                    controls->InsertAt(entry, i + k);
                    // The check mark shows that the original already has a copy in the toolbar.
                    entry->SetChecked(entry->GetQuickAccessCopy() != nullptr);
                }
                // The place holder moved past the entries.
                i += originals->GetCount();
            }
            break;
        case kRibbonIdCommandListHeading: {
            CUTKControl* label = controls->SetControlType(item, utkControlLabel);
            if (label == nullptr) {
                handled = FALSE;
                break;
            }
            // From here on the label is used in place of the old item, so the flag set after the
            // switch goes to the control that is now in the menu.
            item = label;
            // This replaces all flags the label had; the menu-item flag is added to it after the
            // switch.
            item->SetFlags(kRibbonFlagSkipFocus);
            item->SetDefaultItem(TRUE);
            item->SetVisible(context.customizable && context.hasOriginals);
            break;
        }
        default:
            handled = FALSE;
            break;
        }
        if (handled) {
            item->SetFlags(item->GetFlags() | kRibbonFlagMenuItem);
        }
    }
    // The popup and its target are kept because the command arrives later, in OnExecuteMessage,
    // which needs both to know what to add or remove.
    m_pCustomizeMenu = popup.Get();
    m_pCustomizeTarget = pControl;
    notifySite(popup.Get());
    return popup.Detach();
}

// Looks through the direct controls of the customise menu and the overflow popup only, not through
// menus nested in them.
BOOL CUTKRibbonBar::IsOwnPopupControl(CUTKControl* pControl) const
{
    // Compared by address only: nothing of the control is read before it is found.
    for (CUTKPopupBar* popup : {m_pCustomizeMenu.Get(), m_pMorePopup.Get()}) {
        if (popup == nullptr || popup->GetControls() == nullptr) {
            continue;
        }
        CUTKControls* controls = popup->GetControls();
        for (int i = 0; i < controls->GetCount(); ++i) {
            if (controls->GetAt(i) == pControl) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Runs the commands of the bar's two popups. A result of 1 means the command is done, and 0 leaves
// it to the sender. Controls from elsewhere get 0 before anything in them is read.
LRESULT CUTKRibbonBar::OnExecuteMessage(WPARAM wParam, LPARAM lParam)
{
    const auto* record = reinterpret_cast<const NMUTKCONTROL*>(lParam);
    if (record == nullptr || !IsOwnPopupControl(record->pControl)) {
        return 0;
    }
    CUTKControl* item = record->pControl;
    const int id = static_cast<int>(wParam);
    CUTKCommandBars* bars = GetCommandBars();
    const BOOL fromCustomizeMenu =
        m_pCustomizeMenu != nullptr &&
        item->GetParentSite() == m_pCustomizeMenu.Get();
    // Only the customise menu has a target. The same command from the overflow popup finds null,
    // so add and remove then change nothing but still count as done.
    CUTKControl* target = fromCustomizeMenu ? m_pCustomizeTarget.Get() : nullptr;
    switch (id) {
    case kRibbonIdQuickAccessAdd:
        if (bars != nullptr) {
            bars->ClosePopups();
        }
        if (target != nullptr) {
            AddToQuickAccess(target);
        }
        return 1;
    case kRibbonIdQuickAccessRemove:
        if (target != nullptr) {
            m_pQuickAccessControls->Remove(target);
            RelayoutBar();
        }
        return 1;
    case kRibbonIdQuickAccessMore: {
        if (bars != nullptr) {
            bars->ClosePopups();
        }
        CWnd* owner = GetOwnerSite();
        // The owner is offered the ribbon's own message first; a result of 0 means it was not
        // handled, and the plain WM_COMMAND follows.
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr &&
            owner->SendMessage(kRibbonMsgExecute, wParam, lParam) == 0) {
            owner->SendMessage(WM_COMMAND, wParam, 0);
        }
        return 1;
    }
    case kRibbonIdMinimize:
        SetMinimized(!m_bMinimized);
        return 1;
    default:
        break;
    }
    // Checked after the switch, so the commands handled above are run even if their ids lie in
    // this range.
    if (id >= kOwnCommandFirst && id <= kOwnCommandLast) {
        return 0;
    }
    // The tracking mode of the root is reset before the command is sent, because the send below
    // returns only once the command has run.
    if (IUTKControlSite* root = item->GetRootSite()) {
        root->SetTrackingMode(0, TRUE, FALSE);
    }
    CWnd* site = bars != nullptr ? bars->GetSite() : GetSite();
    if (site != nullptr && site->GetSafeHwnd() != nullptr &&
        site->SendMessage(kRibbonMsgExecute, wParam, lParam) == 0) {
        site->SendMessage(WM_COMMAND, wParam, 0);
    }
    return 1;
}

// Adds a clone of the control and lays the bar out again. It does not ask
// IsAllowQuickAccessControl, so that check is left to the caller. Returns null when pControl is
// null or no clone could be made.
CUTKControl* CUTKRibbonBar::AddToQuickAccess(CUTKControl* pControl)
{
    if (pControl == nullptr) {
        return nullptr;
    }
    LockRedraw();
    CUTKControl* copy = m_pQuickAccessControls->AddClone(pControl, -1, TRUE);
    if (copy != nullptr) {
        copy->SetBeginGroup(FALSE);
        // The copy starts without reasons to be hidden and without the flag that bars controls
        // from the toolbar, whatever its source had.
        copy->SetHideFlags(0);
        copy->SetFlags(copy->GetFlags() & ~kRibbonFlagNoQuickAccess);
        const int type = copy->GetType();
        // The range test relies on the order of the control types: it takes in each type numbered
        // from popup to split button popup. These controls, galleries and those with a command bar
        // show only their icon.
        const BOOL popupLike = type == utkControlGallery ||
                               copy->GetCommandBarSite() != nullptr ||
                               (type >= utkControlPopup && type <= utkControlSplitButtonPopup);
        copy->SetStyle(popupLike ? utkButtonIcon : utkButtonAutomatic);
    }
    UnlockRedraw();
    RelayoutBar();
    return copy;
}

// Collects copies of the toolbar controls marked as having no room, so the marks must be up to
// date when this is called. The controls themselves stay in the toolbar.
CUTKPopupBar* CUTKRibbonBar::CreateMoreQuickAccessPopup()
{
    CUTKPopupBar* popup = CreateMorePopupBar();
    if (popup == nullptr) {
        return nullptr;
    }
    CUTKControls* controls = popup->GetControls();
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CUTKControl* control = m_pQuickAccessControls->GetAt(i);
        if ((control->GetHideFlags() & kRibbonHideNoRoom) == 0) {
            continue;
        }
        if (CUTKControl* copy = controls->AddClone(control, -1, TRUE)) {
            // Only the no-room mark is cleared on the copy; a control hidden for another reason as
            // well stays hidden here.
            copy->SetHideFlags(copy->GetHideFlags() & ~kRibbonHideNoRoom);
        }
    }
    if (m_pQuickAccessCustomizeButton != nullptr) {
        controls->AddClone(m_pQuickAccessCustomizeButton, -1, TRUE);
    }
    popup->SetFixedWidth(300);
    // Recording the popup lets IsOwnPopupControl recognise its controls when their commands
    // arrive.
    m_pMorePopup = popup;
    return popup;
}
