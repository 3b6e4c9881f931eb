// CUTKCommandBar: construction and destruction, services found through the manager or the
// parent chain, sizes, fields, copying, the idle update and the plain virtual operations of the
// bar base. Painting, tracking, keys, customisation and accessibility have files of their own.
#include "toolkit/commandbars/CUTKCommandBar.h"

#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/window/CMenu.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBarAnimation.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <utility>

// Gives a bar its controls, its services and its deferred painting. What a bar lacks itself is
// looked up through its manager and its chain of parent bars, so a popup can work with what its
// root has. Redraws and layout changes can wait as bits in m_dwPending until OnIdleUpdate or
// UpdatePending finds the window visible and carries them out. The same idle pass asks the command
// handlers for the state of the controls through a nested command UI object. Many virtual
// operations are neutral here and get their real behaviour from derived bars.
IMPLEMENT_SERIAL(CUTKCommandBar, CWnd, kUtkControlSchema)

CUTKCommandBar::CUTKCommandBar()
{
    m_pControls.Attach(new CUTKControls());
    // The collection points back at its bar. The destructor and SetControls clear that pointer
    // before they let the collection go.
    m_pControls->SetParent(this);
    m_pAnimation = new CUTKCommandBarAnimation(this);
}

CUTKCommandBar::~CUTKCommandBar()
{
    // The call is qualified because the derived parts are already gone in this destructor, so only
    // this class's version can run.
    if (m_nTracking != 0)
        CUTKCommandBar::SetTrackingMode(0, TRUE, FALSE);
    // The hook, keyboard and mouse managers can still hold this bar's pointer. Each registration
    // is dropped here; otherwise a later message could be sent to a destroyed bar.
    GetHookManager()->RemoveAll(this);
    GetThreadKeyboardManager()->UnhookKeyboard(this);
    CUTKMouseManager* pMouseManager = GetThreadMouseManager();
    if (pMouseManager->IsTracked(this))
        pMouseManager->RemoveTrackedBar(this);
    if (pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    // The collection is reference counted and another holder may keep it alive after Reset, so its
    // parent pointer must be cleared first.
    if (m_pControls != nullptr) {
        m_pControls->RemoveAll();
        m_pControls->SetParent(nullptr);
        m_pControls.Reset();
    }
    m_pPaintManager.Reset();
    m_pImageManager.Reset();
    m_pToolTipContext.Reset();
    // The animation object is held by a plain pointer: the constructor creates it and the bar must
    // delete it itself.
    delete m_pAnimation;
    m_pAnimation = nullptr;
}

// ---- plain virtual operations ----

void CUTKCommandBar::DelayRedraw() { m_dwPending |= kPendingRedraw; }

// Makes one control for each usable top-level item of the menu. Only a null or invalid handle
// gives FALSE; an item that cannot be read or added is skipped and the result is still TRUE. With
// bRemoveOld FALSE the controls already in the bar stay.
BOOL CUTKCommandBar::LoadMenu(HMENU hMenu, BOOL bRemoveOld)
{
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;
    if (bRemoveOld)
        m_pControls->RemoveAll();
    BOOL pendingGroup = FALSE;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        // An item with id 0 counts as a separator unless it opens a submenu. No control is made
        // for a separator: it is remembered and marks the next control as the start of a group, so
        // several in a row act as one.
        if ((info.fType & MFT_SEPARATOR) != 0 || (info.wID == 0 && ::GetSubMenu(hMenu, i) == nullptr)) {
            pendingGroup = TRUE;
            continue;
        }
        CUTKControl* pControl = m_pControls->AddMenuItem(hMenu, i);
        if (pControl == nullptr)
            continue;
        // MFT_MENUBARBREAK starts a group while MFT_MENUBREAK alone clears the group mark. The
        // pending separator must therefore be applied after this block, or a plain break would
        // wipe it out.
        if ((info.fType & (MFT_MENUBARBREAK | MFT_MENUBREAK)) != 0) {
            pControl->SetFlags(pControl->GetFlags() | 0x80);
            pControl->SetBeginGroup((info.fType & MFT_MENUBARBREAK) != 0);
        }
        if (pendingGroup)
            pControl->SetBeginGroup(TRUE);
        // Cleared only once a control has been made. If the item after a separator cannot be
        // added, the group start passes on to the next one that can.
        pendingGroup = FALSE;
        // The checked and disabled state of the menu item is taken over only by a control without
        // an action; one with an action is left as AddMenuItem made it.
        if (pControl->GetAction() == nullptr) {
            if ((info.fState & MFS_CHECKED) != 0)
                pControl->SetChecked(TRUE);
            if ((info.fState & (MFS_DISABLED | MFS_GRAYED)) != 0)
                pControl->SetEnabled(FALSE);
        }
    }
    // A frame parent is only flagged here, so its layout is redone in its next idle pass and not
    // once for each menu loaded.
    if (m_hWnd != nullptr) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr && pParent->IsFrameWnd())
            static_cast<CFrameWnd*>(pParent)->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
    }
    return TRUE;
}

