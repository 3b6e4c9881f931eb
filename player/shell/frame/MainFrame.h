// The player's main window: menu bar, main toolbar, the control panel's dialog bar, the docking
// panes (bookmarks, second video, volume and level), the multimedia-key hook and the 100 ms
// timer. Every playback and navigation command and every message posted to the player ends in
// one of its handlers; the core reaches it through IPlayerShell.
#pragma once

#include "WinNT_SP/Include_VS2005/ui/LevelIndicator.h"
#include "platform/framework/CMap.h"
#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/presentation/DeferredClose.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/ShellMessages.h"
#include "player/shell/controlpanel/ControlsDlg.h"
#include "player/shell/frame/PositionRefresh.h"
#include "player/shell/keys/CQ_AccelTableShortcuts.h"
#include "player/shell/panes/CQ_DockingPaneManager.h"
#include "player/shell/panes/PaneHost.h"
#include "player/shell/tray/TrayTip.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

#include <windows.h>
#include <mmreg.h>

#include <atomic>
#include <map>
#include <string>

class CUTKDockingPane;
class CUTKMenuBar;
class CUTKToolBar;
class CUTKDialogBar;
class PaneBMView;
class PaneFormView;
class PaneVolView;
class CUTKToolTipContext;

// The frame's common timer: level meter and network position, every 100 ms.
constexpr UINT_PTR uTimerCommon = 1;

// What the program hands the main frame when it makes it, all living longer than the frame:
// the playback controller, the presentation's owner, the document the frame is made for, the
// settings (which the frame hands on to its panes) and the tray icon's tip, written again at
// every refresh of the position display.
struct FrameNeeds {
    CPlaybackController& playback;
    CPresentationOwner& owner;
    QVRDoc& document;
    Sett& settings;
    ITrayTip& trayTip;
};

class CMainFrame : public CUTKFrameWnd, public IPlayerShell, public IPaneHost {
    DECLARE_DYNAMIC(CMainFrame)

public:
    explicit CMainFrame(const FrameNeeds& needs);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // ---- IPlayerShell ----
    HWND GetWindow() override { return m_hWnd; }
    double GetDuration() override { return m_duration; }
    void UpdatePosition() override;
    BOOL IsPaneVisible(UINT paneId) override;
    void SetPaneSize(UINT paneId, int width, int height) override;
    HACCEL GetAccelTable() override { return m_hAccelTable; }
    // The table handle the keyboard shortcuts replace when they install a new table.
    HACCEL* AccelTableHandle() { return &m_hAccelTable; }
    int GetSelectedBookmarkCount() override;
    void OnStop() override;
    void OnPlay() override;
    void OnSpeedLess() override;
    void OnSpeedMore() override;
    void OnPause() override;
    void OnGoLeft() override;
    void OnGoRight() override;
    void OnGoToStart() override;
    void OnGoToEnd() override;
    void OnGoLeftFrame() override;
    void OnGoRightFrame() override;
    void ResetSpeed() override;
    void RefreshBookmarks() override;
    void FitVideoWindows() override;
    void OnPositionSliderScroll(UINT code, HWND slider) override;
    void OnAudioLevelData(int source, const WAVEFORMATEX* format, const BYTE* data,
                          long bytes) override;
    void TrackSpeedMenu(HWND button, HWND owner) override;
    std::wstring GetShortcutText(unsigned commandId) override;
    void OnSpeedEdit() override;
    void ApplySpeed(double speed) override;
    void PlayAtSpeed(double speed) override;

    // ---- IPaneHost (the rest is above or below) ----
    IPlayerShell& Shell() override { return *this; }
    CPlaybackController& Playback() override { return m_playback; }

    // ---- panes ----
    PaneBMView* GetBookmarksView();
    PaneVolView* GetVolumeView();
    CWnd* GetPaneWindow(UINT paneId);
    CQ_DockingPaneManager& PaneManager() { return m_paneManager; }
    // True when no stored docking layout was taken at creation (none, or refused): the panes
    // are the default ones, at their creation sizes.
    bool UsesDefaultPanes() const { return m_defaultPanes; }
    // Gives the panes the sizes stored for the current layout and bookmark side.
    void ApplyStoredPaneSizes();
    // The same at start-up over the default panes (no stored docking layout was taken).
    void ApplyStoredPaneSizesToDefaultPanes();
    // Stores the second video pane's size as it is now (before another pane comes).
    void StoreVideoPaneSize();
    // Finds or creates the pane (bookmarks or volume) and its frame holding the pane's view,
    // and shows it.
    CUTKDockingPane* CreatePane(CUTKDockingPane* neighbour, UINT paneId, const std::wstring& title,
                                int direction);
    void StorePaneSize(CUTKDockingPane* pane);
    void ToggleBookmarksPane();
    void OnShowVolumePane();
    void OnUpdateShowVolumePane(CCmdUI* cmdUI);
    // Read by the engine's threads: whether the volume pane's view exists.
    bool IsVolumeViewShown() const { return m_volumeViewShown.load(); }
    // The frame's window handle for other threads (null once the frame is destroyed).
    HWND FrameWindowForThreads() const { return m_frameWindow.load(); }
    // The smallest outer size of the frame: the bookmark pane's frame and the control panel.
    SIZE MinimumFrameSize() const;

