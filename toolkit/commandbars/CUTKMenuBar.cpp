// The menu bar: loading a menu resource, taking over (and giving back) the frame's menu, the
// frame's Alt and F10, and in MDI frames the active template's menu and the maximised child's
// system icon and buttons, kept in step through hooks on the frame, MDI client and child.
#include "toolkit/commandbars/CUTKMenuBar.h"

#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenus.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/CUTKOriginalControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Makes a toolbar serve as the frame's menu. LoadMenu fills the bar from a resource, then
// TakeOverFrame hooks the frame and takes its native menu away; RestoreFrameMenu gives it back
// when the frame or the bar is destroyed. From then on OnHookMessage drives the bar: Alt and F10
// start keyboard tracking, WM_MDISETMENU swaps control sets through SwitchMDIMenu, and changes of
// the MDI child post a refresh that rehooks the child and updates its icon and buttons. Control
// sets not in use wait in m_pMDIMenus under their menu id, with m_nIDCurrentMenu naming the one on
// the bar. PrepareForSave puts the default set back on the bar, and RestoreActiveMenu undoes that.
IMPLEMENT_SERIAL(CUTKMenuBar, CUTKToolBar, kUtkControlSchema)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKMenuBar, CControlMDIButton, CUTKControlButton)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKMenuBar, CControlMDISysMenuPopup, CUTKControlPopup)

using CUTKSysMenuPopupBar = CUTKMenuBar::CControlMDISysMenuPopup::CUTKSysMenuPopupBar;
CObject* CUTKSysMenuPopupBar::CreateObject() { return new CUTKSysMenuPopupBar; }
// Written out by hand because the class is nested two levels deep. Schema 0xFFFF marks a class
// that can be created by name but not serialised.
CRuntimeClass CUTKSysMenuPopupBar::classCUTKSysMenuPopupBar = {
    "CUTKMenuBar::CControlMDISysMenuPopup::CUTKSysMenuPopupBar",
    static_cast<int>(sizeof(CUTKSysMenuPopupBar)), 0xFFFF, CUTKSysMenuPopupBar::CreateObject,
    RUNTIME_CLASS(CUTKPopupBar), nullptr};
CRuntimeClass* CUTKSysMenuPopupBar::GetRuntimeClass() const { return &classCUTKSysMenuPopupBar; }
static const AFX_CLASSINIT _init_CUTKSysMenuPopupBar(&CUTKSysMenuPopupBar::classCUTKSysMenuPopupBar);

namespace {

// In pixels. Both the controls' size and the copied child icon use it, so the icon fills its
// control exactly.
constexpr int kSysButtonSize = 16;

} // namespace

// ---- the MDI child's buttons ----

CUTKMenuBar::CControlMDIButton::CControlMDIButton()
{
    m_flags |= 0x1B;
    // RefreshSysButtons adds and removes these buttons as the active child changes.
    m_temporary = TRUE;
}

CSize CUTKMenuBar::CControlMDIButton::GetSize(CDC*)
{
    return CSize(kSysButtonSize, kSysButtonSize);
}

void CUTKMenuBar::CControlMDIButton::Draw(CDC* pDC)
{
    if (CUTKPaintManager* paint = GetPaintManager()) {
        paint->DrawControlMDIButton(pDC, this);
    }
}

void CUTKMenuBar::CControlMDIButton::OnExecute()
{
    auto* bar = DYNAMIC_DOWNCAST(CUTKMenuBar, CUTKCommandBar::FromSite(GetParentSite()));
    HWND child = bar != nullptr ? bar->GetActiveMDIChild(nullptr) : nullptr;
    if (child == nullptr) {
        return;
    }
    // An id other than close and restore counts as minimise. The command is posted, so the child
    // acts on it after OnExecute has returned and not in the middle of it.
    const WPARAM command = m_id == kCloseButtonId     ? SC_CLOSE
                           : m_id == kRestoreButtonId ? SC_RESTORE
                                                      : SC_MINIMIZE;
    ::PostMessageW(child, WM_SYSCOMMAND, command, 0);
}

// ---- the MDI child's system menu ----

CUTKSysMenuPopupBar::CUTKSysMenuPopupBar()
{
    m_bCustomizable = FALSE;
}

