// CUTKRibbonBar: construction and destruction, the minimised state, the quick access toolbar's
// place, the groups shown for the selected tab, the ribbon's parts in its collection, copies,
// reset and the bar's own messages.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/CUTKRibbonControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <commctrl.h>

#include <utility>

// Runs the ribbon bar's life from construction to teardown and keeps one control collection in
// step with the selected tab. The constructor puts the ribbon's own buttons and tab strip into
// that collection; raw member pointers then refer to them, and OnBarControlRemoved clears the
// system button's when it leaves. Changes of state pass through UpdateGroupsVisibility, which sets
// a hide flag per control, and RelayoutBar, which recomputes the frame. Copy works through the
// other bar's ribbon site and falls back to the menu bar when there is none. Window messages go to
// the input handler first, then to the cases here, then to the menu bar.
IMPLEMENT_SERIAL(CUTKRibbonBar, CUTKMenuBar, kUtkControlSchema)

namespace {

// The ribbon docks at the top only and stretches across its frame.
constexpr DWORD kRibbonDockFlags = 0x440;

}  // namespace

CUTKRibbonBar::CUTKRibbonBar()
{
    // kAdoptRef takes over the reference that new created, so no extra one is left behind.
    m_pQuickAccessControls = CUTKRef<CUTKRibbonQuickAccessControls>(
        new CUTKRibbonQuickAccessControls, kAdoptRef);
    m_pQuickAccessControls->SetParent(this);
    // The ribbon's own collection has to be in place before CreateOwnControls runs, since that
    // appends to whatever GetControls returns.
    SetControls(UTKAdoptRef<CUTKControls>(new CUTKRibbonControls(this)));
    m_bCaptionWithoutHook = TRUE;
    m_nGroupsScrollOffset = 0;
    m_pHotGroup = nullptr;
    m_bSelectedTabPressed = FALSE;
    CreateScrollButtons(this);
    CreateOwnControls();
    m_dwFlags = kRibbonDockFlags;
    m_bCustomizable = FALSE;
    SetCachedPaint(TRUE);
    EnableAnimation(TRUE);
}

CUTKRibbonBar::~CUTKRibbonBar()
{
    ReleaseOwnedParts();
}

// Tabs go before the context headers: FreeContextHeaders deletes the headers without making the
// tabs forget them, so a tab still alive would keep a dangling pointer.
void CUTKRibbonBar::ReleaseOwnedParts()
{
    m_pCustomizeMenu = nullptr;
    m_pCustomizeTarget = nullptr;
    RemoveAllTabs();
    if (m_pQuickAccessControls != nullptr) {
        m_pQuickAccessControls->RemoveAll();
    }
    SetFrameHook(nullptr);
    FreeContextHeaders();
}

void CUTKRibbonBar::FreeContextHeaders()
{
    for (CUTKRibbonTabContextHeader* header : m_contextHeaders) {
        delete header;
    }
    m_contextHeaders.clear();
}

// The members set here are plain pointers. They stay valid because the collection holds the
// references and ribbon parts are kept when everything else is removed.
void CUTKRibbonBar::CreateOwnControls()
{
    CUTKControls* controls = GetControls();
    auto* customize = new CUTKRibbonBarControlQuickAccessPopup(this);
    customize->SetID(kRibbonIdQuickAccessCustomize);
    m_pQuickAccessCustomizeButton = customize;
    controls->Append(customize);  // the collection takes the new control's reference
    auto* more = new CControlQuickAccessMorePopup(this);
    more->SetID(kRibbonIdQuickAccessOverflow);
    m_pQuickAccessMoreButton = more;
    controls->Append(more);
    CreateTabControl();
}

// The frame hook goes first, so no frame message reaches a half-dismantled bar, and the base class
// comes last. The destructor later repeats the hook, list and tab steps, so each must tolerate
// having nothing left to do.
void CUTKRibbonBar::DestroyBar()
{
    SetFrameHook(nullptr);
    if (m_pQuickAccessControls != nullptr) {
        m_pQuickAccessControls->RemoveAll();
    }
    RemoveAllTabs();
    CUTKMenuBar::DestroyBar();
}

// ---------------------------------------------------------------------------------------
// Heights