    // ---- playback (MainFramePlayback.cpp) ----
    void SeekTo(double position) override;
    // Starts playing (a stopped file from its position, or the network stream) at the speed
    // handed down; OnPlay first lets a quick speed switch take the press.
    void StartPlayback(double speed);
    // What a playing command leaves to the frame: its messages, the speed, one refresh.
    void ShowOutcome(const PlaybackOutcome& outcome);
    void RememberLastSpeed(double speed);
    void OnSpeedNormal();
    void OnSpeedLast();
    void OnVolumeUp();
    void OnVolumeDown();
    void OnMute() override;
    void OnFullScreen();
    void OnUpdatePlay(CCmdUI* cmdUI);
    void OnUpdatePause(CCmdUI* cmdUI);
    void OnUpdateStop(CCmdUI* cmdUI);
    void OnUpdateSpeedLess(CCmdUI* cmdUI);
    void OnUpdateSpeedNormal(CCmdUI* cmdUI);
    void OnUpdateSpeedLast(CCmdUI* cmdUI);
    void OnUpdateSpeedMore(CCmdUI* cmdUI);
    void OnUpdateVolumeUp(CCmdUI* cmdUI);
    void OnUpdateVolumeDown(CCmdUI* cmdUI);
    void OnUpdateMute(CCmdUI* cmdUI);
    void OnUpdateFullScreen(CCmdUI* cmdUI);

    // ---- navigation, bookmarks, dialogs (MainFrameCommands.cpp) ----
    void StepFrame(BOOL backward);
    void OnJumpToTime();
    void OnAddJumpTime();
    void OnPrevStep();
    void OnNextStep();
    void OnEditStepList();
    void OnGoToBookmark();
    void OnSelectBookmarkForPosition();
    void OnCopyBookmark();
    void OnOpenURL();
    void OnFileProperties();
    void OnSettings();
    void OnHomePage();
    void OnOpenDebugFolder();
    void OnSystemMixer() override;
    void OnSoundSettings();
    void OnOpenMainWindow();
    void OnJumpListItem(NMHDR* notify, LRESULT* result);
    BOOL OpenURL(const std::wstring& url);
    // A File menu entry of the recent files (a path, or a URL with its password masked).
    void OnOpenRecentFile(UINT id);
    void OnUpdateGoToStart(CCmdUI* cmdUI);
    void OnUpdateGoLeft(CCmdUI* cmdUI);
    void OnUpdateGoLeftFrame(CCmdUI* cmdUI);
    void OnUpdateGoRightFrame(CCmdUI* cmdUI);
    void OnUpdateGoRight(CCmdUI* cmdUI);
    void OnUpdateGoToEnd(CCmdUI* cmdUI);
    void OnUpdateJumpToTime(CCmdUI* cmdUI);
    void OnUpdateAddJumpTime(CCmdUI* cmdUI);
    void OnUpdatePrevStep(CCmdUI* cmdUI);
    void OnUpdateNextStep(CCmdUI* cmdUI);
    void OnUpdateGoToBookmark(CCmdUI* cmdUI);
    void OnUpdateSelectBookmarkForPosition(CCmdUI* cmdUI);
    void OnUpdateCopyBookmark(CCmdUI* cmdUI);
    void OnUpdateFileProperties(CCmdUI* cmdUI);
    void OnUpdateOpenMainWindow(CCmdUI* cmdUI);
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);

    // ---- messages (MainFrameMessages.cpp) ----
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnMediaKey(UINT virtualKey);
    // The keyboard goes to another program: the media keys held now are let go there.
    static void ForgetHeldMediaKeys();
    BOOL OpenFileOrURL(const std::wstring& path, BOOL play);
    // The program's start is over: the command line's file opens first, and the frame takes
    // hand-overs from now on, each opened after it.
    void FinishStart();
    void OpenCommandLineFile();
    void OnPlayEnd();
    void OnNetStatus();

    // ---- framework ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The system draws the caption's title in the caption font alone (boxes for the scripts it
    // lacks): after each message it painted the caption on, the title is drawn again over it
    // through the script text, in the state's colours.
    void FollowCaption(UINT message, WPARAM wParam);

    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnDestroy();
    void OnMove(int x, int y);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    LRESULT OnDockingPaneNotify(WPARAM code, LPARAM lParam);
    LRESULT OnCommandBarsPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    LRESULT OnPlaceOverlays(WPARAM wParam, LPARAM lParam);
    LRESULT OnHandOverOpen(WPARAM wParam, LPARAM lParam);
    LRESULT OnStorePaneSizes(WPARAM wParam, LPARAM lParam);

    // The control panel's size (dialog template 130), taken at creation.
    SIZE ControlPanelSize() const { return m_controlPanelSize; }
    CWnd* ControlPanel() { return &m_controlPanel; }
    // Read by the control panel: 0 while the slider is dragged (only the time text
    // follows), and whether a drag is going on.
    bool IsFullRefresh() const override { return m_fullRefresh != 0; }
    bool IsDragging() const override { return m_dragging != 0; }
    LevelIndicator& Levels() { return m_levels; }