CUTKMenuBar::CControlMDISysMenuPopup::CControlMDISysMenuPopup()
{
    m_id = kSysMenuId;
    m_controlType = utkControlPopup;
    m_flags |= 0x18;
    m_temporary = TRUE;
    const auto popup = UTKAdoptRef(new CUTKSysMenuPopupBar);
    SetCommandBar(popup);  // the control takes a reference of its own
}

CUTKMenuBar::CControlMDISysMenuPopup::~CControlMDISysMenuPopup()
{
    // This is the copy made by SetMDIChild, not the child's own icon, so the control must free it.
    if (m_hIcon != nullptr) {
        ::DestroyIcon(m_hIcon);
    }
}

CSize CUTKMenuBar::CControlMDISysMenuPopup::GetSize(CDC*)
{
    return CSize(kSysButtonSize, kSysButtonSize);
}

void CUTKMenuBar::CControlMDISysMenuPopup::Draw(CDC* pDC)
{
    if (m_hIcon != nullptr && pDC != nullptr) {
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcon), 0,
                     m_rcControl.left, m_rcControl.top, 0, 0, DST_ICON | DSS_NORMAL);
    }
}

void CUTKMenuBar::CControlMDISysMenuPopup::AdjustExcludeRect(CRect& rc, BOOL)
{
    // One pixel is added on each side: a control at (0, 0, 16, 16) gives (-1, -1, 17, 17).
    rc = m_rcControl;
    rc.InflateRect(1, 1);
}

// Rebuilds the icon and the popup's items from the child's window and system menu.
// RefreshSysButtons calls it for a new control and again when the active child's menu handle
// differs from the one held.
void CUTKMenuBar::CControlMDISysMenuPopup::SetMDIChild(HWND hWndChild, HMENU hMenu)
{
    m_hMenu = hMenu;
    // The sources are tried from the most specific to the most general: the child's own answer,
    // its small icon, its big icon, the class icon and finally a stock icon.
    HICON icon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, kChildIconMessage, 0, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_SMALL, 0));
    }
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_BIG, 0));
    }
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWndChild, GCLP_HICONSM));
    }
    if (icon == nullptr) {
        icon = ::LoadIconW(nullptr, IDI_WINLOGO);
    }
    if (m_hIcon != nullptr) {
        ::DestroyIcon(m_hIcon);
    }
    // The handle found belongs to the window, its class or the system. Keeping a 16 by 16 copy
    // lets the control destroy its icon without touching theirs.
    m_hIcon = static_cast<HICON>(::CopyImage(icon, IMAGE_ICON, kSysButtonSize, kSysButtonSize, 0));

    IUTKControlSite* popup = GetCommandBarSite();
    if (popup == nullptr || popup->GetControls() == nullptr) {
        return;
    }
    CUTKControls* controls = popup->GetControls();
    // The items of the previous child go first, otherwise both menus would be listed.
    controls->RemoveAll();
    const int count = ::GetMenuItemCount(hMenu);
    BOOL group = FALSE;
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(hMenu, i);
        // A separator has id 0. It gets no control of its own; the next control added starts a
        // group instead, so a separator at the end of the menu leaves no trace.
        if (id == 0) {
            group = TRUE;
            continue;
        }
        CUTKControl* control = nullptr;
        // Ids outside the system command range take the ordinary path. That includes submenus, for
        // which GetMenuItemID returns -1, the largest UINT.
        if (id < 0xF000 || id > 0xF1EF) {
            control = controls->AddMenuItem(hMenu, i);
        } else {
            control = controls->Add(utkControlButton, static_cast<int>(id), L"", -1, TRUE);
            if (control != nullptr) {
                control->SetFlags(control->GetFlags() | utkFlagManualUpdate);
                // Zero-filled, so the caption is empty when the text cannot be read; longer text
                // is cut to fit the buffer.
                wchar_t text[256] = {};
                ::GetMenuStringW(hMenu, i, text, 255, MF_BYPOSITION);
                control->SetCaption(text);
                CString prompt;
                // Maps a system command to its prompt string: SC_CLOSE is 0xF060, 0x60 >> 4 is 6,
                // and the string id is 0xEF06.
                prompt.LoadString(((id - 0xF000) >> 4) + 0xEF00);
                control->SetDescription(prompt);
                control->SetDefaultItem(::GetMenuDefaultItem(hMenu, FALSE, 0) == id);
                const UINT state = ::GetMenuState(hMenu, i, MF_BYPOSITION);
                control->SetEnabled((state & MF_DISABLED) == 0);
            }
        }
        // If no control could be made, the pending group carries over to the next item that gets
        // one.
        if (control != nullptr && group) {
            control->SetBeginGroup(TRUE);
            group = FALSE;
        }
    }
}