int CUTKRibbonBar::GetTabsHeight() const
{
    // Hidden tabs still leave a strip of 2, not 0.
    return m_bTabsVisible ? RibbonTabRowHeight() : 2;
}

// The height the groups take up at this moment: 0 when they are switched off, no tab is selected
// or the ribbon is minimised. GetGroupsFullHeight ignores all three conditions.
int CUTKRibbonBar::GetGroupsHeight() const
{
    return m_bGroupsShown && GetSelectedTab() != nullptr && !m_bMinimized ? GetGroupsFullHeight()
                                                                          : 0;
}

int CUTKRibbonBar::GetGroupRowsHeight() const
{
    // Only a positive override counts; 0 or a negative value means the height is computed.
    if (m_nGroupRowsHeightOverride > 0) {
        return m_nGroupRowsHeightOverride;
    }
    return 3 * RibbonControlHeight();
}

int CUTKRibbonBar::GetGroupsFullHeight() const
{
    if (m_nGroupsHeightOverride > 0) {
        return m_nGroupsHeightOverride;
    }
    // With a control height of 22 and a caption height of 17 this gives 66 + 17 + 10 = 93. An
    // override of the rows' height changes the sum too, while the groups' override above replaces
    // it whole.
    return GetGroupRowsHeight() + RibbonGroupCaptionHeight() + 10;
}

// ---------------------------------------------------------------------------------------
// Minimised state, quick access place, groups shown

void CUTKRibbonBar::SetMinimized(BOOL bMinimized)
{
    // Any non-zero value becomes TRUE, so that a caller passing 5 to a ribbon already minimised is
    // seen as no change.
    bMinimized = bMinimized ? TRUE : FALSE;
    if (m_bMinimized == bMinimized) {
        return;
    }
    m_bMinimized = bMinimized;
    // Copying a minimised ribbon leaves no tab selected; without a selection here GetGroupsHeight
    // would stay 0 after the ribbon is restored.
    if (!bMinimized && GetSelectedTab() == nullptr) {
        SelectFirstAvailableTab();
    }
    UpdateGroupsVisibility();
    RelayoutBar();
    if (CUTKCommandBars* bars = GetCommandBars()) {
        bars->ClosePopups();
    }
    // SendMessage returns only after the site has handled it, and it comes last so that the site
    // finds the new state and layout in place. The bar travels in wParam here, but in lParam for
    // kRibbonMsgReset.
    if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        site->SendMessage(kRibbonMsgMinimized, reinterpret_cast<WPARAM>(this), 0);
    }
}

void CUTKRibbonBar::UpdateGroupsVisibility()
{
    // The scroll starts again from 0 even when there are no controls to go through.
    m_nGroupsScrollOffset = 0;
    CUTKControls* controls = GetControls();
    if (controls == nullptr) {
        return;
    }
    for (int i = controls->GetCount() - 1; i >= 0; --i) {
        CUTKControl* control = controls->GetAt(i);
        // Only the one bit is changed, so a control hidden for another reason stays hidden. With
        // the bit 0x80, flags of 0x81 become 0x01 when the tab is selected, and 0x01 becomes 0x81
        // when it is not.
        const DWORD hide = control->GetHideFlags();
        if (IsControlOfSelectedTab(control)) {
            control->SetHideFlags(hide & ~kRibbonHideNotSelected);
        } else {
            control->SetHideFlags(hide | kRibbonHideNotSelected);
        }
    }
}

void CUTKRibbonBar::ShowQuickAccessBelow(BOOL bBelow)
{
    m_bShowQuickAccessBelow = bBelow ? TRUE : FALSE;
    RelayoutBar();
    if (m_pFrameHook == nullptr) {
        return;
    }
    // With a glass caption the bar's pending painting is finished first and the frame region is
    // then rebuilt from the frame's current size. Otherwise the frame is told to repaint its
    // non-client area.
    if (IsFrameGlassCaption()) {
        if (m_hWnd != nullptr) {
            UpdateWindow();
        }
        CRect rcFrame;
        if (::GetWindowRect(m_pFrameHook->GetFrameWindow(), &rcFrame)) {
            m_pFrameHook->UpdateFrameRegion(rcFrame.Width(), rcFrame.Height(), TRUE);
        }
    } else if (HWND frame = m_pFrameHook->GetFrameWindow(); frame != nullptr) {
        ::SendMessageW(frame, WM_NCPAINT, 0, 0);
    }
}

