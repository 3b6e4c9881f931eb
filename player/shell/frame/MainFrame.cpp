// The main frame: creation of its bars and panes, the pane windows, the toolkit's notifications,
// minimum size, activation, the window procedure with its traces, and the multimedia-key hook.
#include "player/shell/frame/MainFrame.h"

#include "player/shell/controlpanel/JumpDropDown.h"

#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/StepList.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/playback/VideoQVRInst.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/program/HtmlHelpBinding.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/frame/CQ_CommandBars.h"
#include "player/shell/frame/CQ_DialogBar.h"
#include "player/shell/frame/CQ_Helper.h"
#include "player/shell/frame/CQ_ToolBar.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "player/shell/frame/HiddenParent.h"
#include "player/shell/frame/QVRView.h"
#include "player/shell/frame/VideoLayout.h"
#include "player/shell/frame/VideoOverlay.h"
#include "player/shell/frame/VideoPanel2Frame.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/panes/CQ_DockingPaneLayout.h"
#include "player/shell/panes/PaneBMView.h"
#include "player/shell/panes/PaneFormView.h"
#include "player/shell/panes/PaneFrame.h"
#include "player/shell/panes/PaneVolView.h"
#include "player/shell/tray/TrayCtrl.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDialogBar.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/SystemCaptionTitle.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

// Builds the main window, keeps it in step with its panes and video windows, and takes it down
// again. OnCreate makes the bars, the control panel, the docking panes, the keyboard hook and the
// timer in a fixed order; OnDestroy stores the layout and placement first and then cuts the links
// other objects hold to the frame. Pane windows are kept by id in m_paneWindows, and the docking
// manager has them attached when it asks through its notification. Work that has to wait for the
// current message to finish, such as placing video windows or storing pane sizes, is posted back
// to the frame.
IMPLEMENT_DYNAMIC(CMainFrame, CUTKFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CUTKFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_APP_PLACE_OVERLAYS, OnPlaceOverlays)
    ON_MESSAGE(WM_APP_STORE_PANE_SIZES, OnStorePaneSizes)
    ON_MESSAGE(WM_APP_HANDOVER_OPEN, OnHandOverOpen)
    ON_MESSAGE(UTK_WM_INITPOPUP, OnCommandBarsPopup)
    ON_MESSAGE(UTK_WM_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(WM_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
    ON_NOTIFY(100, ID_PLAYR_JUMP_POPUPCMD, OnJumpListItem)
    ON_COMMAND(ID_HELP_FINDER, CFrameWnd::OnHelpFinder)
    ON_COMMAND(ID_HELP, CFrameWnd::OnHelp)
    // Playback.
    ON_COMMAND(ID_PLAY_PLAY, OnPlay)
    ON_UPDATE_COMMAND_UI(ID_PLAY_PLAY, OnUpdatePlay)
    ON_COMMAND(ID_PLAY_PAUSE, OnPause)
    ON_UPDATE_COMMAND_UI(ID_PLAY_PAUSE, OnUpdatePause)
    ON_COMMAND(ID_PLAY_STOP, OnStop)
    ON_UPDATE_COMMAND_UI(ID_PLAY_STOP, OnUpdateStop)
    ON_COMMAND(ID_PLAY_SPEED_LESS, OnSpeedLess)
    ON_UPDATE_COMMAND_UI(ID_PLAY_SPEED_LESS, OnUpdateSpeedLess)
    ON_COMMAND(ID_PLAY_SPEED_01, OnSpeedNormal)
    ON_UPDATE_COMMAND_UI(ID_PLAY_SPEED_01, OnUpdateSpeedNormal)
    ON_COMMAND(ID_PLAY_SPEED_LAST_USED, OnSpeedLast)
    ON_UPDATE_COMMAND_UI(ID_PLAY_SPEED_LAST_USED, OnUpdateSpeedLast)
    ON_COMMAND(ID_PLAY_SPEED_MORE, OnSpeedMore)
    ON_UPDATE_COMMAND_UI(ID_PLAY_SPEED_MORE, OnUpdateSpeedMore)
    ON_COMMAND(ID_PLAY_SPEED_EDIT, OnSpeedEdit)
    ON_UPDATE_COMMAND_UI(ID_PLAY_SPEED_EDIT, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_OPTIONS_VOLUME_UP, OnVolumeUp)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_VOLUME_UP, OnUpdateVolumeUp)
    ON_COMMAND(ID_OPTIONS_VOLUME_DOWN, OnVolumeDown)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_VOLUME_DOWN, OnUpdateVolumeDown)
    ON_COMMAND(ID_OPTIONS_VOLUME_MUTE, OnMute)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_VOLUME_MUTE, OnUpdateMute)
    ON_COMMAND(ID_VIEW_FULLSCREEN, OnFullScreen)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FULLSCREEN, OnUpdateFullScreen)
    // Navigation, bookmarks, dialogs.
    ON_COMMAND(ID_PLAY_GO_TOSTART, OnGoToStart)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TOSTART, OnUpdateGoToStart)
    ON_COMMAND(ID_PLAY_GO_TOLEFT, OnGoLeft)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TOLEFT, OnUpdateGoLeft)
    ON_COMMAND(ID_PLAY_GO_TOLEFT_FRAME, OnGoLeftFrame)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TOLEFT_FRAME, OnUpdateGoLeftFrame)
    ON_COMMAND(ID_PLAY_GO_TORIGHT_FRAME, OnGoRightFrame)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TORIGHT_FRAME, OnUpdateGoRightFrame)
    ON_COMMAND(ID_PLAY_GO_TORIGHT, OnGoRight)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TORIGHT, OnUpdateGoRight)
    ON_COMMAND(ID_PLAY_GO_TOEND, OnGoToEnd)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_TOEND, OnUpdateGoToEnd)
    ON_COMMAND(ID_PLAY_GO_JUMP, OnJumpToTime)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_JUMP, OnUpdateJumpToTime)
    ON_COMMAND(ID_PLAY_GO_ADD_CURR_POS, OnAddJumpTime)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_ADD_CURR_POS, OnUpdateAddJumpTime)
    ON_COMMAND(ID_PLAY_GO_STEP_LESS, OnPrevStep)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_STEP_LESS, OnUpdatePrevStep)
    ON_COMMAND(ID_PLAY_GO_STEP_MORE, OnNextStep)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_STEP_MORE, OnUpdateNextStep)
    ON_COMMAND(ID_PLAY_GO_STEPLIST_EDIT, OnEditStepList)
    ON_UPDATE_COMMAND_UI(ID_PLAY_GO_STEPLIST_EDIT, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_BM_GOTO, OnGoToBookmark)
    ON_UPDATE_COMMAND_UI(ID_BM_GOTO, OnUpdateGoToBookmark)
    ON_COMMAND(ID_BM_SELFORCURPOS, OnSelectBookmarkForPosition)
    ON_UPDATE_COMMAND_UI(ID_BM_SELFORCURPOS, OnUpdateSelectBookmarkForPosition)
    ON_COMMAND(ID_BM_COPY, OnCopyBookmark)
    ON_UPDATE_COMMAND_UI(ID_BM_COPY, OnUpdateCopyBookmark)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnOpenRecentFile)
    ON_COMMAND(ID_FILE_OPEN_URL, OnOpenURL)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN_URL, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_FILE_PROP, OnFileProperties)
    ON_UPDATE_COMMAND_UI(ID_FILE_PROP, OnUpdateFileProperties)
    ON_COMMAND(ID_OPTIONS_SETTINGS, OnSettings)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SETTINGS, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_HELP_HOMEPAGE, OnHomePage)
    ON_UPDATE_COMMAND_UI(ID_HELP_HOMEPAGE, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_HELP_DEBUG_FILES, OnOpenDebugFolder)
    ON_UPDATE_COMMAND_UI(ID_HELP_DEBUG_FILES, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_OPTIONS_SYS_MIXER, OnSystemMixer)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SYS_MIXER, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_OPTIONS_SYS_SETTINGS, OnSoundSettings)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SYS_SETTINGS, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_OPEN_MAIN_WND, OnOpenMainWindow)
    ON_UPDATE_COMMAND_UI(ID_OPEN_MAIN_WND, OnUpdateOpenMainWindow)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateAlwaysEnabled)
    // Panes.
    ON_COMMAND(ID_VIEW_SHOW_VOL, OnShowVolumePane)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_VOL, OnUpdateShowVolumePane)
