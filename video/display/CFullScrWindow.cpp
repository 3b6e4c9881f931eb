// Placement, the renderer move, the keys and activations that end full screen, and the
// cursor's hiding in the full-screen window.
#include "video/display/CFullScrWindow.h"

#include "video/display/CFullScrPanel.h"
#include "video/display/CVideoBoard.h"
#include "video/display/DisplayResource.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/MonitorList.h"
#include "video/display/ViewController.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// A Ctrl chord or a function key is one of the player's shortcuts, not a key of the panel's
// buttons and slider: it goes on to the player's own translation, which the panel's dialog
// keys would otherwise take (Ctrl+U would never pause while the panel shows).
bool IsPlayerShortcut(const MSG& message)
{
    // Messages other than these four, WM_CHAR among them, are never shortcuts here and stay
    // available to the panel's dialog keys.
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP &&
        message.message != WM_SYSKEYDOWN && message.message != WM_SYSKEYUP) {
        return false;
    }
    const WPARAM key = message.wParam;
    if (key >= VK_F1 && key <= VK_F24) {
        return true;
    }
    // GetKeyState sets the high bit of its SHORT for a key that is down, so a negative value means
    // Ctrl is held. The Ctrl key's own messages are left out: with Ctrl+U only the U messages
    // count as the chord.
    return ::GetKeyState(VK_CONTROL) < 0 && key != VK_CONTROL && key != VK_LCONTROL &&
           key != VK_RCONTROL;
}

}  // namespace

// Shared by the thread's full-screen windows. The hook procedures get no object of their own, so
// they find the window and its panel through s_hookOwner and must test it for null.
CFullScrWindow* CFullScrWindow::s_hookOwner = nullptr;
HHOOK CFullScrWindow::s_keyHook = nullptr;
HHOOK CFullScrWindow::s_mouseHook = nullptr;

// The monitor rectangle has to be known before Create, because OnInitDialog places the window by
// it. If no monitor is found the rectangle stays empty, and so does the window's size. The timer
// ids differ by kind, 2 and 3 for kind 1 and 4 and 5 otherwise, so that OnTimer can tell them
// apart.
CFullScrWindow::CFullScrWindow(ViewController* controller, HWND normalWindow, int kind,
                               const wchar_t* settingsText)
    : m_kind(kind),
      m_panelTimerId(kind == 1 ? 3 : 5),
      m_cursorTimerId(kind == 1 ? 2 : 4),
      m_controller(controller),
      m_normalWindow(normalWindow)
{
    MonitorList monitors;
    if (const MonitorInfo* monitor = monitors.GetForStream(kind, settingsText)) {
        m_monitorRect = monitor->rect;
    }
    if (!Create(IDD_FULL_SCREEN, CWnd::FromHandle(normalWindow))) {
        LOG_UNEXPECTED(FormatText(L"CDialog::Create Err=%u", GetLastError()));
    }
    // Made after Create because it takes this window as its parent. Messages that arrive during
    // Create therefore find m_panel null, which is why the handlers test it.
    m_panel = std::make_unique<CFullScrPanel>(this, kind, settingsText);
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    if (!GetCursorInfo(&cursor)) {
        LOG_UNEXPECTED(FormatText(L"GetCursorInfo Err=%u", GetLastError()));
        m_hideCursor = FALSE;
    } else if (!(cursor.flags & CURSOR_SHOWING) || !GetCursor()) {
        // A cursor hidden already is somebody else's: never shown again by us.
        m_hideCursor = FALSE;
    }
    if (s_hookOwner == nullptr) {
        InstallHooks();
    }
}

void CFullScrWindow::InstallHooks()
{
    HMODULE module = nullptr;
    // Finds the module that contains this code, which need not be the program's executable. The
    // reference count is left unchanged, so there is no FreeLibrary to pair with this call.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CFullScrWindow::KeyHook), &module);
    const DWORD thread = GetCurrentThreadId();
    // Set before the hooks exist, since their procedures read it from the first message on. It
    // also stays set if a hook fails, and RemoveHooks then skips the null handle.
    s_hookOwner = this;
    s_keyHook = SetWindowsHookExW(WH_GETMESSAGE, KeyHook, module, thread);
    if (!s_keyHook) {
        LOG_UNEXPECTED(FormatText(L"SetWindowsHookEx(WH_GETMESSAGE) Err=%u", GetLastError()));
    }
    s_mouseHook = SetWindowsHookExW(WH_MOUSE, MouseHook, module, thread);
    if (!s_mouseHook) {
        LOG_UNEXPECTED(FormatText(L"SetWindowsHookEx(WH_MOUSE) Err=%u", GetLastError()));
    }
}

