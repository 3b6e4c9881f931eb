// The document's view and its layout commands.
#include "player/shell/frame/QVRView.h"

#include "player/core/playback/VideoLibrary.h"
#include "player/core/program/PlayerResource.h"
#include "player/shell/frame/MainFrame.h"
#include "player/shell/frame/VideoLayout.h"
#include "player/shell/frame/VideoPanel2Frame.h"

// Hosts the camera or screen video in the frame's client area and carries out the layout and
// bookmark commands. A layout or bookmark side goes through SetLayout to SetVideoLayout, which
// stores the choice and calls ApplyVideoViewMode on the main view, where the videos are matched to
// windows and handed to the engine. The update handlers take their check marks from the stored
// settings and the pane's visibility. Commands have an effect only after OnInitialUpdate has taken
// the frame and registered the view; OnDestroy withdraws the windows and the registration.
IMPLEMENT_DYNCREATE(QVRView, CView)

BEGIN_MESSAGE_MAP(QVRView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_COMMAND(ID_VIEW_VIDEO, OnToggleVideoMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VIDEO, OnUpdateToggleVideoMode)
    ON_COMMAND(ID_VIEW_VIDEO_ONLY_CAMERA, OnVideoOnlyCamera)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VIDEO_ONLY_CAMERA, OnUpdateVideoOnlyCamera)
    ON_COMMAND(ID_VIEW_VIDEO_ONLY_SCREEN, OnVideoOnlyScreen)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VIDEO_ONLY_SCREEN, OnUpdateVideoOnlyScreen)
    ON_COMMAND(ID_VIEW_VIDEO_CAMERA_UP, OnVideoCameraUp)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VIDEO_CAMERA_UP, OnUpdateVideoCameraUp)
    ON_COMMAND(ID_VIEW_VIDEO_CAMERA_LEFT, OnVideoCameraLeft)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VIDEO_CAMERA_LEFT, OnUpdateVideoCameraLeft)
    ON_COMMAND(ID_VIEW_BM_HIDE, OnBookmarksHide)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_HIDE, OnUpdateBookmarksHide)
    ON_COMMAND(ID_VIEW_BM_VISIBLE, OnBookmarksToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_VISIBLE, OnUpdateBookmarksToggle)
    ON_COMMAND(ID_VIEW_BM_LEFT, OnBookmarksLeft)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_LEFT, OnUpdateBookmarksLeft)
    ON_COMMAND(ID_VIEW_BM_RIGHT, OnBookmarksRight)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_RIGHT, OnUpdateBookmarksRight)
    ON_COMMAND(ID_VIEW_BM_TOP, OnBookmarksTop)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_TOP, OnUpdateBookmarksTop)
    ON_COMMAND(ID_VIEW_BM_BOTTOM, OnBookmarksBottom)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BM_BOTTOM, OnUpdateBookmarksBottom)
END_MESSAGE_MAP()

namespace {

bool BookmarksVisible(CMainFrame* frame)
{
    return frame != nullptr && frame->IsPaneVisible(PANE_BOOKMARKS);
}

// Compares with the stored choice, not with what is on screen: a two-video layout stays checked
// while a presentation with one video hides the second pane.
void CheckLayout(CCmdUI* cmdUI, int layout)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(ShellSettingInt(SETT_VideoViewMode) == layout ? 1 : 0);
}

// While the bookmarks are hidden no side is checked, though the stored side is kept for the next
// showing.
void CheckSide(CCmdUI* cmdUI, int side, CMainFrame* frame)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(ShellSettingInt(SETT_BMViewMode) == side && BookmarksVisible(frame) ? 1 : 0);
}

}  // namespace

QVRView::~QVRView()
{
    // Covers a view destroyed without OnDestroy having run; the comparison leaves another view's
    // registration alone.
    if (MainView() == this) {
        SetMainView(nullptr);
    }
}

int QVRView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1) {
        return -1;
    }
    // The overlay needs the view's window, so it follows the base call; returning -1 makes the
    // window's creation fail.
    if (!m_overlay.Attach(this)) {
        return -1;
    }
    return 0;
}