BOOL CUTKCommandBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    return LoadToolBarResource(nIDResource, bLoadIcons);
}

// The bar's own size wins, then the manager's options, then the paint manager's automatic size,
// and 16 by 16 when nothing else answers. A size counts as set as soon as one of its dimensions is
// not zero.
CSize CUTKCommandBar::GetIconSize() const
{
    if (m_szIcons.cx != 0 || m_szIcons.cy != 0)
        return m_szIcons;
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return CSize(16, 16);
    const CUTKCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    CUTKPaintManager* pPaintManager = GetPaintManager();
    // Popups are settled inside this block, so bLargeIcons has no effect on them.
    if (m_barType == utkBarTypePopup) {
        if (pOptions->szPopupIcons.cx != 0 || pOptions->szPopupIcons.cy != 0)
            return pOptions->szPopupIcons;
        return pPaintManager != nullptr ? pPaintManager->GetAutoIconSize(FALSE) : CSize(16, 16);
    }
    CSize size = pOptions->szIcons;
    if (size.cx == 0 && size.cy == 0)
        size = pPaintManager != nullptr ? pPaintManager->GetAutoIconSize(FALSE) : CSize(16, 16);
    // A bar with a button size of its own keeps the normal icon size even when large icons are on.
    // GetLargeIconSize makes the same exception.
    if (pOptions->bLargeIcons && m_szButtons.cx == 0 && m_szButtons.cy == 0) {
        if (pOptions->szLargeIcons.cx != 0 || pOptions->szLargeIcons.cy != 0)
            size = pOptions->szLargeIcons;
        else
            size = pPaintManager != nullptr ? pPaintManager->GetAutoIconSize(TRUE) : CSize(32, 32);
    }
    return size;
}

CSize CUTKCommandBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    const CSize icon = GetIconSize();
    // Without a size of its own a button is the icon plus 6 in each direction: 16 by 16 icons give
    // buttons of 22 by 22.
    return CSize(icon.cx + 6, icon.cy + 6);
}

BOOL CUTKCommandBar::Popup(CUTKControl*, BOOL) { return FALSE; }
void CUTKCommandBar::SetVisible(BOOL) {}
// Redraw and IsShown both ask this. With the FALSE given here neither paints nor reports a shown
// bar, so a bar class that appears on screen has to override it.
BOOL CUTKCommandBar::IsVisible() const { return FALSE; }
BOOL CUTKCommandBar::SetPosition(int position)
{
    // A plain bar has no dock bar to move to: it only records the position (bars made with
    // CreateEx by hand rely on it) and reports that it did not dock.
    if (position >= utkBarTop && position <= utkBarNone)
        m_barPosition = position;
    return FALSE;
}
BOOL CUTKCommandBar::IsCustomizable() const { return m_bCustomizable; }
void CUTKCommandBar::OnRecalcLayout() {}
void CUTKCommandBar::OnTrackLost() { SetTrackingMode(0, TRUE, FALSE); }
void CUTKCommandBar::ResetSelection() { SetSelected(-1, utkSelectMouse); }

// Tells the site, the help context and the message text about a selection change, in that order.
// The control is needed for a deselection too: a null one ends the call before anything is told.
void CUTKCommandBar::OnControlSelected(BOOL bSelected, CUTKControl* pControl)
{
    if (pControl == nullptr)
        return;
    CWnd* pSite = GetSite();
    // A deselection is sent as the same message with a zero WPARAM, so the receiver must test it
    // before using it as a control.
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(UTK_WM_CONTROLSELECTED,
                           bSelected ? reinterpret_cast<WPARAM>(pControl) : 0, 0);
    if (CUTKCommandBars* pCommandBars = GetCommandBars()) {
        DWORD help = 0;
        // The most specific help id wins: the control's own, then the action's, then the action's
        // command id, and last the control's id. A deselection sets the context back to 0.
        if (bSelected) {
            CUTKControlAction* pAction = pControl->GetAction();
            if (pControl->GetHelpId() > 0)
                help = static_cast<DWORD>(pControl->GetHelpId());
            else if (pAction != nullptr && pAction->GetHelpId() > 0)
                help = static_cast<DWORD>(pAction->GetHelpId());
            else if (pAction != nullptr)
                help = static_cast<DWORD>(pAction->GetID());
            else
                help = static_cast<DWORD>(pControl->GetID());
        }
        pCommandBars->SetHelpContext(help);
    }
    if (m_nStatusControl != pControl->GetIndex() ||
        pControl->GetParentSite() != this) {
        m_nStatusControl = -1;
        SetMessageText(bSelected ? static_cast<LPCTSTR>(pControl->GetDescription()) : L"");
    } else if (!bSelected) {
        m_nStatusControl = -1;
    }
}

CUTKCommandBar* CUTKCommandBar::GetParentCommandBar() const { return nullptr; }
BOOL CUTKCommandBar::IsDialogBar() const { return FALSE; }
BOOL CUTKCommandBar::IsRibbonBar() const { return FALSE; }
BOOL CUTKCommandBar::IsPopupBar() const { return FALSE; }