void CFullScrWindow::RemoveHooks()
{
    if (s_keyHook) {
        UnhookWindowsHookEx(s_keyHook);
    }
    if (s_mouseHook) {
        UnhookWindowsHookEx(s_mouseHook);
    }
    s_keyHook = nullptr;
    s_mouseHook = nullptr;
    s_hookOwner = nullptr;
}

// Runs as the thread takes a message from its queue and may change that message in place. Only
// PM_REMOVE is handled: a message that is merely peeked at will come by again, and the panel would
// act on it twice.
LRESULT CALLBACK CFullScrWindow::KeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    CFullScrWindow* owner = s_hookOwner;
    if (code >= 0 && wParam == PM_REMOVE && message && message->message >= WM_KEYFIRST &&
        message->message <= WM_KEYLAST && owner && owner->m_panel &&
        owner->m_panel->IsShown()) {
        // The panel is a modeless dialog of the engine inside the player's message loop: it
        // gets its keyboard navigation here. What it took is not dispatched a second time.
        HWND panel = owner->m_panel->GetSafeHwnd();
        if (panel && (message->hwnd == panel || ::IsChild(panel, message->hwnd)) &&
            !IsPlayerShortcut(*message) && ::IsDialogMessageW(panel, message)) {
            // The window is told by a posted message, so full screen is not left while this hook
            // is still running.
            if (message->wParam == VK_ESCAPE) {
                ::PostMessageW(owner->m_hWnd, CVideoBoard::kLeaveFullScreen, 0, 0);
            }
            message->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// For WH_MOUSE, wParam is the mouse message itself. A double click outside the panel leaves full
// screen, while one on the panel belongs to its buttons and slider. The click is passed on in both
// cases.
LRESULT CALLBACK CFullScrWindow::MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    CFullScrWindow* owner = s_hookOwner;
    if (code >= 0 && wParam == WM_LBUTTONDBLCLK && owner && owner->m_panel &&
        owner->m_panel->IsShown() && !owner->IsCursorOverPanel()) {
        ::PostMessageW(owner->m_hWnd, CVideoBoard::kLeaveFullScreen, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

CFullScrWindow::~CFullScrWindow()
{
    // Relies on the constructor having made the panel, whether or not the window itself could be
    // created.
    m_panel->HidePanel();
    // Gives the stream back to the normal window and restores the cursor while this window still
    // exists. It also clears m_shown, so losing activation during destruction posts no leave
    // message.
    Show(FALSE);
    // Whichever full-screen window goes first takes the hooks with it.
    if (s_hookOwner != nullptr) {
        RemoveHooks();
    }
    // The panel goes first: as an owned window it would otherwise die with this one before
    // it could tell the player about a drag under way.
    m_panel.reset();
    if (m_hWnd && ::IsWindow(m_hWnd) && !::DestroyWindow(m_hWnd)) {
        LOG_UNEXPECTED(FormatText(L"DestroyWindow Err=%u", GetLastError()));
    }
}

BOOL CFullScrWindow::IsCursorOverPanel() const
{
    POINT cursor{};
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_panel || !m_panel->GetSafeHwnd() ||
        !::GetCursorPos(&cursor)) {
        return FALSE;
    }
    RECT rect{};
    ::GetWindowRect(m_panel->GetSafeHwnd(), &rect);
    // PtInRect treats a rectangle whose right or bottom is smaller than its left or top as empty,
    // so the edges are put in order first.
    const RECT normal{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                      std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    return ::PtInRect(&normal, cursor);
}

// Each call starts the full delay of 3000 ms again, so the panel stays up while calls keep coming.
void CFullScrWindow::ShowPanelAndArm()
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_panel) {
        return;
    }
    ::KillTimer(m_hWnd, m_panelTimerId);
    if (m_panel->IsShown()) {
        ::SetForegroundWindow(m_panel->GetSafeHwnd());
    } else {
        ::SetForegroundWindow(m_hWnd);
        m_panel->ShowPanel();
    }
    ::SetTimer(m_hWnd, m_panelTimerId, kPanelDelay, nullptr);
}

void CFullScrWindow::OnPanelTimer()
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_panel) {
        return;
    }
    // Returning without KillTimer keeps the timer running: the question is asked again every 3000
    // ms until the cursor has left the panel and its menu is closed.
    if (IsCursorOverPanel() || m_panel->IsMenuOpen()) {
        ::SetForegroundWindow(m_panel->GetSafeHwnd());
        return;
    }
    ::KillTimer(m_hWnd, m_panelTimerId);
    m_controller->RepaintAll();
    // Hidden before WM_SETFOCUS is posted, because that message hands the foreground to the panel
    // as long as it reports itself shown.
    m_panel->HidePanel();
    ::SetForegroundWindow(m_hWnd);
    ::PostMessageW(m_hWnd, WM_SETFOCUS, 0, 0);
}