protected:
    DECLARE_MESSAGE_MAP()

    // F6 between the parts (MainFrameFocus.cpp).
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    BOOL CreateControlPanel();
    // Moves the focus to the next shown part (the previous one backward); false when none is.
    bool MoveFocusToNextPart(bool backward);
    void RefreshVolumeViewShown();
    void SelectBookmarkForPosition(double seconds);
    // The framework's procedure with the "MnFr" traces around the traced messages.
    LRESULT TracedDefault(UINT message, WPARAM wParam, LPARAM lParam);
    // Shows an asynchronous error unless one is already showing.
    void ShowAsyncError();

    // The view of a pane, made with what the panes read (null for an id that is no pane view).
    PaneFormView* MakePaneView(UINT paneId);

    CPlaybackController& m_playback;
    CPresentationOwner& m_owner;
    // The document the template made the frame for.
    QVRDoc& m_document;
    Sett& m_settings;
    ITrayTip& m_trayTip;
    const PaneNeeds m_paneNeeds;
    CUTKMenuBar* m_menuBar = nullptr;        // owned by the command bars
    CUTKToolBar* m_toolBar = nullptr;        // owned by the command bars
    CUTKDialogBar* m_dialogBar = nullptr;    // owned by the command bars
    CUTKToolTipContext* m_toolTipContext = nullptr;  // owned
    UINT_PTR m_timerId = 0;
    unsigned m_timerMs = 0;  // the common timer's period, which follows the speed of a file
    ControlsDlg m_controlPanel;
    SIZE m_controlPanelSize = {};
    LevelIndicator m_levels;
    CQ_DockingPaneManager m_paneManager;
    // Pane id to its frame window; entries are added once and live as long as the frame.
    CMap<UINT, UINT, CWnd*, CWnd*> m_paneWindows;
    double m_duration = 0.0;
    PositionRefresh m_positionRefresh;
    LONG m_fullRefresh = 1;
    CWnd* m_positionSlider = nullptr;
    LONG m_dragging = 0;
    // Set on the user-interface thread when the volume view comes and goes; the level hand-off
    // on the engine's thread reads only this and the window handle.
    std::atomic<bool> m_volumeViewShown{false};
    std::atomic<HWND> m_frameWindow{nullptr};
    // Shortcut texts from the frame's accelerator table until the keyboard shortcuts come.
    CQ_AccelTableShortcuts m_shortcutTexts;
    DeferredClose m_deferredClose;
    // A path handed over by a second copy, until it is opened (kept while the window is
    // disabled under a box).
    std::wstring m_handOverPath;
    // The URLs opened in this run by their recent-file entries: the entries show the password
    // masked, this run opens them with it (a later run with the protected copy, RecentUrls).
    std::map<std::wstring, std::wstring> m_recentUrls;
    bool m_handOverPlay = false;
    // Until the start is over a hand-over is refused: the sender waits for this copy's start
    // (StartMark.h) and asks again.
    bool m_takesHandOvers = false;
    bool m_defaultPanes = false;
    // The state the system last painted the caption in.
    bool m_captionActive = false;
};

// The frame's smallest client size: the bookmark pane's frame 210 pixels wider (at least the
// control panel's width), and the control panel's height and 280 pixels taller.
SIZE MinimumClientSize(SIZE bookmarksFrame, SIZE controlPanel);
// A dialog template's size in pixels (0 x 0 when it cannot be made).
SIZE DialogTemplateSize(UINT templateId);
// The registered device-change message (0: not registered, then nothing matches).
void SetDeviceChangeMessage(UINT message);
// The command of a global hot key id; 0 when the id maps to none.
UINT HotKeyCommand(WPARAM hotKeyId);