END_MESSAGE_MAP()

namespace {

CMainFrame* g_mainFrame = nullptr;
HHOOK g_keyboardHook = nullptr;
// The media keys the hook saw go down and not yet up, a bit each. A key's "already down" flag
// cannot be relied on alone: Wine takes the key state from the X server when the pointer or
// the focus comes to the window, and a key the X server did not see (one given as input by
// another program) is then up, so its repeats would come as new presses.
UINT g_mediaKeysHeld = 0;
// Numbers the traced messages, so that the begin and end lines of one message can be paired even
// when others are handled between them.
LONG g_messageCounter = 0;

// The objects made before the frame that call it get it when it is made and lose it when its
// window goes: the engine's callback object, the frame's document, the hidden owner window and
// the tray.
void HandOverShell(IPlayerShell* shell, QVRDoc& document)
{
    SetCallbackShell(shell);
    TheTray().SetShell(shell);
    document.SetShell(shell);
    // The permanent lookup finds only a window that already has its C++ object. With no owner
    // window, or one of another class, the cast gives null and this step is skipped.
    CWnd* owner = CWnd::FromHandlePermanent(HiddenOwnerWindow());
    if (auto* hiddenParent = dynamic_cast<HiddenParent*>(owner)) {
        hiddenParent->SetShell(shell);
    }
}

// The top bit of GetKeyState tells that the key is down; the low bit is only the toggle state,
// hence the mask.
bool ModifierDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ||
           (::GetKeyState(VK_MENU) & 0x8000) != 0;
}

// Turns one press of a media key into one call of OnMediaKey. Returning 1 swallows the key;
// whatever is not handled goes on to the next hook, so other listeners still see it.
LRESULT CALLBACK MediaKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HC_ACTION leaves out messages that were only peeked at and stay in the queue, which would
    // otherwise be counted twice. The four media keys are 0xB0 to 0xB3, so play/pause gives 0xB3 -
    // 0xB0 = 3 and the mask 8.
    if (code == HC_ACTION && wParam >= VK_MEDIA_NEXT_TRACK && wParam <= VK_MEDIA_PLAY_PAUSE) {
        const UINT bit = 1u << (wParam - VK_MEDIA_NEXT_TRACK);
        const bool released = (lParam & (1u << 31)) != 0;
        // Bit 30 of lParam says the key was already down, bit 31 that it is being released. The
        // held mask has to be read here, before the line below updates it, or every press would
        // look like a repeat.
        const bool repeated =
            !released && ((lParam & (1 << 30)) != 0 || (g_mediaKeysHeld & bit) != 0);
        // Kept whatever is done with the key, so a release with Ctrl held still counts.
        g_mediaKeysHeld = released ? (g_mediaKeysHeld & ~bit) : (g_mediaKeysHeld | bit);
        // A hook procedure is handed nothing: it reaches the frame that installed it through
        // the frame's own pointer, cleared when its window goes.
        CMainFrame* frame = g_mainFrame;
        if (ShellSettingInt(SETT_HKL_Multimed) == 1 && frame != nullptr && !ModifierDown()) {
            // A held key repeats and a release follows: one command per press.
            if (repeated || released) {
                // Repeats and releases are swallowed too, although they run no command, so that
                // nothing further down the chain acts on half of a key press.
                return 1;
            }
            if (frame->OnMediaKey(static_cast<UINT>(wParam))) {
                return 1;
            }
        }
    }
    return ::CallNextHookEx(g_keyboardHook, code, wParam, lParam);
}

}  // namespace

