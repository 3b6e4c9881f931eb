// The tray control's moves of the main window between the taskbar and the tray: minimise,
// restore and a changed mode. Kept apart because the message-box layer used here and the
// engine's interfaces declare the same message-box flags.
#include "player/shell/tray/TrayCtrl.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExt.h"
#include "platform/framework/frame/FrameworkFrame.h"

#include <windows.h>

HWND TrayCtrl::MainWindow() const
{
    IPlayerShell* frame = m_shell.load();
    if (frame == nullptr) {
        return nullptr;
    }
    HWND window = frame->GetWindow();
    return ::IsWindow(window) ? window : nullptr;
}

void TrayCtrl::SetShowCommand(int show)
{
    if (CWinApp* app = AfxGetApp()) {
        app->m_nCmdShow = show;
    }
}

void TrayCtrl::SetAppWindowStyle(HWND window)
{
    // Only a tray icon that exists may stand in for the taskbar button: without it the window
    // keeps its button, so a minimised window can always be brought back.
    const bool taskbar = !m_trayMode || !m_iconAdded;
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = taskbar ? (style | WS_EX_APPWINDOW) : (style & ~WS_EX_APPWINDOW);
    if (wanted != style) {
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
    }
}

BOOL TrayCtrl::MinimizeApp()
{
    HWND window = MainWindow();
    if (window == nullptr) {
        return FALSE;
    }
    TraceLine(0, L"MinimizeApp");
    if (m_trayMode) {
        if (!AddIcon()) {
            return FALSE;
        }
        SetAppWindowStyle(window);
        ::ShowWindow(window, SW_HIDE);
    }
    m_minimized = TRUE;
    SetShowCommand(SW_HIDE);
    return TRUE;
}

BOOL TrayCtrl::RestoreApp()
{
    HWND window = MainWindow();
    if (window == nullptr) {
        return FALSE;
    }
    TraceLine(0, L"RestoreApp");
    SetShowCommand(SW_SHOW);
    m_minimized = FALSE;
    if (m_trayMode) {
        AddIcon();
    } else {
        RemoveIcon();
    }
    SetAppWindowStyle(window);
    ::SendMessageW(window, WM_SYSCOMMAND, ::IsZoomed(window) ? SC_MAXIMIZE : SC_RESTORE, 0);
    ::ShowWindow(window, SW_SHOW);
    ::ShowOwnedPopups(window, TRUE);
    HWND front = FindActiveOwnedPopup(window, TRUE, TRUE);
    if (front == nullptr) {
        front = window;
    }
    if (!::SetForegroundWindow(front)) {
        TraceLine(0, L"Err: %s!",
                  FormatSystemError(::GetLastError(), L"SetForegroundWindow(RestoreApp)").c_str());
    }
    return TRUE;
}

BOOL TrayCtrl::ApplyTrayMode()
{
    HWND window = MainWindow();
    if (window == nullptr) {
        return FALSE;
    }
    if (m_trayMode) {
        AddIcon();
    } else {
        RemoveIcon();
    }
    // Hidden while the style changes, so the shell takes the new taskbar style when it shows.
    ::ShowWindow(window, SW_HIDE);
    SetAppWindowStyle(window);
    const bool inTray = m_trayMode && m_iconAdded;
    int show = SW_SHOWNA;
    if (m_minimized) {
        show = inTray ? SW_HIDE : SW_SHOWMINNOACTIVE;
    }
    ::ShowWindow(window, show);
    if (!inTray) {
        ::ShowOwnedPopups(window, TRUE);
    }
    return TRUE;
}