CUTKCommandBarsOptions* CUTKCommandBar::GetCommandBarsOptions() const
{
    CUTKCommandBars* bars = GetCommandBars();
    return bars != nullptr ? bars->GetCommandBarsOptions() : nullptr;
}

// Serves saving and loading alike. The numeric fields go through int locals, because they are
// exchanged as VT_I4, and are written back to the members only when loading, after type and
// position have been checked.
void CUTKCommandBar::DoPropExchange(CUTKPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const int defType = utkBarTypeNormal, defZero = 0, defTextBelow = 2;
    const BOOL defTrue = TRUE, defFalse = FALSE;
    const int schema = pPX->m_nSchema;
    int type = m_barType, position = m_barPosition, width = m_nMRUWidth;
    int barId = static_cast<int>(m_nBarID), flags = static_cast<int>(m_dwFlags);
    int style = static_cast<int>(m_dwStyle);
    (void)pPX->ExchangeValue(L"Type", VT_I4, &type, &defType);
    (void)pPX->ExchangeValue(L"Position", VT_I4, &position, &defZero);
    (void)pPX->ExchangeValue(L"BarID", VT_I4, &barId, &defZero);
    (void)pPX->ExchangeValue(L"Flags", VT_I4, &flags, &defZero);
    (void)pPX->ExchangeValue(L"Style", VT_I4, &style, &defZero);
    (void)pPX->ExchangeValue(L"Title", VT_UTK_STRING, &m_strTitle, L"");
    (void)pPX->ExchangeValue(L"Customizable", VT_BOOL, &m_bCustomizable, &defTrue);
    (void)pPX->ExchangeValue(L"MRUWidth", VT_I4, &width, &defZero);
    // Each schema test must hold for saving and loading alike: IconSize exists from schema 3, the
    // button size group from 18 and DefaultButtonStyle from 19. A new value needs a test of its
    // own, or older state would be read as if it held that value.
    if (schema > 2)
        (void)ExchangeSizeProp(pPX, L"IconSize", m_szIcons, CSize(0, 0));
    if (schema > 17) {
        (void)ExchangeSizeProp(pPX, L"ButtonSize", m_szButtons, CSize(0, 0));
        (void)pPX->ExchangeValue(L"ShowTextBelowIcons", VT_I4, &m_nTextBelowIcons, &defTextBelow);
        BOOL animation = IsAnimationEnabled();
        (void)pPX->ExchangeValue(L"EnableAnimation", VT_BOOL, &animation, &defFalse);
        // EnableAnimation redraws the bar, so it is called only when the loaded value differs from
        // the current one.
        if (pPX->IsLoading() && animation != IsAnimationEnabled())
            EnableAnimation(animation);
    }
    if (schema > 18)
        (void)pPX->ExchangeValue(L"DefaultButtonStyle", VT_I4, &m_buttonStyle, &defZero);
    if (pPX->IsLoading()) {
        // Stored values outside their ranges fall back to the defaults instead of reaching
        // code that indexes or switches on them.
        m_barType = type >= utkBarTypeMenuBar && type <= 3 ? type : utkBarTypeNormal;
        m_barPosition = position >= utkBarTop && position <= utkBarNone ? position : utkBarTop;
        m_nBarID = static_cast<UINT>(barId);
        m_dwFlags = static_cast<DWORD>(flags);
        m_dwStyle = static_cast<DWORD>(style);
        m_nMRUWidth = width;
        // The manager comes from the list's parameter record, when there is one.
        const auto* pParam = reinterpret_cast<const UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(pPX->m_dwData);
        // Set before the controls are loaded, so that they can already reach the manager through
        // their bar. Without a parameter record the bar keeps the manager it has.
        if (pParam != nullptr && pParam->pCommandBars != nullptr)
            m_pCommandBars = pParam->pCommandBars;
    }
    // The section reference is adopted and so released at the end of this statement. When there is
    // no section the controls stay as they are.
    if (const auto section = UTKAdoptRef(pPX->GetSection(L"Controls")))
        m_pControls->DoPropExchange(section);
    // The selected and opened indexes refer to the controls from before loading and must be
    // dropped.
    if (pPX->IsLoading())
        OnControlsChanged();
}

BOOL CUTKCommandBar::IsKeyboardCuesVisible() const
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // A bar without a manager shows its keyboard cues.
    return pCommandBars == nullptr || pCommandBars->IsKeyboardCuesVisible();
}

void CUTKCommandBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    // Only a bit is kept while redrawing is locked, so a request for one rectangle turns into a
    // redraw of the whole bar when the last lock goes.
    if (m_nLockRedraw > 0) {
        m_dwPending |= kPendingRedraw;
        return;
    }
    // A partial redraw leaves the pending bit set, because the rest of the bar is still due.
    if (lpRect == nullptr)
        m_dwPending &= ~kPendingRedraw;
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && IsVisible())
        m_pAnimation->RedrawRect(lpRect, bAnimate);
}

void CUTKCommandBar::EnsureControlVisible(CUTKControl*) {}

