// The main frame: creation of its bars and panes, the pane windows, the toolkit's notifications,
// minimum size, activation, the window procedure with its traces, and the multimedia-key hook.
#include "player/shell/MainFrame.h"

#include "player/core/PlayerResource.h"
#include "toolkit/commandbars/CUTKCommandBar.h"

// The application's top window, built on the toolkit's frame class: the message map below sends
// window messages, toolkit notifications, menu commands and their update requests to the class's
// handlers. The overrides here hand their message to CUTKFrameWnd and return what it returns.
// OnCreate publishes the frame through GetMainFrame once the window exists and OnDestroy withdraws
// it, so the rest of the program can reach the frame between those two messages. Queries about
// panes, bookmarks and shortcuts give fixed neutral answers: FALSE, zero, null or an empty string.
IMPLEMENT_DYNCREATE(CMainFrame, CUTKFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CUTKFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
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
// Points to the live frame without owning it. It is null until OnCreate has succeeded and again
// from OnDestroy on.
CMainFrame* g_mainFrame = nullptr;
}  // namespace

// The result can be null, before the window is created and once its destruction has begun, so
// callers have to test it. Nothing here locks the pointer; it is written while the frame handles
// its own messages.
CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

CMainFrame::CMainFrame() = default;
// Does not touch g_mainFrame: the pointer is cleared on WM_DESTROY, which arrives while the C++
// object still exists.
CMainFrame::~CMainFrame() = default;

// The base class has the last word on style and class: cs reaches it unchanged, and a FALSE from
// it stops the creation of the window.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CUTKFrameWnd::PreCreateWindow(cs);
}

// The base procedure does the message-map lookup, so a message that is not passed on here would
// never reach the ON_ handlers above. HandleMessage makes the same base call directly and does not
// come back through this override.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CUTKFrameWnd::WindowProc(message, wParam, lParam);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    // The base has to build its part of the window first. Returning -1 from WM_CREATE makes
    // Windows destroy the window and fail the creation call, so the frame is not published in that
    // case.
    if (CUTKFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // Set after the base has succeeded, so GetMainFrame does not hand out a frame whose creation
    // failed.
    g_mainFrame = this;
    return 0;
}

// Whether the window is really destroyed is the base class's decision; g_mainFrame stays set here,
// because a close request need not end in WM_DESTROY.
void CMainFrame::OnClose()
{
    CUTKFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    // Cleared before the base tears its part down: code that runs during that teardown and asks
    // for the main frame gets null, not a half-destroyed window.
    g_mainFrame = nullptr;
    CUTKFrameWnd::OnDestroy();
}

void CMainFrame::OnMove(int x, int y)
{
    CUTKFrameWnd::OnMove(x, y);
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    CUTKFrameWnd::OnTimer(id);
}

// Windows uses the low four bits of id itself, so a comparison with an SC_ constant needs id &
// 0xFFF0: a drag of the caption can arrive as 0xF012, which masks to 0xF010, SC_MOVE.
void CMainFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    CUTKFrameWnd::OnSysCommand(id, lParam);
}

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CUTKFrameWnd::OnActivate(state, other, minimized);
}

// Windows fills the structure with its default limits before it sends the message, so whatever the
// base leaves alone keeps the system's value.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CUTKFrameWnd::OnGetMinMaxInfo(info);
}

// Answers 0 to each docking notification, whatever its code and data.
LRESULT CMainFrame::OnDockingPaneNotify(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnCommandBarsPopup(WPARAM, LPARAM)
{
    return 0;
}

// Answers 0 and leaves the toolkit's request data as it came, so no control of the frame's own is
// supplied.
LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM)
{
    return 0;
}

// FALSE for whatever pane id is asked about, so a caller cannot tell an unknown id from a hidden
// pane.
BOOL CMainFrame::IsPaneVisible(UINT)
{
    return FALSE;
}

void CMainFrame::SetPaneSize(UINT, int, int) {}

int CMainFrame::GetSelectedBookmarkCount()
{
    return 0;
}

// An empty string stands for a command without a shortcut; callers can append the result without a
// test.
std::wstring CMainFrame::GetShortcutText(unsigned)
{
    return std::wstring();
}

void CMainFrame::RefreshBookmarks() {}

// Callers have to accept null here, as with GetVolumeView and GetPaneWindow.
CWnd* CMainFrame::GetBookmarksView()
{
    return nullptr;
}

CWnd* CMainFrame::GetVolumeView()
{
    return nullptr;
}

CWnd* CMainFrame::GetPaneWindow(UINT)
{
    return nullptr;
}

// Creates nothing and returns null whatever the arguments, so the result must be tested before it
// is used as a neighbour for another pane.
CUTKDockingPane* CMainFrame::CreatePane(CUTKDockingPane*, CRuntimeClass*, UINT,
                                        const std::wstring&, int)
{
    return nullptr;
}

void CMainFrame::StorePaneSize(CUTKDockingPane*) {}
void CMainFrame::ToggleBookmarksPane() {}
void CMainFrame::OnShowVolumePane() {}
void CMainFrame::OnUpdateShowVolumePane(CCmdUI*) {}

// Bypasses the WindowProc override, so code added there does not see messages that come in this
// way.
LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CUTKFrameWnd::WindowProc(message, wParam, lParam);
}

// FALSE tells the caller that the key was not used.
BOOL CMainFrame::OnMediaKey(UINT)
{
    return FALSE;
}

// FALSE means that nothing was opened, for a path as well as for an address.
BOOL CMainFrame::OpenFileOrURL(const std::wstring&, BOOL)
{
    return FALSE;
}

void CMainFrame::OpenCommandLineFile() {}
void CMainFrame::OnPlayEnd() {}
void CMainFrame::OnNetStatus() {}
