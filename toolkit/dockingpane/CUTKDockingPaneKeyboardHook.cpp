// The docking keyboard hook of a thread and the manager operation that joins or leaves it.
#include "toolkit/dockingpane/CUTKDockingPaneKeyboardHook.h"

#include "platform/framework/window/CThreadLocal.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneWindowSelect.h"

#include <windows.h>

namespace {

// One object per thread, matching the hook it installs, which also sees the keys of one thread
// only.
THREAD_LOCAL(CUTKDockingPaneKeyboardHook, g_keyboardHook)

constexpr LPARAM kKeyUpBit = static_cast<LPARAM>(1) << 31;
constexpr LPARAM kAltBit = static_cast<LPARAM>(1) << 29;

BOOL IsDown(int key)
{
    // The high bit of GetKeyState means down, as of the message being handled, not the physical
    // key at this instant.
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The manager whose live layout holds a floating frame with this window.
CUTKDockingPaneManager* ManagerOfFloatingFrame(
    const CMap<HWND, HWND, CUTKDockingPaneManager*, CUTKDockingPaneManager*>& managers,
    HWND window)
{
    // The map is keyed by site window, so a floating frame cannot be looked up directly; the
    // objects of each live layout are searched instead.
    for (POSITION pos = managers.GetStartPosition(); pos != nullptr;) {
        HWND site = nullptr;
        CUTKDockingPaneManager* manager = nullptr;
        managers.GetNextAssoc(pos, site, manager);
        CUTKDockingPaneLayout* layout = manager != nullptr ? manager->GetLiveLayout() : nullptr;
        if (layout == nullptr)
            continue;
        for (POSITION at = layout->m_lstObjects.GetHeadPosition(); at != nullptr;) {
            CUTKDockingPaneBase* object = layout->m_lstObjects.GetNext(at);
            if (object->GetType() == dockingPaneTypeMiniWnd && object->GetPaneHwnd() == window)
                return manager;
        }
    }
    return nullptr;
}

}  // namespace

CUTKDockingPaneKeyboardHook::~CUTKDockingPaneKeyboardHook()
{
    // The thread ends: its hook goes with it even if a manager never left.
    Unhook();
}

CUTKDockingPaneKeyboardHook* CUTKDockingPaneKeyboardHook::GetThreadHook()
{
    return g_keyboardHook.GetData();
}

void CUTKDockingPaneKeyboardHook::Unhook()
{
    // The test makes a second call harmless, and clearing the handle lets a later registration
    // install the hook again.
    if (m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
}

void CUTKDockingPaneKeyboardHook::RegisterManager(CUTKDockingPaneManager* manager, BOOL enable)
{
    // The site window is the key, so it must exist both when a manager joins and when it leaves;
    // without it the call does nothing.
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    HWND key = site != nullptr ? site->GetSafeHwnd() : nullptr;
    if (key == nullptr)
        return;
    if (enable) {
        CUTKDockingPaneManager* known = nullptr;
        // A site window already in the map keeps its first entry.
        if (m_mapManagers.Lookup(key, known))
            return;
        // The first manager to join installs the hook and later ones share it.
        if (m_hHook == nullptr)
            m_hHook = ::SetWindowsHookExW(WH_KEYBOARD, HookProc, AfxGetInstanceHandle(),
                                          ::GetCurrentThreadId());
        m_mapManagers.SetAt(key, manager);
        return;
    }
    m_mapManagers.RemoveKey(key);
    // The last manager to leave takes the hook with it.
    if (m_mapManagers.IsEmpty())
        Unhook();
}

CUTKDockingPaneManager* CUTKDockingPaneKeyboardHook::FindFocusedManager() const
{
    // Climbs from the focus window through its parents until a registered site is met. No focus in
    // this thread gives null.
    for (HWND window = ::GetFocus(); window != nullptr;) {
        CUTKDockingPaneManager* manager = nullptr;
        if (m_mapManagers.Lookup(window, manager)) {
            CWnd* site = manager->GetSite();
            // A disabled site, as under a modal dialog, yields no manager, so the key goes on to
            // the application.
            return site != nullptr && ::IsWindowEnabled(site->GetSafeHwnd()) ? manager : nullptr;
        }
        const LONG style = ::GetWindowLongW(window, GWL_STYLE);
        // Only child windows are climbed: for a popup GetParent would return the owner and lead
        // out of the window that has the focus.
        if ((style & WS_CHILD) != 0) {
            window = ::GetParent(window);
            continue;
        }
        if ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0)
            return ManagerOfFloatingFrame(m_mapManagers, window);
        return nullptr;
    }
    return nullptr;
}

void CUTKDockingPaneKeyboardHook::OnPopupGone(CUTKDockingPaneWindowSelect* popup)
{
    // Compared first, so that a popup other than the open one cannot clear the pointer.
    if (m_pOpenPopup == popup)
        m_pOpenPopup = nullptr;
}

BOOL CUTKDockingPaneKeyboardHook::OpenWindowSelect(CUTKDockingPaneManager* manager,
                                                   BOOL startAmongPanes)
{
    CRuntimeClass* cls = manager->m_pWindowSelectClass != nullptr
                             ? manager->m_pWindowSelectClass
                             : RUNTIME_CLASS(CUTKDockingPaneWindowSelect);
    CObject* object = cls->CreateObject();
    auto* popup = dynamic_cast<CUTKDockingPaneWindowSelect*>(object);
    // A class that does not derive from the chooser is discarded and the key is left unhandled.
    if (popup == nullptr) {
        delete object;
        return FALSE;
    }
    popup->m_pManager = manager;
    popup->m_bStartAmongPanes = startAmongPanes;
    // Set before the chooser is shown, because key presses that arrive while it is up are
    // forwarded through this pointer.
    m_pOpenPopup = popup;
    const BOOL shown = popup->ShowWindowSelect();
    // Whatever way the chooser ended, it is no longer open and its window is gone.
    m_pOpenPopup = nullptr;
    m_nOpenKey = 0;
    // The window goes before its object. This function owns the popup, so a replacement class must
    // not delete itself when its window is destroyed.
    if (popup->GetSafeHwnd() != nullptr)
        popup->DestroyWindow();
    delete popup;
    return shown;
}

// TRUE makes HookProc swallow the key; each FALSE lets the application have it.
BOOL CUTKDockingPaneKeyboardHook::OnKeyDown(UINT key, LPARAM keyData)
{
    // The press that opened the chooser, handed again to a loop inside the hook: taken once.
    if (m_nOpenKey != 0 && key == m_nOpenKey && keyData == m_nOpenKeyData) {
        m_nOpenKey = 0;
        return TRUE;
    }
    const BOOL alt = (keyData & kAltBit) != 0;
    const BOOL ctrl = IsDown(VK_CONTROL);
    const BOOL shift = IsDown(VK_SHIFT);
    switch (key) {
    case VK_TAB:
        // Shift is not tested, so Ctrl+Shift+Tab passes here as well.
        if (!ctrl || alt)
            return FALSE;
        if (m_pOpenPopup != nullptr) {
            m_pOpenPopup->SendMessage(WM_KEYDOWN, VK_TAB, 0);
            return TRUE;
        }
        if (CUTKDockingPaneManager* manager = FindFocusedManager();
            manager != nullptr && (manager->m_nKeyboardNavigation & navigationSelectWindows)) {
            m_nOpenKey = key;
            // Both values are stored before the chooser opens, since the same press can come back
            // while it runs. The whole keyData is compared: an auto-repeat has the previous-state
            // bit set and so differs from a first press.
            m_nOpenKeyData = keyData;
            return OpenWindowSelect(manager, FALSE);
        }
        return FALSE;
    case VK_F7:
        if (!alt || ctrl)
            return FALSE;
        if (m_pOpenPopup != nullptr) {
            // Alt+F7 is forwarded as a Tab too, so an open chooser gets the same key from either
            // shortcut.
            m_pOpenPopup->SendMessage(WM_KEYDOWN, VK_TAB, 0);
            return TRUE;
        }
        if (CUTKDockingPaneManager* manager = FindFocusedManager();
            manager != nullptr && (manager->m_nKeyboardNavigation & navigationSelectPanes)) {
            m_nOpenKey = key;
            m_nOpenKeyData = keyData;
            return OpenWindowSelect(manager, TRUE);
        }
        return FALSE;
    case VK_F6:
        if (!alt || ctrl)
            return FALSE;
        if (CUTKDockingPaneManager* manager = FindFocusedManager();
            manager != nullptr && (manager->m_nKeyboardNavigation & navigationNextPane)) {
            // Posted rather than sent, so the hook returns before the command runs. Alt+F6 asks
            // for the next window, Alt+Shift+F6 for the previous one.
            manager->PostMessage(WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW);
            return TRUE;
        }
        return FALSE;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        if (!alt || ctrl || shift)
            return FALSE;
        if (CUTKDockingPaneManager* manager = FindFocusedManager();
            manager != nullptr && (manager->m_nKeyboardNavigation & navigationPaneMenu) &&
            manager->GetActivePane() != nullptr) {
            CUTKDockingPane* pane = manager->GetActivePane();
            // With a closed or hidden active pane no menu is requested, yet the key is still
            // taken.
            if (!pane->IsClosed() && !pane->IsHidden())
                manager->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, L'-');
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CUTKDockingPaneKeyboardHook::OnKeyUp(UINT key)
{
    // Once the opening key is released, a new press of it counts as a fresh one.
    if (key == m_nOpenKey)
        m_nOpenKey = 0;
}

LRESULT CALLBACK CUTKDockingPaneKeyboardHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CUTKDockingPaneKeyboardHook* hook = GetThreadHook();
    // Releases are only noted and then passed on. Testing for HC_ACTION keeps a message that is
    // merely peeked at, and not removed, from being handled twice.
    if (code == HC_ACTION && (lParam & kKeyUpBit) != 0 && hook != nullptr)
        hook->OnKeyUp(static_cast<UINT>(wParam));
    if (code == HC_ACTION && (lParam & kKeyUpBit) == 0 && hook != nullptr &&
        hook->OnKeyDown(static_cast<UINT>(wParam), lParam))
        return 1;
    return ::CallNextHookEx(hook != nullptr ? hook->m_hHook : nullptr, code, wParam, lParam);
}

// ---- the manager's part -------------------------------------------------------------------------

void CUTKDockingPaneManager::SetKeyboardNavigation(int options)
{
    const BOOL wasRegistered = m_nKeyboardNavigation != 0;
    m_nKeyboardNavigation = options;
    // Only a change between zero and non-zero joins or leaves the hook: 0 to 3 joins, 3 to 1 just
    // changes the mask, 1 to 0 leaves. The mask is read at each key press, so a new one works at
    // once.
    if ((options != 0) != wasRegistered)
        CUTKDockingPaneKeyboardHook::GetThreadHook()->RegisterManager(this, options != 0);
}