CRect CUTKCommandBar::GetBorders()
{
    CUTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetCommandBarBorders(this) : CRect(0, 0, 0, 0);
}

void CUTKCommandBar::FillCommandBarEntry(CDC* pDC)
{
    if (CUTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->FillCommandBarEntry(pDC, this);
}

int CUTKCommandBar::GetPopupResizeMode() const { return 0; }
CSize CUTKCommandBar::CalcDynamicLayout(int, DWORD) { return CSize(0, 0); }

// Must follow any change of the control list: the indexes may now point at other controls or past
// the end. They are reset directly, without going through SetSelected, and the layout waits for
// the next idle pass.
void CUTKCommandBar::OnControlsChanged()
{
    m_dwPending |= kPendingRelayout;
    m_nSelected = -1;
    m_nPopuped = -1;
}

// Takes over the settings, the manager and the controls of another bar. The window, the selection
// and any paint or image manager set on that bar are not taken over. bRecursive is handed on to
// the controls.
void CUTKCommandBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == nullptr || pCommandBar == this)
        return;
    m_barType = pCommandBar->m_barType;
    m_barPosition = pCommandBar->m_barPosition;
    m_nBarID = pCommandBar->m_nBarID;
    m_dwFlags = pCommandBar->m_dwFlags;
    m_dwStyle = pCommandBar->m_dwStyle;
    m_strTitle = pCommandBar->m_strTitle;
    m_bCustomizable = pCommandBar->m_bCustomizable;
    m_nMRUWidth = pCommandBar->m_nMRUWidth;
    m_szIcons = pCommandBar->m_szIcons;
    m_szButtons = pCommandBar->m_szButtons;
    m_pCommandBars = pCommandBar->m_pCommandBars;
    m_buttonStyle = pCommandBar->m_buttonStyle;
    m_pControls->Copy(pCommandBar->m_pControls, bRecursive);
}

// Takes screen coordinates. The window rectangle decides for all positions but utkBarPopup, where
// the window may have a shape of its own and its region is asked as well.
BOOL CUTKCommandBar::IsPointInBar(CPoint ptScreen) const
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    if (!rcWindow.PtInRect(ptScreen))
        return FALSE;
    if (m_barPosition != utkBarPopup)
        return TRUE;
    // GetWindowRgn copies into a region that must already exist, hence the empty one made here. If
    // it cannot be made, the rectangle's answer stands.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgn == nullptr)
        return TRUE;
    BOOL inside = TRUE;
    const int kind = ::GetWindowRgn(m_hWnd, hRgn);
    // Window regions are measured from the window's top-left corner. With the window at (100, 50),
    // the screen point (103, 52) is tested as (3, 2). A window without a region gives neither
    // kind, and the point stays inside.
    if (kind == COMPLEXREGION || kind == SIMPLEREGION)
        inside = ::PtInRegion(hRgn, ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top);
    ::DeleteObject(hRgn);
    return inside;
}

void CUTKCommandBar::UpdateShortcuts()
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || !pCommandBars->GetCommandBarsOptions()->bAutoUpdateShortcuts)
        return;
    CUTKCommandBar* pRoot = GetRootParent();
    // The root decides for the whole chain: below a root popup the shortcut texts are cleared
    // unless the option for context menus allows them.
    const BOOL clearAll = pRoot->IsPopupBar() &&
                          !pCommandBars->GetCommandBarsOptions()->bShowContextMenuAccelerators;
    CUTKShortcutManager* pShortcuts = pCommandBars->GetShortcutManager();
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        if (!pControl->IsVisible())
            continue;
        // The text starts empty and is assigned in any case, so a control with id 0, or one in a
        // menu that shows no shortcuts, loses a text set earlier.
        CString text;
        if (!clearAll && pControl->GetID() != 0 && pShortcuts != nullptr)
            pShortcuts->GetShortcut(pControl->GetID(), text);
        pControl->m_shortcutTextAuto = text;
    }
}