void QVRView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A repeated update must not take the frame again, or it could undo the null set through
    // SetFrame.
    if (m_initialised) {
        return;
    }
    // The frame that made the view is its parent; it takes itself back when its window goes
    // (SetFrame).
    m_frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    SetMainView(this);
    // Keeps the black background fill from painting over child windows.
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_initialised = true;
}

BOOL QVRView::PreTranslateMessage(MSG* msg)
{
    // The engine sees each message first, and one it takes never reaches the base class.
    if (IQVRVideo* engine = VideoEngine()) {
        if (engine->PreTranslateMessage(m_hWnd, msg)) {
            return TRUE;
        }
    }
    return CView::PreTranslateMessage(msg);
}

// Empty because OnEraseBkgnd fills the background and the engine draws the video.
void QVRView::OnDraw(CDC*) {}

BOOL QVRView::OnEraseBkgnd(CDC* dc)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc->m_hDC, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
}

void QVRView::OnWindowPosChanged(WINDOWPOS* position)
{
    CView::OnWindowPosChanged(position);
    VideoOverlay::PlaceAll(::GetAncestor(m_hWnd, GA_ROOT));
}

// Builds the engine's pair of windows from the current placement. With the camera in the view and
// the screen in the panel, the pair is the view's video window, then the panel's; with only the
// screen in the view, it is null, then the view's.
void QVRView::ApplyVideoViewMode()
{
    HWND panel = nullptr;
    VideoPanel2Frame* second = nullptr;
    if (m_frame != nullptr) {
        second = dynamic_cast<VideoPanel2Frame*>(m_frame->GetPaneWindow(PANE_VIDEO));
        if (second != nullptr && ::IsWindow(second->m_hWnd)) {
            panel = second->VideoWindow();
        } else {
            // A pane whose window is not there counts as absent: it gets no name, and a video
            // placed in it gets a null window.
            second = nullptr;
        }
    }
    // A presentation with one video shows it in the view whatever the layout.
    const VideoPlacement placement = CurrentVideoPlacement();
    HWND windows[2] = {nullptr, nullptr};  // camera, screen
    const wchar_t* const names[2] = {L"Camera", L"Screen"};
    const wchar_t* viewName = L"";
    const wchar_t* panelName = L"";
    // None has no slot in the two-entry arrays, so it must be ruled out before the cast to an
    // index.
    if (placement.view != VideoSource::None) {
        windows[static_cast<int>(placement.view)] = VideoWindow();
        viewName = names[static_cast<int>(placement.view)];
    }
    if (placement.panel != VideoSource::None) {
        windows[static_cast<int>(placement.panel)] = panel;
        panelName = names[static_cast<int>(placement.panel)];
    }
    m_overlay.SetVideoName(viewName);
    if (second != nullptr) {
        second->SetVideoName(panelName);
    }
    if (IQVRVideo* engine = VideoEngine()) {
        engine->SetVideoWindows(windows[0], windows[1]);
    }
}

// SetVideoLayout remembers the last one-video and two-video layouts separately. After camera up
// and then screen only, this command returns to camera up, and the next one to screen only.
void QVRView::OnToggleVideoMode()
{
    const int mode = ShellSettingInt(SETT_VideoViewMode);
    const int side = ShellSettingInt(SETT_BMViewMode);
    if (mode == VIEW_VIDEO_ONLY_CAMERA || mode == VIEW_VIDEO_ONLY_SCREEN) {
        SetLayout(ShellSettingInt(SETT_VideoLast2PaneView), side);
    } else {
        SetLayout(ShellSettingInt(SETT_VideoLast1PaneView), side);
    }
}

// SetVideoLayout writes layout and side together, so the layout commands pass the stored side back
// unchanged.
void QVRView::OnVideoOnlyCamera()
{
    SetLayout(VIEW_VIDEO_ONLY_CAMERA, ShellSettingInt(SETT_BMViewMode));
}

void QVRView::OnVideoOnlyScreen()
{
    SetLayout(VIEW_VIDEO_ONLY_SCREEN, ShellSettingInt(SETT_BMViewMode));
}