// The size is the difference of the edges: a monitor from 1920,0 to 3840,1080 gives a window of
// 1920 by 1080 placed at 1920,0.
BOOL CFullScrWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, m_monitorRect.left, m_monitorRect.top,
                   m_monitorRect.right - m_monitorRect.left,
                   m_monitorRect.bottom - m_monitorRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Moves the renderer between the normal window and this one and returns the controller's error
// text, empty on success. A missing window also gives an empty text. The controller counts streams
// from 0, hence m_kind - 1.
std::wstring CFullScrWindow::Show(BOOL show)
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        return L"";
    }
    if (!show) {
        RevealCursor();
        ::KillTimer(m_hWnd, m_cursorTimerId);
        // Cleared before the window is hidden: hiding deactivates it, and WM_ACTIVATE would take
        // that for the user leaving.
        m_shown = FALSE;
        ::ShowWindow(m_hWnd, SW_HIDE);
        return m_controller->InsertVideoWindow(m_normalWindow, m_kind - 1);
    }
    m_shown = FALSE;
    ::SetWindowPos(m_hWnd, nullptr, m_monitorRect.left, m_monitorRect.top,
                   m_monitorRect.right - m_monitorRect.left,
                   m_monitorRect.bottom - m_monitorRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The renderer moves in before the window becomes visible. On an error this call does not show
    // the window, m_shown stays FALSE and no cursor timer is started.
    const std::wstring error = m_controller->InsertVideoWindow(m_hWnd, m_kind - 1);
    if (!error.empty()) {
        return error;
    }
    m_shown = TRUE;
    ::ShowWindow(m_hWnd, SW_SHOW);
    ShowCursorAndArm();
    return L"";
}

// Posted, not carried out here: WindowProc calls this and goes on using the object afterwards.
void CFullScrWindow::LeaveFullScreen()
{
    ::PostMessageW(m_hWnd, CVideoBoard::kLeaveFullScreen, 0, 0);
}

void CFullScrWindow::OnCancel()
{
    LeaveFullScreen();
}

// Starts the 5000 ms wait for hiding the cursor again. When m_hideCursor is FALSE the timer still
// runs, but OnCursorTimer returns without doing anything.
void CFullScrWindow::ShowCursorAndArm()
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        return;
    }
    if (m_hideCursor) {
        ::KillTimer(m_hWnd, m_cursorTimerId);
        RevealCursor();
        ::SetForegroundWindow(m_hWnd);
        ::PostMessageW(m_hWnd, WM_SETFOCUS, 0, 0);
    }
    ::SetTimer(m_hWnd, m_cursorTimerId, kCursorDelay, nullptr);
}