// Takes the bar out of use without deleting the object here. Tracking ends first, while controls
// and window still exist, and DestroyWindow comes last so that nothing of the bar is touched after
// it.
void CUTKCommandBar::DestroyBar()
{
    if (m_nTracking != 0)
        SetTrackingMode(0, TRUE, FALSE);
    GetHookManager()->RemoveAll(this);
    CUTKMouseManager* pMouseManager = GetThreadMouseManager();
    if (pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    m_pControls->RemoveAll();
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CUTKCommandBar::PreviewAccel(UINT) { return FALSE; }
BOOL CUTKCommandBar::SwitchTab(BOOL) { return FALSE; }
BOOL CUTKCommandBar::IsQuickAccessControl(CUTKControl*) const { return FALSE; }
BOOL CUTKCommandBar::IsFrameGlassCaption() const { return FALSE; }
BOOL CUTKCommandBar::IsRectInRibbonCaption(const RECT&) const { return FALSE; }
BOOL CUTKCommandBar::IsRectInFrameCaption(const RECT&) const { return FALSE; }

BOOL CUTKCommandBar::IsQuickAccessSite(const CUTKControl* pControl) const
{
    return IsQuickAccessControl(const_cast<CUTKControl*>(pControl));
}
void CUTKCommandBar::OnPopupRButtonUp(CUTKCommandBar*, CPoint) {}

// Creates an object of the bar's actual runtime class, so a derived bar is cloned as its own kind,
// and then copies this bar into it. The caller owns the result and must expect null.
CUTKCommandBar* CUTKCommandBar::Clone(BOOL bRecursive)
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    CUTKCommandBar* pBar = dynamic_cast<CUTKCommandBar*>(pObject);
    // The cast fails when no object was created as well as when it is no command bar; deleting
    // null is harmless, so one branch serves both.
    if (pBar == nullptr) {
        delete pObject;
        return nullptr;
    }
    pBar->Copy(this, bRecursive);
    return pBar;
}

void CUTKCommandBar::OnFinalRelease()
{
    // The window goes while the whole bar still exists to answer its last messages.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    CWnd::OnFinalRelease();
}

LPUNKNOWN CUTKCommandBar::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    // IUnknown is answered by the same call as the two accessibility interfaces, so a client that
    // compares identities sees one object.
    if (riid == IID_IAccessible || riid == IID_IDispatch || riid == IID_IUnknown)
        return GetAccessible();
    return CWnd::GetInterfaceHook(iid);
}

// ---- services ----

CUTKCommandBars* CUTKCommandBar::GetCommandBars() const
{
    // The parent chain is bounded: a cycle made by mistake must not hang the caller.
    const CUTKCommandBar* pBar = this;
    // The nearest bar with a manager wins, starting with this one. After 64 bars the search ends
    // as if there were no manager.
    for (int depth = 0; pBar != nullptr && depth < 64; ++depth) {
        if (pBar->m_pCommandBars != nullptr)
            return pBar->m_pCommandBars;
        pBar = pBar->GetParentCommandBar();
    }
    return nullptr;
}

// Never returns null: a bar without a parent is its own root, and callers use the result untested.
// In a cycle the walk stops after 64 steps at whatever bar it has reached.
CUTKCommandBar* CUTKCommandBar::GetRootParent() const
{
    const CUTKCommandBar* pBar = this;
    for (int depth = 0; depth < 64; ++depth) {
        CUTKCommandBar* pParent = pBar->GetParentCommandBar();
        if (pParent == nullptr)
            break;
        pBar = pParent;
    }
    return const_cast<CUTKCommandBar*>(pBar);
}

BOOL CUTKCommandBar::IsCustomizeMode() const
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->IsCustomizeMode();
}

// Asks the bar itself first, then the manager's own paint manager, then the root bar, and falls
// back to the global one. The manager thus comes before a paint manager set on the root.
CUTKPaintManager* CUTKCommandBar::GetPaintManager() const
{
    if (m_pPaintManager != nullptr)
        return m_pPaintManager;
    if (CUTKCommandBars* pCommandBars = GetCommandBars())
        if (pCommandBars->GetOwnPaintManager() != nullptr)
            return pCommandBars->GetOwnPaintManager();
    CUTKCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pPaintManager != nullptr)
        return pRoot->m_pPaintManager;
    return CUTKPaintManager::GetGlobalPaintManager();
}

void CUTKCommandBar::SetPaintManager(CUTKPaintManager* pPaintManager)
{
    if (pPaintManager == m_pPaintManager)
        return;
    // Setting null returns the bar to the lookup in GetPaintManager. No redraw is requested here.
    m_pPaintManager = pPaintManager;
}

// Follows the same order as GetPaintManager.
CUTKImageManager* CUTKCommandBar::GetImageManager() const
{
    if (m_pImageManager != nullptr)
        return m_pImageManager;
    if (CUTKCommandBars* pCommandBars = GetCommandBars())
        if (pCommandBars->GetOwnImageManager() != nullptr)
            return pCommandBars->GetOwnImageManager();
    CUTKCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pImageManager != nullptr)
        return pRoot->m_pImageManager;
    // The leading colons choose the global function; without them this member would call itself.
    return ::GetImageManager();
}

void CUTKCommandBar::SetImageManager(CUTKImageManager* pImageManager)
{
    if (pImageManager == m_pImageManager)
        return;
    m_pImageManager = pImageManager;
}

// The site is the manager's if it has one. Otherwise the root bar answers, first with the owner
// window set on it and then with its real window's owner or parent. The application's main window
// is the last resort.
CWnd* CUTKCommandBar::GetSite() const
{
    if (CUTKCommandBars* pCommandBars = GetCommandBars())
        if (pCommandBars->GetSite() != nullptr)
            return pCommandBars->GetSite();
    CUTKCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pOwnerWnd != nullptr)
        return pRoot->m_pOwnerWnd;
    if (pRoot->m_hWnd != nullptr && ::IsWindow(pRoot->m_hWnd)) {
        // A top-level popup has an owner and a child window has none, so the parent is asked only
        // when no owner is found.
        HWND hwnd = ::GetWindow(pRoot->m_hWnd, GW_OWNER);
        if (hwnd == nullptr)
            hwnd = ::GetParent(pRoot->m_hWnd);
        if (hwnd != nullptr)
            return CWnd::FromHandle(hwnd);
    }
    return AfxGetMainWnd();
}