// The pending flag is set before either path. With command bars the whole frame is laid out, as a
// new ribbon height moves its neighbours; a bar without them lays out only itself.
void CUTKRibbonBar::RelayoutBar()
{
    SetPending(kPendingRelayout);
    if (CUTKCommandBars* bars = GetCommandBars()) {
        bars->RecalcFrameLayout(FALSE);
    } else {
        OnRecalcLayout();
    }
}

// ---------------------------------------------------------------------------------------
// The ribbon's parts in its collection

BOOL CUTKRibbonBar::IsQuickAccessControl(CUTKControl* pControl) const
{
    if (pControl == nullptr) {
        return FALSE;
    }
    if (pControl == m_pQuickAccessCustomizeButton || pControl == m_pQuickAccessMoreButton) {
        return TRUE;
    }
    // A control held by a group is never counted, whatever the list says; its counterpart in the
    // quick access toolbar is a separate copy without a group.
    if (pControl->GetControlGroup() != nullptr) {
        return FALSE;
    }
    return m_pQuickAccessControls != nullptr && m_pQuickAccessControls->Contains(pControl);
}

BOOL CUTKRibbonBar::IsRibbonPart(const CUTKControl* pControl) const
{
    return IsPartOfRibbon(*this, pControl);
}

BOOL CUTKRibbonBar::IsPartOfRibbon(const CUTKRibbonSite& ribbon, const CUTKControl* pControl)
{
    // Null is turned away first, because a ribbon without a tab strip returns a null tab control
    // and the comparison below would match it.
    if (pControl == nullptr) {
        return FALSE;
    }
    // The quick-access popups are made by a ribbon for itself alone, and never copied or
    // stored, so one in a ribbon's collection is that ribbon's.
    if (dynamic_cast<const CUTKRibbonBarControlQuickAccessPopup*>(pControl) != nullptr ||
        dynamic_cast<const CControlQuickAccessMorePopup*>(pControl) != nullptr ||
        pControl == ribbon.GetTabControl()) {
        return TRUE;
    }
    // A group's buttons while the group holds them: the group takes them out when it goes, and
    // a copy in the quick access toolbar is an ordinary control.
    return (IsGroupButton(pControl) && pControl->GetControlGroup() != nullptr) ||
           IsScrollButton(pControl);
}

void CUTKRibbonBar::OnBarControlRemoved(CUTKControl* pControl)
{
    RemoveFromGroup(pControl);
    // The slot holds no reference, so it must be cleared here or it would point at a control that
    // may be gone.
    if (pControl == m_pSystemButton) {
        m_pSystemButton = nullptr;
    }
    if (m_pQuickAccessControls != nullptr) {
        m_pQuickAccessControls->Detach(pControl);
    }
    if (m_pCustomizeTarget == pControl) {
        m_pCustomizeTarget = nullptr;
    }
}

// The returned pointer carries no reference for the caller: the only one is handed on to
// SetSystemButton and ends up in the collection.
CUTKControl* CUTKRibbonBar::AddSystemButton(int nID)
{
    CUTKControl* button = CreateSystemButton();
    if (button == nullptr) {
        return nullptr;
    }
    button->SetID(nID);
    SetSystemButton(UTKAdoptRef(button));
    return button;
}

void CUTKRibbonBar::SetSystemButton(CUTKRef<CUTKControl> pButton)
{
    CUTKControls* controls = GetControls();
    // The slot is not cleared here but by OnBarControlRemoved, so the null case below depends on
    // the collection reporting the removal.
    if (m_pSystemButton != nullptr) {
        controls->Remove(m_pSystemButton);
    }
    if (pButton == nullptr) {
        return;
    }
    pButton->SetFlags(pButton->GetFlags() | kRibbonFlagMenuItem | kRibbonFlagNoQuickAccess);
    // The pointer has to be taken before std::move empties pButton on the next line.
    m_pSystemButton = pButton;
    controls->InsertAt(std::move(pButton), 0);
}

// ---------------------------------------------------------------------------------------
// Copies, reset

void CUTKRibbonBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    // Another ribbon is read through its site; any other bar is copied as a menu bar is.
    CUTKRibbonSite* source = pCommandBar != nullptr ? pCommandBar->GetRibbonSite() : nullptr;
    if (source == nullptr) {
        CUTKMenuBar::Copy(pCommandBar, bRecursive);
        return;
    }
    // Copying a ribbon onto itself would empty the very collection it reads from.
    if (pCommandBar == this) {
        return;
    }
    m_bShowQuickAccessBelow = source->IsQuickAccessBelow();
    m_bMinimized = source->IsMinimized();
    if (m_bMinimized) {
        SelectTabItem(nullptr);
    }
    m_bCustomizable = pCommandBar->IsCustomizable();
    // Tabs, groups and the system button are copied only from a customisable ribbon. The
    // constructor sets the flag to FALSE, so by default a copy takes over just the state above and
    // the quick access list below.
    if (m_bCustomizable) {
        // The menu bar's copy empties the collection; a source without a system button
        // leaves this one's in place.
        const CUTKRef<CUTKControl> keptButton(m_pSystemButton);
        CUTKMenuBar::Copy(pCommandBar, bRecursive);
        CopyTabs(source->GetTabControl());
        if (CUTKControl* sourceButton = source->GetSystemButton()) {
            // A copy of the button's own class (a clone may be of a base class).
            auto* button =
                static_cast<CUTKControl*>(sourceButton->GetRuntimeClass()->CreateObject());
            button->Copy(sourceButton, TRUE);
            SetSystemButton(UTKAdoptRef(button));
        } else if (keptButton != nullptr && keptButton->GetControls() == nullptr) {
            SetSystemButton(keptButton);
        }
        // The copied controls bring hide flags that need not fit the tab selected here, so they
        // are worked out again.
        UpdateGroupsVisibility();
    }
    CopyQuickAccess(source->GetQuickAccessControls());
}

// A null source leaves the list empty, not as it was. Controls are cloned and the original list
// duplicated, so the two ribbons share neither.
void CUTKRibbonBar::CopyQuickAccess(CUTKControls* pSource)
{
    m_pQuickAccessControls->RemoveAll();
    if (pSource == nullptr) {
        return;
    }
    for (int i = 0; i < pSource->GetCount(); ++i) {
        m_pQuickAccessControls->AddClone(pSource->GetAt(i), -1, TRUE);
    }
    if (CUTKControls* original = pSource->GetOriginalControls()) {
        m_pQuickAccessControls->SetOriginalControls(UTKAdoptRef(original->Duplicate(TRUE)));
    }
}

CUTKCommandBar* CUTKRibbonBar::Clone(BOOL bRecursive)
{
    auto* bar = new CUTKRibbonBar;
    bar->Copy(this, bRecursive);
    return bar;
}

// Only another ribbon can be merged. FALSE also covers a loaded ribbon that fails the state check,
// and then this one is left unchanged.
BOOL CUTKRibbonBar::MergeToolBar(CUTKCommandBar* pCommandBar, BOOL)
{
    CUTKRibbonSite* loaded = pCommandBar != nullptr ? pCommandBar->GetRibbonSite() : nullptr;
    if (loaded == nullptr || pCommandBar == this) {
        return FALSE;
    }
    return TakeOverLoaded(pCommandBar, loaded).IsOk() ? TRUE : FALSE;
}

// The site is told first, so whatever it restores while handling the message is covered by the
// menu refresh, idle update and layout that follow.
void CUTKRibbonBar::Reset(BOOL)
{
    if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        site->SendMessage(kRibbonMsgReset, 0, reinterpret_cast<LPARAM>(this));
    }
    RefreshMenu();
    OnIdleUpdate(TRUE, 0);
    RelayoutBar();
}

// ---------------------------------------------------------------------------------------
// Bar lists, sizes, cues

void CUTKRibbonBar::GenerateCommandBarList(DWORD& nID, CUTKCommandBarList* pCommandBarList,
                                           void* pParam)
{
    if (IsCustomizable()) {
        CUTKMenuBar::GenerateCommandBarList(nID, pCommandBarList, pParam);
        return;
    }
    // Only the bar itself and the popups of its quick access toolbar.
    if (pCommandBarList == nullptr || pCommandBarList->Contains(this)) {
        return;
    }
    // The list gets a reference of its own, added and not adopted, since the bar's existing ones
    // belong to others.
    pCommandBarList->Add(UTKHoldRef<CUTKCommandBar>(this));
    m_pQuickAccessControls->GenerateCommandBarList(
        nID, pCommandBarList, static_cast<UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(pParam));
}