// ---- the menu bar ----

BEGIN_MESSAGE_MAP(CUTKMenuBar, CUTKToolBar)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

CUTKMenuBar::CUTKMenuBar()
{
    m_barType = utkBarTypeMenuBar;
    m_nBarID = 1;
    m_bCloseable = FALSE;
    m_bShowExpandButton = FALSE;
    m_dwFlags = 0x5F;
    // The map exists from here until the destructor, so the other methods use it without a null
    // test.
    m_pMDIMenus.Attach(new CUTKMenuBarMDIMenus(this));
}

CUTKMenuBar::~CUTKMenuBar()
{
    if (m_pMDIMenus != nullptr) {
        // Emptied while the bar still exists, because the map was given a pointer to the bar.
        m_pMDIMenus->RemoveAll();
        m_pMDIMenus.Reset();
    }
}

BOOL CUTKMenuBar::LoadMenu(UINT nIDMenu)
{
    // With id 0 the bar keeps the controls it has and just takes the frame over.
    if (nIDMenu == 0) {
        TakeOverFrame();
        return TRUE;
    }
    CMenu menu;
    if (!GetResourceManager()->LoadMenu(&menu, nIDMenu)) {
        return FALSE;
    }
    // On failure the method leaves before TakeOverFrame, so a frame not yet taken over keeps its
    // native menu.
    if (!CUTKCommandBar::LoadMenu(menu.GetSafeHmenu(), TRUE)) {
        return FALSE;
    }
    // The default id stays with the bar, while the current one follows SwitchMDIMenu, which
    // refuses to switch as long as the current id is 0.
    m_nIDDefaultMenu = nIDMenu;
    m_nIDCurrentMenu = nIDMenu;
    TakeOverFrame();
    return TRUE;
}

void CUTKMenuBar::TakeOverFrame()
{
    // Comes first because RestoreFrameMenu puts the menu back on the window recorded in
    // m_hWndHookedFrame.
    HookFrame();
    if (CUTKImageManager* images = GetImageManager()) {
        const UINT ids[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        (void)images->SetIconsFromResource(kSysButtonsBitmapId, ids, 4, 16, 16, 0);
    }
    CWnd* site = GetSite();
    // Once a menu is saved, later calls skip this block; reading the frame again would replace the
    // saved handle with null.
    if (m_hMenuSaved == nullptr && site != nullptr && site->GetSafeHwnd() != nullptr) {
        m_hMenuSaved = ::GetMenu(site->GetSafeHwnd());
        // On a hidden frame the layout that the smaller frame asks for is left for the one
        // done before it shows.
        auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, site);
        if (frame != nullptr && (frame->GetStyle() & WS_VISIBLE) == 0 &&
            !frame->m_bInRecalcLayout) {
            // The frame's RecalcLayout returns at once while this is set, so the size change
            // caused by SetMenu does no layout now. The idleLayout flag below books it for later.
            frame->m_bInRecalcLayout = TRUE;
            ::SetMenu(site->GetSafeHwnd(), nullptr);
            frame->m_bInRecalcLayout = FALSE;
            frame->m_nIdleFlags |= CFrameWnd::idleLayout;
        } else {
            ::SetMenu(site->GetSafeHwnd(), nullptr);
        }
    }
}

// May be called repeatedly: a window already hooked is not hooked again, and an MDI client that
// did not exist at the first call is picked up by a later one. Without a frame window it does
// nothing.
void CUTKMenuBar::HookFrame()
{
    CWnd* site = GetSite();
    if (site == nullptr || site->GetSafeHwnd() == nullptr) {
        return;
    }
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, site);
    m_bMDIApp = mdiFrame != nullptr;
    if (m_hWndHookedFrame != site->GetSafeHwnd()) {
        GetHookManager()->SetHook(site->GetSafeHwnd(), this);
        m_hWndHookedFrame = site->GetSafeHwnd();
    }
    // The WM_MDI messages go to the client window and not to the frame, hence the second hook.
    if (mdiFrame != nullptr && mdiFrame->m_hWndMDIClient != nullptr &&
        m_hWndHookedClient != mdiFrame->m_hWndMDIClient) {
        GetHookManager()->SetHook(mdiFrame->m_hWndMDIClient, this);
        m_hWndHookedClient = mdiFrame->m_hWndMDIClient;
    }
}