// Finds the window that command updates are aimed at. At each bar the command window goes before
// the owner window, and a nearer bar goes before its parents; GetSite is asked only when the whole
// chain has neither.
CWnd* CUTKCommandBar::GetOwnerSite() const
{
    const CUTKCommandBar* pBar = this;
    for (int depth = 0; pBar != nullptr && depth < 64; ++depth) {
        if (pBar->m_pCommandWnd != nullptr)
            return pBar->m_pCommandWnd;
        if (pBar->m_pOwnerWnd != nullptr)
            return pBar->m_pOwnerWnd;
        pBar = pBar->GetParentCommandBar();
    }
    return GetSite();
}

CFrameWnd* CUTKCommandBar::GetFrameSite() const
{
    CWnd* pSite = GetSite();
    // The cast below relies on this test: a site that is no frame, or has no window, gives null.
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr || !pSite->IsFrameWnd())
        return nullptr;
    return static_cast<CFrameWnd*>(pSite);
}

UINT CUTKCommandBar::GetActiveDocTemplate() const
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // 0 stands for no active template and makes UpdateDocTemplateControls leave the controls
    // alone.
    return pCommandBars != nullptr ? pCommandBars->GetActiveDocTemplate() : 0;
}

// ---- controls ----

void CUTKCommandBar::SetControls(CUTKRef<CUTKControls> pControls)
{
    // Setting the same collection again must end here, or it would pass through a moment without a
    // parent.
    if (pControls == m_pControls)
        return;
    // The old collection may live on with another holder, so it must stop pointing at this bar
    // before it is replaced.
    if (m_pControls != nullptr)
        m_pControls->SetParent(nullptr);
    m_pControls = std::move(pControls);
    if (m_pControls != nullptr)
        m_pControls->SetParent(this);
}

int CUTKCommandBar::GetControlCount() const { return m_pControls != nullptr ? m_pControls->GetCount() : 0; }

CUTKControl* CUTKCommandBar::GetControl(int nIndex) const
{
    if (m_pControls == nullptr || nIndex < 0 || nIndex >= m_pControls->GetCount())
        return nullptr;
    return m_pControls->GetAt(nIndex);
}

// Finds the first visible default control that belongs to this bar and returns its index or its
// id, as bByPos asks; -1 means there is none.
int CUTKCommandBar::GetDefaultItem(UINT, BOOL bByPos) const
{
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        if (pControl->GetParentSite() == this && pControl->IsVisible() &&
            pControl->GetDefaultItem())
            return bByPos ? i : pControl->GetID();
    }
    return -1;
}

BOOL CUTKCommandBar::IsControlsHidden() const
{
    for (int i = 0; i < GetControlCount(); ++i)
        if (GetControl(i)->GetHideFlags() == 2)
            return TRUE;
    return FALSE;
}

// ---- fields and sizes ----

BOOL CUTKCommandBar::IsVerticalPosition() const
{
    // A bar of popup type counts as vertical whatever its recorded position is.
    return m_barType == utkBarTypePopup || IsVerticalPosition(m_barPosition);
}

BOOL CUTKCommandBar::IsVerticalPosition(int position)
{
    return position == utkBarLeft || position == utkBarRight || position == utkBarPopup;
}

void CUTKCommandBar::SetStyleBit22(BOOL bOn)
{
    if (bOn)
        m_dwStyle |= utkBarStyleGripper;
    else
        m_dwStyle &= ~static_cast<DWORD>(utkBarStyleGripper);
}

void CUTKCommandBar::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle != nullptr ? lpszTitle : L""; }
void CUTKCommandBar::SetIconSize(CSize size) { m_szIcons = size; }
void CUTKCommandBar::SetButtonSize(CSize size) { m_szButtons = size; }

// Follows the precedence of GetIconSize, but answers with the large size whether or not large
// icons are switched on.
CSize CUTKCommandBar::GetLargeIconSize(BOOL bAskPaintManager) const
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    const BOOL iconSet = m_szIcons.cx != 0 || m_szIcons.cy != 0;
    // Without a manager there are no options to ask: the bar's own size is doubled, or 32 by 32 is
    // used.
    if (pCommandBars == nullptr)
        return iconSet ? CSize(m_szIcons.cx * 2, m_szIcons.cy * 2) : CSize(32, 32);
    const CUTKCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    CSize base(16, 16);
    if (iconSet)
        base = m_szIcons;
    else if (pOptions->szIcons.cx != 0 || pOptions->szIcons.cy != 0)
        base = pOptions->szIcons;
    // With a button size of its own the bar gets the normal size back, not doubled.
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return base;
    if (pOptions->szLargeIcons.cx != 0 || pOptions->szLargeIcons.cy != 0)
        return pOptions->szLargeIcons;
    if (bAskPaintManager)
        if (CUTKPaintManager* pPaintManager = GetPaintManager())
            return pPaintManager->GetAutoIconSize(TRUE);
    // The last resort doubles the normal size, so 24 by 24 becomes 48 by 48.
    return CSize(base.cx * 2, base.cy * 2);
}