// Clears the held bits, so that the next press of a key whose release the hook did not see counts
// as new and is not dropped as a repeat.
void CMainFrame::ForgetHeldMediaKeys()
{
    g_mediaKeysHeld = 0;
}

// The shortcut texts get the address of the accelerator handle and not its value, so a table
// loaded after construction is the one they read.
CMainFrame::CMainFrame(const FrameNeeds& needs)
    : m_playback(needs.playback),
      m_owner(needs.owner),
      m_document(needs.document),
      m_settings(needs.settings),
      m_trayTip(needs.trayTip),
      m_paneNeeds{needs.playback.State(), needs.settings},
      m_controlPanel(needs.playback.State()),
      m_shortcutTexts(&m_hAccelTable, &KeyText)
{
    // The bucket count of the map can only be chosen while the map is still empty.
    m_paneWindows.InitHashTable(17);
}

CMainFrame::~CMainFrame()
{
    // The context belongs to the frame object and is freed here rather than in OnDestroy, so it
    // still exists while the child windows are being destroyed.
    delete m_toolTipContext;
}

// The base class fills in the structure first; its class name and parent are then replaced, so the
// order matters.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CUTKFrameWnd::PreCreateWindow(cs)) {
        return FALSE;
    }
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // A window with an owner gets no taskbar button by default; this style gives the frame one all
    // the same.
    cs.dwExStyle |= WS_EX_APPWINDOW;
    // The program's own class (the hand-over finds running copies by it), owned by the hidden
    // owner window.
    cs.lpszClass = kMainWindowClass;
    cs.hwndParent = HiddenOwnerWindow();
    return TRUE;
}

// The frame is registered before the bars are made, because CQ_ToolBar asks MainFrame() for its
// tips and the engine, tray and document call the frame through the same shell pointer. A failure
// of the bars or the control panel returns -1, which makes the window's creation fail; missing
// layouts and a missing timer do not.
int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    SetTitle(AfxGetAppName());
    if (CUTKFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    g_mainFrame = this;
    m_frameWindow.store(m_hWnd);
    SetMainFrame(this);
    HandOverShell(this, m_document);
    LoadStepList();
    TraceLine(0, L"Init: step list");

    HINSTANCE instance = AfxGetResourceHandle();
    // Shared icons belong to the system, so neither of the two is destroyed by the frame.
    auto smallIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                     IMAGE_ICON, 16, 16, LR_SHARED));
    auto largeIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                     IMAGE_ICON, 32, 32, LR_SHARED));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));

    m_toolTipContext = new CQ_ToolTipContext;
    m_toolTipContext->InstallToolTipFilter();

    // The native look, without faded icons; ClearType text in the bars. Chosen before the bars
    // exist, so that they are measured once with it and the default look is never made.
    CUTKPaintManager::SetTheme(3);
    if (CUTKPaintManager* theme = CUTKPaintManager::GetGlobalPaintManager()) {
        theme->GetIconDrawOptions()->bUseFadedIcons = FALSE;
        theme->GetIconDrawOptions()->bOfficeStyleDisabledIcons = FALSE;
        theme->m_bClearTypeTextQuality = TRUE;
    }

    if (!InitCommandBars(RUNTIME_CLASS(CQ_CommandBars))) {
        TraceLine(0, L"InitCommandBars Failed.");
        return -1;
    }
    CUTKCommandBars* bars = GetCommandBars();
    // The player's keyboard shortcuts give every shortcut text the bars show; a frame made
    // without them (no application object) names the keys of its own table.
    IShortcutTexts* shortcuts = AppAccelSupp();
    InitPlayerCommandBars(bars, shortcuts != nullptr ? shortcuts : &m_shortcutTexts);

    m_menuBar = dynamic_cast<CUTKMenuBar*>(bars->SetMenu(L"Main menu", IDR_MAINFRAME));
    if (m_menuBar == nullptr) {
        TraceLine(0, L"SetMenu Failed.");
        return -1;
    }
    m_toolBar = bars->Add(L"Main toolbar", utkBarTop, RUNTIME_CLASS(CQ_ToolBar));
    if (m_toolBar == nullptr || !m_toolBar->LoadToolBar(IDR_MAINFRAME, FALSE)) {
        TraceLine(0, L"Create ToolBar Failed.");
        return -1;
    }
    if (CUTKImageManager* images = bars->GetImageManager()) {
        (void)images->SetIconsFromToolBar(IDR_MAINFRAME, 131, 0);
        (void)images->SetIconsFromToolBar(148, 150, 0);
        SetMuteButtonImages(images);
    }

    if (!CreateControlPanel()) {
        return -1;
    }

    if (CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions()) {
        options->bAlwaysShowFullMenus = FALSE;
    }

    m_paneManager.InstallDockingPanes(this, TRUE);
    m_paneManager.SetTheme(3);
    // Only the pane record is made here. The video pane's window is created in OnDockingPaneNotify
    // when the docking manager first asks for it, while the other two panes get theirs at once in
    // CreatePane.
    m_paneManager.CreatePane(static_cast<int>(PANE_VIDEO), CRect(0, 0, 200, 120),
                             VideoDockDirection(ShellSettingInt(SETT_VideoViewMode)));
    CreatePane(nullptr, PANE_VOLUME, LoadResText(kVolumeTitle), kDockBottom);
    // On the stored side, so that the default panes (used when no layout is stored or the
    // stored one is refused) agree with the View menu.
    CreatePane(nullptr, PANE_BOOKMARKS, LoadResText(kBookmarksTitle),
               BookmarkDockDirection(ShellSettingInt(SETT_BMViewMode)));
    {
        // The panes above already exist when the stored layout is read, so a refused layout leaves
        // a complete default arrangement. m_defaultPanes remembers that this happened.
        CQ_DockingPaneLayout layout(&m_paneManager);
        if (LoadMainDockingLayout(&layout, m_settings.Item(SETT_CQ_DockingLayouts))) {
            m_paneManager.SetLayout(&layout);
        } else {
            TraceLine(0, L"Docking layout: none stored or refused, default panes");
            m_defaultPanes = true;
        }
    }

    // The hook covers this thread only and its procedure lies in this process, so no module handle
    // is needed.
    g_keyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, MediaKeyHook, nullptr, ::GetCurrentThreadId());

    m_timerMs = PositionRefresh::TickMs(false, 1.0);
    m_timerId = SetTimer(uTimerCommon, m_timerMs, nullptr);
    // A timer that cannot be set is reported but does not stop the frame from opening; the
    // position and the level display are then not refreshed by ticks.
    if (m_timerId == 0) {
        ShowSystemErrorMessage(::GetLastError(), L"SetTimer(uTimerCommon)");
    }
    return 0;
}