void CUTKMenuBar::RestoreFrameMenu()
{
    if (m_hMenuSaved == nullptr) {
        return;
    }
    // The frame may already be destroyed when the bar goes, so its handle is tested first.
    if (m_hWndHookedFrame != nullptr && ::IsWindow(m_hWndHookedFrame)) {
        ::SetMenu(m_hWndHookedFrame, m_hMenuSaved);
    }
    // Cleared so that the second of the two destroy paths, the frame's and the bar's, finds
    // nothing left to do.
    m_hMenuSaved = nullptr;
}

// Returns null outside MDI, before the client exists and when no child is active. The maximised
// flag is then FALSE, so callers need not clear it.
HWND CUTKMenuBar::GetActiveMDIChild(BOOL* pbMaximized) const
{
    if (pbMaximized != nullptr) {
        *pbMaximized = FALSE;
    }
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, GetSite());
    if (!m_bMDIApp || mdiFrame == nullptr || mdiFrame->m_hWndMDIClient == nullptr) {
        return nullptr;
    }
    // WM_MDIGETACTIVE writes the maximised state through its lParam. A local receives it because
    // the caller may pass null.
    BOOL maximized = FALSE;
    HWND child = reinterpret_cast<HWND>(::SendMessageW(mdiFrame->m_hWndMDIClient, WM_MDIGETACTIVE,
                                                       0, reinterpret_cast<LPARAM>(&maximized)));
    if (pbMaximized != nullptr) {
        *pbMaximized = child != nullptr && maximized;
    }
    return child;
}

void CUTKMenuBar::RehookMDIChild()
{
    // No OLE document classes exist here, so no in-place active document object keeps the
    // previous child hooked.
    HWND child = GetActiveMDIChild(nullptr);
    if (child == m_hWndHookedChild) {
        return;
    }
    // The previous child may have been destroyed since it was hooked, so its handle is tested
    // before the hook is removed.
    if (m_hWndHookedChild != nullptr && ::IsWindow(m_hWndHookedChild)) {
        GetHookManager()->RemoveHook(m_hWndHookedChild, this);
    }
    m_hWndHookedChild = child;
    if (child != nullptr) {
        GetHookManager()->SetHook(child, this);
    }
}

// The child's hook follows the active child even while the bar is hidden; the icon and buttons are
// brought up to date just for a visible bar.
void CUTKMenuBar::RefreshMenu()
{
    RehookMDIChild();
    if (IsVisible()) {
        RefreshSysButtons();
    }
}

