// The main window's icon in the notification area and the move of the main window between the
// taskbar and the tray: in tray mode ("MinimizeToTray") minimising hides the window behind the
// icon, whose click brings it back and whose right click opens a small command menu; in taskbar
// mode there is no icon. One object for the run (TheTray), registered with the core by SetTray;
// the main frame hands it the frame when it is made.
#pragma once

#include "player/core/program/PlayerShell.h"
#include "player/shell/tray/TrayTip.h"

#include <windows.h>

#include <atomic>
#include <string>

// The tray menu's resource and its template items, each standing for a main-frame command.
constexpr UINT kTrayMenuResource = 165;
constexpr UINT kTrayItemOpenMainWnd = 32875;
constexpr UINT kTrayItemClose = 32876;
constexpr UINT kTrayItemOpen = 32877;
constexpr UINT kTrayItemPlay = 32879;
constexpr UINT kTrayItemPause = 32881;
constexpr UINT kTrayItemStop = 32882;
constexpr UINT kTrayItemQuit = 32883;

// The icon's tip text holds at most this many characters (the system's field keeps 128 with
// the terminator).
constexpr size_t kTrayTipMax = 127;

// The command a tray template item stands for; 0 for any other id.
UINT TrayMenuCommand(UINT templateItemId);

// The tip for the state: "<program> [<state><extra>]. <name>", name the path's last part
// ("Untitled" when empty, "*" added when modified); not yet cut to kTrayTipMax.
std::wstring FormatTrayTip(const std::wstring& path, bool modified, bool playing, bool paused);

// The part of a tip the notification area takes: its first kTrayTipMax characters.
std::wstring TrayTipText(const std::wstring& tip);

// The text of a tray menu item: the template text (Pause's replaced by the pause state), and
// with global hot keys in use a tab and the command's hot key (only the tab when it has none).
std::wstring TrayMenuItemText(UINT command, const std::wstring& templateText, bool paused,
                              bool hotKeysInUse, const std::wstring& hotKeyText);

class TrayCtrl : public ITrayControl, public ITrayTip {
public:
    TrayCtrl() = default;
    virtual ~TrayCtrl() = default;
    TrayCtrl(const TrayCtrl&) = delete;
    TrayCtrl& operator=(const TrayCtrl&) = delete;

    // The frame whose window goes to the tray (null: none, and nothing is done): the frame gives
    // itself when it is made and takes itself back when its window goes.
    void SetShell(IPlayerShell* shell) { m_shell.store(shell); }

    // ---- ITrayControl ----
    void ReadSettings();
    BOOL IsTrayMode() override { return m_trayMode; }
    BOOL MinimizeApp() override;
    BOOL RestoreApp() override;
    BOOL ApplyTrayMode() override;

    BOOL AddIcon();
    void RemoveIcon();
    // Refreshes the tip from the playback state and the open file (only while the icon exists).
    void UpdateTip() override;
    void SetTip(const std::wstring& text);
    // WM_APP_TRAYNOTIFY: wParam the icon id, lParam the mouse message. Always handled, result 1.
    BOOL OnTrayNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Builds and tracks the tray menu at the cursor, then posts the chosen command.
    void ShowMenu();

    // The tray menu while it is tracked, else null: the pause command's state handler leaves
    // this menu's text alone.
    HMENU MenuBeingShown() const { return m_menuShown; }
    BOOL IsIconAdded() const { return m_iconAdded; }
    // The tip last handed to the notification area.
    const std::wstring& Tip() const { return m_tip; }
    BOOL IsMinimized() const { return m_minimized; }
    // Cleared by the frame's SC_RESTORE: the window left the minimised state by itself.
    void ClearMinimized() { m_minimized = FALSE; }

private:
    // Shell_NotifyIconW with the icon's common fields filled in; FALSE when refused.
    BOOL Notify(DWORD message, UINT flags, const std::wstring& tip);
    void SetAppWindowStyle(HWND window);
    // The main frame's window; null while there is none.
    HWND MainWindow() const;
    static void SetShowCommand(int show);

    HMENU m_menuShown = nullptr;
    BOOL m_trayMode = FALSE;
    BOOL m_taskbarMode = TRUE;
    BOOL m_iconAdded = FALSE;
    BOOL m_minimized = FALSE;
    std::wstring m_tip;
    std::atomic<IPlayerShell*> m_shell{nullptr};
};

// The one tray control of the run.
TrayCtrl& TheTray();