// The dialog bar takes its size from the control panel made inside it, and the same size is kept
// for MinimumFrameSize. The panel must therefore be created and measured before SetSize, and it is
// made the bar's child only after that.
BOOL CMainFrame::CreateControlPanel()
{
    CUTKCommandBars* bars = GetCommandBars();
    m_dialogBar = dynamic_cast<CUTKDialogBar*>(bars->Add(L"", utkBarBottom,
                                                         RUNTIME_CLASS(CQ_DialogBar)));
    if (m_dialogBar == nullptr) {
        TraceLine(0, L"Create DialogBar Failed.");
        return FALSE;
    }
    m_dialogBar->SetFlags(66);
    m_dialogBar->ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    // The host is set before the window is created, so the panel can already reach the frame while
    // it initialises.
    m_controlPanel.SetHost(this);
    if (!m_controlPanel.Create(MAKEINTRESOURCEW(kControlPanelTemplate), m_dialogBar)) {
        TraceLine(0, L"Create control panel Failed.");
        return FALSE;
    }
    CRect panel;
    m_controlPanel.GetWindowRect(&panel);
    m_controlPanelSize = SIZE{panel.Width(), panel.Height()};
    m_dialogBar->SetSize(panel.Width(), panel.Height());
    m_controlPanel.ShowWindow(SW_SHOW);
    m_dialogBar->SetChild(&m_controlPanel);
    m_positionSlider = m_controlPanel.GetDlgItem(2364);
    m_controlPanel.Refresh();
    return TRUE;
}

void CMainFrame::OnClose()
{
    // Disabled, the frame owns a modal window whose caller still runs (a message box inside an
    // open): closing now would delete the document under it.
    if (!m_deferredClose.Request(::IsWindowEnabled(m_hWnd) != FALSE)) {
        TraceLine(0, L"Close: deferred until the modal window ends");
        return;
    }
    // Playback is stopped while the document and the windows still exist; the base class then
    // begins to take them down.
    OnStop();
    CUTKFrameWnd::OnClose();
}

// A deferred close goes first: when a handed-over file is waiting as well, only the close is
// posted and the file is not opened.
void CMainFrame::OnEnable(BOOL enable)
{
    CUTKFrameWnd::OnEnable(enable);
    // Posted: the modal window's caller finishes before the close runs.
    if (m_deferredClose.OnEnabled(enable != FALSE)) {
        PostMessage(WM_CLOSE, 0, 0);
    } else if (enable && !m_handOverPath.empty()) {
        // A file handed over while a box was up opens now that it is gone.
        PostMessage(WM_APP_HANDOVER_OPEN, 0, 0);
    }
}

// The order matters. The layout and the window placement are read while the panes and the frame's
// handle still exist, then the pointers to the frame are taken back, and the base class runs last.
void CMainFrame::OnDestroy()
{
    CloseAllHelpWindows();
    // The timer and the hook are tested before release, since either may not have been set up;
    // clearing them keeps a second release from happening.
    if (m_timerId != 0) {
        KillTimer(m_timerId);
        m_timerId = 0;
    }
    if (g_keyboardHook != nullptr) {
        ::UnhookWindowsHookEx(g_keyboardHook);
        g_keyboardHook = nullptr;
    }
    TheTray().RemoveIcon();
    {
        CQ_DockingPaneLayout layout(&m_paneManager);
        m_paneManager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, m_settings.Item(SETT_CQ_DockingLayouts));
    }
    SetWndStateText(AppSettings().Item(SETT_MainWnd), L"WndPls",
                    GetWindowPlacementText(m_hWnd).c_str());
    m_volumeViewShown.store(false);
    m_frameWindow.store(nullptr);
    g_mainFrame = nullptr;
    // The children outlive this call: they stop asking the frame from here on.
    m_controlPanel.SetHost(nullptr);
    if (auto* view = dynamic_cast<QVRView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) {
        view->SetFrame(nullptr);
    }
    // Only pane frames with a form view inside hold a host pointer. The video panel is in the same
    // map and is passed over by the cast, and a window that is already gone by the IsWindow test.
    for (POSITION at = m_paneWindows.GetStartPosition(); at != nullptr;) {
        UINT id = 0;
        CWnd* window = nullptr;
        m_paneWindows.GetNextAssoc(at, id, window);
        if (window != nullptr && ::IsWindow(window->m_hWnd)) {
            if (auto* form = dynamic_cast<PaneFormView*>(window->GetWindow(GW_CHILD))) {
                form->SetHost(nullptr);
            }
        }
    }
    // The registration is cleared only if it is this frame's, so another frame that has registered
    // itself keeps its place.
    if (MainFrame() == this) {
        SetMainFrame(nullptr);
    }
    HandOverShell(nullptr, m_document);
    CUTKFrameWnd::OnDestroy();
}