void CUTKRibbonBar::RestoreCommandBarList(CUTKCommandBarList* pCommandBarList)
{
    // This test must match the one in GenerateCommandBarList, or a list would be restored by other
    // rules than it was built with.
    if (IsCustomizable()) {
        CUTKMenuBar::RestoreCommandBarList(pCommandBarList);
        return;
    }
    m_pQuickAccessControls->RestoreCommandBarList(pCommandBarList);
}

BOOL CUTKRibbonBar::IsKeyboardCuesVisible() const
{
    CUTKCommandBars* bars = GetCommandBars();
    if (bars == nullptr) {
        return TRUE;
    }
    const CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions();
    // Keyboard tips take the place of underlined mnemonics, so the cues are off while the option
    // is set.
    if (options != nullptr && options->bKeyboardTips) {
        return FALSE;
    }
    return bars->IsKeyboardCuesVisible();
}

// The first size set wins: the bar's own, the options', the theme's automatic size, then 16 by 16.
// One non-zero side is enough to count as set, so 0 by 24 is returned as it stands.
CSize CUTKRibbonBar::GetIconSize() const
{
    if (m_szIcons.cx != 0 || m_szIcons.cy != 0) {
        return m_szIcons;
    }
    if (CUTKCommandBars* bars = GetCommandBars()) {
        const CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions();
        if (options != nullptr && (options->szIcons.cx != 0 || options->szIcons.cy != 0)) {
            return options->szIcons;
        }
    }
    CUTKPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr ? paintManager->GetAutoIconSize(FALSE) : CSize(16, 16);
}

CSize CUTKRibbonBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0) {
        return m_szButtons;
    }
    const int height = RibbonControlHeight();
    return CSize(height, height);
}

void CUTKRibbonBar::RefreshSysButtons()
{
    CUTKMenuBar::RefreshSysButtons();
    if (m_pFrameHook == nullptr) {
        return;
    }
    CWnd* site = GetSite();
    if (site == nullptr || site->GetSafeHwnd() == nullptr) {
        return;
    }
    CString text;
    site->GetWindowText(text);
    // The text is compared with the last one seen, so repeated calls cost no layout. A change only
    // marks the layout as pending; nothing is recalculated here.
    if (text != m_strWindowText) {
        m_strWindowText = text;
        SetPending(kPendingRelayout);
    }
}

// ---------------------------------------------------------------------------------------
// Messages

BOOL CUTKRibbonBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (OnInputMessage(message, wParam, lParam, pResult)) {
        return TRUE;
    }
    switch (message) {
    case WM_CREATE: {
        const BOOL handled = CUTKMenuBar::OnWndMsg(message, wParam, lParam, pResult);
        // A result of -1 means creation was refused and the window is about to go, so the frame is
        // not hooked. Without a result pointer creation counts as successful.
        if (pResult == nullptr || *pResult != -1) {
            HookFrame();
        }
        return handled;
    }
    case WM_SYSCOLORCHANGE: {
        const BOOL handled = CUTKMenuBar::OnWndMsg(message, wParam, lParam, pResult);
        // Metrics are refreshed after the menu bar has handled the change, so they build on its
        // updated state.
        RefreshRibbonMetrics();
        return handled;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The range test needs the "below" id to be no greater than the "above" id; any id in the
        // range other than "below" moves the toolbar above.
        if (id >= kRibbonIdQuickAccessBelow && id <= kRibbonIdQuickAccessAbove) {
            if (CUTKCommandBars* bars = GetCommandBars()) {
                bars->ClosePopups();
            }
            ShowQuickAccessBelow(id == kRibbonIdQuickAccessBelow);
            if (pResult != nullptr) {
                *pResult = 0;
            }
            return TRUE;
        }
        break;
    }
    case kRibbonMsgExecute: {
        // The message is consumed whatever the result, so the menu bar does not see it.
        const LRESULT result = OnExecuteMessage(wParam, lParam);
        if (pResult != nullptr) {
            *pResult = result;
        }
        return TRUE;
    }
    default:
        break;
    }
    return CUTKMenuBar::OnWndMsg(message, wParam, lParam, pResult);
}