void QVRView::OnVideoCameraUp()
{
    SetLayout(VIEW_VIDEO_CAMERA_UP, ShellSettingInt(SETT_BMViewMode));
}

void QVRView::OnVideoCameraLeft()
{
    SetLayout(VIEW_VIDEO_CAMERA_LEFT, ShellSettingInt(SETT_BMViewMode));
}

void QVRView::OnBookmarksHide()
{
    // The frame offers only a toggle, so without this test hiding an already hidden pane would ask
    // for the opposite.
    if (BookmarksVisible(m_frame)) {
        m_frame->ToggleBookmarksPane();
    }
}

void QVRView::OnBookmarksToggle()
{
    if (m_frame != nullptr) {
        m_frame->ToggleBookmarksPane();
    }
}

// Stores the side first, even for a hidden pane, then toggles the pane only if it is not visible.
// BookmarksVisible is also false for a null frame, hence the second test.
void QVRView::ShowBookmarksAt(int side)
{
    SetLayout(ShellSettingInt(SETT_VideoViewMode), side);
    if (!BookmarksVisible(m_frame) && m_frame != nullptr) {
        m_frame->ToggleBookmarksPane();
    }
}

void QVRView::SetLayout(int layout, int side)
{
    // Without a frame nothing is stored either, so the settings keep the last layout.
    if (m_frame != nullptr) {
        SetVideoLayout(*m_frame, layout, side);
    }
}

void QVRView::OnBookmarksLeft() { ShowBookmarksAt(VIEW_BM_LEFT); }
void QVRView::OnBookmarksRight() { ShowBookmarksAt(VIEW_BM_RIGHT); }
void QVRView::OnBookmarksTop() { ShowBookmarksAt(VIEW_BM_TOP); }
void QVRView::OnBookmarksBottom() { ShowBookmarksAt(VIEW_BM_BOTTOM); }

void QVRView::OnUpdateToggleVideoMode(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }
void QVRView::OnUpdateVideoOnlyCamera(CCmdUI* cmdUI) { CheckLayout(cmdUI, VIEW_VIDEO_ONLY_CAMERA); }
void QVRView::OnUpdateVideoOnlyScreen(CCmdUI* cmdUI) { CheckLayout(cmdUI, VIEW_VIDEO_ONLY_SCREEN); }
void QVRView::OnUpdateVideoCameraUp(CCmdUI* cmdUI) { CheckLayout(cmdUI, VIEW_VIDEO_CAMERA_UP); }
void QVRView::OnUpdateVideoCameraLeft(CCmdUI* cmdUI) { CheckLayout(cmdUI, VIEW_VIDEO_CAMERA_LEFT); }

// The reverse of the toggle's check mark; a null frame counts as hidden, so this entry is then
// checked.
void QVRView::OnUpdateBookmarksHide(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(BookmarksVisible(m_frame) ? 0 : 1);
}

void QVRView::OnUpdateBookmarksToggle(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(BookmarksVisible(m_frame) ? 1 : 0);
}

void QVRView::OnUpdateBookmarksLeft(CCmdUI* cmdUI) { CheckSide(cmdUI, VIEW_BM_LEFT, m_frame); }
void QVRView::OnUpdateBookmarksRight(CCmdUI* cmdUI) { CheckSide(cmdUI, VIEW_BM_RIGHT, m_frame); }
void QVRView::OnUpdateBookmarksTop(CCmdUI* cmdUI) { CheckSide(cmdUI, VIEW_BM_TOP, m_frame); }
void QVRView::OnUpdateBookmarksBottom(CCmdUI* cmdUI) { CheckSide(cmdUI, VIEW_BM_BOTTOM, m_frame); }

void QVRView::OnDestroy()
{
    // The engine lets go of both windows before the overlay is detached and the view's window
    // goes, so it is not left holding handles to destroyed windows.
    if (IQVRVideo* engine = VideoEngine()) {
        engine->SetVideoWindows(nullptr, nullptr);
    }
    m_overlay.Detach();
    if (MainView() == this) {
        SetMainView(nullptr);
    }
    CView::OnDestroy();
}