void CMainFrame::OnMove(int x, int y)
{
    Default();
    (void)x;
    (void)y;
    // The window can move while no engine exists, so there may be nobody to tell.
    if (IQVRVideo* engine = VideoEngine()) {
        engine->OnMainWindowMoved();
    }
    // The video windows follow by hand under Wine, once the move is complete.
    PostMessage(WM_APP_PLACE_OVERLAYS, 0, 0);
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS* position)
{
    CUTKFrameWnd::OnWindowPosChanged(position);
    // Brought to the front (or sent back): the video windows follow in the Z-order.
    if ((position->flags & SWP_NOZORDER) == 0) {
        PostMessage(WM_APP_PLACE_OVERLAYS, kRestack, 0);
    }
}

// wParam selects how much is done. With 0 the video windows are only placed; kRestack also puts
// them in order; kTakeActivation does both and then brings activation and focus back to the frame.
LRESULT CMainFrame::OnPlaceOverlays(WPARAM wParam, LPARAM)
{
    VideoOverlay::PlaceAll(m_hWnd, wParam == kTakeActivation || wParam == kRestack);
    // Activation is taken back only from a video window, and only while the frame is enabled, so a
    // modal box that has disabled the frame keeps it.
    if (wParam == kTakeActivation && IsWindowEnabled() && IsWindowVisible() &&
        VideoOverlay::IsOverlay(::GetActiveWindow())) {
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
    }
    if (wParam == kTakeActivation && ::GetActiveWindow() == m_hWnd) {
        HWND focus = ::GetFocus();
        // Focus that is already on a child of the frame stays there; only missing focus, or focus
        // outside the frame, is moved.
        if (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus))) {
            ::SetFocus(m_hWnd);
        }
    }
    return 0;
}

// One tick serves both displays. The shown flag is renewed first, then the volume view gets its
// levels, and OnTick decides from the open file, the reader, the position and the still count
// whether the position is drawn again. Ticks of other timers go straight to the base class.
void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id == uTimerCommon) {
        RefreshVolumeViewShown();
        if (PaneVolView* view = GetVolumeView()) {
            view->OnLevelTimer(m_levels, m_playback.State());
        }
        const PlayerState& state = m_playback.State();
        if (m_positionRefresh.OnTick(state.HasOpenFile(), state.NetReader() != nullptr,
                                     GetAppPosition(), state.StillCount())) {
            UpdatePosition();
        }
    }
    CUTKFrameWnd::OnTimer(id);
}

void CMainFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    // The base class minimises or restores the window first, so the tray code below works on the
    // finished state.
    CUTKFrameWnd::OnSysCommand(id, lParam);
    // The system uses the low four bits of the command for itself, so they are masked off: 0xF023
    // becomes 0xF020, which is SC_MINIMIZE.
    switch (id & 0xFFF0) {
    case SC_MINIMIZE:
        TheTray().MinimizeApp();
        break;
    case SC_RESTORE:
        TheTray().ClearMinimized();
        AfxGetApp()->m_nCmdShow = SW_SHOW;
        break;
    default:
        break;
    }
    PostMessage(WM_APP_PLACE_OVERLAYS, 0, 0);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CUTKFrameWnd::OnGetMinMaxInfo(info);
    // This message already arrives while the window is being created, before there is a view. The
    // base class's limits then stand alone.
    if (MainView() == nullptr) {
        return;
    }
    const SIZE minimum = MinimumFrameSize();
    // The larger value wins on each axis, so a stricter limit set by the base class is kept.
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum.cx);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum.cy);
}

