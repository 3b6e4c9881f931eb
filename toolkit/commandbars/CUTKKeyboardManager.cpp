// The per-thread keyboard manager: registered sinks get every key press through a WH_KEYBOARD
// thread hook, newest first; a WH_CALLWNDPROC hook closes the menus when the application is
// deactivated. Both hooks live exactly while a sink is registered.
#include "toolkit/commandbars/CUTKKeyboardManager.h"

#include "platform/framework/FrameworkDefs.h"
#include "platform/framework/window/CThreadLocal.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKHookManagerHookAble.h"

#include <windows.h>

#include <vector>

namespace {

// Diverts the thread's key presses to the registered sinks before the focused window sees them.
// HookKeyboard installs the two thread hooks and lists the sink; KeyboardProc then hands a key to
// OnHookKey, which either closes the menus on Alt or offers the key to the sinks through
// ProcessKeyboardHooks. The answer travels back as the hook's return value, where 1 discards the
// key. While the sinks work, the key is noted in m_keyInHand so that TakeKeyInHand can pull its
// message out of the queue. The state is per thread, so registering and unregistering must happen
// on the thread whose keys are wanted.
THREAD_LOCAL(CUTKKeyboardManager, g_threadKeyboardManager)

constexpr LPARAM kAltDown = 1 << 29;
// Set on an auto-repeat, because the key was already down before this message.
constexpr LPARAM kPreviouslyDown = 1 << 30;

} // namespace

CUTKKeyboardManager* GetThreadKeyboardManager()
{
    return g_threadKeyboardManager.GetData();
}

CUTKKeyboardManager::CUTKKeyboardManager() = default;

CUTKKeyboardManager::~CUTKKeyboardManager()
{
    RemoveHooks();
    // The list holds plain pointers; emptying it leaves the sinks themselves alone.
    m_lstSinks.RemoveAll();
}

void CUTKKeyboardManager::RemoveHooks()
{
    if (m_hHookCallWnd != nullptr) {
        ::UnhookWindowsHookEx(m_hHookCallWnd);
        m_hHookCallWnd = nullptr;
    }
    if (m_hHookKeyboard != nullptr) {
        ::UnhookWindowsHookEx(m_hHookKeyboard);
        m_hHookKeyboard = nullptr;
    }
}

void CUTKKeyboardManager::HookKeyboard(CUTKHookManagerHookAble* sink)
{
    // A failed installation leaves a handle null; the sink is registered all the same and then
    // gets only what the frame's message filter passes on.
    if (m_hHookKeyboard == nullptr) {
        m_hHookKeyboard = ::SetWindowsHookExW(WH_KEYBOARD, &CUTKKeyboardManager::KeyboardProc,
                                              AfxGetInstanceHandle(), ::GetCurrentThreadId());
    }
    if (m_hHookCallWnd == nullptr) {
        m_hHookCallWnd = ::SetWindowsHookExW(WH_CALLWNDPROC, &CUTKKeyboardManager::CallWndProc,
                                             AfxGetInstanceHandle(), ::GetCurrentThreadId());
    }
    // Registering twice must not list the sink twice: it would be offered the same key again, and
    // one UnhookKeyboard would not remove it.
    if (sink != nullptr && m_lstSinks.Find(sink) == nullptr) {
        m_lstSinks.AddTail(sink);
    }
}

void CUTKKeyboardManager::UnhookKeyboard(CUTKHookManagerHookAble* sink)
{
    if (POSITION pos = m_lstSinks.Find(sink)) {
        m_lstSinks.RemoveAt(pos);
    }
    if (m_lstSinks.IsEmpty()) {
        RemoveHooks();
    }
}

