// The shell auto-completion of command-bar text fields: binding through shlwapi at run time,
// the thread window hook that spots the suggestion window appearing and going, and the hand-over
// of navigation keys to it.
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"

#include "platform/framework/FrameworkDefs.h"
#include "toolkit/controls/IUTKControlSite.h"

#include <windows.h>

// Connects an edit window to the shell's text completion and follows the suggestion window the
// shell opens for it. Binding happens once per edit window; turning the hook on then installs a
// window hook for the calling thread and makes that object the active one. The hook callback hands
// each message to the active object, which starts tracking when a window of the suggestion class
// is about to show and stops when it hides or is destroyed. The static hook handle and active
// pointer are set and cleared together, and the tracked window is registered as trusted exactly as
// long as it is remembered.
HHOOK CUTKControlComboBoxAutoCompleteWnd::s_hook = nullptr;
CUTKControlComboBoxAutoCompleteWnd* CUTKControlComboBoxAutoCompleteWnd::s_active = nullptr;

namespace {

using SHAutoCompleteFn = HRESULT(WINAPI*)(HWND, DWORD);

BOOL IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

} // namespace

// Taking the hook off first matters: the callback reaches its object through s_active, which would
// otherwise point at a destroyed object.
CUTKControlComboBoxAutoCompleteWnd::~CUTKControlComboBoxAutoCompleteWnd()
{
    SetHook(FALSE);
    StopTracking();
}

HRESULT CUTKControlComboBoxAutoCompleteWnd::Bind(HWND edit, DWORD flags)
{
    m_edit = edit;
    // The shell keeps its completion object on the window; the library can go at once.
    HMODULE shlwapi = ::LoadLibraryW(L"shlwapi.dll");
    if (shlwapi == nullptr) {
        return E_FAIL;
    }
    auto fn = reinterpret_cast<SHAutoCompleteFn>(
        reinterpret_cast<void*>(::GetProcAddress(shlwapi, "SHAutoComplete")));
    const HRESULT hr = fn != nullptr ? fn(edit, flags) : E_FAIL;
    ::FreeLibrary(shlwapi);
    return hr;
}

// The hook has one holder at a time. If A holds it, turning B on changes nothing, and turning B
// off leaves A's hook in place and only ends B's own tracking.
void CUTKControlComboBoxAutoCompleteWnd::SetHook(BOOL on)
{
    if (on) {
        if (s_hook == nullptr) {
            s_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, AfxGetInstanceHandle(),
                                         ::GetCurrentThreadId());
            // A failed installation leaves s_active null, so no keyboard registration is made that
            // the off path would not undo.
            if (s_hook != nullptr) {
                UTKControlInput().HookKeyboard(this);
                s_active = this;
            }
        }
        return;
    }
    if (s_hook != nullptr && s_active == this) {
        ::UnhookWindowsHookEx(s_hook);
        UTKControlInput().UnhookKeyboard(this);
        s_hook = nullptr;
        s_active = nullptr;
    }
    StopTracking();
}

void CUTKControlComboBoxAutoCompleteWnd::HideSuggestions()
{
    // Tracking is not ended here: while the hook is on, the hide request comes back through
    // OnHookedMessage as SWP_HIDEWINDOW and ends it there.
    if (m_suggestions != nullptr && ::IsWindow(m_suggestions)) {
        ::ShowWindow(m_suggestions, SW_HIDE);
    }
}

BOOL CUTKControlComboBoxAutoCompleteWnd::OnEditKey(UINT key, LPARAM keyData)
{
    if (m_suggestions == nullptr || !::IsWindow(m_suggestions) || IsKeyDown(VK_MENU)) {
        return FALSE;
    }
    if (key != VK_PRIOR && key != VK_NEXT && key != VK_UP && key != VK_DOWN) {
        return FALSE;
    }
    // The list inside the suggestion window is its last child; a window without children
    // takes the key itself.
    HWND target = ::GetWindow(m_suggestions, GW_CHILD);
    if (target != nullptr) {
        target = ::GetWindow(target, GW_HWNDLAST);
    }
    MSG msg{};
    msg.hwnd = target != nullptr ? target : m_suggestions;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = keyData;
    msg.time = static_cast<DWORD>(::GetMessageTime());
    // IsDialogMessageW takes a whole MSG, so one is rebuilt around the key with its original
    // lParam; its answer tells the caller whether the key was used up.
    return ::IsDialogMessageW(m_suggestions, &msg);
}

int CUTKControlComboBoxAutoCompleteWnd::OnHookMessage(HWND, UINT message, WPARAM&, LPARAM&,
                                                      LRESULT&)
{
    return message == WM_MOUSEWHEEL && m_suggestions != nullptr ? hookPassOn : hookContinue;
}

void CUTKControlComboBoxAutoCompleteWnd::OnHookedMessage(HWND wnd, UINT message, LPARAM lParam)
{
    if (wnd == nullptr) {
        return;
    }
    // A suggestion window destroyed while shown never reports hiding; it must not stay
    // trusted (its handle may be reused by an unrelated window).
    if ((message == WM_DESTROY || message == WM_NCDESTROY) && wnd == m_suggestions) {
        StopTracking();
        return;
    }
    if (message != WM_WINDOWPOSCHANGING || lParam == 0) {
        return;
    }
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // One window is tracked at a time; until it hides or is destroyed, other windows being shown
    // are ignored.
    if (m_suggestions != nullptr) {
        if (wnd == m_suggestions && (pos->flags & SWP_HIDEWINDOW) != 0) {
            StopTracking();
        }
        return;
    }
    if ((pos->flags & SWP_SHOWWINDOW) == 0) {
        return;
    }
    // The class name is fetched last, since this runs for messages sent to windows all over the
    // thread and the flag tests above discard nearly all of them cheaply.
    wchar_t className[256] = {};
    if (::GetClassNameW(wnd, className, 256) == 0 || ::lstrcmpW(className, kSuggestionClass) != 0) {
        return;
    }
    Track(wnd);
    // Posted, not sent: the hook runs before the window has handled its position change, so the
    // edit window reacts only after that has finished.
    if (m_edit != nullptr) {
        ::PostMessageW(m_edit, kSuggestionsShownMessage, 0, 0);
    }
}

void CUTKControlComboBoxAutoCompleteWnd::Track(HWND wnd)
{
    if (wnd == m_suggestions) {
        return;
    }
    StopTracking();
    UTKControlInput().AddTrustedWindow(wnd);
    m_suggestions = wnd;
}

void CUTKControlComboBoxAutoCompleteWnd::StopTracking()
{
    // Clearing the handle makes a repeated call do nothing, so each registration is removed once.
    if (m_suggestions != nullptr) {
        UTKControlInput().RemoveTrustedWindow(m_suggestions);
        m_suggestions = nullptr;
    }
}

LRESULT CALLBACK CUTKControlComboBoxAutoCompleteWnd::CallWndProc(int code, WPARAM wParam,
                                                                 LPARAM lParam)
{
    if (code == HC_ACTION && lParam != 0 && s_active != nullptr) {
        const auto* info = reinterpret_cast<const CWPSTRUCT*>(lParam);
        s_active->OnHookedMessage(info->hwnd, info->message, info->lParam);
    }
    // The message is passed down the hook chain whether or not an object is active.
    return ::CallNextHookEx(s_hook, code, wParam, lParam);
}