// Uses the bookmark pane's real frame size when that pane has been made, and the size of its
// dialog template otherwise, so the limit is there even without the pane. The resulting client
// size is then widened by the window's borders and caption.
SIZE CMainFrame::MinimumFrameSize() const
{
    SIZE base{};
    CWnd* mapped = nullptr;
    auto* bookmarks = m_paneWindows.Lookup(PANE_BOOKMARKS, mapped)
                          ? dynamic_cast<PaneFrame*>(mapped)
                          : nullptr;
    if (bookmarks != nullptr) {
        base = SIZE{bookmarks->FrameWidth(), bookmarks->FrameHeight()};
    } else {
        base = DialogTemplateSize(kBookmarksTemplate);
    }
    const SIZE size = MinimumClientSize(base, m_controlPanelSize);
    // The rectangle starts at 0,0 and the adjustment moves its left and top below zero, which is
    // why the result is taken as differences. The FALSE means no window menu: the menu is a
    // command bar inside the client area.
    RECT rect{0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Bookmarks and some video must fit side by side, and the control panel must fit across the full
// width. With a bookmark frame of 200 x 300 and a panel of 500 x 80, the width is max(200 + 210,
// 500) = 500 and the height 300 + 80 + 280 = 660.
SIZE MinimumClientSize(SIZE bookmarksFrame, SIZE controlPanel)
{
    return SIZE{std::max<LONG>(bookmarksFrame.cx + 210, controlPanel.cx),
                bookmarksFrame.cy + controlPanel.cy + 280};
}

namespace {

// FALSE leaves each message to the dialog manager, as the dialog exists only to be measured.
INT_PTR CALLBACK MeasureOnlyDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

}  // namespace

SIZE DialogTemplateSize(UINT templateId)
{
    // The template's size in pixels, as the dialog manager makes it: a hidden instance.
    HWND dialog = ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId),
                                       nullptr, MeasureOnlyDialogProc, 0);
    // A dialog that cannot be made counts as 0 x 0, so the minimum size then comes from the fixed
    // allowances and the control panel alone.
    if (dialog == nullptr) {
        return SIZE{};
    }
    RECT rect;
    ::GetWindowRect(dialog, &rect);
    ::DestroyWindow(dialog);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// ---- panes ----

CWnd* CMainFrame::GetPaneWindow(UINT paneId)
{
    CWnd* window = nullptr;
    return m_paneWindows.Lookup(paneId, window) ? window : nullptr;
}

// A pane counts as visible when it has a registered window that still exists and the docking
// manager has not closed it. Closing a pane keeps its window in the map, so the map alone does not
// answer the question.
BOOL CMainFrame::IsPaneVisible(UINT paneId)
{
    CWnd* window = GetPaneWindow(paneId);
    if (window == nullptr) {
        return FALSE;
    }
    CUTKDockingPane* pane = m_paneManager.FindPane(static_cast<int>(paneId));
    return pane != nullptr && !pane->IsClosed() && ::IsWindow(window->m_hWnd);
}

// The view is the first child of the pane's frame. Callers must expect null, both before the pane
// is first made and after its window is gone.
PaneBMView* CMainFrame::GetBookmarksView()
{
    CWnd* frame = GetPaneWindow(PANE_BOOKMARKS);
    return frame != nullptr && ::IsWindow(frame->m_hWnd)
               ? dynamic_cast<PaneBMView*>(frame->GetWindow(GW_CHILD))
               : nullptr;
}

PaneVolView* CMainFrame::GetVolumeView()
{
    CWnd* frame = GetPaneWindow(PANE_VOLUME);
    return frame != nullptr && ::IsWindow(frame->m_hWnd)
               ? dynamic_cast<PaneVolView*>(frame->GetWindow(GW_CHILD))
               : nullptr;
}

void CMainFrame::SelectBookmarkForPosition(double seconds)
{
    if (PaneBMView* view = GetBookmarksView()) {
        view->SelectForPosition(seconds);
    }
}

// Keeps the answer in m_volumeViewShown, which does not follow the pane by itself. The timer and
// the code that creates, shows or closes panes therefore call this again.
void CMainFrame::RefreshVolumeViewShown()
{
    m_volumeViewShown.store(GetVolumeView() != nullptr && IsPaneVisible(PANE_VOLUME) != FALSE);
}

void CMainFrame::RefreshBookmarks()
{
    if (PaneBMView* view = GetBookmarksView()) {
        view->FillList();
    }
}

void CMainFrame::FitVideoWindows()
{
    FitVideoLayout(*this);
}

int CMainFrame::GetSelectedBookmarkCount()
{
    PaneBMView* view = GetBookmarksView();
    return view != nullptr ? view->SelectedCount() : 0;
}

// Prefers the player's own shortcuts and falls back on the accelerator table, the same choice
// OnCreate makes for the bars, so both show the same keys.
std::wstring CMainFrame::GetShortcutText(unsigned commandId)
{
    if (AccelSupp* accel = AppAccelSupp()) {
        return accel->GetShortcutText(commandId);
    }
    return m_shortcutTexts.GetShortcutText(commandId);
}

void CMainFrame::SetPaneSize(UINT paneId, int width, int height)
{
    CQ_DockingPaneManager::SetPaneSize(&m_paneManager,
                                       m_paneManager.FindPane(static_cast<int>(paneId)), width,
                                       height);
}

// Only the two form panes have a view made here. Other ids give null, among them the video pane,
// whose window is a VideoPanel2Frame.
PaneFormView* CMainFrame::MakePaneView(UINT paneId)
{
    if (paneId == PANE_BOOKMARKS) {
        return new PaneBMView(m_paneNeeds);
    }
    if (paneId == PANE_VOLUME) {
        return new PaneVolView(m_paneNeeds);
    }
    return nullptr;
}

// Can be called again for an existing pane: the record and the window are reused and the pane is
// just shown. The title, neighbour and direction matter only when the record is new, so for a
// closed pane that comes back, the callers apply the stored layout afterwards.
CUTKDockingPane* CMainFrame::CreatePane(CUTKDockingPane* neighbour, UINT paneId,
                                        const std::wstring& title, int direction)
{
    CUTKDockingPane* pane = m_paneManager.FindPane(static_cast<int>(paneId));
    if (pane == nullptr) {
        pane = m_paneManager.CreatePane(static_cast<int>(paneId), CRect(0, 0, 200, 120),
                                        direction, neighbour);
        if (pane == nullptr) {
            return nullptr;
        }
        pane->SetTitle(title.c_str());
    }
    if (GetPaneWindow(paneId) == nullptr) {
        auto* frame = new PaneFrame(MakePaneView(paneId));
        CCreateContext context;
        if (!frame->Create(nullptr, L"QVP Pane",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                           CRect(0, 0, 0, 0), this, nullptr, 0, &context)) {
            // A frame whose window failed deletes itself.
            TraceLine(0, L"Pane %u: frame not created", paneId);
        } else {
            frame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
            // The window must be in the map before the pane is shown, because OnDockingPaneNotify
            // looks it up there to attach it.
            m_paneWindows.SetAt(paneId, frame);
            if (auto* form = dynamic_cast<PaneFormView*>(frame->GetWindow(GW_CHILD))) {
                // The host comes before WM_INITIALUPDATE, so that the view can ask the frame for
                // data while it fills itself.
                form->SetHost(this);
            }
            if (auto* view = dynamic_cast<CView*>(frame->GetWindow(GW_CHILD))) {
                view->SendMessage(WM_INITIALUPDATE, 0, 0);
            }
        }
    }
    m_paneManager.ShowPane(pane, FALSE);
    RefreshVolumeViewShown();
    return pane;
}

// Stores only the dimension the user can choose, which depends on the side the pane is docked at.
// A bookmark pane of 250 x 600 at the left or right stores the width 250, and at the top or bottom
// the height 600. Closed panes are ignored, so their last stored size survives.
void CMainFrame::StorePaneSize(CUTKDockingPane* pane)
{
    if (pane == nullptr || !::IsWindow(pane->GetHandle()) || pane->IsClosed()) {
        return;
    }
    const UINT id = static_cast<UINT>(pane->GetID());
    if (!IsPaneVisible(id)) {
        return;
    }
    RECT rect;
    ::GetWindowRect(pane->GetHandle(), &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (id == PANE_BOOKMARKS) {
        const int side = ShellSettingInt(SETT_BMViewMode);
        if (side == VIEW_BM_TOP || side == VIEW_BM_BOTTOM) {
            SetShellSettingInt(SETT_PaneBMCY, height);
        } else {
            SetShellSettingInt(SETT_PaneBMCX, width);
        }
    } else if (id == PANE_VIDEO) {
        // Only these two video layouts have a size to keep; with the others nothing is written.
        const int layout = ShellSettingInt(SETT_VideoViewMode);
        if (layout == VIEW_VIDEO_CAMERA_UP) {
            SetShellSettingInt(SETT_PaneVideoCY, height);
        } else if (layout == VIEW_VIDEO_CAMERA_LEFT) {
            SetShellSettingInt(SETT_PaneVideoCX, width);
        }
    }
}

LRESULT CMainFrame::OnStorePaneSizes(WPARAM, LPARAM)
{
    // The volume pane is left out because its height is fixed by its form, and StorePaneSize keeps
    // nothing for it.
    for (UINT id : {PANE_VIDEO, PANE_BOOKMARKS}) {
        StorePaneSize(m_paneManager.FindPane(static_cast<int>(id)));
    }
    return 0;
}

void CMainFrame::ApplyStoredPaneSizes()
{
    ApplyPaneLayout(*this, ShellSettingInt(SETT_VideoViewMode), ShellSettingInt(SETT_BMViewMode));
}

void CMainFrame::ApplyStoredPaneSizesToDefaultPanes()
{
    // A bookmark pane without a stored size keeps the one it was made with: left to the docking
    // manager it would take what the second video's forced size leaves.
    const int side = ShellSettingInt(SETT_BMViewMode);
    // The key follows the same rule as StorePaneSize: the height for top or bottom, the width
    // otherwise. A value of 0 means that nothing has been stored yet.
    const SettKey key = side == VIEW_BM_TOP || side == VIEW_BM_BOTTOM ? SETT_PaneBMCY : SETT_PaneBMCX;
    if (ShellSettingInt(key) == 0) {
        StorePaneSize(m_paneManager.FindPane(static_cast<int>(PANE_BOOKMARKS)));
    }
    ApplyStoredPaneSizes();
}

void CMainFrame::StoreVideoPaneSize()
{
    // The second video keeps the size it has when another pane comes, the first split's
    // included, which nothing has stored yet.
    StorePaneSize(m_paneManager.FindPane(static_cast<int>(PANE_VIDEO)));
}

void CMainFrame::ToggleBookmarksPane()
{
    if (IsPaneVisible(PANE_BOOKMARKS)) {
        CUTKDockingPane* pane = m_paneManager.FindPane(static_cast<int>(PANE_BOOKMARKS));
        // Stored before closing, since StorePaneSize ignores a pane that is already closed.
        StorePaneSize(pane);
        m_paneManager.ClosePane(pane);
        return;
    }
    // The new pane takes its room from the others, so the video pane's size is saved first, and
    // the stored sizes are applied once the pane is there. In another order the shrunken size
    // would be stored.
    StoreVideoPaneSize();
    CreatePane(nullptr, PANE_BOOKMARKS, LoadResText(kBookmarksTitle), kDockRight);
    ApplyStoredPaneSizes();
}

void CMainFrame::OnShowVolumePane()
{
    if (IsPaneVisible(PANE_VOLUME)) {
        m_paneManager.ClosePane(static_cast<int>(PANE_VOLUME));
        RefreshVolumeViewShown();
        return;
    }
    // The volume pane is docked below the video pane, and its neighbour has to be found before the
    // pane is made.
    CUTKDockingPane* video = m_paneManager.FindPane(static_cast<int>(PANE_VIDEO));
    StoreVideoPaneSize();
    CreatePane(video, PANE_VOLUME, LoadResText(kVolumeTitle), kDockBottom);
    ApplyStoredPaneSizes();
    RefreshVolumeViewShown();
}

void CMainFrame::OnUpdateShowVolumePane(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsPaneVisible(PANE_VOLUME) ? 1 : 0);
}

// Answers two requests of the docking manager. For DOCKINGPANE_SHOWWINDOW it attaches the window
// that belongs to the pane and sets its size limits; for DOCKINGPANE_ACTION it stores sizes and
// returns 0. Both end by posting a new placement of the video windows, as the panes have moved.
LRESULT CMainFrame::OnDockingPaneNotify(WPARAM code, LPARAM lParam)
{
    if (code == DOCKINGPANE_SHOWWINDOW) {
        auto* pane = reinterpret_cast<CUTKDockingPane*>(lParam);
        // A pane that already has its window needs nothing more; attaching is done once.
        if (pane == nullptr || pane->HasWindow()) {
            return 1;
        }
        const UINT id = static_cast<UINT>(pane->GetID());
        if (id == PANE_VIDEO) {
            CWnd* existing = GetPaneWindow(PANE_VIDEO);
            auto* panel = dynamic_cast<VideoPanel2Frame*>(existing);
            if (panel == nullptr) {
                panel = new VideoPanel2Frame;
                if (!panel->Create(nullptr, nullptr,
                                   WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   CRect(0, 0, 0, 0), this)) {
                    return 1;
                }
                // Recorded only after the window was created, so a failed attempt leaves the map
                // empty and the next request tries again. Later requests find this panel and
                // attach it again.
                m_paneWindows.SetAt(PANE_VIDEO, panel);
            }
            pane->SetOptions(kVideoPaneOptions);
            pane->Attach(panel);
            pane->m_ptMinTrackSize = CPoint(90, 90);
        } else if (id == PANE_BOOKMARKS || id == PANE_VOLUME) {
            auto* frame = dynamic_cast<PaneFrame*>(GetPaneWindow(id));
            if (frame == nullptr) {
                return 1;
            }
            pane->Attach(frame);
            pane->SetOptions(kFormPaneOptions);
            auto* view = dynamic_cast<PaneFormView*>(frame->GetWindow(GW_CHILD));
            if (view != nullptr) {
                // The form's template size is turned into the size of the frame around it. That
                // becomes both the frame's size now and the smallest size a splitter may give the
                // pane, so the form's controls are not cut off.
                const CSize size = FitFrameToViewSize(view, CSize(view->TemplateSize()));
                frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                pane->m_ptMinTrackSize = CPoint(size.cx, size.cy);
                if (id == PANE_VOLUME) {
                    // The frame's height around the form, as the minimum: the pane neither
                    // grows nor shrinks, and the limits never cross.
                    pane->m_ptMaxTrackSize = CPoint(0x7FFF, size.cy);
                    view->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
                }
            }
        }
        RefreshVolumeViewShown();
        PostMessage(WM_APP_PLACE_OVERLAYS, 0, 0);
        return 1;
    }
    if (code == DOCKINGPANE_ACTION) {
        auto* record = reinterpret_cast<DOCKINGPANE_ACTION_RECORD*>(lParam);
        // Closing is announced while the pane is still open, which is the last moment its size can
        // be read.
        if (record != nullptr && record->action == actionClosing) {
            StorePaneSize(record->pane);
        }
        // A splitter the user moved: the sizes are kept for the next layout and the next run
        // once the layout it asked for has been done (it comes as a posted idle update).
        if (record != nullptr && record->action == actionSplitterResized) {
            PostMessage(WM_APP_STORE_PANE_SIZES, 0, 0);
        }
        PostMessage(WM_APP_PLACE_OVERLAYS, 0, 0);
        return 0;
    }
    return 0;
}

LRESULT CMainFrame::OnCommandBarsPopup(WPARAM, LPARAM lParam)
{
    FillJumpDropDown(reinterpret_cast<CUTKPopupBar*>(lParam), m_settings.Item(SETT_JumpTimes));
    return 0;
}

LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM lParam)
{
    return CreateShellControl(GetCommandBars(), reinterpret_cast<CreateControlNotify*>(lParam));
}