CSize CUTKCommandBar::GetDefaultIconSize(BOOL bLarge) const
{
    CUTKPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager == nullptr)
        return bLarge ? CSize(32, 32) : CSize(16, 16);
    return pPaintManager->GetAutoIconSize(bLarge);
}

BOOL CUTKCommandBar::IsTextBelowIcons() const
{
    // 2 means that the bar follows the manager's option and is the default in DoPropExchange; any
    // other value is the bar's own yes or no.
    if (m_nTextBelowIcons != 2)
        return m_nTextBelowIcons != 0;
    CUTKCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bShowTextBelowIcons;
}

BOOL CUTKCommandBar::IsLayoutRTL() const
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    return (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0;
}

void CUTKCommandBar::EnableAnimation(BOOL bEnable)
{
    m_pAnimation->SetEnabled(bEnable);
    Redraw(nullptr, TRUE);
}

BOOL CUTKCommandBar::IsAnimationEnabled() const { return m_pAnimation->IsEnabled(); }
void CUTKCommandBar::SetCachedPaint(BOOL bCached) { m_pAnimation->SetAlwaysCached(bCached); }

void CUTKCommandBar::HideKeyboardTips()
{
    if (CUTKCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->HideKeyboardTips();
}

void CUTKCommandBar::FilterToolTipMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
}

BOOL CUTKCommandBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The tooltip context sees the message before its handler runs. It returns nothing, so it
    // cannot hold the message back from the window.
    FilterToolTipMessage(message, wParam, lParam);
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CUTKCommandBar::RedrawChain()
{
    CUTKCommandBar* pBar = this;
    // The number of steps is limited as in GetCommandBars, so a cycle of parents cannot keep this
    // loop running.
    for (int depth = 0; pBar != nullptr && depth < 64; ++depth) {
        pBar->Redraw(nullptr, TRUE);
        pBar = pBar->GetParentCommandBar();
    }
}

BOOL CUTKCommandBar::IsShown() const
{
    // IsVisible is the bar's own answer, while IsWindowVisible also fails when a parent window is
    // hidden. Both must agree.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || !IsVisible() || !::IsWindowVisible(m_hWnd))
        return FALSE;
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    // A window without any area does not count as shown, even when it has the visible style.
    return !rc.IsRectEmpty();
}

void CUTKCommandBar::SetMessageText(LPCTSTR lpszText)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // Only a manager can switch descriptions off; a bar without one still sends its text.
    if (pCommandBars != nullptr && !pCommandBars->GetCommandBarsOptions()->bStatusBarDescriptions)
        return;
    CWnd* pSite = pCommandBars != nullptr && pCommandBars->GetSite() != nullptr ? pCommandBars->GetSite()
                                                                               : GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    // SendMessage returns only after the text has been handled, so the caller's string need not
    // live longer than this call. An empty or null text brings back the idle message.
    if (lpszText != nullptr && lpszText[0] != 0)
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
    else
        pSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Locks nest, so each call needs its own UnlockRedraw: after two locks and one unlock the bar is
// still locked.
void CUTKCommandBar::LockRedraw() { ++m_nLockRedraw; }

void CUTKCommandBar::UnlockRedraw()
{
    // A surplus unlock is ignored; a negative count would make the next lock ineffective.
    if (m_nLockRedraw <= 0)
        return;
    // Only the last unlock redraws, and only if Redraw was called for in the meantime.
    if (--m_nLockRedraw == 0 && (m_dwPending & kPendingRedraw) != 0)
        Redraw(nullptr, TRUE);
}

// Carries out the waiting redraw and layout like OnIdleUpdate, but without asking any command
// handler.
void CUTKCommandBar::UpdatePending()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || (GetStyle() & WS_VISIBLE) == 0)
        return;
    if ((m_dwPending & kPendingRedraw) != 0)
        Redraw(nullptr, TRUE);
    if ((m_dwPending & kPendingRelayout) != 0) {
        OnRecalcLayout();
        // Cleared after the call, so a layout request raised while the layout is being calculated
        // does not lead to another pass.
        m_dwPending &= ~kPendingRelayout;
    }
}

// ---- idle update ----

LRESULT CUTKCommandBar::OnIdleUpdate(BOOL bDisableIfNoHandler, LPARAM)
{
    (void)bDisableIfNoHandler;
    // Tests the bar's own style bit, not whether its parents are visible. A hidden bar keeps its
    // pending bits for later.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // The controls are updated before the pending bits are looked at, so a layout change caused by
    // the active template is carried out in this same pass.
    UpdateDocTemplateControls();
    OnUpdateCmdUI();
    if ((m_dwPending & kPendingRedraw) != 0)
        Redraw(nullptr, TRUE);
    if ((m_dwPending & kPendingRelayout) != 0) {
        OnRecalcLayout();
        m_dwPending &= ~kPendingRelayout;
    }
    return 0;
}