// Compares the controls present with what the active child calls for and changes just the
// differences. It can therefore run after every size or activation message without a needless
// layout.
void CUTKMenuBar::RefreshSysButtons()
{
    if (m_pControls == nullptr) {
        return;
    }
    BOOL maximized = FALSE;
    HWND child = GetActiveMDIChild(&maximized);
    const DWORD style = child != nullptr ? static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) : 0;
    BOOL changed = FALSE;

    // Matches the class as well as the id, so an ordinary control that happens to share the id is
    // not taken for one of the child's.
    auto find = [&](int id, CRuntimeClass* cls) -> CUTKControl* {
        for (int i = 0; i < m_pControls->GetCount(); ++i) {
            CUTKControl* control = m_pControls->GetAt(i);
            if (control != nullptr && control->GetID() == id && control->IsKindOf(cls)) {
                return control;
            }
        }
        return nullptr;
    };

    auto* sysMenu = static_cast<CControlMDISysMenuPopup*>(
        find(kSysMenuId, RUNTIME_CLASS(CControlMDISysMenuPopup)));
    HMENU childMenu = child != nullptr ? ::GetSystemMenu(child, FALSE) : nullptr;
    if (maximized && (m_dwFlags & kFlagShowSysMenu) != 0 && childMenu != nullptr &&
        ::IsMenu(childMenu)) {
        if (sysMenu != nullptr) {
            // A different handle means another child became active. The control is refilled in
            // place at the same size, so a redraw is enough and changed stays FALSE.
            if (sysMenu->GetMenuHandle() != childMenu) {
                sysMenu->SetMDIChild(child, childMenu);
                DelayRedraw();
            }
        } else {
            auto* control = new CControlMDISysMenuPopup;
            // Inserted at position 0, ahead of the menus. The child is attached after the control
            // has been added, and not at all if adding failed.
            if (m_pControls->AddControl(control, kSysMenuId, L"", 0, TRUE) != nullptr) {
                control->SetMDIChild(child, childMenu);
                changed = TRUE;
            }
        }
    } else if (sysMenu != nullptr) {
        m_pControls->Remove(sysMenu);
        changed = TRUE;
    }

    struct ButtonRule {
        int id;
        const wchar_t* glyph;
        DWORD needStyle;
        DWORD noFlag;
    };
    // All bits of needStyle must be present and noFlag must be clear. A child with WS_SYSMENU and
    // WS_MAXIMIZEBOX but no WS_MINIMIZEBOX gets the restore and close buttons, but no minimise
    // button.
    const ButtonRule rules[] = {
        {kMinimizeButtonId, L"0", WS_MINIMIZEBOX | WS_SYSMENU, kFlagNoMinimize},
        {kRestoreButtonId, L"2", WS_MAXIMIZEBOX | WS_SYSMENU, kFlagNoRestore},
        {kCloseButtonId, L"r", WS_SYSMENU, kFlagNoClose},
    };
    for (const ButtonRule& rule : rules) {
        CUTKControl* button = find(rule.id, RUNTIME_CLASS(CControlMDIButton));
        // A child that is not maximised shows its own caption buttons, so the bar's copies go.
        if (!maximized) {
            if (button != nullptr) {
                m_pControls->Remove(button);
                changed = TRUE;
            }
            continue;
        }
        if (button == nullptr && (style & rule.needStyle) == rule.needStyle &&
            (m_dwFlags & rule.noFlag) == 0) {
            if (m_pControls->AddControl(new CControlMDIButton, rule.id, rule.glyph, -1, TRUE) !=
                nullptr) {
                changed = TRUE;
            }
        }
    }
    if (changed) {
        OnRecalcLayout();
        Redraw();
    }
}