// ---- window procedure ----

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that neither paint nor change the caption go straight through. For the others the
    // normal handling comes first and FollowCaption after it, because the base class's painting
    // would otherwise cover the caption text.
    try {
        if (!UTKSystemCaptionTitle::PaintsCaption(message) &&
            !UTKSystemCaptionTitle::ChangesCaption(message)) {
            return HandleMessage(message, wParam, lParam);
        }
        const LRESULT result = HandleMessage(message, wParam, lParam);
        FollowCaption(message, wParam);
        return result;
    } catch (CException* exception) {
        // The text is copied before Delete, as the exception object is gone afterwards. The error
        // then travels on as the program's own exception type.
        const std::wstring text = GetExceptionText(exception);
        exception->Delete();
        ThrowMyException(text.c_str());
    }
}

void CMainFrame::FollowCaption(UINT message, WPARAM wParam)
{
    // The window may have been destroyed while the message was handled, and then there is no
    // caption left to draw.
    if (m_hWnd == nullptr) {
        return;
    }
    if (message == WM_NCACTIVATE) {
        // The frame keeps its caption active while one of its floating windows is active.
        m_captionActive = wParam != FALSE || m_bKeepCaptionActive;
    }
    // A painting message gets the title drawn at once. A changing one only invalidates the frame,
    // and the paint message that follows comes back through here and draws the title.
    if (UTKSystemCaptionTitle::PaintsCaption(message)) {
        UTKSystemCaptionTitle::Draw(m_hWnd, m_captionActive,
                                    UTKSystemCaptionTitle::Ink(m_captionActive));
    } else if (UTKSystemCaptionTitle::ChangesCaption(message)) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

// Passes every message to the base class and surrounds a chosen few with trace lines. The number
// is taken before the call, so messages handled inside it get higher numbers and appear between
// its two lines.
LRESULT CMainFrame::TracedDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    wchar_t text[101] = {};
    bool traced = true;
    switch (message) {
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    case WM_ENDSESSION:
    case WM_TIMECHANGE:
    case WM_COPYDATA:
        swprintf(text, 101, L"MnFr-%i %ls", static_cast<int>(++g_messageCounter),
                 GetWindowMessageName(message));
        break;
    // Commands are traced by name; the low word of wParam is the command id, while the high word
    // tells where the command came from.
    case WM_COMMAND:
        swprintf(text, 101, L"MnFr-%i %ls", static_cast<int>(++g_messageCounter),
                 CommandSymbolName(LOWORD(wParam)));
        break;
    default:
        traced = false;
        break;
    }
    if (!traced) {
        return CUTKFrameWnd::WindowProc(message, wParam, lParam);
    }
    // Written before the call, so a begin line without its end line shows that the message is
    // still being handled or was left by an exception.
    TraceLine(0, L"%s bgn", text);
    const LRESULT result = CUTKFrameWnd::WindowProc(message, wParam, lParam);
    TraceLine(0, L"%s end", text);
    return result;
}