BOOL CUTKKeyboardManager::ProcessKeyboardHooks(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A sink may unregister itself or others while it handles the key: walk a copy and skip
    // the sinks that are gone meanwhile.
    std::vector<CUTKHookManagerHookAble*> sinks;
    sinks.reserve(static_cast<size_t>(m_lstSinks.GetCount()));
    // HookKeyboard appends at the tail, so sinks registered as A, B, C are offered the key as C,
    // B, A.
    for (POSITION pos = m_lstSinks.GetTailPosition(); pos != nullptr;) {
        sinks.push_back(static_cast<CUTKHookManagerHookAble*>(m_lstSinks.GetPrev(pos)));
    }
    for (CUTKHookManagerHookAble* sink : sinks) {
        if (m_lstSinks.Find(sink) == nullptr) {
            continue;
        }
        // OnHookMessage takes these by reference. Fresh copies keep one sink's changes from
        // reaching the next.
        WPARAM wp = wParam;
        LPARAM lp = lParam;
        LRESULT result = 0;
        // The window is null, which lets a sink that also hooks windows, as CUTKMenuBar does, tell
        // a key from a window message.
        const int answer = sink->OnHookMessage(nullptr, message, wp, lp, result);
        if (answer != CUTKHookManagerHookAble::hookContinue) {
            return answer != CUTKHookManagerHookAble::hookPassOn;
        }
    }
    return TRUE;
}

BOOL CUTKKeyboardManager::OnHookKey(WPARAM vkey, LPARAM keyData)
{
    // Bit 31 marks a release. The empty list must be caught here, since ProcessKeyboardHooks
    // answers TRUE without sinks and the key would be swallowed.
    if (m_lstSinks.IsEmpty() || (keyData & 0x80000000) != 0) {
        return FALSE;
    }
    if ((keyData & kAltDown) != 0 && vkey == VK_MENU &&
        GetThreadMouseManager()->GetLockCount() <= 0) {
        if ((keyData & kPreviouslyDown) != 0) {
            return FALSE; // auto-repeat: the menus were closed by the first press
        }
        GetThreadMouseManager()->SendTrackLost();
        return TRUE;
    }
    // Saved and put back, not just cleared, so a nested call leaves the outer key's state as it
    // was.
    const WPARAM outerKey = m_keyInHand;
    const bool outerSet = m_keyInHandSet;
    m_keyInHand = vkey;
    m_keyInHandSet = true;
    const BOOL handled = ProcessKeyboardHooks(WM_KEYDOWN, vkey, keyData);
    m_keyInHand = outerKey;
    m_keyInHandSet = outerSet;
    return handled;
}

void CUTKKeyboardManager::TakeKeyInHand()
{
    if (!m_keyInHandSet) {
        return;
    }
    // Cleared first, so a second call during the same key cannot remove a later press of it.
    m_keyInHandSet = false;
    MSG msg;
    // Alt+F is queued as WM_SYSKEYDOWN, a plain F as WM_KEYDOWN, while the sinks see WM_KEYDOWN
    // for both. The first peek leaves the message queued, so a different key at the front is not
    // lost.
    for (const UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN}) {
        if (::PeekMessageW(&msg, nullptr, message, message, PM_NOREMOVE | PM_NOYIELD) &&
            msg.wParam == m_keyInHand) {
            ::PeekMessageW(&msg, nullptr, message, message, PM_REMOVE | PM_NOYIELD);
            return;
        }
    }
}

void CUTKKeyboardManager::OnHookCallWnd(UINT message, WPARAM wParam)
{
    if (message == WM_ACTIVATEAPP && !wParam) {
        GetThreadMouseManager()->SendTrackLost();
    }
}

LRESULT CALLBACK CUTKKeyboardManager::KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        // An exception must not unwind into the system code that calls the hook; after one, the
        // key goes on to the next hook.
        try {
            if (GetThreadKeyboardManager()->OnHookKey(wParam, lParam)) {
                return 1;
            }
        } catch (...) {
            ::OutputDebugStringW(L"CUTKKeyboardManager: exception in the keyboard hook\n");
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CUTKKeyboardManager::CallWndProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && lParam != 0) {
        try {
            const auto* info = reinterpret_cast<const CWPSTRUCT*>(lParam);
            GetThreadKeyboardManager()->OnHookCallWnd(info->message, info->wParam);
        } catch (...) {
            ::OutputDebugStringW(L"CUTKKeyboardManager: exception in the window hook\n");
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