// Puts the control set for menu nID on the bar. When sets are kept per template, the outgoing one
// is stored and a stored one comes back with its changes; otherwise the bar's single set is
// refilled from pMenu.
void CUTKMenuBar::SwitchMDIMenu(UINT nID, CMenu* pMenu)
{
    if (nID == 0 || m_nIDCurrentMenu == 0 || nID == m_nIDCurrentMenu || m_pControls == nullptr) {
        return;
    }
    CUTKCommandBars* bars = GetCommandBars();
    CUTKMenuBarMDIMenuInfo* entry = m_pMDIMenus->Lookup(nID);
    const BOOL perTemplate = (bars != nullptr && bars->IsCustomizeAvail()) || entry != nullptr;
    if (perTemplate) {
        // With neither a stored set nor a menu to build one from, the bar keeps what it shows.
        if (pMenu == nullptr && entry == nullptr) {
            return;
        }
        // The outgoing set is stored under its own id before the bar lets go of it. Going from
        // menu 10 to menu 20 leaves an entry for 10, which the switch back finds again.
        if (m_pMDIMenus->Lookup(m_nIDCurrentMenu) == nullptr) {
            auto* keep = new CUTKMenuBarMDIMenuInfo(bars, m_nIDCurrentMenu);
            keep->m_pControls = m_pControls;
            m_pMDIMenus->SetAt(m_nIDCurrentMenu, UTKAdoptRef(keep));
        }
        // The set lives on in the map, so it must stop pointing to the bar as its parent before
        // the bar drops it.
        m_pControls->SetParent(nullptr);
        m_pControls.Reset();
        if (entry != nullptr) {
            SetControls(entry->m_pControls);
            if (m_pControls->GetOriginalControls() == nullptr && pMenu != nullptr) {
                // The snapshot the set is compared with: the template's menu as it stands.
                auto* original = new CUTKOriginalControls;
                original->SetCommandBars(bars);
                HMENU menu = pMenu->GetSafeHmenu();
                BOOL group = FALSE;
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                    // A submenu is told apart by MF_POPUP, so just a true separator starts a group
                    // here.
                    if (::GetMenuItemID(menu, i) == 0 &&
                        (::GetMenuState(menu, i, MF_BYPOSITION) & MF_POPUP) == 0) {
                        group = TRUE;
                        continue;
                    }
                    if (CUTKControl* control = original->AddMenuItem(menu, i)) {
                        control->SetBeginGroup(group);
                        group = FALSE;
                    }
                }
                m_pControls->SetOriginalControls(UTKAdoptRef<CUTKControls>(original));
            }
            // While the default set is on the bar it has no entry in the map; the code above makes
            // one when the bar switches away. The entry must not be used after this line, since
            // removing it may free it.
            if (nID == m_nIDDefaultMenu) {
                m_pMDIMenus->Remove(nID);
            }
        } else {
            auto* created = new CUTKMenuBarMDIMenuInfo(bars, nID);
            // The new, empty set goes on the bar first, because LoadMenu fills the set the bar
            // currently holds.
            SetControls(created->m_pControls);
            if (pMenu != nullptr) {
                CUTKCommandBar::LoadMenu(pMenu->GetSafeHmenu(), TRUE);
            }
            // Taken after loading and before the user can edit, so it records the unchanged menu
            // that IsChanged and Reset rely on.
            m_pControls->CreateOriginalControls();
            m_pMDIMenus->SetAt(nID, UTKAdoptRef(created));
        }
    } else if (pMenu != nullptr) {
        CUTKCommandBar::LoadMenu(pMenu->GetSafeHmenu(), TRUE);
    }
    OnRecalcLayout();
    // Updated last, since the steps above use the old id as the key of the outgoing set.
    m_nIDCurrentMenu = nID;
}

// Returns whether a stored set was changed. The default set is not counted, as it is on the bar
// and not in the map; IsCustomized checks it separately.
BOOL CUTKMenuBar::PrepareForSave()
{
    BOOL anyChanged = FALSE;
    if (m_pMDIMenus->GetCount() > 0) {
        SwitchMDIMenu(m_nIDDefaultMenu, nullptr);
        // Tells RestoreActiveMenu that the bar may no longer show the active child's menu.
        m_bDirtyMenu = TRUE;
    }
    for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos != nullptr;) {
        CUTKMenuBarMDIMenuInfo* info = nullptr;
        m_pMDIMenus->GetNextAssoc(pos, info);
        if (info != nullptr && info->m_pControls != nullptr) {
            // Recorded before the results are combined, so the remaining entries still get their
            // m_bChanged after a changed one was found.
            info->m_bChanged = info->m_pControls->IsChanged();
            anyChanged = anyChanged || info->m_bChanged;
        }
    }
    return anyChanged;
}

void CUTKMenuBar::RestoreActiveMenu()
{
    if (!m_bDirtyMenu) {
        return;
    }
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, GetSite());
        frame != nullptr && frame->GetSafeHwnd() != nullptr) {
        // In an MDI frame this has the active child's menu set again by WM_MDISETMENU, which
        // OnHookMessage turns into a call of SwitchMDIMenu.
        frame->OnUpdateFrameMenu(nullptr);
    }
    m_bDirtyMenu = FALSE;
}

// Not a pure query: PrepareForSave may put the default menu on the bar, where it stays until
// RestoreActiveMenu runs.
BOOL CUTKMenuBar::IsCustomized()
{
    if (!IsCustomizable()) {
        return FALSE;
    }
    if (PrepareForSave()) {
        return TRUE;
    }
    return m_pControls != nullptr && m_pControls->IsChanged();
}