void CFullScrWindow::OnCursorTimer()
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_hideCursor || !m_panel) {
        return;
    }
    if (m_controller->IsCursorOverPanel() || m_controller->IsPanelShown()) {
        // Asked again after the next delay: the panel is in use.
        ::SetForegroundWindow(m_panel->GetSafeHwnd());
        return;
    }
    ::KillTimer(m_hWnd, m_cursorTimerId);
    ::SetForegroundWindow(m_hWnd);
    ::PostMessageW(m_hWnd, WM_SETFOCUS, 0, 0);
    if (!m_cursorHidden) {
        // ShowCursor returns the new display count, and the cursor is hidden only below zero. From
        // 0 one call gives -1 and ends the loop; from 1 it takes two.
        while (::ShowCursor(FALSE) >= 0) {
        }
        m_cursorHidden = TRUE;
    }
    m_controller->RepaintAll();
}

void CFullScrWindow::RevealCursor()
{
    // Only what this window hid is shown again: every ShowCursor call moves the thread's
    // display count, so unpaired calls would leave the cursor visible for good.
    if (m_cursorHidden) {
        // The reverse of the loop in OnCursorTimer: from -1 one call returns 0, and the cursor is
        // visible.
        while (::ShowCursor(TRUE) < 0) {
        }
        m_cursorHidden = FALSE;
    }
}

void CFullScrWindow::OnTimer(UINT_PTR id)
{
    if (id == m_cursorTimerId) {
        OnCursorTimer();
    } else if (id == m_panelTimerId) {
        OnPanelTimer();
    }
}

// With moves at 10,10, again 10,10 and then 12,10, the first is stored, the second ignored and the
// third shows panel and cursor. The stored position is then reset to -1,-1, so the next move is
// only stored again.
void CFullScrWindow::OnMouseMove(POINT point)
{
    // The move sent when a window appears is not the user's: only a second, different
    // position counts.
    if (m_lastMouse.x == -1 && m_lastMouse.y == -1) {
        m_lastMouse = point;
        return;
    }
    if (point.x == m_lastMouse.x && point.y == m_lastMouse.y) {
        return;
    }
    ShowPanelAndArm();
    // May take the foreground from the panel just shown, but it then also posts WM_SETFOCUS, which
    // gives it back to the panel.
    ShowCursorAndArm();
    m_lastMouse = POINT{-1, -1};
}

LRESULT CFullScrWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_TAB:
        case VK_ESCAPE:
        case VK_LWIN:
        case VK_RWIN:
        case VK_RMENU:
            LOG_INFO(FormatText(L"VK pressed(FULL_WND_OFF): 0x%X", static_cast<unsigned>(wParam)));
            LeaveFullScreen();
            break;
        default:
            break;
        }
        break;
    // Other methods post this message to themselves to settle the focus: it goes on to the panel
    // if that is shown and stays here otherwise.
    case WM_SETFOCUS:
        if (m_panel && m_panel->IsShown()) {
            ::SetForegroundWindow(m_panel->GetSafeHwnd());
        }
        break;
    case WM_KEYUP:
        ::SetForegroundWindow(m_hWnd);
        ::PostMessageW(m_hWnd, WM_SETFOCUS, 0, 0);
        break;
    case WM_MOUSEMOVE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        // The macros keep the sign of the coordinates, which LOWORD and HIWORD would lose.
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return result;
    }
    case WM_LBUTTONDOWN:
        ShowCursorAndArm();
        break;
    case WM_ACTIVATE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        // On deactivation lParam is the window being activated. A change to the window's own panel
        // does not end full screen.
        if (LOWORD(wParam) == WA_INACTIVE && m_shown &&
            (!m_panel || reinterpret_cast<HWND>(lParam) != m_panel->GetSafeHwnd())) {
            LeaveFullScreen();
        }
        return result;
    }
    case WM_ACTIVATEAPP:
        // On deactivation lParam is the thread that owns the newly active window. This also covers
        // a switch made while the panel was active, when this window gets no WM_ACTIVATE. Full
        // screen ends only if the other thread's active window is on the same monitor, so work on
        // a second monitor does not end it here.
        if (!wParam && m_shown) {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            if (GetGUIThreadInfo(static_cast<DWORD>(lParam), &info) && info.hwndActive &&
                MonitorFromWindow(info.hwndActive, MONITOR_DEFAULTTONEAREST) ==
                    MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST)) {
                LeaveFullScreen();
            }
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
