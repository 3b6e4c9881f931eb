// Activation of the main frame: its taskbar button and the window that gets the foreground. Kept
// apart because the message-box layer it uses and the engine's interfaces declare the same
// message-box flags.
#include "player/shell/MainFrame.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExt.h"
#include "player/core/HiddenParent.h"

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CUTKFrameWnd::OnActivate(state, other, minimized);
    if (MainView() == nullptr || (state != WA_ACTIVE && state != WA_CLICKACTIVE)) {
        return;
    }
    HiddenParent::ActivateMainFrameTab();
    HWND target = FindActiveOwnedPopup(m_hWnd, TRUE, TRUE);
    if (target == nullptr) {
        target = m_hWnd;
    }
    if (::GetForegroundWindow() != target && !::SetForegroundWindow(target)) {
        TraceLine(0, L"Err: %s!",
                  FormatSystemError(::GetLastError(), L"SetForegroundWindow(OnActivate)").c_str());
    }
}