void CUTKMenuBar::Reset(BOOL bShowWarningMessage)
{
    // A set with a snapshot can be reset by the toolbar's own code. Without one, the current menu
    // is loaded from its resource again.
    if (m_pControls != nullptr && m_pControls->GetOriginalControls() != nullptr) {
        CUTKToolBar::Reset(bShowWarningMessage);
    } else if (m_nIDCurrentMenu != 0) {
        if (bShowWarningMessage) {
            CString format = GetResourceManager()->LoadString(kResetQuestionId);
            CString question;
            question.Format(format, static_cast<LPCWSTR>(m_strTitle));
            // Everything but OK leaves the bar untouched, including the refresh below.
            if (GetResourceManager()->ShowMessageBox(question, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
                return;
            }
        }
        CMenu menu;
        if (GetResourceManager()->LoadMenu(&menu, m_nIDCurrentMenu)) {
            CUTKCommandBar::LoadMenu(menu.GetSafeHmenu(), TRUE);
        }
        if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
            // Sent and not posted, so the frame can adjust the reset bar before the refresh and
            // layout that follow.
            site->SendMessage(UTK_WM_TOOLBARRESET, 0, reinterpret_cast<LPARAM>(this));
        }
    }
    // Puts the child's icon and buttons back if the reset dropped them.
    RefreshMenu();
    OnIdleUpdate(TRUE, 0);
    OnRecalcLayout();
}

// The control sets in the map are shared with the source, not cloned, so a later change to a set
// shows through both bars. A source that is not a menu bar contributes just its toolbar part.
void CUTKMenuBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKToolBar::Copy(pCommandBar, bRecursive);
    auto* source = DYNAMIC_DOWNCAST(CUTKMenuBar, pCommandBar);
    if (source == nullptr) {
        return;
    }
    m_nIDDefaultMenu = source->m_nIDDefaultMenu;
    for (POSITION pos = source->m_pMDIMenus->GetStartPosition(); pos != nullptr;) {
        CUTKMenuBarMDIMenuInfo* info = nullptr;
        source->m_pMDIMenus->GetNextAssoc(pos, info);
        if (info == nullptr) {
            continue;
        }
        if (CUTKMenuBarMDIMenuInfo* mine = m_pMDIMenus->Lookup(info->m_nIDMenu)) {
            CUTKControls* oldSnapshot = mine->m_pControls->GetOriginalControls();
            // The incoming set replaces this bar's, and the old snapshot would go with the old
            // set. Handing it over keeps something to compare with and reset to; a snapshot the
            // incoming set already has takes precedence.
            if (oldSnapshot != nullptr && info->m_pControls->GetOriginalControls() == nullptr) {
                info->m_pControls->SetOriginalControls(UTKHoldRef(oldSnapshot));
            }
            mine->m_pControls = info->m_pControls;
        } else {
            m_pMDIMenus->SetAt(info->m_nIDMenu, UTKHoldRef(info));
        }
    }
}

CUTKCommandBar* CUTKMenuBar::Clone(BOOL bRecursive)
{
    // Created through the runtime class, so a derived menu bar yields a clone of its own type.
    auto* bar = static_cast<CUTKCommandBar*>(GetRuntimeClass()->CreateObject());
    if (bar != nullptr) {
        bar->Copy(this, bRecursive);
    }
    return bar;
}

