// What the player core calls of the shell: the main frame's handlers and values (with the
// keyboard shortcut texts and the speed menu's actions), the view's layout commands and the tray
// control. The shell's frame implements these, and tests put fakes in their place. The core never
// looks the frame up: its functions take the shell from their callers, and the objects made
// before the frame (the engine's callback object, the document, the hidden owner) are handed it
// by the frame when it is made. The program registers its windows through SetMainFrame,
// SetMainView and SetTray.
#pragma once

#include "WinNT_SP/Include_VS2005/WindowHelpers.h"  // WM_APP_NET_STATUS

#include <windows.h>
#include <mmreg.h>

#include <string>

class IPlayerShell {
public:
    virtual HWND GetWindow() = 0;
    virtual double GetDuration() = 0;  // the length the position display shows
    virtual void UpdatePosition() = 0;
    virtual BOOL IsPaneVisible(UINT paneId) = 0;
    virtual void SetPaneSize(UINT paneId, int width, int height) = 0;
    virtual HACCEL GetAccelTable() = 0;
    virtual int GetSelectedBookmarkCount() = 0;

    virtual void OnStop() = 0;
    virtual void OnPlay() = 0;
    virtual void OnSpeedLess() = 0;
    virtual void OnSpeedMore() = 0;
    virtual void OnPause() = 0;
    virtual void OnGoLeft() = 0;
    virtual void OnGoRight() = 0;
    virtual void OnGoToStart() = 0;
    virtual void OnGoToEnd() = 0;
    virtual void OnGoLeftFrame() = 0;
    virtual void OnGoRightFrame() = 0;
    virtual void ResetSpeed() = 0;
    virtual void RefreshBookmarks() = 0;
    // The open presentation changed (opened, replaced or closed): the video windows fit its
    // videos. A shell without video windows has nothing to do.
    virtual void FitVideoWindows() {}
    // The slider is the frame's current position slider for the duration of the call.
    virtual void OnPositionSliderScroll(UINT code, HWND slider) = 0;
    // Called on the engine's streaming thread.
    virtual void OnAudioLevelData(int source, const WAVEFORMATEX* format, const BYTE* data,
                                  long bytes) = 0;
    // The speed popup under the button, without the list-editing entry.
    virtual void TrackSpeedMenu(HWND button, HWND owner) = 0;
    // The shortcut text of a command from the shell's keyboard shortcuts (empty: none).
    virtual std::wstring GetShortcutText(unsigned commandId) = 0;
    // What the speed menu's choices ask of the frame: the list editor, a new running speed
    // taken over by the engine, playing started at the chosen speed (remembered as the last).
    // The frame clamps, stores and remembers the speed it is handed.
    virtual void OnSpeedEdit() = 0;
    virtual void ApplySpeed(double speed) = 0;
    virtual void PlayAtSpeed(double speed) = 0;

protected:
    ~IPlayerShell() = default;
};

class IPlayerView {
public:
    virtual void ApplyVideoViewMode() = 0;
    virtual void OnVideoOnlyCamera() = 0;
    virtual void OnVideoOnlyScreen() = 0;
    virtual void OnVideoCameraUp() = 0;
    virtual void OnVideoCameraLeft() = 0;

protected:
    ~IPlayerView() = default;
};

// What the core asks of the shell's tray control (the engine's minimise and restore request,
// the hidden owner's taskbar button).
class ITrayControl {
public:
    virtual BOOL IsTrayMode() = 0;
    virtual BOOL MinimizeApp() = 0;
    virtual BOOL RestoreApp() = 0;
    virtual BOOL ApplyTrayMode() = 0;

protected:
    ~ITrayControl() = default;
};

// Program-wide pointers; null while the object does not exist. The frame's registration is
// for what nothing can hand the frame: toolbars the command bars make by class name, and
// threads that must see whether the frame still exists.
IPlayerShell* MainFrame();
void SetMainFrame(IPlayerShell* frame);
IPlayerView* MainView();
void SetMainView(IPlayerView* view);
// The hidden owner window of the main frame (null before it exists).
HWND HiddenOwnerWindow();
void SetHiddenOwnerWindow(HWND window);
// The shell's tray control; null until the program registers it.
ITrayControl* Tray();
void SetTray(ITrayControl* tray);

// Messages posted or sent to the main frame.
constexpr UINT WM_APP_ASYNC_ERROR = WM_APP + 4;
constexpr UINT WM_APP_THREAD_ERROR = WM_APP + 5;
constexpr UINT WM_APP_PLAY_END = WM_APP + 6;
constexpr UINT WM_APP_OPEN_CMDLINE = WM_APP + 10;

constexpr UINT PANE_VIDEO = 4001;