void CUTKCommandBar::OnInitialUpdate() { OnIdleUpdate(TRUE, 0); }

void CUTKCommandBar::UpdateDocTemplateControls()
{
    const UINT templateId = GetActiveDocTemplate();
    // Without an active template the flags keep the state they had for the last one.
    if (templateId == 0)
        return;
    BOOL changed = FALSE;
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        DWORD flags = pControl->GetHideFlags();
        const DWORD before = flags;
        BOOL found = FALSE;
        // A control with assigned templates is hidden, by bit 0x40, unless the active one is among
        // them. A control with both lists empty is left as it is.
        if (!pControl->GetDocTemplatesAssigned().IsEmpty()) {
            if (pControl->GetDocTemplatesAssigned().Lookup(templateId, found))
                flags &= ~0x40u;
            else
                flags |= 0x40u;
        }
        // Applied last, so this list decides when both are filled: a template in both hides the
        // control, and one in neither shows it.
        if (!pControl->GetDocTemplatesExcluded().IsEmpty()) {
            if (pControl->GetDocTemplatesExcluded().Lookup(templateId, found))
                flags |= 0x40u;
            else
                flags &= ~0x40u;
        }
        // Only a real change asks for a layout; otherwise the bar would be laid out again in every
        // idle pass.
        if (flags != before) {
            pControl->SetHideFlags(flags);
            changed = TRUE;
        }
    }
    if (changed)
        m_dwPending |= kPendingRelayout;
}

// Asks the command handlers for the state of each control in turn. A control gets three chances: a
// handler for the whole bar, a handler for its id on the bar, and last the owner site.
void CUTKCommandBar::OnUpdateCmdUI()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    CWnd* pTarget = GetOwnerSite();
    if (pTarget == nullptr)
        return;
    CUTKCommandBars* pCommandBars = GetCommandBars();
    const BOOL disableIfNoHandler =
        pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler;
    // The root's setting counts for its popups as well. It stops only the questions to handlers;
    // the controls still get their own OnIdleUpdate.
    const BOOL noNotify = GetRootParent()->m_bNoNotify;
    const BOOL customizeMode = IsCustomizeMode();
    // Controls may be removed by their own update: walk by index and re-check the count.
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        if (!pControl->IsVisible(0x29))
            continue;
        pControl->OnIdleUpdate();
        // The pointer is only compared, since the control may be gone. If another has moved into
        // its place, that one waits for the next idle pass.
        if (i >= GetControlCount() || GetControl(i) != pControl)
            continue;
        if (noNotify || (pControl->GetFlags() & 0x8) != 0)
            continue;
        CCommandBarCmdUI state;
        state.m_pOther = this;
        state.m_pControl = pControl;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(GetControlCount());
        // The first question carries id 0 and the catch-all code, so one handler can answer for
        // any control. The real id must be in place before the second question.
        state.m_nID = 0;
        BOOL handled = OnCmdMsg(0, kCatchAllUpdateCode, &state, nullptr);
        state.m_nID = static_cast<UINT>(pControl->GetID());
        if (!handled)
            handled = OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (handled)
            continue;
        // While customising, controls that no handler answered for are enabled instead of being
        // sent to the site, which might disable them. A value of -1 is kept.
        if (customizeMode) {
            if (pControl->m_enabled != -1)
                pControl->SetEnabled(TRUE);
        } else {
            state.DoUpdate(pTarget, disableIfNoHandler);
        }
    }
    // Child windows in the bar that are ordinary dialog controls are not part of the loop above
    // and get their update here.
    UpdateDialogControls(pTarget, disableIfNoHandler);
}

void CUTKCommandBar::CCommandBarCmdUI::Enable(BOOL bOn)
{
    // Set even without a control: it records that a handler has decided, which keeps DoUpdate from
    // disabling the command for want of a handler.
    m_bEnableChanged = TRUE;
    if (m_pControl == nullptr)
        return;
    // A control with an action gets -1 instead of TRUE, the value that OnUpdateCmdUI leaves
    // untouched while customising.
    if (m_pControl->GetAction() != nullptr) {
        m_pControl->SetEnabled(bOn ? -1 : 0);
        return;
    }
    m_pControl->SetEnabled(bOn);
    // Disabling also removes the check mark, unless the handler has already called SetCheck in
    // this update; a SetCheck that comes later still takes effect.
    if (!bOn && !m_bCheckedChanged)
        m_pControl->SetChecked(FALSE);
}

void CUTKCommandBar::CCommandBarCmdUI::SetCheck(int nCheck)
{
    // Enable reads this to tell a check state set in this update from one left over from before.
    m_bCheckedChanged = TRUE;
    if (m_pControl != nullptr)
        m_pControl->SetChecked(nCheck);
}

void CUTKCommandBar::CCommandBarCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pControl != nullptr)
        m_pControl->SetCaption(lpszText);
}