// Receives the messages of the hooked frame, MDI client and child. hookHandled stops a message
// here with result as its answer, while hookContinue lets it go on.
int CUTKMenuBar::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                               LRESULT& result)
{
    const BOOL fromFrame = hWnd != nullptr && hWnd == m_hWndHookedFrame;
    switch (message) {
    case WM_DESTROY:
        // Must happen before the window is gone: a menu attached to a window is destroyed along
        // with it, a detached one is not.
        if (fromFrame && m_hMenuSaved != nullptr) {
            RestoreFrameMenu();
        }
        break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        if (hWnd != nullptr && hWnd == m_hWndHookedChild && m_hWnd != nullptr) {
            // Maximising and restoring both show up as a size change. Posting puts the refresh
            // after the message in hand, when the child's new state can be read.
            PostMessage(WM_TIMER, kRefreshTimerId, 0);
        }
        break;
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
        // The client has not finished creating, destroying or activating the child at this point,
        // so the refresh is posted here too.
        if (m_hWnd != nullptr) {
            PostMessage(WM_TIMER, kRefreshTimerId, 0);
        }
        break;
    case WM_SYSCOMMAND:
        // Alt or F10 alone arrives as SC_KEYMENU with lParam 0, while Alt+F carries the letter and
        // is left alone. The low four bits of wParam are used by the system and must be masked
        // off. A held Shift gives a negative key state and skips the block.
        if (fromFrame && IsVisible() && !GetThreadMouseManager()->IsMouseLocked() &&
            ::GetKeyState(VK_SHIFT) >= 0 && !IsCustomizeMode() &&
            (wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) {
            if (!PreviewAccel(VK_MENU)) {
                // Through the manager when there is one: it also sets the keyboard level that
                // keyboard tips follow. A bar that already tracks (Alt released after Alt+F)
                // keeps its open popup: the manager would close it.
                CUTKCommandBars* pCommandBars = GetCommandBars();
                if (pCommandBars != nullptr && !IsTrackingMode()) {
                    pCommandBars->EnterKeyboardTracking(this, 0);
                } else {
                    SetTrackingMode(TRUE, TRUE, TRUE);
                }
            }
            // Handled even when PreviewAccel took the key, so the frame does not enter its native
            // menu mode as well.
            result = 0;
            return hookHandled;
        }
        break;
    case WM_MDISETMENU: {
        if (!IsVisible()) {
            // A hidden bar lets the client set the menu if the frame shows a native one; otherwise
            // the message is swallowed and the frame stays without a menu.
            if (m_hWndHookedFrame != nullptr && ::GetMenu(m_hWndHookedFrame) != nullptr) {
                return hookContinue;
            }
            result = 0;
            return hookHandled;
        }
        // The control set is not swapped while the user customises it; the frame is just kept free
        // of a native menu.
        if (IsCustomizeMode()) {
            if (m_hWndHookedFrame != nullptr) {
                ::SetMenu(m_hWndHookedFrame, nullptr);
            }
        } else if ((m_dwFlags & kFlagIgnoreSetMenu) == 0) {
            // A null menu in the message stands for the frame's own, which is the one saved by
            // TakeOverFrame. That menu belongs to the default id, whichever template is active.
            HMENU menu = wParam != 0 ? reinterpret_cast<HMENU>(wParam) : m_hMenuSaved;
            UINT id = GetActiveDocTemplate();
            if (menu != nullptr && menu == m_hMenuSaved) {
                id = m_nIDDefaultMenu;
            }
            // A zero id, an unchanged id or an empty menu leaves the bar as it is.
            if (id != 0 && m_nIDCurrentMenu != 0 && id != m_nIDCurrentMenu && menu != nullptr &&
                ::GetMenuItemCount(menu) > 0) {
                CMenu* wrapped = CMenu::FromHandle(menu);
                SwitchMDIMenu(id, wrapped);
                if (m_hWndHookedFrame != nullptr) {
                    ::SetMenu(m_hWndHookedFrame, nullptr);
                }
                // The set just placed on the bar may lack the icon and buttons of the active
                // child, or hold those of an earlier one.
                RefreshMenu();
            }
        }
        result = 0;
        return hookHandled;
    }
    default:
        break;
    }
    // Other messages of the three hooked windows go on without the toolbar seeing them. What
    // remains, such as keys offered with a null window, is for the base class.
    if (hWnd != nullptr && (hWnd == m_hWndHookedFrame || hWnd == m_hWndHookedClient ||
                            hWnd == m_hWndHookedChild)) {
        return hookContinue;
    }
    return CUTKToolBar::OnHookMessage(hWnd, message, wParam, lParam, result);
}

LRESULT CUTKMenuBar::OnTimerMessage(WPARAM wParam, LPARAM)
{
    // This id is posted by OnHookMessage and needs no running timer; other ids go to the bar's
    // normal timer handling.
    if (wParam == kRefreshTimerId) {
        RefreshMenu();
        return 0;
    }
    OnTimer(wParam);
    return 0;
}

LRESULT CUTKMenuBar::OnDestroyMessage(WPARAM, LPARAM)
{
    // Runs before the handles are cleared, as it needs m_hWndHookedFrame.
    RestoreFrameMenu();
    // Drops the bar's hooks on the frame, client and child together, so none of them reports to a
    // destroyed bar.
    GetHookManager()->RemoveAll(this);
    m_hWndHookedFrame = nullptr;
    m_hWndHookedClient = nullptr;
    m_hWndHookedChild = nullptr;
    // The bar base's own destroy handling (drop target, tracking, animation buffers).
    CUTKCommandBar::OnDestroy();
    return 0;
}
