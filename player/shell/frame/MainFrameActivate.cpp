// Activation of the main frame: its taskbar button and the window that gets the foreground. Kept
// apart because the message-box layer it uses and the engine's interfaces declare the same
// message-box flags.
#include "player/shell/frame/MainFrame.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExt.h"
#include "player/shell/frame/HiddenParent.h"
#include "player/shell/frame/VideoOverlay.h"

namespace {

// A shown window of another program lies above the window (topmost ones aside).
bool OtherProgramAbove(HWND window)
{
    for (HWND w = ::GetWindow(window, GW_HWNDPREV); w != nullptr; w = ::GetWindow(w, GW_HWNDPREV)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(w, &process);
        if (process != ::GetCurrentProcessId() && ::IsWindowVisible(w) &&
            (::GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CUTKFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE &&
        (other == nullptr || ::GetWindowThreadProcessId(other->GetSafeHwnd(), nullptr) !=
                                 ::GetCurrentThreadId())) {
        ForgetHeldMediaKeys();
    }
    if (MainView() == nullptr || (state != WA_ACTIVE && state != WA_CLICKACTIVE)) {
        return;
    }
    HiddenParent::ActivateMainFrameTab(this);
    // Once the activation is complete the frame checks that the focus came with it (it stays
    // with nobody when the window that had it, a full-screen video, went away).
    PostMessage(WM_APP_PLACE_OVERLAYS, kTakeActivation, 0);
    HWND target = FindActiveOwnedPopup(m_hWnd, TRUE, TRUE);
    if (target == nullptr) {
        target = m_hWnd;
    }
    // Activated by a click, Wine can leave the frame below the program it came from (Windows
    // brings an activated window to the top): raised here, its video windows follow it.
    if (target == m_hWnd && OtherProgramAbove(m_hWnd)) {
        SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (::GetForegroundWindow() != target && !::SetForegroundWindow(target)) {
        TraceLine(0, L"Err: %s!",
                  FormatSystemError(::GetLastError(), L"SetForegroundWindow(OnActivate)").c_str());
    }
}
